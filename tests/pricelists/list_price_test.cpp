/*
 * Checks what getPrice returns for hand-built inputs: price, retail, case price and taxes,
 * compared as Currency values. A World bundles the context, options, settings and item that
 * getPrice takes; a test changes a few of these and then makes the call. The table tests build a
 * new World per case, while the legacy tax test changes one World between two calls. The last two
 * tests fill a test database instead and get their context from loadPriceListContext, so they also
 * cover which tax rows and settings reach a customer.
 */
#include "pricelists/list_price.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <functional>

namespace kx::pricelists
{

using namespace kx::pricing;
namespace
{

Currency cash(double v)
{
    return Currency::fromNumber(v);
}

// An item with Price1 5.00, Retail1 4.00 and nothing else; no expanded prices.
ListItem plainItem()
{
    ListItem item;
    item.price.Item_Number = 100;
    item.price.Price_Class = 5;
    item.price.Sales_Category = 2;
    item.price.Pack = 1;
    // Zero in a price field means no price at that level. The fallback cases depend on it: a test
    // fills just the fields it wants found or passed over.
    for (int n = 1; n <= 7; ++n)
        item.price.setPriceField(n, 0.0);
    item.price.setPriceField(1, 5.0);
    item.price.retail[1] = cash(4);
    return item;
}

// Builds on the neutral row for class 5, the Price_Class of plainItem, so World::row files it
// where the item's lookup finds it. The adjustment is an amount of money or, with pct, whole
// percent: 20 means 20 %, not 0.20.
CustPricingRow classRow(int level, double adjustment, bool pct, int retailLevel = 1)
{
    CustPricingRow r = CustPricingRow::neutral(5);
    r.Price_Level = level;
    r.Price_Adjustment = cash(adjustment);
    r.Price_Adj_Pct = pct;
    r.Retail_Level = retailLevel;
    return r;
}

struct World {
    PriceListContext ctx;
    PriceListOptions options;
    Settings settings;
    ListItem item = plainItem();
    void row(const CustPricingRow& r) { ctx.pricing.rstCustPricing.add(r.Price_Class, r); }
    // Files the contract under the item's own number. With pct, the price is a percentage and the
    // code picks what it applies to: base cost for code 1, price level 3 for code 3. A retail left
    // at 0 gives a list retail of 0 unless printCost replaces it.
    void contract(double price, bool pct, int code, double retail = 0)
    {
        CustAuthorizedRow a;
        a.Item_Number = item.price.Item_Number;
        a.Item_Price = price;
        a.Is_Percent = pct;
        a.Item_UPC = code;
        a.Item_Retail = Currency::fromNumber(retail);
        ctx.pricing.rstCustAuthorized.add(a.Item_Number, a);
    }
};

TEST(ListPrice, TheStagesGiveThePricesRetailsAndCasePricesOfTheirRules)
{
    // Price, retail and case price are compared in every case, so a setup meant to move one figure
    // also shows that the others stay put. A retail of 4.00 is Retail1, and a casePrice of 0 means
    // there is none.
    const struct {
        const char* what;
        std::function<void(World&)> setup;
        double price;
        double retail;
        double casePrice;
    } cases[] = {
        {"contract 15 % over base cost (code 1)",
         [](World& w) {
             // 10.00 plus 15 % is 11.50, and the contract's own 14.99 takes the place of Retail1.
             w.item.price.BaseCost = cash(10);
             w.contract(15, true, 1, 14.99);
         },
         11.50, 14.99, 0},
        {"level 9, 20 % as a margin",
         [](World& w) {
             // As a margin the 20 % is a share of the selling price: 8.00 / (1 - 0.20) = 10.00.
             w.item.price.BaseCost = cash(8);
             w.settings.percentMarginPricing = true;
             w.row(classRow(9, 20, true));
         },
         10.00, 4.00, 0},
        {"level 9, 20 % as a markup",
         [](World& w) {
             // Same cost and row without percentMarginPricing: the 20 % is now taken of the cost,
             // 8.00 * 1.20 = 9.60.
             w.item.price.BaseCost = cash(8);
             w.row(classRow(9, 20, true));
         },
         9.60, 4.00, 0},
        {"level 4 at 0 cascades to level 3",
         [](World& w) {
             // Level 4 was left at 0, so with cascadeFlag the search steps down to the 6.00 of
             // level 3 instead of going straight to Price1.
             w.item.price.setPriceField(3, 6.0);
             w.ctx.cascadeFlag = true;
             w.row(classRow(4, 0, false));
         },
         6.00, 4.00, 0},
        {"level 4 at 0 without cascading takes Price1",
         [](World& w) {
             // The 6.00 stays in place so that an unwanted cascade would show as 6.00 instead of
             // 5.00.
             w.item.price.setPriceField(3, 6.0);
             w.row(classRow(4, 0, false));
         },
         5.00, 4.00, 0},
        {"level 12 without expanded prices: Price1, Retail1, no adjustment",
         [](World& w) { w.row(classRow(12, 2, false, 30)); }, 5.00, 4.00, 0},
        {"MUN: level 2 holds a markup on net cost",
         [](World& w) {
             // Under MUN the 25.0 in the level 2 field is read as a percentage, not as a price:
             // 8.00 * 1.25 = 10.00.
             w.settings.settingsPricingOption = QStringLiteral("MUN");
             w.item.price.NetCost = cash(8);
             w.item.price.setPriceField(2, 25.0);
             w.row(classRow(2, 0, false));
         },
         10.00, 4.00, 0},
        {"retail level 30 per unit of a pack of 12",
         [](World& w) {
             // The price is 5.00 + 8.00 = 13.00. Retail level 30 works as a 30 % margin on the
             // unit price: 13.00 / 12 = 1.0833, divided by 0.70 gives 1.5476, so 1.55. Retail1
             // plays no part.
             w.item.price.Pack = 12;
             w.row(classRow(1, 8, false, 30));
         },
         13.00, 1.55, 0},
        {"case discount 0.05",
         [](World& w) {
             // The discount is a fraction, not whole percent, and comes off the adjusted price:
             // 5.00 + 15.00 = 20.00, then 20.00 * 0.95 = 19.00.
             w.settings.priceListCasePrice = true;
             w.item.price.CaseDiscount_Pct = 0.05;
             w.row(classRow(1, 15, false));
         },
         20.00, 4.00, 19.00},
        {"no case discount: no case price", [](World& w) { w.settings.priceListCasePrice = true; }, 5.00,
         4.00, 0},
        {"prepaid tax: 200 sticks in packs of 25 add eight nyTax25",
         [](World& w) {
             // 200 / 25 = 8 packs at 0.50 add 4.00 to the 5.00 of Price1.
             w.options.includePrepaidTax = true;
             w.item.price.Sales_Category = 1;
             w.item.tax.Cig_Sticks = 200;
             w.item.Cig_Pack = 25;
             w.ctx.nyTax25 = cash(0.5);
         },
         9.00, 4.00, 0},
        {"retail level 100: no retail", [](World& w) { w.row(classRow(1, 0, false, 100)); }, 5.00, 0, 0},
        {"a 100 % margin on level 8: the level price",
         [](World& w) {
             // A margin of 100 % would divide by 1 - 1.00 = 0, so the adjustment is left off and
             // level 8 gives the net cost, 7.00.
             w.item.price.NetCost = cash(7);
             w.settings.percentMarginPricing = true;
             w.row(classRow(8, 100, true));
         },
         7.00, 4.00, 0},
        {"contract at level 3 (price 0, code 3)",
         [](World& w) {
             // 6.125 becomes 6.13, so this half cent goes up rather than to the even cent, 6.12.
             w.item.price.setPriceField(3, 6.125);
             w.contract(0, true, 3);
         },
         6.13, 0, 0},
        {"level 6 at 0 takes Price1 even when cascading",
         [](World& w) {
             // Level 5 holds 7.00 so that stepping down one level would be noticed; level 6 goes
             // to Price1 all the same.
             w.item.price.setPriceField(5, 7.0);
             w.ctx.cascadeFlag = true;
             w.row(classRow(6, 0, false));
         },
         5.00, 4.00, 0},
        {"ignoreAdj keeps the level but not the amount",
         [](World& w) {
             // With the amount of 3.00 applied, the price would be 10.00.
             w.options.ignoreAdj = true;
             w.item.price.setPriceField(2, 7.0);
             w.row(classRow(2, 3, false));
         },
         7.00, 4.00, 0},
        {"printCost: the cost basis as retail, also for a contract",
         [](World& w) {
             // The contract is a flat 9.00 with a retail of 0; printCost puts the base cost of
             // 3.25 in the retail instead.
             w.options.printCost = true;
             w.item.price.BaseCost = cash(3.25);
             w.contract(9, false, 0);
         },
         9.00, 3.25, 0},
        {"the default price level replaces the adjusted price",
         [](World& w) {
             // The row alone would give 5.00 + 2.00 = 7.00. The customer's default level 3 puts
             // 6.50 in its place, without the 2.00 on top.
             w.settings.markupFlags = QStringLiteral("0001");
             w.settings.markupPerCustomer = 1;
             w.ctx.pricing.customer.PriceLevel_Default = 3;
             w.item.price.setPriceField(3, 6.5);
             w.row(classRow(1, 2, false));
         },
         6.50, 4.00, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new World per case keeps the rows, flags and prices of one setup out of the next.
        World w;
        c.setup(w);
        const ListPrice r = getPrice(w.ctx, w.options, w.settings, w.item);
        EXPECT_EQ(r.wsPrice, cash(c.price));
        EXPECT_EQ(r.wsRetail, cash(c.retail));
        EXPECT_EQ(r.wsCasePrice, cash(c.casePrice));
    }
}

TEST(ListPrice, TheAccountsRowStandsWithoutTheDefaultLevelWhenTheCustomerHasNone)
{
    World w;
    w.settings.pricingPlus = true;
    w.settings.markupFlags = QStringLiteral("0001");
    w.settings.markupPerCustomer = 1;
    w.ctx.pricing.customer.C_PricingAccount = 9;
    w.ctx.pricing.customer.PriceLevel_Default = 3;
    // Levels 2 and 3 get different prices so the result tells which rule won: 7.00 is the level of
    // the account's row, 6.50 would be the customer's default level.
    w.item.price.setPriceField(2, 7.0);
    w.item.price.setPriceField(3, 6.5);
    const CustPricingRow r = classRow(2, 0, false, 2);
    // The row goes into the set used with pricingPlus. rstCustPricing stays empty, which is what
    // leaves the customer without a row of its own.
    w.ctx.pricing.rstCustPricingPlus.add(5, r);
    w.item.price.retail[2] = cash(8.25);
    const ListPrice p = getPrice(w.ctx, w.options, w.settings, w.item);
    EXPECT_EQ(p.wsPrice, cash(7));
    EXPECT_EQ(p.wsRetail, cash(8.25));

    // Neither the account nor the customer has a row: the account's default row (level 1) stands.
    World none;
    // The settings are carried over but the context is new, so neither row set holds anything. A
    // result of 16.00 would mean that the default level 5 had been applied.
    none.settings = w.settings;
    none.ctx.pricing.customer.C_PricingAccount = 600;
    none.ctx.pricing.customer.PriceLevel_Default = 5;
    none.item.price.setPriceField(1, 20.0);
    none.item.price.setPriceField(5, 16.0);
    EXPECT_EQ(getPrice(none.ctx, none.options, none.settings, none.item).wsPrice, cash(20));
}

taxes::OtpRate otpRate(int type, double rate, int option)
{
    taxes::OtpRate r;
    r.otpNumber = type;
    r.rate = cash(rate);
    r.option = option;
    return r;
}

// Takes the row by value and returns the changed copy, so it can wrap otpRate inside a table
// entry.
taxes::OtpRate withBreak(taxes::OtpRate r, double breakPoint, double rate2)
{
    r.breakPoint = cash(breakPoint);
    r.rate2 = cash(rate2);
    return r;
}

TEST(ListPrice, TheExpandedTaxesAreTheLineTaxesOfACaseSale)
{
    // The cigarette rate is per 200 sticks, so 20 sticks at 9.00 pay 0.90. The category 3 cases
    // pay by the ounce: 12.25 ounces count as 13 with option 8, and 12 ounces with a break at 10
    // pay 10 * 1.00 + 2 * 0.50 = 11.00. The 999 row stands in for a type without a row, but not
    // for cigarettes, whose row has number 6.
    const struct {
        const char* what;
        int category, type;
        double sticks, ounces;
        std::vector<taxes::OtpRate> rates;
        double tax;
    } cases[] = {
        {"cigarettes, 200 sticks at 9.00", 1, 0, 200, 0, {otpRate(6, 9, 0)}, 9.00},
        {"cigarettes, 20 sticks at 9.00", 1, 0, 20, 0, {otpRate(6, 9, 0)}, 0.90},
        {"cigarettes without a row of their own pay none", 1, 0, 200, 0, {otpRate(999, 3, 0)}, 0},
        {"ounces rounded up to whole ounces", 3, 4, 0, 12.25, {otpRate(4, 1, 8)}, 13.00},
        {"another type takes the 999 row", 3, 4, 0, 2, {otpRate(999, 0.5, 1)}, 1.00},
        {"ounces past the break point at the second rate",
         3,
         4,
         0,
         12,
         {withBreak(otpRate(4, 1, 1), 10, 0.5)},
         11.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        // Model 2 takes its rates from rstTaxratesOTP. The legacy tests below leave the model at
        // its default and fill codeRates instead.
        w.settings.otpTaxModel = 2;
        w.options.includeTax = true;
        w.ctx.codes.TaxCode = 1;
        w.ctx.otpSets.rstTaxratesOTP = c.rates;
        w.item.price.Sales_Category = c.category;
        // The item carries its category twice, for pricing and for tax; both are set so that the
        // two calculations see the same kind of item.
        w.item.tax.Sales_Category = c.category;
        w.item.I_Field02 = c.type;
        w.item.tax.Cig_Sticks = c.sticks;
        w.item.tax.UnitOunces = c.ounces;
        w.item.tax.Pack = 1;
        const ListPrice r = getPrice(w.ctx, w.options, w.settings, w.item);
        EXPECT_EQ(r.totalTaxes, cash(c.tax));
        // No pricing row is given, so the price is Price1 plus the tax, for example 5.00 + 9.00 =
        // 14.00.
        EXPECT_EQ(r.wsPrice, cash(5 + c.tax));
    }
}

TEST(ListPrice, TheLegacyPassesAddTheCigaretteTaxAndTheUnfairTradeMinimum)
{
    World w;
    w.options.includeTax = true;
    w.ctx.addTaxPrice = true;
    // A state and a county code are set and the city code is 0. For 200 sticks the two rates come
    // in whole: 5.00 + 10.00 + 1.00 = 16.00.
    w.ctx.codes = {1, 2, 0};
    w.ctx.codeRates[0].CigTaxRate = 10;
    w.ctx.codeRates[1].CigTaxRate = 1;
    w.item.price.Sales_Category = 1;
    w.item.tax.Cig_Sticks = 200;
    EXPECT_EQ(getPrice(w.ctx, w.options, w.settings, w.item).wsPrice, cash(16));

    // The second call reuses the same World, so the 16.00 above is the price that the minimum has
    // to beat.
    w.settings.categoryOnePricing = true;
    w.ctx.unfairTrade.costLevel = 9;
    // 20.00 + 1.00 = 21.00 is above 16.00, so the minimum replaces the price. The reported taxes
    // remain the full 10.00 + 1.00.
    w.item.price.BaseCost = cash(20);
    const ListPrice r = getPrice(w.ctx, w.options, w.settings, w.item);
    EXPECT_TRUE(r.utMinimumApplied);
    EXPECT_EQ(r.wsPrice, cash(21)); // base cost plus the county's cigarette tax
    EXPECT_EQ(r.totalTaxes, cash(11));
}

TEST(ListPrice, TheLegacyOptionFiftyTwentySixShareAppliesInTheStatePassOnly)
{
    World w;
    w.options.includeTax = true;
    w.ctx.addTaxPrice = true;
    w.ctx.addTaxCost = true;
    w.settings.customerRetailRoundingOn = true;
    w.settings.customerRetailRoundingCode = 1;
    w.settings.priceListCasePrice = true;
    w.ctx.codes = {1, 2, 3};
    for (auto& r : w.ctx.codeRates)
        r.levels[1] = {0.10, true, 4}; // level 2: 10 % of the price
    // I_Field02 counts from 1 and levels from 0, so type 2 reads levels[1], which the loop above
    // filled for the three codes.
    w.item.I_Field02 = 2;
    w.item.tax.Vendor_ItemNumber = 50;
    // The case price starts at 5.00 * 0.90 = 4.50, taken from the price before tax.
    w.item.price.CaseDiscount_Pct = 0.1;
    w.item.price.BaseCost = cash(2);
    // The passes run state, county, city, and a later pass taxes the price the one before it left,
    // already rounded to cents: 10 % of 5.25 is 0.525, so 0.53 is added and the city pass starts
    // from 5.78.
    const ListPrice r = getPrice(w.ctx, w.options, w.settings, w.item);
    // State 0.25 (half of 0.50), county 0.53 on 5.25, city 0.58 on 5.78.
    EXPECT_EQ(r.wsPrice, cash(6.36));
    EXPECT_EQ(r.totalTaxes, cash(1.36));
    EXPECT_EQ(r.wsCasePrice, cash(4.50 + 0.58)); // only the city pass adds to the case price
    EXPECT_EQ(r.pTaxT[1], cash(1.50));           // 10 % of Price1 in each pass
    EXPECT_DOUBLE_EQ(r.itemTaxCost, 1.36);       // without option 5 the cost takes the same tax
}

TEST(ListPrice, EachCustomerIsTaxedByItsOwnCodes)
{
    test::TestWorld w;
    auto& m = w.main();
    Settings& s = w.session->settings;
    s.otpTaxModel = 2;
    test::addCustomer(m, 1, QStringLiteral("A"), {{QStringLiteral("C_SalesTaxCode"), 1}});
    // The tax row below asks for state 1, county 7 and city 0. B's C_Field01 of 7 supplies the
    // county. A has the same state code but no county code, so the row must not reach it.
    test::addCustomer(m, 2, QStringLiteral("B"),
                      {{QStringLiteral("C_SalesTaxCode"), 1}, {QStringLiteral("C_Field01"), 7}});
    m.insert(QStringLiteral("TaxRates_OTP"), {{QStringLiteral("Tax_Code_State"), 1},
                                              {QStringLiteral("Tax_Code_County"), 7},
                                              {QStringLiteral("Tax_Code_City"), 0},
                                              {QStringLiteral("OTP_Number"), 6},
                                              {QStringLiteral("OTP_Rate"), 2.0},
                                              {QStringLiteral("OTP_Option"), 0}});
    ListItem item = plainItem();
    item.price.Sales_Category = 1;
    item.tax.Cig_Sticks = 200;
    const PriceListOptions options{.includeTax = true};
    // Both contexts are loaded before pricing, and the taxed customer is priced first, so a rate
    // kept from B would show up in A's result.
    const auto a = loadPriceListContext(m, s, 1);
    const auto b = loadPriceListContext(m, s, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(getPrice(*b, options, s, item).otpAmount[1], cash(2));
    EXPECT_EQ(getPrice(*a, options, s, item).otpAmount[1], Currency());
    // A customer number that is not in the table gives an empty result, not a context without tax
    // codes.
    EXPECT_FALSE(loadPriceListContext(m, s, 3));
}

// The New York prepaid tax reaches a list only for a distributor whose pricing option is New York's.
TEST(ListPrice, OnlyANewYorkDistributorsListsCarryThePrepaidTax)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 600}});
    // The table is emptied first so that the row inserted next is the one read.
    w.main().execute(QStringLiteral("DELETE FROM NYS_SalesTax"));
    w.main().execute(QStringLiteral("INSERT INTO NYS_SalesTax (Tax10, Tax20, Tax25) VALUES (0.75, 1.5, 1.9)"));
    // The three rates in the row differ, so 1.5 shows that Tax20 feeds nyTax20. MUN must give 0
    // even though the row is there.
    for (const auto& [option, tax20] : {std::pair{"NY", 1.5}, std::pair{"NYC", 1.5}, std::pair{"MUN", 0.0}}) {
        w.session->settings.settingsPricingOption = QString::fromLatin1(option);
        // Loaded again for each option because the choice is made while loading: the rate is
        // already 0 in the context before getPrice would see it.
        const auto ctx = loadPriceListContext(w.main(), w.session->settings, 600);
        ASSERT_TRUE(ctx) << option;
        EXPECT_EQ(ctx->nyTax20, cash(tax20)) << option;
    }
}

} // namespace
} // namespace kx::pricelists
