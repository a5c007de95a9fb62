#include "platform/currency.h"

#include "common/common_test.h"
#include "platform/error.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Currency, KeepsFourPlacesAndPrintsRounded)
{
    const struct {
        double in;
        long long raw;
        const char* cents;
    } cases[] = {{1.005, 10050, "1.01"}, {-1.005, -10050, "-1.01"}, {2.675, 26750, "2.68"},
                 {0.00005, 1, "0.00"},   {1234.5678, 12345678, "1234.57"}, {0, 0, "0.00"}};
    for (const auto& c : cases) {
        const Currency v = Currency::fromDouble(c.in);
        EXPECT_EQ(v.raw(), c.raw) << c.in;
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.cents)) << c.in;
    }
    EXPECT_EQ((Currency::fromDouble(0.1) + Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QStringLiteral("12.34")).raw(), 123400);
}

using common::errorOf;

// A text and the number it spells give the same amount: four places, a half to the even neighbour.
TEST(Currency, ParseAndConversionFollowOneRule)
{
    const struct {
        const char* text;
        std::optional<long long> raw; // nullopt: no number
        int error;
    } cases[] = {
        {"0.00005", 0, 0},
        {"0.00015", 2, 0},
        {"-1.00005", -10000, 0},
        {" 12.34 ", 123400, 0},
        {"922337203685477", 9223372036854770000LL, 0},
        {"abc", std::nullopt, 0},
        {"1,005", std::nullopt, 0}, // the shared numeric test takes no thousands separators
        {"", std::nullopt, 0},
        {"nan", std::nullopt, err::TypeMismatch},
        {"inf", std::nullopt, err::Overflow},
        {"1e300", std::nullopt, err::Overflow},
        {"1e400", std::nullopt, err::Overflow},
        {"-1e15", std::nullopt, err::Overflow},
    };
    for (const auto& c : cases) {
        std::optional<Currency> parsed;
        EXPECT_EQ(errorOf([&] { parsed = Currency::parse(QString::fromLatin1(c.text)); }), c.error) << c.text;
        EXPECT_EQ(parsed ? std::optional<long long>(parsed->raw()) : std::nullopt, c.raw) << c.text;
        if (!c.raw) continue;
        const double number = QString::fromLatin1(c.text).toDouble();
        EXPECT_EQ(Currency::fromNumber(number).raw(), *c.raw) << c.text;
        EXPECT_EQ(Currency::fromVariant(number).raw(), *c.raw) << c.text;
    }
}

// Amounts of whole ten-thousandths, which most are, and their nearest neighbours on either side: each
// is the amount its fifteen printed digits spell, as the text of those digits parses.
TEST(Currency, AnAmountAndItsNeighboursAreWhatTheirPrintedDigitsSpell)
{
    std::vector<double> values;
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const std::int64_t scale[] = {100, 10000, 1000000, 100000000, 1000000000000, 999999999999999};
        const auto n = static_cast<std::int64_t>(x % static_cast<std::uint64_t>(scale[x % 6]));
        for (const double v : {static_cast<double>(n) / 10000, -static_cast<double>(n) / 10000})
            for (const double near : {v, std::nextafter(v, 1e300), std::nextafter(v, -1e300)})
                values.push_back(near);
    }
    for (const double v : {0.00005, 0.00015, 0.00025, 1.00005, 99999999999.99995, 99999999999.9999, 1e-4, 5e-5})
        values.push_back(v);
    for (const double v : values) {
        // The fifteen digits written out ("-0.00005"), as a user would type them.
        char buf[40];
        const auto printed = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
        const QByteArray sci(buf, printed.ptr - buf);
        const qsizetype e = sci.indexOf('e');
        QByteArray digits = sci.left(e).replace('.', "");
        while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1); // as few as say the same
        const int exponent = sci.mid(e + 1).toInt();
        QByteArray text = v < 0 ? "-" : "";
        if (exponent < 0)
            text += "0." + QByteArray(-exponent - 1, '0') + digits;
        else if (exponent + 1 < digits.size())
            text += digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
        else
            text += digits + QByteArray(exponent + 1 - digits.size(), '0');
        const auto spelled = Currency::parse(QString::fromLatin1(text));
        ASSERT_TRUE(spelled) << text.constData();
        EXPECT_EQ(Currency::fromNumber(v).raw(), spelled->raw()) << text.constData();
    }
}

TEST(Currency, OverflowAndNotANumberFailInsteadOfWrapping)
{
    const Currency largest = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency smallest = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const struct {
        const char* what;
        std::function<void()> f;
        int error;
    } cases[] = {
        {"fromDouble(1e15)", [] { Currency::fromDouble(1e15); }, err::Overflow},
        {"fromDouble(-1e300)", [] { Currency::fromDouble(-1e300); }, err::Overflow},
        {"fromDouble(inf)", [] { Currency::fromDouble(HUGE_VAL); }, err::Overflow},
        {"fromDouble(NaN)", [] { Currency::fromDouble(std::nan("")); }, err::TypeMismatch},
        {"fromNumber(NaN)", [] { Currency::fromNumber(std::nan("")); }, err::TypeMismatch},
        {"largest + 1", [&] { (void)(largest + Currency::fromRaw(1)); }, err::Overflow},
        {"smallest - 1", [&] { (void)(smallest - Currency::fromRaw(1)); }, err::Overflow},
        {"-smallest", [&] { (void)(-smallest); }, err::Overflow},
        {"largest * 2", [&] { (void)(largest * 2); }, err::Overflow},
        {"+= 1",
         [&] {
             Currency c = largest;
             c += Currency::fromRaw(1);
         },
         err::Overflow},
        {"largest - 1", [&] { (void)(largest - Currency::fromRaw(1)); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.f), c.error) << c.what;
    EXPECT_EQ(Currency::fromNumber(-922337203685477.0).raw(), -9223372036854770000LL);
    EXPECT_EQ(smallest.toString(), QStringLiteral("-922337203685477.58"));
    EXPECT_EQ(largest.toString(4), QStringLiteral("922337203685477.5807"));
}

// The 15 significant digits as the value prints with them: what every conversion into money reads.
DecimalDigits printedDigits(double value)
{
    char buf[32];
    const auto printed =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    DecimalDigits d;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + (*p - '0');
    std::from_chars(p + (p[1] == '+' ? 2 : 1), printed.ptr, d.exponent);
    d.exponent -= 14;
    return d;
}

TEST(Currency, DecimalDigitsAreThePrintedOnes)
{
    std::vector<double> values{1e-5,
                               1e-5 * (1 - 1e-16),
                               9.999999999999999e14,
                               1e15,
                               0.1,
                               0.3,
                               2.675,
                               1.005,
                               9.9999999999999995,
                               99.999999999999986,
                               123456.78901234567,
                               1.0 / 3,
                               4503599627370495.5,
                               1e22,
                               5e-324,
                               0.125,
                               1234567890123.455,
                               -17.90};
    // Every power of ten about the range and its neighbours, exact values whose 16th digit is 5 (half
    // way between two printings), values of few bits at many scales, and random amounts.
    for (int n = -5; n <= 15; ++n) {
        values.push_back(std::pow(10.0, n));
        values.push_back(std::nextafter(std::pow(10.0, n), 0.0));
        values.push_back(std::nextafter(std::pow(10.0, n), 1e300));
    }
    for (std::int64_t k = 0; k < 2000; k += 3) {
        values.push_back(static_cast<double>(100000000000000 + k * 4999) + 0.5);
        values.push_back(static_cast<double>(10000000000000 + k * 4999) + 0.25);
    }
    for (std::uint64_t m = 1; m < 4096; m += 7)
        values.push_back(
            std::ldexp(static_cast<double>((std::uint64_t{1} << 52) + m * 1000003), -3 - int(m % 60)));
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        values.push_back(std::ldexp(static_cast<double>(x >> 11), -53) * std::pow(10.0, int(x % 22) - 6));
        values.push_back(static_cast<double>(static_cast<std::int64_t>(x % 100000000)) / 100 - 500000);
    }
    for (const double v : values) {
        if (v == 0) continue;
        const DecimalDigits want = printedDigits(v);
        const DecimalDigits got = decimalDigits(v);
        ASSERT_EQ(got.digits, want.digits) << v;
        ASSERT_EQ(got.exponent, want.exponent) << v;
    }
}

} // namespace
} // namespace kx
