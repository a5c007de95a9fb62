#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// The period-end runs of the clearing menu. Each holds sole use of the main database from its first
// change to its last and makes its changes in one transaction, the snapshot and the run date
// included: another workstation in the database, or a failure halfway, leaves everything as it was.
// Each tells its outcome through the session's Interaction and its progress through `status` (the
// window's progress label) and the Interaction's progress display.
using Status = std::function<void(const QString&)>;

// How a run ended: Refused before it began (its window stays open for another try), or Ended,
// finished or failed (its window closes).
enum class RunEnd { Refused, Ended };

// Rolls the twelve-week item history, empties the week-to-date figures, takes the "W" snapshot when
// the snapshot store is there, and stores today as the last weekly run (option row 207). Asks first,
// and refuses within seven days of the last run.
RunEnd weeklyClearing(Session& session, const QDate& today, const Status& status);

// Compacts the main database first when asked (compressDataNew), then empties the month-to-date
// figures, sets the month's opening stock and takes the "M" snapshot.
void monthlyClearing(Session& session, const QDate& today, bool compact, const Status& status,
                     const Status& compactStatus);

// Repairs (checks) and compacts the main database through the work file db1.mdb of the data folder,
// under sole use. Tells its own failures; the monthly run goes on whatever happened.
void compressDataNew(Session& session, const Status& status);

// Keeps every item's on-hand quantity as its quarter-ending quantity and starts the quarter's sales
// tax totals afresh.
void quarterlyUpdate(Session& session, const Status& status);

// Empties the year-to-date figures and keeps the year's quantity as last year's.
void yearlyClearing(Session& session, const Status& status);

} // namespace kx::maintenance
