/*
 * Checks how one order line is priced, mostly through tables of cases that each vary a few inputs
 * of a standard line. Line holds what the engine reads; its helpers add customer rows, contracts,
 * promotions or a subclass row, and price() connects them to the input and runs a new PriceEngine.
 * The result carries the selling price wsPrice, the reference price wsPrice2, the retail, costs,
 * messages and promotion numbers, so a case can show what a stage changed and what it left alone.
 * Many cases pin which of two competing stages wins. The last test follows a result into a
 * LineDraft through applyPrice().
 */
#include "orders/line_draft.h"
#include "orders/order_pricing.h"
#include "pricing/price_engine.h"
#include "platform/error.h"

#include <gtest/gtest.h>

namespace kx::pricing
{

using namespace kx::orders;
namespace
{

// Expected amounts pass through the same conversion as the inputs, so the tests compare Currency
// values and not doubles.
Currency money(double v)
{
    return Currency::fromDouble(v);
}

// One line of item 100 for customer 7 on 2026-12-17, priced at level 1 unless a case says otherwise.
// Prices per selling unit: Price1 20.00, Price2 18.00, Price3 16.00, Price4 15.00; base cost 10.00,
// net cost 9.00; a pack of 10 retail units.
struct Line {
    // A new engine is built from these on each price() call, so a test may switch a rule between
    // two calls on the same line.
    PriceEngine::Rules rules;
    PriceItem item;
    CustomerPricing customer;
    PriceInput in;
    std::vector<db::Row> breaks;
    // Without a value the item has no subclass row, and price() passes a null pointer.
    std::optional<db::Row> subclass;

    Line()
    {
        item.Item_Number = 100;
        item.Price_Class = 5;
        item.Sales_Category = 2;
        for (auto [level, value] :
             std::initializer_list<std::pair<int, double>>{{1, 20}, {2, 18}, {3, 16}, {4, 15}})
            item.setPriceField(level, value);
        item.BaseCost = money(10);
        item.NetCost = money(9);
        item.Pack = 10;
        item.CaseCount = 12;
        // Indexed by retail level: level 1 is 2.99 and level 3 is 3.49. Index 0 stays empty, as
        // level 0 means no retail.
        item.retail = {Currency(), money(2.99), money(3.19), money(3.49)};
        customer.customer.C_Number = 7;
        // Every digit stands at its own index, so this table leaves a retail as it is.
        customer.customer.C_RetailRounding = QStringLiteral("0123456789");
        in.nQty = 1;
        in.invoiceDate = QDate(2026, 12, 17);
    }

    // The key is either a price class or 1000 plus the sales category, so 5 and 1002 both fit the
    // standard item. A retail level of 1 to 3 names a retail field, while a large one such as 25
    // is a margin in percent.
    void adjust(int priceClass, int level, double adjustment = 0, bool percent = false, int retailLevel = 0,
                double retailAmount = 0)
    {
        customer.rstCustPricing.add(priceClass, CustPricingRow{priceClass, level, money(adjustment), percent,
                                                               retailLevel, money(retailAmount)});
    }
    // Filed under item 100, in the customer's own table or, with `plus`, in that of the pricing
    // account. The code matters for a percent, where it picks the cost or price to start from, and
    // for a price of 0, where it names a price level.
    void contract(double price, bool percent, int code, double retail = 0, bool plus = false)
    {
        auto& contracts = plus ? customer.rstCustAuthorizedPlus : customer.rstCustAuthorized;
        contracts.add(100, CustAuthorizedRow{100, price, percent, code, money(retail)});
    }
    // Completes a partial row: columns the caller gives are kept, the others get an allowance of
    // 0, cleared flags, a cut-off date at the end of 2026 and a long description. The tests write
    // a set flag as -1, so a check for 1 would miss it.
    void subclassRow(const QString& code, db::Row row)
    {
        item.Price_Subclass = code;
        row.set(QStringLiteral("Price_Subclass"), code);
        for (int level = 0; level <= 9; ++level) {
            const QString column = QStringLiteral("Discount0%1").arg(level);
            if (!row.contains(column)) row.set(column, 0);
        }
        for (const char* f : {"UnlimitedFlag", "off_price", "off_cost", "ext_line", "Promotion_Number"})
            if (!row.contains(QString::fromLatin1(f))) row.set(QString::fromLatin1(f), 0);
        if (!row.contains(QStringLiteral("Cutoff_Date")))
            row.set(QStringLiteral("Cutoff_Date"), "2026-12-31");
        if (!row.contains(QStringLiteral("subclass_description")))
            row.set(QStringLiteral("subclass_description"), "HOLIDAY ALLOWANCE ON CANDY AND SNACKS 2026");
        subclass = row;
    }
    // Returns a reference to the special inside the input, so that a caller can change single
    // fields afterwards, such as End_Date or the message. A second call replaces the first
    // special.
    ItemSpecial& special(double price, bool subtract = false, int unitsLimit = 100, bool unlimited = false)
    {
        ItemSpecial s;
        s.Special_ID = 3;
        s.Start_Date = QDate(2026, 12, 1);
        s.End_Date = QDate(2026, 12, 31);
        s.Price = money(price);
        s.Subtract_From_List = subtract;
        s.Units_Limit = unitsLimit;
        s.Unlimited = unlimited;
        // Comes back as specialPromoNumber when this special prices the line.
        s.Promo_Money = 42;
        s.Special_Message = QStringLiteral("HOLIDAY SPECIAL");
        in.promotions.itemSpecial = s;
        return *in.promotions.itemSpecial;
    }
    // `units` is the largest line quantity that still gets the promotion. `amount` comes off the
    // price, `costAmount` off the cost and the net cost.
    CustomerPromotion& customerPromotion(double amount, double costAmount = 0, double units = 10)
    {
        CustomerPromotion p;
        p.Promotion_Number = 9;
        p.Begin_Date = QDate(2026, 12, 1);
        p.End_Date = QDate(2026, 12, 31);
        p.Units_On_Promotion = units;
        p.Promo_Description = QStringLiteral("STORE 9 PROMO");
        p.Promo_Amt = money(amount);
        p.Promo_Amt_Cost = money(costAmount);
        in.promotions.customerPromotion = p;
        return *in.promotions.customerPromotion;
    }

    PriceResult price()
    {
        // The input points at members of this Line. The pointers are set on every call, so they
        // follow a changed or newly added row, and a Line has to outlive the call.
        in.item = &item;
        in.customer = &customer;
        in.quantityBreaks = &breaks;
        in.subclass = subclass ? &*subclass : nullptr;
        return PriceEngine(rules).getPrice(in);
    }
};

// By row: 20.00 x 1.10 = 22.00 on base cost, 9.00 x 1.10 = 9.90 on net cost, and 20.00 less 10
// percent = 18.00 for code 7. A price of 0 with code 3 takes level 3. Only the percent contract is
// raised by roundUpPrices: 20.01 x 1.10 = 22.011 becomes 22.02.
TEST(PriceEngine, ContractsPriceFromTheirOptionCode)
{
    const struct {
        const char* what;
        double itemPrice;
        bool percent;
        int code;
        bool roundUp;
        double expected;
    } cases[] = {
        {"percent over base cost", 10, true, 1, false, 22.00},
        {"percent over net cost", 10, true, 2, false, 9.90},
        {"percent off Price1 for any other code", 10, true, 7, false, 18.00},
        {"price 0 names a level, even as a percent", 0, true, 3, false, 16.45},
        {"a fixed contract price", 15.555, false, 0, false, 15.56},
        {"round-up pricing raises a percent contract", 10, true, 1, true, 22.02},
        {"but a level contract still rounds to the nearest cent", 0, false, 3, true, 16.45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        // 20.01 leaves a part of a cent for the round-up case to raise; 20.00 x 1.10 is exact and
        // would show no difference.
        line.item.BaseCost = money(c.roundUp ? 20.01 : 20.0);
        // The third decimal tells the two roundings apart: to the nearest cent it gives 16.45,
        // upwards it would give 16.46.
        line.item.setPriceField(3, 16.454);
        line.rules.roundUpPrices = c.roundUp;
        line.contract(c.itemPrice, c.percent, c.code);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expected));
        EXPECT_EQ(r.wsPrice2, money(20)); // the reference stays Price1
        ASSERT_EQ(r.priceLog.size(), 1);
    }
}

TEST(PriceEngine, AContractWithPriceAndRetailKeepsBothAndSkipsEveryLaterStage)
{
    Line line;
    line.contract(14.50, false, 0, 1.79);
    // Would price the line at 5.00 by itself. The special, the subclass row and the never-discount
    // flag must leave no trace in the result once the contract holds both a price and a retail.
    line.special(5.00);
    line.subclassRow(QStringLiteral("XMAS"), {{QStringLiteral("Discount00"), 0.25}});
    line.rules.honourNeverDiscount = true;
    line.item.I_NeverDiscount = true;
    const PriceResult r = line.price();
    EXPECT_EQ(r.wsPrice, money(14.50));
    EXPECT_EQ(r.wsRetail, money(1.79));
    EXPECT_EQ(r.spMessage, std::nullopt);
    EXPECT_EQ(r.subclassPromoNumber, 0);
    EXPECT_EQ(r.specialUnits, std::nullopt);
    // The amount is logged without trailing zeros, and no later stage adds a line.
    EXPECT_EQ(r.priceLog, QStringList{QStringLiteral("Contract Pricing Found 14.5")});
}

TEST(PriceEngine, ContractClassificationDecidesWhichStagesStillRun)
{
    const struct {
        const char* what;
        double price;
        double retail;
        double expectedPrice;
        double expectedRetail;
    } cases[] = {
        // A contract price skips the adjustment (+1.00) but gets the retail of the customer's row.
        {"price without retail", 14.50, 0, 14.50, 2.99},
        // A contract retail stays; the price comes from the level stages.
        {"retail without price", 0, 1.79, 21.00, 1.79},
        {"neither: as if there were no contract", 0, 0, 21.00, 2.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        // Without a contract this row gives 20.00 + 1.00 = 21.00 and retail field 1, 2.99.
        // Whichever of these figures appears in a result therefore came from the level stages and
        // not from the contract.
        line.adjust(5, 1, 1.00, false, 1);
        // With code 0 a price of 0 means that the contract has no price. It takes a level code,
        // such as 3 in the first contract test, to turn a price of 0 into a level price.
        line.contract(c.price, false, 0, c.retail);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expectedPrice));
        EXPECT_EQ(r.wsRetail, money(c.expectedRetail));
    }
}

TEST(PriceEngine, PricingAccountContractsFillInWithoutALogLine)
{
    Line line;
    line.rules.pricingPlus = true;
    // The customer's own table stays empty, so 12.00 can only come from the account's contract.
    line.contract(12.00, false, 0, 0, true);
    PriceResult r = line.price();
    EXPECT_EQ(r.wsPrice, money(12));
    EXPECT_TRUE(r.priceLog.isEmpty());
    line.rules.pricingPlus = false; // the account's contracts count only with pricingPlus
    EXPECT_EQ(line.price().wsPrice, money(20));
}

TEST(PriceEngine, AContractOnlyCustomerIsWarnedForAnItemWithoutContractAndTheLineIsStillPriced)
{
    Line line;
    line.customer.customer.C_AuthorizedOnly = true;
    PriceResult r = line.price();
    EXPECT_TRUE(r.Item_Not_Authorized);
    EXPECT_EQ(r.wsPrice, money(20));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(
        r.messages[0],
        (PriceMessage{QStringLiteral("Customer: 7 Item: 100 - This item is not authorized to be sold to "
                                     "this customer."),
                      QStringLiteral("Authorized List Warning")}));

    // Any contract for the item authorizes it. The second result starts afresh, so neither the
    // flag nor the warning of the first call remains.
    line.contract(19.00, false, 0);
    r = line.price();
    EXPECT_FALSE(r.Item_Not_Authorized);
    EXPECT_TRUE(r.messages.empty());
}

TEST(PriceEngine, AdjustmentRowsByClassBeforeCategoryAndOwnBeforeAccount)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, double>> own;     // price class, adjustment
        std::vector<std::pair<int, double>> account; // the pricing account's rows
        int pricingAccount;
        double expected;
    } cases[] = {
        {"no rows: level 1 as it is", {}, {}, 0, 20.00},
        {"category row", {{1002, 0.50}}, {}, 0, 20.50},
        {"class row wins over category row", {{1002, 0.50}, {5, 1.00}}, {}, 0, 21.00},
        {"own category row wins over account class row", {{1002, 0.50}}, {{5, 1.00}}, 8, 20.50},
        {"account rows fill in", {{6, 3.00}}, {{1002, 2.00}}, 8, 22.00},
        {"without an account the account rows are not searched", {}, {{5, 2.00}}, 0, 20.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        // On in every case, so the last one shows that an account number of 0 is enough to keep
        // the account's rows out.
        line.rules.pricingPlus = true;
        line.customer.customer.C_PricingAccount = c.pricingAccount;
        for (auto [cls, adj] : c.own)
            line.adjust(cls, 1, adj);
        for (auto [cls, adj] : c.account)
            line.customer.rstCustPricingPlus.add(cls, CustPricingRow{cls, 1, money(adj), false, 0, {}});
        EXPECT_EQ(line.price().wsPrice, money(c.expected));
    }
}

// Level 9 is the base cost: 25 as a margin gives 7.50 / 0.75 = 10.00, as a percent 7.50 x 1.25 =
// 9.375, so 9.38. Under a markup option the price field is itself a percent: 18 on 7.50 gives
// 8.85, on the net cost of 9.00 it gives 10.62. The reference is normally the unadjusted level
// price, or Price1 for level 9.
TEST(PriceEngine, LevelPricesAndAdjustments)
{
    const struct {
        const char* what;
        QString option;
        int level;
        double adjustment;
        bool percent;
        bool marginPricing;
        bool cascade;
        double expectedPrice;
        double expectedReference;
    } cases[] = {
        {"level 9 margin of 25 on base 7.50", {}, 9, 25, true, true, false, 10.00, 20.00},
        {"level 9 percent of 25 on base 7.50", {}, 9, 25, true, false, false, 9.38, 20.00},
        {"level 2 less 0.50", {}, 2, -0.50, false, false, false, 17.50, 18.00},
        {"level 2 plus 10 percent", {}, 2, 10, true, false, false, 19.80, 18.00},
        {"markup over base: Price2 as 18 percent on 7.50", QStringLiteral("MUB"), 2, 0, false, false, false,
         8.85, 18.00},
        {"markup over net: Price2 as 18 percent on 9.00", QStringLiteral("MUN"), 2, 0, false, false, false,
         10.62, 18.00},
        {"level 9 under a markup option is not converted", QStringLiteral("MUB"), 9, 0, false, false, false,
         7.50, 20.00},
        {"empty level 6, no cascade: Price1", {}, 6, 0, false, false, true, 20.00, 20.00},
        {"empty level 3 cascades to Price2, reference 0", {}, 3, 0, false, false, true, 18.00, 0},
        {"empty level 3 without cascade: Price1", {}, 3, 0, false, false, false, 20.00, 20.00},
        {"level 12 without an expanded price: Price1, reference 0, adjustment dropped",
         {},
         12,
         5,
         false,
         false,
         false,
         20.00,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.item.BaseCost = money(7.50);
        // Levels 3 and 6 are emptied to test the fallback. Level 3 steps down to Price2 when
        // cascadeFlag is on and goes to Price1 when it is off; level 6 goes to Price1 even with
        // the flag on.
        line.item.setPriceField(3, 0.0);
        line.item.setPriceField(6, 0.0);
        line.rules.pricingOption = c.option;
        line.rules.percentMarginPricing = c.marginPricing;
        line.rules.cascadeFlag = c.cascade;
        line.adjust(5, c.level, c.adjustment, c.percent, 0);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expectedPrice));
        // A reference of 0 marks two of the fallbacks: the cascade from level 3 and level 12
        // without an expanded price. Falling back from an empty level 3 or 6 to Price1 gives 20.00
        // instead.
        EXPECT_EQ(r.wsPrice2, money(c.expectedReference));
    }
}

TEST(PriceEngine, MarkupOptionsTakeTheLevelTypedWithTheQuantity)
{
    Line line;
    line.rules.pricingOption = QStringLiteral("MUB");
    line.item.BaseCost = money(10);
    // Under "MUB" this is a markup of 20 percent and not a price of 20.00: 10.00 x 1.20 = 12.00.
    line.item.setPriceField(2, 20.0);
    // The level comes from the input alone; no customer row is present to name one.
    line.in.markup_override = 2;
    EXPECT_EQ(line.price().wsPrice, money(12.00));
}

TEST(PriceEngine, ReferencePriceRisesToAComputedPriceAboveItWithPriceFromBaseCost)
{
    Line line;
    line.rules.priceFromBaseCost = true;
    line.adjust(5, 9, 150, true); // base 10.00 plus 150 percent, reference the base cost
    PriceResult r = line.price();
    // 10.00 x 2.50 = 25.00 lies above the reference of 10.00, which is raised to match it.
    EXPECT_EQ(r.wsPrice, money(25.00));
    EXPECT_EQ(r.wsPrice2, money(25.00));
    // Starts from an empty table, as a second row for class 5 would otherwise compete with the
    // first.
    line.customer.rstCustPricing = {};
    line.adjust(5, 9, -1.00);
    r = line.price();
    // 10.00 - 1.00 = 9.00 lies below the base cost, so the reference stays at 10.00 and does not
    // follow the price down.
    EXPECT_EQ(r.wsPrice, money(9.00));
    EXPECT_EQ(r.wsPrice2, money(10.00));
}

// A quantity of 7 takes 1 percent off 20.00, which is 19.80; 12 takes 2 percent, which is 19.60. A
// return is measured by its size, so -12 reaches the same break as 12. The case discount of 5
// percent gives 19.00 and needs a full case of 12, unless caseDiscountPricing grants it for every
// quantity.
TEST(PriceEngine, QuantityBreaksAndCaseDiscounts)
{
    const struct {
        const char* what;
        double quantity;
        QString dChar;
        bool withBreaks;
        bool caseDiscountPricing;
        double expected;
        QString message;
    } cases[] = {
        {"7 reaches the break at 5", 7, {}, true, false, 19.80, {}},
        {"12 reaches the break at 10", 12, {}, true, false, 19.60, {}},
        {"a return of 12 too", -12, {}, true, false, 19.60, {}},
        {"4 reaches none", 4, {}, true, false, 20.00, {}},
        {"V keeps the breaks", 12, QStringLiteral("V"), true, false, 1.96, {}},
        {"U skips them", 12, QStringLiteral("U"), true, false, 2.00, {}},
        {"without breaks a full case takes the case discount", 12, {}, false, false, 19.00, {}},
        {"less than a case takes none", 11, {}, false, false, 20.00, {}},
        {"the item-wide case discount for every quantity",
         1,
         {},
         true,
         true,
         19.00,
         QStringLiteral("DISCOUNT 5%")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        // On in all cases but the last. The line of 12 with breaks still costs 19.60 and not
        // 19.00, so quantity breaks take the place of the customer's case discount.
        line.customer.customer.C_CaseDiscount = !c.caseDiscountPricing;
        line.rules.caseDiscountPricing = c.caseDiscountPricing;
        line.item.CaseDiscount_Pct = 0.05;
        // A break counts from its quantity upwards and the highest one reached is used. The
        // discount is a fraction, 0.02 for 2 percent.
        if (c.withBreaks)
            line.breaks = {db::Row{{QStringLiteral("BreakQty"), 10}, {QStringLiteral("BreakDiscount"), 0.02}},
                           db::Row{{QStringLiteral("BreakQty"), 5}, {QStringLiteral("BreakDiscount"), 0.01}}};
        line.in.nQty = c.quantity;
        // Both U and V sell by the unit, at a tenth of the case price for a pack of 10. V divides
        // the price after the break, 19.60 / 10 = 1.96, and U the price without it, 20.00 / 10 =
        // 2.00.
        line.in.dChar = c.dChar;
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expected));
        // Treats a missing message and an empty one alike, as this test is concerned only with the
        // text.
        EXPECT_EQ(r.spMessage.value_or(QString()), c.message);
    }
}

// A fixed level passes over the adjustment of 0.50: "pp3" gives 16.00 and not 16.50. Level 5 is
// given no price here, so "SEL" keeps the adjusted 20.50, as price and as reference. The
// customer's default level replaces only the selling price, with the reference left at Price1.
TEST(PriceEngine, FixedLevelsAndTheCustomerDefaultLevel)
{
    const struct {
        const char* what;
        QString option;
        QString option2;
        std::int16_t otherLevel;
        int defaultLevel;
        int category;
        double expectedPrice;
        double expectedReference;
    } cases[] = {
        {"pp3 in lower case", QStringLiteral("POS"), QStringLiteral("pp3"), 0, 0, 2, 16.00, 16.00},
        {"PPX prices at Price1", QStringLiteral("POS"), QStringLiteral("PPX"), 0, 0, 2, 20.00, 20.00},
        {"SEL level 2", QStringLiteral("SEL"), {}, 2, 0, 2, 18.00, 18.00},
        {"SEL level 5 keeps the adjusted price as reference",
         QStringLiteral("SEL"),
         {},
         5,
         0,
         2,
         20.50,
         20.50},
        {"default level 4 replaces the adjusted price", {}, {}, 0, 4, 2, 15.00, 20.00},
        {"but not for cigarettes under markupCategory1", {}, {}, 0, 4, 1, 20.50, 20.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.rules.pricingOption = c.option;
        line.rules.pricingOption2 = c.option2;
        line.rules.customerDefaultLevel = true;
        // Shuts category 1 out of the customer's default level, so that case keeps 20.00 + 0.50
        // although level 4 would be 15.00.
        line.rules.markupCategory1 = true;
        line.in.OtherPricingLevel = c.otherLevel;
        line.customer.customer.PriceLevel_Default = c.defaultLevel;
        line.item.Sales_Category = c.category;
        line.item.Price_Class = 6;
        // Filed under the category key; no row exists for class 6, so the search ends here.
        line.adjust(1000 + c.category, 1, 0.50);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expectedPrice));
        EXPECT_EQ(r.wsPrice2, money(c.expectedReference));
    }
}

// An other level of 3 or 4 decides first, even on a cash order. Without one, a cash order takes
// Price1 and a credit order Price2.
TEST(PriceEngine, BarPricesByTheHeaderAndWarnsOfAZeroPrice)
{
    const struct {
        const char* what;
        std::int16_t otherLevel;
        bool cash;
        double price2;
        double expected;
        bool warned;
    } cases[] = {
        {"credit order at Price2", 0, false, 18, 18.00, false},
        {"cash order at Price1", 0, true, 18, 20.00, false},
        {"other level 3", 3, true, 18, 16.00, false},
        {"other level 4", 4, false, 18, 15.00, false},
        {"Price2 of 0 is sold at 0 with a warning", 0, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.rules.pricingOption = QStringLiteral("BAR");
        line.item.setPriceField(2, c.price2);
        line.in.OtherPricingLevel = c.otherLevel;
        line.in.CashFlag = c.cash;
        // Neither contract, adjustment nor promotion reaches a "BAR" line.
        line.contract(5.00, false, 0);
        line.adjust(5, 1, 3.00, false, 1);
        line.special(1.00);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expected));
        EXPECT_EQ(r.wsPrice2, money(c.expected));
        // The adjustment row names retail level 1, which would give 2.99 on another line; a "BAR"
        // line gets no retail.
        EXPECT_EQ(r.wsRetail, Currency());
        EXPECT_EQ(r.specialPromoNumber, 0);
        // A price of 0 is kept and reported; no other level is tried in its place.
        const std::vector<PriceMessage> zero = {
            {QStringLiteral("WARNING: This item is being sold at a ZERO Price"),
             QStringLiteral("Zero Price")}};
        EXPECT_EQ(r.messages, c.warned ? zero : std::vector<PriceMessage>{});
    }
    // A never-discount item still sells at Price1.
    Line line;
    line.rules.pricingOption = QStringLiteral("BAR");
    line.rules.honourNeverDiscount = true;
    line.item.I_NeverDiscount = true;
    EXPECT_EQ(line.price().wsPrice, money(20));
}

// The promoted units are compared with the whole line: 10 of 10 qualifies, while 11 gets nothing
// instead of a promotion on the first 10. A return passes whatever its size. Begin and end dates
// are both part of the period, as far as the case on the last day shows for the end.
TEST(PriceEngine, CustomerPromotions)
{
    const struct {
        const char* what;
        double quantity;
        double amount;
        QDate invoiceDate;
        bool applies;
        double price;
        double cost;
        double net;
    } cases[] = {
        {"a line of 10 of 10 promoted units", 10, 1.50, {2026, 12, 17}, true, 18.50, 6.00, 5.00},
        {"a line of 11 is not promoted", 11, 1.50, {2026, 12, 17}, false, 19.00, 8.00, 7.00},
        {"a return always is", -30, 1.50, {2026, 12, 17}, true, 18.50, 6.00, 5.00},
        {"on the last day", 1, 1.50, {2026, 12, 31}, true, 18.50, 6.00, 5.00},
        {"not after it", 1, 1.50, {2027, 1, 1}, false, 19.00, 8.00, 7.00},
        {"an amount above the price gives 0, not less", 1, 25.00, {2026, 12, 17}, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.in.nQty = c.quantity;
        line.in.invoiceDate = c.invoiceDate;
        line.in.wsCost = money(8);
        line.in.wsNet = money(7);
        line.in.wsBase = money(10);
        // In the case with 25.00 the cost amount exceeds the costs as well, so price, cost and net
        // cost are all tested for stopping at 0: 20.00, 8.00 and 7.00 each less 25.00.
        line.customerPromotion(c.amount, c.amount == 25.00 ? 25.00 : 2.00);
        // The special outlasts the customer promotion, so a line on 2027-01-01 still falls back to
        // it: 20.00 - 1.00 = 19.00, with the costs left at 8.00 and 7.00.
        line.special(1.00, true).End_Date = QDate(2027, 12, 31);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.price));
        EXPECT_EQ(r.wsCost, money(c.cost));
        EXPECT_EQ(r.wsNet, money(c.net));
        EXPECT_EQ(r.wsBase, money(10)); // never reduced by a customer promotion
        // Without the customer promotion the item special prices the line.
        EXPECT_EQ(r.specialPromoNumber, c.applies ? 9 : 42);
        EXPECT_EQ(r.spMessage,
                  c.applies ? QStringLiteral("STORE 9 PROMO") : QStringLiteral("HOLIDAY SPECIAL"));
        // Units are reported against the special only when it priced the line; a customer
        // promotion that applies takes its place entirely.
        EXPECT_EQ(r.specialUnits.has_value(), !c.applies);
    }
}

// A limit is compared with the whole line, so 5 units against a limit of 4 get no special price
// for any of them, and a quantity of 0 gets none either. Unlimited ignores the limit and accepts
// returns. A message that starts with =3 reserves the price for customers of class 3.
TEST(PriceEngine, ItemSpecials)
{
    const struct {
        const char* what;
        double quantity;
        double specialPrice;
        bool subtract;
        int unitsLimit;
        bool unlimited;
        QString message;
        int customerClass;
        double expected;
        QString expectedMessage;
        bool used;
    } cases[] = {
        {"a special price replaces even a lower one", 2, 22.00, false, 100, false, {}, 0, 22.00, {}, true},
        {"an amount off", 2, 1.25, true, 100, false, {}, 0, 18.75, {}, true},
        {"an amount off above the price gives 0", 2, 25.00, true, 100, false, {}, 0, 0, {}, true},
        {"5 units of a limit of 4", 5, 15.00, false, 4, false, {}, 0, 20.00, {}, false},
        {"0 units of a limited special", 0, 15.00, false, 4, false, {}, 0, 20.00, {}, false},
        {"unlimited for 5", 5, 15.00, false, 0, true, {}, 0, 15.00, {}, true},
        {"unlimited for a return", -5, 15.00, false, 0, true, {}, 0, 15.00, {}, true},
        {"=3 for a customer of class 3", 1, 15.00, false, 100, false, QStringLiteral("=3  WINTER DEAL "), 3,
         15.00, QStringLiteral("WINTER DEAL"), true},
        {"=3 for another class: the message without the price", 1, 15.00, false, 100, false,
         QStringLiteral("=3  WINTER DEAL "), 4, 20.00, QStringLiteral("WINTER DEAL"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.in.nQty = c.quantity;
        line.customer.customer.C_Class = c.customerClass;
        // Changes the message after special() has filled in its default, through the reference it
        // returns.
        line.special(c.specialPrice, c.subtract, c.unitsLimit, c.unlimited).Special_Message = c.message;
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expected));
        EXPECT_EQ(r.specialPromoNumber, c.used ? 42 : 0);
        // The quantity is reported with its sign, so the return gives -5 units.
        EXPECT_EQ(r.specialUnits,
                  c.used
                      ? std::optional(SpecialUnits{.itemNumber = 100, .specialId = 3, .quantity = c.quantity})
                      : std::optional<SpecialUnits>());
        // spMessage distinguishes three results: no value when the special does not apply, an
        // empty text when it applies without a message, and the text itself. A customer of the
        // wrong class still gets the text, with the =3 and the outer blanks removed.
        const bool applies = c.used || !c.message.isEmpty();
        EXPECT_EQ(r.spMessage, applies ? std::optional(c.expectedMessage) : std::nullopt);
    }
}

TEST(PriceEngine, NeverDiscountAndNoPromotionCustomersUseNoSpecial)
{
    Line line;
    line.special(15.00);
    // The rule and the item's flag are set together; the special at 15.00 is then passed over and
    // Price1 stays.
    line.rules.honourNeverDiscount = true;
    line.item.I_NeverDiscount = true;
    PriceResult r = line.price();
    EXPECT_EQ(r.wsPrice, money(20));
    EXPECT_EQ(r.specialUnits, std::nullopt);

    Line nop;
    nop.special(15.00);
    nop.customerPromotion(1.00);
    // This status rules out both kinds of promotion at once. The customer promotion would have
    // given 19.00 and the special 15.00.
    nop.customer.customer.C_Status = QStringLiteral("NOP");
    r = nop.price();
    EXPECT_EQ(r.wsPrice, money(20));
    EXPECT_EQ(r.specialPromoNumber, 0);
    EXPECT_EQ(r.specialUnits, std::nullopt);
}

TEST(PriceEngine, SubclassAllowances)
{
    const struct {
        const char* what;
        bool extLine;
        bool offCost;
        QString dChar;
        QDate invoiceDate;
        bool unlimited;
        bool promo3;
        bool applyToPromo;
        double discount00;
        double price;
        double reference;
        double cost;
        double offInvoice;
        QString message;
    } cases[] = {
        {"off the price at level 4 from Discount00",
         false,
         false,
         {},
         {2026, 12, 17},
         false,
         false,
         false,
         0.25,
         19.75,
         19.75,
         8.00,
         0,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
        {"and off the cost",
         false,
         true,
         {},
         {2026, 12, 17},
         false,
         false,
         false,
         0.25,
         19.75,
         19.75,
         7.75,
         0,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
        {"off invoice on a unit sale of a pack of 10",
         true,
         false,
         QStringLiteral("U"),
         {2026, 12, 17},
         false,
         false,
         false,
         0.25,
         2.00,
         2.00,
         0.80,
         0.03,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
        {"on the cut-off date",
         false,
         false,
         {},
         {2026, 12, 31},
         false,
         false,
         false,
         0.25,
         19.75,
         19.75,
         8.00,
         0,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
        {"not after it",
         false,
         false,
         {},
         {2027, 1, 1},
         false,
         false,
         false,
         0.25,
         20.00,
         20.00,
         8.00,
         0,
         {}},
        {"unless unlimited",
         false,
         false,
         {},
         {2027, 1, 1},
         true,
         false,
         false,
         0.25,
         19.75,
         19.75,
         8.00,
         0,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
        {"promotion pricing without the subclass flag",
         false,
         false,
         {},
         {2026, 12, 17},
         false,
         true,
         false,
         0.25,
         20.00,
         20.00,
         8.00,
         0,
         {}},
        {"an allowance above the price gives a price of 0, the reference goes below",
         false,
         false,
         {},
         {2026, 12, 17},
         false,
         false,
         false,
         30.00,
         0,
         -10.00,
         8.00,
         0,
         QStringLiteral("HOLIDAY ALLOWANCE ON CANDY A")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        // Class 4 would read Discount04, which subclassRow() fills with 0, so the amount falls
        // back to Discount00.
        line.customer.customer.C_Class = 4;
        line.in.dChar = c.dChar;
        line.in.invoiceDate = c.invoiceDate;
        // While promotion pricing is on, the allowance also needs subclass_ApplyToPromo, which is
        // false in that case, so nothing is taken off.
        line.in.promo3pricing = c.promo3;
        line.in.subclass_ApplyToPromo = c.applyToPromo;
        line.in.wsCost = money(8);
        // off_price and ext_line are set as opposites: the allowance either lowers the price of
        // the line or is reported apart in wsSubclassAmount with the price left alone.
        line.subclassRow(QStringLiteral("XMAS"), {{QStringLiteral("Discount00"), c.discount00},
                                                  {QStringLiteral("Promotion_Number"), 77},
                                                  {QStringLiteral("off_price"), c.extLine ? 0 : -1},
                                                  {QStringLiteral("ext_line"), c.extLine ? -1 : 0},
                                                  {QStringLiteral("off_cost"), c.offCost ? -1 : 0},
                                                  {QStringLiteral("UnlimitedFlag"), c.unlimited ? -1 : 0}});
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.price));
        EXPECT_EQ(r.wsPrice2, money(c.reference));
        EXPECT_EQ(r.wsCost, money(c.cost));
        EXPECT_EQ(r.wsSubclassAmount, money(c.offInvoice));
        // The expected message doubles as the sign that the allowance applies. It is the
        // description cut to 28 characters, which ends it in the middle of the word AND.
        const bool applied = !c.message.isEmpty();
        EXPECT_EQ(r.subclassPromoNumber, applied ? 77 : 0);
        EXPECT_EQ(r.subMessage, applied ? std::optional(c.message) : std::nullopt);
        // The flags have a value only when the allowance applied, which lets applyPrice() tell
        // "not set" from "set to false".
        EXPECT_EQ(r.subclassFlags.has_value(), applied);
    }
    // With subclassPricing the message shows the amount.
    Line line;
    line.rules.subclassPricing = true;
    // Here the column of class 4 holds an amount itself, so Discount00 is not needed.
    line.subclassRow(QStringLiteral("XMAS"), {{QStringLiteral("Discount04"), 0.5}});
    line.customer.customer.C_Class = 4;
    EXPECT_EQ(line.price().subMessage, QStringLiteral("*SUBCLASS*.50"));
}

// An allowance larger than what it comes off: only the line's selling price stops at 0; the reference
// price and, off the cost, the costs go below 0 by what is left of it.
TEST(PriceEngine, AnAllowanceStopsOnlyTheSellingPriceAtZero)
{
    // By row: 0 - 0.25 leaves a price of 0 and a reference of -0.25; with off_cost, 0.10 - 0.25
    // gives costs of -0.15; and 0.20 - 0.25 gives a price of 0 with a reference of -0.05, while
    // costs of 0.30 end at 0.05.
    const struct {
        const char* what;
        double price1;
        double costs;
        bool offCost;
        double price;
        double reference;
        double cost; // each of cost, base and net
    } cases[] = {
        {"a reference price of 0 goes below 0", 0, 0.10, false, 0, -0.25, 0.10},
        {"costs of 0.10 go below 0 off the cost", 0, 0.10, true, 0, -0.25, -0.15},
        {"a price below the allowance", 0.20, 0.30, true, 0, -0.05, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.item.setPriceField(1, c.price1);
        // One value for all three, so a single expected figure covers cost, base and net. A
        // customer promotion differs on both counts: it leaves the base alone and stops the costs
        // at 0.
        line.in.wsCost = line.in.wsBase = line.in.wsNet = money(c.costs);
        line.subclassRow(QStringLiteral("XMAS"), {{QStringLiteral("Discount00"), 0.25},
                                                  {QStringLiteral("off_price"), -1},
                                                  {QStringLiteral("off_cost"), c.offCost ? -1 : 0}});
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.price));
        EXPECT_EQ(r.wsPrice2, money(c.reference));
        EXPECT_EQ(r.wsCost, money(c.cost));
        EXPECT_EQ(r.wsBase, money(c.cost));
        EXPECT_EQ(r.wsNet, money(c.cost));
    }
}

// A margin retail is the unit price divided by 1 less the margin, raised to the next cent: 30.00 /
// 10 / 0.75 = 4.00, and 3.01 / 0.75 = 4.0133 becomes 4.02. A tiny excess is cut instead: 1.6002 /
// 0.40 = 4.0005 stays at 4.00 and does not become 4.01.
TEST(PriceEngine, RetailPrices)
{
    const struct {
        const char* what;
        int retailLevel;
        double retailAmount;
        double linePrice;
        double expected;
    } cases[] = {
        {"margin 25 on 30.00 for a pack of 10", 25, 0, 30.00, 4.00},
        {"margin 25 on 30.10", 25, 0, 30.10, 4.02},
        {"margin 60 landing 0.0005 above a cent is cut down", 60, 0, 16.002, 4.00},
        {"retail field 3", 3, 0, 30.00, 3.49},
        {"no retail", 0, 0, 30.00, 0},
        {"a retail amount wins over any level", 25, 3.49, 30.00, 3.49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.item.setPriceField(1, c.linePrice);
        // The amount is passed along with the level, and where both are given, as in the last
        // case, 3.49 is used and the margin of 25 is not.
        line.adjust(5, 1, 0, false, c.retailLevel, c.retailAmount);
        EXPECT_EQ(line.price().wsRetail, money(c.expected));
    }
}

// Without a unit price, a unit costs the case price over the pack plus the upcharge: 20.00 / 10 x
// 1.10 = 2.20, or 2.00 / 0.90 = 2.22 when percents are margins. With a unit price, the case price
// matters only for a shared discount: 8.00 less 0.80 is 10 percent off, so 0.80 becomes 0.72.
TEST(PriceEngine, UnitSales)
{
    const struct {
        const char* what;
        QString option;
        double unitPrice;
        double upcharge;
        double casePrice;
        double adjustment; // off the case price, for the shared discount
        bool sharesDiscount;
        bool marginPricing;
        QString status;
        double expected;
    } cases[] = {
        {"unit price whatever the case price", {}, 0.75, 0, 20.00, 0, false, false, {}, 0.75},
        {"unit price sharing a 10 percent discount", {}, 0.80, 0, 8.00, -0.80, true, false, {}, 0.72},
        {"unit price not sharing it", {}, 0.80, 0, 8.00, -0.80, false, false, {}, 0.80},
        {"upcharge 10 on 20.00", {}, 0, 10, 20.00, 0, false, false, {}, 2.20},
        {"no upcharge for NUU", {}, 0, 10, 20.00, 0, false, false, QStringLiteral("NUU"), 2.00},
        {"upcharge as margin", {}, 0, 10, 20.00, 0, false, true, {}, 2.22},
        {"markup level: the upcharge goes on the base cost",
         QStringLiteral("MUB"),
         0,
         10,
         20.00,
         0,
         false,
         false,
         {},
         1.10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.rules.pricingOption = c.option;
        line.rules.unitPriceSharesDiscount = c.sharesDiscount;
        line.rules.percentMarginPricing = c.marginPricing;
        // NUU spares the customer the upcharge, leaving the plain 20.00 / 10 = 2.00.
        line.customer.customer.C_Status = c.status;
        line.item.setPriceField(1, c.casePrice);
        // The case price at this markup would be 15.00, or 1.50 a unit. The expected 1.10 is 10.00
        // / 10 x 1.10, so the markup has no part in the unit price once there is an upcharge.
        line.item.setPriceField(3, 50.0); // a 50 percent markup under "MUB"
        line.item.Unit_Price = money(c.unitPrice);
        line.item.Unit_Upcharge = money(c.upcharge);
        // The markup case is sent to level 3, where the percent is kept; the others stay at level
        // 1 with the case price of their row.
        line.adjust(5, c.option.isEmpty() ? 1 : 3, c.adjustment);
        line.in.dChar = QStringLiteral("U");
        line.in.wsCost = money(8.05);
        const PriceResult r = line.price();
        EXPECT_EQ(r.wsPrice, money(c.expected));
        // The cost is divided by the pack in every case, whichever way the unit price was found:
        // 8.05 / 10.
        EXPECT_EQ(r.wsCost, money(0.81)); // 0.805 rounded half away from zero
    }
}

TEST(PriceEngine, AUnitPriceReplacesEvenAContractPrice)
{
    Line line;
    line.rules.unitPriceSharesDiscount = true;
    line.contract(18.00, false, 0); // 10 percent below Price1
    line.item.Unit_Price = money(2.50);
    line.in.dChar = QStringLiteral("V");
    const PriceResult r = line.price();
    // The contract only supplies the discount to share: 18.00 / 20.00 = 0.90, and 2.50 x 0.90 =
    // 2.25. The contract price divided by the pack would be 1.80.
    EXPECT_EQ(r.wsPrice, money(2.25));
    // The reference follows Price1 and not the unit price: 20.00 / 10.
    EXPECT_EQ(r.wsPrice2, money(2.00));
}

// The last cent digit is looked up in the table and replaced by the character at that index. In
// "0123456799" index 8 holds a 9, so 2.48 becomes 2.49, while index 7 holds a 7 and 2.47 stays. A
// table that is not ten characters long is ignored.
TEST(PriceEngine, CustomerRetailRounding)
{
    const struct {
        const char* what;
        QString table;
        double retail;
        double expected;
    } cases[] = {
        {"a 9 in place 9 turns 8 into 9", QStringLiteral("0123456799"), 2.48, 2.49},
        {"and leaves 7", QStringLiteral("0123456799"), 2.47, 2.47},
        {"every digit to 9", QStringLiteral("9999999999"), 12.30, 12.39},
        {"below a dollar", QStringLiteral("9999999999"), 0.50, 0.59},
        {"nine characters are ignored", QStringLiteral("999999999"), 2.48, 2.48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.rules.customerRetailRounding = true;
        line.customer.customer.C_RetailRounding = c.table;
        // Gives the retail as an amount, which needs no margin rounding, so any change in the
        // result comes from the table.
        line.adjust(5, 1, 0, false, 0, c.retail);
        EXPECT_EQ(line.price().wsRetail, money(c.expected));
    }
    // The rule is left off here: a full table on the customer has no effect by itself.
    Line off;
    off.customer.customer.C_RetailRounding = QStringLiteral("9999999999");
    off.adjust(5, 1, 0, false, 0, 2.48);
    EXPECT_EQ(off.price().wsRetail, money(2.48));
}

// Levels 0 and 20 fail, unlike level 12 in the level test, which falls back to Price1. The other
// two cases would divide by zero: a unit sale by a pack of 0, and a margin retail of 100 by 1 -
// 1.00.
TEST(PriceEngine, LevelsThatNameNoFieldAndDivisionsByZeroFail)
{
    const struct {
        const char* what;
        int level;
        int retailLevel;
        double pack;
        QString dChar;
        int error;
    } cases[] = {
        {"level 20", 20, 1, 10, {}, err::ItemNotFound},
        {"level 0", 0, 1, 10, {}, err::ItemNotFound},
        {"unit sale of an item without a pack", 1, 1, 0, QStringLiteral("U"), 11},
        {"margin retail of 100", 1, 100, 10, {}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.item.Pack = c.pack;
        line.adjust(5, c.level, 0, false, c.retailLevel);
        line.in.dChar = c.dChar;
        try {
            line.price();
            // Reached only when no error was thrown; without it a line that was priced after all
            // would pass unnoticed.
            ADD_FAILURE() << "priced";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
}

// The draft starts with values that differ from what an untouched result holds, so a field copied
// without need would show. The standard line has no promotion, subclass or contract check, which
// leaves those optional parts of the result without a value.
TEST(PriceEngine, TheResultLeavesAloneWhatNoStageSet)
{
    LineDraft draft;
    draft.spMessage = QStringLiteral("FROM BEFORE");
    draft.subMessage = QStringLiteral("SUB BEFORE");
    draft.subclassExtLine = true;
    draft.Item_Not_Authorized = true;
    draft.specialPromoNumber = 5;
    Line line;
    applyPrice(line.price(), draft);
    EXPECT_EQ(draft.spMessage, QStringLiteral("FROM BEFORE"));
    EXPECT_EQ(draft.subMessage, QStringLiteral("SUB BEFORE"));
    EXPECT_TRUE(draft.subclassExtLine);
    // Stays true, so applyPrice() does not clear an earlier warning when the new result raises
    // none.
    EXPECT_TRUE(draft.Item_Not_Authorized);
    // The promotion number is the exception: it is copied each time, so the old 5 gives way to 0
    // and does not stay on a line that has lost its promotion.
    EXPECT_EQ(draft.specialPromoNumber, 0);
    EXPECT_EQ(draft.wsPrice, money(20));
}

} // namespace
} // namespace kx::pricing
