#include "bench_server.h"
#include "round_trips.h"
#include "stock/stamped_restore.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The restore of on-hand stock from a manufacturer's listing of 5,000 items on both engines (argument 0
// SQLite, 1 the server of KX_TEST_SERVER), every item's stock changed and its movement row written, with
// its round trips: on a server at most 1.5 times its time on SQLite and at most one round trip for
// every 50 rows it reads or writes.
namespace
{
constexpr int kRestoredItems = 5000;

QByteArray listing()
{
    QByteArray out = "Date 01/05/2024\r\n";
    for (int n = 1; n <= kRestoredItems; ++n) {
        QString line = QString(97, QLatin1Char(' '));
        line.replace(16, 14, QStringLiteral("00000000%1").arg(n, 6, 10, QLatin1Char('0')));
        line.replace(32, 30, QStringLiteral("ITEM %1").arg(n).leftJustified(30));
        line.replace(86, 11, QStringLiteral("00000012.50"));
        out += line.toLatin1() + "\r\n";
    }
    return out;
}
} // namespace

static void BM_StockRestoreEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        {
            std::vector<QVariantList> items;
            for (int n = 1; n <= kRestoredItems; ++n)
                items.push_back({n, QStringLiteral("ITEM %1").arg(n), 10, 8.0, 7.5, 7.75, double(n % 40)});
            kx::db::Transaction t(main);
            main.insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Pack"), QStringLiteral("BaseCost"), QStringLiteral("NetCost"),
                             QStringLiteral("AvgCost"), QStringLiteral("Inventory_Onhand")},
                            items);
            t.commit();
        }
        const QByteArray bytes = listing();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto file = kx::stock::readRestoreFile(bytes, kx::stock::RestoreLayout::Listing);
        benchmark::DoNotOptimize(kx::stock::restoreNotices(main, file, kx::stock::RestoreLayout::Listing));
        kx::stock::restoreInventory(main, file, kx::stock::RestoreLayout::Listing,
                                    kx::stock::RestoreTarget::OnHand, 1);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (file.lines.size() != size_t(kRestoredItems)) s.SkipWithError("the listing was not read whole");
        // Every item read (twice) and changed, with its movement row.
        kx::bench::reportBatchJob(s, seconds, trips.count(), 4.0 * kRestoredItems);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_StockRestoreEngines);
