/*
 * Checks how an item's pricing formulas become amounts. A run replaces the words NET, COST, W,
 * PRICE and PACK in a formula by the item's numbers, computes the resulting text and rounds the
 * outcome to cents. FormulaSettings carries inputs, formulas, results, the last substituted text
 * and an ok flag, and a computed base cost or price 1 overwrites COST or PRICE for the formulas
 * after it. Invalid formulas are reported through the interaction object, which the tests inspect
 * afterwards. Further tests check token replacement by itself and compare whole runs with a plain
 * evaluation of the substituted text.
 */
#include "common/price_formula.h"

#include "common/money.h"
#include "common_test.h"
#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

using test::ScriptedInteraction;

// An item with net 10, base cost 12, price 1 15, pack 24 and a weight charge of 0.25.
FormulaSettings item()
{
    FormulaSettings s;
    s.formulaNetValue = 10;
    s.formulaCostValue = 12;
    s.formulaPriceValue = 15;
    s.formulaPackValue = 24;
    s.formulaWeightValue = 0.25;
    s.formulaSheet = std::make_shared<sheet::Sheet>();
    return s;
}

// The members follow the order of the braced lists in the calls; swapping two would still compile.
// -1 stands for no result.
struct Results {
    double base, p1, p2, p3, p4, unit, retail;
};

// Compares without tolerance: a result rounded to cents must be the very double that the literal
// gives.
void expectResults(const FormulaSettings& s, const Results& r, const char* what)
{
    EXPECT_EQ(s.formulaBaseCostResult, r.base) << what;
    EXPECT_EQ(s.formulaPrice1Result, r.p1) << what;
    EXPECT_EQ(s.formulaPrice2Result, r.p2) << what;
    EXPECT_EQ(s.formulaPrice3Result, r.p3) << what;
    EXPECT_EQ(s.formulaPrice4Result, r.p4) << what;
    EXPECT_EQ(s.formulaUnitPriceResult, r.unit) << what;
    EXPECT_EQ(s.formulaRetailResult, r.retail) << what;
}

TEST(PriceFormula, OneFormulaAtATime)
{
    // Each formula stands alone in its slot; the item is the one above.
    const struct {
        const char* formula;
        // Pointers to members let a row name the slot to fill and the result to read. The two must
        // belong together, or the row reads a slot that was not evaluated.
        QString FormulaSettings::*slot;
        double FormulaSettings::*result;
        double expected;         // -1: no result
        const char* invalidText; // the substituted text the message names, or nullptr
    } cases[] = {
        {"NET*1.1", &FormulaSettings::formulaBaseCost, &FormulaSettings::formulaBaseCostResult, 11, nullptr},
        {"cost*2", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, 24, nullptr},
        {"Cost*W", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, 3, nullptr},
        {"PRICE+0.5", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, 15.5, nullptr},
        {"ROUND(PRICE/PACK,2)", &FormulaSettings::formulaUnitPrice, &FormulaSettings::formulaUnitPriceResult,
         0.63, nullptr},
        {"(COST+W)/PACK*1.3", &FormulaSettings::formulaRetail, &FormulaSettings::formulaRetailResult, 0.66,
         nullptr},
        {"NET*1.0005", &FormulaSettings::formulaPrice3, &FormulaSettings::formulaPrice3Result, 10.01,
         nullptr},
        {"IF(NET>5,NET*1.2,NET*1.5)", &FormulaSettings::formulaPrice4, &FormulaSettings::formulaPrice4Result,
         12, nullptr},
        {"MAX(COST*1.1,PRICE)", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, 15,
         nullptr},
        {"CEILING(NET*1.17,0.05)", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result,
         11.7, nullptr},
        // A one-character formula counts as none.
        {"5", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, -1, nullptr},
        // A value that rounds to -1.00 cannot be told from no result.
        {"-NET/10", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, -1, nullptr},
        // Tokens are whole words, so function names with a W keep it.
        {"ROUNDDOWN(COST,2)", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, 12,
         nullptr},
        {"POWER(NET,2)", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, 100,
         nullptr},
        // PRICE and PACK are not replaced in the base cost and price 1.
        {"PRICE*2", &FormulaSettings::formulaBaseCost, &FormulaSettings::formulaBaseCostResult, -1,
         "PRICE*2"},
        {"PACK*2", &FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, -1, "PACK*2"},
        {"NET/(COST-12)", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, -1,
         "10/(12-12)"},
        {"NET*", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, -1, "10*"},
        {"NET>5", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, -1, "10>5"},
        {"\"5\"", &FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, -1, "\"5\""},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        FormulaSettings s = item();
        s.*c.slot = QString::fromLatin1(c.formula);
        evaluatePriceFormulas(s, ui);
        // An expected -1 is ambiguous: the one-character 5, -NET/10 and the broken NET* share it.
        // The messages below tell the broken ones apart.
        EXPECT_EQ(s.*c.result, c.expected) << c.formula;
        const auto shown = ui.messages();
        if (c.invalidText) {
            ASSERT_EQ(shown.size(), 1u) << c.formula;
            // The message quotes the text after substitution, so NET* is shown as 10*.
            EXPECT_EQ(shown[0].text,
                      QStringLiteral("Invalid pricing formula: ") + QString::fromLatin1(c.invalidText));
            EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Formula"));
            EXPECT_EQ(shown[0].buttons, Buttons::Ok);
            EXPECT_FALSE(s.formulaOk);
        } else {
            // The streamed part is evaluated only when the check fails, so shown[0] is not touched
            // while the list is empty.
            EXPECT_TRUE(shown.empty()) << c.formula << ": " << shown[0].text.toStdString();
        }
    }
}

TEST(PriceFormula, NoFormulasNoResultsAndNoSpreadsheet)
{
    ScriptedInteraction ui;
    FormulaSettings s = item();
    s.formulaSheet.reset(); // had any formula reached the spreadsheet, it would have been reported
    // Leftovers of an earlier run, which must be cleared even when there is no formula at all.
    s.formulaBaseCostResult = 3;
    s.formulaText = QStringLiteral("old");
    evaluatePriceFormulas(s, ui);
    expectResults(s, {-1, -1, -1, -1, -1, -1, -1}, "empty");
    EXPECT_TRUE(s.formulaText.isEmpty());
    EXPECT_TRUE(ui.transcript().empty());

    // With the sheet still gone, an otherwise valid formula is substituted to 12*2 and then
    // reported, so the silence above means that nothing was computed.
    s.formulaPrice1 = QStringLiteral("COST*2");
    evaluatePriceFormulas(s, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Invalid pricing formula: 12*2"));
    EXPECT_EQ(s.formulaPrice1Result, -1);
}

// Base cost 10*1.1 = 11 becomes COST, and price 1 11*1.2 = 13.2 becomes PRICE. From these follow
// 13.2+0.5 = 13.7, 13.2-11 = 2.2, 11-10 = 1, the unit price 13.2/24 = 0.55 and the retail 0.55*2 =
// 1.1.
TEST(PriceFormula, ComputedBaseCostAndPriceFeedTheLaterFormulas)
{
    ScriptedInteraction ui;
    FormulaSettings s = item();
    s.formulaBaseCost = QStringLiteral("NET*1.1");
    s.formulaPrice1 = QStringLiteral("COST*1.2");
    s.formulaPrice2 = QStringLiteral("PRICE+0.5");
    s.formulaPrice3 = QStringLiteral("price-cost");
    s.formulaPrice4 = QStringLiteral("COST-NET");
    s.formulaUnitPrice = QStringLiteral("ROUND(PRICE/PACK,3)");
    s.formulaRetail = QStringLiteral("PRICE/PACK*2");
    evaluatePriceFormulas(s, ui);
    expectResults(s, {11, 13.2, 13.7, 2.2, 1, 0.55, 1.1}, "chain");
    // The run overwrites the item's own 12 and 15 in the settings, so the caller gets them back
    // changed.
    EXPECT_EQ(s.formulaCostValue, 11);
    EXPECT_EQ(s.formulaPriceValue, 13.2);
    EXPECT_EQ(s.formulaText, QStringLiteral("13.2/24*2"));
    EXPECT_TRUE(s.formulaOk);
    EXPECT_TRUE(ui.transcript().empty());

    // Without a price-1 formula PRICE is the item's own price 1; a negative value reads as one.
    FormulaSettings t = item();
    t.formulaNetValue = -1;
    t.formulaPrice2 = QStringLiteral("PRICE+0.5");
    t.formulaPrice3 = QStringLiteral("COST-NET");
    evaluatePriceFormulas(t, ui);
    expectResults(t, {-1, -1, 15.5, 13, -1, -1, -1}, "own price");
    EXPECT_EQ(t.formulaText, QStringLiteral("12--1"));
}

TEST(PriceFormula, AnInvalidFormulaEndsTheRunAndKeepsWhatCameBefore)
{
    ScriptedInteraction ui;
    FormulaSettings s = item();
    s.formulaBaseCost = QStringLiteral("NET*1.1");
    s.formulaPrice1 = QStringLiteral("COST*1.2");
    // The bracket is never closed. Price 3, unit price and retail are well formed but stay at -1,
    // because the run stops at the first invalid formula.
    s.formulaPrice2 = QStringLiteral("PRICE*(1+");
    s.formulaPrice3 = QStringLiteral("PRICE*2");
    s.formulaUnitPrice = QStringLiteral("PRICE/PACK");
    s.formulaRetail = QStringLiteral("PRICE");
    evaluatePriceFormulas(s, ui);
    expectResults(s, {11, 13.2, -1, -1, -1, -1, -1}, "invalid price 2");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Invalid pricing formula: 13.2*(1+"));
    EXPECT_FALSE(s.formulaOk);

    // An invalid base cost: its -1 becomes COST, but nothing after it is evaluated.
    ScriptedInteraction ui2;
    FormulaSettings t = item();
    // 10/0 gives no number. Had the run gone on with COST at -1, price 1 would be -2 instead of
    // the -1 expected below.
    t.formulaBaseCost = QStringLiteral("NET/0");
    t.formulaPrice1 = QStringLiteral("COST*2");
    evaluatePriceFormulas(t, ui2);
    expectResults(t, {-1, -1, -1, -1, -1, -1, -1}, "invalid base");
    EXPECT_EQ(t.formulaCostValue, -1);
    EXPECT_EQ(ui2.messages().size(), 1u);
}

// A formula parsed once for a whole list must give exactly what its text with the numbers written in
// gives, whatever the numbers and wherever the tokens stand.
TEST(PriceFormula, ParsedOnceGivesWhatTheTextGives)
{
    // Formulas where a value put in after parsing could differ from one written into the text.
    // With NET 10, 1E-NET becomes 1E-10 and NET.5 becomes 10.5, each a single number; with NET -1,
    // NET^2 becomes -1^2, where it matters how the sign binds. In NETWORTH, 2NET or W_2 the
    // letters are part of another word and must stay.
    const char* formulas[] = {
        "COST-NET",     "-NET^2",        "NET^2",
        "2^NET",        "NET%",          "COST*-NET",
        "COST--NET",    "ROUND(NET,2)",  "NET*1E2",
        "1E-NET",       "1E+NET",        "2.E-NET",
        "COST - NET",   "IF(NET<0,1,2)", "NET<>-1",
        "net*cost",     "MAX(NET,W)",    "COST/NET",
        "PRICE/PACK",   "W*PACK",        "(NET)",
        "NET COST",     "2NET",          "NET2",
        "NET.5",        "-(-NET)",       "NET^NET",
        "PACK%*PRICE",  "5-NET%",        "NET=0",
        "NETWORTH",     "MOD(COST,NET)", "ROUNDUP(NET,0)",
        "NET(2)",       "1<NET",         "1>=NET",
        "COST*(1+W)",   "  NET  ",       "ROUNDDOWN(COST*1.234,2)",
        "POWER(W,NET)", "NETCOST",       "W_2+W",
        "PRICE1+PRICE",
    };
    // Values whose written form is the hard part: negatives, a negative zero, 0.00001 written as
    // 1E-05, and thirds, which have no finite decimal form.
    const double values[][5] = {
        // net, cost, weight, price, pack
        {10, 12, 0.25, 15, 24}, {-1, 12.5, 0, -3.75, 1},     {0.00001, 1e20, 0.1, 2.675, 12},
        {0, -0.0, 1.005, 0, 0}, {-2.5, 3, -0.05, 1e-7, 144}, {1.0 / 3, 2.0 / 3, 1e15, 123456789.123, 6},
    };
    for (const char* formula : formulas) {
        for (const auto& v : values) {
            FormulaSettings s = item();
            s.formulaNetValue = v[0];
            s.formulaCostValue = v[1];
            s.formulaWeightValue = v[2];
            s.formulaPriceValue = v[3];
            s.formulaPackValue = v[4];
            // In the price 2 slot both the cost and the price tokens are replaced, and with no
            // earlier formula COST and PRICE keep the values set here.
            s.formulaPrice2 = QString::fromLatin1(formula);

            // What the text gives, the long way.
            FormulaSettings r = s;
            // Works on a copy, so s enters the run untouched. The first call writes formulaText
            // and the second reads it, so swapping them would leave PRICE and PACK in the text.
            substituteCostTokens(r, r.formulaPrice2);
            substitutePriceTokens(r, r.formulaText);
            // Starts as the invalid outcome. A thrown Error, also one from roundCents, or a value
            // that is no number leaves -1 and false in place.
            double expected = -1;
            bool valid = false;
            try {
                const sheet::Value value = sheet::evaluate(r.formulaText);
                if (value.isNumber()) {
                    expected = roundCents(value.number); // beyond an amount's range: invalid
                    valid = true;
                }
            } catch (const Error&) {
            }

            ScriptedInteraction ui;
            evaluatePriceFormulas(s, ui); // twice: the second time from the kept formula
            evaluatePriceFormulas(s, ui);
            const std::string what = std::string(formula) + " with " + r.formulaText.toStdString();
            EXPECT_EQ(s.formulaPrice2Result, expected) << what;
            // A valid formula can itself come to -1, so the flag is compared as well as the
            // result.
            EXPECT_EQ(s.formulaOk, valid) << what;
            // An invalid formula is reported by both runs; the first report does not silence the
            // second.
            EXPECT_EQ(ui.messages().size(), valid ? 0u : 2u) << what;
            EXPECT_EQ(s.formulaText, r.formulaText) << what;
        }
    }
}

TEST(PriceFormula, TokenReplacement)
{
    // One call replaces one occurrence, and the search is exact in case, so cost is not COST. No
    // match gives nullopt, not the unchanged text.
    EXPECT_EQ(replaceFirstToken(QStringLiteral("COST+COST"), u"COST", 12.5), QStringLiteral("12.5+COST"));
    EXPECT_EQ(replaceFirstToken(QStringLiteral("cost+1"), u"COST", 1), std::nullopt);
    EXPECT_EQ(replaceFirstToken(QStringLiteral("NET"), u"NET", -1), QStringLiteral("-1"));
    EXPECT_EQ(replaceFirstToken(QStringLiteral("NET"), u"NET", 0.00001), QStringLiteral("1E-05"));

    EXPECT_EQ(replaceFirstToken(QStringLiteral("NETWORTH+NET"), u"NET", 1), QStringLiteral("NETWORTH+1"));
    EXPECT_EQ(replaceFirstToken(QStringLiteral("NET_1"), u"NET", 1), std::nullopt);

    // Only whole words: a letter, digit or underscore next to a token makes it part of another word.
    FormulaSettings s = item();
    // The whole text comes out in upper case, so tokens match however they are typed. PRICE stays,
    // as it belongs to the second step.
    substituteCostTokens(s, QStringLiteral("Net+Cost*w+networth+PRICE+W2+2W+W_+ROUNDDOWN(W,0)"));
    EXPECT_EQ(s.formulaText, QStringLiteral("10+12*0.25+NETWORTH+PRICE+W2+2W+W_+ROUNDDOWN(0.25,0)"));
    substitutePriceTokens(s, QStringLiteral("price/pack+packprice+(PACK)"));
    EXPECT_EQ(s.formulaText, QStringLiteral("15/24+PACKPRICE+(24)"));
}

TEST(PriceFormula, TokensAreReplacedOnlyAsWholeWords)
{
    // The same rule through a full run. With W 3 and NET 2.5, power(w,2)+rounddown(net,0) gives
    // 9+2 = 11; replacing the W inside POWER or ROUNDDOWN would destroy the function names.
    // NETCOST, 2W and COST_1 stay as they are and make their formulas invalid.
    const struct {
        const char* formula;
        double net, cost, weight;
        double expected;  // -1: invalid
        const char* text; // the substituted text
    } cases[] = {
        {"ROUNDDOWN(COST*1.234,2)", 0, 10, 0, 12.34, "ROUNDDOWN(10*1.234,2)"},
        {"POWER(COST,2)", 0, 3, 0, 9, "POWER(3,2)"},
        {"cost*2", 0, 5, 0, 10, "5*2"},
        {"W*2", 0, 0, 1.5, 3, "1.5*2"},
        {"NET*1.1", 10, 0, 0, 11, "10*1.1"},
        {"power(w,2)+rounddown(net,0)", 2.5, 0, 3, 11, "POWER(3,2)+ROUNDDOWN(2.5,0)"},
        {"NETCOST", 10, 5, 0, -1, "NETCOST"},
        {"2W", 0, 0, 1.5, -1, "2W"},
        {"COST_1*2", 0, 5, 0, -1, "COST_1*2"},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        FormulaSettings s = item();
        s.formulaNetValue = c.net;
        s.formulaCostValue = c.cost;
        s.formulaWeightValue = c.weight;
        s.formulaPrice2 = QString::fromLatin1(c.formula);
        evaluatePriceFormulas(s, ui);
        EXPECT_EQ(s.formulaPrice2Result, c.expected) << c.formula;
        EXPECT_EQ(s.formulaText, QString::fromLatin1(c.text)) << c.formula;
        // -1 doubles as the invalid mark, so a row whose true result is -1 would not fit this
        // table.
        EXPECT_EQ(ui.messages().size(), c.expected == -1 ? 1u : 0u) << c.formula;
    }
}

} // namespace
} // namespace kx::common
