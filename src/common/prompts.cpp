#include "common/prompts.h"

#include "platform/convert.h"
#include "common/text.h"
#include "platform/error.h"

namespace kx::common
{

LineNumberOpener lineNumberOpener(const QString& fromWhere)
{
    return fromWhere == QLatin1String("po") ? LineNumberOpener::PurchaseOrder : LineNumberOpener::OrderEntry;
}

std::optional<std::int32_t> lineNumberFromEntry(const QString& text)
{
    if (!value::isNumeric(text)) return std::nullopt;
    try {
        return value::toLong(QVariant(text));
    } catch (const Error&) {
        return std::nullopt;
    }
}

int firstSelectedOption(std::initializer_list<bool> selected)
{
    int position = 1;
    for (bool s : selected) {
        if (s) return position;
        ++position;
    }
    return 0;
}

QString alphaPatternFromEntry(const QString& text)
{
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return QStringLiteral("*");
    return sqlQuote(trimmed);
}

QString alphaEntryFromPattern(const QString& pattern)
{
    QString entry = pattern;
    return entry.replace(QStringLiteral("''"), QStringLiteral("'"));
}

} // namespace kx::common
