#include "orderscreen/ui/import_commands.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/handheld/opticon_files.h"
#include "common/ui/handheld_windows.h"
#include "orderimport/handheld_import.h"
#include "orderimport/po_file_import.h"
#include "orderimport/prebook_entry.h"
#include "orderimport/remote_import.h"
#include "orderimport/remote_intake.h"
#include "orderimport/ui/processRemote.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/ui/confirmation_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/prebook_commands.h"
#include "platform/files.h"

#include <QFile>
#include <QTableView>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// The order imports share their ending: the screen cleared again and the line grid
// shown, also when a failure ends the run.
template <typename Run> void runImport(frmOrderEntry& screen, Run run)
{
    const auto clearAgain = [&screen] {
        screen.clearOrderScreen();
        screen.controls().DBGrid1->setVisible(true);
    };
    screen.controls().DBGrid1->setVisible(false);
    try {
        run();
    } catch (...) {
        clearAgain();
        throw;
    }
    clearAgain();
}

// The terminal's own receive screen, by the workstation's handheld type. True when the file is to be
// read afterwards: only a file received now, or the one already there when the user asked to process
// it ("Process Wand File"); a cancelled or failed receive leaves an old file unread.
bool receiveHandheldOrders(frmOrderEntry& screen)
{
    using common::WandReceiveResult;
    Session& session = screen.session();
    const Settings& s = session.settings;
    const QString type = s.workstationHandheldType.toUpper();
    // The Metrologic and Opticon screens answer whether they wrote the file now.
    const auto received = [&]<typename Input>(const char* window, const Input& input) {
        if (!screen.registry()) return WandReceiveResult::Cancelled;
        const auto dialog = screen.registry()->dialog<Input, bool>(QString::fromLatin1(window));
        if (!dialog || !dialog(&screen, session, input).value_or(false)) return WandReceiveResult::Cancelled;
        return WandReceiveResult::Received;
    };
    WandReceiveResult result = WandReceiveResult::Cancelled;
    if (type.left(10) == QLatin1String("METROLOGIC"))
        result = received("receiveMetro", QStringLiteral("ORDERS"));
    else if (type.left(7) == QLatin1String("OPTICON"))
        result = received("receiveOpticon", common::OpticonReceiveInput{QStringLiteral("ORDERS")});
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
    // What is no file to read (a named pipe, a device, a link out of the data folder) is not read:
    // the reading refuses it by name.
    const auto source = common::OpenedImport::open(path, session.settings.dataFolder);
    if (!source.refusal() && !source.isOpen()) {
        ui.message(QStringLiteral("The input file received from the wand was not\r"
                                  " found or the process was cancelled.  Please\r"
                                  "try re-transmitting your order(s) again."),
                   QStringLiteral("Wand File Not Found"), Buttons::Ok);
        return;
    }
    const HandheldOrderFile read = readHandheldOrderFile(source);
    screen.clearOrderScreen();
    const HandheldVerification v = verifyHandheldOrders(session.mainDb(), session.settings, read);
    const common::WandOrderAnswer answer = common::WandOrderInput::ask(
        session, &screen, {common::WandOrderUse::Orders, v.log, v.status, v.canProcess});
    // A run stopped by a failure leaves the orders saved so far and the screen empty; the failure is
    // told once the screen is cleared.
    if (answer == common::WandOrderAnswer::Create) {
        runImport(screen, [&] {
            createHandheldOrders(session.mainDb(), ui, session.settings, screen.config().pricingOption,
                                 screen.order(), path, session.programFolder(), read.read, read.orders);
        });
        return;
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

// "Process PO File (Create Order from PO)": the remote-order dialog lists the remote folder's PO
// files; its OK makes an order of each.
void processPoFile(frmOrderEntry& screen)
{
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(screen.session().interaction());
        return;
    }
    Session& session = screen.session();
    screen.clearOrderScreen();
    const RemoteMode mode = RemoteMode::PurchaseOrders;
    if (!processRemote::ask(session, {mode, session.settings.remoteFolder}, &screen)) return;
    const QStringList listed = remoteImportFiles(session.settings, mode);
    runImport(screen, [&] {
        for (const QString& name : listed)
            processPOData(session.mainDb(), session.interaction(), screen.order(),
                          files::withSlash(session.settings.remoteFolder) + name, session.settings.dataFolder);
    });
}

// "Process Remote Orders": the remote-order dialog converts what its mode takes and answers whether
// to go on; the remote folder's files are then imported (Telxon files by the Telxon import).
void processRemoteOrders(frmOrderEntry& screen)
{
    screen.context().order.remoteCreate = false;
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(screen.session().interaction());
        return;
    }
    Session& session = screen.session();
    const Settings& s = session.settings;
    screen.clearOrderScreen();
    RemoteOrdersType type = RemoteOrdersType::TelxonExport;
    if (asksRemoteOrdersType(s, false)) type = processRemotePrompt::ask(session, &screen);
    const RemoteMode mode = remoteMode(s, false, type);
    const RemoteListing listing = remoteListing(s, mode);
    const auto intake = processRemote::ask(session, {mode, listing.folder}, &screen);
    if (!intake) return;
    if (mode == RemoteMode::Telxon) {
        processTelxonData(screen, intake->Telxon_Route);
        return;
    }
    const QStringList listed = remoteImportFiles(s, mode);
    runImport(screen, [&] {
        processRemoteData(session.mainDb(), session.interaction(), s, screen.config(), screen.order(), listed,
                          intake->remoteEOFverify);
    });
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
    commands.insert(QStringLiteral("mnuRemote"), processRemoteOrders);
    commands.insert(QStringLiteral("mnuPO"), processPoFile);
    commands.insert(QStringLiteral("mnuPreBook"), processPrebooks);
    addPrebookCommands(commands);
    addConfirmationCommands(commands);
}

} // namespace kx::orderscreen
