#include "bench_server.h"
#include "data/catalogue.h"
#include "instruction_count.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_markup.h"
#include "items/field_dup_rollback.h"
#include "items/field_dup_run.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The mass updates of the price fields on both engines (argument 0 SQLite, 1 the server of
// KX_TEST_SERVER), with their round trips, over 20,000 items: on a server at most 1.5 times the time on
// SQLite and at most one round trip for every 50 rows read or written.
namespace
{
constexpr int kPricedItems = 20000;

struct PricedEngine {
    kx::bench::EngineDataFolder data;
    QString rollbackPath = data.folder + kx::items::fieldDupRollbackFileName();

    explicit PricedEngine(bool onServer) : data(onServer)
    {
        if (!kx::db::Database::exists(rollbackPath))
            kx::data::createSideDatabase(kx::items::fieldDupRollbackDatabase(), rollbackPath);
        std::vector<QVariantList> items;
        for (int i = 1; i <= kPricedItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), i, 1.0 + i % 100, 1.0 + i % 100,
                             0.5 + i % 50, 0.5 + i % 50, 2.99, 12, 20, -1, 1.25, 0});
        kx::db::Database& db = data.session->mainDb();
        kx::db::Transaction tx(db);
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Sequence"),
                       QStringLiteral("Price1"), QStringLiteral("Price2"), QStringLiteral("BaseCost"),
                       QStringLiteral("NetCost"), QStringLiteral("Retail1"), QStringLiteral("Pack"),
                       QStringLiteral("P01MU"), QStringLiteral("P01PCT"), QStringLiteral("P02MU"),
                       QStringLiteral("P02PCT")},
                      items);
        tx.commit();
    }
    kx::db::Database& db() { return data.session->mainDb(); }
    kx::items::DupRunContext context(int second) const
    {
        kx::items::DupRunContext c;
        c.now = QDateTime(QDate(2004, 3, 5), QTime(13, 0, 0)).addSecs(second);
        c.rollbackPath = rollbackPath;
        return c;
    }
};

kx::items::PriceSetRun everyPricedItem()
{
    kx::items::PriceSetRun run;
    run.ticked = {{kx::items::PriceRow::Price1, QStringLiteral("2.49")},
                  {kx::items::PriceRow::BaseCost, QStringLiteral("1.2345")},
                  {kx::items::PriceRow::Retail1, QStringLiteral("3.99")}};
    return run;
}

// Times job (after prepare, which is not counted) and reports it with rows rows read or written.
template <class Prepare, class Job> void runMassUpdate(benchmark::State& s, Prepare prepare, Job job)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        PricedEngine items(s.range(0) != 0);
        prepare(items);
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int rows = kx::bench::countedRun([&] { return job(items); });
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (rows < kPricedItems) s.SkipWithError("not every item was taken");
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(rows));
    }
}
} // namespace

// A SET of three price fields with its roll-back set: every item read, changed and copied.
static void BM_PriceSetEngines(benchmark::State& s)
{
    runMassUpdate(
        s, [](PricedEngine&) {},
        [](PricedEngine& items) {
            const auto out = kx::items::runPriceSet(items.db(), everyPricedItem(), items.context(1));
            return out.batch.kept * 3;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PriceSetEngines);

// The restore of that set: every row of the set read and its item written.
static void BM_RollbackRestoreEngines(benchmark::State& s)
{
    runMassUpdate(
        s, [](PricedEngine& items) { kx::items::runPriceSet(items.db(), everyPricedItem(), items.context(0)); },
        [](PricedEngine& items) {
            const QString shown = kx::items::shownStamp(kx::items::rollbackStamp(items.context(0).now));
            const auto out = kx::items::restoreRollbackSet(items.db(), items.rollbackPath, items.data.folder,
                                                           kx::items::RollbackKind::Price, shown,
                                                           QDateTime(QDate(2004, 3, 6), QTime(9, 0)));
            return out.restored * 2;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RollbackRestoreEngines);
KX_SQLITE_INSTRUCTIONS(BM_RollbackRestoreEngines);

// An ADJUST by markup with its rounding pass: every item adjusted, then read and written again.
static void BM_PriceAdjustEngines(benchmark::State& s)
{
    runMassUpdate(
        s, [](PricedEngine&) {},
        [](PricedEngine& items) {
            kx::items::PriceAdjustRun run;
            run.by = kx::items::AdjustBy::Markup;
            run.before = QStringLiteral("0.1");
            run.ticked = {{kx::items::PriceRow::Price1, QStringLiteral("NC 10.5")},
                          {kx::items::PriceRow::NetCost, QStringLiteral("1.5")},
                          {kx::items::PriceRow::Retail1, QStringLiteral("33")}};
            const auto out = kx::items::runPriceAdjust(items.db(), run, items.context(1));
            return out.rounded * 4;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PriceAdjustEngines);

// The prices from the markup levels: every item read and written.
static void BM_PricesFromMarkupsEngines(benchmark::State& s)
{
    runMassUpdate(
        s, [](PricedEngine&) {},
        [](PricedEngine& items) {
            const auto out = kx::items::runPricesFromMarkups(items.db(), {}, {true, false}, items.context(1));
            return out.count * 3;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PricesFromMarkupsEngines);
