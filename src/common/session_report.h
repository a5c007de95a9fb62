#pragma once

#include "platform/report.h"
#include "session/session.h"

namespace kx::common {

// The report control of a running program: its data folder, main database, Interaction and
// printers, with the distributor's name (read at each run) at the head of every page.
report::ReportControl reportControl(Session& session);
// The same over another of the data folder's databases (a side database with a work table).
report::ReportControl reportControl(Session& session, db::Database& database);

} // namespace kx::common
