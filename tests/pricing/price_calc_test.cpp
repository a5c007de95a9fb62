/*
 * Checks the arithmetic behind the price calculator and the price pad without opening a window.
 * performPriceCalc works through twelve formula rows in order and returns the new values, the
 * refusals and the values for the next pass; padRefresh turns the pad's box texts into freight,
 * adjusted cost and four prices. Both report a formula or percentage that gives no price as a
 * refusal and keep the earlier value, so the tests check the refusals together with the figures.
 */
#include "pricing/price_calc.h"
#include "pricing/price_pad.h"

#include <gtest/gtest.h>

namespace kx::pricing
{
namespace
{

Currency amount(double v)
{
    return Currency::fromNumber(v);
}

// Base cost 7.37 and pack 12, the other values 0.
WorkingValues calcItem()
{
    // The braces set the values to 0. Slots 0 to 11 match the formula rows: manufacturer, net and
    // base cost, then Price 1 to 6, then Retail 1 to 3. The pack has its own slot at packIndex.
    WorkingValues v{};
    v[2] = amount(7.37);
    v[packIndex] = amount(12);
    return v;
}

// Rows that aren't named keep an empty string, which the pass takes as no formula.
std::array<QString, 12> formulas(std::initializer_list<std::pair<int, const char*>> rows)
{
    std::array<QString, 12> f;
    for (const auto& [row, text] : rows)
        f[row] = QString::fromLatin1(text);
    return f;
}

// The first flag selects markup and the second dollar amounts; with neither set, the percentage is
// a gross profit.
const PriceCalcSettings grossProfit{false, false}, markup{true, false}, dollars{false, true};

TEST(PriceCalcPass, WorksTheRowsOutInOrderWithTheirRoundings)
{
    struct Case {
        const char* what;
        PriceCalcSettings settings;
        std::array<QString, 12> formulas;
        int row;
        double expected;
    };
    // Prices round up to the cent: a 22 % markup gives 7.37 x 1.22 = 8.9914, so 9.00. The retail
    // divides the new Price 1 by the pack, 9.45 / 12 = 0.7875, and 0.7875 / 0.70 = 1.125 becomes
    // 1.13. In the last case row 2 runs before row 3, so P1 is still 0.
    const Case cases[] = {
        {"gross profit on the base", grossProfit, formulas({{3, "BC+22"}}), 3, 9.45},
        {"a retail prices the pack from the new P1", grossProfit, formulas({{3, "BC+22"}, {9, "p1+30"}}), 9,
         1.13},
        {"markup", markup, formulas({{3, "BC+22"}}), 3, 9.00},
        {"dollars", dollars, formulas({{3, "BC+1.50"}}), 3, 8.87},
        {"letter case does not matter", markup, formulas({{3, "bc+10"}}), 3, 8.11},
        {"a negative markup", markup, formulas({{4, "BC-5"}}), 4, 7.01},
        {"costs keep four places", markup, formulas({{1, "BC+1"}}), 1, 7.4437},
        {"blanks only are no formula", markup, formulas({{3, "   "}}), 3, 0},
        {"a formula on a later row sees its old value", markup, formulas({{2, "P1+10"}}), 2, 0},
    };
    for (const Case& c : cases) {
        const PriceCalcPass pass = performPriceCalc(calcItem(), c.formulas, c.settings);
        EXPECT_EQ(pass.newValues[c.row], amount(c.expected)) << c.what;
        EXPECT_EQ(pass.values[c.row], amount(c.expected)) << c.what;
        EXPECT_TRUE(pass.refusals.empty()) << c.what;
    }
    const PriceCalcPass pass =
        performPriceCalc(calcItem(), formulas({{3, "BC+22"}, {9, "p1+30"}}), grossProfit);
    // The extended retail is the rounded retail times the pack: 1.13 x 12 = 13.56.
    EXPECT_EQ(pass.extendedRetails[0], amount(13.56));
    EXPECT_EQ(priceCalcText(pass.newValues[9]), QStringLiteral("1.13"));
    EXPECT_EQ(priceCalcText(amount(0.5)), QStringLiteral(".50"));
}

TEST(PriceCalcPass, ABadFormulaIsRefusedWithItsRowTitleAndTheOthersGoOn)
{
    struct Case {
        const char* formula;
        PriceCalcSettings settings;
        const char* message;
    };
    // A known word without a complete adjustment gets the first message and an unknown word the
    // second. The leading blank in " BC+10" isn't trimmed, so no word matches. At 100 % the
    // divisor 1 - 1 would be 0.
    const Case cases[] = {
        {"BC+12%", grossProfit, "Invalid Price Formula / Adjustment"},
        {"BC", grossProfit, "Invalid Price Formula / Adjustment"},
        {"B", grossProfit, "Invalid Price Formula / Adjustment"},
        {"R1+10", grossProfit, "Invalid Price Formula / Reserved Word"},
        {" BC+10", grossProfit, "Invalid Price Formula / Reserved Word"},
        {"BC+100", grossProfit, "A gross profit of 100 % gives no price. PRICE 1 keeps its value."},
    };
    for (const Case& c : cases) {
        WorkingValues v = calcItem();
        // An earlier price for the bad row to keep. Row 4 has a valid formula, which shows that
        // the pass goes on after a refusal.
        v[3] = amount(5.25);
        const PriceCalcPass pass = performPriceCalc(v, formulas({{3, c.formula}, {4, "BC+10"}}), c.settings);
        ASSERT_EQ(pass.refusals.size(), 1u) << c.formula;
        EXPECT_EQ(pass.refusals[0],
                  (FormulaRefusal{QString::fromLatin1(c.message), QStringLiteral("PRICE 1")}))
            << c.formula;
        EXPECT_EQ(pass.newValues[3], amount(5.25)) << c.formula;
        EXPECT_EQ(pass.values[3], amount(5.25)) << c.formula;
        EXPECT_EQ(pass.newValues[4], amount(8.19)) << c.formula; // 7.37 / 0.9 = 8.1889 up to 8.19
    }
    // One message per bad row, in row order.
    const PriceCalcPass pass = performPriceCalc(calcItem(), formulas({{0, "X"}, {11, "R1"}}), grossProfit);
    ASSERT_EQ(pass.refusals.size(), 2u);
    EXPECT_EQ(pass.refusals[0].title, QStringLiteral("MFG Cost"));
    EXPECT_EQ(pass.refusals[1].title, QStringLiteral("RETAIL 3"));
}

TEST(PriceCalcPass, EachPassStartsFromTheLastAndAPackBelowOneCountsOne)
{
    WorkingValues v = calcItem();
    v[3] = amount(10);
    const auto f = formulas({{3, "P1+10"}});
    const PriceCalcPass first = performPriceCalc(v, f, markup);
    // The second pass takes the values the first one returned, so the 10 % applies again: 10, then
    // 11, then 12.10.
    const PriceCalcPass second = performPriceCalc(first.values, f, markup);
    EXPECT_EQ(first.values[3], amount(11));
    EXPECT_EQ(second.values[3], amount(12.10));

    // v still holds the original Price 1 of 10, since the passes returned their results and left
    // it alone.
    v[packIndex] = amount(0);
    const PriceCalcPass unpacked = performPriceCalc(v, formulas({{9, "P1+0"}}), markup);
    // The division uses 1 in place of the pack of 0, giving 10 / 1 = 10, while the extended retail
    // multiplies by the real pack and comes to 0.
    EXPECT_EQ(unpacked.newValues[9], amount(10));
    EXPECT_EQ(unpacked.extendedRetails[0], amount(0));
}

TEST(PriceCalc, TheReservedWordsHelp)
{
    EXPECT_EQ(
        reservedWordsText(),
        QStringLiteral("RESERVED WORDS FOR CALCULATIONS\r\n\r\nMC = MFG Invoice Cost\r\nNC = Net Cost\r\n"
                       "BC = Base Cost\r\n\r\nP1 = Price 1\r\nP2 = Price 2\r\nP3 = Price 3\r\n"
                       "P4 = Price 4\r\nP5 = Price 5\r\nP6 = Price 6\r\n\r\n"
                       "Formula Example:  'BC+12'\r\n\r\nBase Cost + 12% Gross Profit"));
}

TEST(PricePad, FreightAdjustedCostAndPricesByMarkupOrGrossProfit)
{
    struct Case {
        const char* percent;
        bool markup;
        const char* price;
    };
    // The adjusted cost is (10 + 20 x 0.10) x 1.05 = 12.60 in both modes. At 20 %, markup gives
    // 12.60 x 1.20 = 15.12 and gross profit 12.60 / 0.80 = 15.75. At 0 %, markup returns the cost
    // itself, but gross profit gives no price.
    const Case cases[] = {{"20", true, "$15.12"},  {"20", false, "$15.75"}, {"25", true, "$15.75"},
                          {"25", false, "$16.80"}, {"0", true, "$12.60"},   {"0", false, "$.00"},
                          {"abc", false, "$.00"}};
    for (const Case& c : cases) {
        const QString p = QString::fromLatin1(c.percent);
        const PadFigures f =
            padRefresh({QStringLiteral("10.00"), QStringLiteral("0.10"), QStringLiteral("5"), p, p, p, p},
                       QStringLiteral("20"), c.markup, {});
        EXPECT_EQ(padMoneyText(f.totalFreight), QStringLiteral("$2.00")) << c.percent;
        EXPECT_EQ(padMoneyText(f.adjCost), QStringLiteral("$12.60")) << c.percent;
        EXPECT_EQ(padMoneyText(f.prices[0]), QString::fromLatin1(c.price)) << c.percent << c.markup;
        EXPECT_TRUE(f.refusals.empty());
        // A box text that isn't a number is replaced by "0" and then counts as 0 %.
        EXPECT_EQ(f.boxes[3], p == QLatin1String("abc") ? QStringLiteral("0") : p);
    }
}

TEST(PricePad, AGrossProfitOfAHundredIsRefusedAndThePriceKeepsItsValue)
{
    // The last argument holds the earlier prices. The bad freight rate and the empty percentage
    // become 0, so the cost stays 10 and 20 % gives 10 / 0.80 = 12.5. Price 2 is refused at 100 %
    // and keeps its earlier 2.
    const PadFigures f =
        padRefresh({QStringLiteral("10"), QStringLiteral("x"), QStringLiteral(""), QStringLiteral("20"),
                    QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("20")},
                   QStringLiteral("not a weight"), false, {1, 2, 3, 4});
    EXPECT_EQ(f.boxes[1], QStringLiteral("0"));
    EXPECT_EQ(f.boxes[2], QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(f.adjCost, 10);
    EXPECT_DOUBLE_EQ(f.prices[0], 12.5);
    EXPECT_DOUBLE_EQ(f.prices[1], 2);
    EXPECT_DOUBLE_EQ(f.prices[2], 12.5);
    ASSERT_EQ(f.refusals.size(), 1u);
    EXPECT_EQ(f.refusals[0].title, QStringLiteral("Price 2"));
    EXPECT_EQ(f.refusals[0].text,
              QStringLiteral("A gross profit of 100 % gives no price. Price 2 keeps its value."));
}

} // namespace
} // namespace kx::pricing
