#include "bench_data_folder.h"
#include "maintenance/database_view.h"

#include <benchmark/benchmark.h>

// The database view over 500,000 Item_Tracking rows: a SELECT of all of them shows its first page in
// under 1 second, and its export to a delimited file takes under 10 seconds.
namespace
{

constexpr int kTrackedLines = 500000;

struct TrackingShop : kx::bench::BenchDataFolder {
    TrackingShop()
    {
        kx::db::Database& db = session->mainDb();
        std::vector<QVariantList> rows;
        rows.reserve(kTrackedLines);
        for (int i = 0; i < kTrackedLines; ++i)
            rows.push_back({i % 2000 + 1, i % 15000 + 1, i / 25 + 1, QStringLiteral("2024-03-01"), 1 + i % 4, 2.375,
                            1.5, i % 12 + 1});
        kx::db::Transaction tx(db);
        db.insertMany(QStringLiteral("Item_Tracking"),
                      {QStringLiteral("C_Number"), QStringLiteral("Item_Number"), QStringLiteral("Invoice_Number"),
                       QStringLiteral("Invoice_Date"), QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"),
                       QStringLiteral("Cost"), QStringLiteral("Sales_Cat")},
                      rows);
        tx.commit();
    }
};

TrackingShop& trackingShop()
{
    static TrackingShop shop;
    return shop;
}

} // namespace

static void BM_DatabaseViewFirstPage(benchmark::State& state)
{
    TrackingShop& shop = trackingShop();
    for (auto _ : state) {
        kx::maintenance::QueryResultModel model(*shop.session, QStringLiteral("SELECT * FROM Item_Tracking"));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_DatabaseViewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_DatabaseViewExport(benchmark::State& state)
{
    TrackingShop& shop = trackingShop();
    const QString target = shop.folder + QStringLiteral("tracking.txt");
    for (auto _ : state) {
        const int written = kx::maintenance::exportQuery(shop.session->mainDb(), QStringLiteral("SELECT * FROM Item_Tracking"),
                                                         target, {}, false);
        state.counters["rows"] = written;
    }
}
BENCHMARK(BM_DatabaseViewExport)->Unit(benchmark::kMillisecond)->Iterations(1);
