/*
 * Writes an order's export files, puts out its pick list and then records in Order_Header that
 * this was done. The two commands, one for the order on screen and one for chosen routes, call
 * prepareReport to point the shared report control at an order and then printPicklist, whose
 * result decides whether the order is marked. With retail labels on, the route run lays out labels
 * instead and prints them after its loop. The ePick choices and file count live in the printer
 * object and outlast a single call, so a command resets the ones it uses.
 */
#include "picking/picklist_printer.h"

#include "common/session_report.h"
#include "orders/order_context.h"
#include "orders/order_screen_flow.h"
#include "orders/receivable_guard.h"
#include "picking/epick_export.h"
#include "picking/epick_returns.h"
#include "picking/pick_totals.h"
#include "picking/retail_labels.h"
#include "picking/tax_right.h"
#include "picking/text_picklist.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/print/print.h"
#include "session/session.h"

namespace kx::picking
{

namespace
{

// The report engine's "printer busy": the run is tried again up to three more times.
constexpr int printerBusy = 20545;

// The number goes into the report engine's own formula syntax, so order 4711 gives
// "{Order_Header.Order_Number} = 4711".
QString orderSelection(std::int32_t order)
{
    return QStringLiteral("{Order_Header.Order_Number} = ") + QString::number(order);
}

// A missing definition file gets its own text, because recalling the order and printing again
// would not help there. The error number goes into the box title in both cases.
void tellPrintFailure(Interaction& ui, const Error& e)
{
    ui.message(
        e.number() == err::ReportFileMissing
            ? QStringLiteral("Picklist format not found.")
            : QStringLiteral("A printer error has occurred. Recall the order and try printing it again."),
        QStringLiteral("Error Number: ") + QString::number(e.number()), Buttons::Ok);
}

} // namespace

// The session and the report control are held by reference and not owned, so both must outlive the
// printer. The setup and the hooks are the printer's own.
PicklistPrinter::PicklistPrinter(Session& session, report::ReportControl& pickrpt, PicklistSetup setup,
                                 PicklistHooks hooks)
    : m_session(session), m_report(pickrpt), m_setup(std::move(setup)), m_hooks(std::move(hooks))
{
}

// The report name alone selects the built-in text list: its first six letters are compared in
// upper case, so "Custom2" counts as text and "PICKLIST" does not.
bool PicklistPrinter::isText() const
{
    return m_setup.pickReport.left(6).toUpper() == QLatin1String("CUSTOM");
}

// Must run for the same order before printPicklist: runReport prints whatever this left in the
// control, and printLandscape copies its formulas from it. The text pick list does not use the
// control.
void PicklistPrinter::prepareReport(std::int32_t order, bool categoriesOneAndTwo)
{
    pickFormulas(m_session.mainDb(), order, m_session.settings).applyTo(m_report);
    m_report.setSelectionFormula(categoriesOneAndTwo
                                     ? orderSelection(order) +
                                           QStringLiteral(" And ({Order_Detail.Sales_Category} = 1 Or "
                                                          "{Order_Detail.Sales_Category} = 2) ")
                                     : orderSelection(order));
    // No separator is put between the folder and the name, so the data folder setting has to end
    // with one.
    m_report.setReportFileName(m_session.settings.dataFolder + m_setup.pickReport + QStringLiteral(".rpt"));
}

// The exports come first, so they are attempted even when the pick list then fails to print. The
// export result is returned only under ePickOnly; otherwise the print alone decides.
bool PicklistPrinter::printPicklist(std::int32_t order)
{
    const Settings& s = m_session.settings;
    if (!s.taxRightPath.isEmpty()) writeTaxRight(order);
    // Starts as true so that a run with no ePick path, or with skipEPick set, does not count as a
    // failed export.
    bool exported = true;
    if (!s.ePickPath.isEmpty() && !skipEPick)
        exported = createEPICK(m_session.mainDb(), m_session.interaction(), s.ePickPath, s.ePickSettings,
                               order, ePickFileCount);
    // With nothing printed, the export is the whole job: an order whose files were not written stays
    // unmarked, so the next run sends it again.
    if (ePickOnly) return exported;
    if (isText()) {
        printText(order);
        return true;
    }
    if (m_setup.landscape) return printLandscape(order);
    return runReport();
}

// An order without a date is passed on with an invalid QDate. The caller compares the result with
// 99.
int PicklistPrinter::ePickState(std::int32_t order)
{
    const QDate date =
        value::toDate(m_session.mainDb().scalar(
                          QStringLiteral("SELECT Order_Date FROM Order_Header WHERE Order_Number = :o"),
                          {{QStringLiteral(":o"), order}}))
            .value_or(QDate());
    return verifyEPickExisting(m_session.interaction(), m_session.settings.ePickPath, order, date);
}

// The file is named by the order number added straight to the path setting, as the failure text
// shows: order 4711 gives "4711.IMP" after the path. Cuts reported by createTaxRight are shown to
// the user, but they do not stop the order either.
void PicklistPrinter::writeTaxRight(std::int32_t order)
{
    // A file that cannot be written is told, and the pick list still prints.
    Interaction& ui = m_session.interaction();
    try {
        const TaxRightFile file = createTaxRight(m_session.mainDb(), m_session.settings.taxRightPath, order);
        if (!file.cuts.isEmpty())
            ui.message(taxRightCutText(file), QStringLiteral("Tax Stamping File"), Buttons::Ok);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The tax stamping file ") + m_session.settings.taxRightPath +
                       QString::number(order) + QStringLiteral(".IMP could not be written.\r\n\r\n") +
                       e.description(),
                   QStringLiteral("Error Number: ") + QString::number(e.number()), Buttons::Ok);
    }
}

// Nothing is caught here, so an Error passes through printPicklist to the command. The hook, when
// set, replaces the printer completely; without it, an index that has no printer gives an empty
// printer name.
void PicklistPrinter::printText(std::int32_t order)
{
    const print::TextDocument doc = printPicklistCustom(m_session.mainDb(), order, QDate::currentDate());
    if (m_hooks.printText) {
        m_hooks.printText(doc);
        return;
    }
    const PrinterCatalog& printers = m_session.printers();
    const auto printer = printers.addressAt(m_session.settings.picklistPrinterIndex);
    print::printPages(printers, doc, printer ? printer->name : QString(), 1, m_session.settings.dataFolder);
}

void PicklistPrinter::printLabels(const print::TextDocument& labels)
{
    if (m_hooks.printLabels)
        m_hooks.printLabels(labels);
    else
        printRetailLabels(m_session, labels);
}

// A separate control keeps the landscape setting, the printer and the destination from staying on
// the shared control. A preview request set on the shared control therefore has no effect here.
bool PicklistPrinter::printLandscape(std::int32_t order)
{
    // Its own run of the same definition: always printed, in landscape on the pick-list printer, with
    // the two totals and no category limit or stamped-stock warning.
    report::ReportControl landscape(m_report.services());
    landscape.setReportFileName(m_session.settings.dataFolder + m_setup.pickReport + QStringLiteral(".rpt"));
    landscape.setSelectionFormula(orderSelection(order));
    // These are read from the shared control, so they belong to the order last given to
    // prepareReport.
    landscape.setFormula(0, m_report.formula(0));
    landscape.setFormula(1, m_report.formula(1));
    landscape.setOrientation(QPageLayout::Landscape);
    landscape.setDestination(report::Destination::Printer);
    landscape.setCopies(1);
    common::setPrinterAt(landscape, m_session, m_session.settings.picklistPrinterIndex);
    try {
        if (m_hooks.run)
            m_hooks.run(landscape);
        else
            landscape.run();
        return true;
    } catch (const Error& e) {
        tellPrintFailure(m_session.interaction(), e);
        return false;
    }
}

// Attempts count from 0, and only "printer busy" leads to another one. Busy at attempts 0, 1 and 2
// runs the report again at once; busy at attempt 3, the fourth run, is told like any other error.
// No message appears for a retry that succeeds.
bool PicklistPrinter::runReport()
{
    for (int attempt = 0;; ++attempt) {
        try {
            if (m_hooks.run)
                m_hooks.run(m_report);
            else
                m_report.run();
            return true;
        } catch (const Error& e) {
            if (e.number() == printerBusy && attempt < 3) continue;
            tellPrintFailure(m_session.interaction(), e);
            return false;
        }
    }
}

// Both flags and the user go in one update, so they change together or not at all. An Error is
// told here and not passed on, so the caller goes on as after a success.
void updatePickFlag(Session& session, std::int32_t order, std::int32_t tempUser)
{
    try {
        db::Database& db = session.mainDb();
        db::Transaction t(db);
        // Yes/no columns are stored as -1 for yes; printCurrentPicklist reads ePickCreated back as
        // set when it is neither null nor 0.
        db::Row values{{QStringLiteral("Picklist_Printed"), -1},
                       {QStringLiteral("OrderPickedBy_ID"), tempUser}};
        if (!session.settings.ePickPath.isEmpty()) values.set(QStringLiteral("ePickCreated"), -1);
        db.update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), order}}, values);
        t.commit();
    } catch (const Error& e) {
        session.interaction().message(QStringLiteral("Error updating Order Header/Picklist Flag."),
                                      QStringLiteral("Error Number: ") + QString::number(e.number()),
                                      Buttons::Ok);
    }
}

// Works as updatePickFlag does, in its own transaction, but touches only Labels_Printed.
void updateLabelFlag(Session& session, std::int32_t order)
{
    try {
        db::Database& db = session.mainDb();
        db::Transaction t(db);
        db.update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), order}},
                  {{QStringLiteral("Labels_Printed"), -1}});
        t.commit();
    } catch (const Error& e) {
        session.interaction().message(
            QStringLiteral("Error updating Order Header/Lebels Printed Flag. Order=") +
                QString::number(order),
            QStringLiteral("Error Number: ") + QString::number(e.number()), Buttons::Ok);
    }
}

void printCurrentPicklist(PicklistPrinter& printer, const orders::OrderContext& context,
                          const CurrentPickScreen& screen)
{
    Session& session = printer.session();
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    printer.ePickFileCount = 0;
    // This leaves before anything is exported, printed or marked, and the order stays on the
    // screen.
    if (orders::mustReprintBeforeLeaving(context)) {
        orders::changedInvoice(ui);
        return;
    }
    const std::int32_t order = context.order.currentOrder;
    // The detail is refreshed before prepareReport, which works out its formulas from the
    // database.
    if (s.invoiceChangeMode == 2 && screen.refreshDetail) screen.refreshDetail();
    report::ReportControl& report = printer.report();
    printer.prepareReport(order, false);
    // Either the screen's check box or the setting is enough for a preview. Only the standard
    // report follows this choice.
    report.setDestination(screen.preview || s.pickPreview ? report::Destination::Window
                                                          : report::Destination::Printer);
    const QVariant created = session.mainDb().scalar(
        QStringLiteral("SELECT ePickCreated FROM Order_Header WHERE Order_Number = :o"),
        {{QStringLiteral(":o"), order}});
    // Null and 0 both mean that no ePick file was recorded for the order, so no question is asked
    // and printPicklist exports as usual.
    if (!created.isNull() && created.toInt() != 0) {
        // State 99 leaves the user no choice: the export is skipped, but the pick list still
        // prints and the order is marked.
        if (printer.ePickState(order) == 99) {
            ui.message(QStringLiteral("ePick file was previously created and is being processed.  "
                                      "ePick file will not be recreated."),
                       QStringLiteral("ePick File"), Buttons::Ok);
            printer.skipEPick = true;
        } else {
            printer.skipEPick = false;
            if (ui.message(QStringLiteral("ePick File Was Previously Created.  Create new file ?"),
                           QStringLiteral("ePick File"), Buttons::YesNo) == Answer::No)
                printer.skipEPick = true;
        }
    }
    if (printer.printPicklist(order)) updatePickFlag(session, order, s.signedOnUserNumber);
    // The answer holds for this order only. Left at true, it would suppress the export of the next
    // order printed with the same printer object.
    printer.skipEPick = false;
    if (screen.clearOrderScreen) screen.clearOrderScreen();
}

// The route run calls this for failures in locking, printing, marking and the final label print,
// and then carries on with what is left.
void tellRouteRunError(Interaction& ui, const Error& e)
{
    if (e.number() == err::RecordLocked)
        ui.message(e.description(), QStringLiteral("Order Record Locked"), Buttons::Ok);
    else
        ui.message(QStringLiteral("Undefined Error: ") + QString::number(e.number()) +
                       QStringLiteral("\r\n\r\n") + e.description(),
                   QStringLiteral("Print Picklists"), Buttons::Ok);
}

int printRoutePicklists(PicklistPrinter& printer, const orders::OrderContext& context,
                        const RoutePickScreen& screen)
{
    Session& session = printer.session();
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    db::Database& db = session.mainDb();
    report::ReportControl& report = printer.report();
    // The control may still point at the preview window from an earlier print of a single order.
    report.setDestination(report::Destination::Printer);
    if (orders::mustReprintBeforeLeaving(context)) {
        orders::changedInvoice(ui);
        return 0;
    }
    // An empty selection means the user backed out: nothing has been cleared or reset yet, and 0
    // orders are reported.
    const auto selection = screen.pickChoose(picklistChoice(s, pickRouteEntries(db)));
    if (!selection) return 0;
    printer.ePickFileCount = 0;
    // Reset for each run, because the question below is asked only when an ePick path is set and a
    // "No" from an earlier run would otherwise persist.
    printer.ePickOnly = false;
    if (!s.ePickPath.isEmpty() &&
        ui.message(QStringLiteral("Print Pick List (If 'NO', just create ePick file)"),
                   QStringLiteral("Print Picklist / Create ePick File(s)"), Buttons::YesNo) == Answer::No)
        printer.ePickOnly = true;
    if (screen.clearOrderScreen) screen.clearOrderScreen();

    const bool labels = s.retailLabelMode != 0;
    const std::vector<std::int32_t> orders = pickListOrders(db, *selection, labels);
    if (orders.empty()) {
        ui.message(QStringLiteral("No Non-Printed Orders Found"), QStringLiteral("Picklist Printing"),
                   Buttons::Ok);
        return 0;
    }
    // A pricing option starting with "MU", in upper or lower case, limits the standard report to
    // sales categories 1 and 2.
    const bool twoCategories = s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU");
    // One object serves the whole run, so the labels of all orders collect in a single document.
    std::optional<RetailLabels> retail;
    if (labels) retail.emplace(db);
    int marked = 0;
    for (const std::int32_t order : orders) {
        // Declared outside the try so that the lock lasts until the end of this pass of the loop
        // and covers both the printing and the marking below.
        std::optional<orders::OrderLock> lock;
        try {
            lock.emplace(db, order);
        } catch (const Error& e) {
            tellRouteRunError(ui, e);
            continue;
        }
        // Stays false when printing throws or reports failure; the order is then left unmarked and
        // the run goes on with the next one.
        bool printed = false;
        try {
            printer.prepareReport(order, twoCategories);
            if (labels) {
                retail->printLabels(order);
                printed = true;
            } else {
                printed = printer.printPicklist(order);
            }
        } catch (const Error& e) {
            tellRouteRunError(ui, e);
        }
        if (!printed) continue;
        try {
            db::Transaction t(db);
            // A route run stores the user number plus 900, so user 12 is written as 912, while the
            // single-order command stores the plain 12.
            db::Row values{{QStringLiteral("OrderPickedBy_ID"), s.signedOnUserNumber + 900}};
            // When only ePick files were made, Picklist_Printed is left as it was, since no pick
            // list came out.
            if (!printer.ePickOnly) values.set(QStringLiteral("Picklist_Printed"), -1);
            if (!s.ePickPath.isEmpty()) values.set(QStringLiteral("ePickCreated"), -1);
            db.update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), order}}, values);
            t.commit();
            // Counted after the commit, so an order whose update failed is not in the returned
            // number.
            ++marked;
        } catch (const Error& e) {
            tellRouteRunError(ui, e);
        }
    }
    // The labels go out once, after the last order. The list of items without a count is told even
    // if that print failed.
    if (retail) {
        try {
            printer.printLabels(retail->document());
        } catch (const Error& e) {
            tellRouteRunError(ui, e);
        }
        tellItemsWithoutCount(ui, *retail);
    }
    if (!s.ePickPath.isEmpty() && printer.ePickFileCount != 0)
        ui.message(QStringLiteral("ePick Order Files Created = ") + QString::number(printer.ePickFileCount),
                   QStringLiteral("Print Picklists - ePick Order Processing"), Buttons::Ok);
    return marked;
}

} // namespace kx::picking
