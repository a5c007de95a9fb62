#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kx::value
{

// The shared numeric test: blanks (spaces) around, an optional sign, digits with at most one decimal
// point, an optional exponent ("1E3"); no thousands separators ("1,005" is not numeric). Null, empty
// text, dates, any other text and numbers no double holds ("1E400", NaN) are not numeric; a yes/no
// value is (-1 or 0).
bool isNumeric(const QVariant& value);
// The number a numeric value stands for; nullopt when it is not numeric.
std::optional<double> toNumber(const QVariant& value);
// The platform's own numeric test, which the option rows are read with: as toNumber, but thousands
// separators after the first digit are taken ("1,234.5"), and a value that spells a number no double
// holds fails instead of being no number: 6 (Overflow) for "1E400" or "Inf", 13 (Type mismatch) for
// "NaN" (texts or floating-point values alike).
std::optional<double> toPlatformNumber(const QVariant& value);

// Whole-number conversions as the platform did them: half to even (2.5 gives 2, 3.5 gives 4),
// 6 (Overflow) outside the target's range (also for a text such as "1E400"), 13 (Type mismatch) for
// a value that is not numeric or NaN and 94 (Invalid use of Null) for null, so a caller can leave a
// setting alone on a null field.
std::int16_t toInteger(const QVariant& value);
std::int32_t toLong(const QVariant& value);
std::int16_t toInteger(double value);
std::int32_t toLong(double value);
// The shared field-value helper: `fallback` (0 for the callers that want the helper of that name)
// for null or a value that is not numeric, otherwise as toLong above, overflow included.
std::int32_t toLong(const QVariant& value, std::int32_t fallback);
// Currency: four places, half to even after the 15-digit decimal step (Currency::fromNumber); 6
// outside its range, 13 and 94 as above.
Currency toCurrency(const QVariant& value);
Currency toCurrency(double value);
double toDouble(const QVariant& value);

// The text form of a number: up to 15 significant digits, "." as the point, no thousands separators
// or trailing zeros, exponent form for very small or large magnitudes (1E-05, 1E+15).
QString numberText(double value);
// A field value as text: null gives "", numbers their text form, yes/no "True" or "False", dates as
// m/d/yyyy (with h:mm:ss AM/PM when a time other than midnight is kept).
QString toText(const QVariant& value);
// A value taken as text where text is required: null fails with 94
// (Invalid use of Null) instead of reading as "".
QString requireText(const QVariant& value);

// A date typed as month/day/year ("12/31/2026", "12-31-26", "1/5/2027"), as ISO ("2026-12-31"), or
// with the month's name ("Dec 31 2026", "December 31, 2026", "31-Dec-2026"); a time after it is
// allowed and ignored. Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999. nullopt when the
// text is no date.
std::optional<QDate> toDate(const QVariant& value);

} // namespace kx::value
