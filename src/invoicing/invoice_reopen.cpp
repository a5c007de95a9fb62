/*
 * Decides what becomes of an already invoiced order when it is recalled, and takes its invoices
 * back. invoicedOrderBranch looks up the invoice, has a charge invoice checked for applied
 * payments, asks the user, and then ends, leaves the order for reprinting or calls reopenInvoice.
 * clearLeftOverInvoices deals with invoices still filed under an order and deletes those without
 * an applied payment. Both paths write an Invoices_Changed row for each invoice they delete, in
 * the same transaction as the deletes. Results travel in the returned outcome and also in the
 * order state of the context, so a caller has to look at both.
 */
#include "invoicing/invoice_reopen.h"

#include "invoicing/invoice_receivable.h"
#include "orders/order_context.h"
#include "orders/receivable_guard.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{

// The space at the end is needed, since the callers append their WHERE directly. The columns must
// cover each name that invoiceFromRow reads.
const QString kInvoiceFields = QStringLiteral(
    "SELECT Invoice_Number, Invoice_Date, C_Number, Invoice_Order_Number, Invoice_Type, AR_C_Number, "
    "Invoice_Total, Invoice_Deposit FROM Invoices ");

OpenInvoice invoiceFromRow(const db::Row& r)
{
    OpenInvoice i;
    i.Invoice_Number = rowValue::whole(r, QStringLiteral("Invoice_Number"));
    i.Invoice_Date = rowValue::date(r, QStringLiteral("Invoice_Date"));
    i.C_Number = rowValue::whole(r, QStringLiteral("C_Number"));
    i.Invoice_Order_Number = rowValue::whole(r, QStringLiteral("Invoice_Order_Number"));
    i.Invoice_Type = rowValue::whole(r, QStringLiteral("Invoice_Type"));
    i.AR_C_Number = rowValue::whole(r, QStringLiteral("AR_C_Number"));
    i.Invoice_Total = rowValue::money(r, QStringLiteral("Invoice_Total"));
    i.Invoice_Deposit = rowValue::money(r, QStringLiteral("Invoice_Deposit"));
    return i;
}

void recordChangedInvoice(db::Database& db, const OpenInvoice& invoice, std::int32_t order,
                          const QDate& today, std::int32_t user, ChangedInvoiceReason reason)
{
    // Works from the invoice held in memory, so the number, date and amount outlive the deleted
    // row. Final_Invoice_Number starts at 0 and is filled later by invoiceChangedUpdate, once the
    // order is invoiced again or deleted.
    db.insert(QStringLiteral("Invoices_Changed"),
              {{QStringLiteral("Order_Number"), order},
               {QStringLiteral("Invoice_Number"), invoice.Invoice_Number},
               {QStringLiteral("Invoice_Date"), invoice.Invoice_Date},
               {QStringLiteral("C_Number"), invoice.C_Number},
               {QStringLiteral("Original_Invoice_Amount"), invoice.Invoice_Total.toVariant()},
               {QStringLiteral("Date_Changed"), today},
               {QStringLiteral("UserNumber"), user},
               {QStringLiteral("Final_Invoice_Number"), 0},
               {QStringLiteral("Reference_Code"), static_cast<int>(reason)}});
}

// The invoice row and its cost rows.
void removeInvoiceRows(db::Database& db, const Settings& s, const OpenInvoice& invoice)
{
    db.execute(QStringLiteral("DELETE FROM Invoices WHERE Invoice_Number = :i"),
               {{QStringLiteral(":i"), invoice.Invoice_Number}});
    // Cost rows are matched by number and date together, so rows under the same number from
    // another day stay. With the setting off, the cost table is not touched.
    if (s.invoiceCostsEnabled)
        db.execute(
            QStringLiteral("DELETE FROM Invoices_Costs WHERE Invoice_Number = :i AND Invoice_Date = :d"),
            {{QStringLiteral(":i"), invoice.Invoice_Number}, {QStringLiteral(":d"), invoice.Invoice_Date}});
}

QString reopenQuestion()
{
    return QStringLiteral("This order was previously invoiced. Do you wish to make changes ?\r\n\r\n"
                          "If 'YES', a new invoice must be printed (a new invoice number will be assigned)"
                          "\r\n\r\nAnswer 'NO' to reprint an invoice with no changes");
}

// Takes the invoice back: every row in one transaction, then the e-invoice file.
void reopenInvoice(ReopenEnvironment& env, OrderContext& context, const OpenInvoice& invoice)
{
    OrderState& o = context.order;
    db::Database& db = env.db;
    {
        // The inner block ends the transaction before the e-invoice file is removed and the
        // message is shown; neither can be rolled back, and the message waits for the user.
        db::Transaction tx(db);
        recordChangedInvoice(db, invoice, o.currentOrder, env.today, env.s.signedOnUserNumber,
                             ReopenedByUser);
        removeInvoiceReceivable(db, invoice.Invoice_Number, invoice.Invoice_Date, invoice.AR_C_Number);
        const int changed = db.execute(
            QStringLiteral("UPDATE Order_Header SET Original_Invoice_Number = :i, "
                           "Invoice_Number = 0 WHERE Order_Number = :o"),
            {{QStringLiteral(":i"), invoice.Invoice_Number}, {QStringLiteral(":o"), o.currentOrder}});
        // Exactly one order header has to change. If the order row is gone, the throw leaves the
        // block before the commit, so the change record and the receivable delete do not stay
        // behind either.
        if (changed != 1) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        removeInvoiceRows(db, env.s, invoice);
        if (env.s.cashBundles) removeCashBundlePayments(db, invoice.Invoice_Number);
        tx.commit();
    }
    // The header in memory follows only after the commit, so a failed transaction leaves it
    // showing the invoice that is still stored.
    o.header.Original_Invoice_Number = invoice.Invoice_Number;
    o.header.Invoice_Number = 0;
    // The callback may be empty, and then no file is removed. It gets the previous number and date
    // from the order state, which invoicedOrderBranch must have set before calling this function.
    if (env.removeEInvoice)
        env.removeEInvoice(o.header.eInvoice, invoice.C_Number, o.previousInvoiceNumber,
                           o.previousInvoiceDate);
    o.invoiceChanges = true;
    env.ui.message(QStringLiteral("Previous Invoice record has been deleted.\r\n\r\n"
                                  "A new invoice for this order will need to be printed."),
                   QStringLiteral("Change Invoice"), Buttons::Ok, Icon::Information);
}

} // namespace

void addReopenTables(data::Catalogue& c)
{
    // An order can be reopened more than once, and each time adds a row, so neither the order
    // number nor this table's rows are unique per order.
    c.addOrComplete(
        TableDef{QStringLiteral("Invoices_Changed"),
                 {typedField("Order_Number", FieldType::Long), typedField("Invoice_Number", FieldType::Long),
                  typedField("Invoice_Date", FieldType::Date), typedField("C_Number", FieldType::Long),
                  typedField("Original_Invoice_Amount", FieldType::Currency, 0),
                  typedField("Date_Changed", FieldType::Date), typedField("UserNumber", FieldType::Long),
                  typedField("Final_Invoice_Number", FieldType::Long),
                  typedField("Reference_Code", FieldType::Integer, 0)},
                 {indexOn("Order_Number", "Order_Number"), indexOn("Invoice_Number", "Invoice_Number")}});
    // Invoices_Costs, which the reopening reads too, is defined with the invoice records alone.
}

std::optional<OpenInvoice> findOpenInvoice(db::Database& db, std::int32_t invoiceNumber)
{
    const auto row = db.first(kInvoiceFields + QStringLiteral("WHERE Invoice_Number = :i"),
                              {{QStringLiteral(":i"), invoiceNumber}});
    if (!row) return std::nullopt;
    return invoiceFromRow(*row);
}

std::vector<OpenInvoice> openInvoicesOfOrder(db::Database& db, std::int32_t order)
{
    std::vector<OpenInvoice> out;
    // Sorting by number gives the deletes and the list of kept invoices a fixed order.
    for (const db::Row& r : db.rows(kInvoiceFields + QStringLiteral("WHERE Invoice_Order_Number = :o "
                                                                    "ORDER BY Invoice_Number"),
                                    {{QStringLiteral(":o"), order}}))
        out.push_back(invoiceFromRow(r));
    return out;
}

void removeInvoiceReceivable(db::Database& db, std::int32_t invoice, const QDate& invoiceDate,
                             std::int32_t account)
{
    // Matches the date as well as the number, which removeReceivableEntry does not, so an entry of
    // the same number from another day stays. An entry stored without a date is never matched,
    // since SQL equality does not hold for null.
    db::Params p = {{QStringLiteral(":i"), invoice}, {QStringLiteral(":d"), invoiceDate}};
    QString sql = QStringLiteral("DELETE FROM Cust_Receivables WHERE Invoice_Number = :i AND AR_Date = :d");
    // Account 0 means the account is not known, and the entry is then removed whatever account it
    // is on. The condition and its parameter are added together, so the statement never has a
    // placeholder without a value.
    if (account != 0) {
        sql += QStringLiteral(" AND C_Number = :c");
        p.emplace_back(QStringLiteral(":c"), account);
    }
    db.execute(sql, p);
}

InvoicedOrderOutcome invoicedOrderBranch(ReopenEnvironment& env, OrderContext& context,
                                         std::int32_t invoiceAtRecall)
{
    InvoicedOrderOutcome out;
    OrderState& o = context.order;
    const auto invoice = findOpenInvoice(env.db, invoiceAtRecall);
    // Nothing in the order state has been changed yet, so this exit leaves the context as it came
    // in.
    if (!invoice) {
        env.ui.message(QStringLiteral("Invoice Record Not Found"), QStringLiteral("Recall Error"),
                       Buttons::Ok);
        out.end = InvoicedOrderOutcome::Ended;
        return out;
    }
    // Set before the checks below, so the invoice's deposit also applies when the order ends up
    // shown for reprinting only. The option is compared exactly, including case.
    if (env.pricingOption == QLatin1String("LHJ")) context.totals.depositOverride = invoice->Invoice_Deposit;
    // A cash invoice has no receivable entry to guard: it may be changed.
    bool changeable = true;
    if (invoice->Invoice_Type == 0) {
        // Set for charge invoices only, and before the check, which is handed the same context. A
        // cash invoice leaves the flag as it was.
        o.hasBeenInvoiced = true;
        changeable = checkApplied(env.db, env.ui, context, invoice->Invoice_Number);
        // Tested before changeable is used: noEdit ends the recall altogether, while a plain "not
        // changeable" still allows a reprint.
        if (o.noEdit) {
            // The customer's receivables are someone else's now; the reset leaves their lock alone.
            o.hasBeenInvoiced = false;
            out.end = InvoicedOrderOutcome::Ended;
            return out;
        }
        out.cashInvoice = false;
    } else {
        out.cashInvoice = true;
    }
    // Needed on both remaining paths: a reprint shows this invoice, and reopenInvoice passes the
    // two values on to the e-invoice removal. They must therefore be set before the call further
    // down.
    o.previousInvoiceNumber = invoice->Invoice_Number;
    o.previousInvoiceDate = invoice->Invoice_Date;
    out.invoiceDateText = value::formatDate(invoice->Invoice_Date, QStringLiteral("m/d/yyyy"));
    // A payment applied, or an invoice the receivables do not know: shown for reprinting only.
    if (!changeable) {
        out.end = InvoicedOrderOutcome::ReadOnly;
        return out;
    }
    // Enter answers No: the invoice stays as it is unless the user chooses to take it back.
    const bool reopen = env.s.askChangeInvoiced &&
                        env.ui.message(reopenQuestion(), QStringLiteral("Recall Invoiced Order"),
                                       Buttons::YesNo, Icon::Exclamation, Answer::No) == Answer::Yes;
    // Reached by the answer No and also when askChangeInvoiced is off, in which case the question
    // is never shown. Only this read-only exit sets noChangesPanel; the one for an invoice that
    // may not be changed leaves it alone.
    if (!reopen) {
        out.noChangesPanel = true;
        out.end = InvoicedOrderOutcome::ReadOnly;
        return out;
    }
    reopenInvoice(env, context, *invoice);
    out.end = InvoicedOrderOutcome::Reopened;
    return out;
}

// For an order with invoices 700 and 701, where 25.00 has been applied to 701, invoice 700 is
// recorded and deleted while 701 stays and is named in the second message. The context is only
// read, so the header in memory does not change.
void clearLeftOverInvoices(ReopenEnvironment& env, const OrderContext& context)
{
    db::Database& db = env.db;
    const std::int32_t order = context.order.currentOrder;
    const std::vector<OpenInvoice> found = openInvoicesOfOrder(db, order);
    if (found.empty()) return;

    // An invoice without a receivable account is looked up under its customer. The same rule
    // serves the payment check and the delete, so the entry that is removed is on the account that
    // was checked.
    const auto account = [](const OpenInvoice& i) { return i.AR_C_Number != 0 ? i.AR_C_Number : i.C_Number; };
    // Holds pointers into found, which must therefore stay unchanged until the delete loop is
    // done.
    std::vector<const OpenInvoice*> doomed;
    QStringList kept;
    for (const OpenInvoice& i : found) {
        // A missing entry counts like one with nothing applied, and the invoice is deleted. Any
        // applied amount other than zero keeps it, a negative one included.
        const auto entry =
            db.first(QStringLiteral("SELECT Applied FROM Cust_Receivables WHERE Invoice_Number = :i "
                                    "AND AR_Date = :d AND C_Number = :c"),
                     {{QStringLiteral(":i"), i.Invoice_Number},
                      {QStringLiteral(":d"), i.Invoice_Date},
                      {QStringLiteral(":c"), account(i)}});
        if (entry && rowValue::money(*entry, QStringLiteral("Applied")) != Currency())
            kept << QStringLiteral("Invoice %1 of %2")
                        .arg(i.Invoice_Number)
                        .arg(value::formatDate(i.Invoice_Date, QStringLiteral("m/d/yyyy")));
        else
            doomed.push_back(&i);
    }

    const QString title = QStringLiteral("Existing Invoice Validation");
    if (!doomed.empty()) {
        // Shown before the transaction starts, so no locks are held while the user reads it. It
        // only informs: the delete follows whatever happens in the dialog.
        env.ui.message(
            QStringLiteral("An Existing Invoice Record was found for this order and will be deleted.\r\n"
                           "Make sure to print a new invoice and dispose of previous copies."),
            title, Buttons::Ok);
        // One transaction covers the whole list: if the second invoice fails, the first one's rows
        // come back too.
        db::Transaction tx(db);
        for (const OpenInvoice* i : doomed) {
            recordChangedInvoice(db, *i, order, env.today, env.s.signedOnUserNumber, LeftOverInvoice);
            removeInvoiceRows(db, env.s, *i);
            removeInvoiceReceivable(db, i->Invoice_Number, i->Invoice_Date, account(*i));
        }
        tx.commit();
    }
    // Comes after the commit and independently of the first message, so an order with both kinds
    // of invoices shows both.
    if (!kept.isEmpty())
        env.ui.message(
            QStringLiteral("An Existing Invoice Record was found for this order and was kept, because "
                           "a payment has been applied to it:\r\n") +
                kept.join(QStringLiteral("\r\n")),
            title, Buttons::Ok);
}

} // namespace kx::invoicing
