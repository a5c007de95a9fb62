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
// read afterwards: the Metrologic and Opticon screens say so by their result, the Dolphin and raw wand
// receives always leave the file to be read.
bool receiveHandheldOrders(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const Settings& s = session.settings;
    const QString type = s.workstationHandheldType.toUpper();
    const auto received = [&](const char* window) {
        if (!screen.registry()) return false;
        const auto dialog =
            screen.registry()->dialog<QString, common::WandReceiveResult>(QString::fromLatin1(window));
        if (!dialog) return false;
        return dialog(&screen, session, QStringLiteral("ORDERS")) == common::WandReceiveResult::Received;
    };
    if (type.left(10) == QLatin1String("METROLOGIC")) return received("receiveMetro");
    if (type.left(7) == QLatin1String("OPTICON")) return received("receiveOpticon");
    if (s.dolphinHandheld.toBool())
        common::frmDolphinReceive::receive(session, &screen, s.wandComPort);
    else
        common::frmWandReceive::receive(
            session, &screen, {QString(), QStringLiteral("Receive Order Data From Wand"), s.wandComPort});
    return true;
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
    if (answer == common::WandOrderAnswer::Create) {
        screen.controls().DBGrid1->setVisible(false);
        createHandheldOrders(session.mainDb(), ui, session.settings, screen.config().pricingOption,
                             screen.order(), path, orders);
    }
    screen.clearOrderScreen();
    screen.controls().DBGrid1->setVisible(true);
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
