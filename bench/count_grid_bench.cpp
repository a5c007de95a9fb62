/*
 * Times the stock count jobs on seeded databases: filling the count grid, posting its entries,
 * zeroing and transferring counts, renumbering items and restoring quantities from a listing. Each
 * benchmark builds its own data before its loop, so the seeding is not measured. That data is not
 * rebuilt between iterations, so a job that changes stock leaves its result to the next pass.
 */
#include "bench_data_folder.h"
#include "common/work_database.h"
#include "db/db.h"
#include "stock/count_grid.h"
#include "stock/stamped_restore.h"
#include "stock/stock_utilities.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace kx;

// 15,000 items to count, 20,000 open order lines over them.
struct CountData {
    // Declared before work because members are destroyed in reverse order: the work database goes
    // first, then the folder that holds its file.
    bench::BenchDataFolder data;
    std::unique_ptr<db::Database> work;
    static constexpr int kItems = 15000;
    CountData()
    {
        // The path must be set before openWorkDatabase is handed the session; it keeps the
        // temporary file inside this run's own folder.
        data.session->settings.tempDbPath = data.folder + QStringLiteral("temp.mdb");
        db::Database& main = data.session->mainDb();
        work = common::openWorkDatabase(*data.session);
        std::vector<QVariantList> items, history, lines;
        for (int n = 1; n <= kItems; ++n) {
            items.push_back({n, QStringLiteral("ITEM %1").arg(n), n, 12, 10.0, 4.0, 20.0, 24});
            history.push_back({n, 0});
        }
        for (int n = 0; n < 20000; ++n)
            lines.push_back({n / 25 + 1, n % 25 + 1, n % kItems + 1, 2.0, QString(), 0});
        db::Transaction t(main);
        main.insertMany(QStringLiteral("Inventory"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Sequence"),
                         QStringLiteral("CaseCount"), QStringLiteral("Inventory_Onhand"),
                         QStringLiteral("Inventory_Counted"), QStringLiteral("BaseCost"), QStringLiteral("Pack")},
                        items);
        main.insertMany(QStringLiteral("Inventory_History"),
                        {QStringLiteral("Item_Number"), QStringLiteral("month_receipts")}, history);
        main.insertMany(QStringLiteral("Order_Detail"),
                        {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"), QStringLiteral("Item_Number"),
                         QStringLiteral("Quantity_Ordered"), QStringLiteral("Delivery_Code"),
                         QStringLiteral("DirectShip")},
                        lines);
        t.commit();
    }
};

void BM_CountGridFill15000Items(benchmark::State& s)
{
    CountData d;
    for (auto _ : s)
        benchmark::DoNotOptimize(stock::fillCountGrid(d.data.session->mainDb(), *d.work, {}));
}
BENCHMARK(BM_CountGridFill15000Items)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CountGridPost15000Entries(benchmark::State& s)
{
    CountData d;
    for (auto _ : s) {
        // The refill and the entered quantities are prepared with the clock stopped, so only
        // postCountEntries is timed. The update has no WHERE clause, so every grid row carries an
        // entry.
        s.PauseTiming();
        stock::fillCountGrid(d.data.session->mainDb(), *d.work, {});
        d.work->execute(QStringLiteral("UPDATE Inventory_Tmp SET Qty = 1"));
        s.ResumeTiming();
        benchmark::DoNotOptimize(stock::postCountEntries(d.data.session->mainDb(), *d.work, stock::CountMode::OnHand,
                                                         false, QDate::currentDate(), {}, 1));
    }
}
BENCHMARK(BM_CountGridPost15000Entries)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZeroAndTransfer15000Items(benchmark::State& s)
{
    CountData d;
    for (auto _ : s) {
        stock::ZeroRequest zero;
        zero.counted = false;
        zero.categoryIndex = 1;
        stock::zeroInventory(d.data.session->mainDb(), zero, 1);
        stock::TransferRequest transfer;
        transfer.date = QDate::currentDate();
        benchmark::DoNotOptimize(stock::transferCounted(d.data.session->mainDb(), transfer));
    }
}
// A single iteration, since the data is built once before the loop: a second pass would start from
// stock the first had already zeroed and transferred.
BENCHMARK(BM_ZeroAndTransfer15000Items)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace
{

void BM_Resequence30000Items(benchmark::State& s)
{
    kx::bench::BenchDataFolder data;
    kx::db::Database& main = data.session->mainDb();
    std::vector<QVariantList> items;
    // 7919 shares no factor with 30,000, so the sequences are a shuffle of 0 to 29,999 without
    // duplicates: item 1 gets 7919 and item 4 gets 1676. The 977 descriptions repeat, each on 30
    // or 31 items.
    for (int n = 1; n <= 30000; ++n)
        items.push_back({n, QStringLiteral("ITEM %1").arg(n % 977), (n * 7919) % 30000});
    {
        kx::db::Transaction t(main);
        main.insertMany(QStringLiteral("Inventory"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Sequence")},
                        items);
        t.commit();
    }
    for (auto _ : s)
        benchmark::DoNotOptimize(kx::stock::renumberItems(main, kx::stock::SortKey::Present));
}
BENCHMARK(BM_Resequence30000Items)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore15000Lines(benchmark::State& s)
{
    CountData d;
    QByteArray listing = "Date 01/05/2024\r\n";
    for (int n = 1; n <= CountData::kItems; ++n) {
        // Starts from 97 blanks and overwrites fixed columns. Each replacement is exactly as long
        // as the span it replaces, or the later columns would shift: item 42 becomes the 14 digits
        // 00000000000042 at offset 16, and the 11 characters of the quantity end the line.
        QString line = QString(97, QLatin1Char(' '));
        line.replace(16, 14, QStringLiteral("00000000%1").arg(n, 6, 10, QLatin1Char('0')));
        line.replace(32, 30, QStringLiteral("ITEM %1").arg(n).leftJustified(30));
        line.replace(86, 11, QStringLiteral("00000012.50"));
        listing += line.toLatin1() + "\r\n";
    }
    kx::db::Database& main = d.data.session->mainDb();
    for (auto _ : s) {
        // Parsing is part of the measured time; the one parsed result then serves both the notices
        // and the restore.
        const auto file = kx::stock::readRestoreFile(listing, kx::stock::RestoreLayout::Listing);
        benchmark::DoNotOptimize(kx::stock::restoreNotices(main, file, kx::stock::RestoreLayout::Listing));
        kx::stock::restoreInventory(main, file, kx::stock::RestoreLayout::Listing, kx::stock::RestoreTarget::OnHand,
                                    1);
    }
}
BENCHMARK(BM_Restore15000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
