#include "platform/convert.h"

#include "platform/error.h"
#include "platform/number_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kx::value
{

namespace
{

// The number a value holds or spells; not finite when it spells one that no double holds.
std::optional<double> spelledNumber(const QVariant& value, bool thousandsSeparators)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return std::nullopt;
    default:
        return readNumber(value.toString(), thousandsSeparators);
    }
}

[[noreturn]] void failNull()
{
    throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}
[[noreturn]] void failType()
{
    throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
}
[[noreturn]] void failOverflow()
{
    throw Error(err::Overflow, QStringLiteral("Overflow"));
}

// A spelled number that no double holds: 13 for NaN, 6 for one beyond the range.
double usable(double d)
{
    if (std::isnan(d)) failType();
    if (!std::isfinite(d)) failOverflow();
    return d;
}

double numberOrFail(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) failNull();
    if (const auto d = spelledNumber(value, false)) return usable(*d);
    failType();
}

template <typename T> T wholeNumber(double value)
{
    if (std::isnan(value)) failType();
    const double r = std::nearbyint(value); // the default rounding mode rounds half to even
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        failOverflow();
    return static_cast<T>(r);
}

} // namespace

bool isNumeric(const QVariant& value)
{
    return toNumber(value).has_value();
}

std::optional<double> toNumber(const QVariant& value)
{
    const auto d = spelledNumber(value, false);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

std::optional<double> toPlatformNumber(const QVariant& value)
{
    const auto d = spelledNumber(value, true);
    if (!d) return std::nullopt;
    return usable(*d);
}

std::int16_t toInteger(double value)
{
    return wholeNumber<std::int16_t>(value);
}
std::int32_t toLong(double value)
{
    return wholeNumber<std::int32_t>(value);
}
std::int16_t toInteger(const QVariant& value)
{
    return toInteger(numberOrFail(value));
}
std::int32_t toLong(const QVariant& value)
{
    return toLong(numberOrFail(value));
}
double toDouble(const QVariant& value)
{
    return numberOrFail(value);
}

std::int32_t toLong(const QVariant& value, std::int32_t fallback)
{
    const auto d = toNumber(value);
    return d ? toLong(*d) : fallback;
}

Currency toCurrency(double value)
{
    return Currency::fromNumber(value);
}

Currency toCurrency(const QVariant& value)
{
    return toCurrency(numberOrFail(value));
}

QString numberText(double value)
{
    if (value == 0) return QStringLiteral("0");
    char buf[32];
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    for (char* p = buf; p != printed.ptr; ++p)
        if (*p == 'e') *p = 'E';
    return QString::fromLatin1(buf, printed.ptr - buf);
}

QString toText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("M/d/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("h:mm:ss AP"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("M/d/yyyy"));
        return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    default:
        return value.toString();
    }
}

namespace
{

int monthFromName(const QString& name)
{
    static const char* const names[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    const QString n = name.toLower();
    for (int i = 0; i < 12; ++i) {
        const QLatin1String full(names[i]);
        if (n == full || n == full.left(3) || (i == 8 && n == QLatin1String("sept"))) return i + 1;
    }
    return 0;
}

int fullYear(const QString& y)
{
    const int v = y.toInt();
    if (y.size() <= 2) return v < 30 ? 2000 + v : 1900 + v;
    return v;
}

// The date of a text in the stored form, valid or not; nothing for any other text.
std::optional<QDate> storedDate(const QString& t)
{
    if (t.size() != 10 && t.size() != 19) return std::nullopt;
    const auto digits = [&t](std::initializer_list<int> at) {
        for (const int i : at)
            if (t[i] < u'0' || t[i] > u'9') return false;
        return true;
    };
    if (!digits({0, 1, 2, 3, 5, 6, 8, 9}) || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    if (t.size() == 19 &&
        (t[10] != u' ' || t[13] != u':' || t[16] != u':' || !digits({11, 12, 14, 15, 17, 18})))
        return std::nullopt;
    const auto number = [&t](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (t[i].unicode() - u'0');
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}
} // namespace

std::optional<QDate> toDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        if (!d.isValid()) return std::nullopt;
        return d;
    }
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QString t = value.toString().trimmed();
    // The stored form (yyyy-mm-dd, with hh:mm:ss or not) is read without the patterns below: every date
    // a job reads from a table is in it.
    if (const auto stored = storedDate(t))
        return stored->isValid() ? std::optional<QDate>(*stored) : std::nullopt;
    // A time after the date is allowed and ignored.
    static const QString time =
        QStringLiteral("(?:[ T]+\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?:\\s*[AaPp][Mm])?)?$");
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})") + time);
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})") +
                                        time);
    static const QRegularExpression named(
        QStringLiteral("^([A-Za-z]{3,9})\\.?\\s+(\\d{1,2}),?\\s+(\\d{2}|\\d{4})") + time);
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[-\\s]([A-Za-z]{3,9})\\.?[-\\s](\\d{2}|\\d{4})") + time);
    QDate d;
    if (const auto m = iso.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    } else if (const auto m = mdy.match(t); m.hasMatch()) {
        d = QDate(fullYear(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
    } else if (const auto m = named.match(t); m.hasMatch()) {
        if (const int month = monthFromName(m.captured(1)))
            d = QDate(fullYear(m.captured(3)), month, m.captured(2).toInt());
    } else if (const auto m = dayFirst.match(t); m.hasMatch()) {
        if (const int month = monthFromName(m.captured(2)))
            d = QDate(fullYear(m.captured(3)), month, m.captured(1).toInt());
    }
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString requireText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) failNull();
    return value.toString();
}

} // namespace kx::value
