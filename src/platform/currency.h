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

// Money as a 64-bit count of ten-thousandths, like the original Currency type.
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
    static Currency fromDouble(double value); // rounds half away from zero to four places
    static Currency fromVariant(const QVariant& value);
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    QVariant toVariant() const { return QVariant(toDouble()); }
    QString toString(int decimals = 2) const; // plain, '.' separator, rounded half away from zero

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency& operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace kx
