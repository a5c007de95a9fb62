#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kx::common {

// The numeric test of the original platform: blanks around, an optional sign, digits with thousands
// separators, a decimal point, an exponent. Empty text and null are not numeric.
bool isNumeric(const QVariant& value);
// The number a numeric value stands for; nullopt when it is not numeric.
std::optional<double> toNumber(const QVariant& value);

// Whole-number conversions round half to even (2.5 gives 2, 3.5 gives 4) and fail with 6 (Overflow)
// outside the target's range; a value that is not numeric fails with 13 (Type mismatch), null with 94.
std::int16_t toInteger(const QVariant& value);
std::int32_t toLong(const QVariant& value);
std::int16_t toInteger(double value);
std::int32_t toLong(double value);
// Currency: four places, half away from zero after a 15-digit decimal step; 6 outside its range.
Currency toCurrency(const QVariant& value);
double toDouble(const QVariant& value);

// A date typed as month/day/year ("12/31/2026", "12-31-26", "1/5/2027"), as ISO ("2026-12-31"), or
// with the month's name ("Dec 31 2026", "December 31, 2026"). Two-digit years 00-29 are 2000-2029,
// 30-99 are 1930-1999. nullopt when the text is no date.
std::optional<QDate> toDate(const QVariant& value);

} // namespace kx::common
