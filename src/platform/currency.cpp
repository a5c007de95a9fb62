#include "platform/currency.h"

#include "platform/error.h"
#include "platform/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kx {

namespace {

constexpr double pow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^0 to 10^19, every power of ten a 64-bit count holds.
constexpr std::array<std::uint64_t, 20> pow10u64 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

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
    // Most amounts are a whole number of ten-thousandths n/10^4 with n below 10^15: such a decimal has
    // at most 15 significant digits, so it is what value reads as to 15 digits, and nothing is rounded.
    // Found by a multiplication, and proven by the division back, which gives value only for that n.
    const double scaled = value * 10000.0;
    if (scaled > -1e15 && scaled < 1e15) {
        const auto n = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (static_cast<double>(n) / 10000.0 == value) return Currency::fromRaw(n);
    }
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

namespace
{
// The 15 digits of |value| in [1e-5, 1e15), where money and rates are, worked out exactly: |value| is
// m x 2^-s for whole m and s, so |value| x 10^k is the whole m x 10^k shifted s places down, rounded
// half to even as printing it to 15 digits rounds. Printing it costs twenty times as much, and this
// runs for every amount turned into money.
std::optional<DecimalDigits> decimalDigitsExactly(double value)
{
    const double a = std::fabs(value);
    if (!(a >= 1e-5 && a < 1e15)) return std::nullopt;
    int binary = 0;
    const double fraction = std::frexp(a, &binary); // a = fraction x 2^binary, fraction in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - binary; // a = mantissa / 2^shift, shift from 3 up to 70 in this range
    // floor(log10 a) is that of 2^(binary - 1) or one more: 78913 / 2^18 is just below log10 2.
    int decimal = ((binary - 1) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - decimal; // 0 to 19, as decimal is from -5 to 14 (one less at first)
        if (k < 0 || k > 19 || shift <= 0) return std::nullopt;
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * pow10u64[k];
        const unsigned __int128 one = 1;
        auto digits = static_cast<std::uint64_t>(product >> shift);
        const unsigned __int128 rest = product & ((one << shift) - 1);
        const unsigned __int128 half = one << (shift - 1);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        if (digits >= 1000000000000000ULL) {
            ++decimal;
        } else if (digits < 100000000000000ULL) {
            --decimal;
        } else {
            return DecimalDigits{static_cast<std::int64_t>(digits), decimal - 14};
        }
    }
    return std::nullopt;
}
} // namespace

DecimalDigits decimalDigits(double value)
{
    if (const auto exact = decimalDigitsExactly(value)) return *exact;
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
