#include "app/workstation_init.h"
#include "items/item_add.h"
#include "items/item_pickers.h"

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

// The item pickers among 15,000 items: a UPC typed into the numeric lookup (found by the last of its
// searches, the case code, so every search runs) and a description prefix in the alpha list. Each must
// answer in under 5 ms.
namespace
{
struct PickerTable {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    PickerTable()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        for (const char* table : {"Inventory", "Inventory_Promotion"})
            db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
        kx::db::Transaction tx(*db);
        kx::db::Statement add(*db,
                              QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Upc_Number, "
                                             "CaseUPC) VALUES (:n, :d, :u, :c)"));
        static const char* const words[] = {"CANDY", "COLA",   "CHIPS", "GUM",
                                            "MINTS", "CIGARS", "SNUFF", "WATER"};
        for (int i = 1; i <= 15000; ++i)
            add.bind(QStringLiteral(":n"), i)
                .bind(QStringLiteral(":d"), QStringLiteral("%1 %2").arg(QLatin1String(words[i % 8])).arg(i))
                .bind(QStringLiteral(":u"), QStringLiteral("0%1").arg(70000000000LL + i))
                .bind(QStringLiteral(":c"), QStringLiteral("%1").arg(90000000000LL + i))
                .exec();
        tx.commit();
    }
};
} // namespace

static void BM_PickerUpcLookup(benchmark::State& state)
{
    PickerTable table;
    kx::Settings settings;
    settings.upcTrimMode = 0;
    settings.upcNumberLookup = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::items::numericLookup(*table.db, settings, kx::items::LookupBy::Upc,
                                                          QStringLiteral("90000007500")));
}
BENCHMARK(BM_PickerUpcLookup)->Unit(benchmark::kMillisecond);

// "CANDY 1" lists about 760 of the 15,000 items.
static void BM_PickerDescriptionPrefix(benchmark::State& state)
{
    PickerTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::items::itemsByDescription(*table.db, QStringLiteral("CANDY 1")));
}
BENCHMARK(BM_PickerDescriptionPrefix)->Unit(benchmark::kMillisecond);
