#pragma once

#include "db/db.h"

namespace kx::common
{

// A table held shared by a window that keeps its records open, for as long as the window is open:
// shared with every other such window of every workstation, so that a job that must have the table
// to itself sees each of them. Such a job holds the table alone for one short run; this waits a few
// seconds for its end before it fails with 3045.
db::RecordLock holdTableShared(db::Database& db, const QString& table);

} // namespace kx::common
