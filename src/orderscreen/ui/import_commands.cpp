#include "orderscreen/ui/import_commands.h"

#include "common/handheld_files.h"
#include "common/ui/handheld_windows.h"
#include "orders/handheld_import.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/ui/frmOrderEntry.h"

#include <QFile>
#include <QTableView>

namespace kx::orderscreen
{

using namespace kx::orders;

namespace
{

// The terminal's own receive screen, by the workstation's handheld type. True when the file is to be
// read afterwards: only a file received now, or the one already there when the user asked to process
// it ("Process Wand File"); a cancelled or failed receive leaves an old file unread.
bool receiveHandheldOrders(frmOrderEntry& screen)
{
    using common::WandReceiveResult;
    Session& session = screen.session();
    const Settings& s = session.settings;
    const QString type = s.workstationHandheldType.toUpper();
    const auto received = [&](const char* window) {
        if (!screen.registry()) return WandReceiveResult::Cancelled;
        const auto dialog =
            screen.registry()->dialog<QString, WandReceiveResult>(QString::fromLatin1(window));
        if (!dialog) return WandReceiveResult::Cancelled;
        return dialog(&screen, session, QStringLiteral("ORDERS")).value_or(WandReceiveResult::Cancelled);
    };
    WandReceiveResult result = WandReceiveResult::Cancelled;
    if (type.left(10) == QLatin1String("METROLOGIC"))
        result = received("receiveMetro");
    else if (type.left(7) == QLatin1String("OPTICON"))
        result = received("receiveOpticon");
    else if (s.dolphinHandheld.toBool())
        result = common::frmDolphinReceive::receive(session, &screen, s.wandComPort);
    else
        result = common::frmWandReceive::receive(
            session, &screen, {QString(), QStringLiteral("Receive Order Data From Wand"), s.wandComPort});
    return result != WandReceiveResult::Cancelled;
}

void processWandData(frmOrderEntry& screen)
{
    Session& session = screen.session();
    Interaction& ui = session.interaction();
    const QString path =
        common::handheldFilePath(session.programFolder(), common::handheldOrderFileName(QString()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.message(QStringLiteral("The input file received from the wand was not\r"
                                  " found or the process was cancelled.  Please\r"
                                  "try re-transmitting your order(s) again."),
                   QStringLiteral("Wand File Not Found"), Buttons::Ok);
        return;
    }
    const auto orders = common::readHandheldOrders(file.readAll());
    file.close();
    screen.clearOrderScreen();
    const HandheldVerification v = verifyHandheldOrders(session.mainDb(), session.settings, orders);
    const common::WandOrderAnswer answer = common::WandOrderInput::ask(
        session, &screen, {common::WandOrderUse::Orders, v.log, v.status, v.canProcess});
    // A run stopped by a failure leaves the orders saved so far and the screen empty; the failure is
    // told once the screen is cleared.
    const auto clearAgain = [&screen] {
        screen.clearOrderScreen();
        screen.controls().DBGrid1->setVisible(true);
    };
    try {
        if (answer == common::WandOrderAnswer::Create) {
            screen.controls().DBGrid1->setVisible(false);
            createHandheldOrders(session.mainDb(), ui, session.settings, screen.config().pricingOption,
                                 screen.order(), path, orders);
        }
    } catch (...) {
        clearAgain();
        throw;
    }
    clearAgain();
}

void receiveWandOrders(frmOrderEntry& screen)
{
    screen.context().order.remoteCreate = false;
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(screen.session().interaction());
        return;
    }
    if (receiveHandheldOrders(screen)) processWandData(screen);
}

} // namespace

void addImportCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuWand"), receiveWandOrders);
}

} // namespace kx::orderscreen
