#pragma once

#include "receivables/receivables.h"

#include <QStringList>

namespace kx::receivables
{

// The work table LASTAPPLIED_TEMP of the detail inquiry: per customer and entry the posting date of
// the latest application to it. Keyed on both, so the rows another customer number left for the same
// entries (a transfer) or another workstation's run for the same customer never collide.
db::TableDef lastAppliedTableDef();

// Rebuilds the customer's LASTAPPLIED_TEMP rows in one transaction: one row per open item (every item
// when allInvoices) that has an application with a posting date, whatever its status, read from the
// archive by one grouped query. Returns the rows written.
int rebuildLastApplied(db::Database& db, db::Database& archive, std::int32_t customer, bool allInvoices);

// What "View/Print" hands the inquiry report: formula slots 0 to 8 (8 is the first date the listing
// covers, worked out from cutoffDays and today, as Date(y,m,d)) and the selection formula.
struct InquiryReport {
    QStringList formulas;
    QString selection;
};
enum class InquiryDates { All = 0, Last3Months = 1, Last6Months = 2 };
InquiryReport inquiryReport(std::int32_t customer, const InquiryTotals& totals, Currency tF, Currency tB,
                            bool allInvoices, int datesIndex, const QDate& today);

} // namespace kx::receivables
