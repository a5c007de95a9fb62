#pragma once

// The writer's own parts, shared by its units and by nothing else: the file being written, its tables,
// columns and indexes as the writer keeps them, and the byte helpers of the page format.

#include "platform/files.h"
#include "platform/jet/jet_write.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace kx::jet::writing
{

inline constexpr int kPage = 4096;
inline constexpr int kDataHeader = 14;       // type, 1, free space, owner, write stamp, row count
inline constexpr int kMaxRowsPerPage = 255;  // a row pointer keeps the row number in one byte
inline constexpr int kMapBits = (64 - 5) * 8; // pages an inline usage map covers from its first page
inline constexpr int kMapPageBits = (kPage - 4) * 8;
inline constexpr int kMapPagePointers = 17;  // pages of the indirect form, enough for the largest file
inline constexpr int kIndexFirstEntry = 0x1e0;
inline constexpr int kIndexMaskStart = 0x1b;
inline constexpr int kMaxKeyBytes = kMaxIndexKeyBytes;
inline constexpr int kMaxTextUnits = 255; // 16-bit units a text column holds
inline constexpr quint32 kDefinitionTag = 1625;
inline constexpr quint32 kIndexColumnTag = 1923;
inline constexpr int kLvalChunk = kPage - kDataHeader - 2 - 4; // a long value's part on a page of its own
inline constexpr int kLvalRowMax = kPage - kDataHeader - 2;    // a long value whole on one page

// The system catalogue's object numbers for the containers and the database object.
inline constexpr qint32 kRootId = 0x0F000000;
inline constexpr qint32 kTablesId = 0x0F000001;
inline constexpr qint32 kDatabasesId = 0x0F000002;
inline constexpr qint32 kRelationshipsId = 0x0F000003;
inline constexpr qint32 kMSysDbId = 0x0F000004;
inline constexpr quint32 kSystemFlags = 0x80000002u;

inline void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}
inline void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}
inline void append16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff)).append(char(v >> 8));
}
inline void append32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
// The low bytes of v big-endian at out; past them.
inline char* putBE(char* out, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        *out++ = char((v >> (8 * i)) & 0xff);
    return out;
}
// Appended in one piece: a key grows by a few bytes for every row, and byte by byte it would grow again
// for each.
inline void appendBE(QByteArray& b, quint64 v, int bytes)
{
    char out[8];
    b.append(out, putBE(out, v, bytes) - out);
}
inline quint32 rowPointer(quint32 page, int row)
{
    return (page << 8) | quint32(row);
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
    bool keyed = false;      // keys the writer encodes in the engine's order
    bool writePages = false; // keyed, and none of its keys so far unknown
    bool unique = false;
    std::vector<Entry> entries;
    // Why the index is left out, once one of its keys is not known: the values of unknown keys, which
    // are still looked for after the first, so that all are named.
    std::optional<LeftOutIndex> leftOut;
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

// Column types (jet_write_tables.cpp).
int typeByte(Type t);
bool isFixed(Type t);
bool isLong(Type t);
int fixedLength(Type t);

// Pages (jet_write_pages.cpp).
QByteArray newDataPage(quint32 owner);
bool placeRow(QByteArray& page, int& rows, const QByteArray& row);
QByteArray usageMap(std::vector<quint32> pages, const std::function<quint32()>& newPage,
                    const std::function<void(quint32, const QByteArray&)>& writePage);

// A text's key in an ascending index, in the engine's General sort order; nothing where it is not known
// (jet_sort_order.cpp).
std::optional<QByteArray> generalTextKey(const QString& value);
// Where a text without a key stops it: the unit of the character that has no known place; -1 for a text
// that has its key.
qsizetype unkeyedAt(const QString& value);

// Index keys (jet_write_index.cpp).
void appendKey(QByteArray& key, Type t, const Cell& c);
bool encodedInOrder(Type t);

// A row's keys, one for each index of its table.
struct RowKeys {
    std::vector<QByteArray> keys;
    std::vector<QByteArray> same;  // what makes two rows one value to a unique index
    std::vector<QString> unknown;  // for each index, whether its key is not known (null: it is known)
    // Each text column's key once worked out (the inner nothing: it has none), for the indexes that share it.
    std::vector<std::optional<std::optional<QByteArray>>> textKeys;
};

// The file being written: its pages as they are handed out, and its tables.
struct FileWriter {
    QString path;
    QString temp;
    // The hidden work file, renamed over the path once whole; `file` writes through its descriptor.
    std::unique_ptr<files::FileWriter> work;
    QFile file;
    quint32 nextPage = 0;
    std::vector<TableInfo> tables;
    QHash<QString, int> names; // upper-cased table names
    bool finished = false;
    RowKeys rowKeysOfAdd; // the keys of the row add() takes, its room kept from row to row

    // Pages (jet_write_pages.cpp).
    quint32 allocate() { return nextPage++; }
    void writePage(quint32 number, const QByteArray& page);
    void flushData(TableInfo& t);
    void putRow(TableInfo& t, const QByteArray& row, quint32& page, int& number);
    void header();
    void finishAll();

    // Table definitions (jet_write_tables.cpp).
    int declare(const TableDef& def, bool system);
    QByteArray definition(TableInfo& t, const std::function<quint32(const std::vector<quint32>&)>& map);
    void writeDefinition(TableInfo& t, const QByteArray& body);
    // The catalogue's rows, added last, when every table is known.
    void addCatalogueRows();
    // Every table's definition, with the usage maps it points to.
    void writeDefinitions();

    // Rows and long values (jet_write_rows.cpp).
    QByteArray writeLong(ColumnInfo& c, const QByteArray& value);
    Cell convert(const ColumnInfo& ci, const QVariant& v, RowResult& refused);
    QByteArray encodeRow(TableInfo& t, std::vector<Cell>& cells);
    static int rowSize(const TableInfo& t, const std::vector<Cell>& cells);
    RowResult add(int table, const std::vector<QVariant>& values);

    // Indexes (jet_write_index.cpp).
    // The row's key for each index and what makes two rows one value to a unique index; the refusal
    // when an index refuses the row.
    static std::optional<RowResult> rowKeys(const TableInfo& t, const std::vector<Cell>& cells, RowKeys& out);
    // The row's entries, its keys with the place it was put at; an index one of whose keys is not known
    // is left out of the file, with each such row's values (as add() was given them) and what stops its
    // key.
    static void addEntries(TableInfo& t, const RowKeys& row, const std::vector<Cell>& cells,
                           const std::vector<QVariant>& values, quint32 page, int number);
    void writeIndex(TableInfo& t, IndexInfo& ix);
    void writeIndexes();
};

} // namespace kx::jet::writing
