/*
 * Settles what a text invoice shows of the customer's open receivables, in one of two ways. Either
 * a block of lines goes to the printer, or nothing is printed and the sum is left in the shared
 * printer state for the totals. Both ways read the same open entries, and the small helpers shape
 * one entry into fixed columns.
 */
#include "textinvoice/text_invoice_balance.h"

#include "common/text.h"
#include "orders/order_context.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "receivables/receivable_balance.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_footer.h"

namespace kx::textinvoice
{

namespace
{

QString entryType(const QString& arType)
{
    if (arType == QLatin1String("I")) return QStringLiteral("INV");
    if (arType == QLatin1String("C")) return QStringLiteral("CHK");
    if (arType == QLatin1String("A")) return QStringLiteral("ADJ");
    if (arType == QLatin1String("R")) return QStringLiteral("RTN");
    // Any other entry shows its own type letter.
    return common::padRight(arType, 3).left(3);
}

// An invalid date becomes ten blanks, the width of mm/dd/yyyy, so the balance after it stays in
// its column.
QString dateText(const QDate& date)
{
    return date.isValid() ? value::formatDate(date, QStringLiteral("mm/dd/yyyy"))
                          : QString(10, QLatin1Char(' '));
}

QString entryLine(const receivables::OpenReceivable& e)
{
    // An invoice goes by its number, another entry by its own reference. Either is cut and padded
    // to seven characters, so 1234 takes as much room as 1234567.
    const QString reference = e.arType == QLatin1String("I") ? QString::number(e.invoiceNumber) : e.arRef;
    return QString(22, QLatin1Char(' ')) + entryType(e.arType) + QLatin1Char(' ') +
           common::padRight(reference.left(7), 7) + dateText(e.arDate) + QStringLiteral("  Bal:") +
           moneyField(e.openAmount.toDouble());
}

} // namespace

void printCustomBalance(TextInvoicePrinter& p, int baseLayout)
{
    TextInvoiceState& st = p.state();
    using Print = orders::OrderDisplay::BalancePrint;
    const Print choice = p.order().display.balancePrint;
    const bool block =
        baseLayout == 2 && (st.invoice_xtras2 == 1 || st.invoice_xtras2 == 6) && choice != Print::None;
    if (!block && !st.printBalanceOnInvoice) return;

    db::Database& db = p.session().mainDb();
    const std::int32_t customer = p.order().order.currentCustomer;
    const auto invoice = rowValue::whole(p.sources().invoice(QStringLiteral("Invoice_Number")));
    // Cleared before summing, so a second run does not add to the first.
    st.myTotalBalance = Currency();
    if (!block) {
        for (const receivables::OpenReceivable& e : receivables::openReceivables(db, customer, invoice))
            st.myTotalBalance += e.openAmount;
        return;
    }

    const auto payment = receivables::lastPayment(db, customer);
    const std::vector<receivables::OpenReceivable> entries =
        receivables::openReceivables(db, customer, invoice);
    // Without open entries the whole block is left out, the last payment and the amount due
    // included.
    if (entries.empty()) return;
    const bool detail = choice == Print::Detail;
    // Detail takes a line per entry plus the blank line and the total, so 3 entries need 5 lines;
    // the summary is a blank line and four fixed ones. Keep this in step with the printLine calls
    // below, since lineNumber moves by it.
    const int linesNeeded = detail ? static_cast<int>(entries.size()) + 2 : 5;
    p.needLines(linesNeeded);
    st.lineNumber += linesNeeded;

    p.printLine(QStringLiteral(" "));
    Currency balance;
    for (const receivables::OpenReceivable& e : entries) {
        if (detail) p.printLine(entryLine(e));
        balance += e.openAmount;
    }
    if (detail) {
        p.printLine(QStringLiteral("                    * TOTAL OUTSTANDING BALANCE: ") +
                    moneyField(balance) + QStringLiteral(" *"));
        return;
    }
    const Currency total = rowValue::money(p.sources().invoice(QStringLiteral("Invoice_Total")));
    const QString paidRef = payment ? payment->arRef : QString();
    const QDate paidOn = payment ? payment->arDate : p.today;
    const double paid = payment ? payment->amount.toDouble() : 0;
    p.printLine(QStringLiteral("                      LAST CHK: ") + common::padRight(paidRef.left(6), 6) +
                dateText(paidOn) + amountField(paid, QStringLiteral("$###,##0.00"), 11));
    p.printLine(QStringLiteral("                      PREVIOUS BALANCE:         ") + moneyField(balance));
    p.printLine(QStringLiteral("                      THIS INVOICE:             ") + moneyField(total));
    // Entries of 120.00 and -20.00 with an invoice of 50.00 give 150.00 due.
    p.printLine(QStringLiteral("                    * TOTAL AMOUNT DUE:         ") +
                moneyField(total + balance) + QStringLiteral(" *"));
}

} // namespace kx::textinvoice
