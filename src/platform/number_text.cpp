/*
 * Reads text as a double in one left-to-right pass. Outer blanks and the sign come off first, the
 * non-finite words are tried next, and the rest is copied into an ASCII buffer for
 * std::from_chars. The sign stays out of the buffer and is applied to the result at the end. When
 * the conversion reports a value out of range, the same buffer is measured again to tell too large
 * from too small.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kx
{

namespace
{

// Compares with the ASCII digits because QChar::isDigit also accepts digits of other scripts,
// which would not survive the narrowing to char in readNumber.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The words other programs write for floating-point values that are no finite number.
std::optional<double> nonFiniteWord(QStringView word)
{
    if (word.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (word.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0 ||
        word.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0)
        return HUGE_VAL;
    return std::nullopt;
}

// Whether a number written as digits, point and exponent ("0.00012e-3") is at least 1: its decimal
// order of magnitude, with the exponent taken as far as it matters.
bool beyondOne(const std::string& digits)
{
    const std::size_t e = digits.find('e');
    const std::string mantissa = digits.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return false;
    // The mantissa lies below ten to the power of order and not below a tenth of that: "123.4"
    // gives 3, and "0.00012" gives -3 (first 5, point 1). So order plus exponent above 0 means at
    // least 1; "1e400" gives 1 + 400.
    long long order =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t k = e + 1;
        const bool minus = k < digits.size() && digits[k] == '-';
        if (k < digits.size() && (digits[k] == '-' || digits[k] == '+')) ++k;
        // The cap keeps a long run of exponent digits from overflowing the integer.
        for (; k < digits.size(); ++k)
            exponent = std::min(exponent * 10 + (digits[k] - '0'), 1000000000LL);
        if (minus) exponent = -exponent;
    }
    return order + exponent > 0;
}

} // namespace

std::optional<double> readNumber(QStringView t, bool thousandsSeparators)
{
    qsizetype i = 0, end = t.size();
    while (i < end && t[i] == QLatin1Char(' '))
        ++i;
    while (end > i && t[end - 1] == QLatin1Char(' '))
        --end;
    if (i == end) return std::nullopt;

    std::string digits; // short numbers stay in the string's own buffer
    bool negative = false;
    // from_chars takes no leading "+", so the sign must not reach the buffer.
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) negative = t[i++] == QLatin1Char('-');
    if (const auto word = nonFiniteWord(t.mid(i, end - i))) return negative ? -*word : *word;
    bool anyDigit = false, point = false;
    for (; i < end; ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            digits += static_cast<char>(c.unicode());
            anyDigit = true;
        } else if (thousandsSeparators && c == QLatin1Char(',') && anyDigit && !point) {
            continue;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += '.';
        } else {
            break;
        }
    }
    // Stops a lone sign or "."; ".5" and "5." have a digit and go on.
    if (!anyDigit) return std::nullopt;
    if (i < end && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        digits += 'e';
        ++i;
        if (i < end && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            digits += static_cast<char>(t[i++].unicode());
        bool expDigit = false;
        for (; i < end && isAsciiDigit(t[i]); ++i) {
            digits += static_cast<char>(t[i].unicode());
            expDigit = true;
        }
        if (!expDigit) return std::nullopt;
    }
    // Anything left over, as in "12x", "1 2" or "1.2.3", makes the whole text no number.
    if (i != end) return std::nullopt;
    double d = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    // from_chars moves ptr past the number even when its value is out of range, so this test can
    // come before the range test.
    if (ptr != digits.data() + digits.size()) return std::nullopt;
    // Too small to hold reads as 0; too large is beyond every number.
    if (ec == std::errc::result_out_of_range)
        d = beyondOne(digits) ? HUGE_VAL : 0;
    else if (ec != std::errc())
        return std::nullopt;
    if (d == 0) return 0.0; // "-0" is plain zero
    return negative ? -d : d;
}

} // namespace kx
