/*
 * Checks two questions of customer pricing without a window: which stored row applies to an item,
 * and what price a contract row gives. The first test writes rows to the database, has
 * getCustPricing and getCustAuthorized load them into a CustomerPricing, and then puts its
 * questions to findAdjustment and findContract, which are handed that object and no database, and
 * so need the loads first. The second feeds handmade rows to contractPrice and needs no database.
 */
#include "pricing/customer_pricing.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

namespace kx::pricing
{
namespace
{

void adjustment(db::Database& m, int customer, int priceClass, int level)
{
    m.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), customer},
                                              {QStringLiteral("Price_Class"), priceClass},
                                              {QStringLiteral("Price_Level"), level}});
}

void contract(db::Database& m, int customer, int item, double price)
{
    m.insert(QStringLiteral("Cust_Authorized"), {{QStringLiteral("C_Number"), customer},
                                                 {QStringLiteral("Item_Number"), item},
                                                 {QStringLiteral("Item_Price"), price}});
}

TEST(CustomerPriceRules, TheRowThatPricesAnItemFollowsTheAccountAndPricingPlus)
{
    test::TestWorld w;
    auto& m = w.main();
    // Customer 7: class 5 and category 3. Its account 8: classes 5 and 6, category 4. Customer 0 has
    // rows too, which no customer without an account may read.
    adjustment(m, 7, 5, 2);
    // A category shares the Price_Class column with the classes, as 1000 plus its number: 1003 is
    // category 3.
    adjustment(m, 7, 1003, 3);
    adjustment(m, 8, 5, 6);
    adjustment(m, 8, 6, 4);
    adjustment(m, 8, 1004, 5);
    // Level 9 appears nowhere else, so a read of customer 0 by mistake would show up as 9 where 1
    // is expected.
    adjustment(m, 0, 9, 9);
    adjustment(m, 0, 1009, 9);
    contract(m, 7, 501, 1);
    contract(m, 8, 502, 2);
    contract(m, 7, 503, 3);
    // Item 503 has a contract on both sides, and the price tells whose row was taken: 3 for the
    // customer's own, 4 for the account's.
    contract(m, 8, 503, 4);
    contract(m, 0, 500, 5);

    struct Item {
        int priceClass, category, level;
    };
    struct Contract {
        int item;
        double price; // 0: none
        bool own;
    };
    // In the first group class 9 with category 3 gives level 1 although customer 7 has a row for
    // category 3: with an account and pricingPlus off, the account's adjustments take the place of
    // the customer's own. In the third group the same item gives 3, from that own row.
    const struct {
        const char* what;
        bool pricingPlus;
        int account;
        std::vector<Item> items;
        std::vector<Contract> contracts;
    } cases[] = {
        {"account, pricingPlus off: the account's adjustments, the customer's own contracts",
         false,
         8,
         {{5, 3, 6}, {6, 4, 4}, {9, 4, 5}, {9, 3, 1}},
         {{501, 1, true}, {502, 0, false}, {503, 3, true}}},
        {"no account: own class before own category, then the neutral values",
         false,
         0,
         {{5, 3, 2}, {9, 3, 3}, {9, 9, 1}},
         {{501, 1, true}, {500, 0, false}}},
        {"pricingPlus: own class, own category, account class, account category",
         true,
         8,
         {{5, 3, 2}, {9, 3, 3}, {6, 4, 4}, {9, 4, 5}, {9, 9, 1}},
         {{501, 1, true}, {502, 2, false}, {503, 3, true}}},
        {"pricingPlus without an account: account 0 is never read",
         true,
         0,
         {{9, 9, 1}, {5, 9, 2}},
         {{500, 0, false}, {501, 1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.pricingPlus = c.pricingPlus;
        CustomerPricing p;
        p.customer.C_Number = 7;
        p.customer.C_PricingAccount = c.account;
        getCustPricing(m, s, p);
        getCustAuthorized(m, s, p);
        for (const Item& i : c.items) {
            SCOPED_TRACE(i.priceClass);
            const CustPricingRow row = findAdjustment(p, c.pricingPlus, i.priceClass, i.category);
            EXPECT_EQ(row.Price_Level, i.level);
        }
        for (const Contract& k : c.contracts) {
            SCOPED_TRACE(k.item);
            const ContractFound found = findContract(p, c.pricingPlus, k.item);
            EXPECT_EQ(found.row ? found.row->Item_Price : 0.0, k.price);
            EXPECT_EQ(found.own, k.own);
        }
    }
    // The neutral values: level 1, no adjustment, retail level 1, no retail amount.
    CustomerPricing none;
    const CustPricingRow neutral = findAdjustment(none, true, std::nullopt, 1);
    EXPECT_EQ(neutral.Price_Level, 1);
    EXPECT_EQ(neutral.Price_Adjustment, Currency());
    EXPECT_FALSE(neutral.Price_Adj_Pct);
    EXPECT_EQ(neutral.Retail_Level, 1);
    EXPECT_EQ(neutral.RetailAmount, Currency());
}

TEST(CustomerPriceRules, AContractRowPricesByItsPercentFlagAndCode)
{
    // Prices by level, so that the index is the level, then a base cost of 5 and a net cost of 6.
    // Ten percent with code 1 gives 5 + 0.50 = 5.50, with code 2 gives 6 + 0.60 = 6.60, and with
    // code 4 gives 10 - 1 = 9 from level 1.
    ContractBasis item{{0, 10, 20, 30, 40, 50, 60}, 5, 6};
    const struct {
        double price;
        bool percent;
        int code;
        double expected;
    } cases[] = {
        {0, true, 3, 30},       // a price of 0 with a code names the level, percent or not
        {0, false, 6, 60},      //
        {10, true, 4, 9},       // a percent off level 1 with any other code
        {10, true, 0, 9},       //
        {10, true, 1, 5.5},     // base cost plus
        {10, true, 2, 6.6},     // net cost plus
        {7.99, false, 0, 7.99}, // a price as stored
        {12.3456, false, 3, 12.3456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CustAuthorizedRow row;
        row.Item_Price = c.price;
        row.Is_Percent = c.percent;
        row.Item_UPC = c.code;
        EXPECT_EQ(contractPrice(row, item, false), Currency::fromDouble(c.expected));
    }
    // Up to the next cent when prices are rounded up.
    CustAuthorizedRow third;
    third.Item_Price = 33.33;
    third.Is_Percent = true;
    item.price[1] = 10.01; // less 3.336333
    // 10.01 less 3.336333 is 6.673667. Without rounding up it still goes to the nearest cent,
    // 6.67, whereas the stored price 12.3456 above keeps its four places.
    EXPECT_EQ(contractPrice(third, item, false), Currency::fromDouble(6.67));
    EXPECT_EQ(contractPrice(third, item, true), Currency::fromDouble(6.68));
}

} // namespace
} // namespace kx::pricing
