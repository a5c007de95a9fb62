#include "orderscreen/ui/picking_commands.h"

#include "common/session_report.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "picking/picklist_printer.h"
#include "picking/ui/pickChoose.h"

namespace kx::orderscreen
{

using namespace kx::picking;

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

} // namespace

void addPickingCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuPick"), currentPicklist);
    commands.insert(QStringLiteral("mnuPicklist"), routePicklists);
}

} // namespace kx::orderscreen
