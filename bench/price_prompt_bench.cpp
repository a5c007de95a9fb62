/*
 * Measures how long lastPrice takes to find a customer's last price for an item in a large
 * Item_Tracking table, once for items that were bought and once for an item that never was. Both
 * benchmarks only look up prices, so they share one seeded database, which data() builds on its
 * first call. The bought-item lookups must use the same item number formula as the seeding.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "orders/line/price_prompt.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kCustomers = 500;
constexpr int kItems = 400;
constexpr int kInvoicesEach = 5; // 500 x 400 x 5 = 1,000,000 posted lines

// A main database of the catalogue whose Item_Tracking holds 1,000,000 posted lines: every customer
// bought every item on five invoices spread over two years, inserted in no particular order.
struct TrackingData : kx::bench::BenchDataFolder {
    TrackingData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        kx::db::Statement insert(db,
                                 QStringLiteral("INSERT INTO Item_Tracking (C_Number, Item_Number, Price, "
                                                "Invoice_Number, Invoice_Date) VALUES (:c, :i, :p, :n, :d)"));
        const QDate start(2025, 1, 1);
        int invoice = 0;
        for (int round = 0; round < kInvoicesEach; ++round)
            for (int c = 1; c <= kCustomers; ++c) {
                ++invoice;
                // The rounds lie 146 days apart, and the remainder wraps them within 730 days, so
                // invoice order is not date order. Customer 10 gets days 370, 516, 662, 78 and
                // 224: the third invoice is the newest.
                const QString date = start.addDays((c * 37 + round * 146) % 730).toString(Qt::ISODate);
                for (int i = 1; i <= kItems; ++i) {
                    insert.bind(QStringLiteral(":c"), c);
                    // 7919 shares no factor with 100000, so the 400 numbers are distinct but not
                    // in rising order: i = 12 gives 95028 and i = 13 gives 2947.
                    insert.bind(QStringLiteral(":i"), (i * 7919) % 100000);
                    insert.bind(QStringLiteral(":p"), 1.0 + (i % 300) / 100.0);
                    insert.bind(QStringLiteral(":n"), invoice);
                    insert.bind(QStringLiteral(":d"), date);
                    insert.exec();
                }
            }
        tx.commit();
    }
};

TrackingData& data()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; the static keeps the million inserts to one run.
    static TrackingData d;
    return d;
}

void BM_LastPriceOverOneMillionLines(benchmark::State& state)
{
    auto& d = data();
    auto& db = d.session->mainDb();
    int k = 0;
    for (auto _ : state) {
        ++k;
        // The steps 131 and 17 share no factor with 500 and 400, so the lookups jump about yet
        // reach each customer and item. k = 1 asks for customer 132 and item 42542.
        const int customer = 1 + (k * 131) % kCustomers;
        const int item = ((1 + (k * 17) % kItems) * 7919) % 100000;
        auto last = kx::orders::lastPrice(db, customer, item);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_LastPriceOverOneMillionLines)->Unit(benchmark::kMicrosecond);

void BM_LastPriceNeverBought(benchmark::State& state)
{
    auto& d = data();
    auto& db = d.session->mainDb();
    int k = 0;
    for (auto _ : state) {
        ++k;
        // Item 1 is never seeded: i * 7919 ends in 00001 only when i ends in 679, beyond the 400
        // used.
        auto last = kx::orders::lastPrice(db, 1 + k % kCustomers, 1);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_LastPriceNeverBought)->Unit(benchmark::kMicrosecond);

} // namespace
