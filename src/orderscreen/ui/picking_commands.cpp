/*
 * Runs pick lists, labels, section reports and ePick returns for the order screen by gathering
 * what the picking code needs and leaving the work to it. Where a report control is passed, it is
 * made new for that run. Hooks are callbacks through which the picking code opens dialogs over the
 * screen, refreshes it or clears it at the moment it chooses. Controls, printers and hooks are
 * locals of one command, and the hooks refer to the screen, so none of them may be kept after the
 * command ends.
 */
#include "orderscreen/ui/picking_commands.h"

#include "common/session_report.h"
#include "invoicing/batch_invoicing.h"
#include "invoicing/invoice_print.h"
#include "invoicing/ui/routeChoose.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "picking/epick_files.h"
#include "picking/epick_returns.h"
#include "picking/order_labels.h"
#include "picking/picklist_printer.h"
#include "picking/retail_labels.h"
#include "picking/section_labels.h"
#include "picking/ui/epickAdmin.h"
#include "picking/ui/labelOrderPrompt.h"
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
    // Starts from the session's control and lays the pick-list printer over it only when the
    // screen has a printer set-up; without one the session's control is used as it is.
    report::ReportControl control = common::reportControl(screen.session());
    if (const auto& printers = screen.order().devices().invoicePrinters)
        printers->printers.Pickrpt.applyTo(control);
    return control;
}

// Read from the screen's configuration at every run, so nothing has to be kept in step with it.
PicklistSetup pickSetup(const frmOrderEntry& screen)
{
    return {screen.config().pickReport, screen.config().PL_LANDSCAPE};
}

// The control is declared before the printer that is built on it, so it is destroyed after it.
// That order has to stay.
void currentPicklist(frmOrderEntry& screen)
{
    report::ReportControl control = pickReportControl(screen);
    PicklistPrinter printer(screen.session(), control, pickSetup(screen));
    CurrentPickScreen hooks;
    // Taken once at the start, so the mark is fixed for this run, while the refresh and the
    // clearing are left to the printing code to call.
    hooks.preview = screen.context().display.previewPickLists;
    hooks.refreshDetail = [&screen] { screen.refreshDetail(); };
    hooks.clearOrderScreen = [&screen] { screen.clearOrderScreen(); };
    printCurrentPicklist(printer, screen.context(), hooks);
}

// Works like currentPicklist but hands over no preview mark, since the mark concerns the current
// order's list only. The route dialog is supplied as a hook, so the printing code decides when to
// ask.
void routePicklists(frmOrderEntry& screen)
{
    report::ReportControl control = pickReportControl(screen);
    PicklistPrinter printer(screen.session(), control, pickSetup(screen));
    RoutePickScreen hooks;
    hooks.pickChoose = [&screen](const PickChooseInput& input) {
        return pickChoose::ask(screen.session().interaction(), screen.session().mainDb(), input, &screen);
    };
    // Refresh first and clear last, so that the screen ends up cleared.
    hooks.clearOrderScreen = [&screen] {
        screen.refresh();
        screen.clearOrderScreen();
    };
    printRoutePicklists(printer, screen.context(), hooks);
}

// Asks the stored header, not the held one. A result that holds no date becomes a null QDate, so
// the callers must allow for handing a null date to the file search.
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
    // Only acceptance writes the state. A refusal leaves the earlier value as it was and does not
    // set it back to 0.
    if (verifyEPickReturn(screen.session().interaction(), screen.session().settings.ePickPath,
                          order.currentOrder, orderDateOf(screen), order.ORDER_CONFIRMATION_MODE))
        order.ePickReturnState = 1;
}

// processEPICK_RTN: the first return file of the order applied, its exceptions shown.
void processReturn(frmOrderEntry& screen)
{
    Session& session = screen.session();
    // A copy, so the refreshes below cannot change which order the file is applied to.
    const std::int32_t order = screen.context().order.currentOrder;
    QStringList found;
    // Only the search for files is guarded: an Error there is told to the user and ends the
    // command, while one thrown during the processing below passes on to the caller.
    try {
        found =
            ePickOrderFiles(session.settings.ePickPath, order, orderDateOf(screen), QStringLiteral("RTN"));
    } catch (const Error& e) {
        tellEPickError(session.interaction(), e, QStringLiteral("ePick Processing"));
        return;
    }
    // No return file is an ordinary case and ends the command without a message.
    if (found.isEmpty()) return;
    screen.refreshDetail();
    // The search gives names relative to the ePick folder, so the path is joined here, with
    // withSlash seeing to the separator. When two files are found, one run handles the first and
    // leaves the second.
    const auto report =
        processEPickReturn(session, files::withSlash(session.settings.ePickPath) + found.first(), order);
    // Stands before the test of the report, so the detail is renewed even when the processing
    // gives none.
    screen.refreshDetail();
    if (!report) return;
    ePickExceptions window(session, *report, &screen);
    session.interaction().exec(window);
    // Once more after the exceptions window closes, so that the detail does not date from before
    // it was opened.
    screen.refreshDetail();
}

void ePickAdministrator(frmOrderEntry& screen)
{
    epickAdmin window(screen.session(), &screen);
    screen.session().interaction().exec(window);
}

// Passes no report control and no hooks, so the screen's label printer set-up is not applied here.
void retailLabels(frmOrderEntry& screen)
{
    printCurrentRetailLabels(screen.session(), screen.context());
}

// A label report control of its own for every run, pointed at the screen's label printer, so no value
// of an earlier run carries over.
report::ReportControl labelReportControl(frmOrderEntry& screen)
{
    report::ReportControl control = common::reportControl(screen.session());
    // Takes labelRpt where pick lists take Pickrpt, so labels and lists can go to different
    // printers.
    if (const auto& printers = screen.order().devices().invoicePrinters)
        printers->printers.labelRpt.applyTo(control);
    return control;
}

// Shared by bundle and product labels, so both ask through the same prompt.
LabelRunHooks labelRunHooks(frmOrderEntry& screen)
{
    LabelRunHooks hooks;
    hooks.labelOrderPrompt = [&screen](const LabelPromptInput& input) {
        return labelOrderPrompt::ask(screen.session().interaction(), input);
    };
    return hooks;
}

void bundleLabels(frmOrderEntry& screen)
{
    report::ReportControl control = labelReportControl(screen);
    // The hooks are a temporary that lives until this call returns, long enough for a prompt
    // during printing but not to be stored.
    printBundleLabels(screen.session(), control, screen.context(), labelRunHooks(screen));
}

void productLabels(frmOrderEntry& screen)
{
    report::ReportControl control = labelReportControl(screen);
    // The categories come from the screen's configuration and are the one input that bundle labels
    // do not have.
    printProductLabels(screen.session(), control, screen.context(), screen.config().productLabelCategories,
                       labelRunHooks(screen));
}

// Lets section reports and labels ask for a route. The caller decides whether only picklisted
// routes are wanted, and the routes are read anew each time the dialog opens.
SectionHooks sectionHooks(frmOrderEntry& screen)
{
    SectionHooks hooks;
    hooks.routeChoose = [&screen](bool picklistedOnly) -> std::optional<QString> {
        Session& session = screen.session();
        invoicing::RouteDialogInput input;
        input.picklistedOnly = picklistedOnly;
        // The answer is a single route, so the choice of all routes is switched off.
        input.allRoutesEnabled = false;
        input.routes = invoicing::routeEntries(session.mainDb());
        const auto chosen =
            invoicing::routeChoose::ask(session.interaction(), session.settings, input, &screen);
        // A closed dialog and a choice without a route both become an empty optional, so the
        // caller has one case to test.
        if (!chosen || !chosen->route) return std::nullopt;
        return chosen->route;
    };
    return hooks;
}

void sectionReport(frmOrderEntry& screen, SectionForm form)
{
    // The session's control as it stands: unlike pick lists and labels, section reports do not
    // take a printer from the screen's set-up.
    report::ReportControl control = common::reportControl(screen.session());
    printSectionReport(screen.session(), control, screen.context(), form, sectionHooks(screen));
}

// The selection, 0 or 1 depending on the menu entry, is passed on unchanged together with the same
// route hook the reports use.
void sectionLabels(frmOrderEntry& screen, int selection)
{
    printSectionLabels(screen.session(), screen.context(), selection, sectionHooks(screen));
}

} // namespace

// Plain functions are stored directly; a lambda stands where a command has to fix an extra
// argument, such as the form or the selection, or is too small for a function.
void addPickingCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuPick"), currentPicklist);
    commands.insert(QStringLiteral("mnuPicklist"), routePicklists);
    commands.insert(QStringLiteral("mnuEpick"), ePickAdministrator);
    // The check mark: the current order's pick list to the preview window rather than the printer.
    commands.insert(QStringLiteral("mnuPrevPick"), [](frmOrderEntry& screen) {
        // Flips the mark in the screen's context. currentPicklist copies it when it starts, so a
        // change counts from the next run.
        bool& preview = screen.context().display.previewPickLists;
        preview = !preview;
    });
    commands.insert(QStringLiteral("mnuLabels"), retailLabels);
    commands.insert(QStringLiteral("mnuOLabels"), bundleLabels);
    commands.insert(QStringLiteral("mnuProdLabels"), productLabels);
    commands.insert(QStringLiteral("mnuSectionSummary"),
                    [](frmOrderEntry& screen) { sectionReport(screen, SectionForm::Summary); });
    commands.insert(QStringLiteral("mnuSectionDetail"),
                    [](frmOrderEntry& screen) { sectionReport(screen, SectionForm::Detail); });
    commands.insert(QStringLiteral("mnuSectionLabels"),
                    [](frmOrderEntry& screen) { sectionLabels(screen, 0); });
    commands.insert(QStringLiteral("mnuSectionLabelsCO"),
                    [](frmOrderEntry& screen) { sectionLabels(screen, 1); });
    // Stored by name like the menu commands, so the return steps can be run by whoever holds the
    // command table and a screen.
    commands.insert(QStringLiteral("verifyEPicK_RTN"), verifyReturn);
    commands.insert(QStringLiteral("processEPICK_RTN"), processReturn);
}

} // namespace kx::orderscreen
