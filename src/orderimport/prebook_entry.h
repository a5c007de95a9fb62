#pragma once

#include "orders/line/line_entry.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace kx::data
{
class Catalogue;
}

namespace kx::orderimport
{

using orders::LineInputs;

class ImportTarget;

// Pre-books (`Inventory_Prebooks`): future order lines of a customer, kept until they become order
// lines. Prebook_ID is the row's own key: grids, deletes and the claim of a pre-book by an order
// address a row by it, as two pre-books may hold the same values.
void addPrebookTables(data::Catalogue& c);

// The pre-books waiting to become new orders: not yet ordered (Order_Number 0) and marked to be added
// as new orders, with the item's Description and the customer's C_Name (Null when either is gone),
// by customer, then description, then item, so that a customer's pre-books come together.
std::vector<db::Row> prebooksToProcess(db::Database& db);

// What the order screen hands the pre-book processing window: the pre-books offered and the order
// screen's services through which it makes their orders.
struct PrebookProcessInput {
    std::vector<db::Row> prebooks;
    ImportTarget* target = nullptr;
};

// ---- Entry of one item for many customers

// What the item box leads to: a look-up by number, the item picker on a description, or nothing.
struct ItemByNumber {
    std::int32_t item = 0;
};
struct ItemByDescription {
    QString pattern; // trimmed, as the picker's alphaPattern wants it
};
struct ItemTextRefused {
};
using PrebookItemStep = std::variant<std::monostate, ItemByNumber, ItemByDescription, ItemTextRefused>;
// A number of more than six characters is refused ("Invalid Item Number", told here).
PrebookItemStep prebookItemStep(Interaction& ui, const QString& text);

// The item a pre-book is taken for: Item_Number, Description, Size, Pack, Primary_Vendor.
std::optional<db::Row> prebookItem(db::Database& db, std::int32_t item);

// "All", "PRE", then every customer status in use, in order.
QStringList prebookStatuses(db::Database& db);
// Every customer ("All" in any case) or those of the status, by name: C_Number, C_Name, C_Address,
// C_City, C_State, C_Zip.
std::vector<db::Row> prebookCustomers(db::Database& db, const QString& status);
// "No Promotion", then each promotion as its trimmed description, ": " and its six-digit number.
QStringList promotionEntries(db::Database& db);
// The number at the end of a promotion entry; 0 for "No Promotion".
std::int32_t promotionOfEntry(const QString& entry);

// What the entry boxes hold once the add has read them.
struct PrebookValues {
    std::int32_t item = 0;
    std::int32_t vendor = 0;
    QDate shipDate;
    double quantity = 0;
    bool units = false; // the quantity ended with "U"
    double price = 0;
    double discount = 0;
    std::int32_t option = 0; // PB_Option: 100 discount in percent, 200 free goods
    QString message;
    bool addAsNewOrder = true;
    bool promptAtOrder = true;
    std::int32_t promotion = 0;
};
struct PrebookBoxes {
    QString shipDate;
    QString quantity;
    QString price;
};
// Refused: the message was told; `focus` is the box to go back to (0 ship date, 1 quantity, 2 price).
struct PrebookEntryRefused {
    int focus = 0;
};
// Reads the ship date, quantity and price boxes as the add does: a trailing upper-case "U" of the
// quantity means units and leaves the box (it comes back when the quantity itself is refused), an
// empty price box becomes "0". The boxes are given back as the window is to show them.
std::variant<PrebookValues, PrebookEntryRefused> readPrebookBoxes(Interaction& ui, PrebookBoxes& boxes);

// One pending row per (customer, values), in the caller's transaction: the writer of every way a
// pre-book comes in (the entry window, the file import, the trade-show orders).
void writePrebooks(db::Database& db, const std::vector<std::pair<std::int32_t, PrebookValues>>& rows,
                   const QDate& today);

// One pending row per customer, all in one transaction; answers the count.
int addPrebooks(db::Database& db, const std::vector<std::int32_t>& customers, const PrebookValues& v,
                const QDate& today = QDate::currentDate());

// ---- A pre-book as an order line

// The line codes and pre-book values of the line a pre-book becomes: both codes every time, so that
// nothing of the line before carries over.
LineInputs prebookLineInputs(const db::Row& prebook);

enum class PrebookLine {
    Added,    // the line is on the order and the pre-book carries the order's number
    Declined, // line creation did not add it; the pre-book stays pending
    Taken,    // another order took the pre-book first; no line
};
// The pre-book (its Prebook_ID, quantity and values) as a line of the target's open order: the claim
// of the pre-book and the line in one transaction, the claim kept only for a line that was added.
PrebookLine addPrebookLine(db::Database& db, ImportTarget& target, const db::Row& item,
                           const db::Row& prebook, std::int32_t order);

// What is told when another order took the pre-book first.
void tellPrebookTaken(Interaction& ui);

} // namespace kx::orderimport
