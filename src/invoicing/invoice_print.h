#pragma once

#include "invoicing/balance_selection.h"
#include "orders/order_screen_services.h"
#include "reportengine/report.h"
#include "textinvoice/text_invoice.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class PrinterCatalog;
class Session;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::invoicing
{

struct InvoiceContext;
struct InvoiceStages;

// The printer one of the order screen's report controls keeps for the life of the screen. An empty
// name is the workstation's default printer.
struct ReportPrinter {
    QString name;
    QString driver;
    QString port;
    int copies = 1;
    report::Destination destination = report::Destination::Printer;

    void applyTo(report::ReportControl& control) const;
};

// The screen's report controls: OrderRpt prints invoices, Pickrpt pick lists, labelRpt labels (and,
// with invoiceCopiesLabel, the second and later invoice copies on the workstation's fourth printer).
struct OrderPrinters {
    ReportPrinter OrderRpt;
    ReportPrinter Pickrpt;
    ReportPrinter labelRpt;
    // The built-in text layout the screen printed last (19 to 27), 0 for none: the report file's
    // format number is left out after layouts 19 and 20.
    int lastCustomLayout = 0;
    // What the built-in text layouts keep from one invoice to the next.
    textinvoice::TextInvoiceCarry textInvoice;
};

// setPrinter: each control's printer found by its device name in the workstation's list; a name that
// matches nothing keeps the position of the workstation settings (the fourth printer then takes the
// first of the list). With defaultPrinterOnly every control keeps the workstation's default printer.
// Fails with 9 when a position is not in the list.
OrderPrinters choosePrinters(const Settings& s, const PrinterCatalog& printers, int invoiceCopies);

// The order screen's printer step: choosePrinters, its failure told as the screen requires.
class ReportPrinterSetup : public orders::OrderPrinterSetup
{
public:
    bool setPrinter(Session& session, const orders::OrderScreenConfig& config) override;
    OrderPrinters printers;
};

// resetDefaultPrinter: the device at the workstation's report-printer position becomes the printer of
// every control that prints on the default. Fails with 9 when the position is not in the list.
void resetDefaultPrinter(const Settings& s, const PrinterCatalog& printers, OrderPrinters& controls);

// confirmRebates: true when a cigarette line (Sales_Category 1) of the order is priced below its
// reference price.
bool confirmRebates(db::Database& db, std::int32_t orderNumber);

// refreshInvoiceCache: the invoice rows read again until the user answers No to "Refresh ?".
void refreshInvoiceCache(Session& session);

// The user picks the entries that make up the balance ("Total Balance Selection") and gets their total.
using BalanceChoice = std::function<Currency(const BalanceSelectionInput&)>;

// getReceivableBalanceToPrompt: the balance of getReceivableBalanceToPrint, of which the user keeps the
// open entries to print; entries that add up to 0 ask nothing. The order's myTotalBalance becomes the
// choice and myTotalBalancePastDue counts every entry; the credit-check copy and the screen's balance
// stay as they were.
receivables::ReceivableBalance getReceivableBalanceToPrompt(db::Database& db, orders::OrderContext& order,
                                                            const QDate& today, const BalanceChoice& choose);

// The selection formula of an order's invoice.
QString invoiceSelection(std::int32_t order);

// What printing needs of the screen and of parts built elsewhere. Each may be empty.
struct InvoicePrintHooks {
    // "When Printing Invoice (Preview to screen)" is checked.
    std::function<bool()> preview;
    // The counter's "Transaction Totals" window after a counter sale's invoice.
    std::function<void()> changeDue;
    // Sets up the printer of a built-in text layout before it prints (its parts, where it prints).
    std::function<void(textinvoice::TextInvoicePrinter&)> prepareTextInvoice;
    // The balance the user picks (promptBalanceOnInvoice); without it the whole open balance prints.
    BalanceChoice chooseBalance;
    // Runs one report control; by default report::ReportControl::run().
    std::function<void(report::ReportControl&)> run;
};

// printInvoice and the print loop of one invoice run over the screen's report controls.
class InvoicePrinter
{
public:
    InvoicePrinter(InvoiceContext& c, OrderPrinters& printers, InvoicePrintHooks hooks);

    // The print loop: the invoice, the counter's change-due window, the second house-charge receipt.
    void printLoop();
    // One print of the order's invoice with its copies; reports its own errors.
    void printInvoice();

private:
    void runControl(report::ReportControl& control);
    void printCopiesWithCaptions(report::ReportControl& order, report::ReportControl& label, int copies);

    InvoiceContext& m_c;
    OrderPrinters& m_printers;
    InvoicePrintHooks m_hooks;
    std::optional<receivables::ReceivableBalance> m_balance; // as printed on the invoice, for its receipt
};

// Puts the print loop into the invoice run's print stage where it is still empty.
void addInvoicePrintStage(InvoiceStages& stages, OrderPrinters& printers, InvoicePrintHooks hooks);

} // namespace kx::invoicing
