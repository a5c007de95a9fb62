/*
 * Answers the order screen's report entries, each registered under its menu name. The usual path
 * is to stop if a changed invoice still has to be reprinted, ask for a selection, then set up a
 * fresh ReportControl and run it; some entries leave out the check or the question. Because the
 * control is local to each run, the setup of one report does not reach the next. The item summary
 * also stores its selection in the screen's context, where its next dialog finds it.
 */
#include "orderscreen/ui/report_commands.h"

#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "invoicing/ui/routeChoose.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "picking/order_po_files.h"
#include "picking/order_reports.h"
#include "picking/order_summary.h"
#include "picking/ui/pickChoose.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "posting/invoice_register.h"
#include "posting/ui/Cutoff.h"
#include "reports/ui/QuickSelect.h"
#include "reports/ui/QuickSelect2.h"
#include "session/session.h"

namespace kx::orderscreen
{

using namespace kx::picking;

namespace
{

// The entries that stop while an invoice changed on the screen has not been printed again.
bool stoppedByChangedInvoice(frmOrderEntry& screen)
{
    // A true result means changedInvoice has already been called, so callers only have to return.
    if (!orders::mustReprintBeforeLeaving(screen.context())) return false;
    orders::changedInvoice(screen.session().interaction());
    return true;
}

// Returns a reference into the session's settings, not a copy, so it must not be kept beyond the
// session.
const QString& dataFolder(frmOrderEntry& screen)
{
    return screen.session().settings.dataFolder;
}

void invoiceRegister(frmOrderEntry& screen)
{
    if (stoppedByChangedInvoice(screen)) return;
    Session& session = screen.session();
    // The screen is refreshed before the answer is tested, so a cancelled choice refreshes it too;
    // only then does the missing selection end the command.
    const auto selection = posting::Cutoff::choose(session, posting::RegisterSelection{}, &screen);
    screen.refresh();
    if (!selection) return;
    report::ReportControl control = common::reportControl(session);
    posting::printInvoiceRegister(session, control, *selection, screen.config().pricingOption);
}

// The summary's choice lives on in the screen's report choices, by the entries' codes.
std::optional<reports::SummarySelection> keptSummary(const orders::OrderReportChoices& c)
{
    // The flag tells whether a selection was ever stored. While it is false the other fields mean
    // nothing, and the dialog is given no earlier choice.
    if (!c.orderFileSummary) return std::nullopt;
    reports::SummarySelection s;
    s.category = c.tempCat;
    s.priceClass = c.tempClass;
    s.salesman = c.tempSman;
    s.vendor = c.tempVend;
    s.nonInvoiced = c.tempFlag;
    s.allDates = c.tempFlag2;
    s.startDate = c.startDate;
    s.endDate = c.endDate;
    return s;
}

// The counterpart of keptSummary: a field added to one must be added to the other, or the choice
// is lost between two openings of the dialog. Setting orderFileSummary is what makes the stored
// values count.
void keepSummary(orders::OrderReportChoices& c, const reports::SummarySelection& s)
{
    c.tempCat = static_cast<std::int32_t>(s.category);
    c.tempClass = static_cast<std::int32_t>(s.priceClass);
    c.tempSman = static_cast<std::int32_t>(s.salesman);
    c.tempVend = static_cast<std::int32_t>(s.vendor);
    c.tempFlag = s.nonInvoiced;
    c.tempFlag2 = s.allDates;
    c.startDate = s.startDate;
    c.endDate = s.endDate;
    c.orderFileSummary = true;
}

void orderSummary(frmOrderEntry& screen)
{
    if (stoppedByChangedInvoice(screen)) return;
    Session& session = screen.session();
    orders::OrderReportChoices& kept = screen.context().reportChoices;
    const auto selection =
        reports::QuickSelect2::ask(session.interaction(), session.mainDb(), keptSummary(kept), &screen);
    if (!selection) {
        // A cancelled selection reopens with every category.
        kept.tempCat = 0;
        // Only the category is reset. The price class, salesman, vendor, flags and dates of the
        // last accepted selection stay and are offered again.
        return;
    }
    // Stored before printing, so the choice is still there for the next opening if the report
    // fails.
    keepSummary(kept, *selection);
    screen.refresh();
    report::ReportControl control = common::reportControl(session);
    printOrderSummary(session, control, *selection);
}

// "Remote Order Price Overrides": the record selection narrows the lines by the codes of its chosen
// entries; closed without OK, nothing is printed.
void remoteOverrides(frmOrderEntry& screen)
{
    if (stoppedByChangedInvoice(screen)) return;
    Session& session = screen.session();
    reports::QuickSelect dialog(session, &screen);
    const auto chosen = dialog.run(QStringLiteral("OrderSummary"));
    screen.refresh();
    // Null covers both a closed dialog and a selection of another kind. The pointer refers into
    // chosen, which has to stay alive until the report is set up.
    const auto* selection = chosen ? std::get_if<reports::OrderSummarySelection>(&*chosen) : nullptr;
    if (!selection) return;
    report::ReportControl control = common::reportControl(session);
    setUpOverrideReport(control, dataFolder(screen), *selection);
    report::runReport(control, session.interaction());
    clearOverrideReport(control);
}

void orderPoFile(frmOrderEntry& screen)
{
    const auto& order = screen.context().order;
    // Works on the order and customer numbers in the screen's context at the moment of the call,
    // without a dialog or the changed-invoice check.
    createOrderPO(screen.session(), order.currentOrder, order.currentCustomer);
}

ScreenCommand plainReport(OrderReport which)
{
    return [which](frmOrderEntry& screen) {
        // The report is asked first whether the check applies to it, so an exempt report never
        // raises the changed-invoice notice.
        if (checksChangedInvoice(which) && stoppedByChangedInvoice(screen)) return;
        // Of the reports run here, just the two line-detail groupings refresh the screen
        // beforehand.
        const bool cleared = which == OrderReport::GroupByOrder || which == OrderReport::GroupByItem;
        if (cleared) screen.refresh();
        report::ReportControl control = common::reportControl(screen.session());
        setUpOrderReport(control, dataFolder(screen), which);
        report::runReport(control, screen.session().interaction());
    };
}

ScreenCommand dateRangeReport(DateRangeReport which)
{
    return [which](frmOrderEntry& screen) {
        Session& session = screen.session();
        // Today's date is read when the command runs, not when it is registered, so a program left
        // open overnight starts from the new day.
        const auto answer = common::dateRangeSelect::ask(
            session.interaction(), common::dateRangeRequest(dateRangeModeOf(which), QDate::currentDate()));
        // There are two ways to print nothing: no answer at all, or an answer whose sort option is
        // -1.
        if (!answer || answer->sortOption == -1) return;
        report::ReportControl control = common::reportControl(session);
        setUpDateRangeReport(control, dataFolder(screen), which, answer->startDate, answer->endDate,
                             answer->sortOption);
        report::runReport(control, session.interaction());
        clearDateRangeReport(control);
    };
}

void rmaCopy(frmOrderEntry& screen)
{
    report::ReportControl control = common::reportControl(screen.session());
    // The pick printer is applied only when invoice printers are configured; otherwise the control
    // keeps what reportControl gave it.
    if (const auto& printers = screen.order().devices().invoicePrinters)
        printers->printers.Pickrpt.applyTo(control);
    setUpRmaCopy(control, dataFolder(screen), screen.config().pickReport, screen.context().order.currentOrder,
                 screen.session().settings.settingsPricingOption);
    printRmaCopy(control, screen.session().interaction());
}

// Shared by the route orders and the manifests. It refreshes the screen after a cancel as well and
// hands the empty result on, so each caller must test it before setting up a report.
std::optional<PickSelection> askPick(frmOrderEntry& screen, const PickChooseInput& input)
{
    Session& session = screen.session();
    const auto s = pickChoose::ask(session.interaction(), session.mainDb(), input, &screen);
    screen.refresh();
    return s;
}

void routeOrders(frmOrderEntry& screen)
{
    if (stoppedByChangedInvoice(screen)) return;
    Session& session = screen.session();
    const auto s = askPick(screen, orderManifestChoice(pickRouteEntries(session.mainDb())));
    if (!s) return;
    report::ReportControl control = common::reportControl(session);
    setUpRouteOrders(control, dataFolder(screen), *s);
    report::runReport(control, session.interaction());
}

// Makes no changed-invoice check of its own; the manifest and collection commands do that first,
// before they read the routes from the database.
void runManifest(frmOrderEntry& screen, const PickChooseInput& input)
{
    Session& session = screen.session();
    const auto s = askPick(screen, input);
    if (!s) return;
    report::ReportControl control = common::reportControl(session);
    setUpRouteManifest(control, dataFolder(screen), *s);
    report::runReport(control, session.interaction());
}

void routeManifest(frmOrderEntry& screen)
{
    if (stoppedByChangedInvoice(screen)) return;
    Session& session = screen.session();
    // The presence of the file, not its content, is what counts. It is tested at each run, so
    // adding or removing it takes effect without a restart.
    const bool amounts = files::fileExists(dataFolder(screen), QStringLiteral("delivery_amount.inf"));
    runManifest(screen, routeManifestChoice(session.settings, amounts, pickRouteEntries(session.mainDb())));
}

// One body serves both collection entries, and the captured flag alone tells them apart in
// collectionChoice.
ScreenCommand routeCollections(bool allCustomers)
{
    return [allCustomers](frmOrderEntry& screen) {
        if (stoppedByChangedInvoice(screen)) return;
        Session& session = screen.session();
        runManifest(screen, collectionChoice(allCustomers, pickRouteEntries(session.mainDb())));
    };
}

void hazMatManifest(frmOrderEntry& screen)
{
    Session& session = screen.session();
    invoicing::RouteDialogInput input;
    input.showSection = true;
    input.routes = invoicing::routeEntries(session.mainDb());
    const auto chosen = invoicing::routeChoose::ask(session.interaction(), session.settings, input, &screen);
    if (!chosen) return;
    // No formula comes back when the section needed for it is blank. The user is told and the
    // command ends; the dialog does not reopen with the earlier entries.
    const auto formula = hazMatFormula(chosen->hazMatRoute(), chosen->section);
    if (!formula) {
        session.interaction().message(QStringLiteral("HazMat Section Cannot Be Blank"),
                                      QStringLiteral("Invalid Entry"));
        return;
    }
    report::ReportControl control = common::reportControl(session);
    setUpHazMat(control, dataFolder(screen), *formula);
    report::runReport(control, session.interaction());
}

} // namespace

// The functions that take a report or a flag are called here, but only to build closures holding
// that value; no report runs until the entry is chosen. The names are the lookup keys, and
// inserting one twice would replace the earlier command.
void addReportCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuInvoiceRegister"), invoiceRegister);
    commands.insert(QStringLiteral("mnuSummary"), orderSummary);
    commands.insert(QStringLiteral("mnuOverrides"), remoteOverrides);
    commands.insert(QStringLiteral("mnuCreateX"), orderPoFile);
    commands.insert(QStringLiteral("mnuPendAll"), plainReport(OrderReport::AllOrders));
    commands.insert(QStringLiteral("mnuPendNon"), plainReport(OrderReport::NonInvoiced));
    commands.insert(QStringLiteral("mnuEmpty"), plainReport(OrderReport::EmptyOrders));
    commands.insert(QStringLiteral("mnuGO"), plainReport(OrderReport::GroupByOrder));
    commands.insert(QStringLiteral("mnuGI"), plainReport(OrderReport::GroupByItem));
    commands.insert(QStringLiteral("mnuLostItem"), plainReport(OrderReport::LostByItem));
    commands.insert(QStringLiteral("mnuLostCust"), plainReport(OrderReport::LostByCustomer));
    commands.insert(QStringLiteral("mnuDeleteOrders"), dateRangeReport(DateRangeReport::DeletedOrders));
    commands.insert(QStringLiteral("mnuChangeInvoice"), dateRangeReport(DateRangeReport::ChangedInvoices));
    commands.insert(QStringLiteral("mnuDisc"), dateRangeReport(DateRangeReport::UpdatedDiscrepancies));
    commands.insert(QStringLiteral("mnuRMA"), rmaCopy);
    commands.insert(QStringLiteral("mnuRouteO"), routeOrders);
    commands.insert(QStringLiteral("mnuRouteList"), routeManifest);
    commands.insert(QStringLiteral("mnuRC"), routeCollections(false));
    commands.insert(QStringLiteral("mnuRA"), routeCollections(true));
    commands.insert(QStringLiteral("mnuHazMat"), hazMatManifest);
}

} // namespace kx::orderscreen
