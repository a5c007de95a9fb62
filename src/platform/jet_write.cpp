#include "platform/jet_write.h"

#include "platform/currency.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>

#include <nettle/arcfour.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>

namespace kx::jet
{

namespace
{
constexpr int kPage = 4096;
constexpr int kDataHeader = 14;       // type, 1, free space, owner, write stamp, row count
constexpr int kMaxRowsPerPage = 255;  // a row pointer keeps the row number in one byte
constexpr int kMapBits = (64 - 5) * 8; // pages an inline usage map covers from its first page
constexpr int kMapPageBits = (kPage - 4) * 8;
constexpr int kMapPagePointers = 17;  // pages of the indirect form, enough for the largest file
constexpr int kIndexFirstEntry = 0x1e0;
constexpr int kIndexMaskStart = 0x1b;
constexpr int kMaxKeyBytes = 510;
constexpr quint32 kDefinitionTag = 1625;
constexpr quint32 kIndexColumnTag = 1923;
constexpr int kLvalChunk = kPage - kDataHeader - 2 - 4; // a long value's part on a page of its own
constexpr int kLvalRowMax = kPage - kDataHeader - 2;    // a long value whole on one page

// The system catalogue's object numbers for the containers and the database object.
constexpr qint32 kRootId = 0x0F000000;
constexpr qint32 kTablesId = 0x0F000001;
constexpr qint32 kDatabasesId = 0x0F000002;
constexpr qint32 kRelationshipsId = 0x0F000003;
constexpr qint32 kMSysDbId = 0x0F000004;
constexpr quint32 kSystemFlags = 0x80000002u;

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}
void append16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff)).append(char(v >> 8));
}
void append32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void append64(QByteArray& b, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void appendBE(QByteArray& b, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xff));
}
quint32 rowPointer(quint32 page, int row)
{
    return (page << 8) | quint32(row);
}

// The type byte of a column definition; 0 for a type the writer does not write.
int typeByte(Type t)
{
    switch (t) {
    case Type::YesNo: return 0x01;
    case Type::Byte: return 0x02;
    case Type::Integer: return 0x03;
    case Type::Long: return 0x04;
    case Type::Currency: return 0x05;
    case Type::Single: return 0x06;
    case Type::Double: return 0x07;
    case Type::DateTime: return 0x08;
    case Type::Binary: return 0x09;
    case Type::Text: return 0x0A;
    case Type::Ole: return 0x0B;
    case Type::Memo: return 0x0C;
    default: return 0;
    }
}

bool isFixed(Type t)
{
    switch (t) {
    case Type::Text:
    case Type::Memo:
    case Type::Binary:
    case Type::Ole:
        return false;
    default:
        return true;
    }
}
bool isLong(Type t)
{
    return t == Type::Memo || t == Type::Ole;
}
int fixedLength(Type t)
{
    switch (t) {
    case Type::YesNo:
        return 0; // kept in the null mask
    case Type::Byte:
        return 1;
    case Type::Integer:
        return 2;
    case Type::Long:
    case Type::Single:
        return 4;
    default:
        return 8; // Currency, Double, Date/Time
    }
}

// Text in the form the engine keeps it: UCS-2, or where the column allows it and it is shorter, the
// compressed form (0xFF 0xFE, then runs of one-byte characters, a 0 byte switching between those runs
// and runs of two-byte characters).
QByteArray encodeText(const QString& s, bool compress)
{
    QByteArray plain;
    plain.reserve(s.size() * 2);
    for (QChar c : s)
        append16(plain, c.unicode());
    if (!compress || s.size() < 3) return plain;
    QByteArray packed("\xff\xfe", 2);
    bool narrow = true;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if ((u & 0xff) == 0) return plain; // would read as a switch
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
    return packed.size() < plain.size() ? packed : plain;
}

double toOleDate(const QDateTime& dt)
{
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(dt.date()));
    const double part = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the day counts down while the time of day still counts up.
    return days >= 0 ? days + part : days - part;
}

std::optional<QDateTime> toDateTime(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return std::nullopt;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) return std::nullopt;
    return dt;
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

// A value ready for the row and for the keys.
struct Cell {
    bool null = true;
    quint64 bits = 0;   // fixed columns: the little-endian value; Yes/No: 0 or 1
    QByteArray bytes;   // variable columns: the stored bytes
    QString text;       // Text and Memo: the value, for the keys
};

struct ColumnInfo {
    ColumnDef def;
    int number = 0;
    int fixedOffset = 0;
    int varIndex = -1;
    int length = 0; // bytes the definition declares
    bool compressed = false;
    std::vector<quint32> lvalPages; // the long values' pages of this column
    QByteArray lvalPage;            // the one being filled
    int lvalRows = 0;
    quint32 lvalPageNumber = 0;
};

struct Entry {
    QByteArray bytes; // the key and the row's pointer (page big-endian, row)
};

struct IndexInfo {
    IndexDef def;
    std::vector<int> columns;
    bool writePages = false; // keys the writer encodes in the engine's order
    bool unique = false;
    std::vector<Entry> entries;
    QSet<QByteArray> seen;
    quint32 root = 0;
    std::vector<quint32> pages;
};

struct TableInfo {
    TableDef def;
    bool system = false;
    quint32 definitionPage = 0;
    std::vector<ColumnInfo> columns;
    int varColumns = 0;
    int fixedBytes = 0;
    std::vector<IndexInfo> indexes;
    std::vector<quint32> pages;
    QByteArray page;
    int rowsOnPage = 0;
    int freeOnPage = 0;
    quint32 pageNumber = 0;
    long long rows = 0;
    qint64 nextAutoNumber = 1; // what the counting column gives the next row that brings no value
    qint32 catalogueId = 0;
    qint32 parentId = kTablesId;
    quint32 flags = 0;
};

QByteArray newDataPage(quint32 owner)
{
    QByteArray p(kPage, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    put16(p, 2, kPage - kDataHeader);
    put32(p, 4, owner);
    return p;
}

// Adds a row to a data or long-value page; false when it does not fit.
bool placeRow(QByteArray& page, int& rows, const QByteArray& row)
{
    const int free = quint8(page[2]) | (quint8(page[3]) << 8);
    if (rows >= kMaxRowsPerPage || row.size() + 2 > free) return false;
    const int end = rows == 0 ? kPage : (quint8(page[kDataHeader + 2 * (rows - 1)]) |
                                         ((quint8(page[kDataHeader + 2 * (rows - 1) + 1]) & 0x1f) << 8));
    const int at = end - row.size();
    std::memcpy(page.data() + at, row.constData(), size_t(row.size()));
    put16(page, kDataHeader + 2 * rows, quint16(at));
    ++rows;
    put16(page, 12, quint16(rows));
    put16(page, 2, quint16(free - row.size() - 2));
    return true;
}

// IndexDef key bytes of one column's value, in the engine's order: a flag byte (0x7F, or 0 for a
// Null) and the value big-endian with the sign turned so that bytes compare as numbers do.
void appendKey(QByteArray& key, Type t, const Cell& c)
{
    if (c.null) {
        key.append('\0');
        return;
    }
    key.append(char(0x7f));
    switch (t) {
    case Type::Byte:
        appendBE(key, c.bits, 1);
        break;
    case Type::YesNo:
        key.append(c.bits ? char(0xff) : char(0x00));
        break;
    case Type::Integer:
        appendBE(key, (c.bits ^ 0x8000u) & 0xffff, 2);
        break;
    case Type::Long:
        appendBE(key, (c.bits ^ 0x80000000u) & 0xffffffffu, 4);
        break;
    case Type::Currency:
        appendBE(key, c.bits ^ 0x8000000000000000ull, 8);
        break;
    case Type::Single: {
        quint32 v = quint32(c.bits);
        v = (v & 0x80000000u) ? ~v : (v | 0x80000000u);
        appendBE(key, v, 4);
        break;
    }
    default: { // Double, Date/Time
        quint64 v = c.bits;
        v = (v & 0x8000000000000000ull) ? ~v : (v | 0x8000000000000000ull);
        appendBE(key, v, 8);
        break;
    }
    }
}

bool encodedInOrder(Type t)
{
    return t != Type::Text && t != Type::Memo && t != Type::Binary && t != Type::Ole;
}

// A page usage map row: inline when the pages lie within one stretch, else the list of map pages
// (written by the caller through newPages).
QByteArray usageMap(std::vector<quint32> pages, const std::function<quint32()>& newPage,
                    const std::function<void(quint32, const QByteArray&)>& writePage)
{
    std::sort(pages.begin(), pages.end());
    if (pages.empty() || pages.back() - pages.front() < quint32(kMapBits)) {
        QByteArray row(64, '\0');
        const quint32 start = pages.empty() ? 0 : pages.front();
        put32(row, 1, start);
        for (quint32 p : pages)
            row[5 + int((p - start) / 8)] = char(quint8(row[5 + int((p - start) / 8)]) | (1 << ((p - start) % 8)));
        return row;
    }
    QByteArray row(1 + 4 * kMapPagePointers, '\0');
    row[0] = 0x01;
    size_t i = 0;
    for (int m = 0; m < kMapPagePointers && i < pages.size(); ++m) {
        const quint32 first = quint32(m) * kMapPageBits;
        if (pages[i] >= first + kMapPageBits) continue;
        QByteArray map(kPage, '\0');
        map[0] = 0x05;
        map[1] = 0x01;
        for (; i < pages.size() && pages[i] < first + kMapPageBits; ++i) {
            const quint32 bit = pages[i] - first;
            map[4 + int(bit / 8)] = char(quint8(map[4 + int(bit / 8)]) | (1 << (bit % 8)));
        }
        const quint32 at = newPage();
        writePage(at, map);
        put32(row, 1 + 4 * m, at);
    }
    return row;
}

ColumnDef col(const char* name, Type t, int size = 0)
{
    return ColumnDef{QString::fromLatin1(name), t, size, false, false};
}

} // namespace

struct Writer::Impl {
    QString path;
    QString temp;
    QFile file;
    quint32 nextPage = 0;
    std::vector<TableInfo> tables;
    QHash<QString, int> names; // upper-cased table names
    bool finished = false;

    quint32 allocate() { return nextPage++; }
    void writePage(quint32 number, const QByteArray& page)
    {
        if (!file.seek(qint64(number) * kPage) || file.write(page) != kPage)
            throw Error(err::DiskFull, QStringLiteral("Cannot write '%1': %2").arg(temp, file.errorString()));
    }

    void flushData(TableInfo& t)
    {
        if (t.rowsOnPage == 0) return;
        writePage(t.pageNumber, t.page);
        t.rowsOnPage = 0;
    }
    void putRow(TableInfo& t, const QByteArray& row, quint32& page, int& number)
    {
        if (t.rowsOnPage == 0 || !placeRow(t.page, t.rowsOnPage, row)) {
            flushData(t);
            t.pageNumber = allocate();
            t.pages.push_back(t.pageNumber);
            t.page = newDataPage(t.definitionPage);
            placeRow(t.page, t.rowsOnPage, row);
        }
        page = t.pageNumber;
        number = t.rowsOnPage - 1;
    }

    // The 12-byte reference a row holds for a long value, the value written to its column's pages.
    QByteArray writeLong(ColumnInfo& c, const QByteArray& value)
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

    Cell convert(const ColumnInfo& ci, const QVariant& v, RowResult& refused)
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
            const auto dt = toDateTime(v);
            if (!dt) mismatch(col.name, v);
            const double d = toOleDate(*dt);
            std::memcpy(&c.bits, &d, 8);
            break;
        }
        case Type::Text:
        case Type::Memo:
            c.text = v.toString();
            if (col.type == Type::Text && c.text.size() > col.size) refused = RowResult::TooLong;
            c.bytes = encodeText(c.text, ci.compressed && (col.type == Type::Text || c.text.size() <= 1024));
            break;
        default:
            c.bytes = v.toByteArray();
            if (col.type == Type::Binary && c.bytes.size() > col.size) refused = RowResult::TooLong;
            break;
        }
        return c;
    }

    QByteArray encodeRow(TableInfo& t, std::vector<Cell>& cells)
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
    static int rowSize(const TableInfo& t, const std::vector<Cell>& cells)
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

    RowResult add(int table, const std::vector<QVariant>& values)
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
        std::vector<QByteArray> keys;
        std::vector<QByteArray> same(t.indexes.size()); // what makes two keys equal, text compared without regard to case
        for (size_t x = 0; x < t.indexes.size(); ++x) {
            const IndexInfo& ix = t.indexes[x];
            QByteArray key;
            bool anyNull = false;
            for (int c : ix.columns) {
                const Cell& cell = cells[size_t(c)];
                anyNull = anyNull || cell.null;
                if (ix.writePages) appendKey(key, t.columns[size_t(c)].def.type, cell);
                if (cell.null)
                    same[x].append('\0');
                else if (!cell.text.isNull() || t.columns[size_t(c)].def.type == Type::Text) {
                    QString s = cell.text.toCaseFolded();
                    while (s.endsWith(QLatin1Char(' ')))
                        s.chop(1);
                    same[x].append('\1').append(s.toUtf8()).append('\0');
                } else {
                    same[x].append('\1');
                    appendBE(same[x], cell.bits, 8);
                }
            }
            if (ix.def.primary && anyNull) return RowResult::MissingRequired;
            if (ix.unique && !anyNull && ix.seen.contains(same[x])) return RowResult::DuplicateKey;
            if (key.size() > kMaxKeyBytes) key.truncate(kMaxKeyBytes);
            keys.push_back(key);
        }
        // A row lies whole on one data page; a longer one the engine refuses as too large.
        if (rowSize(t, cells) + 2 > kPage - kDataHeader) return RowResult::TooLarge;
        for (size_t x = 0; x < t.indexes.size(); ++x)
            if (t.indexes[x].unique) t.indexes[x].seen.insert(same[x]);
        const QByteArray row = encodeRow(t, cells);
        quint32 page = 0;
        int number = 0;
        putRow(t, row, page, number);
        for (size_t x = 0; x < t.indexes.size(); ++x)
            if (t.indexes[x].writePages) {
                QByteArray entry = keys[x];
                appendBE(entry, page, 3);
                entry.append(char(number));
                t.indexes[x].entries.push_back(Entry{entry});
            }
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].def.autoNumber && t.columns[i].def.type == Type::Long && !cells[i].null)
                t.nextAutoNumber = std::max(t.nextAutoNumber, qint64(qint32(quint32(cells[i].bits))) + 1);
        ++t.rows;
        return RowResult::Added;
    }

    int declare(const TableDef& def, bool system)
    {
        if (def.columns.empty() || def.columns.size() > 255)
            throw Error(err::InvalidArgument,
                        QStringLiteral("The table '%1' must have 1 to 255 fields.").arg(def.name));
        if (def.name.isEmpty() || def.name.size() > 64)
            throw Error(err::InvalidArgument, QStringLiteral("'%1' is not a valid table name.").arg(def.name));
        if (names.contains(def.name.toUpper()))
            throw Error(err::InvalidArgument, QStringLiteral("The table '%1' already exists.").arg(def.name));
        TableInfo t;
        t.def = def;
        t.system = system;
        t.definitionPage = def.name == QLatin1String("MSysObjects") ? 2 : allocate();
        t.catalogueId = qint32(t.definitionPage);
        t.flags = system ? kSystemFlags : 0;
        QSet<QString> seen;
        for (const ColumnDef& c : def.columns) {
            if (c.name.isEmpty() || c.name.size() > 64 || seen.contains(c.name.toUpper()))
                throw Error(err::InvalidArgument,
                            QStringLiteral("'%1' is not a valid field name in '%2'.").arg(c.name, def.name));
            seen.insert(c.name.toUpper());
            if (typeByte(c.type) == 0)
                throw Error(err::InvalidArgument,
                            QStringLiteral("The field '%1' of '%2' has a type not written here.").arg(c.name, def.name));
            if ((c.type == Type::Text && (c.size < 1 || c.size > 255)) ||
                (c.type == Type::Binary && (c.size < 1 || c.size > 255)))
                throw Error(err::InvalidArgument,
                            QStringLiteral("The field '%1' of '%2' has a size outside 1 to 255.").arg(c.name, def.name));
            ColumnInfo ci;
            ci.def = c;
            ci.number = int(t.columns.size());
            if (isFixed(c.type)) {
                ci.fixedOffset = t.fixedBytes;
                ci.length = c.type == Type::YesNo ? 1 : fixedLength(c.type);
                t.fixedBytes += fixedLength(c.type);
            } else {
                ci.varIndex = t.varColumns++;
                ci.length = c.type == Type::Text ? c.size * 2 : (c.type == Type::Binary ? c.size : 0);
                ci.compressed = c.type == Type::Text || c.type == Type::Memo;
            }
            t.columns.push_back(ci);
        }
        if (def.indexes.size() > 32)
            throw Error(err::InvalidArgument, QStringLiteral("The table '%1' has more than 32 indexes.").arg(def.name));
        for (const IndexDef& ix : def.indexes) {
            IndexInfo ii;
            ii.def = ix;
            ii.unique = ix.unique || ix.primary;
            ii.writePages = true;
            if (ix.columns.isEmpty() || ix.columns.size() > 10)
                throw Error(err::InvalidArgument,
                            QStringLiteral("The index '%1' of '%2' must have 1 to 10 fields.").arg(ix.name, def.name));
            for (const QString& name : ix.columns) {
                int found = -1;
                for (const ColumnInfo& ci : t.columns)
                    if (ci.def.name.compare(name, Qt::CaseInsensitive) == 0) found = ci.number;
                if (found < 0)
                    throw Error(err::InvalidArgument,
                                QStringLiteral("The index '%1' names '%2', which '%3' does not have.")
                                    .arg(ix.name, name, def.name));
                ii.columns.push_back(found);
                ii.writePages = ii.writePages && encodedInOrder(t.columns[size_t(found)].def.type);
            }
            t.indexes.push_back(ii);
        }
        names.insert(def.name.toUpper(), int(tables.size()));
        tables.push_back(std::move(t));
        return int(tables.size()) - 1;
    }

    // The leaf and node pages of an index, bottom up; its root page.
    void writeIndex(TableInfo& t, IndexInfo& ix)
    {
        std::sort(ix.entries.begin(), ix.entries.end(),
                  [](const Entry& a, const Entry& b) { return a.bytes < b.bytes; });
        struct Built {
            quint32 page;
            QByteArray last; // the page's last entry, as the level above names it
        };
        const auto writeLevel = [&](const std::vector<QByteArray>& items, int level) {
            std::vector<Built> out;
            size_t i = 0;
            std::vector<std::pair<size_t, size_t>> spans;
            do {
                const size_t from = i;
                int used = 0;
                while (i < items.size() && used + items[i].size() <= kPage - kIndexFirstEntry) {
                    used += int(items[i].size());
                    ++i;
                }
                if (i == from && i < items.size()) ++i; // cannot happen: entries are far smaller than a page
                spans.emplace_back(from, i);
            } while (i < items.size());
            std::vector<quint32> numbers;
            for (size_t s = 0; s < spans.size(); ++s) {
                numbers.push_back(allocate());
                ix.pages.push_back(numbers.back());
            }
            for (size_t s = 0; s < spans.size(); ++s) {
                QByteArray p(kPage, '\0');
                p[0] = level == 0 ? 0x04 : 0x03;
                p[1] = 0x01;
                put32(p, 4, t.definitionPage);
                put32(p, 12, s > 0 ? numbers[s - 1] : 0);
                put32(p, 16, s + 1 < spans.size() ? numbers[s + 1] : 0);
                p[26] = char(level);
                int at = kIndexFirstEntry;
                for (size_t e = spans[s].first; e < spans[s].second; ++e) {
                    std::memcpy(p.data() + at, items[e].constData(), size_t(items[e].size()));
                    at += int(items[e].size());
                    const int bit = at - kIndexFirstEntry;
                    p[kIndexMaskStart + bit / 8] = char(quint8(p[kIndexMaskStart + bit / 8]) | (1 << (bit % 8)));
                }
                put16(p, 2, quint16(kPage - at));
                writePage(numbers[s], p);
                out.push_back(Built{numbers[s], spans[s].second > spans[s].first
                                                    ? items[spans[s].second - 1]
                                                    : QByteArray()});
            }
            return out;
        };
        std::vector<QByteArray> items;
        items.reserve(ix.entries.size());
        for (const Entry& e : ix.entries)
            items.push_back(e.bytes);
        ix.entries.clear();
        ix.entries.shrink_to_fit();
        int level = 0;
        std::vector<Built> built = writeLevel(items, level);
        while (built.size() > 1) {
            std::vector<QByteArray> up;
            for (const Built& b : built) {
                QByteArray e = b.last;
                if (level > 0) e.chop(4); // a node entry's own child pointer gives way to this one
                appendBE(e, b.page, 4);
                up.push_back(e);
            }
            built = writeLevel(up, ++level);
        }
        ix.root = built.front().page;
    }

    QByteArray definition(TableInfo& t, const std::function<quint32(const std::vector<quint32>&)>& map)
    {
        std::vector<IndexInfo*> written;
        for (IndexInfo& ix : t.indexes)
            if (ix.writePages) written.push_back(&ix);
        const int n = int(t.columns.size());
        QByteArray b;
        append32(b, 0); // the definition's length, set below
        append32(b, kDefinitionTag);
        append32(b, quint32(t.rows));
        quint32 next = 0;
        for (const ColumnInfo& c : t.columns)
            if (c.def.autoNumber) next = quint32(std::min<qint64>(t.nextAutoNumber, INT32_MAX));
        append32(b, next);
        b.append(next ? char(1) : char(0));
        b.append(3, '\0');
        append32(b, 0);
        b.append(8, '\0');
        b.append(t.system ? char(0x53) : char(0x4e));
        append16(b, quint16(n));
        append16(b, quint16(t.varColumns));
        append16(b, quint16(n));
        append32(b, quint32(written.size()));
        append32(b, quint32(written.size()));
        append32(b, map(t.pages));
        append32(b, map({}));
        for (size_t i = 0; i < written.size(); ++i) {
            append32(b, quint32(t.rows));
            append32(b, quint32(t.rows));
            append32(b, 0);
        }
        for (const ColumnInfo& c : t.columns) {
            b.append(char(typeByte(c.def.type)));
            append32(b, kDefinitionTag);
            append16(b, quint16(c.number));
            append16(b, quint16(c.varIndex < 0 ? 0 : c.varIndex));
            append16(b, quint16(c.number));
            const bool text = c.def.type == Type::Text || c.def.type == Type::Memo;
            append16(b, text ? 0x0409 : 0); // sort order General
            append16(b, 0);
            quint8 flags = c.varIndex < 0 ? 0x03 : 0x02;
            if (c.def.autoNumber) flags |= 0x04;
            if (t.system) flags |= 0x10;
            b.append(char(flags));
            b.append(c.compressed ? char(0x01) : char(0x00));
            append32(b, 0);
            append16(b, quint16(c.varIndex < 0 ? c.fixedOffset : 0));
            append16(b, quint16(c.length));
        }
        for (const ColumnInfo& c : t.columns) {
            append16(b, quint16(c.def.name.size() * 2));
            for (QChar ch : c.def.name)
                append16(b, ch.unicode());
        }
        for (IndexInfo* ix : written) {
            append32(b, kIndexColumnTag);
            for (int k = 0; k < 10; ++k) {
                if (k < int(ix->columns.size())) {
                    append16(b, quint16(ix->columns[size_t(k)]));
                    b.append(char(0x01));
                } else {
                    append16(b, 0xffff);
                    b.append('\0');
                }
            }
            append32(b, map(ix->pages));
            append32(b, ix->root);
            append32(b, 0);
            quint8 flags = 0x80;
            if (ix->unique) flags |= 0x01;
            if (ix->def.primary) flags |= 0x08;
            b.append(char(flags));
            b.append('\0');
            append32(b, 0);
        }
        for (size_t i = 0; i < written.size(); ++i) {
            append32(b, kDefinitionTag);
            append32(b, quint32(i));
            append32(b, quint32(i));
            b.append('\0');
            append32(b, 0xffffffffu);
            append32(b, 0);
            b.append('\0');
            b.append('\0');
            b.append(written[i]->def.primary ? char(0x01) : char(0x00));
            append32(b, 0);
        }
        for (IndexInfo* ix : written) {
            append16(b, quint16(ix->def.name.size() * 2));
            for (QChar ch : ix->def.name)
                append16(b, ch.unicode());
        }
        for (const ColumnInfo& c : t.columns)
            if (isLong(c.def.type)) {
                append16(b, quint16(c.number));
                append32(b, map(c.lvalPages));
                append32(b, map({}));
            }
        append16(b, 0xffff);
        put32(b, 0, quint32(b.size()));
        return b;
    }

    void writeDefinition(TableInfo& t, const QByteArray& body)
    {
        constexpr int room = kPage - 8;
        const int count = int((body.size() + room - 1) / room);
        std::vector<quint32> at{t.definitionPage};
        for (int i = 1; i < count; ++i)
            at.push_back(allocate());
        for (int i = 0; i < count; ++i) {
            QByteArray p(kPage, '\0');
            p[0] = 0x02;
            p[1] = 0x01;
            const QByteArray part = body.mid(qsizetype(i) * room, room);
            std::memcpy(p.data() + 8, part.constData(), size_t(part.size()));
            put16(p, 2, quint16(std::max(0, room - int(part.size()) - 8)));
            put32(p, 4, i + 1 < count ? at[size_t(i + 1)] : 0);
            writePage(at[size_t(i)], p);
        }
    }

    void header()
    {
        QByteArray p(kPage, '\0');
        p[1] = 0x01;
        std::memcpy(p.data() + 4, "Standard Jet DB", 15);
        p[0x14] = 0x01;
        QByteArray masked(128, '\0');
        put16(masked, 0x3c - 0x18, 1252); // code page
        put32(masked, 0x6e - 0x18, 0x0409); // sort order General
        // The engine keeps these bytes behind a fixed RC4 key.
        static const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
        arcfour_ctx rc4;
        arcfour_set_key(&rc4, sizeof key, key);
        arcfour_crypt(&rc4, size_t(masked.size()), reinterpret_cast<quint8*>(p.data() + 0x18),
                      reinterpret_cast<const quint8*>(masked.constData()));
        writePage(0, p);
    }

    void finishAll()
    {
        for (TableInfo& t : tables) {
            flushData(t);
            for (ColumnInfo& c : t.columns)
                if (c.lvalRows > 0) {
                    writePage(c.lvalPageNumber, c.lvalPage);
                    c.lvalRows = 0;
                }
        }
    }
};

Writer::Writer(const QString& path)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    d->temp = path + QStringLiteral(".tmp");
    d->file.setFileName(d->temp);
    // Made anew for the program's group alone, as every file of the data folder: one left by a killed
    // run would keep the mode it was made with.
    QFile::remove(d->temp);
    if (!files::openGroupFile(d->file, QIODevice::ReadWrite | QIODevice::Truncate))
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot create '%1': %2").arg(d->temp, d->file.errorString()));
    d->nextPage = 3; // the definition page, the usage maps' page, the catalogue's definition
    const auto date = Type::DateTime;
    d->declare(TableDef{QStringLiteral("MSysObjects"),
                     {col("Id", Type::Long), col("ParentId", Type::Long), col("Name", Type::Text, 128),
                      col("Type", Type::Integer), col("DateCreate", date), col("DateUpdate", date),
                      col("Owner", Type::Binary, 255), col("Flags", Type::Long), col("Database", Type::Memo),
                      col("Connect", Type::Memo), col("ForeignName", Type::Text, 128),
                      col("RmtInfoShort", Type::Binary, 255), col("RmtInfoLong", Type::Ole),
                      col("Lv", Type::Ole), col("LvProp", Type::Ole),
                      col("LvModule", Type::Ole), col("LvExtra", Type::Ole)},
                     {IndexDef{QStringLiteral("Id"), {QStringLiteral("Id")}, false, true},
                      IndexDef{QStringLiteral("ParentIdName"), {QStringLiteral("ParentId"), QStringLiteral("Name")},
                            false, true}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysACEs"),
                     {col("ACM", Type::Long), col("FInheritable", Type::YesNo), col("ObjectId", Type::Long),
                      col("SID", Type::Binary, 255)},
                     {IndexDef{QStringLiteral("ObjectId"), {QStringLiteral("ObjectId")}, false, false}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysQueries"),
                     {col("Attribute", Type::Byte), col("Expression", Type::Memo), col("Flag", Type::Integer),
                      col("LvExtra", Type::Ole), col("Name1", Type::Memo), col("Name2", Type::Memo),
                      col("ObjectId", Type::Long), col("Order", Type::Binary, 255)},
                     {IndexDef{QStringLiteral("ObjectIdAttribute"),
                            {QStringLiteral("ObjectId"), QStringLiteral("Attribute")}, false, false}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysRelationships"),
                     {col("ccolumn", Type::Long), col("grbit", Type::Long), col("icolumn", Type::Long),
                      col("szColumn", Type::Text, 64), col("szObject", Type::Text, 64),
                      col("szReferencedColumn", Type::Text, 64), col("szReferencedObject", Type::Text, 64),
                      col("szRelationship", Type::Text, 64)},
                     {}},
               true);
}

Writer::~Writer()
{
    if (!d->finished) {
        d->file.close();
        QFile::remove(d->temp);
    }
}

int Writer::addTable(const TableDef& table)
{
    if (table.name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
        throw Error(err::InvalidArgument, QStringLiteral("'%1' is the name of a system table.").arg(table.name));
    return d->declare(table, false);
}

RowResult Writer::addRow(int table, const std::vector<QVariant>& values)
{
    return d->add(table, values);
}

long long Writer::rowCount(int table) const
{
    return d->tables.at(size_t(table)).rows;
}

void Writer::finish()
{
    Impl& w = *d;
    // The catalogue: the containers, the database object and one row per table.
    const int catalogue = 0;
    const QDateTime now = QDateTime::currentDateTime();
    const auto object = [&](qint32 id, qint32 parent, const QString& name, int type, quint32 flags) {
        std::vector<QVariant> v(w.tables[catalogue].columns.size());
        v[0] = id;
        v[1] = parent;
        v[2] = name;
        v[3] = type;
        v[4] = now;
        v[5] = now;
        v[7] = qint64(qint32(flags));
        w.add(catalogue, v);
    };
    object(kTablesId, kRootId, QStringLiteral("Tables"), 3, 0);
    object(kDatabasesId, kRootId, QStringLiteral("Databases"), 3, 0);
    object(kRelationshipsId, kRootId, QStringLiteral("Relationships"), 3, 0);
    object(kMSysDbId, kDatabasesId, QStringLiteral("MSysDb"), 2, 0);
    for (size_t i = 0; i < w.tables.size(); ++i) {
        const TableInfo& t = w.tables[i];
        object(t.catalogueId, t.parentId, t.def.name, 1, t.flags);
    }
    w.finishAll();

    for (TableInfo& t : w.tables)
        for (IndexInfo& ix : t.indexes)
            if (ix.writePages) w.writeIndex(t, ix);

    // Usage map rows go on pages of their own: page 1 first (after the database's own map of free
    // pages, which a file written whole has none of), then as many more as they need.
    std::vector<std::pair<quint32, QByteArray>> mapPages; // page number, page
    quint32 mapPage = 1;
    QByteArray holder = newDataPage(0);
    int holderRows = 0;
    const auto newPage = [&] { return w.allocate(); };
    const auto write = [&](quint32 at, const QByteArray& p) { w.writePage(at, p); };
    const auto place = [&](const QByteArray& row) {
        if (!placeRow(holder, holderRows, row)) {
            w.writePage(mapPage, holder);
            mapPage = w.allocate();
            holder = newDataPage(0);
            holderRows = 0;
            placeRow(holder, holderRows, row);
        }
        return rowPointer(mapPage, holderRows - 1);
    };
    place(usageMap({}, newPage, write));
    const auto map = [&](const std::vector<quint32>& pages) { return place(usageMap(pages, newPage, write)); };
    for (TableInfo& t : w.tables)
        w.writeDefinition(t, w.definition(t, map));
    w.writePage(mapPage, holder);
    w.header();

    if (!w.file.flush() || ::fsync(w.file.handle()) != 0)
        throw Error(err::DiskFull, QStringLiteral("Cannot write '%1': %2").arg(w.temp, w.file.errorString()));
    w.file.close();
    if (std::rename(QFile::encodeName(w.temp).constData(), QFile::encodeName(w.path).constData()) != 0)
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(w.path));
    w.finished = true;
}

} // namespace kx::jet
