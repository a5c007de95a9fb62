/*
 * Switches the balance print choice on the order screen and gathers what the payment-on-account
 * window opens with. The first touches only the display state and Label9; the second reads the
 * database and leaves the balance itself to getReceivableBalanceToPrint.
 */
#include "orderscreen/balance_commands.h"

#include "orders/order_balance.h"
#include "orders/order_context.h"
#include "db/row_values.h"

namespace kx::orderscreen
{

using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;

void chooseBalancePrint(OrderScreenLayout& l, OrderDisplay& display, bool detail)
{
    using Balance = OrderDisplay::BalancePrint;
    const Balance clicked = detail ? Balance::Detail : Balance::Summary;
    const QString label = QStringLiteral("Label9");
    // Clicking the entry already chosen switches it off: Detail then Detail ends at None with
    // Label9 hidden, while Detail then Summary ends at Summary with the label reworded and still
    // shown.
    if (display.balancePrint == clicked) {
        display.balancePrint = Balance::None;
        l.show(label, false);
        return;
    }
    display.balancePrint = clicked;
    l.captions.insert(label, detail ? QStringLiteral("PRINT-Detail") : QStringLiteral("PRINT-Summary"));
    l.show(label, true);
}

PaymentOnAccountInput paymentOnAccount(db::Database& db, OrderContext& context, const QDate& today)
{
    PaymentOnAccountInput in;
    const std::int32_t customer = context.order.currentCustomer;
    in.postingAccount = customer;
    QString accountName;
    const auto& row = context.customer();
    const std::int32_t statement = row && row->contains(QStringLiteral("C_StatementAccount"))
                                       ? rowValue::whole(*row, QStringLiteral("C_StatementAccount"))
                                       : 0;
    // Zero, or a row without the column, means no statement account. A number that finds no
    // Customer row leaves the order's own customer as the posting account.
    if (statement != 0) {
        if (const auto chain =
                db.first(QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE C_Number = :c"),
                         {{QStringLiteral(":c"), statement}})) {
            in.postingAccount = rowValue::whole(*chain, QStringLiteral("C_Number"));
            accountName = rowValue::text(*chain, QStringLiteral("C_Name"));
        }
    }
    in.prevBalance = getReceivableBalanceToPrint(db, context, today).myTotalBalance;
    // Compared by number, so a statement account that is the customer itself keeps the plain
    // caption.
    in.Frame2 = in.postingAccount != customer
                    ? QStringLiteral("Customer Balance (Chain Account ") +
                          QString::number(in.postingAccount) + u' ' + accountName + u')'
                    : QStringLiteral("Customer Balance:");
    return in;
}

} // namespace kx::orderscreen
