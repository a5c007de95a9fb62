#pragma once

#include "data/catalogue.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::invoicing
{

// The changed-invoice record (one row per invoice taken back from an open order) and the fields of
// the invoice, cost and receivable tables the reopening reads and deletes by.
void addReopenTables(data::Catalogue& c);

// What an Invoices_Changed row says about the invoice it records.
enum ChangedInvoiceReason : std::int16_t { ReopenedByUser = 0, LeftOverInvoice = 1 };

// The fields of an open invoice (Invoices) that reopening and the left-over clean-up work from.
struct OpenInvoice {
    std::int32_t Invoice_Number = 0;
    QDate Invoice_Date;
    std::int32_t C_Number = 0;
    std::int32_t Invoice_Order_Number = 0;
    std::int32_t Invoice_Type = 0; // 0 charge invoice, any other value cash
    std::int32_t AR_C_Number = 0;  // the account carrying the receivable entry; 0 where none is named
    Currency Invoice_Total;
    Currency Invoice_Deposit;
};
std::optional<OpenInvoice> findOpenInvoice(db::Database& db, std::int32_t invoiceNumber);
// Every open invoice that names the order, in invoice-number order.
std::vector<OpenInvoice> openInvoicesOfOrder(db::Database& db, std::int32_t order);

// Takes the invoice's e-invoice file away (the order's format, the invoice's customer, number and date);
// the invoicing side supplies it. Empty: there is nothing to remove.
using EInvoiceRemoval = std::function<void(double eInvoice, std::int32_t customer, std::int32_t invoice,
                                           const QDate& invoiceDate)>;

struct ReopenEnvironment {
    db::Database& db;
    Interaction& ui;
    const Settings& s;
    QString pricingOption;
    QDate today = QDate::currentDate();
    EInvoiceRemoval removeEInvoice;
};

// What the screen shows of an invoiced order after the decision.
struct InvoicedOrderOutcome {
    enum End { Ended, ReadOnly, Reopened } end = ReadOnly;
    std::optional<bool> cashInvoice; // Label1(2) "Cash Invoice" shown (true) or hidden (false)
    QString invoiceDateText;         // CLabel(10)
    bool noChangesPanel = false;     // Frame5 "* NO CHANGES ALLOWED *"
};

// The recall of an order whose header carries an invoice number: finds the invoice, runs the
// receivable guard for a charge invoice, and asks whether to take the invoice back. Reopening deletes
// the invoice, its cost rows, receivable entry and cash-bundle rows, records an Invoices_Changed row and
// sets the header's invoice number to 0 (Original_Invoice_Number the old one), all in one transaction:
// a failure leaves every row as it was and goes to the caller. The e-invoice file goes once the rows
// are gone. The context's okFlag, invoiceChanges, hasBeenInvoiced, depositOverride, previousInvoice*
// and header follow.
InvoicedOrderOutcome invoicedOrderBranch(ReopenEnvironment& env, orders::OrderContext& context,
                                         std::int32_t invoiceAtRecall);

// The recall of an order without invoice number: invoices that still name the order are deleted, each
// with a LeftOverInvoice row of Invoices_Changed, in one transaction; those whose receivable entry
// has a payment applied stay, and the user is told which and why.
void clearLeftOverInvoices(ReopenEnvironment& env, const orders::OrderContext& context);

// The receivable entry of an invoice: by number and date, and by the account when one is given (not 0).
void removeInvoiceReceivable(db::Database& db, std::int32_t invoice, const QDate& invoiceDate,
                             std::int32_t account);

} // namespace kx::invoicing
