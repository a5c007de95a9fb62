#include "support/jet_pages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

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

bool JetPages::isRow(const QByteArray& pointer, quint32 definitionPage) const
{
    const quint32 n =
        quint32(quint8(pointer[0])) << 16 | quint32(quint8(pointer[1])) << 8 | quint8(pointer[2]);
    if (qsizetype(n + 1) * kPageSize > bytes.size()) return false;
    const uchar* p = page(n);
    return p[0] == 0x01 && u32(p, 4) == definitionPage && quint8(pointer[3]) < u16(p, 12);
}

std::optional<QByteArray> generalTextKey(const QString& text)
{
    QString s = text;
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    QByteArray key(1, char(0x7f));
    for (QChar c : s) {
        const char32_t u = c.toLower().unicode();
        if (u >= '0' && u <= '9')
            key.append(char(0x56 + int(u - '0')));
        else if (u >= 'a' && u <= 'z')
            key.append(char(0x60 + int(u - 'a')));
        else
            return std::nullopt;
    }
    return key.append('\0');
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
