#pragma once

// What the outbox and the side writes share: the side checks of the running transaction and the
// outbox's entries.

#include "db/db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace kx::db::detail {

// What the side writes of the running transaction have been checked against: per side database its
// tables' fields and unique keys, and the keys the transaction's rows have taken so far.
struct SideTable {
    std::set<QString> fields; // lower case
    QStringList found;        // names of the last row found there: a job writes rows of the same names
    std::vector<QStringList> uniqueKeys;
    std::vector<std::unordered_map<QString, QString>> taken; // per unique key: key text -> encoded row
};
struct SideCheck {
    std::shared_ptr<Database> db;
    std::map<QString, SideTable> tables; // by lower-case name
};
// Inserts of the running transaction into one side table, with the same fields, not yet in the outbox:
// they go in as one entry of many rows, which costs far less to write and to apply than an entry each.
struct HeldSideRows {
    QString side; // file name
    QString table;
    QStringList names;
    QByteArray values; // of every row, encoded
    int count = 0;
};
struct SideChecks {
    std::map<QString, SideCheck> sides; // by lower-case file name
    HeldSideRows held;
    // Outbox entries of the running transaction not yet in its table, in the order written (Batch,
    // Kind, Side, Target, Payload): they go in together, one copy on a server, at a savepoint, at the
    // commit or once many are held.
    std::vector<QVariantList> entries;
    qsizetype entryChars = 0;
    // The side path and table of the last write as given, with what they were found as: a job writes
    // row after row into one table, which is found again without taking its names apart.
    QString lastPath;
    QString lastTable;
    QString lastSide; // file name
    SideCheck* lastCheck = nullptr;
    SideTable* lastFound = nullptr;
};

inline const QString kOutbox = QStringLiteral("KX_Outbox");
inline const QString kApplied = QStringLiteral("KX_Outbox_Applied");
// The kinds of outbox entries: a row, many rows of the same fields, an update, a table's one row, a
// file to delete.
inline const QString kRowKind = QStringLiteral("row");
inline const QString kRowsKind = QStringLiteral("rows");
inline const QString kUpdateKind = QStringLiteral("update");
inline const QString kReplaceKind = QStringLiteral("replace");
inline const QString kFileKind = QStringLiteral("file");

// Rows held for one outbox entry at most, and entries held at most before they are written: a few
// hundred kilobytes of text, a megabyte or two.
inline constexpr int kHeldRowsPerEntry = 2000;
inline constexpr size_t kHeldEntries = 1000;
inline constexpr qsizetype kHeldEntryChars = 1 << 20;

struct HeldEntry {
    QString side;
    QString table;
    QString payload;
};
// The held rows as one outbox entry, and none held any more; nothing when none were held.
std::optional<HeldEntry> takeHeldRows(SideChecks* checks);
// Writes the held entries into the outbox table, which is there by then.
void writeHeldEntries(Database& db, SideChecks* checks);

QString encodeRow(const Row& row);
Row decodeRow(const QString& payload);
// A value into the held rows' own plain form.
void putValue(QByteArray& out, const QVariant& given);
// Whether held holds every value of given alike as stored.
bool sameRow(const Row& given, const Row& held);
// The row of a side table that holds the unique key's values of row, when one does.
std::optional<Row> keyHolder(Database& side, const QString& table, const QStringList& key, const Row& row);

} // namespace kx::db::detail
