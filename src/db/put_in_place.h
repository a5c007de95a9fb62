#pragma once

#include <QString>

// A database that must never be found half-made under its own name is made under a work name of its
// own (Database::create at the work path, filled and let go), and takes its name only when whole.
namespace kx::db {

// The database at `work` takes the name `path` in one step, and never over a database there: its
// file is renamed without replacing one, its schema on a server renamed. 3204 when `path` is taken
// (by a database that appeared meanwhile), 3262 while somebody has the work database open.
void putInPlace(const QString& work, const QString& path);

// Takes away the database at path when nobody has it open: its file with its log and lock files, or
// its schema on a server. False, and nothing taken, while somebody has it open; true when nothing is
// left there. What stands beside a file under its lock file's name but is no file (a folder) stays.
bool removeDatabase(const QString& path);

} // namespace kx::db
