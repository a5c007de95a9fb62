#include "orderscreen/ui/import_commands.h"

#include "common/handheld_files.h"
#include "common/ui/handheld_windows.h"
#include "orders/handheld_import.h"
#include "orders/order_screen_flow.h"
#include "orders/po_file_import.h"
#include "orders/prebook_entry.h"
#include "orderscreen/ui/confirmation_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"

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

// The remote-order dialog lists the remote folder's PO files and goes on with the first of them. Until
// it is built a registered "processRemote" (the folder in, the chosen file's name out) stands in for
// it; without one the first PO file of the folder is taken, as the dialog's OK would. Nothing when
// there is none or the dialog was cancelled.
std::optional<QString> choosePoFile(frmOrderEntry& screen, const QString& folder)
{
    if (screen.registry()) {
        if (const auto dialog = screen.registry()->dialog<QString, QString>(QStringLiteral("processRemote")))
            return dialog(&screen, screen.session(), folder);
    }
    const QStringList found = poFiles(folder);
    if (found.isEmpty()) return std::nullopt;
    return found.front();
}

void processPoFile(frmOrderEntry& screen)
{
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(screen.session().interaction());
        return;
    }
    Session& session = screen.session();
    screen.clearOrderScreen();
    const QString folder = session.settings.remoteFolder;
    const auto name = choosePoFile(screen, folder);
    if (!name) return;
    const auto clearAgain = [&screen] {
        screen.clearOrderScreen();
        screen.controls().DBGrid1->setVisible(true);
    };
    screen.controls().DBGrid1->setVisible(false);
    try {
        processPOData(session.mainDb(), session.interaction(), screen.order(),
                      files::withSlash(folder) + *name);
    } catch (...) {
        clearAgain();
        throw;
    }
    clearAgain();
}

// The pre-books waiting to become new orders go to the pre-book processing window, which makes the
// orders through the screen's services.
void processPrebooks(frmOrderEntry& screen)
{
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(screen.session().interaction());
        return;
    }
    Session& session = screen.session();
    screen.clearOrderScreen();
    PrebookProcessInput input{prebooksToProcess(session.mainDb()), &screen.order()};
    if (input.prebooks.empty()) {
        session.interaction().message(QStringLiteral("There are no Prebooks to process into orders."),
                                      QStringLiteral("Prebook Processing"), Buttons::Ok);
        return;
    }
    screen.context().order.remoteCreate = false;
    if (!screen.registry()) return;
    if (const auto window =
            screen.registry()->dialog<PrebookProcessInput, std::int32_t>(QStringLiteral("frmPrebookProcess")))
        window(&screen, session, input);
}

} // namespace

void addImportCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuWand"), receiveWandOrders);
    commands.insert(QStringLiteral("mnuPO"), processPoFile);
    commands.insert(QStringLiteral("mnuPreBook"), processPrebooks);
    addConfirmationCommands(commands);
}

} // namespace kx::orderscreen
