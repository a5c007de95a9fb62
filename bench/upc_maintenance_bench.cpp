/*
 * Times a preview followed by an update of item UPC numbers on a small database of its own. Two
 * tables are created from the application's catalogue and Inventory is filled once; the handheld
 * lines are parsed before the loop, so only the two processUPC calls are measured.
 */
#include "app/workstation_init.h"
#include "items/upc_maintenance.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// UPC maintenance from the handheld: preview and update of 2,000 UPC and item pairs over 20,000
// items, under 1 s.
namespace
{

constexpr int kUpcItems = 20000;
constexpr int kUpcPairs = 2000;

void BM_UpcPreviewAndUpdate2000(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
    for (const char* table : {"Inventory", "Inventory_UPC_Alias"})
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
    {
        kx::db::Transaction tx(*db);
        kx::db::Statement s(*db,
                            QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Upc_Number) "
                                           "VALUES (:n, :d, :u)"));
        for (int n = 1; n <= kUpcItems; ++n) {
            s.bind(QStringLiteral(":n"), n)
                .bind(QStringLiteral(":d"), QStringLiteral("ITEM %1").arg(n))
                .bind(QStringLiteral(":u"), QString::number(70000000000LL + n));
            // One prepared statement inside one transaction keeps the 20,000 inserts from being
            // parsed and committed one by one.
            s.exec();
        }
        s.finish();
        tx.commit();
    }
    kx::items::UpcRunInput input;
    // The new numbers start at 80000000000 and the seeded ones at 70000000001, so they cannot
    // clash. Items are nine apart: i = 0 names item 1 and i = 1999 names item 17992, still below
    // kUpcItems.
    for (int i = 0; i < kUpcPairs; ++i)
        input.lines.push_back(kx::common::processLineItem(
            QStringLiteral("%1,%2").arg(80000000000LL + i).arg(i * 9 + 1), false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::items::processUPC(*db, input, false));
        benchmark::DoNotOptimize(kx::items::processUPC(*db, input, true));
    }
}
BENCHMARK(BM_UpcPreviewAndUpdate2000)->Unit(benchmark::kMillisecond);

} // namespace
