#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::maintenance
{

inline QString serverCopyName()
{
    return QStringLiteral("Kestrix_copy.mdb");
}

// Whether the main database can be copied to the alternate server: a database file can, a database
// on a PostgreSQL server is backed up by the server's own tools.
bool serverCopyPossible(Session& session);

// Why the alternate server folder cannot take the copy: it cannot be found, or this workstation cannot
// write into it. Nothing when it can. Asked before the daily update, so that the user learns it while
// there is still a choice; it leaves nothing behind in the folder.
std::optional<QString> serverCopyRefusal(const QString& folder);

// Copies the main database to altServerPath as Kestrix_copy.mdb, replacing the copy there, and tells
// every outcome itself. A copy of the same calendar date is kept unless option 11 allows overwriting
// it and the user agrees. The copy is the database's online backup: a consistent database even while
// other workstations write. `copying` is told when the copy starts (true) and ends (false).
void backupFile(Session& session, const std::function<void(bool)>& copying);

} // namespace kx::maintenance
