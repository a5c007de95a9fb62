/*
 * Checks the price warnings and the customer display lines, first as plain functions on given
 * amounts and then as stages that run when a line is added. The first two tests pin the
 * comparisons and the text layout case by case. The last one plugs both stages into a
 * LineEntryService, adds an item priced at zero and reads the results from the ui messages and a
 * display that notes what it is shown.
 */
#include "orders/item_entry.h"
#include "orders/line/line_entry.h"
#include "orderscreen/line_warnings.h"
#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"
#include "orderscreen/order_screen_startup.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderscreen
{
using namespace kx::orders;

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// A line is at zero price when price <= allowance, and below cost when price - allowance <= cost -
// allowanceCost. In the third case 3.00 - 0.50 equals 3.00 - 0.50, so it warns; one cent more and
// it does not. The first case has a net price of 0 against a net cost of -0.50, so only the zero
// price warning applies.
TEST(LineWarnings, ZeroPriceAndBelowCostCountTheEqualCase)
{
    struct Case {
        double price, allowance, cost, allowanceCost;
        bool zero, below;
    } cases[] = {
        {1.00, 1.00, 0.00, 0.50, true, false},  // price equal to its allowance
        {1.01, 1.00, 0.00, 0.00, false, false}, // one cent more
        {3.00, 0.50, 3.00, 0.50, false, true},  // net price equal to net cost
        {3.01, 0.50, 3.00, 0.50, false, false},
        {0.00, 0.00, 0.00, 0.00, true, true}, // a free line at cost 0 earns both
    };
    for (const Case& c : cases) {
        // The values are given by position: line number, item number, order number, then the four
        // amounts. The texts checked below show the first three in that order.
        const PricedLine line{
            4, 1234, 900, money(c.price), money(c.allowance), money(c.cost), money(c.allowanceCost)};
        const auto warnings = priceWarningsFor(line, true, true);
        std::vector<QString> titles;
        for (const auto& w : warnings)
            titles.push_back(w.title);
        // Zero price comes before below cost, and the comparison fails if the two change places.
        std::vector<QString> expected;
        if (c.zero) expected.push_back(QStringLiteral("Price <= 0"));
        if (c.below) expected.push_back(QStringLiteral("Price Less Than Cost"));
        EXPECT_EQ(titles, expected) << c.price << " / " << c.cost;
    }
    // The amounts are left at their defaults, which act as zeros, so this line earns both
    // warnings.
    const auto both = priceWarningsFor(PricedLine{4, 1234, 900}, true, true);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].text,
              QStringLiteral("Line 4 / Item 1234 in Order Number 900 being sold at zero price."));
    EXPECT_EQ(both[1].text, QStringLiteral("Line 4 / Item 1234 in Order Number 900 being sold below cost."));
    // The same line gives nothing once both switches are off.
    EXPECT_TRUE(priceWarningsFor(PricedLine{4, 1234, 900}, false, false).empty());
}

TEST(LineWarnings, PoleLineTwoByRunningTotalMode)
{
    // In mode 1 the price stands left and the subtotal right, with blanks between them up to 19
    // characters: "1.25" takes 4 and "SUB: 118.40" takes 11, so 4 blanks go in. Text that is
    // already longer is not cut. In mode 0 the regular price appears only when it is higher than
    // the price, after a single blank.
    struct Case {
        double price, regular, subtotal;
        int mode;
        const char* expected;
    } cases[] = {
        {1.25, 0, 118.40, 1, "1.25    SUB: 118.40"},       // filled to 19
        {1234.50, 0, 98765.43, 1, "1234.50SUB: 98765.43"}, // 20 together: no blank
        {0.5, 0, 0, 1, ".50        SUB: .00"},
        {1.99, 2.49, 0, 0, "1.99 REG: 2.49"}, // a promotion shows the regular price
        {2.49, 2.49, 0, 0, "2.49"},
        {3.00, 2.49, 0, 0, "3.00"},
    };
    for (const Case& c : cases) {
        const auto [first, second] =
            poleLines(QStringLiteral("COLA"), money(c.price), money(c.regular), money(c.subtotal), c.mode);
        EXPECT_EQ(first, QStringLiteral("COLA"));
        EXPECT_EQ(second, QString::fromLatin1(c.expected)) << c.price;
    }
}

// The two stages in the line creation: warnings after a new line, pole lines after every line.
TEST(LineWarnings, LineCreationWarnsAndShowsTheLineOnThePole)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 77, QStringLiteral("CORNER"));
    // Price 0 against a cost of 4.00 earns both warnings, and the description is longer than the
    // display line.
    test::addItem(w.main(), 10, QStringLiteral("A DESCRIPTION LONGER THAN NINETEEN"),
                  {{QStringLiteral("Sales_Category"), 2},
                   {QStringLiteral("Pack"), 1},
                   {QStringLiteral("CaseCount"), 1},
                   {QStringLiteral("Price1"), 0.0},
                   {QStringLiteral("BaseCost"), 4.00}});
    Settings& s = w.session->settings;
    s.zeroPriceWarning = s.belowCostWarning = true;
    s.runningTotalMode = 1;
    OrderScreenConfig config;
    config.poleDisplayOn = true;
    OrderContext ctx;
    ctx.order.currentOrder = 500;
    ctx.order.currentCustomer = 77;
    ctx.order.invoiceDate = QDate(2026, 12, 17);
    ctx.customerContext.row = customerRow(w.main(), 77);
    // The display text below must show this subtotal.
    ctx.totals.runningTotalDollars = money(118.40);
    NotedPoleDisplay pole;
    LineStages stages;
    stages.priceWarnings = priceWarningStage(w.ui, s);
    stages.poleDisplay = poleDisplayStage(pole, s, config);
    const LookupCache lookups = LookupCache::load(w.main());
    LineEntryService service(w.main(), w.ui, s, lookups, stages);

    const auto item = SaleItems(w.main()).byNumber(10);
    // Guards the dereference in the call that follows.
    ASSERT_TRUE(item);
    EXPECT_EQ(service.addLine(ctx, config, *item, 1, {}).result, LineResult::Added);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Price <= 0"));
    EXPECT_EQ(w.ui.messages()[0].icon, Icon::Exclamation);
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Price Less Than Cost"));
    ASSERT_EQ(pole.shown().size(), 1u);
    // The description is cut to its first 19 characters.
    EXPECT_EQ(pole.shown()[0].first, QStringLiteral("A DESCRIPTION LONGE"));
    // ".00" and "SUB: 118.40" take 3 + 11 characters, so 5 blanks fill the line to 19.
    EXPECT_EQ(pole.shown()[0].second, QStringLiteral(".00     SUB: 118.40"));

    config.poleDisplayOn = false; // no display: nothing shown
    // The switch takes effect although neither the stages nor the service was built again. The
    // count stays at the one entry from the first call.
    service.addLine(ctx, config, *item, 1, {});
    EXPECT_EQ(pole.shown().size(), 1u);
}

} // namespace
} // namespace kx::orderscreen
