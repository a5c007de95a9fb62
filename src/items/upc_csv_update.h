#pragma once

#include "platform/db.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::items
{

// The UPC file of the data folder's CSV update: comma-separated fields taken four at a time, whatever
// the line breaks (a blank line is one empty field, a quoted field may hold commas): the column
// titles first, then item number, UPC number, pack UPC and case UPC of each item.
struct UpcRecord {
    QString item;
    QString upc;
    QString packUpc;
    QString caseUpc;
};
struct UpcFile {
    QStringList titles;
    std::vector<UpcRecord> records;
    bool cutShort = false; // the file ends inside a record (or inside the titles)
};
UpcFile readUpcFields(const QString& text);

// A UPC as the item fields keep it: digits without leading zeros. Nothing for a field that is no
// whole number from 0 to 15 digits (an empty field included), which leaves the item's field alone.
std::optional<QString> upcFromField(const QString& field);

struct UpcUpdateResult {
    int updated = 0;
    int notFound = 0;
    int refused = 0;        // found items whose record held a field that is no UPC: left as they were
    QStringList refusals;   // one line per refused field, as the summary lists them
    bool completed = false; // the summary was shown
};
// The whole run over one file: the question naming the fields, then each record told as it is
// looked at (through the progress display); the found items' UPCs are written in one transaction, so
// any failure leaves the file's items as they were. Only Cancel at a missing item and a record cut
// short by the end of the file keep the records before them, as the office expects; then there is
// no summary. A found item's record with a field that holds something but no UPC changes nothing of
// the item; the summary counts it apart ("Not Updated= ") and lists each refused field.
UpcUpdateResult processUPC(db::Database& main, Interaction& ui, const QString& path);

} // namespace kx::items
