#pragma once

#include "platform/currency.h"
#include "platform/db.h"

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

struct InvoiceContext;
struct OrderContext;

// What "Invoice Payment Screen" (Bundles2) opens with, set by the invoice run once the invoice is saved.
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

// What OK hands back to the invoice.
struct PaymentResult {
    QString tMessage; // the payment text, at most 50 characters
    std::int32_t tBundles = 1;
    QString tReference;
    std::int16_t overrideCopies = 0;
    bool cashInvoice = false;
};
void applyPaymentResult(OrderContext& context, const PaymentResult& result);

// The boxes the screen validates.
struct PaymentTyped {
    QString salesperson; // Text8
    QString cash;        // Text4
    QString check;       // Text5
    QString checkNumber; // Text6
    int copiesIndex = 0;
};

// The payment screen's rules, without its controls: the cash switch under the terms rule, the manager
// override, the validation of the amounts and OK with its payment rows in AR_Log (batch "$").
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

    // OK: a cash sale is validated and its payment rows added; an account sale needs only the
    // salesperson. nullopt keeps the screen open.
    std::optional<PaymentResult> accept(Interaction& ui, db::Database& db, const PaymentTyped& typed,
                                        Box& focus);

private:
    void addPayment(db::Database& db);

    PaymentScreenInput m_in;
    bool m_cash = false;
    bool m_checksAllowed = true;
    std::int32_t m_cType = 0;
    Currency m_totalCash;
    double m_totalCheck = 0;
    Currency m_totalMedia;
};

} // namespace kx::orders
