#include "support/jet_pages.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace kx::test
{

namespace
{
constexpr int kPageSize = 4096;
constexpr int kTableBlock = 55; // the Jet 4 table definition block, after the page's 8 bytes
constexpr int kRealIndexStat = 12;
constexpr int kColumnBlock = 25;
constexpr int kIndexColumnsBlock = 52;
constexpr int kEntriesStart = 0x1e0;
constexpr int kEntryMask = 0x1b;
} // namespace

JetPages::JetPages(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    bytes = f.readAll();
}

const uchar* JetPages::page(quint32 n) const
{
    return reinterpret_cast<const uchar*>(bytes.constData()) + qsizetype(n) * kPageSize;
}

QByteArray JetPages::definition(quint32 n) const
{
    QByteArray out;
    for (; n != 0; n = u32(page(n), 4))
        out.append(reinterpret_cast<const char*>(page(n)) + 8, kPageSize - 8);
    return out;
}

std::vector<JetPages::Column> JetPages::columns(quint32 definitionPage) const
{
    const QByteArray d = definition(definitionPage);
    const auto* b = reinterpret_cast<const uchar*>(d.constData());
    const int count = int(u16(b, 37));
    const int real = int(u32(b, 43));
    int at = kTableBlock + kRealIndexStat * real;
    std::vector<Column> out;
    for (int c = 0; c < count; ++c, at += kColumnBlock)
        out.push_back(Column{int(b[at]), int(u16(b, at + 5)), {}});
    for (Column& c : out) {
        const int length = int(u16(b, at));
        c.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(b + at + 2), length / 2);
        at += 2 + length;
    }
    return out;
}

std::vector<JetPages::Index> JetPages::indexes(quint32 definitionPage) const
{
    const std::vector<Column> cols = columns(definitionPage);
    const QByteArray d = definition(definitionPage);
    const auto* b = reinterpret_cast<const uchar*>(d.constData());
    const int real = int(u32(b, 43));
    int at = kTableBlock + kRealIndexStat * real + kColumnBlock * int(cols.size());
    for (const Column& c : cols)
        at += 2 + c.name.size() * 2;
    std::vector<Index> out;
    for (int i = 0; i < real; ++i, at += kIndexColumnsBlock) {
        Index ix;
        for (int k = 0; k < 10; ++k) {
            const quint32 number = u16(b, at + 4 + 3 * k);
            if (number == 0xffff) continue;
            for (size_t c = 0; c < cols.size(); ++c)
                if (quint32(cols[c].number) == number) ix.columns.push_back(int(c));
        }
        ix.root = u32(b, at + 38);
        out.push_back(ix);
    }
    return out;
}

std::vector<quint32> JetPages::indexRoots(quint32 definitionPage) const
{
    std::vector<quint32> roots;
    for (const Index& ix : indexes(definitionPage))
        roots.push_back(ix.root);
    return roots;
}

void JetPages::entries(quint32 n, std::vector<Entry>& out) const
{
    const uchar* p = page(n);
    ASSERT_TRUE(p[0] == 0x03 || p[0] == 0x04) << "page " << n;
    // The first entry starts at 0x1E0; each bit of the mask marks where the next one starts.
    int start = kEntriesStart;
    for (int bit = 1; bit < (kEntriesStart - kEntryMask) * 8; ++bit) {
        if (!(p[kEntryMask + bit / 8] & (1 << (bit % 8)))) continue;
        const QByteArray e(reinterpret_cast<const char*>(p) + start, kEntriesStart + bit - start);
        start = kEntriesStart + bit;
        const auto byte = [&](qsizetype i) { return quint32(quint8(e[i])); };
        if (p[0] == 0x04) {
            const qsizetype k = e.size() - 4;
            out.push_back(Entry{e.left(k), byte(k) << 16 | byte(k + 1) << 8 | byte(k + 2), int(byte(k + 3))});
        } else {
            const qsizetype c = e.size() - 4;
            entries(byte(c) << 24 | byte(c + 1) << 16 | byte(c + 2) << 8 | byte(c + 3), out);
        }
    }
}

void JetPages::leafEntries(quint32 n, std::vector<QByteArray>& out) const
{
    std::vector<Entry> all;
    entries(n, all);
    for (const Entry& e : all) {
        QByteArray pointer;
        pointer.append(char(e.page >> 16)).append(char(e.page >> 8)).append(char(e.page)).append(char(e.row));
        out.push_back(pointer);
    }
}

std::vector<JetPages::Entry> JetPages::find(quint32 root, const QByteArray& key) const
{
    std::vector<Entry> found;
    quint32 n = root;
    // Down the node pages: the first entry whose key (that of its page's last entry, with that entry's
    // row, then the page) is not below the one sought leads to the page that may hold it.
    for (int depth = 0; page(n)[0] == 0x03; ++depth) {
        if (depth > 8) return found;
        std::vector<QByteArray> raw;
        rawEntries(n, raw);
        quint32 next = 0;
        for (const QByteArray& e : raw)
            if (e.chopped(8) >= key) {
                next = u32BE(e, e.size() - 4);
                break;
            }
        if (next == 0) return found;
        n = next;
    }
    // Along the leaves for as long as the key goes on.
    for (int pagesSeen = 0; n != 0 && pagesSeen < 1000; ++pagesSeen) {
        std::vector<Entry> leaf;
        entries(n, leaf);
        for (const Entry& e : leaf)
            if (e.key == key) found.push_back(e);
        if (leaf.empty() || leaf.back().key > key) break;
        n = u32(page(n), 16);
    }
    return found;
}

void JetPages::rawEntries(quint32 n, std::vector<QByteArray>& out) const
{
    const uchar* p = page(n);
    int start = kEntriesStart;
    for (int bit = 1; bit < (kEntriesStart - kEntryMask) * 8; ++bit) {
        if (!(p[kEntryMask + bit / 8] & (1 << (bit % 8)))) continue;
        out.emplace_back(reinterpret_cast<const char*>(p) + start, kEntriesStart + bit - start);
        start = kEntriesStart + bit;
    }
}

quint32 JetPages::u32BE(const QByteArray& b, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return quint32(quint8(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool JetPages::isRow(const QByteArray& pointer, quint32 definitionPage) const
{
    const quint32 n =
        quint32(quint8(pointer[0])) << 16 | quint32(quint8(pointer[1])) << 8 | quint8(pointer[2]);
    if (qsizetype(n + 1) * kPageSize > bytes.size()) return false;
    const uchar* p = page(n);
    return p[0] == 0x01 && u32(p, 4) == definitionPage && quint8(pointer[3]) < u16(p, 12);
}

const std::vector<std::pair<QString, QByteArray>>& measuredTextKeys()
{
    static const std::vector<std::pair<QString, QByteArray>> keys = [] {
        std::vector<std::pair<QString, QByteArray>> out;
        for (const char* name : {"general-sort-keys.tsv", "general-sort-keys-more.tsv",
                                 "general-sort-keys-chars.tsv", "general-sort-keys-placeless.tsv"}) {
            QFile f(QStringLiteral(KX_TEST_SUPPORT_DIR "/jet/") + QLatin1String(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "the measured keys: " << name;
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (line.isEmpty() || line.startsWith('#')) continue;
                const qsizetype tab = line.indexOf('\t');
                // The text is a JSON string: read it as the one value of an array.
                const QJsonDocument text = QJsonDocument::fromJson("[" + line.left(tab) + "]");
                EXPECT_TRUE(text.isArray()) << line.toStdString();
                out.emplace_back(text.array().at(0).toString(),
                                 QByteArray::fromHex(line.mid(tab + 1).replace(' ', QByteArray())));
            }
        }
        return out;
    }();
    return keys;
}

namespace
{

// What the measured key of a text of one character says of that character: the bytes it puts in the
// key's text part, its marks (none when its key shows none; two for a letter keyed as two letters), or,
// for a character the order passes over, its code. A character with neither bytes nor marks is left out
// of the key whole; one with a mark and no bytes adds its mark to the letter before it.
struct MeasuredCharacter {
    QByteArray text;
    std::vector<int> marks;
    QByteArray passedCode;
    bool passedOver() const { return !passedCode.isEmpty(); }
    bool leftOut() const { return text.isEmpty() && marks.empty() && passedCode.isEmpty(); }
    bool markAlone() const { return text.isEmpty() && !marks.empty(); }
};

const QHash<QChar, MeasuredCharacter>& measuredCharacters()
{
    static const QHash<QChar, MeasuredCharacter> characters = [] {
        QHash<QChar, MeasuredCharacter> out;
        for (const auto& [text, key] : measuredTextKeys()) {
            if (text.size() != 1 || text == QLatin1String(" ")) continue;
            // 7F, the text part, 01, then marks, or 01 01 01 and the place (2 bytes) and code; 00.
            const QByteArray body = key.mid(1, key.size() - 2);
            const qsizetype end = body.indexOf('\x01');
            MeasuredCharacter c;
            c.text = body.left(end);
            const QByteArray rest = body.mid(end + 1);
            if (rest.startsWith("\x01\x01\x01"))
                c.passedCode = rest.mid(6);
            else
                for (char m : rest)
                    c.marks.push_back(quint8(m));
            out.insert(text[0], c);
        }
        // A blank alone has no key of its own (it is a trailing one): its byte is read off "a b".
        for (const auto& [text, key] : measuredTextKeys())
            if (text == QLatin1String("a b")) out.insert(QLatin1Char(' '), MeasuredCharacter{key.mid(2, 1), {}, {}});
        return out;
    }();
    return characters;
}

} // namespace

std::optional<QByteArray> generalTextKey(const QString& text)
{
    // A memo's text longer than a text field: the key of its first 255 units.
    QString s = text.left(255);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    const QHash<QChar, MeasuredCharacter>& known = measuredCharacters();
    for (QChar ch : s)
        if (!known.contains(ch)) return std::nullopt;
    QByteArray part;
    std::vector<int> marks;
    QByteArray passed;
    // A character with bytes of its own takes a place for each mark its key alone shows, and one when it
    // shows none; one left out of the key takes none. Once a mark alone has begun the text, nothing that
    // needs a place may follow: no measured key shows where it would go.
    bool placesKnown = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const MeasuredCharacter& c = known[s[i]];
        if (c.passedOver()) {
            if (!placesKnown) return std::nullopt;
            const int at = 0x8000 | (7 + 4 * int(marks.size()));
            passed.append(char(at >> 8)).append(char(at & 0xff)).append('\x06').append(c.passedCode);
        } else if (c.leftOut()) {
            continue;
        } else if (c.markAlone()) {
            // Measured alone, at the start and after a plain letter ("a"): there it adds to that letter's.
            if (!placesKnown) return std::nullopt;
            if (i == 0) {
                marks.push_back(c.marks.front());
                placesKnown = false;
                continue;
            }
            const MeasuredCharacter& before = known[s[i - 1]];
            if (s[i - 1] == QLatin1Char(' ') || before.text.size() != 1 || !before.marks.empty()) return std::nullopt;
            marks.back() += c.marks.front();
        } else {
            const std::vector<int> own = c.marks.empty() ? std::vector<int>{2} : c.marks;
            if (!placesKnown && std::any_of(own.begin(), own.end(), [](int m) { return m != 2; })) return std::nullopt;
            part.append(c.text);
            marks.insert(marks.end(), own.begin(), own.end());
        }
    }
    // A blank followed by nothing but characters left out of the key (and passed-over ones): no measured
    // key shows whether it stays. One that only passed-over characters follow stays.
    qsizetype lastPrinted = s.size() - 1;
    while (lastPrinted >= 0 && known[s[lastPrinted]].text.isEmpty())
        --lastPrinted;
    if (lastPrinted >= 0 && s[lastPrinted] == QLatin1Char(' '))
        for (qsizetype i = lastPrinted + 1; i < s.size(); ++i)
            if (known[s[i]].leftOut()) return std::nullopt;
    while (!marks.empty() && marks.back() == 2)
        marks.pop_back();
    QByteArray key = "\x7f" + part + "\x01";
    for (int m : marks)
        key.append(char(m));
    if (!passed.isEmpty()) key += "\x01\x01\x01" + passed;
    return key + QByteArray(1, '\0');
}

std::optional<QByteArray> numberKey(int type, const QJsonValue& v)
{
    const int bytes = type == 0x02 ? 1 : type == 0x03 ? 2 : type == 0x04 ? 4 : 0;
    if (bytes == 0 || !v.isDouble()) return std::nullopt;
    quint64 n = quint64(qint64(v.toDouble()));
    if (bytes > 1) n ^= quint64(1) << (8 * bytes - 1);
    QByteArray key(1, char(0x7f));
    for (int i = bytes - 1; i >= 0; --i)
        key.append(char((n >> (8 * i)) & 0xff));
    return key;
}

int expectEngineKeys(const QString& file)
{
    const JetPages pages(file);
    const IndependentTable catalogue = readWithMdbReader(file, QStringLiteral("MSysObjects"));
    const qsizetype idAt = catalogue.columns.indexOf(QStringLiteral("Id"));
    const qsizetype nameAt = catalogue.columns.indexOf(QStringLiteral("Name"));
    const qsizetype typeAt = catalogue.columns.indexOf(QStringLiteral("Type"));
    int textIndexes = 0;
    for (const auto& object : catalogue.rows) {
        const QJsonArray o = object.toArray();
        if (o.at(typeAt).toInt() != 1) continue; // a table
        const QString table = o.at(nameAt).toString();
        const quint32 definition = quint32(o.at(idAt).toDouble());
        SCOPED_TRACE(table.toStdString());
        const IndependentTable rows = readWithMdbReader(file, table);
        const std::vector<JetPages::Column> columns = pages.columns(definition);
        for (const JetPages::Index& ix : pages.indexes(definition)) {
            bool text = false;
            for (int c : ix.columns)
                text = text || columns[size_t(c)].type == 0x0A || columns[size_t(c)].type == 0x0C;
            textIndexes += text ? 1 : 0;
            std::vector<JetPages::Entry> entries;
            pages.entries(ix.root, entries);
            EXPECT_EQ(qsizetype(entries.size()), rows.rows.size()) << "index at page " << ix.root;
            // The rows in the order of their places in the file, the order mdb-reader gives them in.
            std::vector<JetPages::Entry> places = entries;
            std::sort(places.begin(), places.end());
            for (size_t i = 0; i < entries.size(); ++i) {
                const JetPages::Entry& e = entries[i];
                if (i > 0) {
                    EXPECT_LE(entries[i - 1].key, e.key) << "index at page " << ix.root << ", entry " << i;
                }
                const auto at = std::lower_bound(places.begin(), places.end(), e);
                const qsizetype row = at - places.begin();
                if (row >= rows.rows.size()) {
                    ADD_FAILURE() << "index at page " << ix.root << " names a row that is not there";
                    continue;
                }
                const QJsonArray values = rows.rows.at(row).toArray();
                QByteArray expected;
                bool known = true;
                for (int c : ix.columns) {
                    const QJsonValue v = values.at(c);
                    const int type = columns[size_t(c)].type;
                    std::optional<QByteArray> part;
                    if (v.isNull()) {
                        part = QByteArray(1, '\0');
                    } else if (type == 0x0A || type == 0x0C) {
                        part = generalTextKey(v.toString());
                        if (!part)
                            ADD_FAILURE() << "a key written for \"" << v.toString().toStdString()
                                          << "\", whose key is not known";
                    } else {
                        part = numberKey(type, v);
                    }
                    known = known && part.has_value();
                    if (part) expected.append(*part);
                }
                if (known) {
                    EXPECT_EQ(e.key.toHex(' ').toStdString(), expected.toHex(' ').toStdString())
                        << "index at page " << ix.root << ", entry " << i;
                }
                // Looked up by its key from the index's root, the row is found.
                const std::vector<JetPages::Entry> hits = pages.find(ix.root, e.key);
                EXPECT_TRUE(std::any_of(hits.begin(), hits.end(),
                                        [&](const JetPages::Entry& h) { return h.page == e.page && h.row == e.row; }))
                    << "index at page " << ix.root << ": entry " << i << " is not found by its key";
            }
        }
    }
    return textIndexes;
}

IndependentTable readWithMdbReader(const QString& file, const QString& table)
{
    const QString folder = QStringLiteral(KX_TEST_SUPPORT_DIR "/node");
    QProcess p;
    p.start(QStringLiteral("node"), {folder + QStringLiteral("/jet-rows.mjs"), file, table});
    EXPECT_TRUE(p.waitForFinished(60000)) << "mdb-reader on " << table.toStdString();
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << table.toStdString() << ": " << p.readAllStandardError().toStdString()
                               << " (scripts/install-deps installs the reader)";
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    IndependentTable t;
    for (const auto& c : o.value(QStringLiteral("columns")).toArray())
        t.columns << c.toString();
    t.rows = o.value(QStringLiteral("rows")).toArray();
    return t;
}

} // namespace kx::test
