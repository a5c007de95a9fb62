#include "bench_server.h"
#include "posting/receipt_check.h"
#include "posting/update_costs.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The daily update's average-cost restatement and the receipt check on both engines (argument 0 SQLite,
// 1 the server of KX_TEST_SERVER), with their round trips, on a stock file of 20,000 items. On a server
// at most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or written.
namespace
{
constexpr int kItems = 20000;

void seedItems(kx::db::Database& db, const std::function<QVariantList(int item)>& valuesOf,
               const QStringList& fields)
{
    std::vector<QVariantList> items;
    items.reserve(kItems);
    for (int i = 1; i <= kItems; ++i)
        items.push_back(QVariantList{i} + valuesOf(i));
    db.insertMany(QStringLiteral("Inventory"), QStringList{QStringLiteral("Item_Number")} + fields, items);
}

// A month's orders not yet posted: 3,000 customers' invoices of 20 lines each (60,000 lines), every
// third item's average changed since its lines were entered, so that some 20,000 lines and every
// invoice are restated; every fifth line is of single units.
constexpr int kInvoices = 3000;
constexpr int kLinesEach = 20;

int seedMonth(kx::db::Database& db, const QDate& cutoff)
{
    kx::db::Transaction tx(db);
    seedItems(db,
              [](int i) {
                  return QVariantList{12, 10.0 + (i % 40) * 0.25};
              },
              {QStringLiteral("Pack"), QStringLiteral("AvgCost")});
    std::vector<QVariantList> headers, invoices, lines;
    QStringList invoiceFields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                              QStringLiteral("C_Number"), QStringLiteral("OK_Updated")};
    for (const char* prefix : {"Cost", "Retail"})
        for (int k = 1; k <= 12; ++k)
            invoiceFields
                << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
    int restated = 0;
    for (int n = 1; n <= kInvoices; ++n) {
        const int order = 100000 + n;
        const int invoice = 500000 + n;
        headers.push_back({order, invoice});
        QVariantList totals{invoice, cutoff.addDays(-(n % 28)).toString(Qt::ISODate), n, 0};
        for (int f = 0; f < 24; ++f)
            totals << 100.0 + f;
        invoices.push_back(totals);
        for (int l = 1; l <= kLinesEach; ++l) {
            const int item = 1 + (n * 37 + l * 101) % kItems;
            const double avg = 10.0 + (item % 40) * 0.25;
            const bool changed = item % 3 == 0;
            restated += changed;
            const bool units = l % 5 == 0;
            const double entered = changed ? avg - 0.5 : avg;
            const double lineAvg = units ? entered / 12 : entered;
            lines.push_back({order, l, item, units ? QStringLiteral("U") : QString(), 1 + l % 12,
                             double(1 + l % 4), lineAvg + 1.0, lineAvg, entered});
        }
    }
    db.insertMany(QStringLiteral("Order_Header"),
                  {QStringLiteral("Order_Number"), QStringLiteral("Invoice_Number")}, headers);
    db.insertMany(QStringLiteral("Invoices"), invoiceFields, invoices);
    db.insertMany(QStringLiteral("Order_Detail"),
                  {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                   QStringLiteral("Item_Number"), QStringLiteral("Delivery_Code"),
                   QStringLiteral("Sales_Category"), QStringLiteral("Quantity_Shipped"),
                   QStringLiteral("Cost"), QStringLiteral("AvgCost"), QStringLiteral("AvgCostCompare")},
                  lines);
    tx.commit();
    return restated;
}
} // namespace

// The restatement as the daily update runs it, in the run's one transaction.
static void BM_AverageCostRestatementEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        const QDate cutoff(2024, 5, 31);
        const int restated = seedMonth(main, cutoff);
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        int missing = 0;
        {
            kx::db::Transaction tx(main);
            kx::posting::restateAverageCosts(main, cutoff, [&](long) { ++missing; });
            tx.commit();
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        const auto left =
            main.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail d "
                                       "JOIN Inventory v ON v.Item_Number = d.Item_Number "
                                       "WHERE d.Delivery_Code IS NULL AND d.AvgCost <> v.AvgCost"));
        if (missing != 0 || left.toInt() != 0) s.SkipWithError("not every line was restated");
        s.counters["lines"] = restated;
        // Each line read and written, each invoice's totals read and written.
        kx::bench::reportBatchJob(s, seconds, trips.count(), 2.0 * restated + 2.0 * kInvoices);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_AverageCostRestatementEngines);

// A month's receipts not yet confirmed: 8,000 items received twice each (16,000 receipts), every 20th
// item's stock out of line with them and set right (auto-correction on), the rest confirmed.
static void BM_ReceiptCheckEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kReceived = 8000;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        std::vector<QVariantList> receipts;
        {
            kx::db::Transaction tx(main);
            seedItems(main,
                      [](int i) {
                          const bool received = i <= kReceived;
                          const double expected = received ? 40.0 + 5 + 3 : 40.0;
                          return QVariantList{QStringLiteral("ITEM %1").arg(i),
                                              received && i % 20 == 0 ? 7.0 : expected, 0.0};
                      },
                      {QStringLiteral("Description"), QStringLiteral("Inventory_Onhand"),
                       QStringLiteral("Inventory_UnitsOnhand")});
            for (int i = 1; i <= kReceived; ++i) {
                receipts.push_back(
                    {i, 7000 + i % 300, 1 + i % 30, 40.0, 5.0, QStringLiteral("2024-05-03"),
                     QStringLiteral("2024-05-03 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), 0});
                receipts.push_back(
                    {i, 7300 + i % 300, 1 + i % 30, 45.0, 3.0, QStringLiteral("2024-05-04"),
                     QStringLiteral("2024-05-04 09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), 0});
            }
            main.insertMany(QStringLiteral("PO_Receipts_Confirm"),
                            {QStringLiteral("Item_Number"), QStringLiteral("PO_Number"),
                             QStringLiteral("Line_Number"), QStringLiteral("Onhand_Before_Post"),
                             QStringLiteral("PO_Received"), QStringLiteral("Control_Date"),
                             QStringLiteral("Control_Time"), QStringLiteral("PO_Confirmed")},
                            receipts);
            tx.commit();
        }
        data.sampleTables();
        data.session->settings.receiptsAutoCorrect = true;
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const kx::posting::ReceiptCheckResult r =
            kx::posting::validateInventoryReceipts(data.quiet, main, data.session->settings, false);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const auto unconfirmed =
            main.scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Receipts_Confirm WHERE PO_Confirmed = 0"));
        if (r.itemsChecked != kReceived || r.corrected != kReceived / 20 || !r.confirmed ||
            unconfirmed.toInt() != 0)
            s.SkipWithError("not every receipt was checked and confirmed");
        s.counters["corrected"] = r.corrected;
        // Each receipt read and confirmed, each item read, each correction written.
        kx::bench::reportBatchJob(s, seconds, trips.count(),
                                  2.0 * double(receipts.size()) + kReceived + r.corrected);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ReceiptCheckEngines);
