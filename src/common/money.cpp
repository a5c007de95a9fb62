#include "common/money.h"

#include "platform/convert.h"
#include "platform/error.h"

#include <cmath>
#include <limits>

namespace kx::common
{

namespace
{

// Amounts as the helpers round them: exact decimals, counted in units of 10^-20.
using Units = __int128;
constexpr int Places = 20;

constexpr Units pow10u(int n)
{
    Units p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Currency's largest amount, 922337203685477.5807, in units.
constexpr Units maxUnits = Units{std::numeric_limits<std::int64_t>::max()} * pow10u(Places - 4);
constexpr Units centUnits = pow10u(Places - 2);

[[noreturn]] void failOverflow()
{
    Currency::overflow();
}

// A finite double's 15 significant digits, signed, as units; digits below 10^-20 count for nothing.
// NaN fails with 13, an amount beyond Currency's range with 6.
Units unitsOf(double value)
{
    if (std::isnan(value)) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    if (!std::isfinite(value)) failOverflow();
    if (value == 0) return 0;
    const DecimalDigits d = decimalDigits(value);
    const int shift = d.exponent + Places;
    if (shift > Places + 1) failOverflow(); // at least 10^35: beyond the range
    Units u = 0;
    if (shift >= 0)
        u = Units{d.digits} * pow10u(shift);
    else if (shift > -16)
        u = d.digits / static_cast<std::int64_t>(pow10u(-shift));
    if (u > maxUnits) failOverflow();
    return value < 0 ? -u : u;
}

Units unitsOf(Currency value)
{
    return Units{value.raw()} * pow10u(Places - 4);
}

Units magnitude(Units u)
{
    return u < 0 ? -u : u;
}

// A signed count of 10^-places as the nearest double; 6 when the amount is beyond Currency's range.
double amount(Units count, int places)
{
    if (magnitude(count) * pow10u(Places - places) > maxUnits) failOverflow();
    return decimalValue(static_cast<std::int64_t>(count), -places);
}

// The absolute value plus the addend, cut to `places` decimals, with the sign restored.
Units cutWith(Units value, Units addend, int places)
{
    const Units whole = (magnitude(value) + addend) / pow10u(Places - places);
    return value < 0 ? -whole : whole;
}

// Up to a multiple of `step` ten-thousandths, working on the amount taken to four places (half away
// from zero), so a value that only reaches the step by that rounding (1.00996 is 1.0100) is never
// brought below where it started. A count of ten-thousandths, signed.
Units ceilTo(Units value, std::int64_t step)
{
    const Units unit = pow10u(Places - 4);
    const Units abs = magnitude(value);
    Units t = abs / unit + (abs % unit * 2 >= unit ? 1 : 0);
    t = (t / step + (t % step != 0 ? 1 : 0)) * step;
    return value < 0 ? -t : t;
}

constexpr Units halfCent = centUnits / 2;          // 0.005
constexpr Units halfMill = pow10u(Places - 3) / 2; // 0.0005
constexpr Units upCents = centUnits / 10 * 9;      // 0.009

double orZero(const QVariant& value, double (*helper)(double))
{
    const auto d = value::toNumber(value);
    return d ? helper(*d) : 0;
}

} // namespace

double roundCents(double value)
{
    return std::isnan(value) ? 0 : amount(cutWith(unitsOf(value), halfCent, 2), 2);
}
double roundMills(double value)
{
    return std::isnan(value) ? 0 : amount(cutWith(unitsOf(value), halfMill, 3), 3);
}
double roundUpCents(double value)
{
    return std::isnan(value) ? 0 : amount(cutWith(unitsOf(value), upCents, 2), 2);
}
double roundCentsAdjusted(double value, double roundingAddend)
{
    return std::isnan(value) ? 0 : amount(cutWith(unitsOf(value), unitsOf(roundingAddend), 2), 2);
}
double ceilCents(double value)
{
    return std::isnan(value) ? 0 : amount(ceilTo(unitsOf(value), 100), 4);
}
double ceilWhole(double value)
{
    return std::isnan(value) ? 0 : amount(ceilTo(unitsOf(value), 10000), 4);
}

double roundCents(Currency value)
{
    return amount(cutWith(unitsOf(value), halfCent, 2), 2);
}
double roundMills(Currency value)
{
    return amount(cutWith(unitsOf(value), halfMill, 3), 3);
}
double roundUpCents(Currency value)
{
    return amount(cutWith(unitsOf(value), upCents, 2), 2);
}
double roundCentsAdjusted(Currency value, double roundingAddend)
{
    return amount(cutWith(unitsOf(value), unitsOf(roundingAddend), 2), 2);
}
double ceilCents(Currency value)
{
    return amount(ceilTo(unitsOf(value), 100), 4);
}
double ceilWhole(Currency value)
{
    return amount(ceilTo(unitsOf(value), 10000), 4);
}

double roundCents(const QVariant& value)
{
    return orZero(value, roundCents);
}
double roundMills(const QVariant& value)
{
    return orZero(value, roundMills);
}
double roundUpCents(const QVariant& value)
{
    return orZero(value, roundUpCents);
}
double ceilCents(const QVariant& value)
{
    return orZero(value, ceilCents);
}
double ceilWhole(const QVariant& value)
{
    return orZero(value, ceilWhole);
}

double roundCentsAdjusted(const QVariant& value, double roundingAddend)
{
    const auto d = value::toNumber(value);
    return d ? roundCentsAdjusted(*d, roundingAddend) : 0;
}

Currency extendAmount(double a, double b, double c)
{
    return value::toCurrency(roundCents(a * b * c));
}

Currency extendAmount(const QVariant& a, const QVariant& b, const QVariant& c)
{
    // Null in a product gives null, which rounds to 0.
    if (a.isNull() || b.isNull() || c.isNull()) return {};
    return extendAmount(value::toDouble(a), value::toDouble(b), value::toDouble(c));
}

Currency applyMarkup(const QVariant& base, const QVariant& percent, const QVariant& mode, bool markupNotGp)
{
    Currency price;
    if (value::toNumber(mode) == 1.0) {
        const double b = value::toDouble(base);
        const double p = value::toDouble(percent);
        if (markupNotGp) {
            price = value::toCurrency(b * (1 + p / 100));
        } else {
            if (p >= 100)
                throw Error(
                    err::InvalidArgument,
                    QStringLiteral("A gross profit of %1 % gives no price: the margin must be below 100 %.")
                        .arg(value::numberText(p)));
            price = value::toCurrency(b / (1 - p / 100));
        }
    } else {
        price = value::toCurrency(base) + value::toCurrency(percent);
    }
    // Raised in cents of the amount itself, so a price beyond 2^53 ten-thousandths keeps its cents.
    const Units cents = cutWith(unitsOf(price), upCents, 2);
    if (magnitude(cents) * centUnits > maxUnits) failOverflow();
    return Currency::fromRaw(static_cast<std::int64_t>(cents) * 100);
}

} // namespace kx::common
