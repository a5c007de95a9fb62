/*
 * Finds the receivable entry and customer behind a typed invoice number and words the note for the
 * payment window. The lookup reports its outcome through the status, which starts as NotFound and
 * is changed only when a check decides otherwise.
 */
#include "receivables/quick_payment.h"

#include "platform/convert.h"
#include "platform/format.h"

#include <cmath>

namespace kx::receivables
{

QuickPayLookup findQuickPayInvoice(db::Database& db, const QString& invoiceText)
{
    QuickPayLookup out;
    const auto n = value::toNumber(invoiceText);
    if (!n) {
        out.status = QuickPayLookup::Status::NonNumeric;
        return out;
    }
    // A number beyond every invoice number is not found rather than an overflow.
    if (std::abs(*n) > 2147483647.0) return out;
    // Several entries can carry one invoice number; the order makes the lowest P_Number win.
    const auto row =
        db.first(QStringLiteral("SELECT P_Number, C_Number, Invoice_Number, AR_Type, AR_Ref, AR_Date, "
                                "Amount, Applied FROM Cust_Receivables WHERE Invoice_Number = :n "
                                "ORDER BY P_Number"),
                 {{QStringLiteral(":n"), value::toLong(*n)}});
    if (!row) return out;
    out.entry = receivableEntryOf(*row);
    // The entry is filled in before the customer is checked, so it is also present with
    // CustomerMissing.
    out.status = accountCustomer(db, out.entry.cNumber) ? QuickPayLookup::Status::Found
                                                        : QuickPayLookup::Status::CustomerMissing;
    return out;
}

QString quickPayNote(std::int32_t invoice, double amount)
{
    return QStringLiteral("Quickpay Invoice: ") + QString::number(invoice) + QStringLiteral("   Amount: ") +
           value::formatNumber(amount, QStringLiteral("$.00"));
}

} // namespace kx::receivables
