#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace kx
{
class Error;
} // namespace kx

namespace kx::customers
{

// A record of the route update file by the fields that find it in the main database, in order.
using RouteRecordKey = std::vector<std::pair<QString, QVariant>>;
// "C_Number 12" or "C_Number 1, Invoice_Number 5077, Item_Number 100"; a missing value reads "Null".
QString routeRecordText(const RouteRecordKey& key);

// An index the route update file goes without: one value of one record has no key the route devices'
// engine is known to give it.
struct RouteLeftOutIndex {
    QString table;
    QString index;
    QStringList fields;    // the index's fields
    QString field;         // the field of the value that stops it (empty when not found)
    RouteRecordKey record; // the record that holds it
    QString value;
    char32_t character = 0; // the character whose place in the sort order is not known; 0 for a long key
    int keyBytes = 0;       // for a key too long: its bytes
    int maxKeyBytes = 0;    // and the most an index entry holds
};

// The log's words for it, as the one who sends the file reads them: the look-up the route devices
// lose ("look customers up by name"), the record and its value, why, and what to do about it (change
// the value and create the file again, or accept it). The table and index close the line for support.
QString routeLeftOutIndexText(const RouteLeftOutIndex& ix);
// A text the file holds cut to its field.
QString routeCutTextText(const QString& table, const QString& field, const RouteRecordKey& record,
                         qsizetype characters, const QString& whole, const QString& cut);

// The run's log (RouteUpdateLog.txt in the data folder, UTF-8, CR LF), rewritten as each run that
// fills the work copy ends. A run that made its file: what the file could not hold, one line each,
// or that every index and value went in whole. A failed run: that it failed, why, and that no update
// file was made (an earlier file of the name left as it was). A log that cannot be written is let go:
// the run's own boxes tell its end, and an earlier run's log is taken away.
void writeRouteUpdateLog(const QString& folder, const QString& entryText, const QStringList& notes);
void writeFailedRouteUpdateLog(const QString& folder, const QString& entryText, const QString& fileName,
                               const Error& failure);

} // namespace kx::customers
