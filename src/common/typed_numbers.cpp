/*
 * Turns typed text into a number or a refusal. Both readers first match the trimmed text against a
 * pattern, then convert it with readNumber, then test the range, so text of the wrong shape never
 * reaches the conversion. A result carries either a value with an empty refusal or no value with a
 * sentence that begins with the box name.
 */
#include "common/typed_numbers.h"

#include "platform/format.h"
#include "platform/number_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kx::common
{

namespace
{

QString amountRefusal(const QString& box, const QString& what)
{
    return box + QStringLiteral(": enter ") + what;
}

} // namespace

TypedNumber typedAmount(const QString& text, const QString& box, AmountSign sign, double largest)
{
    // The whole part and the decimals are both optional, so ".5" and "5." match, but so do "", "-"
    // and "."; the digit test below turns those away. "1,23" fails because a comma must be
    // followed by three digits.
    static const QRegularExpression shape(
        QStringLiteral(R"(^(-?)\$?(?:\d{1,3}(?:,\d{3})+|\d+)?(?:\.\d*)?$)"));
    QString t = text.trimmed();
    // "$-5" and "-$5" alike.
    if (t.startsWith(QLatin1Char('$'))) t = t.mid(1).trimmed();
    const QRegularExpressionMatch m = shape.match(t);
    const bool digits = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    if (!m.hasMatch() || !digits)
        return {std::nullopt,
                amountRefusal(box, QStringLiteral("an amount in dollars and cents, such as 1,234.50."))};
    if (!m.captured(1).isEmpty() && sign == AmountSign::None)
        return {std::nullopt,
                amountRefusal(box, QStringLiteral("the amount without a sign, such as 1,234.50."))};
    // The text goes to readNumber without its separators: "-$1,234.50" becomes "-1234.50".
    QString plain = t;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    const auto number = readNumber(plain);
    // The limit holds for both signs, and an amount equal to it is still taken.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > largest)
        return {std::nullopt,
                amountRefusal(box, QStringLiteral("an amount up to ") +
                                       value::formatNumber(largest, QStringLiteral("#,##0.00")) +
                                       QStringLiteral("."))};
    return {*number, {}};
}

TypedNumber typedRate(const QString& text, const QString& box)
{
    static const QRegularExpression shape(QStringLiteral(R"(^(?:\d+(?:\.\d*)?|\.\d+)$)"));
    const QString t = text.trimmed();
    if (t.isEmpty()) return {0.0, {}};
    if (shape.match(t).hasMatch()) {
        // The pattern admits no sign, so just the upper bound is left to test: ".0575" is taken,
        // while "1" and "5.75" fall through to the refusal.
        const auto number = readNumber(t);
        if (number && *number < 1) return {*number, {}};
    }
    return {std::nullopt, box + QStringLiteral(": enter a rate from 0 to below 1 as a fraction ") +
                              rateHint() + QStringLiteral(".")};
}

QString rateHint()
{
    return QStringLiteral("( .0575 = 5.75%)");
}

} // namespace kx::common
