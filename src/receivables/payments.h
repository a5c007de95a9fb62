#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kx::receivables
{

// The payment window's reference list: "Enter Reference", then the payment references of the
// definitions, or "CASH" and "WIRE" when none are defined.
QStringList paymentReferenceChoices(const QStringList& paymentRefs);

// The media code the payment log and the register close-out total by: 1 cash, 2 credit card, 3 other,
// 4 bank draft, 0 anything else (check numbers, wires, no reference).
int paymentMediaType(const QString& reference);

// An amount typed into an entry window ("1,234.50", "-12.5"), rounded to cents with its sign; nullopt
// when the text is no amount a clerk types (letters, an exponent) or more than an amount box takes.
std::optional<Currency> enteredAmount(const QString& text);
// The amount a payment is posted with: as enteredAmount, but a sign is refused (nullopt) rather than
// dropped, so that -100 is never posted as a payment of 100.
std::optional<Currency> paymentAmount(const QString& text);

// One check or cash payment as the receivables screen books it: an unapplied credit (type "C", stored
// negative), its journal row under the batch, its history row in the archive and, when the payment
// log is on, its log row.
struct PaymentPosting {
    std::int32_t pNumber = 0;
    std::int32_t customer = 0;
    QDate postingDate;
    QString batch;
    QString reference;
    Currency amount;         // positive
    bool logPayment = false; // posPaymentLog
    std::optional<int> mediaType; // the log row's media code; by default that of the reference
    std::int32_t workstationId = 0;
    std::int32_t userNumber = 0;
    QDateTime now;
};
// Writes the payment's rows in one transaction; the archive row follows the commit. Nothing is
// written when a row fails.
void postPayment(db::Database& main, const QString& archivePath, const PaymentPosting& payment);

} // namespace kx::receivables
