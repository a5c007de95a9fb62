/*
 * Times a single list price worked out in memory, and the whole cigarette list made from a
 * database. The first benchmark fills a price context by hand and needs no files. The second
 * creates a data folder, seeds customers, prices and items in one transaction and then builds the
 * document three times from the same data. The time limits are not tested by the code; only the
 * length of the list is.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "pricelists/cigarette_list.h"
#include "pricelists/list_price.h"
#include "session/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A list price (contract search, class row, retail margin, legacy taxes with the unfair-trade minimum)
// must take under 10 microseconds; the cigarette list over 3,000 customers and 10 items under 2 s.
namespace
{
kx::pricelists::ListItem listItem(int number)
{
    kx::pricelists::ListItem item;
    item.price.Item_Number = number;
    item.price.Price_Class = 5;
    item.price.Sales_Category = 1;
    item.price.Pack = 10;
    item.price.BaseCost = kx::Currency::fromNumber(40);
    // Price field n holds 45 + n, from 46 to 52, so each level gives a price that can be told from
    // the others.
    for (int n = 1; n <= 7; ++n)
        item.price.setPriceField(n, 45.0 + n);
    item.tax.Sales_Category = 1;
    item.tax.Cig_Sticks = 200;
    // Pack 10 times Cig_Pack 20 agrees with the 200 in Cig_Sticks.
    item.Cig_Pack = 20;
    return item;
}
} // namespace

static void BM_ListPrice(benchmark::State& state)
{
    kx::pricelists::PriceListContext ctx;
    // The item is of class 5, so one of these 40 rows applies to it. That row asks for level 2,
    // whose price field is 47, and carries an adjustment of 1.5.
    for (int c = 1; c <= 40; ++c) {
        kx::pricing::CustPricingRow row = kx::pricing::CustPricingRow::neutral(c);
        row.Price_Level = 2;
        row.Price_Adjustment = kx::Currency::fromNumber(1.5);
        row.Retail_Level = 30;
        ctx.pricing.rstCustPricing.add(c, row);
    }
    // Three codes go with three rates. The loop gives every entry of codeRates the same 4, so no
    // jurisdiction is left without cigarette tax.
    ctx.codes = {1, 2, 3};
    for (auto& r : ctx.codeRates)
        r.CigTaxRate = 4;
    ctx.addTaxPrice = ctx.addTaxCost = true;
    ctx.unfairTrade.costLevel = 9;
    kx::Settings settings;
    settings.categoryOnePricing = true;
    const kx::pricelists::PriceListOptions options{.includeTax = true, .includePrepaidTax = true};
    const kx::pricelists::ListItem item = listItem(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::pricelists::getPrice(ctx, options, settings, item));
}
BENCHMARK(BM_ListPrice)->Unit(benchmark::kMicrosecond);

static void BM_CigaretteList(benchmark::State& state)
{
    // Declared before the database, so it is destroyed after it and the folder is removed once the
    // database has been let go.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Kestrix.mdb");
    // Creates the new data folder that the file is opened from in the next line, so it must come
    // first.
    kx::bench::makeNewDataFolder(dir.path());
    auto db = kx::db::Database::open(path);
    {
        kx::db::Transaction tx(*db);
        db->insert(QStringLiteral("TaxRates"),
                   {{QStringLiteral("TaxCode"), 901}, {QStringLiteral("CigTaxRate"), 4.35}});
        for (int c = 1; c <= 3000; ++c) {
            db->insert(QStringLiteral("Customer"),
                       {{QStringLiteral("C_Number"), c},
                        {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(c)},
                        {QStringLiteral("C_SalesTaxCode"), 901}});
            // A third of the customers, 1,000, get a class row with level 2; the others have none,
            // so the list covers both cases.
            if (c % 3 == 0)
                db->insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), c},
                                                            {QStringLiteral("Price_Class"), 5},
                                                            {QStringLiteral("Price_Level"), 2}});
        }
        for (int i = 1; i <= 10; ++i)
            db->insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), i},
                                                     {QStringLiteral("Price_Class"), 5},
                                                     {QStringLiteral("Sales_Category"), 1},
                                                     {QStringLiteral("Price1"), 50.0 + i},
                                                     {QStringLiteral("Price2"), 49.0 + i},
                                                     {QStringLiteral("Cig_Sticks"), 200}});
        tx.commit();
    }
    kx::pricelists::CigListSlots columns;
    // Slot 0 holds item 1 under the label ITEM0: the labels count from 0, the item numbers from 1.
    for (int i = 0; i < 10; ++i)
        columns[static_cast<std::size_t>(i)] = {i + 1, QStringLiteral("   ITEM%1").arg(i)};
    kx::Settings settings;
    const kx::pricelists::PriceListOptions options{.includeTax = true};
    for (auto _ : state) {
        const auto doc = kx::pricelists::cigaretteList(*db, settings, options, columns);
        // Forty pages for 3,000 customers would be 75 to a page; a shorter document fails the run,
        // so a fast but incomplete list cannot pass for a good time.
        if (doc.pageCount() < 40) state.SkipWithError("not every customer was listed");
    }
}
BENCHMARK(BM_CigaretteList)->Unit(benchmark::kMillisecond)->Iterations(3);
