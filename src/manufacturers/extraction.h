#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "db/db.h"
#include "platform/error.h"

// The extraction behind the manufacturer windows: one week of posted tobacco sales into the work
// tables (manufacturers_data.h), split by deals into reportable lines with their 12-digit SKU, with the
// week's outlets and the item records of everything in stock or sold. The windows differ in a few
// steps; each hands its choices in, so one routine serves them all.
namespace kx::manufacturers
{

// What a window's extraction does at the steps where the windows differ. Values other windows need are
// added here as those windows come.
struct ExtractionChoices {
    // The week: the seven days that end on the ending date, whatever the starting date shows; or the
    // starting date to the ending date as typed.
    enum class Week { EndingSevenDays, AsTyped } week = Week::EndingSevenDays;
    // Route stock counts as stock (when the installation keeps route stock at all).
    bool routeStock = true;
    // The customers of status "NR" are listed before the run starts.
    bool listNonReported = true;
    // Sales lines: items of the projects "PM", "US" and "OT", with their pack and delivery code; or
    // (ProgramOfRun) those only when the request is combined, else the items of the request's program,
    // without pack and delivery code; or (ProgramOnly) only the items of the choices' `program`.
    enum class SalesLines {
        CombinedProjects,
        ProgramOfRun,
        ProgramOnly,
        // Every active item with a NACS code, whatever its program, with pack and delivery code.
        ActiveNacs
    } salesLines = SalesLines::CombinedProjects;
    // The program code of the ProgramOnly sales lines and item query ("PM", "US", ...): the window's
    // one program. A run whose program is chosen per request names it in the request.
    QString program;
    // Lines sold in units: those of projects other than "PM" are turned into the item's selling unit;
    // or every one; or none.
    enum class UnitLines { NonCigarette, Every, None } unitLines = UnitLines::NonCigarette;
    // A unit line whose item has no pack: left as sold, or made 0 at the price 0 and listed, or left as
    // sold and listed.
    enum class NoPack { AsSold, ZeroAndList, AsSoldAndList } noPack = NoPack::AsSold;
    // Deals and shippers: as the option `pmTrackingTables` says; or every line of an item with
    // components that is neither plain (0) nor promotional (2) is reported by its components, each
    // line by one path only.
    // Or (AsSold) every line as it was sold, its promotion number kept for its SKU, with no deal split.
    enum class Deals { ByTrackingOption, ComponentsOfDeals, AsSold } deals = Deals::ByTrackingOption;
    // The run stops with "No Records Found" when the week has no reportable line.
    bool stopWhenEmpty = true;
    // Item records: the stock of the quarter, the warehouse with or without route stock, by the run,
    // of the three projects. ProgramOfRun: the same stock of the projects the sales lines take, of the
    // request's vendor when it names one. ProgramOnly: of `program` alone, the quarter's stock or the
    // warehouse's.
    // ActiveNacs: one record for every active item with a NACS code, sold or not, with its stock, the
    // week's purchase receipts and its open purchase orders.
    enum class ItemQuery { Combined, ProgramOfRun, ProgramOnly, ActiveNacs } itemQuery = ItemQuery::Combined;
    // Items sold in the week but not in stock get their record too.
    bool secondItemPass = true;
    // An item record's category (Combined item rules): "003231" for every cigarette, the item's own for
    // the others; or the item's own for all.
    enum class Category { CigarettesFixed, AsStored } category = Category::CigarettesFixed;
    // What an item record takes of its item. Combined: shippers sized "SHIPPER*" are one record, the
    // reference UPC only when it is a number, the MSA category filled, the class text on every record.
    // Manufacturer: every deal by its contents, the chosen UPC or 0 when it is no number, the MSA
    // category as the class text and the price class's text only where that is empty.
    enum class ItemRules { Combined, Manufacturer } itemRules = ItemRules::Combined;
    // The status names every step and item; or only the four phases.
    bool detailedStatus = true;
    // The status names the step of promotion numbers kept from the sales lines too, which adds nothing
    // once they are cleared ("Extracting Data (PMExtractTable-Promo1) ....").
    bool promoOneStep = false;
    // An item record's `Sticks`: "0000" for a count longer than four characters, else zero-padded;
    // or zero-padded whatever its length. And whether the record keeps the item's `Cig_Sticks`.
    enum class Sticks { ZerosWhenLong, ZeroPadded } sticks = Sticks::ZerosWhenLong;
    bool keepCigSticks = true;
    // The outlets carry their phone.
    bool outletPhone = false;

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
        c.promoOneStep = true;
        return c;
    }
    // The manufacturer file window's (`Tracking`), for the program code "PM", "AC", "US" or "SM".
    static ExtractionChoices tracking(const QString& code)
    {
        ExtractionChoices c;
        c.week = Week::AsTyped;
        c.routeStock = false;
        c.listNonReported = false;
        c.salesLines = SalesLines::ProgramOnly;
        c.program = code;
        c.unitLines = code == QLatin1String("US") ? UnitLines::Every : UnitLines::None;
        c.deals = Deals::ComponentsOfDeals;
        c.itemQuery = ItemQuery::ProgramOnly;
        c.itemRules = ItemRules::Manufacturer;
        c.detailedStatus = false;
        return c;
    }
    // The INFOMETRICS window's file: the week's lines of active NACS items as sold, their stores with
    // phones, and every active NACS item.
    static ExtractionChoices infometrics()
    {
        ExtractionChoices c;
        c.listNonReported = false;
        c.salesLines = SalesLines::ActiveNacs;
        c.noPack = NoPack::AsSoldAndList;
        c.deals = Deals::AsSold;
        c.itemQuery = ItemQuery::ActiveNacs;
        c.secondItemPass = false;
        c.category = Category::AsStored;
        c.outletPhone = true;
        return c;
    }
    // The INFOMETRICS window's tobacco extraction (no file): the TOB window's, with the item records of
    // the request's program (not combined, no quarter) on the warehouse's stock alone, `Sticks`
    // zero-padded and no `Cig_Sticks`.
    static ExtractionChoices infometricsTobacco()
    {
        ExtractionChoices c;
        c.itemQuery = ItemQuery::ProgramOfRun;
        c.sticks = Sticks::ZeroPadded;
        c.keepCigSticks = false;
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
    bool ignoreAltDesc = false;   // ignore_alt_desc.inf, where the run heeds it: the same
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

// A failure while the item records were made: the item then in hand (empty when none) and the failure.
class ItemRecordError : public Error
{
public:
    ItemRecordError(QString item, const Error& cause)
        : Error(cause.number(), cause.description()), m_item(std::move(item))
    {
    }
    const QString& item() const { return m_item; }

private:
    QString m_item;
};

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
// A refusal of an item record's own is an ItemRecordError; the tables then stay as the run before left
// them, as they do on any other failure (told as it is, naming no item).
ExtractionResult fillWorkTables(db::Database& main, const ExtractionChoices& choices,
                                const ExtractionRequest& request, const StatusText& status);

} // namespace kx::manufacturers
