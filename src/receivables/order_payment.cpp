/*
 * Handles a payment on account taken at the order screen, from listing the open entries to
 * printing the receipt. The typed amount and reference are normalised by small helpers, and
 * postOrderPayment() fills a PaymentPosting and leaves the writing to postPayment(). The receipt
 * is separate from posting: its values go to the report as formula texts, and the report itself
 * selects only the customer.
 */
#include "receivables/order_payment.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "reportengine/report.h"
#include "receivables/payments.h"

#include <algorithm>

namespace kx::receivables
{

namespace
{
const QString kCents = QStringLiteral(".00");
} // namespace

std::vector<ReceivableEntry> accountOpenItems(db::Database& db, std::int32_t account)
{
    std::vector<ReceivableEntry> items = openItems(db, account, EntryView::Unapplied);
    for (const ReceivableEntry& e : paymentEntries(db, account, EntryView::Unapplied))
        if (e.balance() != Currency()) items.push_back(e); // a payment of 0 is no open item here
    // The sort is stable, so among entries of the same date the open items stay ahead of the
    // payments appended after them.
    std::stable_sort(items.begin(), items.end(),
                     [](const ReceivableEntry& a, const ReceivableEntry& b) { return a.date < b.date; });
    return items;
}

std::optional<Currency> orderPaymentAmount(const QString& text)
{
    const auto amount = paymentAmount(text);
    // Zero gets its own test, so callers receive either an amount worth posting or nullopt.
    if (!amount || *amount == Currency()) return std::nullopt;
    return amount;
}

// Expects the text without its star: "CASH" gives "*CASH" and an empty text gives "*", but a
// stored reference passed in again would gain a second star.
QString orderPaymentReference(const QString& typed)
{
    return QLatin1Char('*') + typed;
}

void postOrderPayment(db::Database& main, const QString& archivePath, const OrderPayment& o)
{
    PaymentPosting p;
    p.pNumber = o.pNumber;
    p.customer = o.account;
    p.postingDate = o.invoiceDate;
    p.batch = QStringLiteral("P");
    p.reference = orderPaymentReference(o.reference);
    p.amount = o.amount;
    p.logPayment = true; // the counter's close-out counts every payment taken there
    // The media type is read from the typed text, not from p.reference, whose leading "*" would
    // hide a word such as CASH.
    p.mediaType = paymentMediaType(o.reference.trimmed());
    p.workstationId = o.workstationId;
    p.userNumber = o.userNumber;
    p.now = o.now;
    postPayment(main, archivePath, p);
}

QString paymentReceiptFileName()
{
    return QStringLiteral("paymentReceipt.rpt");
}

QString paymentReceiptSelection(const PaymentReceipt& r)
{
    return QStringLiteral("{customer.c_number} = ") + QString::number(r.customer);
}

QStringList paymentReceiptFormulas(const PaymentReceipt& r)
{
    // Builds name='value'. The value is quoted first, since an apostrophe in a reference would
    // otherwise end the literal early.
    const auto text = [](const char* name, const QString& value) {
        return QString::fromLatin1(name) + QStringLiteral("='") + common::sqlQuote(value) + QLatin1Char('\'');
    };
    return {text("pUser", QStringLiteral("User: ") + QString::number(r.userNumber)),
            text("pLane", QStringLiteral("Lane: ") + QString::number(r.workstationId)),
            text("pRef", r.reference),
            text("pDate", value::formatDate(r.today, QStringLiteral("mm/dd/yyyy"))),
            text("pAmount", value::formatNumber(r.amount, kCents)),
            text("bal", value::formatNumber(r.prevBalance, kCents))};
}

void printPaymentReceipt(report::ReportControl& control, Interaction& ui, const PaymentReceipt& receipt)
{
    const QStringList formulas = paymentReceiptFormulas(receipt);
    // The list index becomes the formula position, so reordering paymentReceiptFormulas() also
    // moves the positions.
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(i, formulas[i]);
    control.setReportFileName(control.services().dataFolder + paymentReceiptFileName());
    control.setSelectionFormula(paymentReceiptSelection(receipt));
    control.setDestination(report::Destination::Printer);
    report::runReport(control, ui);
}

} // namespace kx::receivables
