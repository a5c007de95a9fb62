#include "platform/convert.h"

#include "common/common_test.h"
#include <QDateTime>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(Convert, NumericTest)
{
    const struct {
        QVariant value;
        std::optional<double> number;
    } cases[] = {
        {QStringLiteral("12"), 12},
        {QStringLiteral(" 12 "), 12},
        {QStringLiteral("-1.5"), -1.5},
        {QStringLiteral("+3"), 3},
        {QStringLiteral("1E3"), 1000},
        {QStringLiteral("1e-2"), 0.01},
        // The shared test takes no thousands separators; only the option rows read them.
        {QStringLiteral("1,000.50"), std::nullopt},
        {QStringLiteral("1,005"), std::nullopt},
        {QStringLiteral("1."), 1},
        {QStringLiteral(".5"), 0.5},
        {QStringLiteral("-0"), 0},
        {5, 5},
        {2.5, 2.5},
        {true, -1},
        {false, 0},
        {QString(), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
        {QStringLiteral("1e"), std::nullopt},
        {QStringLiteral("12abc"), std::nullopt},
        {QStringLiteral("1.2.3"), std::nullopt},
        {QStringLiteral(",5"), std::nullopt},
        {QStringLiteral("1.000,5"), std::nullopt},
        {QStringLiteral("\t5"), std::nullopt},
        {QStringLiteral("1e400"), std::nullopt},
        {QStringLiteral("1e-400"), 0},
        {QStringLiteral("NaN"), std::nullopt},
        {QStringLiteral("-inf"), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {QStringLiteral("٣"), std::nullopt},
        {QVariant(), std::nullopt},
        {QDate(2026, 1, 1), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto n = value::toNumber(c.value);
        EXPECT_EQ(n, c.number) << c.value.toString().toStdString();
        EXPECT_EQ(value::isNumeric(c.value), c.number.has_value()) << c.value.toString().toStdString();
    }
}

TEST(Convert, WholeNumbersRoundHalfToEven)
{
    const struct {
        QVariant value;
        int whole;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {QStringLiteral("2.5"), 2},
                 {2.51, 3},
                 {-0.5, 0},
                 {QStringLiteral(" 12 "), 12},
                 {-32768.5, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(value::toInteger(c.value), c.whole) << c.value.toString().toStdString();
        EXPECT_EQ(value::toLong(c.value), c.whole) << c.value.toString().toStdString();
        EXPECT_EQ(value::toLong(c.value, 0), c.whole) << c.value.toString().toStdString();
    }
    EXPECT_EQ(value::toLong(QStringLiteral("40000")), 40000);
    EXPECT_EQ(errorOf([] { value::toInteger(QStringLiteral("40000")); }), err::Overflow);
    EXPECT_EQ(errorOf([] { value::toInteger(32767.5); }), err::Overflow);
    EXPECT_EQ(errorOf([] { value::toLong(3e9); }), err::Overflow);
    EXPECT_EQ(errorOf([] { value::toLong(QVariant(2147483648.0)); }), err::Overflow);
}

TEST(Convert, StrictConversionsFailOnNullAndText)
{
    EXPECT_EQ(errorOf([] { value::toInteger(QVariant()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { value::toLong(QVariant()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { value::toDouble(QVariant()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { value::toCurrency(QVariant()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { value::toInteger(QStringLiteral("abc")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { value::toLong(QStringLiteral("12abc")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { value::toCurrency(QString()); }), err::TypeMismatch);

    // Every reader agrees with the numeric test, and a number no double holds is an error of its own.
    const struct {
        QVariant value;
        int error;
    } cases[] = {{QStringLiteral("1,005"), err::TypeMismatch},
                 {QStringLiteral("1,234.5"), err::TypeMismatch},
                 {QStringLiteral("NaN"), err::TypeMismatch},
                 {std::nan(""), err::TypeMismatch},
                 {QStringLiteral("1e400"), err::Overflow},
                 {QStringLiteral(" -Inf "), err::Overflow},
                 {std::numeric_limits<double>::infinity(), err::Overflow}};
    for (const auto& c : cases) {
        const std::string what = c.value.toString().toStdString();
        EXPECT_EQ(errorOf([&] { value::toInteger(c.value); }), c.error) << what;
        EXPECT_EQ(errorOf([&] { value::toLong(c.value); }), c.error) << what;
        EXPECT_EQ(errorOf([&] { value::toDouble(c.value); }), c.error) << what;
        EXPECT_EQ(errorOf([&] { value::toCurrency(c.value); }), c.error) << what;
        EXPECT_EQ(value::toLong(c.value, 0), 0) << what; // the shared helper: not a number
    }
}

// The option rows' own test: thousands separators count, and what no double holds is refused.
TEST(Convert, PlatformNumber)
{
    const struct {
        QVariant value;
        std::optional<double> number;
        int error;
    } cases[] = {
        {QStringLiteral("1,005"), 1005, 0},
        {QStringLiteral(" 1,000.50 "), 1000.5, 0},
        {QStringLiteral("-2.5"), -2.5, 0},
        {7, 7, 0},
        {QStringLiteral(",5"), std::nullopt, 0},
        {QStringLiteral("1.000,5"), std::nullopt, 0},
        {QStringLiteral("abc"), std::nullopt, 0},
        {QVariant(), std::nullopt, 0},
        {QStringLiteral("1e400"), std::nullopt, err::Overflow},
        {QStringLiteral("Infinity"), std::nullopt, err::Overflow},
        {std::numeric_limits<double>::infinity(), std::nullopt, err::Overflow},
        {QStringLiteral("NaN"), std::nullopt, err::TypeMismatch},
        {std::nan(""), std::nullopt, err::TypeMismatch},
    };
    for (const auto& c : cases) {
        const std::string what = c.value.toString().toStdString();
        EXPECT_EQ(errorOf([&] { EXPECT_EQ(value::toPlatformNumber(c.value), c.number) << what; }), c.error) << what;
    }
}

// The shared helper: 0 for null and for text that is no number; overflow still reaches the caller.
TEST(Convert, LongWithFallback)
{
    EXPECT_EQ(value::toLong(QVariant(), 0), 0);
    EXPECT_EQ(value::toLong(QStringLiteral("12abc"), 0), 0);
    EXPECT_EQ(value::toLong(QStringLiteral(" 12 "), 0), 12);
    EXPECT_EQ(value::toLong(QStringLiteral("abc"), -1), -1);
    EXPECT_EQ(errorOf([] { value::toLong(QStringLiteral("1e10"), 0); }), err::Overflow);
}

TEST(Convert, CurrencyKeepsFourPlacesHalfToEven)
{
    const struct {
        QVariant value;
        long long raw;
    } cases[] = {{1.00005, 10000},
                 {1.00015, 10002},
                 {-1.00005, -10000},
                 {2.675, 26750},
                 {QStringLiteral("12.34"), 123400},
                 {QStringLiteral(" 1234.5 "), 12345000},
                 {QStringLiteral("0.00005"), 0},
                 {900000000000000.0, 9000000000000000000LL},
                 {true, -10000}};
    for (const auto& c : cases)
        EXPECT_EQ(value::toCurrency(c.value).raw(), c.raw) << c.value.toString().toStdString();
    EXPECT_EQ(errorOf([] { value::toCurrency(1e15); }), err::Overflow);
    EXPECT_EQ(errorOf([] { value::toCurrency(-1e15); }), err::Overflow);
    // The whole range is exact, at both ends.
    EXPECT_EQ(value::toCurrency(-922337203685477.0).raw(), -9223372036854770000LL);
    EXPECT_EQ(value::toCurrency(123456789012.345).raw(), 1234567890123450LL);
}

TEST(Convert, TextFormOfNumbersAndValues)
{
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0.00001, "1E-05"}, {1.5e-7, "1.5E-07"},
                   {1e15, "1E+15"},    {123456789012345, "123456789012345"},
                   {0.1 + 0.2, "0.3"}, {-12.5, "-12.5"},
                   {100, "100"},       {0.0001, "0.0001"},
                   {-0.0, "0"},        {2.0 / 3, "0.666666666666667"}};
    for (const auto& c : numbers)
        EXPECT_EQ(value::numberText(c.value), QString::fromLatin1(c.text)) << c.value;

    EXPECT_EQ(value::toText(QVariant()), QString());
    EXPECT_EQ(value::toText(true), QStringLiteral("True"));
    EXPECT_EQ(value::toText(5), QStringLiteral("5"));
    EXPECT_EQ(value::toText(12.50), QStringLiteral("12.5"));
    EXPECT_EQ(value::toText(QDate(2026, 3, 5)), QStringLiteral("3/5/2026"));
    EXPECT_EQ(value::toText(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))), QStringLiteral("3/5/2026 2:07:09 PM"));
    EXPECT_EQ(value::toText(QStringLiteral(" abc ")), QStringLiteral(" abc "));
}

TEST(Convert, Dates)
{
    const struct {
        QVariant value;
        QDate date;
    } cases[] = {
        {QStringLiteral("12/31/2026"), QDate(2026, 12, 31)},
        {QStringLiteral("12-31-26"), QDate(2026, 12, 31)},
        {QStringLiteral("1/5/2027"), QDate(2027, 1, 5)},
        {QStringLiteral("1/1/29"), QDate(2029, 1, 1)},
        {QStringLiteral("1/1/30"), QDate(1930, 1, 1)},
        {QStringLiteral("2026-12-31"), QDate(2026, 12, 31)},
        {QStringLiteral("2026-12-31 10:30:00"), QDate(2026, 12, 31)},
        {QStringLiteral("12/31/2026 10:30 PM"), QDate(2026, 12, 31)},
        {QStringLiteral("Dec 31 2026"), QDate(2026, 12, 31)},
        {QStringLiteral("December 31, 2026"), QDate(2026, 12, 31)},
        {QStringLiteral("Sept 1, 2026"), QDate(2026, 9, 1)},
        {QStringLiteral("31-Dec-2026"), QDate(2026, 12, 31)},
        {QDate(2026, 2, 3), QDate(2026, 2, 3)},
        {QDateTime(QDate(2026, 2, 3), QTime(23, 59)), QDate(2026, 2, 3)},
        // No date:
        {QStringLiteral("13/01/2026"), QDate()},
        {QStringLiteral("2/30/2026"), QDate()},
        {QStringLiteral("2026-02-30"), QDate()},
        {QStringLiteral("2026-02-30 10:30:00"), QDate()},
        {QStringLiteral("12/31-2026"), QDate()},
        {QStringLiteral("2026-12-31 garbage"), QDate()},
        {QStringLiteral("Decem 31 2026"), QDate()},
        {QStringLiteral("abc"), QDate()},
        {QString(), QDate()},
        {QVariant(), QDate()},
        {45000, QDate()},
        {QVariant(QDate()), QDate()},
    };
    for (const auto& c : cases) {
        const auto d = value::toDate(c.value);
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.value.toString().toStdString();
        EXPECT_EQ(d.has_value(), c.date.isValid()) << c.value.toString().toStdString();
    }
}

} // namespace
} // namespace kx::common
