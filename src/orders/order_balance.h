#pragma once

#include "receivables/receivable_balance.h"

#include <QDate>

namespace kx::orders
{

struct OrderContext;

// getReceivableBalanceToPrint: the balance of the order's customer before this order's invoice, and
// its past-due part, into the order's totals; the credit checks keep a copy
// (CreditCheck_Previous_Balance) and the screen shows it beside "AR BAL". Returns what it found.
receivables::ReceivableBalance getReceivableBalanceToPrint(db::Database& db, OrderContext& context,
                                                           const QDate& today);

// The same selection and sums for the order's customer, leaving the order's totals alone.
receivables::ReceivableBalance orderReceivableBalance(db::Database& db, const OrderContext& context,
                                                      const QDate& today);

} // namespace kx::orders
