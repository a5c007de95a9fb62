/*
 * Checks the money helpers: rounding to cents and mills, ceilings, extended amounts and markups.
 * Results are compared without a tolerance, so a helper has to return the very double that the
 * decimal literal gives. Currency counts ten-thousandths in 64 bits, which makes
 * 922337203685477.5807 the largest amount and decides where overflow begins. errorOf turns a
 * raised error into its number, with 0 for none.
 */
#include "common/money.h"

#include "common_test.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

struct Case {
    double in;
    double out;
};

// The parameter type picks the overload that takes a double; the helpers also accept QVariant and
// Currency.
void expectAll(double (*helper)(double), std::initializer_list<Case> cases, const char* name)
{
    for (const Case& c : cases)
        EXPECT_EQ(helper(c.in), c.out) << name << "(" << c.in << ")";
}

TEST(Money, RoundCentsHalfAwayFromZeroThroughTheDecimalStep)
{
    // In binary 1.005 lies just below the half cent, so scaling the double alone would give 1.00
    // where the decimal step gives 1.01. Rounding twice would be wrong too: 0.004999 taken to four
    // places first would become 0.005 and then 0.01.
    expectAll(roundCents,
              {{1.005, 1.01},
               {1.015, 1.02},
               {0.285, 0.29},
               {2.675, 2.68},
               {1.0049, 1.00},
               {-1.005, -1.01},
               {0.125, 0.13},
               {0.004999, 0},
               {0.005, 0.01},
               {-0.005, -0.01},
               {-0.001, 0},
               {1234567.895, 1234567.9},
               {4.005, 4.01}},
              "roundCents");
    expectAll(roundMills, {{2.3455, 2.346}, {-2.3455, -2.346}, {0.0004, 0}}, "roundMills");
    // A part of a cent counts only from a full mill: 1.001 goes up, while 1.0009 falls back to
    // 1.00. Negative amounts move away from zero.
    expectAll(roundUpCents, {{1.001, 1.01}, {1.0009, 1.00}, {2.999, 3.00}, {-1.001, -1.01}, {1.10, 1.10}},
              "roundUpCents");
}

TEST(Money, RoundCentsAdjustedUsesTheCompanyAddend)
{
    // The addend enlarges the magnitude and everything after the cents is cut off: 1.2301 + 0.0099
    // gives 1.24, but 1.23001 + 0.0099 = 1.23991 stays at 1.23.
    EXPECT_EQ(roundCentsAdjusted(1.239, 0), 1.23);
    EXPECT_EQ(roundCentsAdjusted(1.2301, 0.0099), 1.24);
    EXPECT_EQ(roundCentsAdjusted(1.23001, 0.0099), 1.23);
    EXPECT_EQ(roundCentsAdjusted(-1.2301, 0.0099), -1.24);
    EXPECT_EQ(roundCentsAdjusted(QVariant(), 0.0099), 0);
}

TEST(Money, Ceilings)
{
    // The value is taken to four places first and a remainder is then raised away from zero:
    // 1.0001 becomes 1.01, while 1.00004 is 1.0000 by then and stays.
    expectAll(ceilCents,
              {{1.001, 1.01},
               {1.0001, 1.01},
               {1.00004, 1.00},
               {1.01, 1.01},
               {1.0099, 1.01},
               {-1.001, -1.01},
               // Reaches the next cent only by its four-place rounding: still never below itself.
               {1.00996, 1.01},
               {0, 0}},
              "ceilCents");
    expectAll(ceilWhole,
              {{2.0001, 3}, {2.00004, 2}, {2, 2}, {0.3, 1}, {-2.5, -3}, {0, 0}, {-0.0001, -1}, {2.99996, 3}},
              "ceilWhole");
}

// Up to the ends of Currency's range the helpers work in decimal on the 15 significant digits and give
// the double nearest to the decimal result; beyond the range they overflow.
TEST(Money, LargeAmountsAcrossTheWholeRange)
{
    const struct {
        double (*helper)(double);
        const char* name;
        double in;
        double out; // 0 with error
        int error;
    } cases[] = {
        {roundCents, "roundCents", 400000000000001.0, 400000000000001.0, 0},
        {roundCents, "roundCents", -400000000000001.0, -400000000000001.0, 0},
        {roundCents, "roundCents", 12345678901234.56, 12345678901234.6, 0}, // 15 digits: ...234.6
        {roundCents, "roundCents", 922337203685477.0, 922337203685477.0, 0},
        {roundUpCents, "roundUpCents", 900000000000001.0, 900000000000001.0, 0},
        {roundMills, "roundMills", 500000000000003.0, 500000000000003.0, 0},
        {ceilWhole, "ceilWhole", 27686346842911, 27686346842911, 0},
        {ceilWhole, "ceilWhole", 27686346842911.5, 27686346842912, 0},
        {ceilCents, "ceilCents", 27686346842911.01, 27686346842911, 0}, // 15 digits: ...911.0
        {ceilCents, "ceilCents", 987654321012.3401, 987654321012.34, 0},
        {ceilCents, "ceilCents", 912345678901.001, 912345678901.01, 0},
        {roundCents, "roundCents", 1e15, 0, err::Overflow},
        {roundCents, "roundCents", -1e300, 0, err::Overflow},
        {roundCents, "roundCents", HUGE_VAL, 0, err::Overflow},
        {ceilWhole, "ceilWhole", 922337203685477.6, 0, err::Overflow}, // 922337203685478 is beyond
        {roundCents, "roundCents", std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        // Stays 0 when the helper raises an error, which is what the overflow rows expect.
        double out = 0;
        EXPECT_EQ(errorOf([&] { out = c.helper(c.in); }), c.error) << c.name << "(" << c.in << ")";
        EXPECT_EQ(out, c.out) << c.name << "(" << c.in << ")";
    }
    // A Currency amount is rounded from its own ten-thousandths, up to the largest one.
    const Currency largest = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    // Rounding .5807 to .58 keeps the largest amount inside the range, so it does not overflow
    // here as the ceilings below do.
    EXPECT_EQ(roundCents(largest), 922337203685477.58);
    EXPECT_EQ(roundCents(Currency::fromRaw(9000000000000012345)), 900000000000001.23);
    EXPECT_EQ(ceilCents(Currency::fromRaw(-9223372036854775000)), -922337203685477.5);
    EXPECT_EQ(errorOf([&] { ceilCents(-largest); }), err::Overflow); // .5807 goes up to .59
    EXPECT_EQ(errorOf([&] { ceilWhole(largest); }), err::Overflow);
}

TEST(Money, NullAndNonNumericRoundToZero)
{
    // The array type selects the QVariant overloads. Null, empty and non-numeric input gives 0
    // here instead of an error.
    double (*helpers[])(const QVariant&) = {roundCents, roundMills, roundUpCents, ceilCents, ceilWhole};
    for (auto* h : helpers) {
        EXPECT_EQ(h(QVariant()), 0);
        EXPECT_EQ(h(QString()), 0);
        EXPECT_EQ(h(QStringLiteral("abc")), 0);
    }
    EXPECT_EQ(roundCents(QStringLiteral("1.005")), 1.01);
    EXPECT_EQ(roundCents(QVariant(2.675)), 2.68);
    EXPECT_EQ(roundCents(Currency::fromRaw(10050)), 1.01);
    EXPECT_EQ(ceilWhole(Currency::fromRaw(20001)), 3);
}

TEST(Money, ExtendAmount)
{
    EXPECT_EQ(extendAmount(3, 1.335, 1).raw(), 40100); // 4.005 rounds up
    EXPECT_EQ(extendAmount(QVariant(12), QVariant(QStringLiteral("0.995")), QVariant(1)).raw(), 119400);
    // A null quantity makes the amount 0, but text that is no number raises an error, unlike in
    // the rounding helpers.
    EXPECT_EQ(extendAmount(QVariant(), QVariant(2), QVariant(1)).raw(), 0);
    EXPECT_EQ(errorOf([] { extendAmount(QVariant(QStringLiteral("abc")), QVariant(2), QVariant(1)); }),
              err::TypeMismatch);
}

TEST(Money, ApplyMarkup)
{
    // Mode 1 reads the figure as a percentage, mode 0 as an amount to add. For 20 percent on
    // 10.00, markup on cost gives 10 * 1.2 = 12.00 and margin gives 10 / (1 - 0.2) = 12.50. A
    // remainder goes up to the next cent, so 10 / 0.75 becomes 13.34.
    const struct {
        double base;
        QVariant percent;
        QVariant mode;
        bool markupNotGp;
        long long raw;
    } cases[] = {
        {10.00, 20, 1, true, 120000},     // markup on cost
        {10.00, 20, 1, false, 125000},    // gross-profit margin
        {10.00, 25, 1, false, 133400},    // 13.3333... raised to the next cent
        {10.00, 1.255, 0, false, 112600}, // an amount: 11.255 raised
        {10.00, QStringLiteral("20"), QStringLiteral("1"), true, 120000},
        {10.00, -20, 1, false, 83400}, // 8.3333... raised
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyMarkup(c.base, c.percent, c.mode, c.markupNotGp).raw(), c.raw)
            << c.base << " " << c.percent.toString().toStdString();
}

TEST(Money, MarginOfAHundredPercentOrMoreIsRefused)
{
    // A margin of 100 percent would divide by 1 - 1 = 0, and a larger one would turn the price
    // negative.
    for (const double p : {100.0, 100.5, 150.0})
        EXPECT_EQ(errorOf([&] { applyMarkup(10.0, p, 1, false); }), err::InvalidArgument) << p;
    // As a markup on cost the same figure is an ordinary price.
    EXPECT_EQ(applyMarkup(10.0, 150.0, 1, true).raw(), 250000);
    EXPECT_EQ(errorOf([] { applyMarkup(10.0, QStringLiteral("abc"), 0, false); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { applyMarkup(QVariant(), 20, 1, true); }), err::InvalidUseOfNull);
}

TEST(Money, MarkupBeyondTheRangeOfCurrencyOverflows)
{
    // Both 9e14 figures fit in Currency but their sum of 1.8e15 does not, so the result needs the
    // range check as well as the inputs. NaN, as text or as a double, counts as a type mismatch
    // and not as an overflow.
    const struct {
        QVariant base, percent, mode;
        int error;
    } cases[] = {
        {9e14, 9e14, 0, err::Overflow}, // once wrapped round to a negative price
        {-9e14, -9e14, 0, err::Overflow},
        {9e14, 20, 1, err::Overflow}, // 1.08e15 as a markup on cost
        {QStringLiteral("1e300"), 1, 0, err::Overflow},
        {QStringLiteral("NaN"), 1, 0, err::TypeMismatch},
        {std::nan(""), 20, 1, err::TypeMismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { applyMarkup(c.base, c.percent, c.mode, true); }), c.error)
            << c.base.toString().toStdString();
    // The largest prices still come out exact to the cent.
    EXPECT_EQ(applyMarkup(900000000000000.0, 1.001, 0, true).raw(), 9000000000000010100LL);
}

} // namespace
} // namespace kx::common
