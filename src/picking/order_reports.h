#pragma once

#include "common/date_prompts.h"
#include "picking/pick_selection.h"
#include "reports/quick_select.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace kx
{
class Interaction;
namespace report
{
class ReportControl;
}
} // namespace kx

// The order screen's order and route reports: what each entry sets on its report control before the
// run (every value its report uses, so nothing an earlier entry set carries over) and what it clears.
namespace kx::picking
{

// The definitions of the order screen's order, summary and route reports a new data folder starts with
// (the return copy for the default pick-list name PICKLIST).
QStringList orderReportFiles();

// ---- Reports without a dialog

enum class OrderReport {
    AllOrders,
    NonInvoiced,
    EmptyOrders,
    GroupByOrder,
    GroupByItem,
    LostByItem,
    LostByCustomer
};
QString orderReportFile(OrderReport r);
// Whether the entry first stops at an invoice changed but not printed again.
bool checksChangedInvoice(OrderReport r);
// Report file (in the data folder), selection formula, and formulas 0 and 1 emptied.
void setUpOrderReport(report::ReportControl& control, const QString& dataFolder, OrderReport r);

// ---- Date-range reports

enum class DateRangeReport { DeletedOrders, ChangedInvoices, UpdatedDiscrepancies };
common::DateRangeMode dateRangeModeOf(DateRangeReport r);
QString dateRangeReportFile(DateRangeReport r);
// "{invoices_changed.Invoice_Date} >= Date (2024,5,5) AND {invoices_changed.Invoice_Date} <= Date
// (2024,5,31)"
QString dateRangeFormula(DateRangeReport r, const QDate& start, const QDate& end);
// Report file, selection formula and the sort fields of the sort choice (1 to 3).
void setUpDateRangeReport(report::ReportControl& control, const QString& dataFolder, DateRangeReport r,
                          const QDate& start, const QDate& end, int sortOption);
// The selection formula and the sort fields the entry set, emptied after its run.
void clearDateRangeReport(report::ReportControl& control);

// ---- The order's return copy

// The pick-list report's "_RMA" form in the data folder (PICK gives PICK_RMA.rpt), on the screen; pricing
// options beginning "MU" print sales categories 1 and 2 only.
void setUpRmaCopy(report::ReportControl& control, const QString& dataFolder, const QString& pickReport,
                  std::int32_t order, const QString& pricingOption);
// Runs it; "Format not found." for a missing file, nothing for error 0, else the printer message.
void printRmaCopy(report::ReportControl& control, Interaction& ui);

// ---- Route reports

// "Route Orders": ord_pend_route.rpt over the dialog's route filter (none for all routes).
void setUpRouteOrders(report::ReportControl& control, const QString& dataFolder, const PickSelection& s);
// "Route Manifest" and "Route Collections": the report file the dialog chose, its filter and, for the
// collections, formula 0 naming the route or day.
void setUpRouteManifest(report::ReportControl& control, const QString& dataFolder, const PickSelection& s);

// The hazardous-materials manifest of the invoiced orders of a section, of one route or "ALL"; the
// section's apostrophes doubled so that it stays one text. nullopt for a section of blanks.
std::optional<QString> hazMatFormula(const QString& route, const QString& section);
void setUpHazMat(report::ReportControl& control, const QString& dataFolder, const QString& formula);

// ---- The remote price-override report ("Remote Order Price Overrides")

// The lines whose override code marks a price the sender overrode (1000 and above), narrowed by the
// selection's category, class and salesperson codes and, when asked, to orders not yet invoiced.
QString overrideSelectionFormula(const reports::OrderSummarySelection& s);
// The heading text: "Version: Detail  Category: All   Class: All   Salesman: All  All Orders".
QString overrideSpecs(const reports::OrderSummarySelection& s);
// ord_overrides.rpt with formulas 0 ("detailSum='D'") and 1 (the heading) and the selection formula.
void setUpOverrideReport(report::ReportControl& control, const QString& dataFolder,
                         const reports::OrderSummarySelection& s);
// The formulas and the selection formula emptied after the run.
void clearOverrideReport(report::ReportControl& control);

} // namespace kx::picking
