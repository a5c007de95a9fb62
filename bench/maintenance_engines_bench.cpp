#include "bench_server.h"
#include "maintenance/history_rebuilds.h"
#include "maintenance/import_layouts.h"
#include "maintenance/validation_fix.h"
#include "platform/files.h"
#include "round_trips.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

// The maintenance batch jobs on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with
// their round trips, at a distributor's size: 20,000 items, 3,000 customers, 30 salespeople. On a
// server at most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or
// written.
namespace
{
constexpr int kItems = 20000;
constexpr int kCustomers = 3000;
constexpr int kSalespeople = 30;
constexpr int kInvoices = 12000; // a year's, a thousand a month
constexpr int kLinesEach = 10;

QString field(const char* name, int n)
{
    return QString::fromLatin1(name) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString yearDay(int invoice)
{
    return QDate(2024, 1, 1).addDays((invoice - 1) * 360 / kInvoices).toString(Qt::ISODate);
}

// A year of posted invoices and their lines, every item, customer and salesperson with history rows.
void seedYear(kx::db::Database& db)
{
    QStringList invoiceFields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                              QStringLiteral("C_Number"), QStringLiteral("S_Number")};
    for (int n = 1; n <= 12; ++n)
        invoiceFields << field("Sales", n) << field("Cost", n);
    std::vector<QVariantList> invoices, lines, items, customers, salespeople;
    for (int i = 1; i <= kInvoices; ++i) {
        QVariantList r{i, yearDay(i), i % kCustomers + 1, i % kSalespeople + 1};
        for (int k = 1; k <= 12; ++k) {
            const bool cat = k == i % 12 + 1 || k == (i * 5) % 12 + 1;
            r << (cat ? 123.45 + i % 7 : 0.0) << (cat ? 100.01 + i % 3 : 0.0);
        }
        invoices.push_back(std::move(r));
        for (int l = 0; l < kLinesEach; ++l)
            lines.push_back({i, yearDay(i), (i * 7 + l * 2003) % kItems + 1, 1 + l % 4, 1.125 + l, 0.875 + l,
                             l % 5 == 0 ? QStringLiteral("U") : QString(), 1 + (i + l) % 12, 0.8 + l, 0.7 + l,
                             0.75 + l});
    }
    for (int i = 1; i <= kItems; ++i)
        items.push_back({i});
    for (int c = 1; c <= kCustomers; ++c)
        for (int k = 1; k <= 12; ++k)
            customers.push_back({c, k});
    for (int s = 1; s <= kSalespeople; ++s)
        for (int k = 1; k <= 12; ++k)
            salespeople.push_back({s, k});
    kx::db::Transaction tx(db);
    db.insertMany(QStringLiteral("Invoices_Updated"), invoiceFields, invoices);
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                   QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"),
                   QStringLiteral("Cost"), QStringLiteral("Delivery_Code"), QStringLiteral("Sales_Cat"),
                   QStringLiteral("NetCost"), QStringLiteral("BaseCost"), QStringLiteral("AvgCost")},
                  lines);
    db.insertMany(QStringLiteral("Inventory_History"), {QStringLiteral("Item_Number")}, items);
    db.insertMany(QStringLiteral("Cust_Sales_History"),
                  {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")}, customers);
    db.execute(QStringLiteral("DELETE FROM Salesman_Sales_History"));
    db.insertMany(QStringLiteral("Salesman_Sales_History"),
                  {QStringLiteral("S_Number"), QStringLiteral("Sales_Category")}, salespeople);
    tx.commit();
}

template <class Run> void runOnYear(benchmark::State& s, double rows, Run run)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedYear(data.session->mainDb());
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        if (!run(data)) s.SkipWithError("the job did not run through");
        kx::bench::reportBatchJob(s, clock.nsecsElapsed() / 1e9, trips.count(), rows);
    }
}
} // namespace

// The year-to-date rebuild of a year: every invoice and line read, every item's history row and each
// customer's and salesperson's twelve written.
static void BM_RebuildYtdHistoryEngines(benchmark::State& s)
{
    runOnYear(s, double(2 * kInvoices + kInvoices * kLinesEach + kItems + 12 * (kCustomers + kSalespeople)),
              [](kx::bench::EngineDataFolder& data) {
                  return kx::maintenance::rebuildYtdHistory(*data.session, QStringLiteral("01/01/2024"), {});
              });
}
BENCHMARK(BM_RebuildYtdHistoryEngines)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The invoice costs of a quarter: its 3,000 invoices and their lines read, a cost row written for each.
static void BM_InvoiceCostsEngines(benchmark::State& s)
{
    runOnYear(s, double(kInvoices / 4 * (kLinesEach + 2)), [](kx::bench::EngineDataFolder& data) {
        const auto built = kx::maintenance::buildInvoiceCosts(*data.session, QStringLiteral("01/01/2024"),
                                                              QStringLiteral("03/30/2024"), {});
        return built && *built == kInvoices / 4;
    });
}
BENCHMARK(BM_InvoiceCostsEngines)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The stock import of a file of every item (Drennan's columns): the file checked and read, every item's
// stock zeroed and each of its lines set, in one transaction.
static void BM_StockImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::YesInteraction yes;
        kx::bench::EngineDataFolder data(s.range(0) != 0, &yes);
        kx::db::Database& db = data.session->mainDb();
        {
            std::vector<QVariantList> items;
            for (int i = 1; i <= kItems; ++i)
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), 3});
            kx::db::Transaction tx(db);
            db.insertMany(QStringLiteral("Inventory"),
                          {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                           QStringLiteral("Inventory_Onhand")},
                          items);
            tx.commit();
        }
        QByteArray file;
        for (int i = 1; i <= kItems; ++i)
            file += QByteArray::number(i).rightJustified(7, ' ') + QByteArray(15, ' ') +
                    QByteArray::number(i % 50).rightJustified(10, ' ') + "\r\n";
        const QString folder = kx::maintenance::importFolder(data.folder);
        QDir().mkpath(folder);
        kx::files::replaceFile(folder + QStringLiteral("wcsceb.dat"), file);
        const auto& layouts = kx::maintenance::importLayouts();
        const auto drennan = std::find_if(layouts.begin(), layouts.end(), [](const auto& l) {
            return l.fileName == QLatin1String("wcsceb.dat");
        });
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        kx::maintenance::ImportMessages messages;
        kx::maintenance::ImportRun run{*data.session, folder, QDate(2026, 12, 19), messages};
        kx::maintenance::runImport(run, *drennan);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (db.scalar(QStringLiteral("SELECT SUM(Inventory_Onhand) FROM Inventory")).toDouble() !=
            kItems / 50 * (49 * 50 / 2))
            s.SkipWithError("the stock was not set");
        // Every item read, zeroed and set.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(3 * kItems));
    }
}
BENCHMARK(BM_StockImportEngines)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The validation fix of every item's stock and average cost from its history copy: 20,000 items whose
// copies differ, every tenth copy of the average cost empty.
static void BM_ValidationFixEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& db = data.session->mainDb();
        {
            std::vector<QVariantList> items, history;
            for (int i = 1; i <= kItems; ++i) {
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), 3, 1, 2.5});
                history.push_back({i, i % 40, i % 3, i % 10 == 0 ? QVariant() : QVariant(1.25 + i % 7)});
            }
            kx::db::Transaction tx(db);
            db.insertMany(QStringLiteral("Inventory"),
                          {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                           QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand"),
                           QStringLiteral("AvgCost")},
                          items);
            db.insertMany(QStringLiteral("Inventory_History"),
                          {QStringLiteral("Item_Number"), QStringLiteral("InventoryH_Onhand"),
                           QStringLiteral("InventoryH_UnitsOnhand"), QStringLiteral("AvgCostH")},
                          history);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int set = kx::maintenance::setValuesFromHistory(db, {});
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (set != kItems) s.SkipWithError("not every item was set");
        // Every item and its copy read, every item written.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(2 * kItems));
    }
}
BENCHMARK(BM_ValidationFixEngines)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
