#pragma once

#include "orderscreen/order_screen_startup.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::orderscreen
{

// "Balance: Detail" (detail true) or "Balance: Summary" clicked: the clicked entry's check mark moves
// on or off, the other goes off, and Label9 shows "PRINT-Detail" or "PRINT-Summary" or hides.
void chooseBalancePrint(OrderScreenLayout& layout, orders::OrderDisplay& display, bool detail);

// What the payment-on-account window "AR_PaymentOrders" is shown with.
struct PaymentOnAccountInput {
    Currency prevBalance;            // the order's customer's open balance, its own invoice left out
    std::int32_t postingAccount = 0; // the customer, or the statement account it names
    QString Frame2;                  // the balance frame's caption
};

// "Receive Payment On Account": the account the payment posts to and the customer's balance, which is
// also left in the context as the balance the screen shows.
PaymentOnAccountInput paymentOnAccount(db::Database& db, orders::OrderContext& context,
                                       const QDate& today = QDate::currentDate());

} // namespace kx::orderscreen
