#pragma once

#include "common/handheld/handheld_files.h"
#include "db/db.h"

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

// The UPC file of the data folder's CSV update: one record a line, four comma-separated fields (a
// quoted field may hold commas), blank lines none: the column titles first, then item number, UPC
// number, pack UPC and case UPC of each item. A line of fewer fields, or of more with something in
// them, is the file's damage: it is named, and the records stop before it.
struct UpcRecord {
    QString item;
    QString upc;
    QString packUpc;
    QString caseUpc;
};
struct UpcFile {
    QStringList titles;
    std::vector<UpcRecord> records;   // read from text
    std::vector<quint32> recordLines; // the line (from 0) of each record
    std::vector<std::optional<std::int32_t>> recordItems; // the item number each record names, if any
    qsizetype badLine = 0;   // the first line (from 1) that is no record of four fields; 0 when none
    qsizetype badFields = 0; // the fields it has
};
UpcFile readUpcFields(const QString& text);
// Of the file's bytes read in place, only the records' lines: each record is read again from its line
// when it is taken, so a large file's records are never all held as text.
UpcFile readUpcFields(const common::ExchangeLines& lines);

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
// The whole run over one file: a file with a line that is no record of four fields (or with a NUL)
// is refused by that line's number before anything is asked or changed. Then the question naming the
// fields, then each record told as it is looked at (through the progress display); the found items'
// UPCs are written in one transaction, so any failure leaves the file's items as they were. Only
// Cancel at a missing item keeps the records before it, as the office expects; then there is no
// summary. A found item's record with a field that holds something but no UPC changes nothing of the
// item; the summary counts it apart ("Not Updated= ") and lists each refused field.
UpcUpdateResult processUPC(db::Database& main, Interaction& ui, const QString& path, const QString& dataFolder);

} // namespace kx::items
