#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The fields of the fixed-width data-service file (records DH, PD, IT, CD, SD, ST and CT, each
// ended by "X"), and the ruler lines that show a record's columns. The export and its development
// sample build their records through these, so both lay out a value the same way.
namespace kx::common
{

enum class DataServiceType {
    AL,     // text: cut to the width, or trimmed with blanks after it
    A,      // text: cut to the width, or trimmed with blanks in front
    Z,      // postal code: "-" removed, cut to the width, or "0" after it
    N,      // number: "." and blanks removed, "0" in front (a minus before them), never cut
    NMinus, // a formatted signed number: a leading "-" takes the place of the first digit
};

// One field. A number (not a text) is first written as the platform wrote numbers into text, with
// a blank where a plus sign would be; AL trims that blank away from a shorter value, N removes it.
// Null counts as one blank. N of a negative number without room for its sign fails with 6.
QString dataServiceField(const QVariant& value, int width, DataServiceType type);

// A record line built field by field, keeping the widths of its layout for its ruler. The widths are
// the layout's, not what was written: a number wider than its N field is written whole and moves
// every later field of the line.
class DataServiceRecord
{
public:
    explicit DataServiceRecord(const QString& recordType) : m_type(recordType) { raw(recordType); }

    DataServiceRecord& field(const QVariant& value, int width, DataServiceType type)
    {
        m_text += dataServiceField(value, width, type);
        m_widths << width;
        return *this;
    }
    // Written unchanged in a column of its own length.
    DataServiceRecord& raw(const QString& text)
    {
        m_text += text;
        m_widths << int(text.size());
        return *this;
    }
    // Blanks across the width.
    DataServiceRecord& filler(int width) { return field(QString(), width, DataServiceType::AL); }
    // The end marker "X".
    DataServiceRecord& end() { return raw(QStringLiteral("X")); }

    const QString& recordType() const { return m_type; }
    const QString& text() const { return m_text; }
    const QList<int>& widths() const { return m_widths; }

private:
    QString m_type;
    QString m_text;
    QList<int> m_widths;
};

// The four ruler lines of a layout given by its field widths (the record type's columns and the end
// marker's included): the hundreds line (beginning "Ruler"), the tens line, the units line, and the
// letter line, which shows each field as a run of its own letter ("a" for the record type, "b" for
// the first field, ...) followed by three blanks and the record type.
QStringList printRuler(const QString& recordType, const QList<int>& widths);

} // namespace kx::common
