#include "app/workstation_init.h"
#include "pricing/average_costing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The switch to average costing writes option 9 and every item's average cost in one transaction; over
// 20,000 items it must finish in under a second.
namespace
{
struct CostedItems {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    CostedItems()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        for (const char* table : {"Inventory", "Options_Other"})
            db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
        kx::db::Transaction tx(*db);
        kx::db::Statement add(*db, QStringLiteral("INSERT INTO Inventory (Item_Number, BaseCost, NetCost, "
                                                  "Invoice_Cost) VALUES (:n, :b, :c, :i)"));
        for (int i = 1; i <= 20000; ++i)
            add.bind(QStringLiteral(":n"), i)
                .bind(QStringLiteral(":b"), 1 + i % 97 * 0.25)
                .bind(QStringLiteral(":c"), 0.9 + i % 89 * 0.25)
                .bind(QStringLiteral(":i"), i % 7 ? 1.1 + i % 83 * 0.25 : 0)
                .exec();
        tx.commit();
    }
};
} // namespace

// Each iteration converts from the next of the three costs, so every run rewrites every item.
static void BM_AverageCostingConversion(benchmark::State& state)
{
    CostedItems items;
    int source = 0;
    for (auto _ : state) {
        kx::pricing::convertToAverageCosting(*items.db, source);
        source = (source + 1) % 3;
    }
}
BENCHMARK(BM_AverageCostingConversion)->Unit(benchmark::kMillisecond);
