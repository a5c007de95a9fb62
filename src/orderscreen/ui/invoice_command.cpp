// The invoice command of the order screen.
#include "orderscreen/ui/frmOrderEntry.h"

#include "einvoice/einvoice_file.h"
#include "invoicing/backorder.h"
#include "invoicing/einvoice_stage.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_verify.h"
#include "orderscreen/ui/counter_windows.h"
#include "orderscreen/ui/invoice_windows.h"
#include "platform/ui/trap_errors.h"

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

InvoiceStages frmOrderEntry::invoiceRunStages()
{
    return m_order.invoiceRunStages(invoicePrintHooks(*this));
}

void frmOrderEntry::addWindowStages()
{
    // The invoice-entries dialog is the screen's own window; it answers through the order's context.
    // The counter tender and the payment screen answer the run itself.
    InvoiceStages& stages = m_order.invoiceStages();
    stages.refreshLines = [this](InvoiceContext&, db::Database&) { chooseView(LineView::All); };
    stages.tender = counterTenderStage(*this);
    stages.changeDue = changeDueStage(*this);
    stages.paymentScreen = paymentScreenStage(*this);
    if (const ScreenCommand entries = m_commands.value(QStringLiteral("Bundles")))
        stages.entriesDialog = [this, entries](InvoiceContext&, db::Database&) {
            // Called as it is, not through an error box: a failure in the window must stop the invoice
            // it was opened for.
            entries(*this);
            refresh();
        };
}

void frmOrderEntry::printInvoice()
{
    const QString commands[] = {QStringLiteral("mnuInvoice"), QStringLiteral("Command8")};
    for (const QString& name : commands)
        m_layout.enable(name, false);
    applyLayout();
    if (m_session.settings.orderIdleTimeout != 0) recordKeystroke();

    InvoiceOutcome outcome = InvoiceOutcome::Stopped;
    trapErrors(m_session.interaction(), [&] { outcome = m_order.invoice(invoicePrintHooks(*this)); });
    if (outcome == InvoiceOutcome::Stopped) {
        for (const QString& name : commands)
            m_layout.enable(name, true);
        applyLayout();
        refresh();
        return;
    }
    // Clearing the screen leaves the command disabled until an order is shown again.
    clearOrderScreen();
}

} // namespace kx::orderscreen
