#pragma once

#include "common/tax_code_lists.h"

#include <QString>
#include <optional>
#include <variant>

namespace kx::db
{
class Database;
}

namespace kx::reports
{

// Who opened the record selection, and so what it hands back. The mode is the opener's `fromWhere`,
// compared exactly; any other text, the empty one included, is the quick item grid's.
enum class QuickSelectMode { Orders, OrderSummary, Authorized, PO, QExpanded, MSA, QMU, InvMaint };
QuickSelectMode quickSelectMode(const QString& fromWhere);

// The lists of the record selection, each entry with its code: "All Sales Categories", "01 : Candy"
// (1) ...; "All Price Classes", "005 : Snacks" (5) ...; "All Vendors", "Acme : 000042" (42) ...;
// "All Salesmen", "Ann : 00003" (3) ... The "all" entries carry -1.
struct QuickSelectLists {
    common::CodeList categories, classes, vendors, salesmen;
};
QuickSelectLists loadQuickSelectLists(db::Database& db);

// What the user chose, as the window's controls hold it.
struct QuickSelectChoice {
    long category = -1, priceClass = -1, vendor = -1, salesman = -1; // codes of the chosen entries
    QString description = QStringLiteral("*");
    bool includeInactive = false;   // Check6 "Include Inactive Items"
    bool customerHistory = false;   // Check2 "Show Customer History"
    bool onlyWithHistory = false;   // Check3 "Only Display Items w/History"
    QString historySince;           // Combo4's text
    int sortBy = 1;                 // 1 "Sort #", 2 "Alphabetic", 0 "Vendor Item #"
    int itemSelect = 0;             // 0 "Primary Items", 1 "Alternate Items"
    bool includeGroupVendors = false; // Check4
    bool includeInactivePO = false;   // Check5
    bool summary = false;             // Option2 "Summary"
    bool nonInvoicedOnly = true;      // Check1 "Non-Invoiced Orders Only"
};

// The ranges every item list narrows by: a chosen category or class alone, else all of them; the
// vendor, -1 for all vendors.
struct ItemRanges {
    long selCat1 = 1, selCat2 = 12, selClass1 = 1, selClass2 = 999;
    long selVendor = -1;
    bool operator==(const ItemRanges&) const = default;
};

// Order entry's quick item entry. Values the dialog leaves alone are the opener's presets.
struct OrdersSelection {
    ItemRanges ranges;
    bool includeInactiveItems = false;
    bool historyFlag = false;
    int formChoose = 0;
    std::optional<QString> selectDate; // nullopt: left as the opener had it
    QString selDesc = QStringLiteral("*");
};

// The remote-order price override report; 0 is all categories, classes or salesmen.
struct OrderSummarySelection {
    bool selectionAccepted = true; // false: the summary version
    bool tempFlag = true;          // true: orders not yet invoiced only
    long tempCat = 0, tempClass = 0, tempSman = 0;
};

// The contract-price list and the quick grids: ranges, vendor and the description pattern (nullopt:
// all items, as the opener set it).
struct ItemListSelection {
    ItemRanges ranges;
    std::optional<QString> strDescriptionSelect;
};

// Purchase order entry's quick item entry (no vendor and no description).
struct PoSelection {
    ItemRanges ranges;
    bool includeGroupVendors = false;
    bool includeInactiveItems = false;
    int sortOption = 1;
    int vendorItemOption = 0;
};

// The price class's formulas, each empty when the class has none.
struct PriceClassFormulas {
    QString strPriceFormula, strPriceFormula2, strPriceFormula3, strPriceFormula4, strUnitFormula,
        strRetailFormula, strBaseFormula, strNetFormula;
    bool operator==(const PriceClassFormulas&) const = default;
};

// The quick item grid: an item list selection, and the chosen price class's formulas (all empty when
// no class is chosen or the class has no row).
struct InvMaintSelection {
    ItemListSelection items;
    PriceClassFormulas formulas;
};

using QuickSelection =
    std::variant<OrdersSelection, OrderSummarySelection, ItemListSelection, PoSelection, InvMaintSelection>;

// What OK hands back in a mode. The database is read only for the quick grid's class formulas.
QuickSelection quickSelection(QuickSelectMode mode, const QuickSelectChoice& choice, db::Database& db);

// The formulas of a price class; nullopt when the class has no row.
std::optional<PriceClassFormulas> priceClassFormulas(db::Database& db, long priceClass);

} // namespace kx::reports
