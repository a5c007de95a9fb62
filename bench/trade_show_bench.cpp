/*
 * Times two order-import jobs on seeded data: importing a prebook CSV file, and copying a show's
 * entries into the work table and reading them back as grid rows. ShowData fills a bench data
 * folder with customers and items, and each benchmark adds its own input on top. Both compare the
 * number of rows that came through with the number put in, so a run that loses rows ends as an
 * error instead of a time.
 */
#include "bench_data_folder.h"
#include "orderimport/prebook_import.h"
#include "orderimport/trade_show.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace
{

// 500 customers with alternate codes and 500 items.
struct ShowData : kx::bench::BenchDataFolder {
    ShowData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        // Customer c gets the code A followed by c in C_Password; the first column of the CSV
        // lines below has the same form, so all of them find a customer.
        for (int c = 1; c <= 500; ++c)
            db.insert(QStringLiteral("Customer"),
                      {{QStringLiteral("C_Number"), c},
                       {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(c)},
                       {QStringLiteral("C_Password"), QStringLiteral("A%1").arg(c)}});
        for (int i = 1; i <= 500; ++i)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), i},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                       {QStringLiteral("Primary_Vendor"), 1 + i % 5},
                       {QStringLiteral("Sales_Category"), 1 + i % 12}});
        tx.commit();
        session->settings.tempDbPath = folder + QStringLiteral("temp.mdb");
    }
};

// A CSV file of 5,000 lines matched by alternate code, ship dates from the file.
void BM_PrebookImport5000Lines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ShowData data;
        const QString prebooks = data.folder + QStringLiteral("PREBOOKS/");
        QDir().mkpath(prebooks);
        QFile f(prebooks + QStringLiteral("big.csv"));
        f.open(QIODevice::WriteOnly);
        // Lines cycle through 500 customers but 499 items, so no pair of customer and item comes
        // back within the 5,000 lines. l = 499 gives A500, item 1 and a third column of 4; l = 500
        // gives A1, item 2 and 1.
        for (int l = 0; l < 5000; ++l)
            f.write(QStringLiteral("A%1,%2,%3,12/01/2025\r\n")
                        .arg(1 + l % 500)
                        .arg(1 + l % 499)
                        .arg(1 + l % 4)
                        .toLatin1());
        f.close();
        kx::orderimport::PrebookImportRequest r;
        r.folder = prebooks;
        r.fileName = QStringLiteral("big.csv");
        state.ResumeTiming();
        const auto done = kx::orderimport::importPrebookFile(data.session->mainDb(), data.ui, r,
                                                             data.session->settings.dataFolder);
        if (done.imported != 5000) state.SkipWithError("not every line imported");
    }
}
BENCHMARK(BM_PrebookImport5000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Refresh" of a show of 2,000 entries: the copy into the work table and the sorted grid rows.
void BM_TradeShowRefresh2000(benchmark::State& state)
{
    ShowData data;
    auto& db = data.session->mainDb();
    {
        kx::db::Transaction tx(db);
        // The 500 items are entered four times each, with the same vendor: e = 0, 500, 1000 and
        // 1500 all give item 1 and vendor 1.
        for (int e = 0; e < 2000; ++e)
            db.insert(QStringLiteral("Trade_Show"), {{QStringLiteral("TradeShow_ID"), 7},
                                                     {QStringLiteral("TradeShow_Vendor"), 1 + e % 5},
                                                     {QStringLiteral("TradeShow_Item_Number"), 1 + e % 500},
                                                     {QStringLiteral("TradeShow_Price"), 1.25}});
        tx.commit();
    }
    auto work = kx::orderimport::openTradeShowWork(*data.session);
    for (auto _ : state) {
        // Each iteration loads into the same work table, so the count below holds only if a load
        // replaces the rows of the one before it.
        kx::orderimport::loadTradeShowWork(db, *work, 7, 0);
        const auto rows = kx::orderimport::tradeShowWorkRows(*work, 1);
        if (rows.size() != 2000) state.SkipWithError("not every entry loaded");
    }
}
BENCHMARK(BM_TradeShowRefresh2000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
