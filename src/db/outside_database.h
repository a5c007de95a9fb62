#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kx::db {

// A database of the outside world (a supplier's product catalogue, another company's data), opened
// to be read only, whatever its kind; the file is told by its header, not its name:
// - a Jet file: the tables named (those of them it has, matched without regard to case; a missing one
//   is left out, so the caller's own look-up refuses it), with the fields named (those it has; every
//   field when none is named), are copied once into a temporary SQLite file, which the returned
//   Database reads and which goes with it. Failures (3024, 3343, ...) name the file; a failed copy
//   leaves nothing behind.
// - an SQLite file: one state of it, taken whole into a temporary copy under the engine's read lock
//   (Database::openFileToRead), so that its own program may go on writing it; writes are refused.
// - in a folder whose databases are on a server: the database there, as open() finds it.
// Nothing is ever written to the source. jetIndexes: indexes the copy gets for the caller's look-ups
// (table, index; a table that was not copied is passed over).
struct OutsideIndex {
    QString table;
    IndexDef index;
};
// progress: told the rows copied of all the tables' rows as the copy goes on (a Jet file only).
using CopyProgress = std::function<void(long long done, long long total)>;
struct OutsideTable {
    QString name;
    QStringList fields; // empty: every field
};
// A text of a Jet file that neither engine keeps as it is (a U+0000 in it, or half of a character
// pair): the copy holds it as both engines store it (storableText), and the caller tells the user.
struct ChangedText {
    QString table;
    QString field;
    long long row = 0; // from 1, in the table's order
};
std::unique_ptr<Database> openOutsideDatabase(const QString& path, const std::vector<OutsideTable>& jetTables,
                                              const std::vector<OutsideIndex>& jetIndexes = {},
                                              const CopyProgress& progress = {},
                                              std::vector<ChangedText>* changed = nullptr);
// What the user is told of the texts changed in reading path, listing the first of them.
QString changedTextsNotice(const QString& path, const std::vector<ChangedText>& changed);

} // namespace kx::db
