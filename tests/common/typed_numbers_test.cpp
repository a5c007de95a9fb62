/*
 * Checks how typed amounts and rates are read. Both functions return a TypedNumber that holds
 * either a value or a refusal text naming the field, so the loops compare both parts for each row.
 * Amounts may carry a dollar sign and grouping commas, while rates are plain fractions.
 */
#include "common/typed_numbers.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(TypedNumbers, Amounts)
{
    // Which text appears depends on the fault. "-100" is a proper amount apart from its sign and
    // gets the sign text, whereas "+100" gets the general one even where a minus is allowed. A
    // well-formed number over the limit gets the third.
    const QString word = QStringLiteral("Amount: enter an amount in dollars and cents, such as 1,234.50.");
    const QString sign = QStringLiteral("Amount: enter the amount without a sign, such as 1,234.50.");
    const QString large = QStringLiteral("Amount: enter an amount up to 999,999,999.99.");
    const struct {
        const char* text;
        AmountSign sign;
        std::optional<double> value;
        QString refusal;
    } cases[] = {
        {"1,234.50", AmountSign::None, 1234.5, {}},
        {" $1,234,567.5 ", AmountSign::None, 1234567.5, {}},
        {"12.345", AmountSign::None, 12.345, {}},
        {".5", AmountSign::None, 0.5, {}},
        {"0", AmountSign::None, 0.0, {}},
        {"-100", AmountSign::None, std::nullopt, sign},
        {"-$10.5", AmountSign::Minus, -10.5, {}},
        {"+100", AmountSign::Minus, std::nullopt, word},
        {"abc", AmountSign::None, std::nullopt, word},
        {"", AmountSign::None, std::nullopt, word},
        {"1E3", AmountSign::None, std::nullopt, word},
        {"12,34", AmountSign::None, std::nullopt, word},
        {"1.2.3", AmountSign::None, std::nullopt, word},
        {"1000000000", AmountSign::None, std::nullopt, large},
        {"99999999999999999999", AmountSign::None, std::nullopt, large},
    };
    for (const auto& c : cases) {
        const TypedNumber got = typedAmount(QString::fromLatin1(c.text), QStringLiteral("Amount"), c.sign);
        EXPECT_EQ(got.value, c.value) << c.text;
        EXPECT_EQ(got.refusal, c.refusal) << c.text;
    }
}

TEST(TypedNumbers, Rates)
{
    const QString refusal =
        QStringLiteral("Tax Rate: enter a rate from 0 to below 1 as a fraction ( .0575 = 5.75%).");
    // Empty text counts as a rate of 0. 5.75 is refused because it is a percentage and not a
    // fraction, and 1 lies just outside the range. The exponent form 1E-2 is refused although its
    // value would be in range.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {".0575", 0.0575}, {"0.06", 0.06}, {" 0 ", 0.0}, {"", 0.0},    {"5.75", {}},           {"1", {}},
        {"-0.05", {}},     {"abc", {}},    {"6%", {}},   {"1E-2", {}}, {"0.999999", 0.999999},
    };
    for (const auto& c : cases) {
        const TypedNumber got = typedRate(QString::fromLatin1(c.text), QStringLiteral("Tax Rate"));
        EXPECT_EQ(got.value, c.value) << c.text;
        EXPECT_EQ(got.refusal, c.value ? QString() : refusal) << c.text;
    }
}

} // namespace
} // namespace kx::common
