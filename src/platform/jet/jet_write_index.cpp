// Indexes: the keys of a row in the engine's order, and the leaf and node pages they are written to.

#include "platform/jet/jet_write_parts.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace kx::jet::writing
{

namespace
{

// A text's key in the General sort order: digits 0x56 to 0x5F and letters 0x60 to 0x79 whatever their
// case, as the format's notes give them, a letter with a diacritic taking its letter's byte; the key
// ends with a 0 byte, so a text sorts before every longer text it begins. The notes give no byte for
// other characters (blanks and punctuation inside a text, other scripts): each takes three bytes
// below the digits' range, in the order of its 16-bit unit, none of them 0, so that the keys of every
// text still compare as their texts sort.
void appendTextKey(QByteArray& key, const QString& value)
{
    QString s = value.left(255); // the engine keys the first 255 characters of a text
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    for (QChar c : s) {
        QChar base = c;
        // Only a character beyond ASCII carries a mark; one with two ("ấ") sheds them one at a time.
        if (c.unicode() >= 0x80)
            while (base.decompositionTag() == QChar::Canonical)
                base = base.decomposition().front();
        const ushort u = base.unicode();
        if (u >= '0' && u <= '9')
            key.append(char(0x56 + (u - '0')));
        else if (u >= 'A' && u <= 'Z')
            key.append(char(0x60 + (u - 'A')));
        else if (u >= 'a' && u <= 'z')
            key.append(char(0x60 + (u - 'a')));
        else {
            const ushort w = c.unicode();
            key.append(char(0x01 + (w >> 10)));
            key.append(char(0x01 + ((w >> 5) & 0x1f)));
            key.append(char(0x01 + (w & 0x1f)));
        }
    }
    key.append('\0');
}

// CRC-16/ARC over bytes, its register kept as the file keeps it, low byte first.
quint16 crc16(const char* data, qsizetype size)
{
    quint16 crc = 0;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

} // namespace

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
    case Type::Text:
    case Type::Memo:
        appendTextKey(key, c.text);
        break;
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
    return t != Type::Binary && t != Type::Ole && t != Type::ReplicationId;
}

void limitKey(QByteArray& key)
{
    if (key.size() <= kMaxKeyBytes) return;
    // The first 508 bytes and a digest of the rest but its last byte, so that two long keys with the
    // same start still differ.
    const quint16 digest = crc16(key.constData() + kMaxKeyBytes - 2, key.size() - (kMaxKeyBytes - 2) - 1);
    key.truncate(kMaxKeyBytes - 2);
    key.append(char(digest & 0xff)).append(char(digest >> 8));
}

// The leaf and node pages of an index, bottom up; its root page.
void FileWriter::writeIndex(TableInfo& t, IndexInfo& ix)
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

std::optional<RowResult> FileWriter::rowKeys(const TableInfo& t, const std::vector<Cell>& cells,
                                             std::vector<QByteArray>& keys, std::vector<QByteArray>& same)
{
    same.assign(t.indexes.size(), QByteArray());
    for (size_t x = 0; x < t.indexes.size(); ++x) {
        const IndexInfo& ix = t.indexes[x];
        QByteArray key;
        bool anyNull = false;
        for (int c : ix.columns) {
            const Cell& cell = cells[size_t(c)];
            anyNull = anyNull || cell.null;
            if (ix.writePages) appendKey(key, t.columns[size_t(c)].def.type, cell);
            if (!ix.unique) continue; // only a unique index looks for a row of the same values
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
        limitKey(key);
        keys.push_back(key);
    }
    return std::nullopt;
}

void FileWriter::addEntries(TableInfo& t, const std::vector<QByteArray>& keys, quint32 page, int number)
{
    for (size_t x = 0; x < t.indexes.size(); ++x)
        if (t.indexes[x].writePages) {
            QByteArray entry = keys[x];
            appendBE(entry, page, 3);
            entry.append(char(number));
            t.indexes[x].entries.push_back(Entry{entry});
        }
}

void FileWriter::writeIndexes()
{
    for (TableInfo& t : tables)
        for (IndexInfo& ix : t.indexes)
            if (ix.writePages) writeIndex(t, ix);
}

} // namespace kx::jet::writing
