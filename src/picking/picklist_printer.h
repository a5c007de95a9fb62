#pragma once

#include "picking/pick_selection.h"
#include "reportengine/report.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Error;
class Session;
namespace print
{
class TextDocument;
}
namespace orders
{
struct OrderContext;
}
} // namespace kx

// Pick lists for the order on screen ("&Print Picklist") and for whole routes ("&Print Picklist(s)"),
// through the pick-list report, the same report in landscape, or the built-in text pick list. Each
// print first writes the order's tax-stamping file and its electronic picking file; the order is
// marked as pick-listed once its pick list printed or showed.
namespace kx::picking
{

// What pick-list printing needs of the screen and of parts built elsewhere. Each may be empty.
struct PicklistHooks {
    // Where the route run's retail labels go (one document for the whole run); by default the
    // printer at reportPrinterIndex.
    std::function<void(const print::TextDocument&)> printLabels;
    // Where a text pick list goes; by default the printer at picklistPrinterIndex.
    std::function<void(const print::TextDocument&)> printText;
    // Runs the report control; by default report::ReportControl::run().
    std::function<void(report::ReportControl&)> run;
};

// How the screen prints pick lists, as it read it when it opened.
struct PicklistSetup {
    QString pickReport;     // Picklist_FileName of the settings row
    bool landscape = false; // Picklist_Landscape.inf is in the data folder
};

// The pick-list printer of one command run: it holds the report control Pickrpt and the run's ePick
// choices, and prints one order at a time.
class PicklistPrinter
{
public:
    PicklistPrinter(Session& session, report::ReportControl& pickrpt, PicklistSetup setup,
                    PicklistHooks hooks = {});

    // printPicklist: the order's exports, then its pick list. False when the pick list failed (the
    // failure has been told); true when it printed or showed. When the run prints none (ePickOnly), true
    // only when the order's ePick files were written.
    // A failure of the text pick list is thrown to the caller.
    bool printPicklist(std::int32_t order);

    // Points the report at the order: formulas, selection (only sales categories 1 and 2 when asked)
    // and the definition file.
    void prepareReport(std::int32_t order, bool categoriesOneAndTwo);

    bool isText() const;
    Session& session() { return m_session; }
    report::ReportControl& report() { return m_report; }
    // verifyEPICK_EXISTING: 99 when a device has the order's picking files in progress or returned.
    int ePickState(std::int32_t order);
    // The route run's label document to its printer.
    void printLabels(const print::TextDocument& labels);
    bool skipEPick = false;
    bool ePickOnly = false;
    int ePickFileCount = 0;

private:
    void printText(std::int32_t order);
    bool printLandscape(std::int32_t order);
    bool runReport();
    void writeTaxRight(std::int32_t order);

    Session& m_session;
    report::ReportControl& m_report;
    PicklistSetup m_setup;
    PicklistHooks m_hooks;
};

// updatePickFlag: the order marked as pick-listed by the user, and as sent to the picking devices when
// they are in use. Tells its own failure ("Error updating Order Header/Picklist Flag.").
void updatePickFlag(Session& session, std::int32_t order, std::int32_t tempUser);
// updateLabelFlag: the order's section labels are printed. Tells its own failure.
void updateLabelFlag(Session& session, std::int32_t order);

// What the current-order command needs of the screen.
struct CurrentPickScreen {
    bool preview = false; // "When Printing Picklist (Preview to screen)" is checked
    std::function<void()> refreshDetail;
    std::function<void()> clearOrderScreen;
};

// "&Print Picklist": the pick list of the order on screen, to the preview or the printer; the order is
// marked once it printed or showed; the screen is cleared after it, whatever happened.
void printCurrentPicklist(PicklistPrinter& printer, const orders::OrderContext& context,
                          const CurrentPickScreen& screen);

// What the route run needs of the screen.
struct RoutePickScreen {
    std::function<std::optional<PickSelection>(const PickChooseInput&)> pickChoose;
    std::function<void()> clearOrderScreen;
};

// "&Print Picklist(s)": every chosen order, highest stop first for one route; each order is held with
// the record lock while it prints (one held elsewhere is told and skipped) and marked in a transaction
// of its own. Returns the number of orders marked.
int printRoutePicklists(PicklistPrinter& printer, const orders::OrderContext& context,
                        const RoutePickScreen& screen);

// The pick-list route run's failure box: "Order Record Locked" for a locked order, else "Undefined
// Error: " with the number and the description, titled "Print Picklists".
void tellRouteRunError(Interaction& ui, const Error& e);

} // namespace kx::picking
