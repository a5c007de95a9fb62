#pragma once

#include "invoicing/invoice_payment.h"
#include "invoicing/invoice_tender.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::invoicing
{

// Everything one invoice run works on: the order screen's state, lent by reference (the order header,
// the customer, the counter tender and the invoice choices in OrderState live as long as the screen),
// and the values the run hands from one stage to the next, which live for this run only.
struct InvoiceContext {
    InvoiceContext(Session& s, const orders::OrderScreenConfig& c, orders::OrderContext& o)
        : session(s), config(c), order(o)
    {
    }

    Session& session;
    const orders::OrderScreenConfig& config;
    orders::OrderContext& order;

    // Set by the caller before the run. Automatic and batch runs ask nothing and stamp their own user.
    bool autoWandOrders = false;
    std::int32_t tempUser = 0;
    QDate today = QDate::currentDate();

    // The run's own values.
    bool reprintOnly = false;      // an unchanged invoice printed again under its number
    bool rebates_to_print = false; // set by the line pass for cigarette lines below their reference price
    bool layout22 = false;         // the built-in invoice layouts 22 and 23 (invoice report CUSTOM22/23)
    bool layout23 = false;
    double eInvoice = 0; // the customer's e-invoice format, 0 = none
    std::int32_t myInvoiceCounter = 0;
    std::int32_t myARCounter = 0;
    std::int32_t newInvoiceNumber = 0;
    // The header's Invoice_Number before this invoice: 0 for a first invoice.
    std::int32_t earlierInvoiceNumber = 0;
    // Invoice_Type of the earlier invoice's row as it was before it was retired; nullopt when there
    // is no earlier invoice or its row was not found (posted or gone), which the receivable stage
    // treats like a charge invoice.
    std::optional<std::int32_t> earlierInvoiceType;
    QDate earlierInvoiceDate;          // Invoice_Date of the earlier invoice's row, when found
    std::int32_t arCustomerNumber = 0; // the account that carries the receivable
    QString arReference;               // its reference; empty when none yet
    // The order's sales-tax rates as fractions, set by the tax-rate stage.
    double currentTaxRate = 0;
    double currentTaxRateCounty = 0;
    double currentTaxRateCity = 0;
    // The delivery charge the totals worked out, also when it was not put on the invoice (a credit),
    // for the e-invoice files.
    double deliveryCharge = 0;
    // The new Invoices row and, when invoice costs are recorded, its Invoices_Costs row: header values
    // and zeroed totals from the header stage, totals from the totals stage, saved together after it.
    db::Row invoice;
    std::optional<db::Row> invoiceCosts;
    // Set by a stage of the transaction that cannot go on (no receivable number was taken) and has
    // told the user why: the whole invoice is undone and the run stops, with nothing more shown.
    bool abandoned = false;
    // Notices of the stages of the invoice's transaction, told once it has ended.
    HeldMessages held;
    // Invoice totals found not to agree with their orders after this invoice (invoiceDiscrepancyCheck).
    int discrepancies = 0;

    // The counter sale: the screen's pricing option is "POS" in any case.
    bool posSale() const;
};

// A stage of the run that another part of the program supplies. The stages from the e-invoice file's
// opening to the receivable entry run inside the one transaction of a new invoice, which begins once
// the number is taken, and write through the database given; a failure there (kx::Error) undoes the
// whole invoice. No window is shown inside it: on SQLite every other workstation's saves would wait.
using InvoiceStage = std::function<void(InvoiceContext&, db::Database&)>;
// The counter tender of a "POS" sale: the tender taken, or nullopt when it was cancelled.
using TenderStage = std::function<std::optional<Tender>(InvoiceContext&)>;
// The invoice payment screen: the payment taken, or nullopt when it was closed without OK. It writes
// nothing; the run records the payment in the invoice's transaction.
using PaymentStage = std::function<std::optional<PaymentResult>(InvoiceContext&, const PaymentScreenInput&)>;

// The stages that belong to other parts of the program, in the order they run. Each does nothing
// until its part sets it.
struct InvoiceStages {
    // The line view switched to all lines and the line list rebuilt and refreshed (confirmation
    // summary, change mode 2).
    InvoiceStage refreshLines;
    // The back order of the short-shipped lines (createBackorders on): runs once the new invoice is
    // saved, before it is printed; never on a reprint or a run that stopped.
    InvoiceStage backorder;
    // The counter tender of a "POS" sale; the run writes a completed one into the order's counter
    // figures. Without it (a run with no screen) a counter sale is refused.
    TenderStage tender;
    // The running total in dollars brought up to date before the invoice-entries dialog.
    InvoiceStage runningTotal;
    // The invoice-entries dialog: bundles, message, reference, delivery charge, copies, type, sort.
    InvoiceStage entriesDialog;
    // The order's sales-tax rates into currentTaxRate, currentTaxRateCounty, currentTaxRateCity; also
    // on a reprint under a pricing option beginning "MU". Runs before the number is taken.
    InvoiceStage taxRates;
    // The e-invoice folder made when missing and opened (eInvoice not 0), before the number is taken:
    // a folder that cannot be had stops the invoice with no number spent.
    InvoiceStage eInvoiceFolder;
    // ---- In the invoice's transaction, from here to the receivable entry.
    // The e-invoice file opened (eInvoice not 0), before the line pass.
    InvoiceStage eInvoiceBegin;
    // The pass over the order lines, charges and total: fills the totals of invoice and
    // invoiceCosts. The rows are saved right after it.
    InvoiceStage totals;
    // The e-invoice file's whole text recorded with the saved invoice, as a file still to be made.
    InvoiceStage eInvoiceRecord;
    // What the earlier invoice left in receivables removed (earlierInvoiceNumber not 0).
    InvoiceStage earlierReceivable;
    // The invoice payment screen (cashBundles on). It asks once the number is taken, before the
    // transaction opens, over the total the invoice will save; its payment rows and choices go into the
    // invoice here, where the screen stood.
    PaymentStage paymentScreen;
    // The receivable entry (or the cash mark) and the completed order header.
    InvoiceStage receivableEntry;
    // ---- After the transaction.
    // The e-invoice file given its final name, once the invoice is saved for good, and the files that
    // runs killed after their commit left made.
    InvoiceStage eInvoiceFinish;
    // The e-invoice file of an invoice that failed removed again.
    InvoiceStage eInvoiceAbandon;
    // The invoice printed, with the counter sale's receipts; also on a reprint.
    InvoiceStage print;
    // "Transaction Totals" of a counter sale, after its invoice is printed: not on a reprint, after the
    // second house-charge receipt or with skipChangeDue set.
    InvoiceStage changeDue;
    // After printing and before the screen is cleared: the counter totals cleared and the invoice
    // total verification.
    InvoiceStage closing;
};

enum class InvoiceOutcome {
    Stopped,   // a question was cancelled, the tender not completed or no number taken: nothing written
    Reprinted, // an unchanged invoice printed again under its number: nothing written
    Invoiced,  // a new invoice written and printed
};

// createAndPrintInvoice: the order on screen made into an invoice, stage by stage. The screen runs
// it for "Print &Invoice" (F8); batch and automatic invoicing run it with autoWandOrders set. The
// caller clears the screen after Reprinted and Invoiced and enables the command again after Stopped.
class InvoiceRun
{
public:
    InvoiceRun(InvoiceContext& context, InvoiceStages stages) : m_c(context), m_stages(std::move(stages)) {}

    InvoiceOutcome run();

    // The named stages in the order run() calls them; each returns false where the run stops.
    bool askQuestions();      // idle clock, print, date, pick list, section labels, confirmation
    void prepareInvoice();    // line refresh, layout flags, order defaults, e-invoice, user
    bool decideReprint();     // true: an unchanged invoice is reprinted
    bool takeCounterTender(); // counter sale only
    void decideCash();
    void openInvoiceEntries();
    bool createInvoice(); // the transaction from the number to the completed order header
    void printInvoice();

private:
    // A payment taken on the payment screen, with what the screen was opened with.
    struct TakenPayment {
        PaymentScreenInput screen;
        PaymentResult paid;
    };

    void confirmationSummary(bool& goOn);
    // The new invoice's rows as the order and its account make them, not yet saved; reads only.
    void pendingInvoiceRows(db::Database& db);
    std::optional<TakenPayment> askPayment(db::Database& db);

    InvoiceContext& m_c;
    InvoiceStages m_stages;
};

} // namespace kx::invoicing
