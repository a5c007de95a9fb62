#include "app/workstation_init.h"
#include "stock/individual_entry.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The individual entries show what open orders hold of an item each time an item is shown: among
// 40,000 open order lines (10 per item, some in broken units, some credits) it must answer in under
// 5 ms.
namespace
{
struct OpenLines {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    OpenLines()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Order_Detail")));
        std::vector<QVariantList> rows;
        for (int i = 0; i < 40000; ++i)
            rows.push_back({i / 20 + 1, i % 20 + 1, i % 4000 + 1, i % 7 == 0 ? -1.0 : 3.0,
                            i % 5 == 0 ? QStringLiteral("U") : QString(), i % 7 == 0 ? -1 : 0});
        kx::db::Transaction tx(*db);
        db->insertMany(QStringLiteral("Order_Detail"),
                       {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                        QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                        QStringLiteral("Delivery_Code"), QStringLiteral("Credit_ReturnToStock")},
                       rows);
        tx.commit();
    }
};
} // namespace

static void BM_PendingOfAnItem(benchmark::State& state)
{
    OpenLines lines;
    int item = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::stock::getPending(*lines.db, item++ % 4000 + 1));
}
BENCHMARK(BM_PendingOfAnItem)->Unit(benchmark::kMillisecond);
