/*
 * Covers what happens to a new order line when the item is a discount, a credit or stamped stock.
 * Selections, subtotals and refusals are tested as free functions on tables of cases, while the
 * rest goes through DiscountWorld, whose add() runs LineEntryService with the matching stages
 * plugged in. Tests steer the outcome through the shared OrderContext, the settings and the
 * database, which they change before calling add(). In these tests an item whose Vendor_ItemNumber
 * repeats its own number acts as a discount while vendorItemOnLines is on.
 */
#include "orders/line/credit_lines.h"
#include "orders/line/discount_lines.h"
#include "orders/item_entry.h"
#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// Order 500 of customer 77 with lines of categories 3 and 4, price classes 12 and 13, brands A and B.
struct DiscountWorld {
    test::TestWorld w;
    OrderScreenConfig config;
    OrderContext ctx;
    // Filled by the first add() and then reused, so rows that the cache reads have to be in the
    // database before that call.
    std::optional<LookupCache> lookups;

    DiscountWorld()
    {
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER"));
        item(1, {{QStringLiteral("Brand_Family"), QStringLiteral("Acme")}});
        item(2, {{QStringLiteral("Brand_Family"), QStringLiteral("BEST")}});
        line(1, 1, 3, 12, 20, 5.00, 0.25); // 95.00
        line(2, 2, 3, 12, 17, 1.65, 0.00); // 28.05
        line(3, 2, 3, 13, 1, 0.40, 0.00);  // 0.40
        line(4, 1, 4, 13, 5, 10.00, 0.00); // another category
        ctx.order.currentOrder = 500;
        ctx.order.currentCustomer = 77;
        ctx.order.invoiceDate = QDate(2026, 12, 17);
        ctx.order.lastLine = 4;
        // Turns discount items on. The test that switches it off gets the plain item price
        // instead.
        w.session->settings.vendorItemOnLines = true;
    }
    void item(int number, std::vector<std::pair<QString, QVariant>> fields)
    {
        // These are defaults; the fields passed in are set afterwards and win by column name.
        db::Row row{{QStringLiteral("Sales_Category"), 2},
                    {QStringLiteral("Pack"), 1},
                    {QStringLiteral("CaseCount"), 1},
                    {QStringLiteral("Price1"), 1.0}};
        for (const auto& [name, value] : fields)
            row.set(name, value);
        test::addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number), row);
    }
    void line(int number, int itemNumber, int category, int priceClass, double shipped, double price,
              double offInvoice)
    {
        // The shipped figure also fills Quantity_Ordered, so these lines count as delivered in
        // full.
        test::addOrderLine(w.main(), 500, number, itemNumber, shipped,
                           {{QStringLiteral("Sales_Category"), category},
                            {QStringLiteral("Price_Class"), priceClass},
                            {QStringLiteral("Quantity_Ordered"), shipped},
                            {QStringLiteral("Price"), price},
                            {QStringLiteral("OffInvoice_Amount"), offInvoice}});
    }
    LineOutcome add(int itemNumber, double quantity, LineInputs inputs = {})
    {
        if (!lookups) lookups = LookupCache::load(w.main());
        ctx.customerContext.row = customerRow(w.main(), 77);
        LineStages stages;
        // A stage not set here stays as LineStages creates it, so a test that needs another one
        // has to add it at this point.
        stages.runningTotalDiscount = runningTotalDiscountStage(w.main(), w.ui, w.session->settings);
        stages.creditReturn = creditReturnStage(w.ui);
        stages.stampedStock = stampedStockStage(w.main(), w.session->settings);
        LineEntryService service(w.main(), w.ui, w.session->settings, *lookups, stages);
        // The item must have been added with item() first, because its row is used right after the
        // check.
        const auto row = SaleItems(w.main()).byNumber(itemNumber);
        EXPECT_TRUE(row.has_value()) << itemNumber;
        return service.addLine(ctx, config, *row, quantity, std::move(inputs));
    }
    int lines(int itemNumber)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 500 AND "
                                   "Item_Number = :i"),
                    {{QStringLiteral(":i"), itemNumber}})
            .toInt();
    }
};

TEST(DiscountLines, SectionsBecomeSelections)
{
    struct Case {
        const char* section;
        const char* expected; // "" = whole order
    } cases[] = {
        {"SC=3", "SC=3"},  {"pc=12", "PC=12"},   {"PC", ""}, {"PC=X", ""},
        {"BR", "BR=Acme"}, {"br=zz", "BR=Acme"}, {"", ""},   {"XX=1", ""},
    };
    // Case does not matter in a section. PC needs a number after the equals sign, otherwise there
    // is no selection. BR takes the brand from the item, trimmed, and ignores what the section
    // says, so br=zz still gives BR=Acme.
    for (const Case& c : cases) {
        const auto s = discountSelection(QString::fromLatin1(c.section), QStringLiteral(" Acme "));
        EXPECT_EQ(s.value_or(QString()), QString::fromLatin1(c.expected)) << c.section;
    }
}

TEST(DiscountLines, SubtotalsCountMatchingNetLinesButNoDiscountLines)
{
    DiscountWorld x;
    // The line of this discount item matches both SC=3 and PC=12. If it counted, SC=3 would come
    // to 173.45 and 39 pieces instead of 123.45 and 38.
    x.item(70, {{QStringLiteral("Vendor_ItemNumber"), 70}});
    x.line(5, 70, 3, 12, 1, 50.00, 0); // a discount line never counts
    struct Case {
        const char* select;
        double dollars, pieces;
    } cases[] = {
        {"SC=3", 123.45, 38},
        {"PC=12", 123.05, 37},
        {"BR=acme", 145.00, 25},
        {"SC=9", 0, 0},
    };
    for (const Case& c : cases) {
        const SpecialTotals t = getRunningTotalSpecial(x.w.main(), 500, QString::fromLatin1(c.select), 99);
        EXPECT_EQ(t.dollars, money(c.dollars)) << c.select;
        EXPECT_DOUBLE_EQ(t.pieces, c.pieces) << c.select;
        EXPECT_FALSE(t.onOrder);
    }
    EXPECT_TRUE(getRunningTotalSpecial(x.w.main(), 500, QString(), 70).onOrder);
}

TEST(DiscountLines, RefusalsInTheirOrder)
{
    // An item already on the order is refused even with a subtotal of 500 and no minimum. A
    // subtotal equal to the minimum passes and one cent less does not. Amounts below a dollar
    // print without a leading zero, as in $.50. Finding nothing refuses the piece discount, but
    // not the dollar discount without a minimum.
    struct Case {
        bool onOrder;
        double subtotal, minimum, pieces;
        bool pieceDiscount, selection;
        const char* refusal; // "" = accepted
    } cases[] = {
        {true, 500, 0, 5, false, false, "Discount Item Can Only Appear Once In An Order"},
        {false, 100.00, 100.00, 0, false, true, ""},
        {false, 99.99, 100.00, 0, false, true,
         "Discount Valid On Amount >= $100.00\r\n\r\nCurrent Order Subtotal (for discount):$99.99"},
        {false, 0.50, 1.00, 0, false, false,
         "Discount Valid On Amount >= $1.00\r\n\r\nCurrent Order Subtotal (for discount):$.50"},
        {false, 0, 0, 0, true, true, "No items were found that match criteria for this discount"},
        {false, 0, 0, 0, false, true, ""}, // a dollar discount without minimum over nothing
    };
    for (const Case& c : cases) {
        // The subtotal is handed over apart from the totals; in these cases both hold the same
        // amount.
        const SpecialTotals t{money(c.subtotal), c.pieces, c.onOrder};
        const auto refusal =
            discountRefusal(t, money(c.subtotal), money(c.minimum), c.pieceDiscount, c.selection);
        EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal)) << c.subtotal;
    }
}

TEST(DiscountLines, DiscountItemsPriceFromTheOrderAndStandOnlyOnce)
{
    DiscountWorld x;
    // Price1 acts as a percentage here: 5 % of the 123.45 in category 3 is 6.1725, which becomes
    // 6.17.
    x.item(71, {{QStringLiteral("Vendor_ItemNumber"), 71},
                {QStringLiteral("Price1"), 5.0},
                {QStringLiteral("Section"), QStringLiteral("SC=3")}});
    // Price1 acts as an amount per piece here: 0.25 x 37 pieces of price class 12 = 9.25.
    x.item(72, {{QStringLiteral("Vendor_ItemNumber"), 72},
                {QStringLiteral("Price1"), 0.25},
                {QStringLiteral("Section"), QStringLiteral("PC=12")}});
    x.item(70, {{QStringLiteral("Vendor_ItemNumber"), 70}, {QStringLiteral("Price1"), 2.0}});

    LineOutcome out = x.add(71, 1);
    ASSERT_EQ(out.result, LineResult::Added);
    ASSERT_TRUE(out.line);
    EXPECT_EQ(out.line->Price, money(6.17));
    EXPECT_DOUBLE_EQ(out.line->Quantity_Ordered, -1); // a credit
    // The outcome reports the turned quantity too, not the 1 that was passed in.
    EXPECT_DOUBLE_EQ(out.quantity, -1);
    EXPECT_EQ(out.line->Cost, Currency());

    out = x.add(72, 1);
    ASSERT_TRUE(out.line);
    EXPECT_EQ(out.line->Price, money(9.25));
    EXPECT_DOUBLE_EQ(out.line->Quantity_Ordered, 1);

    // A discount without a selection works on the running total in the context, not on the stored
    // lines. Those add up to 173.45 and would have given 3.47.
    x.ctx.totals.runningTotalDollars = money(200);
    out = x.add(70, 1); // the whole order: 2 % of 200.00
    ASSERT_TRUE(out.line);
    EXPECT_EQ(out.line->Price, money(4.00));

    for (int again : {71, 70}) { // with and without a selection
        // Messages from earlier adds are still in the list, so each round compares with the count
        // just before it.
        const std::size_t before = x.w.ui.messages().size();
        EXPECT_EQ(x.add(again, 1).result, LineResult::Ended) << again;
        ASSERT_EQ(x.w.ui.messages().size(), before + 1);
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Item Discount"));
        EXPECT_EQ(x.w.ui.messages().back().text,
                  QStringLiteral("Discount Item Can Only Appear Once In An Order"));
        // One line means that the first add was stored and the refused one wrote nothing.
        EXPECT_EQ(x.lines(again), 1);
    }
}

TEST(DiscountLines, WithTheOptionOffADiscountItemIsAnOrdinaryItem)
{
    DiscountWorld x;
    x.w.session->settings.vendorItemOnLines = false;
    x.item(70, {{QStringLiteral("Vendor_ItemNumber"), 70}, {QStringLiteral("Price1"), 2.0}});
    x.ctx.totals.runningTotalDollars = money(200);
    // The item and running total are those of the whole-order discount above, yet the price is the
    // plain Price1 of 2.00 and not 2 % of 200.00.
    const LineOutcome out = x.add(70, 1);
    ASSERT_TRUE(out.line);
    EXPECT_EQ(out.line->Price, money(2.00));
}

// ---- Credits returned to stock and stamped stock

TEST(CreditLines, AKeyedCreditAsksOnceAndADiscountCreditNever)
{
    DiscountWorld x;
    x.item(71,
           {{QStringLiteral("Vendor_ItemNumber"), 71}, {QStringLiteral("Section"), QStringLiteral("SC=3")}});
    // Both answers run on the same order, so item 1 is credited twice. Unlike a discount, an
    // ordinary item may be entered again.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        const std::size_t before = x.w.ui.messages().size();
        x.w.ui.answer(answer);
        const LineOutcome out = x.add(1, -2);
        ASSERT_TRUE(out.line);
        ASSERT_EQ(x.w.ui.messages().size(), before + 1);
        EXPECT_EQ(x.w.ui.messages().back().text, QStringLiteral("Return to stock ?"));
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Credit Item"));
        EXPECT_EQ(out.line->Credit_ReturnToStock.value_or(false), answer == Answer::Yes);
    }
    const std::size_t before = x.w.ui.messages().size();
    // This line also ends with quantity -1, but the sign comes from the discount and not from the
    // keyed quantity of 1, so no question may appear.
    const LineOutcome discount = x.add(71, 1);
    ASSERT_TRUE(discount.line);
    EXPECT_DOUBLE_EQ(discount.line->Quantity_Ordered, -1);
    EXPECT_EQ(x.w.ui.messages().size(), before);
    EXPECT_FALSE(discount.line->Credit_ReturnToStock.value_or(false));
}

TEST(CreditLines, ARemoteOrderFollowsItsMessageWithoutAsking)
{
    // The message has to match exactly, as the lower-case text does not mark the line. The sign of
    // the quantity plays no part: 3 is marked just like -3.
    struct Case {
        const char* message;
        double quantity;
        bool marked;
    } cases[] = {
        {"CREDITS RETURN TO STOCK", -3, true},
        {"CREDITS RETURN TO STOCK", 3, true},
        {"credits return to stock", -3, false},
        {"", -3, false},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with no messages, which the check for an empty list
        // relies on.
        DiscountWorld x;
        x.ctx.order.tMessage = QString::fromLatin1(c.message);
        LineInputs remote;
        remote.remoteCreate = true;
        const LineOutcome out = x.add(1, c.quantity, remote);
        ASSERT_TRUE(out.line) << c.message;
        EXPECT_TRUE(x.w.ui.messages().empty()) << c.message;
        EXPECT_EQ(out.line->Credit_ReturnToStock.value_or(false), c.marked) << c.message << c.quantity;
    }
}

TEST(CreditLines, StampedStockOfTheOrdersTaxCodeAndTaxClassZero)
{
    DiscountWorld x;
    x.w.session->settings.stampedInventoryEnabled = true;
    x.ctx.order.header.TaxCode = 7;
    const auto stamped = [&](int item, int taxclass, int taxcode, double onhand) {
        x.w.main().insert(QStringLiteral("Inventory_Stamped"), {{QStringLiteral("Item_Number"), item},
                                                                {QStringLiteral("Taxclass"), taxclass},
                                                                {QStringLiteral("Taxcode"), taxcode},
                                                                {QStringLiteral("Onhand"), onhand}});
    };
    // Item 1 matches on both tax class 0 and tax code 7. Each row of item 2 misses on one of them,
    // so item 2 must end with no stamped figure at all, rather than with 0.
    stamped(1, 0, 7, 40);
    stamped(2, 1, 7, 30); // another tax class
    stamped(2, 0, 8, 20); // another tax code
    const LineOutcome one = x.add(1, 1);
    ASSERT_TRUE(one.line);
    EXPECT_EQ(one.line->Inventory_Stamped, std::optional<double>(40));
    const LineOutcome two = x.add(2, 1);
    ASSERT_TRUE(two.line);
    EXPECT_FALSE(two.line->Inventory_Stamped.has_value());
}

} // namespace
} // namespace kx::orders
