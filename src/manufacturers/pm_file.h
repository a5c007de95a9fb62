#pragma once

#include "manufacturers/extraction.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kx::db
{
class Database;
}

// The weekly PM file (one DID record of the distributor, a UIR record per item record, an ROI record per
// outlet each followed by its PCH purchase records, a TTL trailer) and the inventory status list beside
// it, from the work tables a manufacturer-window extraction has just filled. Fixed-width records,
// Windows-1252, CR LF.
namespace kx::manufacturers
{

struct PmRequest {
    QDate endDate;
    bool overwrite = false; // "Overwrite Previously Submitted Inventory"
    QString outputFolder;   // option 0; the data folder when empty
    QString dataFolder;
    QDateTime now;
    int itemRecords = 0; // ttlUIR
};

struct PmTotals {
    int roi = 0; // ttlROI
    int pch = 0; // ttlPCH
    double quantity = 0;
    double inventory = 0;
};

struct PmResult {
    PmTotals totals;
    QString fileName;      // full path
    QString shortFileName; // the name alone
    QString listingName;   // full path of the list
};

// "yyyymmdd.PM".
QString pmShortName(const QDate& endDate);

// Writes both files whole or not at all; a second run of the week replaces them. A text longer than its
// field is cut to it; a number that does not fit its field fails (6) naming the record, and nothing is
// written. A week without outlets gives a file without ROI and PCH records. A file that cannot be
// written fails with its file number; a list that fails takes the written PM file away again.
PmResult writePM(db::Database& main, const PmRequest& request, const StatusText& status);

} // namespace kx::manufacturers
