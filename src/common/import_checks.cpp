#include "common/import_checks.h"

#include "platform/format.h"

#include <cmath>
#include <limits>

namespace kx::common
{

namespace
{
QString shown(double value)
{
    return value::formatNumber(value, QStringLiteral("#,##0"));
}

QString placeText(const ImportPlace& at)
{
    if (!at.table.isEmpty())
        return QStringLiteral("%1, table %2, row %3").arg(at.file, at.table).arg(at.line);
    return QStringLiteral("%1, line %2").arg(at.file).arg(at.line);
}
} // namespace

QString lineQuantityTooLarge()
{
    return QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
}

QString linePriceTooLarge()
{
    return QStringLiteral("The price is too large: a line takes a price of at most 999,999.99.");
}

std::optional<QString> lineAmountRefusal(double quantity, double price)
{
    if (std::fabs(quantity * price) <= kLargestLineAmount) return std::nullopt;
    return QStringLiteral("The quantity %1 at the price %2 comes to more than an invoice can carry "
                          "(%3 at most): enter a smaller quantity or price.")
        .arg(value::formatNumber(quantity, quantity == std::floor(quantity) ? QStringLiteral("#,##0")
                                                                            : QStringLiteral("#,##0.00")),
             value::formatNumber(price, QStringLiteral("#,##0.00")),
             value::formatNumber(kLargestLineAmount, QStringLiteral("#,##0.00")));
}

std::optional<QString> lineLimitRefusal(double quantity, double price)
{
    if (std::fabs(quantity) > kLargestLineQuantity) return lineQuantityTooLarge();
    return lineAmountRefusal(quantity, price);
}

ImportField lineQuantityField(const QString& name)
{
    return {name, kLargestLineQuantity, false, true};
}

ImportField typedImportField(const QString& name, db::FieldType type)
{
    switch (type) {
    case db::FieldType::Byte:
        return {name, 255, true, false};
    case db::FieldType::Integer:
        return {name, std::numeric_limits<std::int16_t>::max(), true, true};
    case db::FieldType::Long:
    case db::FieldType::Counter:
        return {name, std::numeric_limits<std::int32_t>::max(), true, true};
    case db::FieldType::BigInt:
        return {name, 9.0e18, true, true};
    case db::FieldType::Currency:
        // A 64-bit count of ten-thousandths.
        return {name, 9.0e14, false, true};
    default:
        return {name, std::numeric_limits<double>::max(), false, true};
    }
}

bool importValueFits(const ImportField& field, double value)
{
    return std::isfinite(value) && (!field.whole || value == std::floor(value)) && value <= field.largest &&
           (field.negative ? value >= -field.largest : value >= 0);
}

std::optional<QString> importValueRefusal(const ImportPlace& at, const ImportField& field,
                                          const QString& written, double value)
{
    // Nearly every value of a file fits: the message is made only for one that does not.
    if (importValueFits(field, value)) return std::nullopt;
    const bool finite = std::isfinite(value);
    const bool whole = !field.whole || value == std::floor(value);
    const QString head = placeText(at) + QStringLiteral(", ") + field.name + QStringLiteral(" \"") +
                         written.trimmed() + QStringLiteral("\": ");
    if (!finite) return head + QStringLiteral("no number the field can hold.");
    if (!whole) return head + QStringLiteral("the field takes whole numbers.");
    if (field.largest >= std::numeric_limits<double>::max())
        return head + QStringLiteral("no number the field can hold.");
    if (!field.negative) return head + QStringLiteral("the field takes 0 to %1.").arg(shown(field.largest));
    return head + QStringLiteral("the field takes at most %1 either way.").arg(shown(field.largest));
}

std::optional<QString> importTextValueRefusal(const ImportPlace& at, const QString& field,
                                              const QString& written, int size)
{
    const bool nul = written.contains(QChar(u'\0'));
    if (!nul && (size <= 0 || written.size() <= size)) return std::nullopt;
    QString shownText = written;
    shownText.replace(QChar(u'\0'), QLatin1Char(' '));
    const QString head = placeText(at) + QStringLiteral(", ") + field + QStringLiteral(" \"") +
                         shownText.left(40) + (shownText.size() > 40 ? QStringLiteral("...") : QString()) +
                         QStringLiteral("\": ");
    if (nul) return head + QStringLiteral("the text holds a NUL character, so it is damaged.");
    return head + QStringLiteral("the field takes at most %1 characters.").arg(size);
}

std::optional<QString> importTextRefusal(const QString& fileName, const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0) return std::nullopt;
    // The line it stands on, counting CR LF, a lone CR and a lone LF as one line end each.
    qsizetype line = 1;
    for (qsizetype i = 0; i < nul; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return placeText({fileName, line}) +
           QStringLiteral(": the file holds a NUL character, so it is damaged. Nothing was imported.");
}

QString importRecordRefusal(const ImportPlace& at, const QString& why)
{
    return placeText(at) + QStringLiteral(": ") + why +
           QStringLiteral(" The file is damaged. Nothing was imported.");
}

QString importEndMarkRefusal(const QString& fileName, const QString& endMark)
{
    return QStringLiteral("%1 ends without its end mark \"%2\": the file is cut short. Nothing was imported.")
        .arg(fileName, endMark);
}

QString importNothingText(const QString& fileName)
{
    return QStringLiteral("%1 holds nothing to import. Nothing was imported.").arg(fileName);
}

} // namespace kx::common
