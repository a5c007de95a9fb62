#pragma once

#include "common/stock.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The item selection of the price lists and of the inventory reports: what the options dialog answers
// and the condition and formula built from it. Kept here because pricing, which owns the dialog, and
// stock, which prints the count grid's reports from it, both need it.
namespace kx::common
{

// A sales-category or price-class choice of the options dialog, by code, never by list position.
struct CodeChoice {
    enum class Kind { All, One, Multiple };
    Kind kind = Kind::All;
    int code = 0;           // Kind::One
    std::vector<int> codes; // Kind::Multiple: the flagged codes, ascending; empty selects no item
    bool operator==(const CodeChoice&) const = default;
};

// The items a price list or inventory report covers.
struct ItemSelection {
    std::int32_t sortFrom = 0;
    std::int32_t sortTo = 9999999;
    CodeChoice categories;
    CodeChoice classes;
    std::optional<int> vendor; // primary vendor; nullopt: every vendor
    bool webOnly = false;
    bool noShowOnly = false; // only items whose price subclass begins "NS"
    bool includeInactive = false;
    // Inventory reports only: section and location ranges; nullopt: all.
    std::optional<std::pair<QString, QString>> sections;
    std::optional<std::pair<QString, QString>> locations;
    bool operator==(const ItemSelection&) const = default;
};

// The condition on Inventory rows, every value bound ("" selects every row). It begins " WHERE ".
struct ItemCondition {
    QString sql;
    db::Params params;
};
ItemCondition itemSelectionCondition(const ItemSelection& selection);

// The report selection formula over {Inventory...} and the printed description of the selection.
struct ItemFormula {
    QString formula;
    QString description;
};
ItemFormula itemSelectionFormula(const ItemSelection& selection);

// How the spot-check and shelf-label lists are sorted; every accepted dialog rewrites them.
struct SpotCheckSettings {
    bool bySection = true;
    bool sectionSort = false;  // "By Section / Alpha"
    bool sectionAlpha = false; // "By Section / Sales YTD"
    bool operator==(const SpotCheckSettings&) const = default;
};

// Who opens the options dialog, and for what.
enum class OptionsUse {
    CustomerList,
    NoShowForm,
    Valuation,
    LastQuarterValuation,
    ShelfLabels,
    SpotCheck,
    TotalOunces,
    Exceptions
};

// The options dialog opened for an inventory report ("CPList" in the window registry).
struct InventoryOptionsRequest {
    OptionsUse use = OptionsUse::Valuation;
    bool avgCost = false; // "AVG Cost" chosen at the start
};

struct InventoryReportOptions {
    ItemSelection items;
    int valuationExtension = 0; // 0 on hand, 1 available
    bool printVendorItem = false;
    int labelType = 1;
    bool summary = false;
    int valuationBasis = 0; // 0 base, 1 net, 2 average, 3 retail, 4 price 1, 5 manufacturer cost
    bool suppress = false;
    bool noCostDisplay = false;
    QString description; // "**" first when costs are not displayed
    QString reportName;
    SpotCheckSettings spotCheck;
};

} // namespace kx::common
