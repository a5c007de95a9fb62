/*
 * Decides whether an invoiced order may be changed and holds the locks that keep it so. The guard
 * looks for the invoice under the customer, then under the customer's statement account, and
 * refuses if a payment has been applied. For the customer's own entry it then takes the receivable
 * lock and after it the order lock, both kept in the context's locks. The locks outlast the guard
 * call: unlockAR gives back the receivable one, while the order lock stays until it is replaced or
 * released elsewhere.
 */
#include "orders/receivable_guard.h"

#include "orders/order_context.h"
#include "db/row_values.h"
#include "platform/interaction.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

std::optional<db::Row> receivableEntry(db::Database& db, std::int32_t invoice, std::int32_t cNumber)
{
    return db.first(QStringLiteral("SELECT Invoice_Number, C_Number, Applied FROM Cust_Receivables "
                                   "WHERE Invoice_Number = :i AND C_Number = :c"),
                    {{QStringLiteral(":i"), invoice}, {QStringLiteral(":c"), cNumber}});
}

void paymentApplied(Interaction& ui)
{
    ui.message(QStringLiteral("A payment has been applied to this invoice. No changes are allowed."),
               QStringLiteral("CHANGES NOT ALLOWED"), Buttons::Ok);
}

// Uses the customer row already in the context when it carries the field, and queries the database
// otherwise. A missing customer or a Null field gives 0, which the guard takes as no statement
// account.
std::int32_t statementAccount(db::Database& db, const OrderContext& context)
{
    if (const auto& c = context.customer(); c && c->contains(QStringLiteral("C_StatementAccount")))
        return rowValue::whole(*c, QStringLiteral("C_StatementAccount"));
    const auto row = db.first(QStringLiteral("SELECT C_StatementAccount FROM Customer WHERE C_Number = :c"),
                              {{QStringLiteral(":c"), context.order.currentCustomer}});
    return row ? rowValue::whole(*row, QStringLiteral("C_StatementAccount")) : 0;
}

} // namespace

// The record is locked under the order number written as decimal text, so other code must use the
// same table name and key form to meet this lock.
OrderLock::OrderLock(db::Database& db, std::int32_t orderNumber)
    : m_lock(db.lockRecord(QStringLiteral("Order_Header"), QString::number(orderNumber))), m_order(orderNumber)
{
}

bool checkApplied(db::Database& db, Interaction& ui, OrderContext& context, std::int32_t nInvoice)
{
    return guardInvoice(db, ui, context, nInvoice) == GuardAnswer::Allowed;
}

GuardAnswer guardInvoice(db::Database& db, Interaction& ui, OrderContext& context, std::int32_t nInvoice)
{
    OrderState& o = context.order;
    const auto entry = receivableEntry(db, nInvoice, o.currentCustomer);
    if (!entry) {
        const std::int32_t statement = statementAccount(db, context);
        if (statement != 0) {
            if (const auto carried = receivableEntry(db, nInvoice, statement)) {
                // The statement account carries the invoice: nothing of this customer's to hold.
                if (rowValue::money(*carried, QStringLiteral("Applied")) == Currency())
                    return GuardAnswer::Allowed;
                paymentApplied(ui);
                return GuardAnswer::PaymentApplied;
            }
        }
        // Either answer refuses: the order and its receivables disagree.
        ui.message(QStringLiteral("ERROR - Invoice Number Not Found in receivables"),
                   QStringLiteral("Receivable/Order Discrepancy"), Buttons::YesNo);
        return GuardAnswer::NotInReceivables;
    }
    // Anything other than exactly zero refuses, a negative amount included: 0.00 goes on, while
    // 25.00 and -25.00 both stop here. This comes before any locking, so a refusal for payment
    // leaves the locks as they were.
    if (rowValue::money(*entry, QStringLiteral("Applied")) != Currency()) {
        paymentApplied(ui);
        return GuardAnswer::PaymentApplied;
    }

    std::optional<ReceivableLock> receivable;
    OrderLocks& held = context.locks;
    // A lock this screen already holds for the same customer is carried over instead of being
    // requested again. One held for a different customer is not reused.
    if (held.receivable && held.receivable->customer() == o.currentCustomer)
        receivable = std::move(held.receivable);
    else
        receivable = ReceivableLock::tryTake(db, o.currentCustomer);
    if (!receivable) {
        ui.message(QStringLiteral("Customer Receivables for this customer are locked by another user.  "
                                  "No changes are allowed."),
                   QStringLiteral("RECORD LOCKED - CHANGES NOT ALLOWED"), Buttons::Ok);
        // Stays set after the refusal until unlockAR clears it.
        o.noEdit = true;
        return GuardAnswer::ReceivablesLocked;
    }
    // 3260 here leaves through the caller; the receivable lock taken above goes back on the way out.
    holdOrder(db, context);
    // Stored only after the order is held, so the context gains a new receivable lock together
    // with the order lock. It takes the place of a lock held for another customer.
    held.receivable = std::move(receivable);
    return GuardAnswer::Allowed;
}

void unlockAR(OrderContext& context)
{
    context.locks.receivable.reset();
    context.order.noEdit = false;
    context.order.hasBeenInvoiced = false;
}

void holdOrder(db::Database& db, OrderContext& context)
{
    const std::int32_t order = context.order.currentOrder;
    if (context.locks.order && context.locks.order->order() == order) return;
    // The previous order is let go before the new one is requested, so if that request throws, the
    // context holds no order lock.
    context.locks.order.reset();
    context.locks.order.emplace(db, order);
}

} // namespace kx::orders
