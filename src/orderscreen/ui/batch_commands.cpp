/*
 * Connects the order screen's batch, office-copy, discrepancy, balance and payment commands to the
 * services that do the work. addBatchCommands enters them in the command table by name, and each
 * takes what it needs from the screen it is given. The two batch invoicing commands reach back to
 * the screen through the callbacks that batchScreen bundles. Payment on account takes a session
 * and context instead of the order screen, so it can be called without one.
 */
#include "orderscreen/ui/batch_commands.h"

#include "common/session_report.h"
#include "invoicing/batch_invoicing.h"
#include "invoicing/invoice_numbers.h"
#include "invoicing/invoice_verify.h"
#include "invoicing/office_copies.h"
#include "invoicing/ui/routeChoose.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/balance_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"
#include "receivables/order_payment.h"
#include "receivables/ui/AR_PaymentOrders.h"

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

// Gives a batch run its hold on the screen. The callbacks refer to the screen and its session and
// don't copy them, so the returned object must not outlive the screen.
BatchScreen batchScreen(frmOrderEntry& screen)
{
    Session& session = screen.session();
    BatchScreen b;
    // True means that a changed invoice still has to be reprinted and that the clerk has just been
    // told so; false comes back without a message.
    b.mustReprintFirst = [&screen, &session] {
        if (!mustReprintBeforeLeaving(screen.context())) return false;
        changedInvoice(session.interaction());
        return true;
    };
    b.clearOrderScreen = [&screen] { screen.clearOrderScreen(); };
    b.routeChoose = [&screen, &session](const RouteDialogInput& input) {
        return routeChoose::ask(session.interaction(), session.settings, input, &screen);
    };
    // Called with running true at the start and false at the end. The grid is hidden meanwhile in
    // both kinds of run. A route batch also disables Command2 and Command6, and its end enables
    // them again and closes the progress display; with routeBatch false nothing but the grid
    // changes.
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

// Adds this run's discrepancies to the session's count: 3 before and 2 found make 5.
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

// Replaces the count where batch adds to it: after a count of 5, a check that finds 2 leaves 2.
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
    report::ReportControl receipt = common::reportControl(screen.session());
    receivePaymentOnAccount(screen.session(), screen.context(), receipt, &screen);
}

} // namespace

// Two accounts are involved: open items and the posting go by the posting account, while the name
// details and the receipt go by the order's current customer. The callbacks use this function's
// locals by reference, so they are valid only until it returns.
void receivePaymentOnAccount(Session& session, OrderContext& context, report::ReportControl& receipt,
                             QWidget* parent)
{
    db::Database& db = session.mainDb();
    const Settings& s = session.settings;
    const PaymentOnAccountInput account = paymentOnAccount(db, context);
    const std::int32_t customer = context.order.currentCustomer;
    OrderPaymentInput in;
    in.postingAccount = account.postingAccount;
    in.prevBalance = account.prevBalance;
    in.caption = account.Frame2;
    // A customer without an account row gives an empty AccountCustomer, and the dialog still
    // opens.
    in.customer = accountCustomer(db, customer).value_or(AccountCustomer{});
    in.invoiceDate = context.order.invoiceDate;
    in.distributorName = s.distributorName;
    in.openItems = accountOpenItems(db, account.postingAccount);
    // The payment number is drawn first, because the posting carries it. If none can be had,
    // nothing is posted and the empty result tells the dialog so; otherwise the number is
    // returned.
    const auto post = [&](const PaymentDraft& draft) -> std::optional<std::int32_t> {
        std::int32_t myARCounter = 0;
        if (!getPNumber(session, myARCounter)) return std::nullopt;
        postOrderPayment(db, arArchivePath(s.arArchiveDbPath, s.dataFolder),
                         OrderPayment{myARCounter, account.postingAccount, context.order.invoiceDate,
                                      draft.reference, draft.amount, s.workstationId, s.signedOnUserNumber,
                                      QDateTime::currentDateTime()});
        return myARCounter;
    };
    // The receipt carries today's date, whereas the posting carries the order's invoice date. Its
    // balance was read before the dialog opened and so doesn't include this payment.
    const auto print = [&](const PaymentDraft& draft) {
        printPaymentReceipt(receipt, session.interaction(),
                            PaymentReceipt{customer, s.signedOnUserNumber, s.workstationId,
                                           orderPaymentReference(draft.reference), QDate::currentDate(),
                                           draft.amount, account.prevBalance});
    };
    AR_PaymentOrders::ask(session.interaction(), in, post, print, parent);
}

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
