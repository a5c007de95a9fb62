/*
 * Turns loosely typed QVariant values into numbers, currency amounts and dates. Numeric
 * conversions meet in toNumber, which reads number types directly and passes other values as text
 * to parseNumber; the throwing conversions reach it through numberOrFail, so absent and
 * non-numeric input fail the same way for each of them. Dates take their own path and answer
 * nullopt instead of throwing.
 */
#include "common/convert.h"

#include "platform/error.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kx::common {

namespace {

// Returns the number of a numeric text; the grammar of the platform's numeric test.
std::optional<double> parseNumber(const QString& raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QString digits;
    digits.reserve(t.size());
    int i = 0;
    // A sign counts only when it touches what follows: "- 5" stops the loop at the blank with no
    // digit seen and is refused.
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) digits += t[i++];
    bool anyDigit = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            digits += c;
            anyDigit = true;
        } else if (c == QLatin1Char(',') && !point) {
            continue; // thousands separator
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        QString exp = QStringLiteral("e");
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) exp += t[i++];
        bool expDigit = false;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            exp += t[i];
            expDigit = true;
        }
        if (!expDigit) return std::nullopt;
        digits += exp;
    }
    if (i != t.size()) return std::nullopt;
    bool ok = false;
    // A number too large for a double, such as "1e999", counts as not numeric, so numberOrFail
    // reports a type mismatch for it and not an overflow.
    const double d = digits.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

double numberOrFail(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    if (const auto d = toNumber(value)) return *d;
    throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
}

template <typename T> T wholeNumber(double value)
{
    // Rounding comes before the range test, so for 16 bits 32767.4 fits as 32767, while 32767.5
    // becomes 32768 and overflows.
    const double r = std::nearbyint(value); // the default rounding mode rounds half to even
    // Written as a negated "in range" so that NaN, for which both comparisons are false, also
    // fails here and never reaches the cast.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Error(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<T>(r);
}

} // namespace

bool isNumeric(const QVariant& value) { return toNumber(value).has_value(); }

std::optional<double> toNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return value.toDouble();
    // True counts as -1, not 1, so toLong of a true value gives -1.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    default: return parseNumber(value.toString());
    }
}

std::int16_t toInteger(double value) { return wholeNumber<std::int16_t>(value); }
std::int32_t toLong(double value) { return wholeNumber<std::int32_t>(value); }
std::int16_t toInteger(const QVariant& value) { return toInteger(numberOrFail(value)); }
std::int32_t toLong(const QVariant& value) { return toLong(numberOrFail(value)); }
double toDouble(const QVariant& value) { return numberOrFail(value); }

Currency toCurrency(const QVariant& value)
{
    const double d = numberOrFail(value);
    // Tested before the amount is built; a magnitude of exactly 922337203685477 is already
    // refused, with either sign.
    if (std::fabs(d) >= 922337203685477.0) throw Error(err::Overflow, QStringLiteral("Overflow"));
    return Currency::fromDouble(d);
}

namespace {
int monthFromName(const QString& name)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    // Only the first three letters decide, in any case: "Sept" and "September" both give 9.
    const QString n = name.left(3).toLower();
    if (name.size() < 3) return 0;
    for (int i = 0; i < 12; ++i)
        if (n == QLatin1String(names[i])) return i + 1;
    return 0;
}

int fullYear(const QString& y)
{
    const int v = y.toInt();
    // The length of the text picks the century, not its value: "29" gives 2029 and "30" gives
    // 1930, while "0029" stays year 29.
    if (y.size() <= 2) return v < 30 ? 2000 + v : 1900 + v;
    return v;
}
} // namespace

std::optional<QDate> toDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString t = value.toString().trimmed();
    // Whatever follows the day after a blank or a "T" is ignored, so a timestamp gives its date.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression named(
        QStringLiteral("^([A-Za-z]{3,9})\\.?\\s+(\\d{1,2}),?\\s+(\\d{2}|\\d{4})$"));
    QDate d;
    if (auto m = iso.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (auto m2 = mdy.match(t); m2.hasMatch()) {
        d = QDate(fullYear(m2.captured(3)), m2.captured(1).toInt(), m2.captured(2).toInt());
    } else if (auto m3 = named.match(t); m3.hasMatch()) {
        const int month = monthFromName(m3.captured(1));
        if (month) d = QDate(fullYear(m3.captured(3)), month, m3.captured(2).toInt());
    }
    // Catches text that matched no pattern, an unknown month name, which leaves d unset, and
    // impossible days such as 2/30/2026.
    if (!d.isValid()) return std::nullopt;
    return d;
}

} // namespace kx::common
