/*
 * Checks the arithmetic and wording behind the item price boxes: profit labels, rounding on
 * leaving a box, unit prices, markups and the inputs handed to the pricing pads. Figures arrive as
 * the text of the boxes, so nearly every function also has to settle what blank or malformed text
 * means, and the answers differ: zero, "n/a", a skipped level or an untouched box. Most tests are
 * tables of such cases with no database behind them. Only the class formulas and the item picture
 * need a test world, for a table and a folder.
 */
#include "items/item_pricing.h"
#include "items_fixture.h"

#include <QDir>
#include <QFile>

namespace kx
{
namespace
{

TEST(ItemPricing, ProfitLabels)
{
    // Results have at most two decimals, with trailing zeros dropped: (3 - 3.1) / 3 gives -3.33
    // and (1.6 - 1) / 1.6 gives 37.5. The "Pft" mark belongs to gross profit on the net-cost basis
    // only, so the markup row with net set goes without it.
    const struct {
        const char *cost, *price;
        bool markup, net;
        const char* shown;
    } cases[] = {
        {"1.00", "1.25", false, false, "20 %"},    // gross profit on the price
        {"1.00", "1.25", true, false, "25 %"},     // markup on the cost
        {"0.80", "1.00", false, true, "20 % Pft"}, // net-cost basis marks the gross profit
        {"0.80", "1.00", true, true, "25 %"},
        {"0", "2.00", false, false, "100 %"},
        {"1", "0", false, false, "n/a"}, // no price to divide by
        {"0", "2", true, false, "n/a"},  // no cost to divide by
        {"", "1.25", false, false, "n/a"},
        {"1.00", "1..2", false, false, "n/a"},
        {"3.1", "3", false, false, "-3.33 %"},
        {"1", "1.6", false, false, "37.5 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cost) + " / " + c.price);
        EXPECT_EQ(
            items::profitText(QString::fromLatin1(c.cost), QString::fromLatin1(c.price), c.markup, c.net),
            QString::fromLatin1(c.shown));
    }
}

TEST(ItemPricing, LeavingBoxes)
{
    // The box is rounded to cents first, and the rounded text is then compared with the stored
    // price. That is why 2.4567 stamps although the same figure is stored: the box now says 2.46.
    // The 1.005 case needs decimal rounding, as the nearest binary double lies just below it and
    // would round down to 1.
    const struct {
        const char* typed;
        const char* cents;
        double stored;
        bool stamps;
    } prices[] = {
        {"2.499", "2.5", 2.40, true}, {"2.4", "2.4", 2.40, false},    {"2.4567", "2.46", 2.4567, true},
        {"", "0", 0, false},          {"1.005", "1.01", 1.01, false}, {"abc", "0", 1, true},
    };
    for (const auto& c : prices) {
        SCOPED_TRACE(c.typed);
        const QString left = items::centsText(QString::fromLatin1(c.typed));
        EXPECT_EQ(left, QString::fromLatin1(c.cents));
        EXPECT_EQ(items::priceDiffers(left, c.stored), c.stamps);
    }
    EXPECT_EQ(items::centsText(QStringLiteral("3.999")), QStringLiteral("4"));
    // A cost keeps its further decimals where a price is cut to cents, but malformed or empty text
    // becomes 0 in both.
    EXPECT_EQ(items::costText(QStringLiteral("1.0005")), QStringLiteral("1.0005"));
    EXPECT_EQ(items::costText(QStringLiteral("1.2.3")), QStringLiteral("0"));
    EXPECT_EQ(items::costText(QString()), QStringLiteral("0"));
}

TEST(ItemPricing, UnitPrices)
{
    EXPECT_DOUBLE_EQ(items::unitPriceFigure("0", "2.40", "10", "12"), 0.22); // 2.64 / 12
    // A unit price that is already entered wins over the one worked out from price, markup and
    // pack.
    EXPECT_DOUBLE_EQ(items::unitPriceFigure("0.35", "2.40", "10", "12"), 0.35);
    EXPECT_DOUBLE_EQ(items::unitPriceFigure("", "2.40", "", "0"), 2.40); // pack 0 counts as 1
    // The entered unit price of 0.35 is therefore shown for all four levels, whatever their
    // prices. Amounts below a dollar are written without a leading zero.
    const QString all = items::unitPricesMessage(QStringLiteral("0.35"), {"1", "2", "3", "4"},
                                                 QStringLiteral("0"), QStringLiteral("12"));
    EXPECT_EQ(all, QStringLiteral("Unit Price 1: $.35\r\n\r\nUnit Price 2: $.35\r\n\r\n"
                                  "Unit Price 3: $.35\r\n\r\nUnit Price 4: $.35\r\n\r\n"));
}

TEST(ItemPricing, MarkupPriceDisplay)
{
    // Each level adds its percentage to the cost of 2.00, and a blank one counts as 0. The broken
    // unit price takes its own 20 percent and the pack of 12: 2.40 / 12 = 0.20.
    const QString text = items::markupPricesMessage(QStringLiteral("2.00"), {"10", "0", "", "50", "5", "500"},
                                                    QStringLiteral("20"), QStringLiteral("12"));
    EXPECT_EQ(text,
              QStringLiteral("Price 1:  $2.20\r\n\r\nPrice 2:  $2.00\r\n\r\nPrice 3:  $2.00\r\n\r\n"
                             "Price 4:  $3.00\r\n\r\nPrice 5:  $2.10\r\n\r\nPrice 6:  $12.00\r\n\r\n\r\n"
                             "Broken Unit Price:  $.20\r\n\r\n\r\n"));
}

TEST(ItemPricing, MarkupLevels)
{
    using K = items::MarkupStep;
    // Three outcomes are kept apart. Priced carries a new price, Skipped leaves the level as it
    // is, and Refused means that the margin allows no price, since cost / (1 - m) divides by zero
    // at 100 percent and turns negative above it. Both of the latter carry a price of 0. As an
    // amount the markup is simply added, so 3.00 and 25 give 28, and -100 on a cost of 100 gives
    // the zero that is skipped.
    const struct {
        const char* markup;
        bool percent;
        const char* cost;
        bool markupNotGp;
        K::Kind kind;
        double price;
        const char* proves;
    } cases[] = {
        {"25", true, "3.00", false, K::Priced, 4, "gross profit: cost / (1 - m)"},
        {"25", true, "3.00", true, K::Priced, 3.75, "markup: cost x (1 + m)"},
        {"25", false, "3.00", false, K::Priced, 28, "unchecked: an amount"},
        {"10", true, "1.001", true, K::Priced, 1.11, "1.1011 goes up to the next cent"},
        {"0", true, "3.00", false, K::Skipped, 0, "'0' markups are ignored"},
        {"0.00001", false, "3.00", false, K::Skipped, 0, "zero as an amount"},
        {"abc", true, "3.00", false, K::Skipped, 0, "markup not a number"},
        {"25", true, "", false, K::Skipped, 0, "cost not a number"},
        {"-100", false, "100", false, K::Skipped, 0, "a zero price leaves the level"},
        {"100", true, "3.00", false, K::Refused, 0, "a margin of 100 has no price"},
        {"120", true, "3.00", false, K::Refused, 0, "nor has one above it"},
        {"100", true, "3.00", true, K::Priced, 6, "a markup of 100 doubles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        const K step = items::markupPrice(QString::fromLatin1(c.markup), c.percent,
                                          QString::fromLatin1(c.cost), c.markupNotGp);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_DOUBLE_EQ(step.price.toDouble(), c.price);
    }
    // The refusal names the level it is about.
    EXPECT_TRUE(items::markupRefusalText(3).contains(QStringLiteral("Price 3")));
}

TEST(ItemPricing, PadPrefill)
{
    // A formula counts as a pad percentage when it starts with PAD= in either case or with a
    // percent sign. If no number follows the mark, the box is left alone; a formula without a
    // mark, or none at all, sets the box to 0.
    const struct {
        const char* formula;
        const char* box; // nullptr: the box keeps its text
    } cases[] = {
        {"PAD=12.5", "12.5"}, {"%8", "8"},     {"pad=3", "3"},    {"PAD=", nullptr}, {"PAD=x", nullptr},
        {"%", nullptr},       {"%a", nullptr}, {"COST*1.1", "0"}, {"", "0"},         {"PA", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto box = items::padPrefill(QString::fromLatin1(c.formula));
        if (c.box)
            EXPECT_EQ(box, QString::fromLatin1(c.box));
        else
            EXPECT_FALSE(box);
    }
}

TEST(ItemPricing, ThePadInputTakesTheMarksAndTheFormulas)
{
    common::FormulaSettings f;
    f.formulaBaseCost = QStringLiteral("PAD=12.5");
    f.formulaPrice1 = QStringLiteral("%8");
    f.formulaPrice2 = QStringLiteral("PAD=");
    f.formulaPrice3 = QStringLiteral("COST*1.1");
    const items::PadPricingInput in = items::padPricingInput(
        QStringLiteral("101000"), false, f, QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("30"));
    EXPECT_EQ(in.captionSuffix, QStringLiteral("  -  GROSS PROFIT %"));
    // Each character of the mark string sets one check, with 1 for on, in the order of the boxes.
    EXPECT_EQ(in.checks, (std::array<bool, 6>{true, false, true, false, false, false}));
    EXPECT_EQ(in.percents[0], QStringLiteral("12.5"));
    EXPECT_EQ(in.percents[1], QStringLiteral("8"));
    // Percentages run from the base cost on, so index 2 is formulaPrice2, whose "PAD=" has no
    // number and gives no text. Index 4 comes from a formula that was never set and gives 0.
    EXPECT_FALSE(in.percents[2]);
    EXPECT_EQ(in.percents[3], QStringLiteral("0"));
    EXPECT_EQ(in.percents[4], QStringLiteral("0"));
    EXPECT_EQ(in.Label4, QStringLiteral("Case Weight: 30"));
    EXPECT_EQ(items::padPricingInput({}, true, f, {}, {}, {}).captionSuffix, QStringLiteral("  -  MARKUP %"));
}

TEST(ItemPricing, TheExpandedInputTakesTheBoxesAndTheSavedRow)
{
    // The last of the thirteen boxes is the pack, which is rounded to a whole number, 24.6 to 25.
    // The blank box shows how missing text is written out, as " .00".
    items::PriceBoxTexts boxes = {"1.25", "1", "1.1", "2", "", "x", "3", "4", "5", "6", "7", "8", "24.6"};
    db::Row row{{QStringLiteral("Item_Number"), 12},
                {QStringLiteral("Description"), QString()},
                {QStringLiteral("Price_Class"), 7},
                {QStringLiteral("Sales_Category"), 2},
                {QStringLiteral("Primary_Vendor"), 42}};
    const items::ItemPriceCalcInput in = items::itemPriceCalcInput(boxes, row);
    EXPECT_EQ(in.fromWhere, QStringLiteral("InvMaint"));
    EXPECT_EQ(in.cvalSuffixes[0], QStringLiteral(" 1.25"));
    EXPECT_EQ(in.cvalSuffixes[4], QStringLiteral(" .00"));
    EXPECT_DOUBLE_EQ(in.priceCalcValues[2].toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(in.priceCalcValues[12].toDouble(), 25); // the pack as a whole number
    // An empty description is passed on as a single space, not as an empty string.
    EXPECT_EQ(in.FORMULA_SELECT_DESC, QStringLiteral(" "));
    EXPECT_EQ(in.FORMULA_SELECT_ITEM, 12);
    EXPECT_EQ(in.FORMULA_SELECT_PCAT, 7);
    EXPECT_EQ(in.FORMULA_SELECT_SCAT, 2);
    EXPECT_EQ(in.FORMULA_SELECT_VEND, 42);
}

TEST(ItemPricing, FormulaTokensAndWrites)
{
    common::FormulaSettings f;
    items::setFormulaTokens(f, {"1.5", "2", "3", "12", "10", "0.333", "0"});
    EXPECT_DOUBLE_EQ(f.formulaNetValue, 1.5);
    EXPECT_DOUBLE_EQ(f.formulaCostValue, 2);
    EXPECT_DOUBLE_EQ(f.formulaPriceValue, 3);
    EXPECT_DOUBLE_EQ(f.formulaPackValue, 12);
    // The weight token is 10 x 0.333 / 1 here and 10 x 1 / 4 = 2.5 below.
    EXPECT_DOUBLE_EQ(f.formulaWeightValue, 3.33); // a case count of 0 counts 1
    items::setFormulaTokens(f, {"", "", "", "", "10", "1", "4"});
    EXPECT_DOUBLE_EQ(f.formulaWeightValue, 2.5);
    f.formulaBaseCostResult = 1.5;
    f.formulaPrice1Result = -1;
    f.formulaRetailResult = 2;
    // The negative Price 1 result and the results left unset yield no write, so two fields remain,
    // base cost before retail. Texts are written with two decimals.
    const auto writes = items::formulaWrites(f);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_STREQ(writes[0].field, "BaseCost");
    EXPECT_EQ(writes[0].text, QStringLiteral("1.50"));
    EXPECT_STREQ(writes[1].field, "Retail1");
}

TEST(ItemPricing, ClassFormulasAreReadTrimmed)
{
    test::TestWorld w;
    // Clearing class 7 first makes the inserted row the only one that can be read.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
    w.main().insert(QStringLiteral("Price_Classes"),
                    {{QStringLiteral("Price_Class"), 7},
                     {QStringLiteral("formula_base"), QStringLiteral(" NET*1.1 ")},
                     {QStringLiteral("formula_price"), QStringLiteral("COST*1.25")},
                     {QStringLiteral("formula_retail"), QStringLiteral("PRICE*2")}});
    common::FormulaSettings f;
    f.formulaRetail = QStringLiteral("kept");
    // With the last argument false the retail formula is not read, so the earlier value has to
    // survive.
    ASSERT_TRUE(items::readClassFormulas(w.main(), 7, f, false));
    EXPECT_EQ(f.formulaBaseCost, QStringLiteral("NET*1.1"));
    // A column left out of the row reads as an empty formula.
    EXPECT_EQ(f.formulaPrice2, QString());
    EXPECT_EQ(f.formulaRetail, QStringLiteral("kept")); // the pad reads five
    ASSERT_TRUE(items::readClassFormulas(w.main(), 7, f));
    EXPECT_EQ(f.formulaRetail, QStringLiteral("PRICE*2"));
    // An unknown class or a null one returns false and leaves the formulas read before in place,
    // as the check after these two calls shows.
    EXPECT_FALSE(items::readClassFormulas(w.main(), 1000, f));
    EXPECT_FALSE(items::readClassFormulas(w.main(), QVariant(), f));
    EXPECT_EQ(f.formulaBaseCost, QStringLiteral("NET*1.1"));
    EXPECT_EQ(items::formulaViewTexts(f)[1], QStringLiteral("Price 1:  COST*1.25"));
}

TEST(ItemPricing, ThePictureIsFoundWithoutRegardToCase)
{
    test::TestWorld w;
    const QString data = w.dataFolder();
    // With no such folder present the path falls back to the spelling IMG. Once a folder exists
    // its own spelling is used, which matters on file systems that tell case apart. The picture
    // itself need not exist for a path to be returned.
    EXPECT_EQ(items::itemPicturePath(data, 1234), data + QStringLiteral("IMG/1234.jpg"));
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("img")));
    EXPECT_EQ(items::itemPicturePath(data, 1234), data + QStringLiteral("img/1234.jpg"));
}

} // namespace
} // namespace kx
