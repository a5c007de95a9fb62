#pragma once

#include "data/catalogue.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The price calculator's saved formulas (`Inventory_CalculationFormulas`): twelve formula texts and
// the two calculation settings, kept for one item, price class, sales category or vendor. A row is
// of the kind whose key field is not 0; the calculator keeps at most one row per key.
namespace kx::pricing
{

enum class FormulaKind { Item = 0, PriceClass = 1, SalesCategory = 2, Vendor = 3 };
inline constexpr FormulaKind formulaKinds[] = {FormulaKind::Item, FormulaKind::PriceClass,
                                               FormulaKind::SalesCategory, FormulaKind::Vendor};

// The formula fields by calculator row: MC, NC, BC, P01 .. P06, R01 .. R03.
inline constexpr const char* formulaFields[12] = {"MC",  "NC",  "BC",  "P01", "P02", "P03",
                                                  "P04", "P05", "P06", "R01", "R02", "R03"};
// The key field of a kind: Item_Number, Price_Class, Sales_Category, Primary_Vendor.
QString formulaKeyField(FormulaKind kind);

struct SavedFormulas {
    std::array<QString, 12> formulas; // as stored (trimmed when saved)
    bool markup = false;              // CalculationCode not 0
    bool dollarAdjust = false;        // CalculationCode2 not 0
};

// The keys of the item the calculator shows, by kind.
struct FormulaKeys {
    std::int32_t item = 0, priceClass = 0, salesCategory = 0, vendor = 0;
    std::int32_t of(FormulaKind kind) const;
};

// The set saved for the key of a kind; nothing for a key of 0, which names no set (the other kinds'
// rows hold 0 there).
std::optional<SavedFormulas> savedFormulas(db::Database& db, FormulaKind kind, std::int32_t key);

// A set that applies to the item, as the calculator offers it.
struct FormulaSource {
    FormulaKind kind;
    std::int32_t key = 0;
    QString choiceText; // "ITEM: 12", "PRICE CLASS: " and the class's description, ...
    QString sourceText; // "ITEM 12", "PRICE CLASS 7", ...
};
// The kinds that have a set for the item's keys, in the order item, price class, sales category,
// vendor.
std::vector<FormulaSource> formulaSources(db::Database& db, const FormulaKeys& keys);

// Saves the set as the key's row: overwrites the key's row when there is one, else adds one (key
// fields of the other kinds 0). A formula that is nothing keeps the stored text of an overwritten
// row (empty in a new one); the others are stored trimmed. Returns whether a row was added.
bool saveFormulas(db::Database& db, FormulaKind kind, std::int32_t key,
                  const std::array<std::optional<QString>, 12>& formulas, bool markup, bool dollarAdjust);

// The saved formulas of one kind as the formula list shows them: every field and the description
// of the key (empty when the item, class, category or vendor is gone), in the list's order.
std::vector<db::Row> formulaList(db::Database& db, FormulaKind kind);
// Changes one formula or code field of a row of the list, found by its kind and key.
void changeFormulaField(db::Database& db, FormulaKind kind, std::int32_t key, const QString& field,
                        const QVariant& value);
// The report file of a kind's list, in the data folder.
QString formulaListReport(FormulaKind kind);

// The tables of the calculator and of future prices.
void registerPriceCalcData(data::Catalogue& c);

} // namespace kx::pricing
