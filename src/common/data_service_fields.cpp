/*
 * Lays out values as fixed-width record fields and builds the ruler lines that number their
 * columns. A value first becomes text with a sign or a blank in front, then the field type decides
 * how that text is cut, filled or stripped.
 */
#include "common/data_service_fields.h"

#include "common/text.h"
#include "platform/convert.h"

#include <numeric>

namespace kx::common
{

namespace
{

// A number as the platform wrote it into text: " 42", "-42".
QString fieldText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QStringLiteral(" ");
    if (value.typeId() == QMetaType::QString || !value::isNumeric(value)) return value::toText(value);
    const double d = value::toDouble(value);
    return d < 0 ? value::numberText(d) : u' ' + value::numberText(d);
}

} // namespace

QString dataServiceField(const QVariant& value, int width, DataServiceType type)
{
    QString t = fieldText(value);
    switch (type) {
    case DataServiceType::AL:
        return cutPadRight(t, width);
    case DataServiceType::A:
        return cutPadLeft(t, width);
    case DataServiceType::Z:
        t.remove(u'-');
        return t.size() >= width ? t.left(width) : t + QString(width - t.size(), u'0');
    case DataServiceType::N:
        t.remove(u'.');
        // The text " 12.5" loses its point and its blank and becomes "00125" at width 5.
        t.remove(u' ');
        return zeroPadLeft(t, width);
    case DataServiceType::NMinus:
        // "-0042.50" becomes "-042.50"; the width plays no part here.
        return t.startsWith(u'-') ? u'-' + t.mid(2) : t;
    }
    return t;
}

QStringList printRuler(const QString& recordType, const QList<int>& widths)
{
    const int length = std::accumulate(widths.begin(), widths.end(), 0);
    QString letters;
    for (qsizetype k = 0; k < widths.size(); ++k)
        letters += QString(widths[k], QChar(char16_t(u'a' + k)));
    letters += QStringLiteral("   ") + recordType;

    QString hundreds, tens, units;
    for (int column = 1; column <= length; ++column) {
        hundreds += column < 100 ? u' ' : column < 200 ? u'1' : u'2';
        // Read downwards, column 123 shows 1, 2 and 3 in the three number lines.
        tens += column < 10 ? u' ' : QChar(char16_t(u'0' + column / 10 % 10));
        units += QChar(char16_t(u'0' + column % 10));
    }
    // Cutting the word to the length keeps a two-column ruler at "Ru", no wider than its layout.
    hundreds.replace(0, qMin(5, length), QStringLiteral("Ruler").left(length));
    return {hundreds, tens, units, letters};
}

} // namespace kx::common
