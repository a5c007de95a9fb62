#include "app/workstation_init.h"
#include "pricing/price_engine.h"

#include <benchmark/benchmark.h>

namespace
{

using kx::Currency;
using namespace kx::pricing;

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// One line through nearly every stage: an adjustment row by category, a level price with a percent
// adjustment, two quantity breaks, a customer promotion out of date, an item special taken off the
// price, a subclass allowance off the price, a unit sale with upcharge, a margin retail and the
// customer's retail rounding. The item row is as wide as the catalogue's Inventory row plus the
// expanded levels, as order entry holds it.
struct PricedLine {
    kx::db::Row itemRow;
    PriceItem item;
    CustomerPricing customer;
    std::vector<kx::db::Row> breaks;
    kx::db::Row subclass;
    PriceInput in;
    PriceEngine engine{PriceEngine::Rules{}};

    PricedLine()
    {
        const kx::db::TableDef* inventory =
            kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Inventory"));
        for (const kx::db::FieldDef& f : inventory->fields)
            itemRow.set(f.name, 0);
        for (int level = 10; level <= 19; ++level)
            itemRow.set(QStringLiteral("Price%1").arg(level), QVariant());
        const std::pair<const char*, QVariant> values[] = {{"Item_Number", 100},  {"Price_Class", 5},
                                                           {"Sales_Category", 2}, {"Price_Subclass", "XM1"},
                                                           {"Price1", 24.50},     {"Price2", 22.75},
                                                           {"Price3", 21.10},     {"BaseCost", 18.40},
                                                           {"NetCost", 17.90},    {"Pack", 10},
                                                           {"CaseCount", 12},     {"Unit_Upcharge", 8},
                                                           {"Retail1", 2.99},     {"Description", "COLA"},
                                                           {"Price_Level", 1}};
        for (const auto& [name, value] : values)
            if (itemRow.contains(QString::fromLatin1(name))) itemRow.set(QString::fromLatin1(name), value);
        item = PriceItem::fromRow(itemRow);

        PriceEngine::Rules rules;
        rules.pricingPlus = true;
        rules.cascadeFlag = true;
        rules.customerRetailRounding = true;
        rules.subclassPricing = true;
        engine = PriceEngine(rules);

        customer.customer.C_Number = 7;
        customer.customer.C_PricingAccount = 8;
        customer.customer.C_CaseDiscount = true;
        customer.customer.C_Class = 4;
        customer.customer.C_RetailRounding = QStringLiteral("0123456799");
        for (int i = 0; i < 200; ++i)
            customer.rstCustAuthorized.add(1000 + i, CustAuthorizedRow{1000 + i, 20, false, 0, {}});
        for (int c = 1; c <= 60; ++c)
            customer.rstCustPricingPlus.add(c + 10, CustPricingRow{c + 10, 2, money(1), false, 1, {}});
        customer.rstCustPricing.add(1002, CustPricingRow{1002, 2, money(5), true, 30, {}});

        breaks = {kx::db::Row{{QStringLiteral("BreakQty"), 10}, {QStringLiteral("BreakDiscount"), 0.02}},
                  kx::db::Row{{QStringLiteral("BreakQty"), 5}, {QStringLiteral("BreakDiscount"), 0.01}}};
        subclass = kx::db::Row{{QStringLiteral("Price_Subclass"), QStringLiteral("XM1")},
                               {QStringLiteral("Cutoff_Date"), QStringLiteral("2026-12-31")},
                               {QStringLiteral("UnlimitedFlag"), 0},
                               {QStringLiteral("Promotion_Number"), 31},
                               {QStringLiteral("off_price"), -1},
                               {QStringLiteral("off_cost"), -1},
                               {QStringLiteral("ext_line"), 0},
                               {QStringLiteral("subclass_description"), QStringLiteral("HOLIDAY ALLOWANCE")}};
        for (int level = 0; level <= 9; ++level)
            subclass.set(QStringLiteral("Discount0%1").arg(level), level == 4 ? 0.15 : 0.10);

        CustomerPromotion promotion;
        promotion.Promotion_Number = 9;
        promotion.Begin_Date = QDate(2026, 11, 1);
        promotion.End_Date = QDate(2026, 11, 30);
        promotion.Units_On_Promotion = 999999;
        in.promotions.customerPromotion = promotion;
        ItemSpecial special;
        special.Start_Date = QDate(2026, 12, 1);
        special.End_Date = QDate(2026, 12, 31);
        special.Units_Limit = 500;
        special.Subtract_From_List = true;
        special.Price = money(0.75);
        special.Special_Message = QStringLiteral("=4 WINTER DEAL");
        special.Promo_Money = 12;
        in.promotions.itemSpecial = special;

        in.nQty = 12;
        in.item = &item;
        in.customer = &customer;
        in.invoiceDate = QDate(2026, 12, 17);
        in.quantityBreaks = &breaks;
        in.subclass = &subclass;
        in.dChar = QStringLiteral("V");
        in.wsCost = money(18.40);
        in.wsNet = money(17.90);
        in.wsBase = money(18.40);
        in.wsInvoiceCost = money(18.40);
        in.wsAvgCost = money(18.20);
    }
};

} // namespace

// One full pricing of a line from inputs already in memory. Asked under 10 µs.
static void BM_GetPrice(benchmark::State& state)
{
    PricedLine line;
    for (auto _ : state)
        benchmark::DoNotOptimize(line.engine.getPrice(line.in));
}
BENCHMARK(BM_GetPrice)->Unit(benchmark::kMicrosecond);

// The same with the item's row read into the engine's input first, as line creation does per line.
static void BM_GetPriceFromItemRow(benchmark::State& state)
{
    PricedLine line;
    for (auto _ : state) {
        const PriceItem item = PriceItem::fromRow(line.itemRow);
        PriceInput in = line.in;
        in.item = &item;
        benchmark::DoNotOptimize(line.engine.getPrice(in));
    }
}
BENCHMARK(BM_GetPriceFromItemRow)->Unit(benchmark::kMicrosecond);
