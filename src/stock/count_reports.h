#pragma once

#include "common/item_selection.h"
#include "db/db.h"

#include <QDate>

#include <QString>
#include <array>
#include <vector>

namespace kx::stock
{

// The report entries of the count grids' "Reports" menu.
enum class CountReport { Exceptions, Valuation, TotalOunces, SpotCheck, LastQuarter, ShelfLabels };

common::OptionsUse optionsUse(CountReport report);

// What the entries read besides the dialog's answer.
struct CountReportContext {
    bool valueAtList = false;     // valueAtList.inf in the program folder
    QString inventoryValueReport; // the valuation reports' suffix
    bool unitGrid = false;        // the grid in full and broken units
};

// One report run: the file (a name in the data folder), the selection formula, formulas 0 to 3 and
// sort fields 0 to 2. Every run starts from an empty request, so nothing of an earlier run carries
// over to the next.
struct CountReportRequest {
    QString file;
    QString selection;
    std::array<QString, 4> formulas;
    std::array<QString, 3> sortFields;
    bool buildAvailable = false; // the valuation of available stock: the status rows come first
    bool showName = true;        // "Report Name: " before printing, when the setting asks for it
};
CountReportRequest countReportRequest(CountReport report, const common::InventoryReportOptions& options,
                                      const CountReportContext& context);

// The saved stock snapshots of invHistory.mdb ("W" weekly, "M" monthly): each date once, ascending.
std::vector<QDate> rollbackDates(db::Database& history, bool weekly);
// "Stored Values" of a snapshot, valued at cost 0 base, 1 net or 2 average.
struct RollbackRequest {
    QString file, formula, selection;
};
RollbackRequest rollbackRequest(bool twoLocations, int cost, const QDate& date, bool weekly);

} // namespace kx::stock
