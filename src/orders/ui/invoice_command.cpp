// The invoice command of the order screen.
#include "orders/ui/frmOrderEntry.h"

#include "orders/invoice_money_stages.h"
#include "orders/einvoice_file.h"
#include "orders/einvoice_stage.h"
#include "platform/ui/trap_errors.h"

namespace kx::orders
{

InvoiceStages frmOrderEntry::invoiceRunStages()
{
    // The counter tender and the invoice-entries dialog are windows of their own, opened through the
    // registry over this screen; they answer through the order's context. Until one is registered its
    // stage stays empty: the run then refuses a counter sale and skips the entries.
    InvoiceStages stages = invoiceStages;
    const auto registered = [this](const QString& window) -> InvoiceStage {
        if (!isWired(window)) return {};
        return [this, window](InvoiceContext&, db::Database&) { openRegistered(window); };
    };
    if (!stages.tender) stages.tender = registered(QStringLiteral("oSubtotal_pos"));
    if (!stages.entriesDialog) stages.entriesDialog = registered(QStringLiteral("Bundles"));
    if (!stages.paymentScreen) stages.paymentScreen = registered(QStringLiteral("Bundles2"));
    addInvoiceMoneyStages(stages);
    if (!stages.eInvoiceBegin) {
        const auto* prepared = dynamic_cast<const EdiSetupPreparation*>(m_devices.eInvoice.get());
        addEInvoiceStages(stages, prepared ? prepared->setup() : EdiSetup{});
    }

    return stages;
}

void frmOrderEntry::printInvoice()
{
    const QString commands[] = {QStringLiteral("mnuInvoice"), QStringLiteral("Command8")};
    for (const QString& name : commands) m_layout.enable(name, false);
    applyLayout();
    if (m_session.settings.orderIdleTimeout != 0) recordKeystroke();

    const InvoiceStages stages = invoiceRunStages();
    InvoiceContext invoice(m_session, m_config, m_context);
    InvoiceOutcome outcome = InvoiceOutcome::Stopped;
    trapErrors(m_session.interaction(), [&] { outcome = InvoiceRun(invoice, stages).run(); });
    if (outcome == InvoiceOutcome::Stopped) {
        for (const QString& name : commands) m_layout.enable(name, true);
        applyLayout();
        refresh();
        return;
    }
    // Clearing the screen leaves the command disabled until an order is shown again.
    clearOrderScreen();
}

} // namespace kx::orders
