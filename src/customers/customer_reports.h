#pragma once

#include "data/catalogue.h"
#include "reports/data_selection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

namespace kx
{
class Session;
namespace db
{
class Database;
}
} // namespace kx

namespace kx::customers
{

// The reports of the customer reports window, one per radio button (Option1 .. Option12).
enum class CustomerReport {
    Listing = 1,
    Aging,
    ContractPricing,
    OrderForm,
    MailingLabels,
    SalesSummary,
    RouteList,
    OpenItem,
    DiscountList,
    Ranking,
    Custom,
    LastPurchases
};

// The record selection, as the selection screens give it.
using RecordSelection = reports::ReportSelection;

// The text of a failed check of the selection (a box that holds no whole number, a date that is no
// date), naming the box; nullopt when every value may go into a formula.
std::optional<QString> checkSelection(const RecordSelection& sel);

// What the window knows of the chosen report beyond the selection.
struct ReportChoice {
    CustomerReport report = CustomerReport::Listing;
    int listPosition = 0;         // the drop-down beside the button; -1 when it shows no entry
    bool checked = false;         // the check box beside the button
    QString fileAtClick;          // the report file the last button click set (empty: none)
    QString listRowFile;          // File_Name of the report-list row (sales summary, ranking)
    QString customFile;           // the custom report's file
    QString routeChoice;          // the route list's text (route list report)
    int labelCount = 1;
    QString customerRouteReport;  // setting: the route list's own file, when set
    bool miscDbPresent = false;
    // Descriptions of sales categories 0 to 12, as stored when the window opened.
    std::array<QString, 13> categoryDescriptions;
};

struct ComposedReport {
    QString file;      // name of the report file in the data folder
    QString selection; // the final selection formula
    std::map<int, QString> formulas; // named formulas by position; positions 0 to 6 are always present
    bool fillLabelTable = false;     // the label work table must be filled first
};

// The warning shown when the chosen report needs a drop-down entry and none is shown.
std::optional<QString> missingChoiceWarning(const ReportChoice& choice);

// The report file, selection formula and named formulas of a print of the customer reports window.
ComposedReport composeCustomerReport(const ReportChoice& choice, const RecordSelection& sel);

// The shared conditions the reports are composed of, exposed for the tests of their texts.
QString statusCondition(const RecordSelection& sel, bool leadingAnd);
QString rangeCondition(const RecordSelection& sel);
QString tailCondition(const RecordSelection& sel);

// Label work table: table customer in Kestrix_misc.mdb. Each workstation keeps its own rows (field
// Workstation), so two workstations printing labels at once do not print each other's copies.
const db::TableDef& labelTableDef();
// Empties this workstation's rows and fills them with `copies` copies of every customer.
void loadLabelCustomers(db::Database& main, db::Database& misc, int workstation, int copies);
// Named formula that selects this workstation's rows in the multi-copy label report.
QString labelWorkstationFormula(int workstation);
constexpr int labelWorkstationFormulaPosition = 19;

// Report-list rows ("report" table) of the fixed reports that take their file from the list.
struct ReportListRow {
    QString title;
    QString file;
    QString description;
};
const std::vector<ReportListRow>& customerReportListRows();

// The tables the reports read, their report-list rows and default report definitions.
void registerCustomerReportData(data::Catalogue& c);

// Runs a composed report as the window's print step does from its printer choice on: the dot-matrix
// variant, the printer, the report name notice, the run and its error box. Fills the label work
// table when the report needs it. Returns true when the report ran.
bool printCustomerReport(Session& session, const ComposedReport& report, int labelCount);

} // namespace kx::customers
