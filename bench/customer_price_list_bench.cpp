/*
 * Times the making of one customer's price list, from loading the pricing data to writing the work
 * table. A new data folder is filled once with customer 12, 20,000 items, a price level for each
 * price class and three kinds of exclusion rows. Each iteration then loads a run, lists its rows
 * and writes them under the same name. The row count of the last pass is reported beside the time.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "pricelists/customer_price_list.h"
#include "session/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A customer's price list over 20,000 items, with 3,000 exclusion rows to test each item against, must
// be priced and written to its work table in under 5 s.
static void BM_CustomerPriceList(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Kestrix.mdb");
    kx::bench::makeNewDataFolder(dir.path());
    auto db = kx::db::Database::open(path);
    {
        // One transaction holds all the inserts, so there is no commit for each row; the block
        // ends it before the timing starts.
        kx::db::Transaction tx(*db);
        db->insert(QStringLiteral("Customer"),
                   {{QStringLiteral("C_Number"), 12},
                    {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER")},
                    {QStringLiteral("C_State"), QStringLiteral("NY")},
                    {QStringLiteral("C_Zip"), QStringLiteral("12345")},
                    {QStringLiteral("category_exclusion"), QStringLiteral("111111111111")}});
        // Classes 1 to 40 cover every value that i % 40 + 1 gives the items, so each item finds a
        // level for this customer. Level 2 differs from Price1: item 8 has 11.0 in Price1 and 10.0
        // in Price2.
        for (int c = 1; c <= 40; ++c)
            db->insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 12},
                                                        {QStringLiteral("Price_Class"), c},
                                                        {QStringLiteral("Price_Level"), 2},
                                                        {QStringLiteral("Retail_Level"), 30}});
        for (int i = 1; i <= 20000; ++i)
            db->insert(QStringLiteral("Inventory"),
                       {{QStringLiteral("Item_Number"), i},
                        {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                        {QStringLiteral("Sequence"), i},
                        {QStringLiteral("Price_Class"), i % 40 + 1},
                        {QStringLiteral("Sales_Category"), i % 12 + 1},
                        {QStringLiteral("Primary_Vendor"), i % 200},
                        {QStringLiteral("Price1"), 10.0 + i % 7},
                        {QStringLiteral("Price2"), 9.0 + i % 7},
                        {QStringLiteral("Pack"), 12}});
        // State and zip match the customer's own, so these rows do apply to it. The highest
        // numbers, 7,000 and 11,000, are below 20,000, so every row names an existing item;
        // multiples of 77 up to 7,000 are in both tables.
        for (int e = 1; e <= 1000; ++e) {
            db->insert(
                QStringLiteral("Inventory_ExcludeState"),
                {{QStringLiteral("Item_Number"), e * 7}, {QStringLiteral("C_State"), QStringLiteral("NY")}});
            db->insert(QStringLiteral("Inventory_ExcludeZip"),
                       {{QStringLiteral("Item_Number"), e * 11},
                        {QStringLiteral("C_Zip"), QStringLiteral("12345")}});
            // Only e = 12 belongs to the measured customer and names vendor 12, the primary vendor
            // of 100 items. The other 999 rows are for other customers.
            db->insert(QStringLiteral("Cust_vendorExclusions"),
                       {{QStringLiteral("C_Number"), e}, {QStringLiteral("Primary_Vendor"), e % 200}});
        }
        tx.commit();
    }
    kx::Settings settings;
    const kx::pricelists::CustomerListOptions options;
    std::size_t rows = 0;
    for (auto _ : state) {
        // The date is fixed, so the result does not depend on the day the benchmark is run.
        const auto run =
            kx::pricelists::PriceListRun::load(*db, settings, 12, options, false, QDate(2026, 12, 18));
        const auto listed = run->rows(*db);
        kx::pricelists::writePriceList(*db, QStringLiteral("bench"), *listed);
        rows = listed->size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CustomerPriceList)->Unit(benchmark::kMillisecond)->Iterations(3);
