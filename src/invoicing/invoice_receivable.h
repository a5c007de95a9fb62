#pragma once

#include "orders/order_header.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The money side of a new invoice: what an earlier invoice of the order left in receivables goes,
// a charge invoice gets its receivable entry (a cash invoice none), and the order header is completed
// with the invoice. Order deletion and the reopening of an invoiced order remove an invoice's
// receivables through the same functions.
namespace kx::invoicing
{

// ---- Removing an invoice's receivables

// The receivable entry of an invoice on one account. Only that account's entry goes: another
// account's entry that happens to carry the same invoice number stays. Returns the rows removed.
int removeReceivableEntry(db::Database& db, std::int32_t invoiceNumber, std::int32_t account);

// The cash and check payments the invoice payment screen recorded in AR_Log for an invoice (batch
// "$", entry number 0). Returns the rows removed.
int removeCashBundlePayments(db::Database& db, std::int32_t invoiceNumber);

// An invoice as its receivables are found again: its receivable account and its Invoice_Type, or no
// type when its Invoices row is gone (posted, or never there).
struct InvoiceReceivableKey {
    std::int32_t invoiceNumber = 0;
    std::int32_t account = 0;
    std::optional<std::int32_t> invoiceType;
};
// Reads the invoice's row; without one the account is fallbackAccount (the order's receivable
// account as it stands now).
InvoiceReceivableKey invoiceReceivableKey(db::Database& db, std::int32_t invoiceNumber,
                                          std::int32_t fallbackAccount);

// What the invoice left: a charge invoice (type 0) or one whose row is gone, its receivable entry; a
// cash invoice, with cash taken with bundles, its payment rows. Returns the rows removed.
int removeInvoiceReceivables(db::Database& db, const InvoiceReceivableKey& invoice, bool cashBundles);

// ---- The new invoice's receivable entry

// The reference of the entry: the one worked out with the invoice header, else the reference entered
// for the invoice, else the first 10 characters of the order's own reference.
QString settleReceivableReference(const QString& arReference, const QString& tReference,
                                  const QString& orderReference);

struct ReceivableEntry {
    std::int32_t P_Number = 0;
    std::int32_t C_Number = 0;
    std::int32_t Invoice_Number = 0;
    QString AR_Type = QStringLiteral("I");
    QDate AR_Date;
    QString AR_Ref;
    Currency Amount;
    std::optional<double> Applied; // counter sales only: the part already paid
};
void addReceivableEntry(db::Database& db, const ReceivableEntry& entry);

// An invoice made cash on the payment screen is stored as a cash invoice.
void markCashInvoice(db::Database& db, std::int32_t invoiceNumber);

// ---- Completing the order header

struct OrderCompletion {
    std::int32_t newInvoiceNumber = 0;
    double eInvoice = 0;
    std::int32_t tempUser = 0;
    std::int32_t workstationId = 0;
    double shippedPieces = 0;
    QString tMessage;
    std::int32_t tBundles = 0;
    QString sectionName;
    double tBundles_X = 0;
    double tDeals_X = 0;
    bool creditsMemo = false;
    double creditQuantity = 0;
    bool overrideDeliveryCharge = false;
    Currency overrideDeliveryAmount;
    bool pos = false; // the pricing option is "POS" (any case)
    double POS_fCash = 0;
    double POS_fCheck = 0;
    double POS_fCredit = 0;
    double POS_fOther = 0;
    double POS_fHouse = 0;
    double POS_ChangeDue = 0;
    std::int32_t upsReferenceClass = 0;
    QString upsReferenceText;
    double upsReferenceQuantity = 0;
};

// Writes the invoice into the header in the order the fields have always been written, so that the
// counter tender replaces the section and deal pieces in POS_ChangeDue and POS_Other.
void completeOrderHeader(orders::OrderHeader& header, const OrderCompletion& completion);

// ---- The whole step

struct InvoiceReceivableInput {
    std::int32_t newInvoiceNumber = 0;
    bool cashBundles = false;
    bool cashInvoice = false;
    std::int32_t arCustomerNumber = 0;
    QString arReference;
    QString tReference;
    QString orderReference;
    QDate invoiceDate;
    Currency invoiceTotal;
    bool pos = false;
    double POS_fHouseApplied = 0;
};

enum class ReceivableOutcome {
    Entry,    // a charge invoice: its receivable entry was written
    Cash,     // a cash invoice: no entry
    NoNumber, // no receivable number could be taken: the invoice must not be kept
};

// Writes the charge invoice's entry with a number from takePNumber, or for a cash invoice marks it
// cash (with cash bundles). What an earlier invoice of the order left is removed before, and the
// payment screen, when there is one, has run before and settled cashInvoice.
ReceivableOutcome enterInvoiceReceivable(db::Database& db, const InvoiceReceivableInput& input,
                                         const std::function<std::optional<std::int32_t>()>& takePNumber);

} // namespace kx::invoicing
