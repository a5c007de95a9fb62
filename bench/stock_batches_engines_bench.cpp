/*
 * Times five kinds of batch job on the engine that the benchmark argument picks. Each iteration
 * builds a new data folder, fills it through addItems, prepares the job's own input and samples
 * the tables, all before its clock starts. The clock and the round-trip counter then cover the job
 * alone. Afterwards the job's result is held against the expected count, and the seconds, round
 * trips and number of rows go to reportBatchJob. The expected counts follow from kItems and
 * kUpcLines, so the seeding formulas and the checks have to change together.
 */
#include "bench_server.h"
#include "common/handheld/metrologic_files.h"
#include "common/work_database.h"
#include "instruction_count.h"
#include "items/upc_csv_update.h"
#include "items/upc_maintenance.h"
#include "purchasing/po_suggest.h"
#include "round_trips.h"
#include "stock/count_grid.h"
#include "stock/stock_utilities.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

// Batch jobs of the stock, the purchase orders and the UPCs on both engines (argument 0 SQLite, 1 the
// server of KX_TEST_SERVER), each over a store of 20,000 items, with their round trips. On a server at
// most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or written.
namespace
{
using namespace kx;

constexpr int kItems = 20000;

// The store's items, each with its history row; vendor 12 has every fourth.
void addItems(db::Database& main)
{
    std::vector<QVariantList> items, history;
    // The vendor test n % 4 is zero for one item in four, which gives vendor 12 its 20,000 / 4 =
    // 5,000 items. The UPCs start at 70000000001, well below the codes the UPC benchmarks write,
    // so each of their updates really changes the item.
    for (int n = 1; n <= kItems; ++n) {
        items.push_back({n, QStringLiteral("ITEM %1").arg(n), n, 12, 10.0, 4.0, 20.0, 24, n % 4 ? 13 : 12,
                         n % 9, QString::number(70000000000LL + n), 1 + n % 20, 1 + n % 12});
        QVariantList h{n, 0};
        // Twelve weekly values from 0 to 16, in the order of the Week01 to Week12 fields named
        // below. Item 16 gets 16 in Week01 and 0 in Week02. The values and the field names must
        // stay equal in number.
        for (int w = 0; w < 12; ++w)
            h << (n + w) % 17;
        history.push_back(h);
    }
    QStringList historyFields{QStringLiteral("Item_Number"), QStringLiteral("month_receipts")};
    for (int w = 1; w <= 12; ++w)
        historyFields << QStringLiteral("Week%1").arg(w, 2, 10, QLatin1Char('0'));
    db::Transaction t(main);
    main.insertMany(QStringLiteral("Inventory"),
                    {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Sequence"),
                     QStringLiteral("CaseCount"), QStringLiteral("Inventory_Onhand"),
                     QStringLiteral("Inventory_Counted"), QStringLiteral("BaseCost"), QStringLiteral("Pack"),
                     QStringLiteral("Primary_Vendor"), QStringLiteral("Reorder_Level"),
                     QStringLiteral("Upc_Number"), QStringLiteral("Price_Class"),
                     QStringLiteral("Sales_Category")},
                    items);
    // Clears whatever history rows exist by now, so that each item ends up with exactly the one
    // row built above.
    main.execute(QStringLiteral("DELETE FROM Inventory_History"));
    main.insertMany(QStringLiteral("Inventory_History"), historyFields, history);
    t.commit();
}

// Every item of the store counted: one a case (units false) or one full and one broken unit (true).
void countEngines(benchmark::State& s, bool units)
{
    if (!bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        bench::EngineDataFolder data(s.range(0) != 0);
        db::Database& main = data.session->mainDb();
        addItems(main);
        // The work file is the workstation's own, in its program folder, on either engine.
        data.session->settings.tempDbPath = data.program + QStringLiteral("temp.mdb");
        auto work = common::openWorkDatabase(*data.session);
        stock::fillCountGrid(main, *work, {});
        work->execute(units ? QStringLiteral("UPDATE Inventory_Tmp SET Qty = 1, Qty_Units = 1")
                            : QStringLiteral("UPDATE Inventory_Tmp SET Qty = 1"));
        // Called when the tables are full and before the clock starts, so its cost stays out of
        // the result.
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        // Made after all the preparation, as the statements that fill the tables would otherwise
        // count as round trips of the job.
        const bench::CountedRoundTrips trips;
        const int posted = bench::countedRun([&] {
            return units ? stock::postUnitCountEntries(main, *work, stock::CountMode::OnHand,
                                                       QDate::currentDate(), QStringLiteral("COUNT"), 1)
                         : stock::postCountEntries(main, *work, stock::CountMode::OnHand, true,
                                                   QDate::currentDate(), QStringLiteral("COUNT"), 1);
        });
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The posting returns entries, not movements, so kItems is expected in both modes. The
        // rows reported do differ: 4 x 20,000 = 80,000 by case and 5 x 20,000 = 100,000 in units,
        // which at one round trip for 50 rows allows 1,600 and 2,000.
        if (posted != kItems) s.SkipWithError("not every entry was posted");
        // Read, stock and history set, and the movements (two an item in units).
        bench::reportBatchJob(s, seconds, trips.count(), double((units ? 5 : 4) * kItems));
    }
}

void BM_CountPostingEngines(benchmark::State& s)
{
    countEngines(s, false);
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CountPostingEngines);
KX_SQLITE_INSTRUCTIONS(BM_CountPostingEngines);

void BM_UnitCountPostingEngines(benchmark::State& s)
{
    countEngines(s, true);
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_UnitCountPostingEngines);

// The suggested order of vendor 12's 5,000 items: the histories read, every grid row's suggestion set.
void BM_PoSuggestionEngines(benchmark::State& s)
{
    if (!bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        bench::EngineDataFolder data(s.range(0) != 0);
        db::Database& main = data.session->mainDb();
        addItems(main);
        // The work file is the workstation's own, in its program folder, on either engine.
        data.session->settings.tempDbPath = data.program + QStringLiteral("temp.mdb");
        auto work = common::openWorkDatabase(*data.session);
        // The same key goes to the filling and to the calculation, so the calculation works on the
        // rows listed under it.
        const QString key = common::workstationRunKey(data.session->settings);
        const auto setup = purchasing::suggestedOrderSetup(main, 12, {}, false);
        const int listed = purchasing::fillSuggestedOrder(main, *work, key, setup, false);
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const bench::CountedRoundTrips trips;
        // Loading the summaries is part of the job and so inside the clock, while filling the grid
        // was done before it.
        const auto summaries = purchasing::loadOrderSummaries(main);
        const int set = purchasing::calculateSuggestedOrder(main, *work, key, setup, summaries, std::nullopt);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Checks both steps: 5,000 items must be listed and each of them set. Without the first
        // test an empty list would pass, as 0 equals 0.
        if (listed != kItems / 4 || set != listed) s.SkipWithError("not every item was suggested");
        bench::reportBatchJob(s, seconds, trips.count(), double(2 * set));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PoSuggestionEngines);

// Bound to kItems by the step of 4 used below: 5,000 x 4 = 20,000, so the lines reach items 1, 5,
// 9 up to 19997 with no item twice. More lines than that would wrap round and update items again.
constexpr int kUpcLines = 5000;

// A UPC file of 5,000 lines over the store, each setting an item's three codes.
void BM_UpcFileUpdateEngines(benchmark::State& s)
{
    if (!bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Declared before the data folder, which is given its address, so that it is destroyed
        // after it.
        bench::YesInteraction yes;
        bench::EngineDataFolder data(s.range(0) != 0, &yes);
        db::Database& main = data.session->mainDb();
        addItems(main);
        QByteArray text = "Item,UPC,Pack UPC,Case UPC\r\n";
        for (int i = 0; i < kUpcLines; ++i) {
            const int item = 1 + (i * 4) % kItems;
            text += QStringLiteral("%1,%2,%3,%4\r\n")
                        .arg(item)
                        .arg(80000000000LL + i)
                        .arg(81000000000LL + i)
                        .arg(82000000000LL + i)
                        .toLatin1();
        }
        const QString path = data.folder + QStringLiteral("upc.csv");
        QFile file(path);
        // One comparison catches both a failed write, which returns -1, and a short one. A cut
        // file would otherwise be timed as if it were whole.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("cannot write the UPC file");
        // Flushes QFile's buffer, so that the update finds the whole text on disk.
        file.close();
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const bench::CountedRoundTrips trips;
        const auto result =
            bench::countedRun([&] { return items::processUPC(main, yes, path, data.folder); });
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (result.updated != kUpcLines) s.SkipWithError("not every line updated its item");
        bench::reportBatchJob(s, seconds, trips.count(), double(2 * kUpcLines));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_UpcFileUpdateEngines);
KX_SQLITE_INSTRUCTIONS(BM_UpcFileUpdateEngines);

// The handheld's 5,000 UPC and item pairs updating the items' primary UPCs.
void BM_UpcHandheldUpdateEngines(benchmark::State& s)
{
    if (!bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        bench::EngineDataFolder data(s.range(0) != 0);
        db::Database& main = data.session->mainDb();
        addItems(main);
        items::UpcRunInput input;
        // The pairs are parsed here, before the clock, so the time is that of the database update.
        // The UPC comes first and the item second: i = 1 gives 80000000001,5.
        for (int i = 0; i < kUpcLines; ++i)
            input.lines.push_back(common::processLineItem(
                QStringLiteral("%1,%2").arg(80000000000LL + i).arg(1 + (i * 4) % kItems), false));
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const bench::CountedRoundTrips trips;
        const auto result = items::processUPC(main, input, true);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (result.processed != kUpcLines) s.SkipWithError("not every pair was processed");
        bench::reportBatchJob(s, seconds, trips.count(), double(2 * kUpcLines));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_UpcHandheldUpdateEngines);

// A year's 60,000 tracking lines of 3,000 customers; the 5,000 of one item chosen and purged.
void BM_TrackingPurgeEngines(benchmark::State& s)
{
    if (!bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kLines = 60000;
    for (auto _ : s) {
        bench::EngineDataFolder data(s.range(0) != 0);
        db::Database& main = data.session->mainDb();
        addItems(main);
        std::vector<QVariantList> lines;
        const QDate start(2026, 1, 1);
        // One line in twelve is item 7's, 60,000 / 12 = 5,000 in all. The other items start at 8
        // and end at 19999, so none of them can be 7 and upset the count.
        for (int n = 0; n < kLines; ++n)
            lines.push_back({n % 12 == 0 ? 7 : 8 + n % (kItems - 8), 1 + n % 3000, 100000 + n / 20, 2.0,
                             start.addDays(n % 365), 1.5});
        {
            // The block ends the transaction before the lines are read back and purged.
            db::Transaction t(main);
            main.insertMany(QStringLiteral("Item_Tracking"),
                            {QStringLiteral("Item_Number"), QStringLiteral("C_Number"),
                             QStringLiteral("Invoice_Number"), QStringLiteral("Quantity_Shipped"),
                             QStringLiteral("Invoice_Date"), QStringLiteral("Price")},
                            lines);
            t.commit();
        }
        data.sampleTables();
        // Choosing the lines happens before the clock starts; the time is that of the purge alone.
        const auto chosen = stock::trackingLines(main, {7, std::nullopt});
        QElapsedTimer clock;
        clock.start();
        const bench::CountedRoundTrips trips;
        int logged = 0;
        stock::purgeLines(main, chosen, [&](const QString&) { ++logged; });
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Three things have to hold: 5,000 lines were chosen, the callback ran once for each, and
        // a new search for item 7 finds nothing. The search runs after the clock was read, so it
        // adds no time.
        if (chosen.size() != size_t(kLines / 12) || logged != kLines / 12 ||
            !stock::trackingLines(main, {7, std::nullopt}).empty())
            s.SkipWithError("not every chosen line was purged");
        bench::reportBatchJob(s, seconds, trips.count(), double(chosen.size()));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_TrackingPurgeEngines);

} // namespace
