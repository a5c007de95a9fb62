#include "platform/currency.h"

#include "platform/error.h"
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kx {

namespace {

constexpr double pow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::int64_t pow10i(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// |value| x 10^4 from its 15 significant digits, the dropped digits rounded as asked. Beyond the
// range of a count of ten-thousandths: 6. A negative amount may reach 2^63.
Currency fromDigits(double value, bool halfEven)
{
    if (std::isnan(value)) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    if (!std::isfinite(value)) Currency::overflow();
    if (value == 0) return {};
    const DecimalDigits d = decimalDigits(value);
    const int shift = d.exponent + 4;
    unsigned __int128 count = 0;
    if (shift > 19) {
        Currency::overflow();
    } else if (shift >= 0) {
        count = static_cast<unsigned __int128>(d.digits) * static_cast<std::uint64_t>(pow10i(shift));
    } else if (shift >= -15) {
        const std::int64_t unit = pow10i(-shift);
        std::int64_t q = d.digits / unit;
        const std::int64_t twice = 2 * (d.digits % unit);
        if (twice > unit || (twice == unit && (!halfEven || q % 2 != 0))) ++q;
        count = static_cast<unsigned __int128>(q);
    } // else: below half of a ten-thousandth
    const auto limit =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (value < 0 ? 1 : 0);
    if (count > limit) Currency::overflow();
    if (value < 0) return Currency::fromRaw(static_cast<std::int64_t>(-static_cast<__int128>(count)));
    return Currency::fromRaw(static_cast<std::int64_t>(count));
}

} // namespace

double decimal15(double value)
{
    char buf[32];
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    double result = value;
    std::from_chars(buf, printed.ptr, result);
    return result;
}

DecimalDigits decimalDigits(double value)
{
    char buf[32];
    const auto printed =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    DecimalDigits d;
    const char* p = buf;
    for (; p != printed.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + (*p - '0');
    if (p != printed.ptr) {
        ++p;
        if (p != printed.ptr && *p == '+') ++p;
        std::from_chars(p, printed.ptr, d.exponent);
    }
    d.exponent -= 14;
    return d;
}

double decimalValue(std::int64_t number, int power)
{
    if (number == 0) return 0;
    // Both factors exact as doubles: one multiplication or division rounds once.
    constexpr std::int64_t exact = std::int64_t{1} << 53;
    if (number > -exact && number < exact) {
        if (power >= 0 && power <= 22) return static_cast<double>(number) * pow10d[power];
        if (power < 0 && power >= -22) return static_cast<double>(number) / pow10d[-power];
    }
    char buf[48];
    auto end = std::to_chars(buf, buf + 24, number).ptr;
    *end++ = 'e';
    end = std::to_chars(end, buf + sizeof buf, power).ptr;
    // Beyond the range of a double: too small is 0, too large infinite.
    double result = power < 0 ? 0 : (number < 0 ? -HUGE_VAL : HUGE_VAL);
    std::from_chars(buf, end, result);
    return result;
}

void Currency::overflow()
{
    throw Error(err::Overflow, QStringLiteral("Overflow"));
}

Currency Currency::fromNumber(double value)
{
    return fromDigits(value, true);
}

Currency Currency::fromDouble(double value)
{
    return fromDigits(value, false);
}

Currency Currency::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.typeId() == QMetaType::QString) return parse(value.toString()).value_or(Currency());
    return fromNumber(value.toDouble());
}

std::optional<Currency> Currency::parse(const QString& text)
{
    const auto d = readNumber(text);
    if (!d) return std::nullopt;
    return fromNumber(*d);
}

QString Currency::toString(int decimals) const
{
    std::int64_t div = 1;
    for (int i = decimals; i < 4; ++i) div *= 10;
    // Unsigned, so the most negative amount has a magnitude too.
    std::uint64_t v = m_raw < 0 ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
    const bool neg = m_raw < 0;
    v = v / div + (v % div >= static_cast<std::uint64_t>(div + 1) / 2 ? 1 : 0);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    QString s = QString::number(v / unit);
    if (decimals > 0) s += QLatin1Char('.') + QString::number(v % unit).rightJustified(decimals, '0');
    return neg && v != 0 ? QLatin1Char('-') + s : s;
}

} // namespace kx
