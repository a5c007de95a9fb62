#include "bench_data_folder.h"
#include "data/patch_runner.h"

#include <benchmark/benchmark.h>

// Patches 792 to 840 over 20,000 items, 3,000 customers and 300,000 order lines must finish in under
// 60 s on SQLite. The database is this version's with what those patches make taken away again.
namespace
{
using namespace kx;

void fill(db::Database& db, int items, int customers, int lines)
{
    db::Transaction tx(db);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= items; ++i) rows.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 2 ? -1 : 0});
    db.insertMany(QStringLiteral("Inventory"), {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Taxable")}, rows);
    rows.clear();
    for (int c = 1; c <= customers; ++c) rows.push_back({100 + c, c % 3 ? QString() : QStringLiteral("TAX"), c % 5});
    db.insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Status"), QStringLiteral("C_SalesTaxCode")}, rows);
    rows.clear();
    for (int o = 1; o <= lines / 10; ++o) rows.push_back({o, 101 + o % customers});
    db.insertMany(QStringLiteral("Order_Header"), {QStringLiteral("Order_Number"), QStringLiteral("C_Number")}, rows);
    rows.clear();
    for (int l = 0; l < lines; ++l) rows.push_back({1 + l / 10, 1 + l % 10, 1 + l % items, 0.25});
    db.insertMany(QStringLiteral("Order_Detail"),
                  {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"), QStringLiteral("Item_Number"),
                   QStringLiteral("OffInvoice_Amount")},
                  rows);
    tx.commit();
}

void BM_Patches792To840(benchmark::State& state)
{
    const std::vector<data::Patch> patches(data::patchList().begin(), data::patchList().begin() + 19); // to 840
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDataFolder f;
        db::Database& db = f.session->mainDb();
        data::takeAwayWhatPatchesMake(db, patches);
        fill(db, 20000, 3000, 300000);
        data::PatchRunState run;
        run.autoRun = true;
        int unexpected = 0;
        data::PatchRunner runner(db, run, patches, f.ui, [&](const QString& line) {
            if (line.contains(QLatin1String("UNEXPECTED"))) ++unexpected;
        }, f.folder, QDate::currentDate(), QStringLiteral("bench"));
        runner.ensureRecord();
        state.ResumeTiming();
        for (const data::Patch& p : patches) runner.runPatch(p.name);
        state.counters["unexpected"] = unexpected;
    }
}
BENCHMARK(BM_Patches792To840)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
