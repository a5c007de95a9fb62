#include "bench_data_folder.h"
#include "maintenance/import_layouts.h"
#include "platform/files.h"

#include <QDir>
#include <benchmark/benchmark.h>

// The import window's sales file of 100,000 records (1,000 customers, 5,000 items) checked and imported
// in under 10 seconds, the item-tracking rows, the log entry and the file's deletion in one transaction.
namespace
{

constexpr int kRecords = 100000;
constexpr int kCustomers = 1000;
constexpr int kItems = 5000;

struct ImportShop : kx::bench::BenchDataFolder {
    kx::bench::YesInteraction yes;
    std::unique_ptr<kx::Session> answering;
    QByteArray file;

    ImportShop()
    {
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        kx::db::Statement customer(db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, 'C')"));
        for (int c = 1; c <= kCustomers; ++c)
            customer.bind(QStringLiteral(":n"), c).exec();
        kx::db::Statement item(db, QStringLiteral("INSERT INTO Inventory (Item_Number, Description) VALUES (:n, 'I')"));
        for (int i = 1; i <= kItems; ++i)
            item.bind(QStringLiteral(":n"), i).exec();
        tx.commit();
        for (int r = 0; r < kRecords; ++r)
            file += QByteArray::number(r % kCustomers + 1) + ",x," + QByteArray::number(r % kItems + 1) + "," +
                    QByteArray::number(r % 7 + 1) + "\r\n";
        answering = std::make_unique<kx::Session>(folder, yes, printers);
        answering->settings = session->settings;
        QDir().mkpath(kx::maintenance::importFolder(folder));
    }
};

} // namespace

static void BM_VarrowSalesImport(benchmark::State& state)
{
    ImportShop shop;
    int week = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A file of its own each time: the log refuses one it has seen.
        const QByteArray bytes = shop.file + "1,x,1," + QByteArray::number(++week) + "\r\n";
        kx::files::replaceFile(kx::maintenance::importFolder(shop.folder) + QStringLiteral("rawdata.dat"), bytes);
        state.ResumeTiming();
        kx::maintenance::ImportMessages messages;
        kx::maintenance::ImportRun run{*shop.answering, kx::maintenance::importFolder(shop.folder),
                                       QDate(2026, 12, 19), messages};
        kx::maintenance::runImport(run, kx::maintenance::importLayouts().front());
    }
    const int rows = shop.session->mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking")).toInt();
    if (rows != week * (kRecords + 1)) state.SkipWithError("the file was not imported in full");
}
BENCHMARK(BM_VarrowSalesImport)->Unit(benchmark::kMillisecond)->Iterations(3);
