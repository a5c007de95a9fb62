#include "orderscreen/ui/picking_commands.h"

#include "common/session_report.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "picking/epick_files.h"
#include "picking/epick_returns.h"
#include "picking/picklist_printer.h"
#include "picking/ui/epickAdmin.h"
#include "picking/ui/pickChoose.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

namespace kx::orderscreen
{

using namespace kx::picking;
using orders::OrderState;

namespace
{

// The pick-list report control as the screen's printer set-up pointed it, for one command run.
report::ReportControl pickReportControl(frmOrderEntry& screen)
{
    report::ReportControl control = common::reportControl(screen.session());
    if (const auto& printers = screen.order().devices().invoicePrinters)
        printers->printers.Pickrpt.applyTo(control);
    return control;
}

PicklistSetup pickSetup(const frmOrderEntry& screen)
{
    return {screen.config().pickReport, screen.config().PL_LANDSCAPE};
}

void currentPicklist(frmOrderEntry& screen)
{
    report::ReportControl control = pickReportControl(screen);
    PicklistPrinter printer(screen.session(), control, pickSetup(screen));
    CurrentPickScreen hooks;
    hooks.preview = screen.context().display.previewPickLists;
    hooks.refreshDetail = [&screen] { screen.refreshDetail(); };
    hooks.clearOrderScreen = [&screen] { screen.clearOrderScreen(); };
    printCurrentPicklist(printer, screen.context(), hooks);
}

void routePicklists(frmOrderEntry& screen)
{
    report::ReportControl control = pickReportControl(screen);
    PicklistPrinter printer(screen.session(), control, pickSetup(screen));
    RoutePickScreen hooks;
    hooks.pickChoose = [&screen](const PickChooseInput& input) {
        return pickChoose::ask(screen.session().interaction(), screen.session().mainDb(), input, &screen);
    };
    hooks.clearOrderScreen = [&screen] {
        screen.refresh();
        screen.clearOrderScreen();
    };
    printRoutePicklists(printer, screen.context(), hooks);
}

QDate orderDateOf(frmOrderEntry& screen)
{
    return value::toDate(screen.session().mainDb().scalar(
                             QStringLiteral("SELECT Order_Date FROM Order_Header WHERE Order_Number = :o"),
                             {{QStringLiteral(":o"), screen.context().order.currentOrder}}))
        .value_or(QDate());
}

// verifyEPicK_RTN: the recalled order's return file offered; 1 once the user takes it.
void verifyReturn(frmOrderEntry& screen)
{
    OrderState& order = screen.context().order;
    if (verifyEPickReturn(screen.session().interaction(), screen.session().settings.ePickPath,
                          order.currentOrder, orderDateOf(screen), order.ORDER_CONFIRMATION_MODE))
        order.ePickReturnState = 1;
}

// processEPICK_RTN: the first return file of the order applied, its exceptions shown.
void processReturn(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const std::int32_t order = screen.context().order.currentOrder;
    QStringList found;
    try {
        found =
            ePickOrderFiles(session.settings.ePickPath, order, orderDateOf(screen), QStringLiteral("RTN"));
    } catch (const Error& e) {
        tellEPickError(session.interaction(), e, QStringLiteral("ePick Processing"));
        return;
    }
    if (found.isEmpty()) return;
    screen.refreshDetail();
    const auto report =
        processEPickReturn(session, files::withSlash(session.settings.ePickPath) + found.first(), order);
    screen.refreshDetail();
    if (!report) return;
    ePickExceptions window(session, *report, &screen);
    session.interaction().exec(window);
    screen.refreshDetail();
}

void ePickAdministrator(frmOrderEntry& screen)
{
    epickAdmin window(screen.session(), &screen);
    screen.session().interaction().exec(window);
}

} // namespace

void addPickingCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuPick"), currentPicklist);
    commands.insert(QStringLiteral("mnuPicklist"), routePicklists);
    commands.insert(QStringLiteral("mnuEpick"), ePickAdministrator);
    commands.insert(QStringLiteral("verifyEPicK_RTN"), verifyReturn);
    commands.insert(QStringLiteral("processEPICK_RTN"), processReturn);
}

} // namespace kx::orderscreen
