/*
 * Tests how the sources of a price are gathered, combined and used up. Customer and account rows
 * are loaded into an order context, promotions and specials are read per line, and the engine
 * turns both into a price plus a record of the special units the line would take. Counting those
 * units down is a separate call made after pricing, and it has to hold when two processes do it
 * together. Each test seeds its own database rows, and the customer row must be in the context
 * before its pricing is fetched.
 */
#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "pricing/customer_pricing.h"
#include "pricing/price_engine.h"
#include "pricing/promotion_sources.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>

namespace kx::pricing
{

using namespace kx::orders;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Collects one integer column, chosen by member pointer, from the rows of a set. The result is
// sorted so that comparisons don't depend on the order in which the set holds its rows.
template <class T> std::vector<std::int32_t> keys(const FirstByKey<T>& set, std::int32_t T::*key)
{
    std::vector<std::int32_t> out;
    for (const T& row : set.rows())
        out.push_back(row.*key);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CustomerPricing, SourcesComeFromTheCustomerAndItsPricingAccount)
{
    test::TestWorld w;
    auto& m = w.main();
    test::addCustomer(m, 7, QStringLiteral("CORNER"), {{QStringLiteral("C_Status"), QStringLiteral("nuu")}});
    // Customer 0 has rows of its own, as a careless import can leave them.
    for (int c : {0, 7, 8}) {
        // The key carries its owner: class 107 is the customer's row, 108 the account's and 100
        // that of customer 0. Authorized items follow the same scheme from 500, so a wrong source
        // shows up directly in the compared numbers.
        m.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), c},
                                                  {QStringLiteral("Price_Class"), 100 + c},
                                                  {QStringLiteral("Price_Level"), 2}});
        m.insert(QStringLiteral("Cust_Authorized"),
                 {{QStringLiteral("C_Number"), c}, {QStringLiteral("Item_Number"), 500 + c}});
    }
    // An account of 0 means there is none. Without pricingPlus the account replaces only the
    // pricing rows, while authorized items still come from the customer (507). With it, the
    // customer's rows stay in front and the account's go into the separate Plus sets.
    const struct {
        const char* what;
        bool pricingPlus;
        int account;
        std::vector<std::int32_t> pricing, pricingPlus_, authorized, authorizedPlus;
    } cases[] = {
        {"an account's adjustments instead of the customer's", false, 8, {108}, {}, {507}, {}},
        {"no account", false, 0, {107}, {}, {507}, {}},
        {"pricingPlus: own rows, then the account's", true, 8, {107}, {108}, {507}, {508}},
        {"pricingPlus without an account reads nobody's rows behind", true, 0, {107}, {}, {507}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.pricingPlus = c.pricingPlus;
        // A fresh context for each case keeps rows loaded by the previous case from satisfying
        // this one.
        OrderContext ctx;
        ctx.order.currentCustomer = 7;
        m.update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 7}},
                 {{QStringLiteral("C_PricingAccount"), c.account}});
        // Read after the update above, so that the row carries this case's account.
        ctx.customerContext.row = customerRow(m, 7);
        getCustPricing(m, s, ctx);
        getCustAuthorized(m, s, ctx);
        const CustomerPricing& p = ctx.customerContext.pricing;
        EXPECT_EQ(keys(p.rstCustPricing, &CustPricingRow::Price_Class), c.pricing);
        EXPECT_EQ(keys(p.rstCustPricingPlus, &CustPricingRow::Price_Class), c.pricingPlus_);
        EXPECT_EQ(keys(p.rstCustAuthorized, &CustAuthorizedRow::Item_Number), c.authorized);
        EXPECT_EQ(keys(p.rstCustAuthorizedPlus, &CustAuthorizedRow::Item_Number), c.authorizedPlus);
        EXPECT_EQ(p.customer.C_Number, 7);
        // The status was stored as "nuu"; the loaded customer holds it in upper case.
        EXPECT_EQ(p.customer.C_Status, QStringLiteral("NUU"));
        EXPECT_EQ(p.rstCustPricing.rows().front().Price_Level, 2);
    }
}

TEST(LinePromotions, TheFirstActiveAssignmentAndTheItemSpecialAreRead)
{
    test::TestWorld w;
    auto& m = w.main();
    // Flags are stored as 0 for false and -1 for true, so an active assignment has Promo_Active
    // -1.
    const auto assign = [&](int promotion, int active) {
        m.insert(QStringLiteral("Cust_SpecialsX"), {{QStringLiteral("C_Number"), 7},
                                                    {QStringLiteral("Item_Number"), 100},
                                                    {QStringLiteral("Promotion_Number"), promotion},
                                                    {QStringLiteral("Promo_Active"), active}});
    };
    const auto promote = [&](int promotion, double amount) {
        m.insert(QStringLiteral("Inventory_SpecialsX"),
                 {{QStringLiteral("Item_Number"), 100},
                  {QStringLiteral("Promotion_Number"), promotion},
                  {QStringLiteral("Begin_Date"), QStringLiteral("2026-12-01")},
                  {QStringLiteral("End_Date"), QStringLiteral("2026-12-31")},
                  {QStringLiteral("Promo_Description"), QStringLiteral("PROMO %1").arg(promotion)},
                  {QStringLiteral("Promo_Amt"), amount},
                  {QStringLiteral("Units_On_Promotion"), 999999}});
    };
    // Promotion 3 has the lowest number but is inactive, so 5 must win over both 3 and 6. The
    // amounts differ per promotion, which shows that the details come from the chosen one.
    assign(3, 0);
    assign(5, -1);
    assign(6, -1);
    promote(3, 3.00);
    promote(5, 0.50);
    promote(6, 0.60);
    m.insert(QStringLiteral("Inventory_Specials"),
             {{QStringLiteral("Item_Number"), 100},
              {QStringLiteral("Start_Date"), QStringLiteral("2026-12-01")},
              {QStringLiteral("End_Date"), QStringLiteral("2026-12-24")},
              {QStringLiteral("Price"), 1.25},
              {QStringLiteral("Units_Limit"), 40},
              {QStringLiteral("Unlimited"), 0},
              {QStringLiteral("Subtract_From_List"), -1},
              {QStringLiteral("Special_Message"), QStringLiteral("=2 XMAS")},
              {QStringLiteral("Promo_Money"), 12}});

    PricingCustomer customer;
    customer.C_Number = 7;
    // The call is given no order date, so the dates come back as data on the result.
    LinePromotions p = loadLinePromotions(m, customer, 100);
    // Asserted rather than expected, because the lines below dereference it.
    ASSERT_TRUE(p.customerPromotion);
    EXPECT_EQ(p.customerPromotion->Promotion_Number, 5);
    EXPECT_EQ(p.customerPromotion->Promo_Amt, Currency::fromDouble(0.50));
    EXPECT_EQ(p.customerPromotion->End_Date, QDate(2026, 12, 31));
    ASSERT_TRUE(p.itemSpecial);
    EXPECT_EQ(p.itemSpecial->Units_Limit, 40);
    EXPECT_TRUE(p.itemSpecial->Subtract_From_List);
    EXPECT_EQ(p.itemSpecial->Special_Message, QStringLiteral("=2 XMAS"));
    EXPECT_EQ(p.itemSpecial->Promo_Money, 12);

    // The first assignment's promotion is gone: no customer promotion, though the next one exists.
    m.remove(QStringLiteral("Inventory_SpecialsX"), {{QStringLiteral("Promotion_Number"), 5}});
    p = loadLinePromotions(m, customer, 100);
    EXPECT_FALSE(p.customerPromotion);
    // The item special is looked up independently of the customer promotion and survives its loss.
    EXPECT_TRUE(p.itemSpecial);

    // This status shuts off both sources, although the item special found a moment ago is still in
    // the table.
    customer.C_Status = QStringLiteral("NOP");
    p = loadLinePromotions(m, customer, 100);
    EXPECT_FALSE(p.customerPromotion);
    EXPECT_FALSE(p.itemSpecial);
    // Item 101 has no special of its own, so the row for item 100 must not leak into its result.
    EXPECT_FALSE(loadLinePromotions(m, PricingCustomer{}, 101).itemSpecial);
}

// Reads the remaining units straight from the table, so it sees what was stored and not a loaded
// copy. It relies on item 100 having a single special.
int unitsLeft(db::Database& m)
{
    return m.scalar(QStringLiteral("SELECT Units_Limit FROM Inventory_Specials WHERE Item_Number = 100"))
        .toInt();
}

TEST(SpecialUnits, ALineFromTheOpenOrderIsPricedFromItsSourcesAndItsSaveCountsTheSpecialDown)
{
    test::TestWorld w;
    auto& m = w.main();
    m.execute(
        QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Price1, Price2, BaseCost, Pack, "
                       "Price_Class, Sales_Category, Price_Subclass) "
                       "VALUES (100, 'COLA 12PK', 20, 18, 10, 10, 5, 2, 'XM1')"));
    // The subclass is "xm1" here and "XM1" on the item; the expected promotion number 31 shows
    // that the two match regardless of case.
    m.insert(QStringLiteral("Inventory_Subclass"), {{QStringLiteral("Price_Subclass"), QStringLiteral("xm1")},
                                                    {QStringLiteral("Discount00"), 0.25},
                                                    {QStringLiteral("UnlimitedFlag"), -1},
                                                    {QStringLiteral("off_price"), -1},
                                                    {QStringLiteral("Ext_Line"), 0},
                                                    {QStringLiteral("Promotion_Number"), 31}});
    // The order quantity of 6 reaches this break at 5, so the 10 percent applies.
    m.insert(QStringLiteral("Inventory_QtyDiscounts"), {{QStringLiteral("Item_Number"), 100},
                                                        {QStringLiteral("BreakQty"), 5},
                                                        {QStringLiteral("BreakDiscount"), 0.1}});
    m.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 7},
                                              {QStringLiteral("Price_Class"), 5},
                                              {QStringLiteral("Price_Level"), 2},
                                              {QStringLiteral("Price_Adjustment"), 0.5},
                                              {QStringLiteral("Price_Adj_Pct"), 0},
                                              {QStringLiteral("Retail_Level"), 0},
                                              {QStringLiteral("RetailAmount"), 2.49}});
    // With Subtract_From_List set, the 1.00 is taken off the price instead of replacing it. The
    // date range has to cover the invoice date set below.
    m.insert(QStringLiteral("Inventory_Specials"),
             {{QStringLiteral("Item_Number"), 100},
              {QStringLiteral("Start_Date"), QStringLiteral("2026-12-01")},
              {QStringLiteral("End_Date"), QStringLiteral("2026-12-31")},
              {QStringLiteral("Price"), 1.00},
              {QStringLiteral("Units_Limit"), 1000},
              {QStringLiteral("Unlimited"), 0},
              {QStringLiteral("Subtract_From_List"), -1},
              {QStringLiteral("Promo_Money"), 12}});

    OrderContext ctx;
    ctx.order.currentCustomer = 7;
    ctx.order.invoiceDate = QDate(2026, 12, 17);
    m.insert(QStringLiteral("Customer"),
             {{QStringLiteral("C_Number"), 7}, {QStringLiteral("C_CaseDiscount"), -1}});
    ctx.customerContext.row = customerRow(m, 7);
    getCustPricing(m, w.session->settings, ctx);
    getCustAuthorized(m, w.session->settings, ctx);
    // Loaded after the inserts above, so that the item, its subclass and its quantity break are
    // there to be found.
    const LookupCache lookups = LookupCache::load(m);
    const PriceItem item = PriceItem::fromRow(*lookups.item(100));
    const PriceEngine engine = priceEngineFor(w.session->settings, OrderScreenConfig{});
    // The steps run 18.00 + 0.50 = 18.50, less 10 percent = 16.65, less 1.00 = 15.65, less 0.25 =
    // 15.40. Their order matters: taking the special off before the percentage would end at 15.50.
    const PriceResult r = engine.getPrice(priceInputFor(
        ctx, lookups, item, loadLinePromotions(m, ctx.customerContext.pricing.customer, 100), 6));

    // Level 2 plus 0.50, less the break's 10 percent, less the special's 1.00, less the allowance.
    EXPECT_EQ(r.wsPrice, Currency::fromDouble(15.40));
    // This equals the level 2 price less the subclass allowance alone, 18.00 - 0.25, without the
    // adjustment, break or special.
    EXPECT_EQ(r.wsPrice2, Currency::fromDouble(17.75));
    EXPECT_EQ(r.wsRetail, Currency::fromDouble(2.49));
    EXPECT_EQ(r.specialPromoNumber, 12);
    EXPECT_EQ(r.subclassPromoNumber, 31);
    // The insert gave no Special_ID, so the stored value is read back for the comparison.
    const std::int32_t special =
        m.scalar(QStringLiteral("SELECT Special_ID FROM Inventory_Specials")).toInt();
    // The result names the exact special and the quantity to charge to it. The calls below
    // dereference it, hence the assert.
    ASSERT_EQ(r.specialUnits, (SpecialUnits{.itemNumber = 100, .specialId = special, .quantity = 6}));
    EXPECT_EQ(unitsLeft(m), 1000); // pricing alone uses nothing

    countDownSpecialUnits(m, *r.specialUnits);
    EXPECT_EQ(unitsLeft(m), 994);
    // Restoring takes the same record as counting down, so the 6 units go back to the special they
    // came from.
    restoreSpecialUnits(m, *r.specialUnits);
    EXPECT_EQ(unitsLeft(m), 1000);
}

TEST(SpecialUnits, TwoWorkstationsCountingOneSpecialDownAtOnceLoseNoUnits)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Inventory_Specials"), {{QStringLiteral("Item_Number"), 100},
                                                           {QStringLiteral("Units_Limit"), 1000},
                                                           {QStringLiteral("Unlimited"), 0}});
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 2; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        // Starting doesn't wait for the process to end, so both helpers can be at work on the same
        // database file at once, each taking 300 units.
        procs.back()->start(test::helperProgram(), {QStringLiteral("count-down-special"), w.mainDbPath(),
                                                    QStringLiteral("100"), QStringLiteral("300")});
    }
    // Waiting happens in a second loop; inside the first it would run the helpers one after the
    // other and test no overlap.
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    // Both counts must land: 1000 - 300 - 300 = 400. If each process read 1000 and wrote back its
    // own result, 700 would remain.
    EXPECT_EQ(unitsLeft(w.main()), 400);
}

} // namespace
} // namespace kx::pricing
