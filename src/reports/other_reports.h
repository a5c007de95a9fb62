#pragma once

#include "reports/data_selection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kx
{
class Session;
namespace db
{
class Database;
}
namespace report
{
class ReportControl;
}
} // namespace kx

// The "Other Reports" window's reports over the posted invoices (sales tax, deposits, cigarette
// taxes, the updated invoice history family, charges) and its few lists: what a print of its choices
// and a record selection hands the report control.
namespace kx::reports
{

// The report choices of the window, one per radio button.
enum class OtherReport {
    SalesTax,
    Deposit,
    NysPrepaidCig,
    CigTax,
    InvoiceHistory,
    VendorListing,
    Custom,
    DeliveryCharges,
    OtherCharges
};

// A row of the report table's groups: its title in the lists and the report file it prints.
struct ReportGroupRow {
    QString title;
    QString file;
};
// The rows of one group of the report table in title order, at most `limit` of them.
std::vector<ReportGroupRow> reportGroupRows(db::Database& db, int group, int limit);

// The sales categories by number, each description without its apostrophes (as the category slots
// and the category names of the history reports read them).
struct SalesCategoryName {
    int number = 0;
    QString name;
};
std::vector<SalesCategoryName> salesCategoryNames(db::Database& db);

// What the window reads when it opens: the custom reports of "OtherRept.txt" (title and file per
// line), the cigarette tax versions (group 7) and special versions of the history report (group 10)
// of the report table, and the category names in upper case by number.
struct OtherReportLists {
    std::vector<ReportGroupRow> custom, cigTaxVersions, specialVersions;
    std::array<QString, 13> categoryNames;
};
OtherReportLists loadOtherReportLists(db::Database& db, const QString& dataFolder);

// The entries of the history list, in the list's order.
const QStringList& historyReportEntries();
// The totals of the sales tax report and the bases of the cost-select versions, in their lists' order.
const QStringList& salesTaxTotalsEntries();
const QStringList& costBasisEntries();

// The most entries the custom, cigarette tax and special-version lists keep.
constexpr int maxOtherReportListEntries = 25;
// How many formula slots every print empties first.
constexpr int otherReportSlots = 17;

// The window's choices at a print, beyond the record selection.
struct OtherReportChoice {
    OtherReport report = OtherReport::SalesTax;
    int salesTaxTotals = 0;     // "State Totals", "County Totals", "City Totals", "ALL Totals"
    bool summary = true;        // "Summary"
    bool suppressNoTax = true;  // "Detail: Supress Invoices w/No Tax"
    QString cigTaxFile;         // the chosen cigarette tax version's file; empty: the standard one
    bool byVendorGroup = false; // "by Vendor Group"
    bool customChosen = false;  // an entry of the custom list is shown
    QString customFile;
    int historyEntry = 0;        // position in the history list
    QString specialVersionFile;  // a special version chosen: its file
    int costSelect = 0;          // 0 "Not Selected", 1 "Customer", 2 "Salesperson"
    int costBasis = 0;           // "Base Cost", "Net Cost", "AVG Cost"
    bool summaryVersion = false; // "Summary Version if Available"
    // The category names as the window read them when it opened (upper case, no apostrophes), by
    // number, and the categories read afresh for the category slots.
    std::array<QString, 13> categoryNames;
    std::vector<SalesCategoryName> categories;
    QString invoiceHistoryProfitReport; // the site's own "Salesman w/Profit" file, when set
    QString otherChargesReport;         // the site's own "Other Charges" file, when set
};

// What a print hands the report control: the file in the data folder, the selection formula and the
// formula slots 0 to 16 (empty ones empty the slot).
struct OtherReportRun {
    QString file;
    QString selection;
    std::array<QString, otherReportSlots> formulas;
};

// The box that stops a print before anything runs: a range box of the selection that holds no
// number or a date box no date (only the boxes these reports read count), or "Custom Reports" without
// an entry. nullopt: the print goes on.
std::optional<QString> otherReportWarning(const OtherReportChoice& choice, const ReportSelection& selection);

// The base selection over the posted invoices of the selection, and the range legend of slot 0.
struct InvoiceSelection {
    QString formula;
    QString legend;
};
InvoiceSelection postedInvoiceSelection(const ReportSelection& selection);

// The report file, selection formula and formula slots of a print.
OtherReportRun composeOtherReport(const OtherReportChoice& choice, const ReportSelection& selection);

// Hands a composed print to the report control: every slot, the selection and the file in the data
// folder (the dot-matrix choice aside).
void applyOtherReport(report::ReportControl& control, const OtherReportRun& run);

// Runs a composed print as the window does: the dot-matrix variant on the report printer when there
// is one (the user told first), else the default printer; the report name box when it is asked for;
// on a failure the box "An error occurred during printing". False when the report did not run.
bool printOtherReport(Session& session, report::ReportControl& control, const OtherReportRun& run);

} // namespace kx::reports
