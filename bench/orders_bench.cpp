#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

namespace
{

constexpr int kItems = 15000;
constexpr int kCustomers = 2000;
constexpr int kBreaks = 5000;

// A main database of the catalogue as an order screen opens it: 15,000 items, 2,000 customers and
// 5,000 quantity breaks.
struct OrderData : kx::bench::BenchDataFolder {
    OrderData()
    {
        auto& db = session->mainDb();

        db.execute(QStringLiteral("DELETE FROM TaxRates")); // in place of the states a new database has
        kx::db::Transaction tx(db);
        for (int i = 1; i <= kItems; ++i) {
            kx::db::Row r{
                {QStringLiteral("Item_Number"), i},
                {QStringLiteral("Description"), QStringLiteral("ITEM %1 DESCRIPTION").arg(i)},
                {QStringLiteral("RetailUPC"), QStringLiteral("0120%1").arg(i, 8, 10, QLatin1Char('0'))},
                {QStringLiteral("Upc_Number"), QStringLiteral("%1").arg(1200000000 + i)},
                {QStringLiteral("Size"), QStringLiteral("12OZ")},
                {QStringLiteral("Item_Message"), QStringLiteral("MESSAGE %1").arg(i)},
                {QStringLiteral("I_Inactive"), i % 50 == 0 ? -1 : 0},
                {QStringLiteral("Vendor_ItemNumber"), 0}};
            for (int p = 1; p <= 4; ++p)
                r.set(QStringLiteral("Price%1").arg(p), i * 0.01 + p);
            db.insert(QStringLiteral("Inventory"), r);
        }
        for (int c = 1; c <= kCustomers; ++c)
            db.insert(QStringLiteral("Customer"),
                      {{QStringLiteral("C_Number"), c},
                       {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(c)}});
        for (int b = 0; b < kBreaks; ++b)
            db.insert(QStringLiteral("Inventory_QtyDiscounts"),
                      {{QStringLiteral("Item_Number"), 1 + b % 2500},
                       {QStringLiteral("BreakQty"), 5 * (1 + b / 2500)},
                       {QStringLiteral("BreakDiscount"), 0.01}});
        for (int i = 1; i <= kItems; i += 5)
            db.insert(QStringLiteral("Inventory_ExpandPrice"),
                      {{QStringLiteral("Item_Number"), i}, {QStringLiteral("Price10"), 1.25}});
        db.insert(QStringLiteral("TaxRates"),
                  {{QStringLiteral("TaxCode"), 1}, {QStringLiteral("TaxRate"), 0.06}});
        tx.commit();
        // The first read after the bulk insert pays for moving the new pages out of the write-ahead
        // log; a workstation opening the screen on a settled database does not.
        kx::orders::LookupCache::load(db);
    }
};

OrderData& data()
{
    static OrderData d;
    return d;
}

} // namespace

// What the order screen reads when it opens: its configuration and the lookup sets. Asked under 300 ms.
static void BM_OrderScreenConfigAndLookupSets(benchmark::State& state)
{
    OrderData& d = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::orders::loadOrderScreenConfig(*d.session, d.dir.path()));
        benchmark::DoNotOptimize(kx::orders::LookupCache::load(d.session->mainDb()));
    }
}
BENCHMARK(BM_OrderScreenConfigAndLookupSets)->Unit(benchmark::kMillisecond);

// One item found by number and one by UPC, as line entry does per keyed line. Asked under 20 µs each.
static void BM_ItemByNumberAndUpc(benchmark::State& state)
{
    const auto cache = kx::orders::LookupCache::load(data().session->mainDb());
    int i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.item(i));
        benchmark::DoNotOptimize(cache.itemByUpc(QStringLiteral("0120%1").arg(i, 8, 10, QLatin1Char('0'))));
        i = i % kItems + 1;
    }
}
BENCHMARK(BM_ItemByNumberAndUpc)->Unit(benchmark::kMicrosecond);

// The lookup sets alone: the larger part of the opening.
static void BM_LookupSets(benchmark::State& state)
{
    OrderData& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::orders::LookupCache::load(d.session->mainDb()));
}
BENCHMARK(BM_LookupSets)->Unit(benchmark::kMillisecond);

// The item query alone, as the engine gives it, for comparison with the indexed set built from it.
static void BM_ItemQueryRows(benchmark::State& state)
{
    OrderData& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.session->mainDb().rows(
            QStringLiteral("SELECT Inventory.* FROM Inventory LEFT JOIN Inventory_ExpandPrice "
                           "ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number")));
}
BENCHMARK(BM_ItemQueryRows)->Unit(benchmark::kMillisecond);

// The configuration alone.
static void BM_OrderScreenConfig(benchmark::State& state)
{
    OrderData& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::orders::loadOrderScreenConfig(*d.session, d.dir.path()));
}
BENCHMARK(BM_OrderScreenConfig)->Unit(benchmark::kMillisecond);

// The order screen opened as the main menu opens it, offscreen: its start-up (configuration, lookup
// sets, the reset to no order) and its controls and menu. Asked under 500 ms. screen_heap_MB: what an
// open screen holds on the heap (the heap in use while it is open, less before it was opened).
static void BM_OpenOrderScreen(benchmark::State& state)
{
    OrderData& d = data();
    double held = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        kx::orderscreen::frmOrderEntry window(*d.session, nullptr, nullptr, {}, d.dir.path());
        benchmark::DoNotOptimize(window.lookups());
        held = std::max(held, static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before));
    }
    state.counters["screen_heap_MB"] = held / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenOrderScreen)->Unit(benchmark::kMillisecond);
