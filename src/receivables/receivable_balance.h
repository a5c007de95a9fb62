#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// The customer's receivable balance as invoices print it and the order screen shows it: one
// selection of the open items, shared by the balance that is printed as it stands and the balance
// the user picks items of.
namespace kx::receivables
{

// One open receivable item (amount differs from applied) of the customer.
struct OpenReceivable {
    std::int32_t invoiceNumber = 0;
    QDate arDate;
    Currency openAmount; // amount less applied; payments and credits are negative
    QString arType{};      // "I" invoice, "C" payment, "A" adjustment, "R" returned check
    QString arRef{};
};

struct ReceivableBalance {
    Currency myTotalBalance;
    Currency myTotalBalancePastDue;    // the items older than the customer's days until due
    std::vector<OpenReceivable> items; // in AR_Date order
};

// The open items of the customer in AR_Date order; with ownInvoice not 0 the items of that invoice
// are left out, so an invoice never counts in its own previous balance. An item whose amount or
// applied amount is empty is not open.
std::vector<OpenReceivable> openReceivables(db::Database& db, std::int32_t customer, std::int32_t ownInvoice);

// The open items and their sums. An item is past due when it is more than daysTilDue days older than
// today; with daysTilDue empty nothing is past due.
ReceivableBalance receivableBalance(db::Database& db, std::int32_t customer, const QVariant& daysTilDue,
                                    std::int32_t ownInvoice, const QDate& today);

// The customer's latest payment (type "C") with an amount, by AR_Date; nullopt when there is none.
struct LastPayment {
    QString arRef;
    Currency amount; // without its sign
    QDate arDate;
};
std::optional<LastPayment> lastPayment(db::Database& db, std::int32_t customer);

} // namespace kx::receivables
