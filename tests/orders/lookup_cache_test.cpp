/*
 * Fills a test database with a few rows, loads a LookupCache from it and checks which row a key
 * returns, in what order lists come back and which keys give a null pointer. The rows go in before
 * LookupCache::load runs, because load is what reads them. Expected values are chosen so that a
 * wrong sort order, a wrong duplicate or a wrong table shows up as a different number. The future
 * price test leaves the cache aside: it calls remindFuturePrices and reads the messages the test
 * world's ui has recorded.
 */
#include "orders/lookup_cache.h"
#include "support/builders.h"
#include "support/test_world.h"

namespace kx::orders
{
namespace
{

TEST(LookupCache, SetsAreIndexedByTheirKeys)
{
    test::TestWorld w;
    auto& m = w.main();
    test::nameSalesperson(m, 1, QStringLiteral("ANNE"));
    test::nameSalesperson(m, 2, QStringLiteral("BOB"));
    // The breaks of item 10 go in as 5, 50, 10, which is neither ascending nor descending, so the
    // order checked below cannot come from the order of entry. The row of item 11 must stay out of
    // item 10's list.
    m.execute(
        QStringLiteral("INSERT INTO Inventory_QtyDiscounts (Item_Number, BreakQty, BreakDiscount) VALUES "
                       "(10, 5, 0.02), (10, 50, 0.1), (10, 10, 0.05), (11, 3, 0.01)"));
    // Component 30 is entered before 20, so finding 20 at index 0 proves a sort by component
    // number.
    m.execute(
        QStringLiteral("INSERT INTO Inventory_Components (Item_Number, Component_Number, Quantity) VALUES "
                       "(10, 30, 2), (10, 20, 1)"));
    // Stored as 'Gold' and looked up as GOLD below: the key is matched without regard to letter
    // case.
    m.execute(QStringLiteral("INSERT INTO Inventory_Subclass (Price_Subclass, subclass_description) VALUES "
                             "('Gold', 'GOLD CLUB')"));
    m.execute(QStringLiteral("DELETE FROM TaxRates")); // in place of the states a new database has
    // Code 2 is entered before code 1. A default taken from the first row would be 0.05, not the
    // expected 0.0625.
    m.execute(QStringLiteral("INSERT INTO TaxRates (TaxCode, TaxRate) VALUES (2, 0.05), (1, 0.0625)"));
    // Code 4 exists for cities but not for counties, so the two lookups below show that the levels
    // are kept apart.
    m.execute(QStringLiteral("INSERT INTO TaxRates_City (TaxCode, TaxRate) VALUES (4, 0.01)"));
    m.execute(
        QStringLiteral("INSERT INTO Inventory (Item_Number, Description, I_Inactive, Vendor_ItemNumber) "
                       "VALUES (10, 'COLA 12PK', 0, 0), (20, 'CUPS', 0, 0)"));
    // Only these lines: a new database comes with every line of every screen.
    m.execute(QStringLiteral("DELETE FROM InputScreens"));
    m.execute(QStringLiteral("INSERT INTO InputScreens (Screen_Number, Line_Number, Item_Number) VALUES "
                             "(1, 2, 20), (1, 1, 10), (1, 3, 99), (2, 1, 20)"));
    m.execute(QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (77, 'CORNER MARKET')"));

    const LookupCache c = LookupCache::load(m);
    ASSERT_NE(c.salesman(2), nullptr);
    EXPECT_EQ(c.salesman(2)->value(QStringLiteral("S_Desc")).toString(), QStringLiteral("BOB"));
    ASSERT_NE(c.salesman(3), nullptr); // unnamed, as a new database has it
    EXPECT_EQ(c.salesman(3)->value(QStringLiteral("S_Desc")).toString(), QString());
    // A number without an entry gives null, unlike number 3, which has a row with an empty name.
    EXPECT_EQ(c.salesman(31), nullptr);

    std::vector<double> breaks;
    for (const db::Row& r : c.quantityBreaks(10))
        breaks.push_back(r.value(QStringLiteral("BreakQty")).toDouble());
    // With the largest break first, the first one not above a quantity is the one that applies:
    // for 12 pieces 50 is too many and 10 fits.
    EXPECT_EQ(breaks, (std::vector<double>{50, 10, 5}));
    EXPECT_TRUE(c.quantityBreaks(12).empty());
    ASSERT_EQ(c.components(10).size(), 2u);
    EXPECT_EQ(c.components(10)[0].value(QStringLiteral("Component_Number")).toInt(), 20);
    ASSERT_NE(c.subclass(QStringLiteral("GOLD")), nullptr);
    EXPECT_DOUBLE_EQ(c.defaultSalesTaxRate, 0.0625);
    EXPECT_NE(c.taxRate(LookupCache::TaxLevel::City, 4), nullptr);
    EXPECT_EQ(c.taxRate(LookupCache::TaxLevel::County, 4), nullptr);

    std::vector<QString> screen;
    // The description comes from Inventory by way of the item number. Item 99 still yields a row,
    // with an empty description, so the screen keeps its three lines.
    for (const db::Row& r : c.inputScreen(1))
        screen.push_back(r.value(QStringLiteral("Description")).toString());
    EXPECT_EQ(screen, (std::vector<QString>{QStringLiteral("COLA 12PK"), QStringLiteral("CUPS"), QString()}));

    // customerRow is given the database and not the cache. An unknown customer comes back as
    // nullopt where the cache lookups return null pointers.
    EXPECT_EQ(customerRow(m, 77)->value(QStringLiteral("C_Name")).toString(),
              QStringLiteral("CORNER MARKET"));
    EXPECT_EQ(customerRow(m, 78), std::nullopt);
    // Without a state tax code 1 no default rate is assumed.
    m.execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode = 1"));
    // Code 2 with its 0.05 is still in the table, so a result of 0 shows that no other code steps
    // in for code 1.
    EXPECT_DOUBLE_EQ(LookupCache::load(m).defaultSalesTaxRate, 0);
}

// County and city codes are unique only within a state: of two rows of one code the one entered first
// serves the line taxes, the same row the invoice's sales tax reads by code.
TEST(LookupCache, OfTwoRowsOfOneCodeTheFirstEnteredWinsAsForTheInvoice)
{
    test::TestWorld w;
    auto& m = w.main();
    // Both tables get code 4 twice, for state 1 and then state 2. The rates differ, so the value
    // read tells which row was kept.
    for (const char* table : {"TaxRates_County", "TaxRates_City"}) {
        m.execute(QStringLiteral("INSERT INTO %1 (TaxCode, StateTaxCode, TaxRate, CigTaxRate) VALUES "
                                 "(4, 1, 0.01, 0.10)").arg(QLatin1String(table)));
        m.execute(QStringLiteral("INSERT INTO %1 (TaxCode, StateTaxCode, TaxRate, CigTaxRate) VALUES "
                                 "(4, 2, 0.03, 0.30)").arg(QLatin1String(table)));
    }
    const LookupCache c = LookupCache::load(m);
    for (const auto& [level, table] : {std::pair{LookupCache::TaxLevel::County, "TaxRates_County"},
                                       std::pair{LookupCache::TaxLevel::City, "TaxRates_City"}}) {
        ASSERT_NE(c.taxRate(level, 4), nullptr);
        EXPECT_DOUBLE_EQ(c.taxRate(level, 4)->value(QStringLiteral("CigTaxRate")).toDouble(), 0.10) << table;
        // Reads by code alone, with the state left out. The cached row must carry the same
        // TaxRate, 0.01 from the first insert.
        const auto invoiceRow =
            m.first(QStringLiteral("SELECT TaxRate FROM %1 WHERE TaxCode = 4").arg(QLatin1String(table)));
        EXPECT_DOUBLE_EQ(invoiceRow->value(QStringLiteral("TaxRate")).toDouble(),
                         c.taxRate(level, 4)->value(QStringLiteral("TaxRate")).toDouble())
            << table;
    }
}

TEST(LookupCache, ItemsAreFoundByNumberAndUpcWithTheirPriceLevelsUnlessInactiveOrStamps)
{
    test::TestWorld w;
    auto& m = w.main();
    // Item 11 is inactive (-1) and item 12 has the vendor item number 99 that marks stamps. Item
    // 13 has NULL in both columns and must still count as an active, ordinary item.
    m.execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, RetailUPC, CaseUPC, I_Inactive, "
        "Vendor_ItemNumber) VALUES (10, 'COLA', '012000001', '1012000001', 0, 5), "
        "(11, 'OLD COLA', '012000002', NULL, -1, 0), (12, 'STAMPS', '012000003', NULL, 0, 99), "
        "(13, 'PLAIN', NULL, NULL, NULL, NULL)"));
    // Item 13 gets no price row. It must be loaded all the same, with its price levels null.
    m.execute(QStringLiteral(
        "INSERT INTO Inventory_ExpandPrice (Item_Number, Price10, Price19) VALUES (10, 1.5, 2.25)"));

    const LookupCache c = LookupCache::load(m);
    EXPECT_EQ(c.itemCount(), 2u);
    const struct {
        const char* how;
        const db::Row* found;
        // nullopt means that the lookup must return a null pointer.
        std::optional<int> item;
    } cases[] = {
        {"number", c.item(10), 10},
        {"upc", c.itemByUpc(QStringLiteral("012000001")), 10},
        {"case upc", c.itemByCaseUpc(QStringLiteral("1012000001")), 10},
        {"no marks at all", c.item(13), 13},
        {"inactive by number", c.item(11), std::nullopt},
        {"inactive by upc", c.itemByUpc(QStringLiteral("012000002")), std::nullopt},
        {"stamps", c.item(12), std::nullopt},
        {"unknown", c.item(14), std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        // An ASSERT, because the next line dereferences the row when one is expected.
        ASSERT_EQ(k.found != nullptr, k.item.has_value());
        if (k.item) { EXPECT_EQ(k.found->value(QStringLiteral("Item_Number")).toInt(), *k.item); }
    }
    EXPECT_DOUBLE_EQ(c.item(10)->value(QStringLiteral("Price10")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(c.item(10)->value(QStringLiteral("Price19")).toDouble(), 2.25);
    EXPECT_TRUE(c.item(13)->isNull(QStringLiteral("Price10")));
}

TEST(LookupCache, FuturePriceNoticeNamesTheEarliestDueDateWithinFourDays)
{
    // The last day inside the window is 12/21, four days on; a price due on 12/22 gives no notice.
    const QDate today(2026, 12, 17);
    const QString notice =
        QStringLiteral("Notice: Future Pricing has found item pricing due to be implemented: "
                       "%1\r\n\r\nDon't forget to run the Future Pricing Utility to implement "
                       "the new prices.");
    // In the fourth case the price of three days ago is implemented and passed over. Of 12/16 and
    // 12/20 the earlier is named, so a due date already past still counts.
    const struct {
        std::vector<std::pair<int, int>> futures; // days from today, implemented
        QString date;                             // empty: no notice
    } cases[] = {
        {{{5, 0}}, {}},
        {{{4, 0}}, QStringLiteral("12/21/2026")},
        {{{0, 0}}, QStringLiteral("12/17/2026")},
        {{{-3, -1}, {-1, 0}, {3, 0}}, QStringLiteral("12/16/2026")},
        {{{-3, -1}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps the futures and messages of one case out of the next.
        test::TestWorld w;
        for (const auto& [days, implemented] : c.futures)
            w.main().insert(QStringLiteral("Inventory_Futures"),
                            {{QStringLiteral("Item_Number"), 10},
                             {QStringLiteral("Date_Effective"), today.addDays(days)},
                             {QStringLiteral("Implemented"), implemented}});
        remindFuturePrices(w.main(), w.ui, today);
        SCOPED_TRACE(c.date.toStdString());
        if (c.date.isEmpty()) {
            EXPECT_TRUE(w.ui.messages().empty());
            continue;
        }
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, notice.arg(c.date));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Future Pricing"));
    }
}

TEST(LookupCache, CigaretteTotalsWithoutDescriptionShowNotAvailable)
{
    test::TestWorld w;
    auto& m = w.main();
    m.execute(QStringLiteral("DELETE FROM CigTotals")); // the ten groups a new database has
    m.execute(
        QStringLiteral("INSERT INTO CigTotals (Cig_Number, Cig_Description) VALUES (0, 'KINGS'), (3, NULL)"));
    const LookupCache c = LookupCache::load(m);
    // Three outcomes: a description is kept, a NULL one becomes N/A, and a group without a row
    // stays an empty string.
    EXPECT_EQ(c.cigTotalDescriptions[0], QStringLiteral("KINGS"));
    EXPECT_EQ(c.cigTotalDescriptions[3], QStringLiteral("N/A"));
    EXPECT_EQ(c.cigTotalDescriptions[4], QString());

    m.execute(
        QStringLiteral("INSERT INTO CigTotals (Cig_Number, Cig_Description) VALUES (11, 'OUT OF RANGE')"));
    // The exception is caught by hand so that its number can be checked. Should load return
    // normally, ADD_FAILURE fails the test.
    try {
        LookupCache::load(m);
        ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
}

} // namespace
} // namespace kx::orders
