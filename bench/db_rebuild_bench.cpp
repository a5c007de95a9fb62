/*
 * Times a full rebuild of a seeded main database. Each iteration seeds a shop and creates an empty
 * copy with the clock paused, then lists the tables, copies them, closes the main database and
 * puts the copy in its place.
 */
#include "bench_data_folder.h"
#include "data/catalogue.h"
#include "maintenance/db_rebuild.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

// The rebuild of a distributor's whole database into a fresh copy: 20,000 items, 3,000 customers and
// 375,000 posted lines copied table by table, counted on both sides, and the copy put in place, must
// take under 60 seconds.
namespace
{

void seedPostedLines(kx::db::Database& db, int lines)
{
    kx::db::Transaction tx(db);
    kx::db::Statement line(db, QStringLiteral("INSERT INTO Item_Tracking (C_Number, Item_Number, Invoice_Number, "
                                              "Invoice_Date, Price, Quantity_Shipped, Cost) VALUES "
                                              "(:c, :i, :n, '2024-01-15', 2.5, 3, 1.75)"));
    for (int n = 0; n < lines; ++n)
        line.bind(QStringLiteral(":c"), 101 + n % 3000)
            .bind(QStringLiteral(":i"), 1 + n % 20000)
            .bind(QStringLiteral(":n"), 100000 + n / 12)
            .exec();
    tx.commit();
}

} // namespace

static void BM_DatabaseRebuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder shop;
        shop.seedCustomersAndItems(3000, 20000);
        seedPostedLines(shop.session->mainDb(), 375000);
        const QString copy = shop.folder + kx::maintenance::rebuildFileName();
        kx::data::createDatabase(kx::app::catalogue(), copy, kx::data::DbKind::Main);
        state.ResumeTiming();

        const kx::maintenance::TableListing list = kx::maintenance::listTables(shop.session->mainDb());
        // An incomplete copy is reported as an error, since its shorter time would look like a
        // gain.
        const auto done = kx::maintenance::copyIntoRebuild(shop.session->mainDb(), copy, list.names, false, {});
        if (!done.complete()) state.SkipWithError("a table was not copied");
        // The session must let go of the main database before its file is replaced.
        shop.session->closeMainDb();
        kx::db::Database::replaceDatabase(shop.session->settings.mainDbPath, copy,
                                          kx::maintenance::keptDatabasePath(shop.folder, QDateTime::currentDateTime()));
    }
}
BENCHMARK(BM_DatabaseRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);
