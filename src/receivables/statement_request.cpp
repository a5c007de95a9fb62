/*
 * Turns the chosen menu entry into the set-up of the statement window. Each case sets just the
 * fields that differ from the defaults in StatementRequest; statementFormat and statementsAsText
 * are left at theirs for the caller to fill.
 */
#include "receivables/statement_request.h"

namespace kx::receivables
{

StatementRequest statementRequest(StatementEntry entry, std::int32_t currentCustomer, bool arUnappliedView)
{
    StatementRequest r;
    r.mode = entry;
    switch (entry) {
    case StatementEntry::Statements:
        // The unapplied view ticks the suppress box for this entry alone; the other cases ignore
        // arUnappliedView.
        r.suppressFullyApplied = arUnappliedView;
        r.balanceAndCustomerFrame = true;
        break;
    case StatementEntry::ThisCustomer:
    case StatementEntry::ChainAccount:
        // Both entries pin the window to the customer shown and differ here only in heading and
        // mode, which statementDispatch later tells apart.
        r.oneCustomer = true;
        r.nCustomer = currentCustomer;
        r.heading = (entry == StatementEntry::ChainAccount
                         ? QStringLiteral("Chain Account Statement for customer number: ")
                         : QStringLiteral("Statement for customer number: ")) +
                    QString::number(currentCustomer);
        break;
    case StatementEntry::OpenItem:
        r.fromWhere = QStringLiteral("OI");
        r.ageingFrame = true;
        r.caption = QStringLiteral("Open Item Report Selections");
        r.salesmanSubtotals = true;
        break;
    case StatementEntry::Rollback:
        r.fromWhere = QStringLiteral("ROLLBACK");
        r.cutoffFrame = true;
        r.caption = QStringLiteral("Open Item 'Roll Back' Report");
        r.cutoffNote = QStringLiteral(
            "This report displays total AR Balance for each customer as of the entered 'Cutoff Date'.  If "
            "applied "
            "receivables have been cleared/purged since the cutoff date, this data may be inaccurate.");
        break;
    }
    return r;
}

} // namespace kx::receivables
