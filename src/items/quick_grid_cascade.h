#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kx::sheet
{
class Sheet;
}

// Formula pricing of the quick maintenance grid: a new base cost, net cost or price 1 typed into the
// grid re-prices the item's dependent fields through the formulas the user typed into the grid's
// formula boxes, with the tokens NET, COST, W, PRICE and PACK (whole words, any case) standing for the
// item's figures. Everything here is computed before anything is saved, so the grid writes the
// results, the price-change date and the edited cell together.
namespace kx::items
{

// The eight formula boxes as typed; a text of fewer than two characters (trimmed) is no formula.
struct GridFormulas {
    QString baseCost{}, netCost{}, price1{}, price2{}, price3{}, price4{}, unitPrice{}, retail1{};
};

// The stored figures of the item the cascade works on; empty fields count 0.
struct CascadeItem {
    double baseCost = 0, netCost = 0, price1 = 0, pack = 0;
    double caseWeight = 0, weightRate = 0, caseCount = 0;
};

enum class CascadeTrigger { BaseCost, NetCost, Price1 };

struct CascadeWrite {
    const char* field; // Inventory field
    double value;      // rounded to cents
};

struct CascadeResult {
    std::vector<CascadeWrite> writes; // in the order they are computed and saved
    // The formula that ended the cascade, with the numbers in place of its tokens; the fields before
    // it are in `writes`, it and the later ones keep their values.
    std::optional<QString> invalidFormula;
};

// The weight cost per unit (token W): the case weight times the rate per pound over the units of a
// case (a case count below 1 counting 1), rounded to cents.
double weightCostPerUnit(const CascadeItem& item);
// "Weight Cost Per Unit: $.25".
QString weightCaption(double weight);

// Re-prices the item for the new value of the trigger's field:
// - base cost: net cost from COST, price 1, then prices 2 to 4, unit price and retail 1;
// - net cost: the same with the base cost from NET first;
// - price 1: retail 1 from PRICE and PACK only.
// The first step's result is the other cost for every later formula, and price 1 (computed or
// stored) is PRICE for the price formulas. Without a spreadsheet every formula is invalid.
CascadeResult runCascade(CascadeTrigger trigger, double newValue, const CascadeItem& item,
                         const GridFormulas& formulas, const sheet::Sheet* sheet);

} // namespace kx::items
