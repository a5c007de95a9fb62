/*
 * Times the look-up of an item during line entry, by number and by a scanned 13-digit code, then
 * its parts alone: the pending quantity, the item search and the sale checks. All benchmarks share
 * one data folder, built at the first call of data() and holding one customer's order context.
 * They run in the order they are registered and change that shared state: the two full look-ups
 * reset the line draft, and the scanned one sets the UPC mode in the session's settings.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "orders/item_entry.h"
#include "orders/order_screen_config.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kItems = 15000;
constexpr int kOpenLines = 40000;

// A main database of the catalogue with 15,000 items (13-digit UPCs), a customer with exclusions in
// every table the sale checks read, and 40,000 lines on 4,000 open orders.
struct LineEntryData : kx::bench::BenchDataFolder {
    kx::orders::OrderScreenConfig config;
    kx::orders::OrderContext context;

    LineEntryData()
    {
        // Set before any look-up runs, as the session's settings are passed to GetItem.
        session->settings.showPendingQuantity = true;
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        for (int i = 1; i <= kItems; ++i)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), i},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                       {QStringLiteral("Upc_Number"), QStringLiteral("%1").arg(1200000000 + i)},
                       {QStringLiteral("Sales_Category"), 1 + i % 12},
                       {QStringLiteral("Primary_Vendor"), i % 300},
                       {QStringLiteral("Price_Class"), i % 50},
                       {QStringLiteral("CaseCount"), 12},
                       {QStringLiteral("Inventory_Onhand"), 100},
                       {QStringLiteral("I_Inactive"), 0},
                       {QStringLiteral("Vendor_ItemNumber"), 0}});
        // Every seventh order is of type 3, 571 of the 4,000, so the open lines belong to orders
        // of two types.
        for (int o = 1; o <= kOpenLines / 10; ++o) {
            db.insert(QStringLiteral("Order_Header"),
                      {{QStringLiteral("Order_Number"), o}, {QStringLiteral("Order_Type"), o % 7 == 0 ? 3 : 0}});
            // o * 10 + l runs from 11 to 40010 without a gap, so every item is on two or three
            // open lines: items 12 to 10011 on three, the others on two.
            for (int l = 1; l <= 10; ++l)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o},
                           {QStringLiteral("Line_Number"), l},
                           {QStringLiteral("Item_Number"), 1 + (o * 10 + l) % kItems},
                           {QStringLiteral("Quantity_Ordered"), 2}});
        }
        // Category_Exclusion is twelve characters long, as many as there are sales categories
        // among the items (1 to 12).
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                                               {QStringLiteral("C_Zip"), QStringLiteral("12345")},
                                               {QStringLiteral("Category_Exclusion"), QStringLiteral("111111111111")}});
        // No item matches: Primary_Vendor is i % 300, so it never passes 299. The table has a row
        // for the check to read, yet the row excludes nothing.
        db.insert(QStringLiteral("Cust_vendorExclusions"),
                  {{QStringLiteral("C_Number"), 1}, {QStringLiteral("Primary_Vendor"), 999}});
        // The same for the zip code: item 1 is excluded for 99999, while the customer is in 12345.
        db.insert(QStringLiteral("Inventory_ExcludeZip"),
                  {{QStringLiteral("Item_Number"), 1}, {QStringLiteral("C_Zip"), QStringLiteral("99999")}});
        // The customer is read back below from the committed row, so the context holds what the
        // database returns.
        tx.commit();
        context.order.currentCustomer = 1;
        context.order.invoiceDate = QDate::currentDate();
        context.customerContext.row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
    }
};

LineEntryData& data()
{
    static LineEntryData d;
    return d;
}

void BM_GetItemByNumber(benchmark::State& state)
{
    auto& d = data();
    int i = 0;
    for (auto _ : state) {
        // Clears what the previous look-up left, so that each one starts from the same state.
        d.context.lineDraft.reset();
        // The item is passed as text, as keyed. The operators work from left to right: with i =
        // 13, 102947 % 99999 = 2948, then % 15000 leaves 2948, so item 2949 is asked for.
        auto outcome = kx::orders::GetItem(d.session->mainDb(), d.ui, d.session->settings, d.config, d.context,
                                           QString::number(1 + (i++ * 7919) % 99999 % kItems));
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_GetItemByNumber)->Unit(benchmark::kMicrosecond);

void BM_GetItemByUpc13(benchmark::State& state)
{
    auto& d = data();
    int i = 0;
    for (auto _ : state) {
        d.context.lineDraft.reset();
        // For item 1 the code is 00, 1200000001 and 7, thus 0012000000017; without the last digit,
        // its last ten are 1200000001, the Upc_Number seeded for item 1. The mode set below stays
        // in the shared settings for the benchmarks after this one.
        const int item = 1 + (i++ * 7919) % kItems;
        // 0 + ten digits + check digit: mode 1 drops the check digit and keeps the last ten.
        d.session->settings.upcTrimMode = 1;
        auto outcome = kx::orders::GetItem(d.session->mainDb(), d.ui, d.session->settings, d.config, d.context,
                                           QStringLiteral("00%1%2").arg(1200000000 + item).arg(7));
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_GetItemByUpc13)->Unit(benchmark::kMicrosecond);

void BM_GetPending(benchmark::State& state)
{
    auto& d = data();
    int i = 0;
    for (auto _ : state) {
        // The items vary, so a search meets two or three open lines, depending on the item.
        auto pending = kx::orders::getPending(d.session->mainDb(), 1 + (i++ * 7919) % kItems);
        benchmark::DoNotOptimize(pending);
    }
}
BENCHMARK(BM_GetPending)->Unit(benchmark::kMicrosecond);

} // namespace

namespace
{
// The parts of the lookup, to see where its time goes.
void BM_SaleItemByNumberOnly(benchmark::State& state)
{
    auto& d = data();
    // Built outside the loop, so only the search itself is timed.
    kx::orders::SaleItems items(d.session->mainDb());
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(items.byNumber(1 + (i++ * 7919) % kItems));
}
BENCHMARK(BM_SaleItemByNumberOnly)->Unit(benchmark::kMicrosecond);

void BM_SaleChecksOnly(benchmark::State& state)
{
    auto& d = data();
    // Item 5 has vendor 5 and category 6, so neither the vendor row nor the zip row applies to it.
    // It is fetched once, which leaves the loop with the checks alone.
    const auto item = kx::orders::SaleItems(d.session->mainDb()).byNumber(5);
    kx::orders::LineDraft draft;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::orders::saleRefusal(d.session->mainDb(), *item, d.context, false, draft));
}
BENCHMARK(BM_SaleChecksOnly)->Unit(benchmark::kMicrosecond);
} // namespace
