/*
 * Turns loosely typed values and typed text into the forms that fixed-width fields, key input and
 * SQL literals need. Null is not treated alike: the padding functions make it a blank, zeroPadLeft
 * makes it zeros and starIfBlank a star. The cut functions hand short values to the pad functions,
 * which trim through trimBlanks. A number that has no room for its sign or point raises an
 * overflow Error built by doesNotFit.
 */
#include "common/text.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::common
{

namespace
{

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}
bool isNullValue(const QVariant& value)
{
    return value.isNull() || !value.isValid();
}

QString blankOrTrimmed(const QVariant& value)
{
    return isNullValue(value) ? QStringLiteral(" ") : trimBlanks(value::toText(value));
}

Error doesNotFit(const QString& text, int width)
{
    return Error(err::Overflow,
                 QStringLiteral("%1 does not fit in a field of %2 %3.")
                     .arg(text)
                     .arg(width)
                     .arg(width == 1 ? QStringLiteral("character") : QStringLiteral("characters")));
}

} // namespace

// Only the space character counts as blank; tabs and line breaks stay.
QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return b == 0 && e == text.size() ? text : text.mid(b, e - b);
}

// Returning 0 swallows the key. Code 8 is backspace; a minus sign is refused.
int numericKeyFilter(int keyCode)
{
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == '.') return keyCode;
    return 0;
}

// The width is a minimum: a longer text comes back whole, and null becomes all blanks.
QString padRight(const QVariant& value, int width)
{
    QString t = blankOrTrimmed(value);
    if (t.size() < width) t += QString(width - t.size(), QLatin1Char(' '));
    return t;
}

QString padLeft(const QVariant& value, int width)
{
    QString t = blankOrTrimmed(value);
    if (t.size() < width) t.prepend(QString(width - t.size(), QLatin1Char(' ')));
    return t;
}

// The length is tested before trimming, so leading blanks count when cutting but vanish when
// padding: at width 4, two blanks and "abcd" give two blanks and "ab", while " ab" gives "ab" and
// two blanks.
QString cutPadRight(const QVariant& value, int width)
{
    const QString t = isNullValue(value) ? QStringLiteral(" ") : value::toText(value);
    return t.size() >= width ? t.left(width) : padRight(value, width);
}

// Cutting keeps the left end here too: "12345" at width 3 gives "123".
QString cutPadLeft(const QVariant& value, int width)
{
    const QString t = isNullValue(value) ? QStringLiteral(" ") : value::toText(value);
    return t.size() >= width ? t.left(width) : padLeft(value, width);
}

// Pads the digits without their sign, then puts the sign over the first zero: -5 at width 4 goes
// from "0005" to "-005". A negative number thus needs one place more than its digits, and -123 at
// width 3 throws. Other values that are too long come back uncut.
QString zeroPadLeft(const QVariant& value, int width)
{
    QString t;
    bool negative = false;
    if (isNullValue(value) || (isText(value) && value.toString().isEmpty())) {
        t = QStringLiteral("0");
    } else if (isText(value) || value.typeId() == QMetaType::Bool) {
        // A text keeps its own form ("007" stays 007) unless it is a negative number.
        const auto d = value::toNumber(value);
        negative = d && *d < 0;
        t = negative ? value::numberText(-*d) : trimBlanks(value::toText(value));
    } else {
        t = trimBlanks(value::toText(value));
        negative = value::toNumber(value).has_value() && t.startsWith(QLatin1Char('-'));
        if (negative) t.remove(0, 1);
    }
    if (t.size() < width) {
        t.prepend(QString(width - t.size(), QLatin1Char('0')));
        if (negative) t[0] = QLatin1Char('-');
        return t;
    }
    if (negative) throw doesNotFit(QLatin1Char('-') + t, width);
    return t;
}

// A text of blanks only is left as it is here, while starIfBlank replaces it.
QVariant blankIfEmpty(const QVariant& value)
{
    if (isNullValue(value) || (isText(value) && value.toString().isEmpty())) return QStringLiteral(" ");
    return value;
}

QVariant starIfBlank(const QVariant& value)
{
    if (isNullValue(value) || (isText(value) && trimBlanks(value.toString()).isEmpty()))
        return QStringLiteral("*");
    return value;
}

// Text that is not a number becomes 0 as well, not only null.
QVariant zeroIfNull(const QVariant& value)
{
    if (!value::isNumeric(value)) return 0;
    return value;
}

// Later dashes stay: "12-34-5" becomes "1234-5".
QVariant removeFirstDash(const QVariant& value)
{
    if (isNullValue(value)) return {};
    QString t = trimBlanks(value::toText(value));
    if (const qsizetype i = t.indexOf(QLatin1Char('-')); i >= 0) t.remove(i, 1);
    return t;
}

// Puts a point before the last two digits and drops one leading zero, so the length stays the
// same: "001234" becomes "012.34" and "-01234" becomes "-12.34". Without a zero to give up it
// throws; "123456" is reported as 1234.56.
QString impliedDecimal(const QString& text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype dropped = negative ? 2 : 1; // the sign stays; one padding character gives way
    if (text.size() < dropped + 2 || text[dropped - 1] != QLatin1Char('0')) {
        // Name the amount the caller meant, with its point where it belongs.
        const QString digits = text.mid(negative ? 1 : 0);
        const QString amount = digits.size() < 2
                                   ? text
                                   : (negative ? QStringLiteral("-") : QString()) +
                                         digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
        throw doesNotFit(amount, static_cast<int>(text.size()));
    }
    const qsizetype headEnd = text.size() - 2;
    return (negative ? QStringLiteral("-") : QString()) + text.mid(dropped, headEnd - dropped) +
           QLatin1Char('.') + text.right(2);
}

// Doubles the first, third and fifth digits, adds the digits of each product and the other three:
// "123455" gives 2+2+6+4+1+5 = 20, which is valid. Characters after the sixth are ignored, and
// missing ones or non-digits count as 0.
bool isMod10Valid(const QVariant& itemNumber)
{
    const QString t = value::toText(itemNumber);
    if (t.isEmpty()) return false;
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        const QChar c = i < t.size() ? t[i] : QChar();
        const int d = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
        if (i % 2 == 0) {
            const int doubled = 2 * d;
            total += doubled / 10 + doubled % 10;
        } else {
            total += d;
        }
    }
    return total % 10 == 0;
}

QString stripApostrophes(const QString& text)
{
    QString t = text;
    return t.remove(QLatin1Char('\''));
}

QString digitsOnly(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) t += c;
    return t;
}

// A line feed alone does not cut.
QString cutAtCarriageReturn(const QVariant& value)
{
    const QString t = value::toText(value);
    const qsizetype i = t.indexOf(QLatin1Char('\r'));
    return i < 0 ? t : t.left(i);
}

QString commaToDot(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ampersandToAnd(const QVariant& value)
{
    return value::toText(value).replace(QLatin1Char('&'), QLatin1String("And"));
}

// Doubles apostrophes only; the caller adds the enclosing quotes.
QString sqlQuote(const QVariant& value)
{
    return value::toText(value).replace(QLatin1Char('\''), QLatin1String("''"));
}

// True for an empty text, which fittedPhone therefore returns as typed.
bool isAllDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Punctuation goes only when the typed form does not fit: "(518) 555-0100" stays at size 14 unless
// digits are demanded, and becomes "5185550100" at size 10. Too many digits give nullopt, never a
// cut number. The parameter digitsOnly hides the function of that name here.
std::optional<QString> fittedPhone(const QString& typed, int size, bool digitsOnly)
{
    if (typed.size() <= size && (!digitsOnly || isAllDigits(typed))) return typed;
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    if (digits.size() > size) return std::nullopt;
    return digits;
}

} // namespace kx::common
