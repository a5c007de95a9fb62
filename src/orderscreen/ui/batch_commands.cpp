#include "orderscreen/ui/batch_commands.h"

#include "common/session_report.h"
#include "invoicing/batch_invoicing.h"
#include "invoicing/invoice_verify.h"
#include "invoicing/office_copies.h"
#include "invoicing/ui/routeChoose.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/balance_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"

#include <QPushButton>
#include <QTableView>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

BatchScreen batchScreen(frmOrderEntry& screen)
{
    Session& session = screen.session();
    BatchScreen b;
    b.mustReprintFirst = [&screen, &session] {
        if (!mustReprintBeforeLeaving(screen.context())) return false;
        changedInvoice(session.interaction());
        return true;
    };
    b.clearOrderScreen = [&screen] { screen.clearOrderScreen(); };
    b.routeChoose = [&screen, &session](const RouteDialogInput& input) {
        return routeChoose::ask(session.interaction(), session.settings, input, &screen);
    };
    b.running = [&screen](bool running, bool routeBatch) {
        screen.controls().DBGrid1->setVisible(!running);
        if (!routeBatch) return;
        for (const char* button : {"Command2", "Command6"})
            screen.layout().enable(QString::fromLatin1(button), !running);
        screen.applyLayout();
        if (!running) screen.session().interaction().progressDone();
    };
    b.progress = [&screen](const QString& text) { screen.session().interaction().progress(text, 0, 0); };
    return b;
}

void batch(frmOrderEntry& screen)
{
    screen.order().verifyInvoiceCount += batchInvoiceByRoute(screen.session(), screen.config(), screen.context(),
                                                     screen.invoiceRunStages(), batchScreen(screen));
}

void autoWand(frmOrderEntry& screen)
{
    autoInvoiceWandOrders(screen.session(), screen.config(), screen.context(), screen.invoiceRunStages(),
                          batchScreen(screen));
}

void officeCopies(frmOrderEntry& screen)
{
    report::ReportControl report = common::reportControl(screen.session());
    printOfficeCopies(screen.session(), screen.config(), report);
}

void discrepancies(frmOrderEntry& screen)
{
    Session& s = screen.session();
    screen.order().verifyInvoiceCount =
        invoiceDiscrepanciesCurrentOrders(s, InvoiceTotalsOptions::of(s.settings, screen.config()));
}

void balanceDetail(frmOrderEntry& screen)
{
    chooseBalancePrint(screen.layout(), screen.context().display, true);
}
void balanceSummary(frmOrderEntry& screen)
{
    chooseBalancePrint(screen.layout(), screen.context().display, false);
}

void payment(frmOrderEntry& screen)
{
    const common::WindowRegistry* registry = screen.registry();
    const auto handler = registry ? registry->handler(QStringLiteral("AR_PaymentOrders")) : nullptr;
    if (!handler) return;
    screen.setPaymentOnAccountInput(paymentOnAccount(screen.session().mainDb(), screen.context()));
    handler(&screen, screen.session());
    screen.setPaymentOnAccountInput(std::nullopt);
}

} // namespace

void addBatchCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuBatch"), batch);
    commands.insert(QStringLiteral("mnuAuto"), autoWand);
    commands.insert(QStringLiteral("mnuOffice"), officeCopies);
    commands.insert(QStringLiteral("mnuDiscC"), discrepancies);
    commands.insert(QStringLiteral("mnuBalDetail"), balanceDetail);
    commands.insert(QStringLiteral("mnuBalSum"), balanceSummary);
    commands.insert(QStringLiteral("mnuPay"), payment);
}

} // namespace kx::orderscreen
