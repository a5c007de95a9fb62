#include "app/workstation_init.h"
#include "items/item_add.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// "Add New Item" searches the item table for free numbers each time it opens and on every refresh;
// among 30,000 items it must answer in well under 20 ms, also when no gap exists and the whole table
// lies above the start.
namespace
{
struct ItemTable {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    explicit ItemTable(int step)
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Inventory")));
        kx::db::Transaction tx(*db);
        kx::db::Statement add(*db, QStringLiteral("INSERT INTO Inventory (Item_Number) VALUES (:n)"));
        for (int i = 1; i <= 30000; ++i) add.bind(QStringLiteral(":n"), i * step).exec();
        tx.commit();
    }
};
} // namespace

// Range 0: items 1..30000 without a gap, start 0: every item is read before the ten above the highest.
// Range 1: every other number taken, start 0: the first gaps fill the list at once.
// Range 2: items 1..30000, start 50000: nothing above the start.
static void BM_FreeItemNumbers(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    ItemTable table(scenario == 1 ? 2 : 1);
    const std::int32_t start = scenario == 2 ? 50000 : 0;
    for (auto _ : state) benchmark::DoNotOptimize(kx::items::freeItemNumbers(*table.db, start, false));
}
BENCHMARK(BM_FreeItemNumbers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The search itself over numbers already in memory, with the check-digit filter.
static void BM_FreeItemNumbersInMemory(benchmark::State& state)
{
    std::vector<std::int32_t> items(30000);
    for (int i = 0; i < 30000; ++i) items[i] = i + 1;
    for (auto _ : state) benchmark::DoNotOptimize(kx::items::freeItemNumbers(items, 0, true));
}
BENCHMARK(BM_FreeItemNumbersInMemory)->Unit(benchmark::kMicrosecond);
