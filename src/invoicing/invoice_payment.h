#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::invoicing
{

struct InvoiceContext;

// What "Invoice Payment Screen" (Bundles2) opens with, set by the invoice run once the invoice's number is
// taken and its total worked out, before its transaction opens.
struct PaymentScreenInput {
    Currency invoice_total;
    std::int32_t invoiceNumber = 0;
    QString ar_reference; // "INV" and the invoice number
    std::int32_t customerNumber = 0;
    QDate invoiceDate;
    QString customerCaption; // Label3
    QString terms;           // the customer's C_Terms, as stored
    QString nameOnCheck;     // Text7, the customer's name
    bool showCash = false;   // Check1 and its hint
    bool cash = false;       // Check1 checked: Label15 and the payment frame shown
    // The payment rule of the terms: 0 account allowed, 1 cash only, 2 cash or check only.
    std::int32_t cType = 0;
    bool checksAllowed = true; // Frame3 enabled
    int copiesIndex = 0;
};

PaymentScreenInput paymentScreenInput(const InvoiceContext& c);
// Invoice_Total of a pending Invoices row; 0 before the totals are in.
Currency invoiceTotalOf(const db::Row& invoice);

// What OK hands back to the invoice. The screen writes nothing: the invoice run records the payment in
// its own transaction, so a failure undoes invoice and payment together.
struct PaymentResult {
    QString tMessage; // the payment text, at most 50 characters
    std::int32_t tBundles = 1;
    QString tReference;
    std::int16_t overrideCopies = 0;
    bool cashInvoice = false;
    // The payment of a cash sale, all 0 on account.
    Currency total_cash;
    double total_check = 0;
    QString checkNumber;     // Text6, trimmed
    QString salesperson;     // Text8, trimmed
    bool okOverride = false; // a manager allowed the charge and the checks
};
void applyPaymentResult(orders::OrderContext& context, const PaymentResult& result);

// addPayment: the cash and check rows of the payment in AR_Log (batch "$"), one per kind paid.
void addInvoicePayment(db::Database& db, const PaymentScreenInput& in, const PaymentResult& paid);

// The boxes the screen validates.
struct PaymentTyped {
    QString salesperson; // Text8
    QString cash;        // Text4
    QString check;       // Text5
    QString checkNumber; // Text6
    int copiesIndex = 0;
};

// The payment screen's rules, without its controls: the cash switch under the terms rule, the manager
// override, the validation of the amounts and OK with the payment it hands back.
class InvoicePayment
{
public:
    enum class Box { None, Salesperson, Cash, Check, CheckNumber };

    explicit InvoicePayment(PaymentScreenInput in);

    const PaymentScreenInput& input() const { return m_in; }
    bool cash() const { return m_cash; }
    bool checksAllowed() const { return m_checksAllowed; }
    std::int32_t cType() const { return m_cType; }
    Currency total_cash() const { return m_totalCash; }
    double total_check() const { return m_totalCheck; }
    Currency total_media() const { return m_totalMedia; }
    Currency balanceDue() const { return m_in.invoice_total - m_totalMedia; }

    // F5 and the cash box: asks for cash (true) or account (false). Account is refused while the terms
    // demand cash: "Manager Override Required for Charge". Returns whether the sale is cash now.
    bool switchCash(Interaction& ui, bool wantCash);
    // The manager override succeeded: account and checks are allowed.
    void overrideGranted();

    // validateAmounts: false with the box for the cursor when an entry is wrong or the payment does
    // not equal the invoice amount (no message for that last one).
    bool validateAmounts(Interaction& ui, const PaymentTyped& typed, Box& focus);

    // OK: a cash sale is validated and handed back with its payment; an account sale needs only the
    // salesperson. nullopt keeps the screen open.
    std::optional<PaymentResult> accept(Interaction& ui, const PaymentTyped& typed, Box& focus);

private:
    PaymentScreenInput m_in;
    bool m_cash = false;
    bool m_checksAllowed = true;
    bool m_okOverride = false;
    std::int32_t m_cType = 0;
    Currency m_totalCash;
    double m_totalCheck = 0;
    Currency m_totalMedia;
};

} // namespace kx::invoicing
