/*
 * Times the mass field updates and the restore of a roll-back set on a local data folder. Each
 * benchmark builds its own PricedItems, with 20,000 seeded items and a roll-back database, outside
 * the timed loop, then calls one run function per iteration. The context passed to a run carries
 * its time and the roll-back path. Each iteration compares the count in the outcome with the
 * number of rows seeded, so a run that skipped rows is reported as an error and not as a fast
 * time.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_customer.h"
#include "items/field_dup_markup.h"
#include "items/field_dup_misc.h"
#include "items/field_dup_rollback.h"
#include "items/field_dup_run.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A price SET run over 20,000 items with its roll-back set must take under 2 s, the restore of that set
// under 3 s; an ADJUST run with its rounding pass, and the prices from markup levels, under 3 s each; the
// miscellaneous run over the same items under 2 s; the customer run over 3,000 customers under 1 s.
namespace
{
// The order of the members matters: folder is built from dir and rollbackPath from folder. The
// database comes last, so it is closed before the directory is removed.
struct PricedItems {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QString rollbackPath = folder + kx::items::fieldDupRollbackFileName();
    std::unique_ptr<kx::db::Database> db;

    PricedItems()
    {
        kx::bench::makeNewDataFolder(folder);
        // A new data folder may already hold the roll-back database, so it is created only when
        // absent.
        if (!kx::db::Database::exists(rollbackPath))
            kx::data::createSideDatabase(kx::items::fieldDupRollbackDatabase(), rollbackPath);
        db = kx::db::Database::open(folder + QStringLiteral("Kestrix.mdb"));
        kx::db::Transaction tx(*db);
        // Repeated placeholders fill several columns from one bind: :n gives the number and the
        // sequence, :p both prices, :c both costs.
        kx::db::Statement add(*db,
                              QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Sequence, "
                                             "Price1, Price2, BaseCost, NetCost, Retail1, Pack, P01MU, "
                                             "P01PCT, P02MU, P02PCT) VALUES (:n, :d, :n, :p, :p, :c, :c, :r, "
                                             "12, 20, -1, 1.25, 0)"));
        // Item 150, for example, gets prices of 51.0 and costs of 0.5.
        for (int i = 1; i <= 20000; ++i)
            add.bind(QStringLiteral(":n"), i)
                .bind(QStringLiteral(":d"), QStringLiteral("ITEM %1").arg(i))
                .bind(QStringLiteral(":p"), 1.0 + i % 100)
                .bind(QStringLiteral(":c"), 0.5 + i % 50)
                .bind(QStringLiteral(":r"), 2.99)
                .exec();
        tx.commit();
    }
    // A fixed clock plus the given seconds: context(2) is 13:00:02. The stamp of a roll-back set
    // is derived from this time, so runs meant to keep separate sets need different seconds.
    kx::items::DupRunContext context(int second)
    {
        kx::items::DupRunContext c;
        c.now = QDateTime(QDate(2004, 3, 5), QTime(13, 0, 0)).addSecs(second);
        c.rollbackPath = rollbackPath;
        return c;
    }
};

kx::items::PriceSetRun everyItem()
{
    kx::items::PriceSetRun run;
    run.ticked = {{kx::items::PriceRow::Price1, QStringLiteral("2.49")},
                  {kx::items::PriceRow::BaseCost, QStringLiteral("1.2345")},
                  {kx::items::PriceRow::Retail1, QStringLiteral("3.99")}};
    return run;
}
} // namespace

static void BM_PriceSetRunWithRollback(benchmark::State& state)
{
    PricedItems items;
    int second = 0;
    for (auto _ : state) {
        // The second is raised on each pass, so every run keeps its set under a stamp of its own.
        // From the second pass on the prices already hold the new values, yet all 20,000 items
        // must still be kept.
        const auto out = kx::items::runPriceSet(*items.db, everyItem(), items.context(++second));
        if (out.batch.kept != 20000) state.SkipWithError("the roll-back set is incomplete");
    }
}
BENCHMARK(BM_PriceSetRunWithRollback)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_RollbackRestore(benchmark::State& state)
{
    PricedItems items;
    // The set is made once, before the timing, under second 0; the stamp below is worked out from
    // the same context so that the restore finds it.
    kx::items::runPriceSet(*items.db, everyItem(), items.context(0));
    const QString shown = kx::items::shownStamp(kx::items::rollbackStamp(items.context(0).now));
    for (auto _ : state) {
        // Each pass restores the same set again and must report every item each time.
        const auto out = kx::items::restoreRollbackSet(*items.db, items.rollbackPath, items.folder,
                                                       kx::items::RollbackKind::Price, shown,
                                                       QDateTime::currentDateTime());
        if (out.restored != 20000) state.SkipWithError("not every item was restored");
    }
}
BENCHMARK(BM_RollbackRestore)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_PriceAdjustWithRounding(benchmark::State& state)
{
    PricedItems items;
    // The run description is the same for every pass, so each one adjusts the prices the pass
    // before it left behind.
    kx::items::PriceAdjustRun run;
    run.by = kx::items::AdjustBy::Markup;
    run.before = QStringLiteral("0.1");
    run.ticked = {{kx::items::PriceRow::Price1, QStringLiteral("NC 10.5")},
                  {kx::items::PriceRow::NetCost, QStringLiteral("1.5")},
                  {kx::items::PriceRow::Retail1, QStringLiteral("33")}};
    int second = 0;
    for (auto _ : state) {
        const auto out = kx::items::runPriceAdjust(*items.db, run, items.context(++second));
        // The rounding pass is checked by its own count, which must reach every item.
        if (out.rounded != 20000) state.SkipWithError("not every item was rounded");
    }
}
BENCHMARK(BM_PriceAdjustWithRounding)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_PricesFromMarkups(benchmark::State& state)
{
    PricedItems items;
    int second = 0;
    for (auto _ : state) {
        const auto out =
            kx::items::runPricesFromMarkups(*items.db, {}, {true, false}, items.context(++second));
        if (out.count != 20000) state.SkipWithError("not every item was priced");
    }
}
BENCHMARK(BM_PricesFromMarkups)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_MiscSetRunWithRollback(benchmark::State& state)
{
    PricedItems items;
    kx::items::MiscSetRun run;
    // The apostrophe in the last value makes the run carry text that would end a quoted SQL
    // literal.
    run.ticked = {{kx::items::MiscRow::Size, QStringLiteral("CASE")},
                  {kx::items::MiscRow::Location, QStringLiteral("12")},
                  {kx::items::MiscRow::Breakable, true},
                  {kx::items::MiscRow::ItemMessage, QStringLiteral("O'DAY")}};
    int second = 0;
    for (auto _ : state) {
        const auto out = kx::items::runMiscSet(*items.db, run, items.context(++second));
        if (out.kept != 20000) state.SkipWithError("the roll-back set is incomplete");
    }
}
BENCHMARK(BM_MiscSetRunWithRollback)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_CustomerSetRunWithRollback(benchmark::State& state)
{
    // The customers are added to the same folder as the items. The block ends the statement and
    // its transaction before any run starts.
    PricedItems items;
    {
        kx::db::Transaction tx(*items.db);
        kx::db::Statement add(*items.db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Status) "
                                                        "VALUES (:n, :name, 'A')"));
        for (int i = 1; i <= 3000; ++i)
            add.bind(QStringLiteral(":n"), i)
                .bind(QStringLiteral(":name"), QStringLiteral("C %1").arg(i))
                .exec();
        tx.commit();
    }
    kx::items::CustomerSetRun run;
    run.ticked = {{kx::items::CustomerRow::Status, QStringLiteral("B")},
                  {kx::items::CustomerRow::DeliveryAmount, QStringLiteral("2.345")},
                  {kx::items::CustomerRow::FinanceCharge, true}};
    int second = 0;
    for (auto _ : state) {
        const auto out = kx::items::runCustomerSet(*items.db, run, items.context(++second));
        // Compared with the 3,000 customers seeded here, not with the 20,000 items.
        if (out.kept != 3000) state.SkipWithError("the roll-back set is incomplete");
    }
}
BENCHMARK(BM_CustomerSetRunWithRollback)->Iterations(3)->Unit(benchmark::kMillisecond);
