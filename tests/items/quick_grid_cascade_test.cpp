/*
 * Checks how one changed figure on an item reprices the others through the user's formulas. Each
 * case hands runCascade a trigger, the new value, the stored item and the formulas, then compares
 * the ordered writes and the formula reported as invalid, if there is one. The formulas are worked
 * out by a spreadsheet passed in by the caller, so the case without one is tested too. The weight
 * cost that formulas can use as W is tested separately with its caption.
 */
#include "items/quick_grid_cascade.h"
#include "platform/sheet/sheet.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::CascadeTrigger;

// "NetCost=10 Price2=12" for a result's writes.
QString writesText(const items::CascadeResult& r)
{
    // The writes are joined in the order they were made, so a comparison also checks the order of
    // the cascade. Numbers are printed to six significant digits, which hides tiny floating-point
    // differences.
    QStringList parts;
    for (const items::CascadeWrite& w : r.writes)
        parts << QStringLiteral("%1=%2").arg(QString::fromLatin1(w.field)).arg(w.value);
    return parts.join(QLatin1Char(' '));
}

TEST(QuickGridCascade, FormulasRepriceFromTheNewFigure)
{
    const struct {
        const char* what;
        // The figure that changed is not among the writes; only the ones derived from it are. A
        // NetCost change to 10 with "NET*0.8" writes BaseCost=8, and "COST*2" then uses that 8,
        // not the stored 1, to give 16.
        CascadeTrigger trigger;
        double value;
        items::CascadeItem item;
        // A box left out has no formula, and neither has one with a single character after
        // trimming, such as " 5 ". Its figure is not written, and later formulas use the stored
        // value: with a stored net of 5, "NET*1.2" gives 6.
        items::GridFormulas formulas;
        // Results are rounded to cents: 10.13*0.985 is 9.97805, written as 9.98. For W, 50*0.12/24
        // is 0.25, so "COST+W" with a cost of 1 gives 1.25.
        const char* writes;
        const char* invalid; // empty: none
    } cases[] = {
        {"lower-case tokens", CascadeTrigger::BaseCost, 8, {}, {.netCost = "cost*1.25"}, "NetCost=10", ""},
        {"costs round to cents",
         CascadeTrigger::BaseCost,
         10.13,
         {},
         {.netCost = "COST*0.985"},
         "NetCost=9.98",
         ""},
        {"price 2 sees the new net",
         CascadeTrigger::BaseCost,
         8,
         {.netCost = 3},
         {.netCost = "COST*1.25", .price2 = "NET*1.2"},
         "NetCost=10 Price2=12",
         ""},
        {"an empty net box keeps the stored net",
         CascadeTrigger::BaseCost,
         8,
         {.netCost = 5},
         {.price2 = "NET*1.2"},
         "Price2=6",
         ""},
        {"a one-character box is no formula", CascadeTrigger::BaseCost, 8, {}, {.netCost = " 5 "}, "", ""},
        {"net change derives the base cost first",
         CascadeTrigger::NetCost,
         10,
         {.baseCost = 1},
         {.baseCost = "NET*0.8", .price1 = "COST*2"},
         "BaseCost=8 Price1=16",
         ""},
        {"PRICE is the stored price 1 without its formula",
         CascadeTrigger::NetCost,
         10,
         {.price1 = 4, .pack = 2},
         {.unitPrice = "PRICE/PACK"},
         "Unit_Price=2",
         ""},
        {"retail after price 1", CascadeTrigger::Price1, 2, {}, {.retail1 = "PRICE*1.3"}, "Retail1=2.6", ""},
        {"price 1 change substitutes no cost",
         CascadeTrigger::Price1,
         2,
         {},
         {.retail1 = "COST*1.5"},
         "",
         "COST*1.5"},
        {"price 1 formula has no PRICE",
         CascadeTrigger::BaseCost,
         2,
         {},
         {.price1 = "PRICE*2"},
         "",
         "PRICE*2"},
        {"ROUNDDOWN keeps its W",
         CascadeTrigger::BaseCost,
         3.33,
         {},
         {.netCost = "ROUNDDOWN(COST*1.1,2)"},
         "NetCost=3.66",
         ""},
        {"W is the weight cost",
         CascadeTrigger::BaseCost,
         1,
         {.caseWeight = 50, .weightRate = 0.12, .caseCount = 24},
         {.price1 = "COST+W"},
         "Price1=1.25",
         ""},
        {"an invalid price 2 keeps what came before",
         CascadeTrigger::BaseCost,
         8,
         {},
         {.netCost = "COST*1.25", .price1 = "NET*2", .price2 = "NET*/2", .price3 = "NET"},
         "NetCost=10 Price1=20",
         "10*/2"},
        {"a value that is no number is invalid",
         CascadeTrigger::BaseCost,
         8,
         {},
         {.price1 = "1/0"},
         "",
         "1/0"},
    };
    // One sheet serves all the cases, so a result left over from one must not leak into the next.
    sheet::Sheet sheet;
    for (const auto& c : cases) {
        const items::CascadeResult r = items::runCascade(c.trigger, c.value, c.item, c.formulas, &sheet);
        EXPECT_EQ(writesText(r), QString::fromLatin1(c.writes)) << c.what;
        EXPECT_EQ(r.invalidFormula.value_or(QString()), QString::fromLatin1(c.invalid)) << c.what;
    }
}

TEST(QuickGridCascade, WithoutASpreadsheetEveryFormulaIsInvalid)
{
    // Even plain arithmetic such as 8*2 is left to the sheet, so without one the first formula is
    // already reported as invalid.
    const auto r = items::runCascade(CascadeTrigger::BaseCost, 8, {}, {.netCost = "COST*2"}, nullptr);
    EXPECT_TRUE(r.writes.empty());
    EXPECT_EQ(r.invalidFormula, QStringLiteral("8*2"));
}

TEST(QuickGridCascade, WeightCostPerUnit)
{
    // The cost is weight times rate over the case count: 50*0.12 is 6, and 6/24 is 0.25. A count
    // of 0 or 0.5 leaves the full 6; dividing by 0.5 would have given 12. The caption drops the
    // zero before the point but keeps two decimals.
    const struct {
        double caseCount;
        double weight;
        const char* caption;
    } cases[] = {{24, 0.25, "Weight Cost Per Unit: $.25"},
                 {0, 6, "Weight Cost Per Unit: $6.00"},
                 {0.5, 6, "Weight Cost Per Unit: $6.00"}};
    for (const auto& c : cases) {
        const double w =
            items::weightCostPerUnit({.caseWeight = 50, .weightRate = 0.12, .caseCount = c.caseCount});
        EXPECT_DOUBLE_EQ(w, c.weight) << c.caseCount;
        EXPECT_EQ(items::weightCaption(w), QString::fromLatin1(c.caption));
    }
}

} // namespace
} // namespace kx
