#pragma once

#include <QString>
#include <optional>

// Amounts and rates as a clerk types them into a box, and the words a box refuses them with. One
// reading for every box, so that "1,234.50" is the same amount wherever it is typed and a refusal
// always names the box and says what it takes.
namespace kx::common
{

struct TypedNumber {
    std::optional<double> value; // what was typed, when the box takes it
    QString refusal;             // otherwise why not: "<box>: enter ..."
};

enum class AmountSign { None, Minus };

// The largest amount a money box takes unless it says otherwise: nine digits of dollars.
inline constexpr double kLargestTypedAmount = 999999999.99;

// An amount: blanks around, an optional "$", digits with "," between groups of three ("1,234.50") and
// at most one "."; with AmountSign::Minus a leading "-" as well. Letters, exponents, "+" and a
// blank box are refused, as is an amount above `largest`. The value is as typed, not rounded.
TypedNumber typedAmount(const QString& text, const QString& box, AmountSign sign = AmountSign::None,
                        double largest = kLargestTypedAmount);

// A rate kept as a fraction (.0575 is 5.75 %): digits with at most one ".", from 0 up to but not
// including 1, so that 5.75 typed for 5.75 % is refused rather than taken as 575 %. A blank box
// is 0 (no rate).
TypedNumber typedRate(const QString& text, const QString& box);

// What a rate box takes, for its caption or hint: "( .0575 = 5.75%)".
QString rateHint();

} // namespace kx::common
