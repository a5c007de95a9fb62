#pragma once

#include "platform/currency.h"

#include <QVariant>

// Prices, costs, taxes and extensions are rounded here and nowhere else. Every helper works on the
// absolute value and goes through a decimal step of 15 significant digits, so an amount that is
// exactly half a cent in decimal (1.005, held in binary as 1.00499999...) rounds the way a person
// expects; from there the rounding is exact decimal arithmetic, and the result is the double nearest
// to the decimal result, over the whole range of Currency. An amount beyond that range, before or
// after rounding, fails with 6 (Overflow). The rounding helpers give 0 for null and for a value that
// is not numeric (NaN included).
namespace kx::common
{

// Half away from zero to cents: 1.005 gives 1.01, -1.005 gives -1.01.
double roundCents(double value);
double roundCents(const QVariant& value);
double roundCents(Currency value);

// Half away from zero to thousandths.
double roundMills(double value);
double roundMills(const QVariant& value);
double roundMills(Currency value);

// Cents with the company's own addend (setting `roundingAddend`): 0.0099 raises any amount with a
// third or fourth decimal to the next cent, 0 cuts the fraction of a cent off.
double roundCentsAdjusted(double value, double roundingAddend);
double roundCentsAdjusted(const QVariant& value, double roundingAddend);
double roundCentsAdjusted(Currency value, double roundingAddend);

// Up to the next cent when the third decimal is not zero (1.001 gives 1.01, 1.0009 gives 1.00).
double roundUpCents(double value);
double roundUpCents(const QVariant& value);
double roundUpCents(Currency value);

// Up to the next cent when the third or fourth decimal is not zero, the amount first taken to four
// places (1.0001 gives 1.01, 1.00004 gives 1.00).
double ceilCents(double value);
double ceilCents(const QVariant& value);
double ceilCents(Currency value);

// Up to the next whole unit when any of the first four decimals is not zero (2.0001 gives 3).
double ceilWhole(double value);
double ceilWhole(const QVariant& value);
double ceilWhole(Currency value);

// a x b x c rounded to cents (quantity x price x 1, amount x 1 x rate). Null in any factor gives 0;
// a factor that is not numeric fails with 13 (Type mismatch).
Currency extendAmount(double a, double b, double c);
Currency extendAmount(const QVariant& a, const QVariant& b, const QVariant& c);

// The price from a base cost. With mode 1 (the "%" box ticked) percent is a percentage: a markup on
// cost when `markupNotGp` is on, otherwise a gross-profit margin, which must be below 100 (5, Invalid
// argument, rather than a division by zero or a negative price). Any other mode adds percent as an
// amount. The price is raised to the next cent by roundUpCents. Values that are not numeric fail
// with 13, null with 94.
Currency applyMarkup(const QVariant& base, const QVariant& percent, const QVariant& mode, bool markupNotGp);

} // namespace kx::common
