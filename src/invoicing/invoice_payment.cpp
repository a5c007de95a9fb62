/*
 * Settles how a new invoice is paid, from the payment screen's opening values to the rows in
 * AR_Log. paymentScreenInput reads them from the invoice run's context and InvoicePayment starts
 * from them; switchCash and overrideGranted then change its cash and terms state. accept validates
 * a cash sale through validateAmounts and builds a PaymentResult. From that result
 * applyPaymentResult copies the message, copies and cash flag into the order, while
 * addInvoicePayment writes the amounts to the database.
 */
#include "invoicing/invoice_payment.h"

#include "invoicing/invoice_run.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

#include <algorithm>

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;

namespace
{

// Null, text that is not a number and zero all count as not set, so "0" is off and "-1" is on.
bool isSet(const QVariant& v)
{
    return !v.isNull() && value::isNumeric(v) && value::toDouble(v) != 0;
}

QString money(double amount)
{
    return value::formatNumber(amount, QStringLiteral("$0.00"));
}

} // namespace

PaymentScreenInput paymentScreenInput(const InvoiceContext& c)
{
    PaymentScreenInput in;
    const OrderContext& o = c.order;
    const auto& customer = o.customer();
    // Without a customer row, or without the column, this gives empty text; empty terms match
    // neither rule below and leave cType at 0.
    const auto text = [&](const char* field) {
        const QString name = QString::fromLatin1(field);
        return customer && customer->contains(name) ? rowValue::text(*customer, name) : QString();
    };
    in.invoice_total = invoiceTotalOf(c.invoice);
    in.invoiceNumber = c.newInvoiceNumber;
    in.ar_reference = QStringLiteral("INV") + QString::number(c.newInvoiceNumber);
    in.customerNumber = o.order.currentCustomer;
    in.invoiceDate = o.order.invoiceDate;
    in.customerCaption = text("C_Name");
    in.terms = text("C_Terms");
    in.nameOnCheck = text("C_Name");
    // Keeps the index within 0 to 4: a setting of 7 opens at 4, a negative one at 0.
    in.copiesIndex = std::clamp(c.config.invoiceCopies, 0, 4);
    if (c.config.allowCash) {
        in.showCash = true;
        in.cash = (customer && customer->contains(QStringLiteral("C_Field04")) &&
                   isSet(customer->value(QStringLiteral("C_Field04")))) ||
                  isSet(c.session.settings.posWorkstation);
    }
    // Only this copy is trimmed and upper-cased for the comparison, so " Cash Only " also forces
    // cash while in.terms keeps the stored spelling. These rules apply even when allowCash is off,
    // in which case cash is set but showCash stays false.
    const QString terms = in.terms.trimmed().toUpper();
    if (terms == QLatin1String("CASH ONLY")) {
        in.cash = true;
        in.checksAllowed = false;
        in.cType = 1;
    } else if (terms == QLatin1String("CASH/CHECK O")) {
        in.cash = true;
        in.cType = 2;
    }
    return in;
}

Currency invoiceTotalOf(const db::Row& invoice)
{
    const QString field = QStringLiteral("Invoice_Total");
    return invoice.contains(field) ? value::toCurrency(invoice.value(field)) : Currency();
}

void applyPaymentResult(OrderContext& context, const PaymentResult& r)
{
    // The amounts are not copied here; addInvoicePayment takes them from the same PaymentResult.
    OrderState& o = context.order;
    o.tMessage = r.tMessage;
    o.tBundles = r.tBundles;
    o.tReference = r.tReference;
    o.overrideCopies = r.overrideCopies;
    o.cashInvoice = r.cashInvoice;
}

// The argument is moved into m_in, so the other members read m_in and it must stay declared before
// them. They are copies: input() keeps showing the opening values after the switch or an override.
InvoicePayment::InvoicePayment(PaymentScreenInput in)
    : m_in(std::move(in)), m_cash(m_in.cash), m_checksAllowed(m_in.checksAllowed), m_cType(m_in.cType)
{
}

bool InvoicePayment::switchCash(Interaction& ui, bool wantCash)
{
    if (wantCash) {
        m_cash = true;
    } else if (m_cType != 0) {
        // A refused switch also sets the sale to cash, whatever it was before.
        ui.message(QStringLiteral("Manager Override Required for Charge"),
                   QStringLiteral("Charge not allowed"), Buttons::Ok);
        m_cash = true;
    } else {
        m_cash = false;
    }
    return m_cash;
}

void InvoicePayment::overrideGranted()
{
    // Clearing the terms rule does not change m_cash: the sale goes on account only when
    // switchCash is called again with false, which now passes.
    m_cType = 0;
    m_checksAllowed = true;
    m_okOverride = true;
}

bool InvoicePayment::validateAmounts(Interaction& ui, const PaymentTyped& typed, Box& focus)
{
    // Ends the validation at the first wrong entry, so the user sees one message at a time and the
    // cursor goes to that box.
    const auto refuse = [&](const char* text, const char* title, Box box) {
        ui.message(QString::fromLatin1(text), QString::fromLatin1(title), Buttons::Ok);
        focus = box;
        return false;
    };
    if (typed.salesperson.trimmed().isEmpty())
        return refuse("Salesperson cannot be blank.", "Invalid Salesperson", Box::Salesperson);
    if (!typed.cash.trimmed().isEmpty()) {
        if (!value::isNumeric(typed.cash)) return refuse("Invalid Cash Amount", "Invalid Amount", Box::Cash);
        m_totalCash = value::toCurrency(typed.cash);
    }
    if (!typed.check.trimmed().isEmpty()) {
        if (!value::isNumeric(typed.check))
            return refuse("Invalid Cash Amount", "Invalid Amount", Box::Check);
        m_totalCheck = value::toDouble(typed.check);
        if (typed.checkNumber.trimmed().isEmpty())
            return refuse("You Must Enter a Check Number", "Invalid Check Number", Box::CheckNumber);
    }
    // The check's double becomes Currency before the sum, so two Currency values are compared. For
    // an invoice of 100, cash 40 and check 60 pass; cash 40 and check 59.99 do not, and neither
    // does an overpayment. m_totalMedia is stored either way, so balanceDue() then gives the 0.01
    // still open.
    m_totalMedia = m_totalCash + Currency::fromDouble(m_totalCheck);
    if (m_totalMedia != m_in.invoice_total) {
        focus = Box::Cash;
        return false;
    }
    focus = Box::None;
    return true;
}

void addInvoicePayment(db::Database& db, const PaymentScreenInput& in, const PaymentResult& paid)
{
    // Payments are stored negated: a check of 60 becomes Amount -60. The rows carry P_Number 0 and
    // are tied to the invoice by Invoice_Number and AR_Ref; an invalid invoice date is written as
    // NULL.
    const auto row = [&](double amount, const char* type) {
        db.insert(
            QStringLiteral("AR_Log"),
            {{QStringLiteral("P_Number"), 0},
             {QStringLiteral("C_Number"), in.customerNumber},
             {QStringLiteral("AR_Date"), in.invoiceDate.isValid() ? QVariant(in.invoiceDate) : QVariant()},
             {QStringLiteral("Batch"), QStringLiteral("$")},
             {QStringLiteral("AR_Ref"), in.ar_reference},
             {QStringLiteral("Amount"), -amount},
             {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
             {QStringLiteral("Invoice_Number"), in.invoiceNumber}});
    };
    if (paid.total_check != 0) row(paid.total_check, "C");
    if (paid.total_cash != Currency()) row(paid.total_cash.toDouble(), "*");
}

std::optional<PaymentResult> InvoicePayment::accept(Interaction& ui, const PaymentTyped& typed, Box& focus)
{
    PaymentResult r;
    QString text;
    if (m_cash) {
        if (!validateAmounts(ui, typed, focus)) return std::nullopt;
        r.total_cash = m_totalCash;
        r.total_check = m_totalCheck;
        r.checkNumber = typed.checkNumber.trimmed();
        // Check 1234 for 60 and cash 40 taken by Ann build "CHK # 1234: $60.00 CASH: $40.00 By:
        // Ann".
        if (m_totalCheck != 0)
            text = QStringLiteral("CHK # ") + r.checkNumber + QStringLiteral(": ") + money(m_totalCheck);
        if (m_totalCash != Currency()) text += QStringLiteral(" CASH: ") + money(m_totalCash.toDouble());
    } else if (typed.salesperson.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Salesperson cannot be blank."), QStringLiteral("Invalid Salesperson"),
                   Buttons::Ok);
        focus = Box::Salesperson;
        return std::nullopt;
    }
    r.salesperson = typed.salesperson.trimmed();
    text += QStringLiteral(" By: ") + r.salesperson;
    // The cut falls on the end of the text, so a long check number costs the salesperson's name
    // first; r.salesperson still holds it whole.
    r.tMessage = text.left(50);
    r.tBundles = 1;
    r.overrideCopies = static_cast<std::int16_t>(typed.copiesIndex);
    r.cashInvoice = m_cash;
    r.okOverride = m_okOverride;
    return r;
}

} // namespace kx::invoicing
