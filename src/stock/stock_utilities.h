#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx::stock
{

// ---- Purge of an item's posted lines

// "Item:  COLA 12OZ" / "Item:  NOT FOUND"; "Customer:  ALL CUSTOMERS" for "*", "Customer: SHOP",
// "Customer:  NOT FOUND".
struct PurgeLabels {
    QString item, customer;
};
// GO's two refusals, text and title; nullopt when both numbers are usable.
struct PurgeRefusal {
    QString text, title;
    bool customerBox = false;
};
std::optional<PurgeRefusal> checkPurgeNumbers(const QString& item, const QString& customer);
PurgeLabels purgeLabels(db::Database& main, std::int32_t item, const QString& customer);

struct TrackingLine {
    long long key = 0; // the row's own key, so one of two equal lines can go alone
    std::int32_t item = 0, customer = 0, invoice = 0;
    double quantity = 0;
    QDate invoiceDate;
    QString code;
    double price = 0;
};
// The lines GO lists: the item's, of one customer unless the customer is "*", by invoice date.
struct PurgeSelection {
    std::int32_t item = 0;
    std::optional<std::int32_t> customer; // none: every customer
};
std::vector<TrackingLine> trackingLines(db::Database& main, const PurgeSelection& selection);

// The log of the purges: ItemPurge<yyyymmdd><hhmmss>.txt in the data folder, a line per statement:
// fourteen digits of date and time, a blank, the statement, CR LF. A failure to write is told by the
// caller; the purge goes on.
void writePurgeLog(const QString& dataFolder, const QString& statement, const QDateTime& now);
QString purgeAllStatement(const PurgeSelection& selection);
QString purgeLineStatement(const TrackingLine& line);

// Each purge is one transaction; `log` hears each statement before it runs.
void purgeAll(db::Database& main, const PurgeSelection& selection,
              const std::function<void(const QString&)>& log);
void purgeLines(db::Database& main, const std::vector<TrackingLine>& lines,
                const std::function<void(const QString&)>& log);

// ---- Sort numbers

// The orders "Set Sort Numbers" offers (1 to 7); resequencing keeps the present order.
enum class SortKey {
    Present = 0,
    CategoryClassDescription = 1,
    CategoryDescription = 2,
    Description = 3,
    ItemNumber = 4,
    CategoryItemNumber = 5,
    CategoryAltSectionDescription = 6,
    CategoryClassNameDescription = 7
};
// Numbers every item 100, 200, ... in the key's order (the item number itself for ItemNumber), in one
// transaction on a connection that has the database to itself. Returns the items numbered.
int renumberItems(db::Database& main, SortKey key);

} // namespace kx::stock
