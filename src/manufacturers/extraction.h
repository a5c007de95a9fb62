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
    // Sales lines: items of the projects "PM", "US" and "OT", with their pack and delivery code; or
    // (ProgramOfRun) those only when the request is combined, else the items of the request's program,
    // without pack and delivery code.
    enum class SalesLines { CombinedProjects, ProgramOfRun } salesLines = SalesLines::CombinedProjects;
    // Lines sold in units: those of projects other than "PM" are turned into the item's selling unit.
    enum class UnitLines { NonCigarette } unitLines = UnitLines::NonCigarette;
    // A unit line whose item has no pack: left as sold, or made 0 at the price 0 and listed.
    enum class NoPack { AsSold, ZeroAndList } noPack = NoPack::AsSold;
    // Deals and shippers: as the option `pmTrackingTables` says.
    enum class Deals { ByTrackingOption } deals = Deals::ByTrackingOption;
    // The run stops with "No Records Found" when the week has no reportable line.
    bool stopWhenEmpty = true;
    // Item records: the stock of the quarter, the warehouse with or without route stock, by the run.
    // ProgramOfRun: the warehouse stock of the projects the sales lines take, of the request's vendor
    // when it names one.
    enum class ItemQuery { Combined, ProgramOfRun } itemQuery = ItemQuery::Combined;
    // Items sold in the week but not in stock get their record too.
    bool secondItemPass = true;
    // An item record's category: "003231" for every cigarette, the item's own for the others; or the
    // item's own for all.
    enum class Category { CigarettesFixed, AsStored } category = Category::CigarettesFixed;

    // The RAZEZEZU TOB window's.
    static ExtractionChoices tob() { return {}; }
    // The RAZEZEZU window's: the inventory-only file has no sales pass and goes on without sales.
    static ExtractionChoices razezezu(bool inventoryOnly)
    {
        ExtractionChoices c;
        c.routeStock = false;
        c.listNonReported = false;
        c.salesLines = SalesLines::ProgramOfRun;
        c.noPack = NoPack::ZeroAndList;
        c.stopWhenEmpty = !inventoryOnly;
        c.itemQuery = ItemQuery::ProgramOfRun;
        c.secondItemPass = !inventoryOnly;
        c.category = Category::AsStored;
        return c;
    }
};

struct ExtractionRequest {
    QDate startDate; // as the window shows it; the choices may take another
    QDate endDate;
    bool quarter = false;         // the stock is the last quarter-end's
    bool routeStock = false;      // route stock is added to the warehouse's (installation and window)
    bool pmTrackingTables = true; // option 1: shippers reported whole
    bool altItemNumbers = false;  // option 5008: descriptions never from AltDesc
    // The program-of-run choices: the projects "PM", "US" and "OT" together, or the one program.
    bool combined = true;
    QString program = QStringLiteral("PM");
    long vendor = 0; // items of this primary vendor only; 0 all
};

// A line sold in units of an item without a pack, reported as 0 at the price 0.
struct NoPackLine {
    long customer = 0;
    long item = 0;
    double quantity = 0; // as sold
};

struct ExtractionResult {
    int reportableLines = 0; // rows of PMExtractTable
    int itemRecords = 0;     // rows of PMUirTable (ttlUIR)
    int outlets = 0;         // rows of PMRoiTable
    std::vector<NoPackLine> noPackLines;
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
