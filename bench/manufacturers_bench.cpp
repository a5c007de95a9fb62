/*
 * Times the writing of four manufacturer files: TOB, the RAZEZEZU combined file, PM and A.D.A.M.S.
 * Each benchmark creates a fresh data folder per pass and seeds it with the timer paused, then
 * times a single call and copies totals from its result into counters. The first three start from
 * posted sales lines, while the last starts from work tables that are already filled and so
 * measures the writing step alone. Seeded dates and request dates are separate literals that have
 * to agree, here the week ending 2026-01-31.
 */
#include "bench_data_folder.h"
#include "manufacturers/rid_file.h"
#include "manufacturers/sku.h"
#include "manufacturers/razezezu_run.h"
#include "manufacturers/tob_run.h"
#include "manufacturers/tracking_run.h"

#include <benchmark/benchmark.h>

// A week of a large distributor: 190,000 posted lines, 40,000 of them tobacco, over 3,000 items (a
// third of them tobacco, with deals and shippers) and 1,500 outlets, must become its TOB file in under
// 30 seconds, question to summary. The RAZEZEZU combined file of a week of 40,000 program lines over
// 3,000 stocked program items (deals with components among them) and 1,500 outlets: under 10 seconds.
namespace
{

constexpr int kItems = 3000;
constexpr int kOutlets = 1500;
constexpr int kLines = 190000;
constexpr int kTobaccoLines = 40000;

// Items 1 to tobaccoItems are tobacco and the rest are not; the first kTobaccoLines lines sell the
// former, later ones the latter. When tobaccoItems equals kItems, lineCount must not exceed
// kTobaccoLines, because the item formula for later lines would then take a remainder by zero.
void seedWeek(kx::bench::BenchDataFolder& data, int tobaccoItems = kItems / 3, int lineCount = kLines)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    const char* projects[] = {"PM", "US", "OT"};
    std::vector<QVariantList> items;
    for (int i = 1; i <= kItems; ++i) {
        const bool tobacco = i <= tobaccoItems;
        // The test for 50 comes first, so item 850, a multiple of both 50 and 17, gets 3 and not
        // 2. Code 3 must fall on the same items as the component loop below, which also steps by
        // 50.
        const int promo = !tobacco ? 0 : i % 50 == 0 ? 3 : i % 17 == 0 ? 2 : 0;
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), tobacco ? projects[i % 3] : "FL", 10, promo,
                         i % 100 == 0 ? QStringLiteral("SHIPPER*") : QStringLiteral("20CT"), 20 + i % 40,
                         QStringLiteral("0123%1").arg(i), 200});
    }
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Project_Identifier", "Pack", "Cig_Promo_Code", "Size",
                   "Inventory_Onhand", "Upc_Number", "Cig_Sticks"},
                  items);
    std::vector<QVariantList> components;
    // Deal 50 consists of one of item 49, two of 48 and three of 47. Components are never
    // multiples of 50, so no deal contains another deal.
    for (int deal = 50; deal <= tobaccoItems; deal += 50)
        for (int c = 1; c <= 3; ++c)
            components.push_back({deal, deal - c, c});
    db.insertMany(QStringLiteral("Inventory_Components"), {"Item_Number", "Component_Number", "Quantity"},
                  components);
    std::vector<QVariantList> outlets;
    for (int c = 1; c <= kOutlets; ++c)
        outlets.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                           QStringLiteral("ALBANY"), QStringLiteral("NY"), QStringLiteral("12205-1234"),
                           c % 97 == 0 ? QStringLiteral("NR") : QStringLiteral("A")});
    db.insertMany(QStringLiteral("Customer"),
                  {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip", "C_Status"}, outlets);
    std::vector<QVariantList> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    const QDate end(2026, 1, 31);
    for (int n = 0; n < lineCount; ++n) {
        const bool tobacco = n < kTobaccoLines;
        const int item = tobacco ? 1 + n % tobaccoItems : tobaccoItems + 1 + n % (kItems - tobaccoItems);
        // n % 7 spreads the lines over 2026-01-25 to 2026-01-31. Every eleventh line is a return
        // of one unit, the others sell two, and every ninth carries delivery code U.
        lines.push_back({1 + n % kOutlets, item, 100000 + n / 20, end.addDays(-(n % 7)), 1 + n % 5,
                         n % 11 == 0 ? -1.0 : 2.0, n % 9 == 0 ? QStringLiteral("U") : QString()});
    }
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date", "Price", "Quantity_Shipped",
                   "Delivery_Code"},
                  lines);
    tx.commit();
}

void BM_TobFileOfALargeWeek(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedWeek(data);
        kx::manufacturers::TobWindowState window;
        kx::manufacturers::TobRequest request;
        // Must stay equal to the end date in seedWeek, since the seeded lines cover just the seven
        // days up to it.
        request.endDate = QDate(2026, 1, 31);
        state.ResumeTiming();
        const auto outcome = kx::manufacturers::runTob(*data.session, request, window, {}, {});
        state.PauseTiming();
        // SkipWithError marks the run as failed but does not leave the loop body, so the lines
        // below still execute.
        if (outcome.end != kx::manufacturers::TobEnd::Written) state.SkipWithError("no file written");
        state.counters["PUR"] = outcome.file.totals.pur;
        state.counters["BID"] = outcome.file.totals.bid;
        // Google Benchmark expects a running timer when the loop body ends, so each pause needs
        // its matching resume, on the failure path too.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TobFileOfALargeWeek)->Unit(benchmark::kSecond)->Iterations(1);

void BM_RazezezuFileOfALargeWeek(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        // Makes all 3,000 items tobacco and stops at 40,000 lines, so the remainder by zero in
        // seedWeek is never reached. This gives 60 deals with 180 component rows, against 20 and
        // 60 with the defaults.
        seedWeek(data, kItems, kTobaccoLines);
        kx::manufacturers::RazezezuRunRequest request;
        request.endDate = QDate(2026, 1, 31);
        request.programText = QStringLiteral("RAZEZEZU: COMBINED FILE");
        // Code and header are looked up from the program text, so the three request fields cannot
        // disagree.
        const auto program = kx::manufacturers::razezezuProgram(request.programText);
        request.code = program.code;
        request.header = program.header;
        request.combined = true;
        state.ResumeTiming();
        const auto outcome = kx::manufacturers::runRazezezu(*data.session, request, {}, {});
        state.PauseTiming();
        if (outcome.end != kx::manufacturers::RazezezuEnd::Written) state.SkipWithError("no file written");
        state.counters["PUR"] = outcome.file.totals.pur;
        state.counters["BID"] = outcome.file.totals.bid;
        state.counters["lines"] = outcome.extraction.reportableLines;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RazezezuFileOfALargeWeek)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// A PM week: 30,000 cigarette lines over 2,000 items (some deals) and 1,500 outlets must become its PM
// file in under 15 seconds, question to summary.
namespace
{

// Same pattern as seedWeek, but with PM items throughout, a fixed price and no outlet status or
// delivery code.
void seedPmWeek(kx::bench::BenchDataFolder& data)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    // The UPC is a 7-digit prefix plus the item number padded to five digits, so it is 12 digits
    // long: item 1 becomes 028200000001.
    for (int i = 1; i <= 2000; ++i)
        items.push_back({i, QStringLiteral("CIG %1").arg(i), "PM", 10, i % 50 == 0 ? 3 : i % 17 == 0 ? 2 : 0, 1,
                         20 + i % 40, QStringLiteral("0282000%1").arg(i, 5, 10, QLatin1Char('0')), 200});
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Project_Identifier", "Pack", "Cig_Promo_Code", "Sales_Category",
                   "Inventory_Onhand", "Upc_Number", "Cig_Sticks"},
                  items);
    std::vector<QVariantList> components;
    for (int deal = 50; deal <= 2000; deal += 50)
        for (int c = 1; c <= 3; ++c)
            components.push_back({deal, deal - c, c});
    db.insertMany(QStringLiteral("Inventory_Components"), {"Item_Number", "Component_Number", "Quantity"},
                  components);
    std::vector<QVariantList> outlets;
    for (int c = 1; c <= 1500; ++c)
        outlets.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                           QStringLiteral("ALBANY"), QStringLiteral("NY"), QStringLiteral("12205-1234")});
    db.insertMany(QStringLiteral("Customer"), {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip"},
                  outlets);
    std::vector<QVariantList> lines;
    const QDate end(2026, 1, 31);
    // Outlet and item repeat together after 6,000 lines, so 30,000 lines give 6,000 pairs with
    // five lines each. At most one of the five is a return, so a pair nets 10 or 7 units and never
    // cancels out.
    for (int n = 0; n < 30000; ++n)
        lines.push_back({1 + n % 1500, 1 + n % 2000, 200000 + n / 20, end.addDays(-(n % 7)), 55.0,
                         n % 11 == 0 ? -1.0 : 2.0});
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date", "Price", "Quantity_Shipped"}, lines);
    tx.commit();
}

void BM_PmFileOfAWeek(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedPmWeek(data);
        kx::manufacturers::TrackingRequest request;
        request.programText = QStringLiteral("PM Stars");
        request.endDate = QDate(2026, 1, 31);
        // Six days back makes a seven-day span with both ends counted, matching the n % 7 offsets
        // in seedPmWeek.
        request.startDate = request.endDate.addDays(-6);
        state.ResumeTiming();
        const auto outcome = kx::manufacturers::runTracking(*data.session, request,
                                                            kx::manufacturers::TrackingHooks::built(), {}, {});
        state.PauseTiming();
        if (outcome.end != kx::manufacturers::TrackingEnd::Written) state.SkipWithError("no file written");
        state.counters["UIR"] = outcome.filled.itemRecords;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PmFileOfAWeek)->Unit(benchmark::kSecond)->Iterations(1);

// The A.D.A.M.S. file of a large week from its filled work tables: 3,000 PID, 1,500 RID and 20,000 ROP
// records (40,000 sales lines netted per outlet and SKU) must be written in under 2 seconds.
void seedRidWorkTables(kx::bench::BenchDataFolder& data)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    // SKUs come from skuNumber(0, i) here and in the extract lines below; both must be built the
    // same way or the lines would match no item.
    for (int i = 1; i <= kItems; ++i)
        items.push_back({kx::manufacturers::skuNumber(0, i), QStringLiteral("0123%1").arg(i),
                         QStringLiteral("ITEM %1").arg(i), QStringLiteral("0010"), QStringLiteral("0200"),
                         i % 4 == 0 ? 1.5 : 0.0, QStringLiteral("CIGS"), 20.0 + i % 40});
    db.insertMany(QStringLiteral("PMUirTable"),
                  {"SKU_Number", "UPC_Number", "Item_Desc", "Pack", "Sticks", "UnitOunces", "Price_ClassDesc",
                   "Inventory"},
                  items);
    std::vector<QVariantList> outlets;
    for (int c = 1; c <= kOutlets; ++c)
        outlets.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                           QStringLiteral("ALBANY"), QStringLiteral("NY"), QStringLiteral("12205-1234"),
                           QStringLiteral("12"), c % 3 == 0 ? 9000 + c : 0,
                           QStringLiteral("CHAIN %1").arg(c)});
    db.insertMany(QStringLiteral("PMRoiTable"),
                  {"C_Number", "C_Name", "C_Address1", "C_City", "C_State", "C_Zip", "C_ClassOfTrade",
                   "C_StatementAccount", "Ch_Name"},
                  outlets);
    // Each outlet buys 13 or 14 SKUs, every one twice (a sale and a smaller return): 20,000 groups.
    std::vector<QVariantList> lines;
    // Outlet 1 gets item 2 at g = 0 and item 202 at g = 1500. The shift reaches at most 13 x 200 =
    // 2,600, below the 3,000 items, so an outlet never meets the same SKU in two rounds. Outlets 1
    // to 500 get 14 SKUs, the others 13.
    for (int g = 0; g < 20000; ++g) {
        const int outlet = 1 + g % kOutlets;
        const int item = 1 + (outlet + g / kOutlets * 200) % kItems;
        const QString sku = kx::manufacturers::skuNumber(0, item);
        // The two lines share outlet, SKU and price and net to 3 - 1 = 2 units, so no group drops
        // to zero.
        lines.push_back({outlet, sku, 3.0, 4.125});
        lines.push_back({outlet, sku, -1.0, 4.125});
    }
    db.insertMany(QStringLiteral("PMExtractTable"), {"C_Number", "SKU_Number", "Quantity_Shipped", "Price"},
                  lines);
    tx.commit();
}

void BM_AdamsFileOfALargeWeek(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        // An UPDATE changes existing rows and adds none, so this depends on the new data folder
        // already having a Distributor row.
        data.session->mainDb().execute(
            QStringLiteral("UPDATE Distributor SET PM_ID = 'D1234', D_Zip = '12205'"));
        seedRidWorkTables(data);
        // The second value repeats the number of items seeded into PMUirTable, so the two have to
        // change together.
        kx::manufacturers::RidRequest request{
            QDate(2026, 1, 31), kItems, {}, data.session->settings.dataFolder};
        state.ResumeTiming();
        const auto file =
            kx::manufacturers::writeRidFile(data.session->mainDb(), kx::manufacturers::RidWindow::Tracking,
                                            QStringLiteral("AC"), request, {});
        state.PauseTiming();
        // Assignment overwrites, so after three iterations the counters show the last pass. The
        // seeded data has 1,500 outlets and 20,000 outlet and SKU groups to compare them with.
        state.counters["RID"] = file.totals.rid;
        state.counters["ROP"] = file.totals.rop;
        state.ResumeTiming();
    }
}
// Repeating is possible because each pass seeds a new folder and does not add to the previous
// tables.
BENCHMARK(BM_AdamsFileOfALargeWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
