#pragma once

#include "db/db.h"

#include <memory>
#include <optional>

#include <QString>

namespace kx
{
class Session;
struct Settings;
}

namespace kx::common
{

// The grid work table of the workstation's work database: one row per listed item (or, for the route
// stop resequencing, per customer), emptied and refilled by each grid that uses it. Run_Key, last, is
// the workstationRunKey of a grid that keeps its rows apart from other runs sharing the program folder.
db::TableDef inventoryTmpTable();

// The workstation's work database (temp.mdb in the program folder), made with its work table the first
// time a job needs it. Each workstation has its own, so its rows are this workstation's alone.
std::unique_ptr<db::Database> openWorkDatabase(Session& session);

// A side database of the data folder by its file name, in any letter case: its file, or its schema
// when the folder's databases are on a server. nullopt when it is not there.
std::optional<QString> sideDatabasePath(const QString& dataFolder, const QString& fileName);

// The key of this workstation's run in a work table that several workstations share: the host, the
// workstation number and the process.
QString workstationRunKey(const Settings& settings);

} // namespace kx::common
