#pragma once

// Jet 4 files read apart from the program's reader and writer: the pages walked as the format's public
// notes describe them, and the rows as the npm reader mdb-reader gives them (it shares no code with
// libmdb). Both check what the writer wrote; neither knows how it wrote it.

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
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
    // The leaf entries of key found as an engine looks a key up: from the root down the node pages by
    // their keys, then along the leaves.
    std::vector<Entry> find(quint32 root, const QByteArray& key) const;
    // Page n's entries as they stand, a node's with its child page.
    void rawEntries(quint32 n, std::vector<QByteArray>& out) const;
    static quint32 u32BE(const QByteArray& b, qsizetype at);
    // Whether the 4 bytes name a row of a data page of the table.
    bool isRow(const QByteArray& pointer, quint32 definitionPage) const;
};

// The measured keys of Jet 4 texts (jet/general-sort-keys.tsv, and general-sort-keys-more.tsv,
// general-sort-keys-chars.tsv and general-sort-keys-placeless.tsv beside it): each text with the bytes of
// its entry in an ascending index over one Text field (a Memo field for a longer text), General sort order.
const std::vector<std::pair<QString, QByteArray>>& measuredTextKeys();

// A text's key composed from the measured keys of its characters, each alone: the characters' bytes,
// 0x01, their marks (a place for each mark a character's key shows, one where it shows none, none for a
// character left out of the key), and the characters the order passes over with their places. Nothing for
// a text holding a character none of them shows or needing a rule none of them shows (a mark alone other
// than after a plain letter or at the start, a place after a mark alone at the start, a blank that only
// characters left out of the key follow).
std::optional<QByteArray> generalTextKey(const QString& text);

// A whole number's key in an index as the format's notes give it: 0x7F and the value big-endian with
// its sign bit turned. Nothing for another type.
std::optional<QByteArray> numberKey(int type, const QJsonValue& v);

// A table of a Jet file as mdb-reader reads it: the column names and the rows in the order of the
// file's data pages, each a JSON array (see tests/support/node/jet-rows.mjs for the values' forms).
struct IndependentTable {
    QStringList columns;
    QJsonArray rows;
};
IndependentTable readWithMdbReader(const QString& file, const QString& table);

// Every index of every table of the file, its catalogue's included, walked page by page: each row
// named once, the keys ascending, each key that of its row's values as mdb-reader reads them (a text's
// generalTextKey's, which must be known; a whole number's numberKey's), and each found by its key from
// the root. Returns how many of the indexes are over text fields.
int expectEngineKeys(const QString& file);

} // namespace kx::test
