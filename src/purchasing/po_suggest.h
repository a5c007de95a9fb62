#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "purchasing/po_quick.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx
namespace kx::report
{
class ReportControl;
}

namespace kx::purchasing
{

// What "Quick Item Entry" hands the suggested-order grid ("Create Purchase Order").
struct SuggestedOrderSetup {
    long vendor = 0;
    QuickItemCondition criteria;
    int sortOption = 1;       // 1 by sort number, 2 by description, else by vendor item number
    int vendorItemOption = 0; // 1: the vendor's cross-referenced items, with its pack and item number
    QString leadTime = QStringLiteral("0"), orderInterval = QStringLiteral("0"); // in weeks, as shown
    bool includeUnitSales = false;                                               // po_units.inf
};
// The grid's set-up for the PO's vendor and the record selection: the item condition, and the vendor's
// lead time and order interval in weeks.
SuggestedOrderSetup suggestedOrderSetup(db::Database& main, long vendor,
                                        const reports::PoSelection& selection, bool includeUnitSales);

// ---- The work table: this run's rows of the workstation's Inventory_Tmp (Run_Key)

// Takes away this run's rows.
void clearSuggestedOrder(db::Database& work, const QString& runKey);
// Fills the work table with the items of the set-up, quantities empty; with `msaDescriptions` an
// item's MSA description, where it has one, stands for its description. Returns the rows.
int fillSuggestedOrder(db::Database& main, db::Database& work, const QString& runKey,
                       const SuggestedOrderSetup& setup, bool msaDescriptions);

struct SuggestedRow {
    long row = 0; // Grid_Row: an item cross-referenced twice to the vendor has two rows
    long item = 0;
    QString vendorItem, upc, description, size;
    std::optional<double> caseCount, onHand;
    double pack = 0, counted = 0, unitsOnHand = 0;
    std::optional<double> qty;
};
// The rows in the grid's order.
std::vector<SuggestedRow> suggestedOrderRows(db::Database& work, const QString& runKey, int sortOption);
void setSuggestedQty(db::Database& work, const QString& runKey, long gridRow, std::optional<double> qty);
// The rows with a quantity other than 0, in the grid's order, for the transfer into the PO.
std::vector<GridQuantity> enteredQuantities(db::Database& work, const QString& runKey, int sortOption);

// Leaving the grid: when a quantity has been typed and not taken into the PO, asks "Quantities entered
// have not been updated. Are you sure that you want to Cancel ?" (No the default). True: leave.
bool mayLeaveSuggestedOrder(Interaction& ui, db::Database& work, const QString& runKey);

// ---- Figures of the items

// The quantities on order (Quantity_Ordered x Pack over every PO line) and the pending sales of full
// and of broken ("U") units, of every item at once, as of the moment the grid opens.
struct OrderSummaries {
    QHash<long, double> onOrder, pendingFull, pendingBroken;
    double onOrderOf(long item) const { return onOrder.value(item, 0); }
    // "Sales Pending (Full/Broken):" as shown: "3 / 0".
    QString pendingText(long item) const;
};
OrderSummaries loadOrderSummaries(db::Database& main);

// An item's reorder level, inactive mark and weekly sales, from this week (index 0) back eleven weeks;
// every value empty when the item has no history row.
struct ItemHistory {
    std::optional<double> reorderLevel;
    bool inactive = false;
    std::array<std::optional<double>, 12> weeks{}, units{};
};
ItemHistory itemHistory(db::Database& main, long item);

// A range of history columns chosen, first to last (0 "This Week" to 11).
struct WeekRange {
    int first = 0, last = 0;
};

// The average shown for the chosen weeks: without a range the eleven weeks before this one in full
// units; with one its columns, and, when unit sales are included, their broken units / pack to cents.
struct ShownAverage {
    int weeks = 0;
    Currency total;
    double average = 0;
    // "Length of Period (Weeks): 11   Units Sold: 110   AVG: 10"
    QString text() const;
};
ShownAverage shownAverage(const ItemHistory& history, std::optional<WeekRange> range, bool includeUnitSales,
                          double pack);

// The weeks the suggestion averages: all twelve, this week included, without a range; else the range's.
std::vector<std::optional<double>> suggestionWeeks(const ItemHistory& history,
                                                   std::optional<WeekRange> range);

// "Calculate Suggested Order": every row's Qty by the suggested-quantity rule, replacing what was typed.
// Returns the rows calculated.
int calculateSuggestedOrder(db::Database& main, db::Database& work, const QString& runKey,
                            const SuggestedOrderSetup& setup, const OrderSummaries& summaries,
                            std::optional<WeekRange> range);

// The item's posted sales between two days, both included: full units (any code but "U") and broken.
struct PeriodSales {
    double full = 0, broken = 0;
};
PeriodSales periodSales(db::Database& main, long item, const QDate& from, const QDate& to);
// The two typed dates of the date-range panel; a text that is no date is told ("Invalid starting date"
// or "Invalid ending date", titled "Invalid Date") and gives nullopt.
std::optional<std::pair<QDate, QDate>> periodDates(Interaction& ui, const QString& from, const QString& to);

// True while sugg_order_KX.rpt is in the folder.
bool suggestionReportAvailable(const QString& folder);
// Where the suggested order prints from: the folder the program runs in when it holds sugg_order_KX.rpt
// (a site's own), otherwise the data folder when it holds one (the default kestrix-init puts there);
// nullopt when neither does, and "Print Suggested Order" is not offered.
std::optional<QString> suggestionReportFolder(const QString& workingFolder, const QString& dataFolder);
// Prints the report of option 4013 (or sugg_order_KX.rpt) from the folder, the rows of this run of the
// grid (runKey) in the work table. A failure says "A printer error has occurred. Recall the order and
// try printing it again." titled "Error Number: " and its number.
bool printSuggestedOrder(Session& session, report::ReportControl& control, const QString& folder,
                         const QString& runKey);

} // namespace kx::purchasing
