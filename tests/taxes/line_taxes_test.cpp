/*
 * Checks how an order line is taxed and how its price is lifted to an unfair-trade minimum, from
 * single calculations up to a line saved in a test database. The early tests feed hand-built rule
 * and rate rows to the calculators. The middle ones run calcLineTaxes under the per-code model and
 * under the expanded one, which otpTaxModel 2 selects. The last ones fill a test database, load a
 * LookupCache from it and add lines through LineEntryService. Small builders supply the inputs, so
 * a case states little more than what it varies.
 */
#include "orders/item_entry.h"
#include "orders/line/line_entry.h"
#include "orders/line/line_tax_stage.h"
#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "taxes/line_taxes.h"
#include "taxes/otp_tax.h"
#include "taxes/tax_rule_compare.h"
#include "taxes/ui/OTP_Convert.h"
#include "taxes/ui/taxCodesNew.h"
#include "support/screenshots.h"
#include "taxes/unfair_trade_minimum.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::taxes
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
namespace
{

// Expected amounts pass through the same conversion as the inputs, so EXPECT_EQ compares Currency
// with Currency and not a Currency with a raw double.
Currency money(double v)
{
    return Currency::fromNumber(v);
}

// ---- Special tax rules

TEST(SpecialTaxRules, CompareKnowsFiveOperators)
{
    // The last three rows are operators the compare does not know. It answers false for them even
    // where the usual meaning would hold: 1 <> 2, 3 => 2, and two equal values with an empty
    // operator.
    const struct {
        const char* op;
        double a, b;
        bool holds;
    } cases[] = {
        {"<", 1, 2, true},   {"<", 2, 2, false},  {">", 3, 2, true},   {"=", 2, 2, true}, {"<=", 2, 2, true},
        {">=", 1, 2, false}, {"<>", 1, 2, false}, {"=>", 3, 2, false}, {"", 2, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OTP_Compare(QString::fromLatin1(c.op), c.a, c.b), c.holds) << c.op;
}

// The default level 3 is the level the rule test passes to specialRuleCalc. A row with another
// level is passed over, so a test on a different level must give it here.
TaxRuleRow rule(const char* text, double rate, bool pct, int option, int level = 3)
{
    TaxRuleRow r;
    r.OtherLevel = level;
    r.Taxrule = QString::fromLatin1(text);
    r.Taxrate = rate;
    r.Pct = pct;
    r.Option = option;
    return r;
}

TEST(SpecialTaxRules, RulesReadTheirKeywordFieldAndConditions)
{
    // An item of 2.0 ounces, retail 2.00, size ending in Z, 20 sticks, 10 packs; price 10.00.
    TaxItem item;
    item.Retail1 = 2.00;
    item.UnitOunces = 2.0;
    item.Size = QStringLiteral("1.2OZ");
    item.Cig_Sticks = 20;
    item.Pack = 10;
    // The bases are price, net cost, base cost and invoice cost, in that order. Each has its own
    // value, so the result shows which one a percentage used: 10 % gives 1.00 on the price, 0.60
    // on the net cost and 0.50 on the base cost.
    const TaxBases bases{money(10), money(6), money(5), money(0)};

    // The keyword takes the first seven characters of a rule, blanks included. "RETAIL>=2.00"
    // therefore splits into "RETAIL>" and "=2.00", which tests for equality, while "RETAIL >=2.00"
    // keeps the whole operator. "OUNCE:<1.5" leaves "1.5" with no operator and yields a notice.
    // This is why rules on OUNCE are written with two blanks.
    const struct {
        const char* what;
        // Rows are tried in order and the first that applies ends the walk. In the case with four
        // rows the level 4 row is skipped, the next gives 10 % of the net cost 6.00 = 0.60, and
        // neither the 20 % row nor the stamp row after it counts.
        std::vector<TaxRuleRow> rules;
        double retail;
        // Amount and cost are separate results. Option 4 gives both the same value, option 2
        // leaves the cost at 0, and option 5 takes the cost from the base cost: 10 % of 5.00 =
        // 0.50 beside an amount of 1.00.
        double amount, cost;
        double taxunits; // after the call; 99 = untouched
        // Set by a CIGSTAMP rule, which matches in lower case too. It ends the walk without an
        // amount, so the 10 % rule behind it adds nothing.
        bool stamp;
        // A rule that cannot be read gives a notice and no tax. The title carries the offending
        // operator or value, and stays empty when no operator was found at all.
        const char* noticeText;
        const char* noticeTitle;
    } cases[] = {
        {"the keyword field takes the '>': retail equal to 2.00",
         {rule("RETAIL>=2.00", 0.1, true, 4)},
         2.00,
         1.00,
         1.00,
         99,
         false,
         "",
         ""},
        {"... so retail 2.50 is not taxed",
         {rule("RETAIL>=2.00", 0.1, true, 4)},
         2.50,
         0,
         0,
         99,
         false,
         "",
         ""},
        {"a blank after the keyword: from 2.00 below 5.00",
         {rule("RETAIL >=2.00:<5.00", 0.1, true, 4)},
         4.99,
         1.00,
         1.00,
         99,
         false,
         "",
         ""},
        {"OUNCE gives its '<' to the keyword field",
         {rule("OUNCE:<1.5", 0.1, false, 1)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Compare String 1",
         ""},
        {"'<>' is no comparison",
         {rule("RETAIL <>5", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Compare String 1",
         "<>"},
        {"a second comparison that is no comparison",
         {rule("RETAIL >1:=<3", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Compare String 2",
         "=<"},
        {"a value that is no number",
         {rule("RETAIL >1.5A", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Value 1",
         "1 : 3 : 1.5A"},
        {"a second value that is no number",
         {rule("RETAIL >1:<X", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Value 2",
         "1 : 3 : X"},
        {"a rule of seven characters has no value",
         {rule("RETAIL ", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "Invalid 'Other Tax Rule' Value 1",
         "1 : 3 : "},
        {"below amount plus the rate on the ounces above value 1",
         {rule("OUNCES >1.2::BELOW=0.40", 0.10, false, 1)},
         2,
         0.48,
         0.48,
         1,
         false,
         "",
         ""},
        {"OUNCES per unit, rounded up to the cent",
         {rule("OUNCES >1", 0.123, false, 1)},
         2,
         0.13,
         0.13,
         1,
         false,
         "",
         ""},
        {"OUNCE per ounce of the selling unit",
         {rule("OUNCE  >1", 0.10, false, 1)},
         2,
         2.00,
         2.00,
         20,
         false,
         "",
         ""},
        {"any other option counts sticks",
         {rule("OUNCES >1", 0.10, false, 2)},
         2,
         2.00,
         2.00,
         20,
         false,
         "",
         ""},
        {"SIZE= compares the last character in exact case",
         {rule("OUNCE  <=2.5:>0:SIZE=z", 0.2, true, 4), rule("OUNCE  <=2.5:>0:SIZE=Z", 0.1, true, 4)},
         2,
         1.00,
         1.00,
         99,
         false,
         "",
         ""},
        {"SIZE<> that differs",
         {rule("OUNCE  <=2.5::SIZE<>Y", 0.1, true, 4)},
         2,
         1.00,
         1.00,
         99,
         false,
         "",
         ""},
        {"SIZE<> that is the same",
         {rule("OUNCE  <=2.5::SIZE<>Z", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         false,
         "",
         ""},
        {"the first applying row wins; a stamp rule after it is never met",
         {rule("RETAIL >1", 0.1, true, 2, 4), rule("RETAIL >1", 0.1, true, 2),
          rule("RETAIL >1", 0.2, true, 2), rule("CIGSTAMP", 0, false, 0)},
         2,
         0.60,
         0,
         99,
         false,
         "",
         ""},
        {"a stamp rule ends the walk",
         {rule("cigstamp", 0, false, 0), rule("RETAIL >1", 0.1, true, 4)},
         2,
         0,
         0,
         99,
         true,
         "",
         ""},
        {"option 5: tax on the price and tax cost on the base cost",
         {rule("RETAIL >1", 0.1, true, 5)},
         2,
         1.00,
         0.50,
         99,
         false,
         "",
         ""},
        {"an unknown keyword never applies", {rule("WEIGHT >1", 0.1, true, 4)}, 2, 0, 0, 99, false, "", ""},
    };
    Settings s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, because the retail price is the one item field that
        // differs between cases.
        TaxItem i = item;
        i.Retail1 = c.retail;
        // Percentage rules leave this value alone, so 99 shows that nothing was written. Flat
        // rates overwrite it: OUNCES with option 1 gives 1, OUNCE gives 2.0 ounces x 10 packs =
        // 20, and option 2 gives the 20 sticks. With BELOW=0.40 the amount is 0.40 + (2.0 - 1.2) x
        // 0.10 = 0.48.
        double taxunits = 99;
        const SpecialRuleResult r = specialRuleCalc(c.rules, 3, CountyClass, i, bases, s, taxunits);
        EXPECT_DOUBLE_EQ(r.myOtherTax_Special, c.amount);
        EXPECT_DOUBLE_EQ(r.myOtherTaxCost_Special, c.cost);
        EXPECT_DOUBLE_EQ(taxunits, c.taxunits);
        EXPECT_EQ(r.myOtherCigStamp, c.stamp);
        // A result without a notice is compared as an empty string. QString treats null and empty
        // as equal, so the cases without a notice can simply list "".
        EXPECT_EQ(r.notice ? r.notice->text : QString(), QString::fromLatin1(c.noticeText));
        EXPECT_EQ(r.notice ? r.notice->title : QString(), QString::fromLatin1(c.noticeTitle));
    }
}

// ---- Expanded model, one jurisdiction

taxes::OtpRate otpRate(int type, double rate, int option, double breakPoint = 0, double rate2 = 0)
{
    // The break point is held as Currency like the rates, although the cases use it as a number of
    // ounces. Left at 0, it leaves a single rate for the whole quantity.
    taxes::OtpRate r;
    r.otpNumber = type;
    r.rate = money(rate);
    r.option = option;
    r.breakPoint = money(breakPoint);
    r.rate2 = money(rate2);
    return r;
}

TEST(CalcOtp, OptionsBreakPointsAndFallback)
{
    // With a break point of 10, six packs of 3 ounces make 18 ounces: 10 x 0.50 + 8 x 0.25 = 7.00.
    // With a break point of 18 nothing lies above it, so all 18 ounces are taxed at 0.50 = 9.00.
    const struct {
        const char* what;
        std::vector<taxes::OtpRate> rates;
        // The 999 row serves a type that has no row of its own: type 3 with 10 packs at 0.25 gives
        // 2.50. Type 6, the cigarettes, does not use it and stays untaxed.
        int type;
        double pack, ounces, sticks;
        // "U" marks a unit sale. The per-pack rate is then charged once, 0.25, and not for the 10
        // packs.
        const char* dChar;
        double amount, cost;
        // The option of the row that was used. It is also 0 when no row was found, so 0 alone does
        // not tell that from a cigarette row with option 0.
        int calc;
    } cases[] = {
        {"option 4 on the price", {otpRate(3, 0.10, 4)}, 3, 1, 0, 0, "", 2.00, 2.00, 4},
        {"cigarettes per 200 sticks: a carton", {otpRate(6, 40.00, 0)}, 6, 10, 0, 200, "", 40.00, 40.00, 0},
        {"cigarettes per 200 sticks: a pack", {otpRate(6, 40.00, 0)}, 6, 1, 0, 20, "", 4.00, 4.00, 0},
        {"cigarettes never fall back to 999", {otpRate(999, 1.00, 6)}, 6, 10, 0, 200, "", 0, 0, 0},
        {"a type without a row takes the 999 row",
         {otpRate(2, 9, 6), otpRate(999, 0.25, 6)},
         3,
         10,
         0,
         0,
         "",
         2.50,
         2.50,
         6},
        {"per pack, unit sale", {otpRate(3, 0.25, 6)}, 3, 10, 0, 0, "U", 0.25, 0.25, 6},
        {"ounces above the break point at the second rate",
         {otpRate(3, 0.50, 1, 10, 0.25)},
         3,
         6,
         3,
         0,
         "",
         7.00,
         7.00,
         1},
        {"ounces at the break point at the one rate",
         {otpRate(3, 0.50, 1, 18, 0.25)},
         3,
         6,
         3,
         0,
         "",
         9.00,
         9.00,
         1},
        {"option 8 taxes 12.25 ounces as 13", {otpRate(3, 1.00, 8)}, 3, 1, 12.25, 0, "", 13.00, 13.00, 8},
        {"option 8 taxes 12 ounces as 12", {otpRate(3, 1.00, 8)}, 3, 1, 12, 0, "", 12.00, 12.00, 8},
        {"option 5: cost on the base cost", {otpRate(3, 0.10, 5)}, 3, 1, 0, 0, "", 2.00, 0.50, 5},
        {"option 7 on the invoice cost", {otpRate(3, 0.10, 7)}, 3, 1, 0, 0, "", 0.40, 0.40, 7},
    };
    Settings s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OtpLine line;
        line.myOTP = c.type;
        line.item.Sales_Category = c.type == 6 ? 1 : 2;
        line.item.Pack = c.pack;
        line.item.UnitOunces = c.ounces;
        // Price, net cost, base cost and invoice cost again differ. At 10 %, option 4 gives 2.00
        // from the price, option 5 a cost of 0.50 from the base cost, and option 7 gives 0.40 from
        // the invoice cost.
        line.bases = {money(20), money(6), money(5), money(4)};
        line.dChar = QString::fromLatin1(c.dChar);
        // The stick count reaches calcOTP through the carry and not through the item. A rate of
        // 40.00 per 200 sticks becomes 40.00 x 20 / 200 = 4.00 for a pack.
        OtpCarry carry{c.sticks, 0};
        const OtpJurisdictionTax t = calcOTP(c.rates, line, s, carry);
        EXPECT_EQ(t.amount, money(c.amount));
        EXPECT_EQ(t.cost, money(c.cost));
        EXPECT_EQ(t.taxCalc, c.calc);
    }
}

TEST(CalcOtp, PercentKindsAndTheStateShare)
{
    Settings s;
    OtpLine line;
    line.myOTP = 3;
    line.bases = {money(20), money(6), money(5), money(4)};
    // One carry goes through several calls and gathers the kinds of percentage met: 1 for net
    // cost, 2 for price, 3 once both have occurred.
    OtpCarry carry;
    const std::vector<taxes::OtpRate> onNet{otpRate(3, 0.10, 2)};
    const std::vector<taxes::OtpRate> onPrice{otpRate(3, 0.10, 4)};
    calcOTP(onNet, line, s, carry);
    EXPECT_EQ(carry.myOtherOptionCalc, 1);
    calcOTP(onPrice, line, s, carry);
    EXPECT_EQ(carry.myOtherOptionCalc, 3);

    // With OT_CalcOnNet.inf option 4 taxes the net cost and still counts as the price option.
    s.otherTaxOnNet = true;
    // The carry is cleared first, otherwise the mark from the net cost row above would remain and
    // the result would be 3 and not 2.
    carry = {};
    EXPECT_EQ(calcOTP(onPrice, line, s, carry).amount, money(0.60));
    EXPECT_EQ(carry.myOtherOptionCalc, 2);

    // The option-5026 state takes its share of a tax on the price.
    s.otherTaxOnNet = false;
    s.customerRetailRoundingOn = true;
    s.customerRetailRoundingCode = 12;
    // The share is read from the item's Vendor_ItemNumber as a percentage: 10 % of 20.00 is 2.00,
    // and 50 % of that is 1.00. It applies only while the order's tax code equals
    // customerRetailRoundingCode, so code 13 below pays the full 2.00.
    line.item.Vendor_ItemNumber = 50;
    line.orderTaxCode = 12;
    EXPECT_EQ(calcOTP(onPrice, line, s, carry).amount, money(1.00));
    line.orderTaxCode = 13;
    EXPECT_EQ(calcOTP(onPrice, line, s, carry).amount, money(2.00));

    // A special amount replaces the row's.
    line.myOtherTax_Special = 1.25;
    // The special cost differs from the special amount on purpose, so that the check below can
    // tell which of the two ends up as the cost.
    line.myOtherTaxCost_Special = 1.00;
    const OtpJurisdictionTax special = calcOTP(onPrice, line, s, carry);
    EXPECT_EQ(special.amount, money(1.25));
    EXPECT_EQ(special.cost, money(1.25)); // the cost follows the amount outside option 5
}

// ---- The line-tax step

TaxCodeRates codeRates(double cigRate, int level = 0, double rate = 0, bool pct = false, int option = 0)
{
    TaxCodeRates t;
    t.CigTaxRate = cigRate;
    // Levels 1 to 4 go to slots 0 to 3 and any higher level shares slot 4. Level 0 fills no slot,
    // which leaves a code with just its cigarette rate.
    if (level > 0)
        t.levels[static_cast<std::size_t>(level >= 1 && level <= 4 ? level - 1 : 4)] = {rate, pct, option};
    return t;
}

// Holds everything calcLineTaxes needs for one line, so a test can change a field and call run()
// again. By default taxes go into price and cost, no jurisdiction is tax-free, and only the state
// has a rate row. The arrays are indexed state, county, city.
struct LineCase {
    LineTaxInput in;
    LineTaxFlags flags{true, true, {}};
    std::array<TaxCodeRates, 3> rates{};
    std::array<bool, 3> hasRates{true, false, false};
    CustomerTaxSets sets;

    LineTaxes run(const Settings& s)
    {
        // The sources point into this object and are built anew on each run. A copied LineCase
        // therefore reads its own rates and sets and not those of the case it was copied from.
        LineTaxSources src;
        // A null pointer means that the jurisdiction's code has no rate row. This is separate from
        // the code itself being 0.
        for (std::size_t j = 0; j < 3; ++j)
            src.codeRates[j] = hasRates[j] ? &rates[j] : nullptr;
        src.sets = &sets;
        return calcLineTaxes(in, flags, src, s);
    }
};

LineCase lineCase(int level, double price)
{
    // The price is the same in both price fields, while cost and base (10) differ from net (9).
    // Level 6 goes with category 1, the cigarettes. Only the state has a code, so a test on county
    // or city must set in.codes and, for the per-code model, hasRates too.
    LineCase c;
    c.in.level = level;
    c.in.item.Sales_Category = level == 6 ? 1 : 2;
    c.in.codes = {12, 0, 0};
    c.in.wsPrice = c.in.wsPrice2 = money(price);
    c.in.wsCost = c.in.wsBase = money(10);
    c.in.wsNet = money(9);
    return c;
}

TEST(LineTaxes, PerCodeModel)
{
    Settings s;
    {
        SCOPED_TRACE("cigarette tax on the live sticks, added to price, reference and cost");
        LineCase c = lineCase(0, 30);
        c.in.item.Sales_Category = 1;
        // The two counts differ so the result shows which was used. The rate is per 200 sticks:
        // 200 live sticks give 0.40, and all 240 give 0.40 x 240 / 200 = 0.48.
        c.in.sticks = 240;
        c.in.liveSticks = 200;
        c.rates[0] = codeRates(0.40);
        const LineTaxes t = c.run(s);
        EXPECT_DOUBLE_EQ(t.Cigarette_Tax[0], 0.40);
        EXPECT_EQ(t.wsPrice, money(30.40));
        EXPECT_EQ(t.wsPrice2, money(30.40));
        EXPECT_EQ(t.wsCost, money(10.40));
        EXPECT_EQ(t.TaxAddedToPrice, 1);
        // Without this flag the tax is still worked out and reported, but the price stays at 30.00
        // and TaxAddedToPrice is 0.
        c.flags.addTaxPrice = false;
        c.flags.taxFree[0] = true; // tax-free goods count every stick
        const LineTaxes notAdded = c.run(s);
        EXPECT_DOUBLE_EQ(notAdded.Cigarette_Tax[0], 0.48);
        EXPECT_EQ(notAdded.wsPrice, money(30));
        EXPECT_EQ(notAdded.TaxAddedToPrice, 0);
    }
    {
        SCOPED_TRACE("the county's percentage is taken on the price with the state's tax");
        LineCase c = lineCase(3, 20);
        c.in.codes = {12, 40, 0};
        // The state takes 10 % of 20.00 = 2.00, then the county takes 10 % of 22.00 = 2.20, which
        // makes 24.20. The order of the jurisdictions matters in this model.
        c.rates[0] = c.rates[1] = codeRates(0, 3, 0.10, true, 0);
        c.hasRates = {true, true, false};
        const LineTaxes t = c.run(s);
        // The first index is the level less one, the second the jurisdiction. The amounts of the
        // expanded model stay empty here.
        EXPECT_DOUBLE_EQ(t.Other_Tax[2][0], 2.00);
        EXPECT_DOUBLE_EQ(t.Other_Tax[2][1], 2.20);
        EXPECT_EQ(t.wsPrice, money(24.20));
        EXPECT_EQ(t.OTP_Amount[0], Currency());
    }
    // The item has 12 packs of 1.5 ounces. Ounces give 12 x 1.5 x 0.10 = 1.80, or 1.5 x 0.10 =
    // 0.15 on a unit sale, and packs give 12 x 0.25 = 3.00. Level 5 takes 10 % of 12.32 = 1.232,
    // which becomes 1.23, but 1.241 and so 1.24 with an addend of 0.009.
    const struct {
        const char* what;
        int level;
        TaxCodeRates rates;
        const char* dChar;
        double addend;
        double tax;
        int slot;
    } cases[] = {
        {"ounces of the selling unit", 2, codeRates(0, 2, 0.10, false, 1), "", 0, 1.80, 1},
        {"ounces of one unit on a unit sale", 2, codeRates(0, 2, 0.10, false, 1), "U", 0, 0.15, 1},
        {"packs", 4, codeRates(0, 4, 0.25, false, 6), "", 0, 3.00, 3},
        {"level 5 reads the tobacco columns", 5, codeRates(0, 5, 0.10, true, 0), "", 0, 1.23, 4},
        {"the rounding addend raises 1.232 to 1.24", 5, codeRates(0, 5, 0.10, true, 0), "", 0.009, 1.24, 4},
        {"level 6 and above have no other tax", 7, codeRates(0, 5, 0.10, true, 0), "", 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineCase l = lineCase(c.level, 12.32);
        l.in.item.Pack = 12;
        l.in.item.UnitOunces = 1.5;
        l.in.dChar = QString::fromLatin1(c.dChar);
        // Only the state's rates are set, so the check on the price below adds a single tax.
        l.rates[0] = c.rates;
        Settings rounding;
        rounding.roundingAddend = c.addend;
        const LineTaxes t = l.run(rounding);
        EXPECT_DOUBLE_EQ(t.Other_Tax[static_cast<std::size_t>(c.slot)][0], c.tax);
        EXPECT_EQ(t.wsPrice, money(12.32) + money(c.tax));
    }
}

TEST(LineTaxes, PerCodeSpecialRules)
{
    Settings s;
    // The line is on level 2, and the rules below name level 2 as their last argument, since with
    // the default of 3 they would not match it.
    LineCase c = lineCase(2, 20);
    c.in.codes = {12, 40, 0};
    c.in.sticks = c.in.liveSticks = 200;
    c.rates[0] = codeRates(0.50, 2, 0.10, true, 0);
    c.rates[1] = codeRates(1.00, 2, 0.10, true, 0);
    c.hasRates = {true, true, false};
    c.sets.rstSpecialTaxRules_County = {rule("CIGSTAMP", 0, false, 0, 2)};
    c.sets.rstSpecialTaxRules_State = {rule("RETAIL >=0", 0.05, true, 4, 2)};
    // State: 5 % of 20.00 = 1.00 in place of the 2.00 its own rate would give. County: the stamp
    // rule drops its 10 % and charges 1.00 per 200 sticks. The line ends at 20.00 + 1.00 + 1.00 =
    // 22.00, and the state's cigarette rate of 0.50 is not charged because the state did not stamp
    // the line.
    const LineTaxes t = c.run(s);
    // The state's rule replaces its rate; the county stamps the line and charges its cigarette rate.
    EXPECT_DOUBLE_EQ(t.Other_Tax[1][0], 1.00);
    EXPECT_DOUBLE_EQ(t.Other_Tax[1][1], 0);
    EXPECT_DOUBLE_EQ(t.Cigarette_Tax[0], 0);
    EXPECT_DOUBLE_EQ(t.Cigarette_Tax[1], 1.00);
    EXPECT_TRUE(t.CigStamp);
    EXPECT_EQ(t.wsPrice, money(22.00));

    c.sets.rstSpecialTaxRules_State = {rule("OUNCE:<1.5", 0.05, true, 4, 2)};
    const LineTaxes bad = c.run(s);
    // An unreadable rule is reported but does not leave the line untaxed: the state falls back to
    // its own 10 %, which gives 2.00. The count is asserted first because the next check reads
    // notices[0].
    ASSERT_EQ(bad.notices.size(), 1u);
    EXPECT_EQ(bad.notices[0].text, QStringLiteral("Invalid 'Other Tax Rule' Compare String 1"));
    EXPECT_DOUBLE_EQ(bad.Other_Tax[1][0], 2.00);
}

TEST(LineTaxes, ExpandedModel)
{
    Settings s;
    // Value 2 switches calcLineTaxes from the rates of each code to the OTP rate rows in the
    // customer's tax sets. The cases below therefore fill the sets and not the rates array.
    s.otpTaxModel = 2;
    {
        SCOPED_TRACE("every jurisdiction on the unchanged price");
        LineCase c = lineCase(3, 20);
        c.in.codes = {12, 40, 0};
        c.sets.rstTaxratesOTP = {otpRate(3, 0.10, 4)};
        c.sets.rstTaxratesCountyOTP = {otpRate(3, 0.10, 4)};
        c.sets.rstTaxratesCityOTP = {otpRate(3, 5.00, 4)}; // the order has no city
        // State and county each take 10 % of 20.00, so the price is 24.00 and not the 24.20 of the
        // per-code model. Option 4 gives cost and amount the same value, which takes the cost from
        // 10.00 to 14.00.
        const LineTaxes t = c.run(s);
        EXPECT_EQ(t.OTP_Amount[0], money(2.00));
        EXPECT_EQ(t.OTP_Amount[1], money(2.00));
        EXPECT_EQ(t.OTP_Amount[2], Currency());
        EXPECT_EQ(t.wsPrice, money(24.00));
        EXPECT_EQ(t.wsPrice2, money(24.00));
        EXPECT_EQ(t.wsCost, money(14.00));
        EXPECT_EQ(t.TaxCalcType, (std::array<std::uint8_t, 3>{4, 4, 0}));
        // Both jurisdictions used a percentage of the price, and the mark for that kind is still
        // 2: it records which kinds occurred, not how many times.
        EXPECT_EQ(t.OTP_CalcOption, 2);
        EXPECT_DOUBLE_EQ(t.Other_Tax[2][0], 0);
    }
    {
        SCOPED_TRACE("a county code of 0 skips the county");
        LineCase c = lineCase(3, 20);
        // The county set has a matching row, but a code of 0 keeps it out. The city is still
        // reached and takes 5 % of 20.00 = 1.00.
        c.in.codes = {12, 0, 305};
        c.sets.rstTaxratesOTP = {otpRate(3, 0.10, 4)};
        c.sets.rstTaxratesCountyOTP = {otpRate(3, 0.10, 4)};
        c.sets.rstTaxratesCityOTP = {otpRate(3, 0.05, 4)};
        const LineTaxes t = c.run(s);
        EXPECT_EQ(t.OTP_Amount, (std::array<Currency, 3>{money(2), Currency(), money(1)}));
    }
    {
        SCOPED_TRACE("taxes are added to price and cost for a taxed line only");
        LineCase taxed = lineCase(3, 20);
        // Both flags are off, yet the taxed line is marked as added to price and cost. In this
        // model they do not hold the taxes back, unlike addTaxPrice in the per-code model.
        taxed.flags = {false, false, {}};
        taxed.sets.rstTaxratesOTP = {otpRate(3, 0.10, 4)};
        const LineTaxes first = taxed.run(s);
        EXPECT_EQ(first.TaxAddedToPrice, 1);
        EXPECT_EQ(first.TaxAddedToCost, 1);
        LineCase untaxed = taxed;
        // Level 0 means no tax applies, so the marks must be 0 and the price unchanged even though
        // the state still has a rate row for type 3.
        untaxed.in.level = 0;
        const LineTaxes next = untaxed.run(s);
        EXPECT_EQ(next.TaxAddedToPrice, 0);
        EXPECT_EQ(next.TaxAddedToCost, 0);
        EXPECT_EQ(next.wsPrice, money(20));
    }
}

// ---- Unfair-trade minimum

TEST(UnfairTradeMinimum, MinimumAndBump)
{
    Settings s;
    s.categoryOnePricing = true;
    UnfairTradeState state;
    state.Unfair_Trade = true;
    state.Cartage_RET = 9; // the base cost

    const struct {
        const char* what;
        int category;
        double base, markup, price;
        bool bumpMessage;
        // Empty means that no minimum applies, which is different from a minimum of 0.
        std::optional<double> minimum;
        // Holds a value only when the price was below the minimum: 12.33 against 12.34 is raised,
        // while 12.34 itself is left as it is.
        std::optional<double> raised;
    } cases[] = {
        {"third and fourth decimals raise to the next cent", 1, 12.3449, 0, 13, false, 12.35, std::nullopt},
        {"a fifth decimal does not", 1, 12.34, 0.00004, 13, false, 12.34, std::nullopt},
        {"a price at the minimum stays", 1, 12.34, 0, 12.34, false, 12.34, std::nullopt},
        {"one cent below is raised", 1, 12.34, 0, 12.33, false, 12.34, 12.34},
        {"... with the message when asked", 1, 12.34, 0, 12.33, true, 12.34, 12.34},
        {"a base cost of 0 is the basis", 1, 0, 0.50, 0.10, false, 0.50, 0.50},
        {"no minimum for other categories", 2, 12.34, 0, 1, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This setting decides whether the user is told about the raise. The price is raised
        // either way.
        s.showLinePrice = c.bumpMessage;
        UnfairTradeState st = state;
        st.Distributor_Markup = c.markup;
        UnfairTradeLine line;
        line.Sales_Category = c.category;
        line.wsBase = money(c.base);
        // The net cost is not 0, so the case with a base cost of 0 shows that the chosen basis is
        // kept: the minimum is 0 + 0.50 and not 5.00 + 0.50.
        line.wsNet = money(5);
        line.wsPrice = money(c.price);
        const UnfairTradeResult r = unfairTradeMinimum(line, &st, s);
        EXPECT_EQ(r.FairTrade_Minimum, c.minimum);
        EXPECT_EQ(r.raisedPrice, c.raised ? std::optional(money(*c.raised)) : std::nullopt);
        if (c.bumpMessage) {
            ASSERT_TRUE(r.notice);
            EXPECT_EQ(r.notice->title, QStringLiteral("Unfair Trade"));
            EXPECT_EQ(r.notice->text, QStringLiteral("Item bumped to Unfair Trade Minimum Price\r\n\r\n"
                                                     "Customer Price: 12.33\r\nMinimum Price: 12.34"));
        } else {
            EXPECT_FALSE(r.notice);
        }
    }
}

TEST(UnfairTradeMinimum, CostBasisAndFactors)
{
    Settings s;
    s.categoryOnePricing = true;
    // The basis less the 2 % discount, plus excise of 1.00 x 10 and the other taxes of 0.50 + 0.25
    // + 0.25, makes X. Cartage of 1 % and the cost of business are then taken on X, and the markup
    // of 0.25 is added flat.
    UnfairTradeState st;
    st.Unfair_Trade = true;
    st.Cash_Trade_Disc = 2;
    st.CigTaxRate = 1.00;
    st.ExciseTax_Multiplier = 10;
    st.OtherExciseTax = 0.50;
    st.Cartage_WS = 1;
    st.CostOfBusiness_WS = 4;
    st.CostOfBusiness_RET = 2;
    st.Distributor_Markup = 0.25;
    UnfairTradeLine line;
    line.Sales_Category = 1;
    line.wsInvoiceCost = money(50);
    line.wsNet = money(40);
    line.wsBase = money(30);
    line.cigTax_County = 0.25;
    line.cigTax_City = 0.25;
    // Invoice cost first: X = 49 + 10 + 1.00 = 60; Y = 60 + 0.60 + 2.40 + 0.25.
    EXPECT_EQ(unfairTradeMinimum(line, &st, s).FairTrade_Minimum, 63.25);
    line.unfairOptions = 1; // pick-up: X x 2 %
    // 60 + 0.60 + 1.20 + 0.25 = 62.05. A pick-up still carries the 1 % cartage; only the cost of
    // business falls from 4 % to 2 %.
    EXPECT_EQ(unfairTradeMinimum(line, &st, s).FairTrade_Minimum, 62.05);
    line.unfairOptions = -1;
    st.Cartage_RET = 8; // net cost: X = 39.2 + 11 = 50.2
    // 50.20 + 0.502 + 2.008 + 0.25 = 52.96, with the cost of business back at 4 %. Cartage_RET
    // acts as a selector here: 8 takes the net cost although an invoice cost is present.
    EXPECT_DOUBLE_EQ(*unfairTradeMinimum(line, &st, s).FairTrade_Minimum, 52.96);
    line.wsInvoiceCost = line.wsNet = Currency();
    st.Cartage_RET = 0; // nothing but the base cost: X = 29.4 + 11 = 40.4
    // With invoice and net cost at zero the base cost is used: 40.40 + 0.404 + 1.616 + 0.25 =
    // 42.67.
    EXPECT_DOUBLE_EQ(*unfairTradeMinimum(line, &st, s).FairTrade_Minimum, 42.67);

    // Off, or a state that is not marked, or no state row: nothing at all.
    st.Unfair_Trade = false;
    EXPECT_FALSE(unfairTradeMinimum(line, &st, s).FairTrade_Minimum);
    EXPECT_FALSE(unfairTradeMinimum(line, nullptr, s).FairTrade_Minimum);
    // The state is marked again so that the setting alone is what switches the minimum off in the
    // last check.
    st.Unfair_Trade = true;
    s.categoryOnePricing = false;
    EXPECT_FALSE(unfairTradeMinimum(line, &st, s).FairTrade_Minimum);
}

// ---- The order's tax-code rows

TEST(LineTaxStage, RatesAndTheMinimumComeFromTheOrdersOwnCodes)
{
    test::TestWorld w;
    db::Database& m = w.main();
    // Gives each state its own excise and markup, so a result that used the wrong row would show a
    // different amount.
    const auto state = [&](int code, double cigRate, double markup) {
        m.update(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), code}},
                 {{QStringLiteral("CigTaxRate"), cigRate},
                  {QStringLiteral("Unfair_Trade"), -1},
                  {QStringLiteral("Cartage_RET"), 9},
                  {QStringLiteral("Distributor_Markup"), markup}});
    };
    state(11, 1.00, 5.00);
    state(12, 0.40, 2.00);
    m.insert(QStringLiteral("TaxRates_County"), {{QStringLiteral("TaxCode"), 40},
                                                 {QStringLiteral("StateTaxCode"), 11},
                                                 {QStringLiteral("CigTaxRate"), 0.20}});
    // Loaded once the rows are written, since the cache is filled from the database at this point.
    const LookupCache lookups = LookupCache::load(m);

    // A county row is found by its own code, whatever state it names; city 305 has no row.
    const OrderTaxCodes codes{12, 40, 305};
    const OrderCodeRates rates = OrderCodeRates::of(lookups, codes);
    ASSERT_TRUE(rates.rates[0] && rates.rates[1]);
    EXPECT_FALSE(rates.rates[2]);
    OrderScreenConfig config;
    config.addTaxPrice = true;
    LineTaxInput in;
    in.item.Sales_Category = 1;
    in.codes = codes;
    in.liveSticks = 200;
    in.wsPrice = in.wsPrice2 = money(30);
    const CustomerTaxSets sets;
    // Default settings select the per-code model. Both rates are per 200 sticks and there are 200
    // live ones, so 0.40 and 0.20 apply in full and the price becomes 30.60. Only adding to the
    // price was switched on, so the cost stays at zero.
    const LineTaxes t = calcLineTaxes(in, lineTaxFlags(config), rates.sources(sets), Settings{});
    EXPECT_EQ(t.Cigarette_Tax, (std::array<double, 3>{0.40, 0.20, 0}));
    EXPECT_EQ(t.wsPrice, money(30.60));
    EXPECT_EQ(t.wsCost, Currency());

    // The minimum reads the order's state row, also after another state's row was read.
    ASSERT_TRUE(lookups.taxRate(LookupCache::TaxLevel::State, 11));
    Settings s;
    s.categoryOnePricing = true;
    UnfairTradeLine line;
    line.Sales_Category = 1;
    line.wsBase = money(10);
    const std::optional<UnfairTradeState> ordersState = unfairTradeStateOf(lookups, codes.TaxCode);
    ASSERT_TRUE(ordersState);
    EXPECT_EQ(unfairTradeMinimum(line, &*ordersState, s).FairTrade_Minimum, 12.00);
    EXPECT_FALSE(unfairTradeStateOf(lookups, 0));
}

TEST(LineTaxStage, AddLineTaxesTheLineAndRaisesItToTheMinimum)
{
    test::TestWorld w;
    db::Database& m = w.main();
    Settings& s = w.session->settings;
    s.useNetCost = false;
    s.categoryOnePricing = true;
    s.showLinePrice = true;
    m.update(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 12}},
             {{QStringLiteral("CigTaxRate"), 2.00},
              {QStringLiteral("Unfair_Trade"), -1},
              {QStringLiteral("Cartage_RET"), 9},
              {QStringLiteral("ExciseTax_Multiplier"), 1},
              {QStringLiteral("Distributor_Markup"), 1.00}});
    test::addCustomer(m, 77, QStringLiteral("CORNER"), {{QStringLiteral("C_SalesTaxCode"), 12}});
    test::addItem(m, 10, QStringLiteral("SMOKES"),
                  {{QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Price_Class"), 7},
                   {QStringLiteral("Pack"), 10},
                   {QStringLiteral("CaseCount"), 1},
                   {QStringLiteral("Cig_Sticks"), 200},
                   {QStringLiteral("Price1"), 50.00},
                   {QStringLiteral("BaseCost"), 55.00}});
    const LookupCache lookups = LookupCache::load(m);
    OrderScreenConfig config;
    config.addTaxPrice = true;
    config.addTaxCost = true;
    OrderContext ctx;
    ctx.order.currentOrder = 500;
    ctx.order.currentCustomer = 77;
    ctx.order.invoiceDate = QDate(2026, 12, 17);
    ctx.order.header.TaxCode = 12;
    ctx.customerContext.row = customerRow(m, 77);
    loadCustomerTaxSets(m, s, ctx.customerContext.row, ctx.customerContext.taxSets);
    // The tax and minimum steps take part in addLine through these stages, so they are filled
    // before the service is built with them.
    LineStages stages;
    addTaxStages(stages, s, config, lookups, w.ui);
    LineEntryService service(m, w.ui, s, lookups, stages);
    const auto item = SaleItems(m).byNumber(10);
    ASSERT_TRUE(item);
    ASSERT_EQ(service.addLine(ctx, config, *item, 1, {}).result, LineResult::Added);

    // The checks use the row read back from the database, so they cover what was stored and not
    // just what was calculated. The list price of 50.00 plus 2.00 of tax gives the 52.00 named in
    // the message, which is below 58.00.
    const auto row = m.first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 500"));
    ASSERT_TRUE(row);
    const OrderLine l = orderLineFromRow(*row);
    // 2.00 of state cigarette tax on 200 sticks goes into price and cost; the minimum is the base cost
    // with the state's excise and markup: 55.00 + 2.00 + 1.00.
    EXPECT_DOUBLE_EQ(l.Cigarette_Tax[0], 2.00);
    EXPECT_EQ(l.TaxAddedToPrice, 1);
    EXPECT_EQ(l.Cost, money(57.00));
    EXPECT_DOUBLE_EQ(l.FairTrade_Minimum, 58.00);
    EXPECT_EQ(l.Price, money(58.00));
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Unfair Trade"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Item bumped to Unfair Trade Minimum Price\r\n\r\n"
                                                          "Customer Price: 52.00\r\nMinimum Price: 58.00"));
}

// A site that runs the conversion tool's steps (its history, then its new tax records) before it sets
// option 213 to 2 keeps its state's cigarette excise: the carton that was 70.00 and 20.00 of excise
// per 200 sticks under the legacy model is 90.00 under the expanded one too.
TEST(LineTaxStage, TheConversionKeepsTheCigaretteExciseAcrossTheSwitchToTheExpandedModel)
{
    test::TestWorld w;
    db::Database& m = w.main();
    Settings& s = w.session->settings;
    s.useNetCost = false;
    s.showLinePrice = true;
    m.update(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 23}},
             {{QStringLiteral("CigTaxRate"), 20.00}});
    test::addCustomer(m, 77, QStringLiteral("CORNER"), {{QStringLiteral("C_SalesTaxCode"), 23}});
    test::addItem(m, 10, QStringLiteral("SMOKES"),
                  {{QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Pack"), 10},
                   {QStringLiteral("CaseCount"), 1},
                   {QStringLiteral("Cig_Sticks"), 200},
                   {QStringLiteral("Price1"), 70.00},
                   {QStringLiteral("BaseCost"), 60.00}});
    // Each call loads the cache and builds the stages again, because the test changes both the tax
    // records and the tax model between calls. The order number is a parameter so that each call
    // reads back its own detail row.
    const auto cartonPrice = [&](int order) {
        const LookupCache lookups = LookupCache::load(m);
        OrderScreenConfig config;
        config.addTaxPrice = true;
        OrderContext ctx;
        ctx.order.currentOrder = order;
        ctx.order.currentCustomer = 77;
        ctx.order.invoiceDate = QDate(2026, 12, 17);
        ctx.order.header.TaxCode = 23;
        ctx.customerContext.row = customerRow(m, 77);
        loadCustomerTaxSets(m, s, ctx.customerContext.row, ctx.customerContext.taxSets);
        LineStages stages;
        addTaxStages(stages, s, config, lookups, w.ui);
        LineEntryService service(m, w.ui, s, lookups, stages);
        const auto item = SaleItems(m).byNumber(10);
        // An ASSERT macro returns without a value and cannot be used in a lambda that returns
        // Currency. The missing item is reported here, and the next line leaves before it is
        // dereferenced.
        EXPECT_TRUE(item);
        if (!item) return Currency();
        EXPECT_EQ(service.addLine(ctx, config, *item, 1, {}).result, LineResult::Added);
        const auto row = m.first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :n"),
                                 {{QStringLiteral(":n"), order}});
        // If no row was saved, a zero price comes back and the caller's comparison with 90.00
        // fails.
        return row ? orderLineFromRow(*row).Price : Currency();
    };
    EXPECT_EQ(cartonPrice(500), money(90.00));

    // "Set Item Tracking OTP Values", then "Add New OTP Tax Records", each answered Yes.
    OTP_Convert tool(*w.session);
    // The answer is given before the click, because the tool asks its question while the click is
    // being handled. Each step needs its own answer.
    w.ui.answer(Answer::Yes);
    tool.Command1->click();
    w.ui.answer(Answer::Yes);
    tool.Command4->click();
    // County and city 0 pick the state's own record, and OTP number 6 is the type for cigarettes.
    const auto converted = m.first(QStringLiteral(
        "SELECT OTP_Rate, OTP_Option FROM TaxRates_OTP WHERE Tax_Code_State = 23 AND Tax_Code_County = 0 "
        "AND Tax_Code_City = 0 AND OTP_Number = 6"));
    ASSERT_TRUE(converted);
    EXPECT_DOUBLE_EQ(converted->value(QStringLiteral("OTP_Rate")).toDouble(), 20.00);

    // The switch follows the conversion because type 6 does not fall back to the 999 row. Without
    // a record of its own the excise would be 0 and the carton would cost 70.00.
    s.otpTaxModel = 2;
    EXPECT_EQ(cartonPrice(501), money(90.00));

    // "Tax Rate Management" shows the state's rate as its cigarette record.
    taxCodesNew rates(*w.session);
    test::saveShot(rates, QStringLiteral("taxCodesNew_open"));
    // The state is chosen by the code stored with the entry, so the test does not depend on how
    // the list is sorted or worded.
    rates.Combo1->setCurrentIndex(rates.Combo1->findData(23));
    rates.Command1->click();
    // Asserted before the cells are read, because QTableWidget::item returns null for a row that
    // does not exist.
    ASSERT_EQ(rates.DBGrid1->rowCount(), 1);
    EXPECT_EQ(rates.DBGrid1->item(0, taxCodesNew::ColDescription)->text(),
              QStringLiteral("CIGARETTES PER 200 STICKS"));
    // Compared as a number, so the count of decimals shown in the cell does not matter.
    EXPECT_EQ(rates.DBGrid1->item(0, taxCodesNew::ColRate)->text().toDouble(), 20.0);
    test::saveShot(rates, QStringLiteral("taxCodesNew_converted"));
}

} // namespace
} // namespace kx::taxes
