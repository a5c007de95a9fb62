#pragma once

#include "common/summaries.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kx
{
class Session;
class Interaction;
} // namespace kx

// What the manufacturer windows' runs say alike: the week's question, a run already going on another
// workstation, a week without lines, a writer's failure.
namespace kx::manufacturers
{

// "Sunday, January 25, 2026 thru Saturday, January 31, 2026".
QString weekText(const QDate& start, const QDate& end);

// "Processing  <program>  data for the week: ..." (OK/Cancel): true on OK.
bool askDateRange(Interaction& ui, const QString& program, const QDate& start, const QDate& end);

// The work tables for this run; nothing, after telling the user, while another workstation's run
// holds them.
std::optional<db::RecordLock> holdWorkTablesOrTell(Session& session);

// "No  <program> data was found for the date range: ..." titled "No Records Found".
void tellNoRecords(Interaction& ui, const QString& program, const QString& week);

// The box of a writer that failed ("ERROR: " and its number), and the summary that then says no file
// was made.
common::ManufacturerSummary failedWriter(Interaction& ui, const Error& e, const QString& title);

} // namespace kx::manufacturers
