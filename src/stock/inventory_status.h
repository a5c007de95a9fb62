#pragma once

#include "common/item_selection.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
struct Settings;
}

namespace kx::stock
{

// The stock status rows of invStatus.mdb, shared by every workstation: each row carries the key of
// the run that wrote it, so a build replaces only its own workstation's rows and the reports select
// on the key.
db::TableDef inventoryStatusTable();
// The status database of the data folder (any letter case); nullopt when there is none.
std::optional<QString> statusDatabasePath(const Settings& settings);
// Gives an installed status database what the builds write: the table, or its missing fields.
void prepareStatusDatabase(db::Database& status);
// The selection formula of the reports printed from the status rows of this run key.
QString statusRowsFormula(const QString& runKey);

// The available-stock valuation: the selected items with their stock, pending order quantities and
// the cost of priceListNetFlag's code, and a fresh copy of the sales categories, in one transaction.
// Returns the rows written.
int buildAvailable(db::Database& main, db::Database& status, const common::ItemCondition& items, int costCode,
                   const QString& runKey, const QDate& today);

// "Inventory Status - Record Selection": the items by category, class and vendor, and the stock at the
// start of the roll-back date worked back from what was posted since.
struct StatusSelection {
    std::optional<std::int32_t> category, priceClass, vendor;
    QDate rollBack, endDate;
    int cost = 0; // 0 manufacturer cost, 1 net, 2 base, 3 average
};
// "CAT=All CLASS=All VENDOR=All" and the like.
QString statusSelectionText(const StatusSelection& selection);
// Each item's row is put together from its open orders, its sales since the date and its stock
// movements; progress is told the item and each of these as it is taken ("BUILD - PENDING SALES",
// "BUILD - SALES HISTORY", "BUILD - RECEIPTS/ADJUSTMENTS").
using StatusProgress = std::function<void(std::int32_t item, const QString& pass)>;
int buildInventoryStatus(db::Database& main, db::Database& status, const StatusSelection& selection,
                         const QString& runKey, const StatusProgress& progress = {});

} // namespace kx::stock
