/*
 * Gathers the customer, terms and invoice number from the order context for one receivables
 * calculation, which can be returned alone or also stored in the order's totals.
 */
#include "orders/order_balance.h"

#include "orders/order_context.h"

namespace kx::orders
{

receivables::ReceivableBalance orderReceivableBalance(db::Database& db, const OrderContext& context,
                                                      const QDate& today)
{
    // A customer row read without its terms has nothing past due.
    const QString terms = QStringLiteral("C_DaysTilDue");
    const auto& customer = context.customer();
    // Both tests are needed: there may be no customer row, or one read without this column; either
    // way an empty value is passed on.
    const QVariant daysTilDue = customer && customer->contains(terms) ? customer->value(terms) : QVariant();
    return receivables::receivableBalance(db, context.order.currentCustomer, daysTilDue,
                                          context.order.header.Invoice_Number, today);
}

receivables::ReceivableBalance getReceivableBalanceToPrint(db::Database& db, OrderContext& context,
                                                           const QDate& today)
{
    receivables::ReceivableBalance b = orderReceivableBalance(db, context, today);
    OrderTotals& t = context.totals;
    // The totals are overwritten, not added to, so a repeated call is harmless.
    t.myTotalBalance = b.myTotalBalance;
    t.myTotalBalancePastDue = b.myTotalBalancePastDue;
    t.CreditCheck_Previous_Balance = b.myTotalBalance;
    t.arBalanceShown = true;
    return b;
}

} // namespace kx::orders
