#include "orderscreen/ui/confirmation_commands.h"

#include "common/handheld/opticon_files.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/ui/handheld_windows.h"
#include "common/ui/telxonValidate.h"
#include "orderimport/order_confirmation.h"
#include "orderimport/telxon_import.h"
#include "orderimport/ui/receiveCipher.h"
#include "orders/order_lines.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QFile>
#include <QTableView>
#include <utility>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

void enableViews(frmOrderEntry& screen)
{
    for (const char* view : {"mnuViewAll", "mnuViewC", "mnuViewU"})
        screen.layout().enable(QString::fromLatin1(view), true);
}

// Enables "Confirm Order From Wand" and disables what would change the order outside the confirmation
// or print from it.
void disableConfirmationItems(frmOrderEntry& screen)
{
    OrderScreenLayout& l = screen.layout();
    l.enable(QStringLiteral("mnuReceiveConfirm"), true);
    for (const char* off :
         {"mnuCreateX", "mnuOrderInfo", "mnuPick", "mnuOLabels", "mnuProdLabels", "mnuRMA", "mnuChangeLine",
          "mnuPay", "mnuLineDetail", "mnuOrderMessage", "mnuSort", "mnuDeleteLine", "Command6", "mnuDelete",
          "mnuCustInfo", "mnuQuick", "mnuFkey", "mnuSectionLabelsCO"})
        l.enable(QString::fromLatin1(off), false);
    for (int i = 1; i <= 10; ++i)
        l.enable(QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')), false);
    screen.applyLayout();
}

// The screen marked as confirming: the light yellow grid, "ORDER CONFIRMATION" and the ORDER/CONFIRM
// frame; then the automatic scan of one unit when the option asks for it (never switched off here).
void markConfirming(frmOrderEntry& screen)
{
    screen.controls().DBGrid1->setStyleSheet(
        QStringLiteral("QTableView { background-color: rgb(255, 255, 192); }"));
    screen.layout().show(QStringLiteral("lblConfirmation"), true);
    screen.layout().show(QStringLiteral("FrameConfirm"), true);
    screen.context().order.ORDER_CONFIRMATION_MODE = true;
    screen.applyLayout();
    if (!screen.context().display.autoScan && screen.session().settings.confirmAutoScan)
        if (QAction* autoScan = screen.entry(QStringLiteral("mnuAutoScan"))) autoScan->trigger();
}

// The shipped quantities of the lines the grid shows, reset in one transaction; a failure is told and
// leaves the lines as they were (false).
bool resetShown(frmOrderEntry& screen, ShippedReset reset)
{
    Session& session = screen.session();
    const bool done = trapErrors(session.interaction(), [&] {
        refreshConfirmedItems(screen);
        resetShipped(session.mainDb(), screen.context().order.currentOrder,
                     orders::refreshDetail(session.mainDb(), screen.context()), reset);
    });
    refreshConfirmedItems(screen);
    return done;
}

void mnuRecallConfirm_Click(frmOrderEntry& screen)
{
    if (!screen.leaveOrder()) return;
    screen.clearOrderScreen();
    OrderContext& context = screen.context();
    context.order.recallOrder = false;
    auto* dialog = screen.findChild<OrderRecall*>(QStringLiteral("OrderRecall"), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new OrderRecall(screen.session(), &screen);
    const auto choice = dialog->run(QStringLiteral("CONFIRM"));
    if (!choice) return;
    context.order.recallOrder = true;
    context.order.currentOrder = choice->order;
    context.order.currentCustomer = choice->customer;
    screen.chooseView(LineView::Unconfirmed);
    if (!recallOrderSetup(screen)) return;
    enableViews(screen);
    screen.layout().enable(QStringLiteral("mnuRecallConfirm"), false);
    screen.layout().enable(QStringLiteral("Command6"), true);
    screen.applyLayout();
    const RecallConfirmation& c = choice->confirmation;
    if (c.zero && c.mode == ConfirmationMode::ZeroAll)
        resetShown(screen, ShippedReset::ZeroAll);
    else if (c.zero && c.mode == ConfirmationMode::ZeroUnconfirmed)
        resetShown(screen, ShippedReset::ZeroUnconfirmed);
    else if (c.reset)
        resetShown(screen, ShippedReset::ToOrdered);
    markConfirming(screen);
    refreshConfirmedItems(screen);
    disableConfirmationItems(screen);
    screen.layout().enable(QStringLiteral("Command6"), true);
    screen.applyLayout();
}

// The receive screen of the workstation's handheld, registered by its name; true when it received.
bool receiveFromHandheld(frmOrderEntry& screen)
{
    // The receive screens answer whether they wrote the file now, as they are registered.
    const QString type = screen.session().settings.workstationHandheldType.toUpper();
    const common::WindowRegistry* registry = screen.registry();
    if (!registry) return false;
    if (type.left(10) == QLatin1String("METROLOGIC")) {
        const auto metro = registry->dialog<QString, bool>(QStringLiteral("receiveMetro"));
        return metro && metro(&screen, screen.session(), QStringLiteral("ORDERS")).value_or(false);
    }
    if (type.left(7) == QLatin1String("OPTICON")) {
        const auto opticon =
            registry->dialog<common::OpticonReceiveInput, bool>(QStringLiteral("receiveOpticon"));
        // The terminal checks the file against the order's own customer.
        return opticon && opticon(&screen, screen.session(),
                                  common::OpticonReceiveInput{QStringLiteral("ORDERSCONFIRM"),
                                                              screen.context().order.currentCustomer})
                              .value_or(false);
    }
    return false;
}

// The received handheld file applied to the order: each item through line entry, then the wand
// dialog's confirmation form with the totals.
void applyHandheldFile(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const QString path =
        common::handheldFilePath(session.programFolder(), common::handheldOrderFileName(QString()));
    // What is no file to read (a named pipe, a device) is not opened, and the user is told why:
    // nothing before this looked at the file.
    const auto source = common::OpenedImport::open(path, session.settings.dataFolder);
    if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
    if (!source.isOpen()) return;
    const QByteArray bytes = source.readAll();
    const WandConfirmation c = processConfirmWandData(session.mainDb(), session.settings, screen.order(),
                                                      screen.context().order.currentOrder, bytes);
    refreshConfirmedItems(screen);
    common::WandOrderInput::ask(session, &screen,
                                {common::WandOrderUse::OrderConfirmation, c.warnings,
                                 QStringLiteral("ORDER CONFIRMATION FROM WAND"), false});
}

void mnuReceiveConfirm_Click(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const bool fromFile = !session.settings.cipherConfirmPath.isEmpty();
    std::optional<QString> cipherConfirmFile;
    if (fromFile) {
        cipherConfirmFile = receiveCipher::choose(session, &screen, screen.context().order.currentCustomer);
        if (!cipherConfirmFile) return;
    } else if (!receiveFromHandheld(screen)) {
        return;
    }
    bool& confirming = screen.context().order.ORDER_CONFIRMATION_MODE;
    const bool wasConfirming = std::exchange(confirming, true);
    enableViews(screen);
    // Quantities added to lines that could not be set back to 0 would count twice.
    if (!resetShown(screen, ShippedReset::ZeroAll)) {
        confirming = wasConfirming;
        refreshConfirmedItems(screen);
        return;
    }
    markConfirming(screen);
    refreshConfirmedItems(screen);
    disableConfirmationItems(screen);
    trapErrors(session.interaction(), [&] {
        if (cipherConfirmFile) {
            processConfirmCipherData(session.mainDb(), session.interaction(), screen.order(),
                                     screen.context().order.currentOrder, *cipherConfirmFile);
            screen.chooseView(LineView::Unconfirmed);
        } else {
            applyHandheldFile(screen);
        }
    });
    refreshConfirmedItems(screen);
}

} // namespace

void refreshConfirmedItems(frmOrderEntry& screen)
{
    screen.setOrderDetail();
    screen.refreshDetail();
}

void processTelxonData(frmOrderEntry& screen, const QString& route)
{
    Session& session = screen.session();
    const QString folder = session.settings.remoteFolder;
    const QStringList found = telxonFiles(folder, session.settings.dataFolder);
    if (found.isEmpty()) return;
    const auto clearAgain = [&screen] {
        screen.clearOrderScreen();
        screen.controls().DBGrid1->setVisible(true);
    };
    screen.controls().DBGrid1->setVisible(false);
    trapErrors(session.interaction(), [&] {
        orderimport::processTelxonData(session.mainDb(), session.interaction(), screen.order(),
                                       files::withSlash(folder) + found.front(), session.settings.dataFolder,
                                       route, [&](const TelxonValidation& v) {
                                           return common::telxonValidate::ask(
                                               session, &screen, v.report, v.summary, v.canProcess, v.advice);
                                       });
    });
    clearAgain();
}

void addConfirmationCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuRecallConfirm"), mnuRecallConfirm_Click);
    commands.insert(QStringLiteral("mnuReceiveConfirm"), mnuReceiveConfirm_Click);
}

} // namespace kx::orderscreen
