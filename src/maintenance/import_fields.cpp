#include "maintenance/import_fields.h"

#include "platform/convert.h"

namespace kx::maintenance
{

QString GetData(const QString& strData, int fldStart, int fldLength)
{
    if (fldStart < 1 || fldLength <= 0 || fldStart > strData.size()) return {};
    return strData.mid(fldStart - 1, fldLength);
}

ReadValue<double> MyDbl(const QString& text, const QString& reference)
{
    const QString t = text.trimmed();
    // The first minus is taken out wherever it stands and the sign put back after reading: "12-34"
    // is read as 1234, then becomes -1234.
    const qsizetype minus = t.indexOf(QLatin1Char('-'));
    std::optional<double> n;
    if (minus < 0) n = value::toNumber(t);
    else if (minus == t.size() - 1) n = value::toNumber(t.left(minus));
    else n = value::toNumber(QString(t).remove(minus, 1));
    if (n && minus >= 0) *n = -*n;
    if (!n)
        return {0, QStringLiteral("Invalid Data: ") + t + QStringLiteral(" Reference: ") + reference +
                       QStringLiteral(" - Set to 0")};
    return {*n, std::nullopt};
}

bool MyBool(const QString& text)
{
    return text == QLatin1String("Y") || text == QLatin1String("y");
}

ReadValue<QDate> myDate(const QString& strDate, const QString& strItem, const QDate& today)
{
    auto part = [](const QString& digits) -> int {
        if (digits.isEmpty()) return -1;
        for (const QChar c : digits)
            if (!c.isDigit() || c.unicode() > 127) return -1;
        return digits.toInt();
    };
    const int month = part(strDate.left(2)), day = part(strDate.mid(2, 2)), year = part(strDate.right(2));
    const QDate d(2000 + year, month, day);
    // The parts are tested besides isValid because an unreadable year is -1 and would pass as
    // 1999. "023024" has good parts but no such day, so today is returned.
    if (month >= 0 && day >= 0 && year >= 0 && d.isValid()) return {d, std::nullopt};
    return {today, QStringLiteral("Invalid Date: ") + strDate + QStringLiteral(" Item # ") + strItem +
                       QStringLiteral(" Set to Today's Date")};
}

} // namespace kx::maintenance
