#pragma once

#include "common/summaries.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kx
{
class Error;
class Interaction;
} // namespace kx

// The steps every manufacturer run shares: the week's question, the work tables held against other
// workstations, the empty week's message, the summary's title and the failed writer's box.
namespace kx::manufacturers
{

// "Sunday, January 25, 2026 thru Saturday, January 31, 2026".
QString weekText(const QDate& start, const QDate& end);
// An amount as the summaries show it ("0.00").
QString amountText(double v);
// The program text's first eight characters, as the messages name it ("RAZEZEZU").
inline QString shortProgram(const QString& programText)
{
    return programText.trimmed().left(8);
}

// "Processing  <program>  data for the week: ..." titled "Date Range To Process": true on OK. `more`
// follows the week's line.
bool confirmWeek(Interaction& ui, const QString& programText, const QDate& start, const QDate& end,
                 const QString& more = {});

// The work tables for this run, or nothing when another workstation's run holds them (the user is told).
std::optional<db::RecordLock> holdOrTell(Interaction& ui, db::Database& main);

// "No  <program> data was found for the date range: ..." titled "No Records Found"; `program` is the
// name as the message shows it.
void tellNoData(Interaction& ui, const QString& program, const QDate& start, const QDate& end);

// "<program> data summary for: " and the week.
QString summaryTitle(const QString& programText, const QDate& start, const QDate& end);

// The box of a writer that failed (its description, titled "ERROR: " and its number), and the summary
// that then says no file was made.
common::ManufacturerSummary failedWriter(Interaction& ui, const Error& e, const QString& title);

// The customers of status "NR", listed titled "Non Reported Customers" when there are any.
void tellNonReported(Interaction& ui, db::Database& main);

} // namespace kx::manufacturers
