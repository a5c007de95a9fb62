#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// What a database file is on disk, for the code that handles the files themselves (making a folder's
// databases, taking them away, telling a database from another file).
namespace kx::db {

// The database file at path and the files kept beside it: SQLite's log, its shared memory and its
// rollback journal, and last the lock file every connection holds.
QStringList databaseFiles(const QString& path);

// Whether the file opened for reading begins as every SQLite database file does. Reads its first bytes.
bool hasSqliteHeader(QIODevice& file);

} // namespace kx::db
