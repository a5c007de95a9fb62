#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db.h"

// The extraction behind the manufacturer windows: one week of posted tobacco sales into the work
// tables (manufacturers_data.h), split by deals into reportable lines with their 12-digit SKU, with the
// week's outlets and the item records of everything in stock or sold. The windows differ in a few
// steps; each hands its choices in, so one routine serves them all.
namespace kx::manufacturers
{

// What a window's extraction does at the steps where the windows differ. Values other windows need are
// added here as those windows come.
struct ExtractionChoices {
    // The week: the seven days that end on the ending date, whatever the starting date shows.
    enum class Week { EndingSevenDays } week = Week::EndingSevenDays;
    // Route stock counts as stock (when the installation keeps route stock at all).
    bool routeStock = true;
    // The customers of status "NR" are listed before the run starts.
    bool listNonReported = true;
    // Sales lines: items of the projects "PM", "US" and "OT", with their pack and delivery code.
    enum class SalesLines { CombinedProjects } salesLines = SalesLines::CombinedProjects;
    // Lines sold in units: those of projects other than "PM" are turned into the item's selling unit.
    enum class UnitLines { NonCigarette } unitLines = UnitLines::NonCigarette;
    // Deals and shippers: as the option `pmTrackingTables` says.
    enum class Deals { ByTrackingOption } deals = Deals::ByTrackingOption;
    // The run stops with "No Records Found" when the week has no reportable line.
    bool stopWhenEmpty = true;
    // Item records: the stock of the quarter, the warehouse with or without route stock, by the run.
    enum class ItemQuery { Combined } itemQuery = ItemQuery::Combined;
    // Items sold in the week but not in stock get their record too.
    bool secondItemPass = true;

    // The RAZEZEZU TOB window's.
    static ExtractionChoices tob() { return {}; }
};

struct ExtractionRequest {
    QDate startDate; // as the window shows it; the choices may take another
    QDate endDate;
    bool quarter = false;         // the stock is the last quarter-end's
    bool routeStock = false;      // route stock is added to the warehouse's (installation and window)
    bool pmTrackingTables = true; // option 1: shippers reported whole
    bool altItemNumbers = false;  // option 5008: descriptions never from AltDesc
};

struct ExtractionResult {
    int reportableLines = 0; // rows of PMExtractTable
    int itemRecords = 0;     // rows of PMUirTable (ttlUIR)
    int outlets = 0;         // rows of PMRoiTable
};

using StatusText = std::function<void(const QString&)>;

// The first day of the week that ends on `end`.
inline QDate weekStart(const QDate& end)
{
    return end.addDays(-6);
}

// The work tables for this run alone, in the whole installation, until the lock goes: every
// manufacturer extraction empties and refills the same tables. 3260 while another run holds them.
db::RecordLock holdWorkTables(db::Database& main);

// The customers not reported to the manufacturer (status "NR", trimmed, any letter case): number and name.
std::vector<std::pair<long, QString>> nonReportedCustomers(db::Database& main);

// Empties the work tables and fills them for the week, all in one transaction, so a run stopped
// halfway leaves the tables of the run before. A week without reportable lines leaves the sales
// lines and no outlet or item record. `Inventory` is only read: route stock is summed into the run.
ExtractionResult fillWorkTables(db::Database& main, const ExtractionChoices& choices,
                                const ExtractionRequest& request, const StatusText& status);

} // namespace kx::manufacturers
