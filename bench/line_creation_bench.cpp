/*
 * Measures how long it takes to key order lines into a growing order, and how many instructions a
 * line costs. One data folder, built at the first call of data(), serves all repetitions: its
 * constructor fills the tables, then loads the look-ups and the customer's prices from them. Each
 * repetition opens an order number of its own and adds 400 lines through one item finder and one
 * line service. The second benchmark has the first one run again for counting, so its name,
 * iterations and repetitions are tied to the first.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "instruction_count.h"
#include "orders/item_entry.h"
#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "platform/print/printers.h"
#include "pricing/customer_pricing.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kItems = 15000;
constexpr int kLinesPerOrder = 400;

// A main database of the catalogue with 15,000 items (every tenth with a subclass allowance, every
// twentieth with a special, every hundredth a kit of three components), a customer with adjustment and
// contract rows, and 20,000 lines already on other open orders.
struct LineCreationData : kx::bench::BenchDataFolder {
    kx::orders::OrderScreenConfig config;
    kx::orders::OrderContext context;
    // Optional because it can only be loaded in the constructor's body, once the tables are
    // filled.
    std::optional<kx::orders::LookupCache> lookups;
    // Raised before each run, so the first order is 10001, well clear of the seeded orders 1 to
    // 2000.
    int order = 10000;

    LineCreationData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        // The remainders make the features overlap: item 100 has the subclass allowance, a special
        // and a kit. Cig_Sticks is 200 just where i % 12 is 0, which is also where Sales_Category
        // comes out as 1.
        for (int i = 1; i <= kItems; ++i)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), i},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                       {QStringLiteral("Upc_Number"), QStringLiteral("%1").arg(1200000000 + i)},
                       {QStringLiteral("Sales_Category"), 1 + i % 12},
                       {QStringLiteral("Price_Class"), i % 50},
                       {QStringLiteral("Price_Subclass"), i % 10 == 0 ? QStringLiteral("S1") : QString()},
                       {QStringLiteral("Cig_Promo_Code"), i % 100 == 0 ? 3 : 0},
                       {QStringLiteral("Cig_Sticks"), i % 12 == 0 ? 200 : 0},
                       {QStringLiteral("CaseCount"), 12},
                       {QStringLiteral("Pack"), 10},
                       {QStringLiteral("Price1"), 10 + i % 7},
                       {QStringLiteral("Price2"), 9 + i % 7},
                       {QStringLiteral("BaseCost"), 8},
                       {QStringLiteral("NetCost"), 7.5},
                       {QStringLiteral("Retail1"), 1.99},
                       {QStringLiteral("I_Inactive"), 0},
                       {QStringLiteral("Vendor_ItemNumber"), 0}});
        // Kit 100 gets the components 99, 98 and 97. The lowest component number is 97, so each
        // one is a seeded item.
        for (int kit = 100; kit <= kItems; kit += 100)
            for (int c = 1; c <= 3; ++c)
                db.insert(QStringLiteral("Inventory_Components"),
                          {{QStringLiteral("Item_Number"), kit},
                           {QStringLiteral("Component_Number"), kit - c},
                           {QStringLiteral("Quantity"), 2},
                           {QStringLiteral("Use_In_Pricing"), -1}});
        for (int i = 20; i <= kItems; i += 20)
            db.insert(QStringLiteral("Inventory_Specials"),
                      {{QStringLiteral("Item_Number"), i},
                       {QStringLiteral("Start_Date"), QDate(2000, 1, 1)},
                       {QStringLiteral("End_Date"), QDate(2099, 1, 1)},
                       {QStringLiteral("Units_Limit"), 1000000},
                       {QStringLiteral("Price"), 9.25}});
        db.insert(QStringLiteral("Inventory_Subclass"),
                  {{QStringLiteral("Price_Subclass"), QStringLiteral("S1")},
                   {QStringLiteral("UnlimitedFlag"), -1},
                   {QStringLiteral("ext_line"), -1},
                   {QStringLiteral("Discount00"), 0.5},
                   {QStringLiteral("subclass_description"), "ALLOWANCE"}});
        // o * 10 + l runs from 11 to 20010 without a gap, so every item is on at least one open
        // line, and items 12 to 5011 are on two.
        for (int o = 1; o <= 2000; ++o)
            for (int l = 1; l <= 10; ++l)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o},
                           {QStringLiteral("Line_Number"), l},
                           {QStringLiteral("Item_Number"), 1 + (o * 10 + l) % kItems},
                           {QStringLiteral("Quantity_Ordered"), 2}});
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                                               {QStringLiteral("C_SalesTaxSelect"), QStringLiteral("N")}});
        // Only the even price classes get a row. Price_Class is i % 50, so these are the classes
        // of the even-numbered items, and odd-numbered ones go without an adjustment.
        for (int c = 0; c < 50; c += 2)
            db.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 1},
                                                       {QStringLiteral("Price_Class"), c},
                                                       {QStringLiteral("Price_Level"), 2},
                                                       {QStringLiteral("Price_Adjustment"), 0.25}});
        // Contract prices for items 7, 104, 201 and so on, 155 in all. Item 7 has one without an
        // adjustment row, item 104 has both.
        for (int i = 7; i <= kItems; i += 97)
            db.insert(QStringLiteral("Cust_Authorized"), {{QStringLiteral("C_Number"), 1},
                                                          {QStringLiteral("Item_Number"), i},
                                                          {QStringLiteral("Item_Price"), 8.75}});
        tx.commit();
        // The look-ups and the customer's rows are read from the tables, so this must come after
        // the inserts.
        lookups = kx::orders::LookupCache::load(db);
        config.categoryTaxEnabled = true;
        config.categoryTaxRate[4] = 0.06;
        context.order.currentCustomer = 1;
        context.order.invoiceDate = QDate::currentDate();
        context.customerContext.row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
        // These two calls are given no customer number, so the context must already hold the
        // customer when they run.
        kx::orders::getCustPricing(db, session->settings, context);
        kx::orders::getCustAuthorized(db, session->settings, context);
    }
};

LineCreationData& data()
{
    // Built at the first call and kept until the program ends, so the seeding happens once and
    // outside the timed loop.
    static LineCreationData d;
    return d;
}

// One keyed line: the item found by number, then line creation up to the saved row. Each run of the
// benchmark fills a new order with 400 lines.
void BM_KeyedLineIntoOneOrder(benchmark::State& state)
{
    auto& d = data();
    auto& db = d.session->mainDb();
    kx::orders::SaleItems items(db);
    // The finder and the service are built once for each order, so their set-up is not part of a
    // line's time.
    kx::orders::LineEntryService lines(db, d.ui, d.session->settings, *d.lookups);
    d.context.order.currentOrder = ++d.order;
    d.context.order.lastLine = 0;
    int i = 0;
    for (auto _ : state) {
        kx::orders::LineInputs inputs;
        // Tested before i is raised, so the fifth, tenth and fifteenth lines get the code, and so
        // on.
        if ((i + 1) % 5 == 0) inputs.dChar = QStringLiteral("C");
        // Declared after the inputs and before the item, so building the inputs is left out of the
        // count, while the item and the outcome are destroyed inside it.
        const kx::bench::CountedSection counted;
        // 7919 shares no factor with 15,000, so the 400 lines take 400 different items: 1, 7920,
        // 839, 8758 and so on. The number stays within 1 to 15,000, all seeded, which the
        // unchecked *item below relies on.
        const auto item = items.byNumber(1 + (i++ * 7919) % kItems);
        // i has already been raised here, so the quantities run 2, 3, 1, 2 and so on.
        auto outcome = lines.addLine(d.context, d.config, *item, 1 + i % 3, inputs);
        benchmark::DoNotOptimize(outcome);
    }
    // Set to 0 before the loop and not written again here, so this shows what addLine left in the
    // context.
    state.counters["lines"] = static_cast<double>(d.context.order.lastLine);
}
// The counted benchmark divides by 3 times kLinesPerOrder; a change of the repetitions or
// iterations here has to be made there too.
BENCHMARK(BM_KeyedLineIntoOneOrder)
    ->Iterations(kLinesPerOrder)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The same keyed lines counted in instructions (the item found and the line made, its commit included):
// under 150,000 a line. The lines run once more under callgrind, so this takes a minute or two.
void BM_KeyedLineInstructions(benchmark::State& state)
{
    // The slash in the pattern matches because the library appends the fixed iterations and
    // repetitions to the name, as in "/iterations:400/repeats:3".
    kx::bench::reportCountedInstructions(state, QStringLiteral("^BM_KeyedLineIntoOneOrder/"),
                                         3.0 * kLinesPerOrder, "instructions_per_line");
}
BENCHMARK(BM_KeyedLineInstructions)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
