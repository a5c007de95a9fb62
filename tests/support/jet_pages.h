#pragma once

// Jet 4 files read apart from the program's reader and writer: the pages walked as the format's public
// notes describe them, and the rows as the npm reader mdb-reader gives them (it shares no code with
// libmdb). Both check what the writer wrote; neither knows how it wrote it.

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kx::test
{

struct JetPages {
    QByteArray bytes;
    explicit JetPages(const QString& path);

    const uchar* page(quint32 n) const;
    static quint32 u16(const uchar* p, int at) { return quint32(p[at]) | (quint32(p[at + 1]) << 8); }
    static quint32 u32(const uchar* p, int at) { return u16(p, at) | (u16(p, at + 2) << 16); }
    // The table definition of the table whose definition starts on page n, its pages joined.
    QByteArray definition(quint32 n) const;

    struct Column {
        int type = 0; // the type byte: 0x0A text, 0x0C memo, ...
        int number = 0;
        QString name;
    };
    struct Index {
        std::vector<int> columns; // positions in columns()
        quint32 root = 0;
    };
    std::vector<Column> columns(quint32 definitionPage) const;
    std::vector<Index> indexes(quint32 definitionPage) const;
    // The root pages of the table's indexes.
    std::vector<quint32> indexRoots(quint32 definitionPage) const;

    // An index entry of a leaf page: its key bytes and the row it names.
    struct Entry {
        QByteArray key;
        quint32 page = 0;
        int row = 0;
        bool operator<(const Entry& o) const { return page != o.page ? page < o.page : row < o.row; }
    };
    // The leaf entries below page n, page after page in the order the pages name one another.
    void entries(quint32 n, std::vector<Entry>& out) const;
    // The same, each as the 4 bytes of its row (page big-endian in 3 bytes, row).
    void leafEntries(quint32 n, std::vector<QByteArray>& out) const;
    // Whether the 4 bytes name a row of a data page of the table.
    bool isRow(const QByteArray& pointer, quint32 definitionPage) const;
};

// A text's key in Jet 4's General sort order as the format's notes give it: the flag byte 0x7F, the
// digits 0x56 to 0x5F and the letters 0x60 to 0x79 whatever their case, trailing blanks left out,
// a 0 byte at the end. Nothing for a text holding any other character, which the notes give no
// byte for.
std::optional<QByteArray> generalTextKey(const QString& text);

// A table of a Jet file as mdb-reader reads it: the column names and the rows in the order of the
// file's data pages, each a JSON array (see tests/support/node/jet-rows.mjs for the values' forms).
struct IndependentTable {
    QStringList columns;
    QJsonArray rows;
};
IndependentTable readWithMdbReader(const QString& file, const QString& table);

} // namespace kx::test
