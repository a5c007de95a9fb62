#pragma once

#include "maintenance/period_clearing.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx
{
class Session;
}

// The support tools that recompute history from posted data: the year-to-date sales of customers,
// salespeople and items, the items' twelve weeks, and the invoices' extended-cost records. Each checks
// its typed dates before it touches anything ("Please enter a valid date.", titled "Invalid Date"),
// then zeroes and rewrites in one transaction, so a failure or a stopped process leaves the figures
// as they were. Failures inside the run are thrown (numbered) for the window to tell.
namespace kx::maintenance
{

inline QString invalidDateTitle()
{
    return QStringLiteral("Invalid Date");
}

// A date as typed into a tool's box, month first; nothing when it is no date (the box's message has
// been shown then).
std::optional<QDate> typedToolDate(Session& session, const QString& text);

// Recomputes the year-to-date fields from everything posted on or after the typed start date. Says
// "done" at the end. False when the date was refused.
bool rebuildYtdHistory(Session& session, const QString& startText, const Status& status);

// The twelve seven-day ranges ending on the current week's last day: row 0 the current week.
struct WeekRange {
    QDate start;
    QDate end;
};
std::array<WeekRange, 12> twelveWeeks(const QDate& currentWeekEnd);

// Recomputes Week01 to Week12 and Units_Week01 to Units_Week12 from the ranges as typed (first and
// last day of each row). Items with lines but no history row are named once each, in one message after
// the run, before "Process Complete.". False when a date was refused.
struct TypedRange {
    QString start;
    QString end;
};
bool rebuildTwelveWeekHistory(Session& session, const std::array<TypedRange, 12>& ranges, const Status& status);
// The message that names the items without a history row.
QString missingHistoryText(const QStringList& items);

// Adds the missing extended-cost records of the posted invoices of the range and says "Done " with
// how many. nothing when a date was refused.
std::optional<int> buildInvoiceCosts(Session& session, const QString& fromText, const QString& thruText,
                                     const Status& status);

} // namespace kx::maintenance
