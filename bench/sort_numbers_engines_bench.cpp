#include "bench_server.h"
#include "round_trips.h"
#include "stock/stock_utilities.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The sort numbers of a store's 20,000 items on both engines (argument 0 SQLite, 1 the server of
// KX_TEST_SERVER), with their round trips: every item read and written. On a server at most 1.5 times
// the time on SQLite and at most one round trip for every 50 rows read or written.
static void BM_SortNumbersEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kItems = 20000;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        std::vector<QVariantList> items;
        for (int i = 1; i <= kItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg((i * 7919) % kItems), 1 + i % 12, i % 7});
        {
            kx::db::Transaction tx(main);
            main.insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Sales_Category"), QStringLiteral("Sequence")},
                            items);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int numbered = kx::stock::renumberItems(main, kx::stock::SortKey::CategoryItemNumber);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (numbered != kItems) s.SkipWithError("not every item was numbered");
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(2 * kItems));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_SortNumbersEngines);
