#pragma once

#include "customers/salespeople.h"
#include "data/catalogue.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kx::customers
{

// The route stock tables: the pending transfer lines Route_Transfers and the trucks' stock
// Inventory_Salesman (one row per salesperson and item), with their reports.
void registerRouteStockData(data::Catalogue& c);

// The route stock windows' salesperson list: the leading entry (number 0), then "03 : Name" per
// salesperson in number order; each entry carries the salesperson's number.
std::vector<SalespersonEntry> routeSalespersonEntries(db::Database& db, const QString& firstEntry);

// Whether a vendor stands for the salesperson's truck (V_Broker "SALESMAN=" and the number).
bool hasTransferVendor(db::Database& db, int salesperson);

// ---- Transfer lines

// How a transfer quantity is read: as typed, in broken units, or in cases of Casecount full units.
enum class TransferUnit { AsTyped, Unit, Case };

struct TransferItem {
    std::int32_t number = 0;
    QString description;
    QString size;
    double casecount = 0;
    TransferUnit unit = TransferUnit::AsTyped; // by the code that found it
};

// The item of a typed code: up to 6 characters an item number first; longer codes cut by upcTrimMode
// (0 the last ten, 1 the ten before the check digit, 2 whole); then the UPC, the case UPC (read in
// cases) and the retail UPC (read in units). Nothing when no item has the code.
std::optional<TransferItem> findTransferItem(db::Database& db, const QString& code, std::int32_t upcTrimMode);
std::optional<TransferItem> transferItem(db::Database& db, std::int32_t number);

struct TransferQuantity {
    double full = 0;  // Qty
    double units = 0; // Qty_Units
};
// A typed quantity ("2C", "3U", empty for 1) for an item found as `found`, whose unit overrides the
// suffix. Nothing when the rest is no number.
std::optional<TransferQuantity> transferQuantity(const QString& text, TransferUnit found, double casecount);

// The salesperson's pending lines with the item's fields the grid shows, in line order.
std::vector<db::Row> pendingTransfers(db::Database& db, int salesperson);
// The highest line number of the salesperson's pending lines, 0 for none.
std::int32_t lastTransferLine(db::Database& db, int salesperson);
void addTransferLine(db::Database& db, int salesperson, std::int32_t line, std::int32_t item,
                     const TransferQuantity& q, const QDate& date);
// A cell of the grid typed over: "Qty", "Qty_Units", "Item_Number" or "Control_Date" of one line.
void saveTransferField(db::Database& db, int salesperson, std::int32_t item, std::int32_t line,
                       const QString& field, const QVariant& value);
void deleteTransferLines(db::Database& db, int salesperson,
                         const std::vector<std::pair<std::int32_t, std::int32_t>>& itemAndLine);
// Removes the salesperson's lines and the lines of no salesperson (0).
void clearTransfers(db::Database& db, int salesperson);

// One line per item of the salesperson's route sales (Item_Tracking rows shipped from the truck) of
// the date range, full and broken units summed apart, numbered on from lastLine and dated `today`, in
// one transaction. Returns the new last line number.
std::int32_t loadTransferFromSales(db::Database& db, int salesperson, const QDate& from, const QDate& to,
                                   std::int32_t lastLine, const QDate& today);

// The posting of every pending line of a salesperson: the warehouse stock less, the truck's stock
// more, a "T" movement per line with a quantity, the lines deleted; in one transaction under the
// salesperson's record lock (3260 while another workstation posts the same truck). A line naming an
// item that is gone stops it with nothing posted.
struct TransferPosting {
    std::optional<std::int32_t> missingItem;
    int linesPosted = 0;
};
TransferPosting postInventory(db::Database& db, int salesperson);

// The message pair of a posting stopped by a missing item, in the order they are shown.
std::vector<std::pair<QString, QString>> postingErrorMessages(std::int32_t missingItem);

// Adds full and broken units to a truck's row of an item, making the row when it is missing.
void addToTruck(db::Database& db, int salesperson, std::int32_t item, double full, double units);

// ---- Route stock lists

// The truck rows of one salesperson (0: all) with their item's description, by salesperson,
// description and item, or by description and item; rows of items gone are left out.
std::vector<db::Row> routeStock(db::Database& db, int salesperson, bool byItem);
void saveRestockLevel(db::Database& db, int salesperson, std::int32_t item, double level);
// The route stock reports' selection: empty for all salespeople.
QString routeStockSelection(int salesperson);

} // namespace kx::customers
