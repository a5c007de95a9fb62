/*
 * Checks how an order's lines are totalled, mainly by comparing the display, counter and short
 * subtotals of the same input. The in-memory tests fill a SubtotalInputs by hand and pass it to
 * one or more of the three functions, so a rule that belongs to one total shows up as a difference
 * between them. The last test goes through the database instead: it stores a header and detail
 * rows, and silentSubtotal has to find the lines itself and leave its result in the context.
 */
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "invoicing/order_subtotals.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

Currency money(double v)
{
    // Expected amounts go through Currency too, so the tests can compare with EXPECT_EQ and need
    // no tolerance.
    return Currency::fromDouble(v);
}

// A line of the given category, quantity and price; the other fields as the test sets them.
db::Row line(int category, double shipped, double price,
             std::initializer_list<std::pair<QString, QVariant>> more = {})
{
    // These defaults add nothing to quantity times price: no charges, no tax, not taxable. The
    // pack fields describe a carton of 10 packs of 20, which is 200 sticks.
    db::Row r{{QStringLiteral("Sales_Category"), category},
              {QStringLiteral("Quantity_Shipped"), shipped},
              {QStringLiteral("Price"), price},
              {QStringLiteral("OffInvoice_Amount"), 0.0},
              {QStringLiteral("Taxable"), 0},
              {QStringLiteral("Sales_Tax"), 0.0},
              {QStringLiteral("DepositAmount"), 0.0},
              {QStringLiteral("Other_Charge"), 0.0},
              {QStringLiteral("Cig_Pack"), 20},
              {QStringLiteral("Pack"), 10},
              {QStringLiteral("Cig_Sticks"), 200},
              {QStringLiteral("Cig_Total"), 0}};
    // Applied after the defaults, so a field named by the test replaces the default value.
    for (const auto& [name, value] : more)
        r.set(name, value);
    return r;
}

// Each 0.125 becomes 0.13 before adding, giving 0.26; adding first would give 0.25. The grand
// total is then 2.00 + 0.26.
TEST(OrderSubtotals, OtherChargesAreRoundedLineByLine)
{
    SubtotalInputs in;
    in.lines = {line(2, 1, 1.00, {{QStringLiteral("Other_Charge"), 0.125}}),
                line(2, 1, 1.00, {{QStringLiteral("Other_Charge"), 0.125}})};
    EXPECT_EQ(displaySubtotal(in).otherCharges, money(0.26));
    EXPECT_EQ(counterSubtotal(in).otherCharges, money(0.26));
    EXPECT_EQ(displaySubtotal(in).grandTotal, money(2.26));
    // The short subtotal takes no other charge at all.
    EXPECT_EQ(shortSubtotal(in).grandTotal, money(2.00));
}

// With lines of -20 and a charge of 5, the counter gives -15 while the display stays at -20. The
// zero order pins the boundary: the display takes a positive charge only when the lines come to
// more than zero.
TEST(OrderSubtotals, DeliveryChargeFollowsEachTotalsOwnRule)
{
    struct Case {
        const char* proves;
        double price;
        double delivery;
        double display;
        double counter;
        double shortTotal;
    };
    const Case cases[] = {
        {"a credit order drops a positive charge on the display, not at the counter", -20, 5, -20, -15, -20},
        {"a negative charge is always added", -20, -5, -25, -25, -20},
        {"a sale takes the charge everywhere but the short subtotal", 20, 5, 25, 25, 20},
        {"a zero order drops a positive charge on the display", 0, 5, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        SubtotalInputs in;
        in.lines = {line(2, 1, c.price)};
        in.deliveryCharge = true;
        in.deliveryAmount = money(c.delivery);
        EXPECT_EQ(displaySubtotal(in).grandTotal, money(c.display));
        EXPECT_EQ(counterSubtotal(in).grandTotal, money(c.counter));
        EXPECT_EQ(shortSubtotal(in).grandTotal, money(c.shortTotal));
    }
}

// Only the first line is taxed: 10.05 x 0.05 = 0.5025, or 0.50 for each level. Rounding each level
// first makes the sum exactly 1.00. The second line carries its own tax, 2 x 0.50 = 1.00, and is
// left out of the sales tax base although it is marked taxable.
TEST(OrderSubtotals, SalesTaxSkipsLinesWithCategoryTaxAndRoundsEachLevel)
{
    SubtotalInputs in;
    in.lines = {line(2, 1, 10.05, {{QStringLiteral("Taxable"), -1}}),
                line(3, 2, 20.00, {{QStringLiteral("Taxable"), -1}, {QStringLiteral("Sales_Tax"), 0.50}})};
    in.currentTaxRate = 0.05;
    in.currentTaxRateCounty = 0.05;
    const OrderSubtotal s = displaySubtotal(in);
    EXPECT_EQ(s.stateTax, money(0.50)); // 0.5025
    EXPECT_EQ(s.countyTax, money(0.50));
    EXPECT_EQ(s.salesTax, money(1.00));
    EXPECT_DOUBLE_EQ(s.categoryTax, 1.00);
    // The goods come to 10.05 + 2 x 20.00 = 50.05; sales tax and category tax are added once each.
    EXPECT_EQ(s.grandTotal, money(50.05 + 1.00 + 1.00));
}

// Two cartons hold 20 packs, and 20 x 0.10 = 2.00 wherever the tax applies. The state is given in
// lower case in all the cases, so matching it must not depend on case.
TEST(OrderSubtotals, NewYorkTaxDependsOnTheTotalsKind)
{
    struct Case {
        const char* proves;
        const char* option;
        const char* status;
        double display;
        double counter;
        double shortTotal;
    };
    // Two cartons of 10 packs of 20 (200 sticks); 0.10 per pack of 20, 0.05 per pack of 10.
    const Case cases[] = {
        {"a New York customer pays on every total", "NYS", "", 2.00, 2.00, 2.00},
        {"an \"npt\" customer pays only at the counter and on the short total", "NYS", "npt", 0, 2.00, 2.00},
        {"an option not beginning NY charges only the short total", "OKL", "", 0, 0, 2.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        SubtotalInputs in;
        in.lines = {line(1, 2, 0)};
        in.pricingOption = QString::fromLatin1(c.option);
        in.customerState = QStringLiteral("ny");
        in.customerStatus = QString::fromLatin1(c.status);
        // The middle rate is the one that applies to packs of 20; the other two differ so that
        // picking the wrong one changes the result.
        in.NYSRate = {money(0.05), money(0.10), money(0.15)};
        EXPECT_NEAR(displaySubtotal(in).nysCigTax, c.display, 1e-9);
        EXPECT_NEAR(counterSubtotal(in).nysCigTax, c.counter, 1e-9);
        EXPECT_NEAR(shortSubtotal(in).nysCigTax, c.shortTotal, 1e-9);
    }
}

TEST(OrderSubtotals, PiecesCountOnlyShippedQuantitiesExceptOnTheShortTotal)
{
    SubtotalInputs in;
    // The -1 is a return. The display counts 3 + 2 = 5 pieces without it, the short total 3 + 2 -
    // 1 = 4.
    in.lines = {line(1, 3, 1, {{QStringLiteral("Cig_Total"), 4}}), line(5, 2, 1), line(5, -1, 1)};
    const OrderSubtotal d = displaySubtotal(in);
    EXPECT_DOUBLE_EQ(d.pieces, 5);
    EXPECT_DOUBLE_EQ(d.cartons, 3);
    // Cig_Total of the line, here 4, selects the group, while categoryPieces is indexed by the
    // sales category.
    EXPECT_DOUBLE_EQ(d.cigGroupCartons[4], 3);
    EXPECT_DOUBLE_EQ(d.categoryPieces[5], 2);
    EXPECT_DOUBLE_EQ(shortSubtotal(in).pieces, 4);
}

// The silent subtotal works out the display total of the order's lines with the header's delivery
// charge and leaves it in grandTotal, asking nothing.
TEST(OrderSubtotals, SilentSubtotalLeavesTheDisplayTotalInGrandTotal)
{
    test::TestWorld w;
    OrderHeader h;
    h.Order_Number = 40;
    h.C_Number = 7;
    h.Delivery_Charge = true;
    h.Delivery_Amount = money(4.00);
    OrderRepository(w.main()).create(h);
    for (int n : {1, 2})
        w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 40},
                                                         {QStringLiteral("Line_Number"), n},
                                                         {QStringLiteral("Quantity_Shipped"), 2},
                                                         {QStringLiteral("Price"), 2.50 * n},
                                                         {QStringLiteral("Sales_Category"), 3}});
    OrderContext context;
    context.order.header = h;
    // The context gets the header and the order number but no lines; those exist only as
    // Order_Detail rows under the same number, 40.
    context.order.currentOrder = 40;
    OrderScreenConfig config;

    EXPECT_EQ(silentSubtotal(w.main(), context, config, w.session->settings), money(19.00));
    EXPECT_EQ(context.totals.grandTotal, money(19.00));
    EXPECT_TRUE(w.ui.transcript().empty());
}

} // namespace
} // namespace kx::invoicing
