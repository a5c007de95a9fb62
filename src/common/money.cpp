#include "common/money.h"

#include "platform/convert.h"
#include "platform/error.h"

#include <cmath>

namespace kx::common
{

namespace
{

// Absolute value plus the addend, scaled, taken to 15 significant digits, the fraction cut off,
// scaled back with the sign restored. The division of a whole number by the scale is the nearest
// double to the decimal result.
double roundWith(double x, double addend, double scale)
{
    if (!std::isfinite(x)) return 0;
    const double whole = std::trunc(decimal15((std::fabs(x) + addend) * scale));
    if (whole == 0) return 0;
    return (x < 0 ? -whole : whole) / scale;
}

// The absolute value to four places, half away from zero, as a whole count of ten-thousandths.
double tenThousandths(double x)
{
    return std::round(decimal15(std::fabs(x) * 10000));
}

// Rounds up to a multiple of `step` ten-thousandths. Works on the four-place amount itself, so a
// value that only reaches the step by that rounding (1.00996 formats as 1.0100) is never brought
// below where it started.
double ceilTo(double x, double step)
{
    if (!std::isfinite(x)) return 0;
    const double t = tenThousandths(x);
    const double rest = std::fmod(t, step);
    const double units = (t - rest) / step + (rest != 0 ? 1 : 0);
    if (units == 0) return 0;
    const double result = units * step / 10000;
    return x < 0 ? -result : result;
}

double orZero(const QVariant& value, double (*helper)(double))
{
    const auto d = value::toNumber(value);
    return d ? helper(*d) : 0;
}

} // namespace

double roundCents(double value)
{
    return roundWith(value, 0.005, 100);
}
double roundMills(double value)
{
    return roundWith(value, 0.0005, 1000);
}
double roundUpCents(double value)
{
    return roundWith(value, 0.009, 100);
}
double roundCentsAdjusted(double value, double roundingAddend)
{
    return roundWith(value, roundingAddend, 100);
}
double ceilCents(double value)
{
    return ceilTo(value, 100);
}
double ceilWhole(double value)
{
    return ceilTo(value, 10000);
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
    return value::toCurrency(roundUpCents(price.toDouble()));
}

} // namespace kx::common
