#pragma once

#include "posting/daily_update.h"

#include <QStringList>

namespace kx::posting
{

inline QString dailyUpdateSummaryReport()
{
    return QStringLiteral("DailyUpdateSummary.rpt");
}

// The seventeen summary lines of a run: the count posted after the date as typed, categories 01 to
// 12 (01 with the cigarette discount), sales tax, deposits, delivery and other charges, each amount
// as "$0.00".
QStringList updateSummaryLines(const PostingTotals& totals, const QString& dateText);
// The same amounts as numbers, for a report that formats them itself: the formulas sales01 to sales12,
// salesTax, deposits, deliveryCharges and otherCharges (name=number).
QStringList updateSummaryAmounts(const PostingTotals& totals);
// The text the summary dialog shows: the first fifteen lines, a blank line between each two.
QString updateSummaryText(const QStringList& lines);

// Prints the summary through the data folder's "DailyUpdateSummary.rpt" (formulas l01 to l17, then
// the amounts), reading through `db`, the connection the run holds. Returns false, printing nothing,
// when the data folder has no such file; a failure of the report is told in the print error box.
bool printUpdateSummary(Session& session, db::Database& db, const QStringList& lines,
                        const QStringList& amounts = {});

} // namespace kx::posting
