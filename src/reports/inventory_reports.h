#pragma once

#include "reports/custom_report_list.h"
#include "reports/inventory_print.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
struct Settings;
} // namespace kx
namespace kx::db
{
class Database;
}
namespace kx::report
{
class ReportControl;
}

// The "Inventory Reports" screen's lists, its report families of price books, order forms and buyer's
// reports, the pending-quantity work table and the print run that puts them together.
namespace kx::reports
{

// The fixed lists of the screen, in list order.
const QStringList& rankReportTexts();                     // cboIRank, 7 entries
const QStringList& productListTexts();                    // Combo6, 23 entries
const QStringList& receivingLayoutTexts();                // Combo3, 20 entries
const QStringList& promotionReportTexts();                // Combo9, 4 entries
QStringList buyersReportTexts(bool twoLocationInventory); // Combo7, 13 entries

// The lists the screen reads when it opens. Custom reports and order forms are nullopt when neither
// their report group nor their list file has any.
struct InventoryReportLists {
    QStringList priceBookTypes; // "0", then "1" to "3" for each s_priceN.rpt in the data folder
    std::optional<std::vector<CustomReportEntry>> customReports; // at most 25
    std::optional<std::vector<CustomReportEntry>> orderForms;    // at most 24, after "Other Versions"
    std::vector<CustomReportEntry> specialVersions;              // at most 24, after "Not Selected"
    std::vector<CustomReportEntry> buyersGuides;                 // at most 25; never empty
};
InventoryReportLists loadInventoryReportLists(db::Database& db, const QString& dataFolder);

// The price books, product lists and order forms.
InventoryStep priceBookStep(const InventoryScreenValues& screen, const Settings& settings);
// The buyer's guide, the other buyers reports and the promotion listings.
InventoryStep buyersReportStep(const InventoryScreenValues& screen, const InventoryPrintJob& job,
                               const Settings& settings);
// The family step of the chosen option; the House Pricebook has none and prints its row's file.
InventoryStep inventoryFamilyStep(const InventoryScreenValues& screen, const ReportSelection& selection,
                                  const InventoryPrintJob& job, const Settings& settings);

// Rewrites Inventory_Pending in one transaction: a row for every item with its pending quantities on
// sales-order lines (credits that go back to stock count against them; direct-ship lines and other
// credits do not) and on purchase-order lines of positive quantity on regular orders, each split into
// units (delivery code "U") and the rest. Rows of items no longer in the item table keep their values.
// A second workstation's build waits until this one is done.
void buildInventoryPending(db::Database& db);

// Prints the chosen report: the selection's faults and a family's stop are told and print nothing;
// the buyer's guide rebuilds the pending table first when the setting asks for it (the window's
// progress frame shows meanwhile); then the dot-matrix variant, the printer, the report name notice
// and the run, whose failure is told titled "Report: " and the report file. True when it ran.
struct InventoryPrintHooks {
    std::function<void(bool shown)> buildingFrame; // "Building Buyers Guide Records ...."
};
bool printInventoryReport(Session& session, report::ReportControl& control,
                          const InventoryScreenValues& screen, const ReportSelection& selection,
                          const InventoryPrintHooks& hooks = {});

} // namespace kx::reports
