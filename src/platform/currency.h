#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace kx {

// The value rounded to 15 significant decimal digits and read back. Removes the noise of binary
// fractions (1.005 is held as 1.00499999...) before a decimal rounding step.
double decimal15(double value);

// |value| (finite, not zero) to 15 significant decimal digits, held exactly: digits x 10^exponent,
// the digits from 10^14 up to below 10^15. The decimal reading of decimal15, for exact arithmetic.
struct DecimalDigits {
    std::int64_t digits = 0;
    int exponent = 0;
};
DecimalDigits decimalDigits(double value);

// number x 10^power as the double nearest to that decimal number: 0 or infinite beyond a double's
// range.
double decimalValue(std::int64_t number, int power);

// Money as a 64-bit count of ten-thousandths: four decimal places, exact in sums.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // The platform's conversion of a number: its 15 significant digits (decimal15) taken to four
    // places, a half to the even neighbour (1.00005 gives 1.0000, 1.00015 gives 1.0002). Fails with
    // 6 (Overflow) beyond the range, infinities included, and 13 (Type mismatch) for NaN.
    static Currency fromNumber(double value);
    // As fromNumber, but a half goes away from zero (0.00005 gives 0.0001).
    static Currency fromDouble(double value);
    // Null and text that is no number give 0; numbers and numeric text convert as fromNumber.
    static Currency fromVariant(const QVariant& value);
    // Text read with the shared numeric test (readNumber) and converted as fromNumber, so a text and
    // the number it spells give the same amount. nullopt when the text is no number; "1E300" and
    // "Inf" fail with 6, "NaN" with 13.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const
    {
        // Up to 2^53 the count is exact as a double and one division rounds once.
        constexpr std::int64_t exact = std::int64_t{1} << 53;
        return m_raw > -exact && m_raw < exact ? static_cast<double>(m_raw) / Scale : decimalValue(m_raw, -4);
    }
    QVariant toVariant() const { return QVariant(toDouble()); }
    QString toString(int decimals = 2) const; // plain, '.' separator, rounded half away from zero

    // Arithmetic beyond the range fails with 6 (Overflow) rather than wrapping round.
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r)) overflow();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r)) overflow();
        return fromRaw(r);
    }
    constexpr Currency operator-() const { return Currency() - *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr Currency operator*(std::int64_t n) const
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(m_raw, n, &r)) overflow();
        return fromRaw(r);
    }
    constexpr auto operator<=>(const Currency&) const = default;

    [[noreturn]] static void overflow();

private:
    std::int64_t m_raw = 0;
};

} // namespace kx
