#include "customers/field_rules.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::customers
{

QString zeroUnlessNumber(const QString& text)
{
    return value::isNumeric(text) ? text : QStringLiteral("0");
}

QString wholeNumberOrZero(const QString& text)
{
    const auto number = value::toNumber(text);
    if (!number) return QStringLiteral("0");
    try {
        return QString::number(value::toLong(*number));
    } catch (const Error&) {
        return QStringLiteral("0");
    }
}

QString cutTermsName(const QString& text)
{
    return text.size() >= 13 ? text.left(12) : text;
}

std::optional<QString> expiryDateEntry(const QString& text, const QDate& today)
{
    if (text.trimmed().isEmpty()) return today.toString(QStringLiteral("MM/dd/yy"));
    if (!value::toDate(text)) return std::nullopt;
    return text;
}

QString invalidExpiryMessage(const QString& field)
{
    if (field == QLatin1String("ExpDate_CigtTax")) return QStringLiteral("Invalid Cigt Tax Expiration Date");
    if (field == QLatin1String("ExpDate_OtherTax"))
        return QStringLiteral("Invalid Other Tax Expiration Date");
    return QStringLiteral("Invalid Sales Tax Expiration Date");
}

} // namespace kx::customers
