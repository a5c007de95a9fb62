#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "receivables/receivables.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
namespace report
{
class ReportControl;
}
} // namespace kx

namespace kx::receivables
{

// Every entry of the account that is not fully applied, of any type, oldest first: what the order
// screen's payment window lists.
std::vector<ReceivableEntry> accountOpenItems(db::Database& db, std::int32_t account);

// The amount of a payment taken at the order screen: the text as a number above 0, rounded to cents;
// nullopt for a text that is no number, for 0 or less and for an amount that rounds to no cent.
std::optional<Currency> orderPaymentAmount(const QString& text);

// The stored reference of a payment taken at the order screen: "*" and the text as typed.
QString orderPaymentReference(const QString& typed);

// A payment on account taken at the order screen: an unapplied credit on the account, dated with the
// order's invoice date, its journal row under batch "P", its history row and, always, its payment-log
// row with the entry number and the media code of the reference as typed (CASH gives 1).
struct OrderPayment {
    std::int32_t pNumber = 0;
    std::int32_t account = 0;
    QDate invoiceDate;
    QString reference; // as typed, without the "*"
    Currency amount;   // positive
    std::int32_t workstationId = 0;
    std::int32_t userNumber = 0;
    QDateTime now;
};
// In one transaction; the archive row follows the commit. Nothing is written when a row fails.
void postOrderPayment(db::Database& main, const QString& archivePath, const OrderPayment& payment);

// The receipt of such a payment, printed from the definition paymentReceipt.rpt for the order's
// customer.
QString paymentReceiptFileName();
struct PaymentReceipt {
    std::int32_t customer = 0; // the order's customer, also when the payment went to its chain account
    std::int32_t userNumber = 0;
    std::int32_t workstationId = 0;
    QString reference; // as stored, with its "*"
    QDate today;
    Currency amount;
    Currency prevBalance;
};
QString paymentReceiptSelection(const PaymentReceipt& receipt);
// pUser, pLane, pRef, pDate, pAmount and bal, at positions 0 to 5.
QStringList paymentReceiptFormulas(const PaymentReceipt& receipt);
// Prints the receipt once on the workstation's printer; a failure is shown in the print error box.
void printPaymentReceipt(report::ReportControl& control, Interaction& ui, const PaymentReceipt& receipt);

} // namespace kx::receivables
