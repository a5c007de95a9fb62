#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx::stock
{

// ---- The count options

enum class CountMode { OnHand, Counted, View };
enum class CountSort { Sequence, VendorItem, Description, SectionLocation };

// The items to count. Categories, classes and vendors by their codes; nullopt: all of them.
struct CountSelection {
    std::int32_t sortFrom = 0;
    std::int32_t sortTo = 9999999;
    std::optional<std::int32_t> vendor, category, priceClass;
    QString pattern; // the description begins with it; "*" or empty: every item
    bool includeInactive = false;
};

// What the options window hands the count grid.
struct CountOptions {
    CountSelection items;
    CountMode mode = CountMode::OnHand;
    bool showVendorItem = false; // "Display:" "Vendor Item #" rather than "UPC Number"
    CountSort sort = CountSort::Sequence;
    QDate date;
    QString dateText; // as shown
    QString reference;
    bool cases = false;              // "Enter Quantities As:" preselected "Cases"
    bool fullAndBrokenUnits = false; // the grid in full and broken units
};

// The options window's lists, each entry with its code: vendors "NAME : 000123" by name, categories
// "01 : CANDY" and classes "001 : CHIPS" by number.
struct CountListEntry {
    QString text;
    std::int32_t code = 0;
};
struct CountOptionLists {
    std::vector<CountListEntry> vendors, categories, classes;
};
CountOptionLists countOptionLists(db::Database& main);
// The settings row's choice of counted stock as the options window's first mode.
bool countedInventoryDefault(db::Database& main);

// "From Sort #:" and "To:" as left: not a number gives 0; the end's 0 (typed or so read) 9999999.
QString sortFromText(const QString& text);
QString sortToText(const QString& text);
// The date box: a date as "mm/dd/yyyy" (also typed without leading zeros); nullopt when it is none.
std::optional<QDate> countDate(const QString& text);

// ---- The count grid's work table (the workstation's Inventory_Tmp)

// Empties the work table and fills it with the selected items, read in one grouped query. Returns
// the rows.
int fillCountGrid(db::Database& main, db::Database& work, const CountSelection& selection);

struct CountRow {
    std::int32_t item = 0;
    QString upc, vendorItem, description, size;
    double caseCount = 0;
    double onHand = 0, counted = 0;
    QString pending; // the open order quantity; empty when the item is on no order line
    QString section, location;
    double qty = 0; // the quantity entered
    // The grid in full and broken units: the pack, the broken units on hand and the broken units entered.
    double pack = 0, unitsOnHand = 0, qtyUnits = 0;
};
std::vector<CountRow> countRows(db::Database& work, CountSort sort);
void enterCountQuantity(db::Database& work, std::int32_t item, double qty);
bool hasCountEntries(db::Database& work);
// "Subtotal Entries": the rows with a quantity entered, and the sum of their quantities.
struct EntrySubtotal {
    int items = 0;
    double qty = 0;
};
EntrySubtotal entrySubtotal(db::Database& work);

// Posts the entered quantities as increments of on-hand or counted stock, with the month's receipts
// (on hand only) and an "M" row each, in one transaction; a case entry takes the item's current case
// count. An item gone since the fill is passed over. Returns the items updated.
int postCountEntries(db::Database& main, db::Database& work, CountMode mode, bool cases, const QDate& date,
                     const QString& reference, std::int32_t userNumber);

// ---- The grid in full and broken units (the same work table, a second entry column Qty_Units)

void enterUnitQuantities(db::Database& work, std::int32_t item, double qty, double qtyUnits);
bool hasUnitCountEntries(db::Database& work);

// A refusal before a job: text and title.
struct CountRefusal {
    QString text, title;
};
// Counted stock takes full units only.
std::optional<CountRefusal> checkUnitCountEntries(db::Database& work, CountMode mode);
// Posts both entry columns in one transaction: on hand adds full units to Inventory_Onhand and broken
// units to Inventory_UnitsOnHand, with an "M" row each (the broken one at the costs per piece) and the
// full units in the month's receipts; counted mode adds full units to Inventory_Counted. Returns the
// items updated; nothing when checkUnitCountEntries refuses.
int postUnitCountEntries(db::Database& main, db::Database& work, CountMode mode, const QDate& date,
                         const QString& reference, std::int32_t userNumber);

// ---- Setting levels to zero

struct ZeroRequest {
    bool onHand = true, counted = true;
    int categoryIndex = 0;                // the list position: 0 nothing chosen, 1 all categories
    std::optional<std::int32_t> category; // the chosen category's code
    QString section = QStringLiteral("All"), location = QStringLiteral("All"), vendor = QStringLiteral("All");
    std::int32_t sortFrom = 0, sortTo = 9999999;
};
// The three refusals before the question, in order.
std::optional<CountRefusal> checkZeroRequest(const ZeroRequest& request);
// "Z" rows of the on-hand stock, then the levels cleared, in one transaction; status is told what is
// being done ("Writing 'Z' Log Entries ...", then "Processing Occurring ...").
void zeroInventory(db::Database& main, const ZeroRequest& request, std::int32_t userNumber,
                   const std::function<void(const QString&)>& status = {});

// ---- Counted to on hand

struct TransferRequest {
    bool countedOnly = true; // "Only update where counted quantity is greater than zero"
    QString vendor = QStringLiteral("All");
    std::int32_t sortFrom = 0, sortTo = 9999999;
    QDate date;
    QString reference;
};
// A "T" row of counted less on hand in the waiting log for each changed item, then on hand set to
// counted, in one transaction; status is told what is being done ("Creating History Records ...",
// then "Processing Occurring ..."). Returns the rows written.
int transferCounted(db::Database& main, const TransferRequest& request,
                    const std::function<void(const QString&)>& status = {});

// A vendor box as left: "All" (any case) or a number; anything else reads "All".
QString vendorBoxText(const QString& text);

} // namespace kx::stock
