// Data rows and long values: a value converted to its column's stored form, the row's bytes, and
// memos and OLE objects on pages of their own.

#include "platform/jet/jet_write_parts.h"

#include "platform/jet/jet_date.h"

#include "platform/currency.h"
#include "platform/error.h"

#include <QDate>
#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace kx::jet::writing
{

namespace
{

qsizetype characters(const QString& s)
{
    qsizetype n = s.size();
    for (qsizetype i = 1; i < s.size(); ++i)
        if (s[i].isLowSurrogate() && s[i - 1].isHighSurrogate()) --n;
    return n;
}

// Text in the form the engine keeps it: UCS-2, or where the column allows it and it is shorter, the
// compressed form (0xFF 0xFE, then runs of one-byte characters, a 0 byte switching between those runs
// and runs of two-byte characters). A text that begins with U+FEFF is always compressed: as UCS-2 it
// would begin with 0xFF 0xFE itself, and every reader would take it for the compressed form. A unit
// whose low byte is 0 would read as a switch in either run, so such a text holding one cannot be kept
// and is refused, naming the column.
QByteArray encodeText(const QString& s, bool compress, const QString& column)
{
    const bool marked = !s.isEmpty() && s.front() == QChar(0xfeff);
    QByteArray plain;
    plain.reserve(s.size() * 2);
    for (QChar c : s)
        append16(plain, c.unicode());
    if (!marked && (!compress || s.size() < 3)) return plain;
    QByteArray packed("\xff\xfe", 2);
    bool narrow = true;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if ((u & 0xff) == 0) {
            if (!marked) return plain;
            throw Error(
                err::InvalidArgument,
                QStringLiteral("The text \"%1\" cannot be stored in the field '%2': after its leading "
                               "U+FEFF the file cannot hold the character U+%3.")
                    .arg(s, column, QString::number(u, 16).toUpper().rightJustified(4, u'0')));
        }
        const bool fits = u < 0x100;
        if (fits != narrow) {
            packed.append('\0');
            narrow = fits;
        }
        if (narrow)
            packed.append(char(u));
        else
            append16(packed, u);
    }
    return marked || packed.size() < plain.size() ? packed : plain;
}

// The day number of a value: a date and time as its fields read, a text in ISO form read as the
// wall-clock day and time it says (a time zone would turn a time that summer time skips into another).
std::optional<double> dayNumber(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return daysOf(dt.date(), dt.time());
    }
    if (v.metaType().id() == QMetaType::QDate) return daysOf(v.toDate(), QTime(0, 0));
    const QString text = v.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    if (text.size() == 10) return daysOf(date, QTime(0, 0));
    if (text[10] == u' ' || text[10] == u'T') {
        const QTime time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
        if (time.isValid()) return daysOf(date, time);
    }
    // With a zone or an offset: the day and time as written.
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dt.isValid() ? daysOf(dt.date(), dt.time()) : std::nullopt;
}

// A replication ID's sixteen bytes from its usual form, the first three groups little-endian.
std::optional<QByteArray> guidBytes(const QVariant& v)
{
    const QString text = v.toString().trimmed();
    const QUuid id(text);
    if (id.isNull() && text != QUuid().toString(QUuid::WithBraces) && text != QUuid().toString(QUuid::WithoutBraces))
        return std::nullopt;
    QByteArray b;
    append32(b, id.data1);
    append16(b, id.data2);
    append16(b, id.data3);
    b.append(reinterpret_cast<const char*>(id.data4), 8);
    return b;
}

[[noreturn]] void mismatch(const QString& column, const QVariant& v)
{
    throw Error(err::TypeMismatch,
                QStringLiteral("Data type mismatch: '%1' cannot be stored in the field '%2'.")
                    .arg(v.toString(), column));
}

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

qint64 integerOf(const ColumnDef& c, const QVariant& v, qint64 low, qint64 high)
{
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok && v.metaType().id() == QMetaType::Bool) {
        d = v.toBool() ? -1 : 0;
        ok = true;
    }
    if (!ok || !std::isfinite(d)) mismatch(c.name, v);
    const qint64 n = std::llround(d);
    if (n < low || n > high)
        throw Error(err::Overflow, QStringLiteral("The value %1 is outside the range of the field '%2'.")
                                       .arg(v.toString(), c.name));
    return n;
}

} // namespace

// The 12-byte reference a row holds for a long value, the value written to its column's pages.
QByteArray FileWriter::writeLong(ColumnInfo& c, const QByteArray& value)
{
    QByteArray ref;
    const auto lvalPage = [] {
        QByteArray p = newDataPage(0);
        std::memcpy(p.data() + 4, "LVAL", 4);
        return p;
    };
    if (value.size() <= kLvalRowMax) {
        if (c.lvalRows == 0 || !placeRow(c.lvalPage, c.lvalRows, value)) {
            if (c.lvalRows > 0) writePage(c.lvalPageNumber, c.lvalPage);
            c.lvalPage = lvalPage();
            c.lvalRows = 0;
            c.lvalPageNumber = allocate();
            c.lvalPages.push_back(c.lvalPageNumber);
            placeRow(c.lvalPage, c.lvalRows, value);
        }
        append32(ref, quint32(value.size()) | 0x40000000u);
        append32(ref, rowPointer(c.lvalPageNumber, c.lvalRows - 1));
        append32(ref, 0);
        return ref;
    }
    // Longer: a chain of parts, each on a page of its own and naming the next.
    const int parts = int((value.size() + kLvalChunk - 1) / kLvalChunk);
    std::vector<quint32> at;
    for (int i = 0; i < parts; ++i) {
        at.push_back(allocate());
        c.lvalPages.push_back(at.back());
    }
    for (int i = 0; i < parts; ++i) {
        QByteArray part;
        append32(part, i + 1 < parts ? rowPointer(at[size_t(i + 1)], 0) : 0);
        part.append(value.mid(qsizetype(i) * kLvalChunk, kLvalChunk));
        QByteArray p = lvalPage();
        int rows = 0;
        placeRow(p, rows, part);
        writePage(at[size_t(i)], p);
    }
    append32(ref, quint32(value.size()));
    append32(ref, rowPointer(at.front(), 0));
    append32(ref, 0);
    return ref;
}

Cell FileWriter::convert(const ColumnInfo& ci, const QVariant& v, RowResult& refused)
{
    Cell c;
    const ColumnDef& col = ci.def;
    if (isNull(v)) return c;
    c.null = false;
    switch (col.type) {
    case Type::YesNo: {
        bool ok = true;
        if (v.metaType().id() == QMetaType::Bool)
            c.bits = v.toBool() ? 1 : 0;
        else {
            const double d = v.toDouble(&ok);
            if (!ok) mismatch(col.name, v);
            c.bits = d != 0 ? 1 : 0;
        }
        break;
    }
    case Type::Byte:
        c.bits = quint64(integerOf(col, v, 0, 255));
        break;
    case Type::Integer:
        c.bits = quint64(integerOf(col, v, -32768, 32767)) & 0xffff;
        break;
    case Type::Long:
        c.bits = quint64(integerOf(col, v, INT32_MIN, INT32_MAX)) & 0xffffffffu;
        break;
    case Type::Currency: {
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            c.bits = quint64(v.value<Currency>().raw());
            break;
        }
        bool ok = false;
        v.toDouble(&ok);
        if (!ok) mismatch(col.name, v);
        c.bits = quint64(Currency::fromVariant(v).raw());
        break;
    }
    case Type::Single: {
        bool ok = false;
        const float f = float(v.toDouble(&ok));
        if (!ok) mismatch(col.name, v);
        quint32 b;
        std::memcpy(&b, &f, 4);
        c.bits = b;
        break;
    }
    case Type::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) mismatch(col.name, v);
        std::memcpy(&c.bits, &d, 8);
        break;
    }
    case Type::DateTime: {
        const auto d = dayNumber(v);
        if (!d) mismatch(col.name, v);
        std::memcpy(&c.bits, &*d, 8);
        break;
    }
    case Type::ReplicationId: {
        const auto b = guidBytes(v);
        if (!b) mismatch(col.name, v);
        c.bytes = *b;
        c.text = QString::fromLatin1(b->toHex()); // what makes two equal
        break;
    }
    case Type::Text:
    case Type::Memo:
        c.text = v.toString();
        // A text's length counts its characters, as the main database counts them, a character beyond
        // U+FFFF one though it takes two 16-bit units; the column holds at most 255 units.
        if (col.type == Type::Text && (characters(c.text) > col.size || c.text.size() > kMaxTextUnits))
            refused = RowResult::TooLong;
        c.bytes =
            encodeText(c.text, ci.compressed && (col.type == Type::Text || c.text.size() <= 1024), col.name);
        break;
    default:
        c.bytes = v.toByteArray();
        if (col.type == Type::Binary && c.bytes.size() > col.size) refused = RowResult::TooLong;
        break;
    }
    return c;
}

QByteArray FileWriter::encodeRow(TableInfo& t, std::vector<Cell>& cells)
{
    const int n = int(t.columns.size());
    QByteArray row;
    append16(row, quint16(n));
    QByteArray fixed(t.fixedBytes, '\0');
    QByteArray mask((n + 7) / 8, '\0');
    std::vector<quint16> starts;
    QByteArray var;
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = t.columns[size_t(i)];
        const Cell& cell = cells[size_t(i)];
        const bool set = c.def.type == Type::YesNo ? (!cell.null && cell.bits) : !cell.null;
        if (set) mask[i / 8] = char(quint8(mask[i / 8]) | (1 << (i % 8)));
        if (c.varIndex >= 0) {
            starts.push_back(quint16(2 + t.fixedBytes + var.size()));
            if (cell.null) continue;
            var.append(isLong(c.def.type) ? writeLong(c, cell.bytes) : cell.bytes);
        } else if (!cell.null && c.def.type == Type::ReplicationId) {
            fixed.replace(c.fixedOffset, int(cell.bytes.size()), cell.bytes);
        } else if (!cell.null && c.def.type != Type::YesNo) {
            for (int b = 0; b < fixedLength(c.def.type); ++b)
                fixed[c.fixedOffset + b] = char((cell.bits >> (8 * b)) & 0xff);
        }
    }
    row.append(fixed);
    row.append(var);
    if (t.varColumns > 0) {
        append16(row, quint16(row.size())); // end of the variable data
        for (int i = int(starts.size()) - 1; i >= 0; --i)
            append16(row, starts[size_t(i)]);
        append16(row, quint16(starts.size()));
    }
    row.append(mask);
    return row;
}

// The bytes encodeRow() makes of the cells, a long value counting as its 12-byte reference.
int FileWriter::rowSize(const TableInfo& t, const std::vector<Cell>& cells)
{
    const int n = int(t.columns.size());
    int size = 2 + t.fixedBytes + (n + 7) / 8;
    if (t.varColumns > 0) size += 2 * (t.varColumns + 2);
    for (int i = 0; i < n; ++i) {
        const ColumnInfo& c = t.columns[size_t(i)];
        const Cell& cell = cells[size_t(i)];
        if (c.varIndex >= 0 && !cell.null) size += isLong(c.def.type) ? 12 : int(cell.bytes.size());
    }
    return size;
}

RowResult FileWriter::add(int table, const std::vector<QVariant>& values)
{
    TableInfo& t = tables.at(size_t(table));
    if (values.size() != t.columns.size())
        throw Error(err::InvalidArgument, QStringLiteral("A row of '%1' has %2 values for %3 fields.")
                                              .arg(t.def.name)
                                              .arg(values.size())
                                              .arg(t.columns.size()));
    RowResult refused = RowResult::Added;
    std::vector<Cell> cells;
    cells.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        cells.push_back(convert(t.columns[i], values[i], refused));
        Cell& cell = cells.back();
        // A counting column that the row brings no value for takes the next number, as the
        // engine gives it.
        if (cell.null && t.columns[i].def.autoNumber && t.columns[i].def.type == Type::Long) {
            if (t.nextAutoNumber > INT32_MAX)
                throw Error(err::Overflow, QStringLiteral("The field '%1' of '%2' has no number left to count up to.")
                                               .arg(t.columns[i].def.name, t.def.name));
            cell.null = false;
            cell.bits = quint64(t.nextAutoNumber) & 0xffffffffu;
        }
        if (cell.null && t.columns[i].def.required && refused == RowResult::Added)
            refused = RowResult::MissingRequired;
    }
    if (refused != RowResult::Added) return refused;
    // Every key is checked before any is kept: a row one index refuses leaves nothing in the others.
    RowKeys& keys = rowKeysOfAdd;
    if (const auto refusal = rowKeys(t, cells, keys)) return *refusal;
    // A row lies whole on one data page; a longer one the engine refuses as too large.
    if (rowSize(t, cells) + 2 > kPage - kDataHeader) return RowResult::TooLarge;
    for (size_t x = 0; x < t.indexes.size(); ++x)
        if (t.indexes[x].unique) t.indexes[x].seen.insert(keys.same[x]);
    const QByteArray row = encodeRow(t, cells);
    quint32 page = 0;
    int number = 0;
    putRow(t, row, page, number);
    addEntries(t, keys, cells, values, page, number);
    // The definition declares the longest text a column holds, in units, where a character beyond
    // U+FFFF makes it longer than its size.
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].def.type == Type::Text && !cells[i].null)
            t.columns[i].length = std::max(t.columns[i].length, int(cells[i].text.size()) * 2);
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].def.autoNumber && t.columns[i].def.type == Type::Long && !cells[i].null)
            t.nextAutoNumber = std::max(t.nextAutoNumber, qint64(qint32(quint32(cells[i].bits))) + 1);
    ++t.rows;
    return RowResult::Added;
}

} // namespace kx::jet::writing
