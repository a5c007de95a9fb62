// The Jet writer's files read back by mdbtools, a reader that shares nothing with the writer.
#include "platform/error.h"
#include "platform/jet/jet_read.h"
#include "platform/jet/jet_write.h"
#include "support/jet_pages.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using kx::jet::ColumnDef;
using kx::jet::IndexDef;
using kx::jet::RowResult;
using kx::jet::TableDef;
using kx::jet::Type;

QString run(const QStringList& args)
{
    QProcess p;
    p.start(args.front(), args.mid(1));
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// mdb-export's rows: one list of fields per line, the header line first; fields quoted with '"'.
QStringList exportLines(const QString& file, const QString& table)
{
    const QString out = run({"mdb-export", "-T", "%Y-%m-%d %H:%M:%S", "-d", "|", "-q", "", "-R", "\x1e", file, table});
    QStringList lines = out.split(QChar(0x1e));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

using Pages = kx::test::JetPages;

// The definition page of a table, from the catalogue as mdbtools reads it.
quint32 definitionPageOf(const QString& file, const QString& table)
{
    for (const QString& line : exportLines(file, "MSysObjects"))
        if (line.section('|', 2, 2) == table) return line.section('|', 0, 0).toUInt();
    ADD_FAILURE() << "no table " << table.toStdString();
    return 0;
}

TableDef sample()
{
    return TableDef{QStringLiteral("Sample"),
                 {ColumnDef{"Id", Type::Long, 0, true},
                  ColumnDef{"Small", Type::Byte},
                  ColumnDef{"Count", Type::Integer},
                  ColumnDef{"Price", Type::Currency},
                  ColumnDef{"Ratio", Type::Single},
                  ColumnDef{"Weight", Type::Double},
                  ColumnDef{"Sold", Type::DateTime},
                  ColumnDef{"Name", Type::Text, 40},
                  ColumnDef{"Notes", Type::Memo},
                  ColumnDef{"Taxable", Type::YesNo}},
                 {IndexDef{"PrimaryKey", {"Id"}, true, true}, IndexDef{"Name", {"Name"}, false, false}}};
}

class JetWrite : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("out.mdb"); }
};

TEST_F(JetWrite, EveryTypeNullsAndTextsReadBackThroughMdbtools)
{
    const QString longNote = QString(5000, QLatin1Char('x')) + QStringLiteral("-end");
    const QString accented = QStringLiteral("Crème brûlée d'Émile");
    const QString wide = QStringLiteral("Price 5€ Āb 日本");
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(sample());
        EXPECT_EQ(w.addRow(t, {1, 7, -12, QStringLiteral("12.3456"), 0.5, 2.25, QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15)),
                               accented, QStringLiteral("O'Brien's note"), true}),
                  RowResult::Added);
        EXPECT_EQ(w.addRow(t, {2, {}, {}, {}, {}, {}, {}, {}, {}, {}}), RowResult::Added);
        EXPECT_EQ(w.addRow(t, {3, 255, 32767, -0.5, -1.0, 1e10, QStringLiteral("1999-12-31"), wide, longNote, false}),
                  RowResult::Added);
        // Refused as the engine refuses them: the key held already, a Null key, a text too long.
        EXPECT_EQ(w.addRow(t, {1, 0, 0, 0, 0, 0, {}, "dup", {}, false}), RowResult::DuplicateKey);
        EXPECT_EQ(w.addRow(t, {{}, 0, 0, 0, 0, 0, {}, "no key", {}, false}), RowResult::MissingRequired);
        EXPECT_EQ(w.addRow(t, {9, 0, 0, 0, 0, 0, {}, QString(41, 'y'), {}, false}), RowResult::TooLong);
        EXPECT_THROW(w.addRow(t, {10, "ten", 0, 0, 0, 0, {}, {}, {}, false}), kx::Error);
        w.finish();
    }
    EXPECT_EQ(run({"mdb-ver", path()}).trimmed(), "JET4");
    EXPECT_EQ(run({"mdb-tables", "-1", path()}).trimmed(), "Sample");
    EXPECT_EQ(run({"mdb-count", path(), "Sample"}).trimmed(), "3");
    const QString schema = run({"mdb-schema", path(), "access"});
    for (const char* field : {"[Id]\t\t\tLong Integer", "[Small]\t\t\tByte", "[Count]\t\t\tInteger",
                              "[Price]\t\t\tCurrency", "[Ratio]\t\t\tSingle", "[Weight]\t\t\tDouble",
                              "[Sold]\t\t\tDateTime", "[Name]\t\t\tText (40)", "[Notes]\t\t\tMemo/Hyperlink",
                              "[Taxable]\t\t\tBoolean"})
        EXPECT_TRUE(schema.contains(QString::fromUtf8(field))) << field << "\n" << schema.toStdString();

    const QStringList lines = exportLines(path(), "Sample");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].toStdString(), "Id|Small|Count|Price|Ratio|Weight|Sold|Name|Notes|Taxable");
    EXPECT_EQ(lines[1].toStdString(),
              QStringLiteral("1|7|-12|12.3456|0.5|2.25|2026-03-04 13:14:15|%1|O'Brien's note|1").arg(accented).toStdString());
    EXPECT_EQ(lines[2].toStdString(), "2|||||||||0");
    EXPECT_EQ(lines[3].left(200).toStdString(),
              QStringLiteral("3|255|32767|-0.5000|-1|10000000000|1999-12-31 00:00:00|%1|%2|0").arg(wide, longNote).left(200).toStdString());
    EXPECT_TRUE(lines[3].endsWith(longNote + "|0"));

    // And through the program's own reader, type by type.
    const kx::jet::File file = kx::jet::File::open(path());
    EXPECT_EQ(file.tableNames(), QStringList{"Sample"});
    const std::vector<Type> types{Type::Long,   Type::Byte,     Type::Integer, Type::Currency, Type::Single,
                                  Type::Double, Type::DateTime, Type::Text,    Type::Memo,     Type::YesNo};
    ASSERT_EQ(file.table("Sample").columns.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(file.table("Sample").columns[i].type, types[i]) << i;
    EXPECT_EQ(file.table("Sample").columns[7].size, 40);
    const auto rows = file.rows("Sample");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][3].value<kx::Currency>().raw(), 123456);
    EXPECT_EQ(rows[0][6].toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15)));
    EXPECT_EQ(rows[0][7].toString(), accented);
    EXPECT_EQ(rows[0][9].toBool(), true);
    for (int c = 1; c < 9; ++c)
        EXPECT_TRUE(rows[1][c].isNull()) << c;
    EXPECT_EQ(rows[2][2].toInt(), 32767);
    EXPECT_EQ(rows[2][5].toDouble(), 1e10);
    EXPECT_EQ(rows[2][7].toString(), wide);
    EXPECT_EQ(rows[2][8].toString(), longNote);
}

TEST_F(JetWrite, ManyPagesOfRowsAndAWideTableReadBack)
{
    constexpr int rows = 5000;
    TableDef wide{QStringLiteral("Wide"), {}, {}};
    for (int i = 0; i < 150; ++i)
        wide.columns.push_back(ColumnDef{QStringLiteral("Field_Number_%1").arg(i), i % 2 ? Type::Long : Type::Text, 20});
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{QStringLiteral("Lines"),
                                       {ColumnDef{"N", Type::Long}, ColumnDef{"Label", Type::Text, 50}},
                                       {IndexDef{"PrimaryKey", {"N"}, true, true}}});
        const int v = w.addTable(wide);
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(w.addRow(t, {i, QStringLiteral("line %1 of Ünïcode").arg(i)}), RowResult::Added);
        std::vector<QVariant> values;
        for (int i = 0; i < 150; ++i)
            values.push_back(i % 2 ? QVariant(i) : QVariant(QStringLiteral("v%1").arg(i)));
        w.addRow(v, values);
        w.finish();
    }
    EXPECT_EQ(run({"mdb-count", path(), "Lines"}).trimmed(), QString::number(rows));
    const QStringList lines = exportLines(path(), "Lines");
    ASSERT_EQ(lines.size(), rows + 1);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(lines[i + 1], QStringLiteral("%1|line %1 of Ünïcode").arg(i));
    const QStringList w = exportLines(path(), "Wide");
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[1].split('|').size(), 150);
    EXPECT_EQ(w[1].split('|')[149], "149");
    const auto read = kx::jet::File::open(path()).rows("Lines");
    ASSERT_EQ(read.size(), size_t(rows));
    EXPECT_EQ(read.back()[1].toString(), QStringLiteral("line %1 of Ünïcode").arg(rows - 1));
}

// Rows the table refuses, each among rows it takes: a refused row leaves no index entry behind and no
// page of its own, so every index names exactly the rows the table holds and each reader counts them.
TEST_F(JetWrite, RefusedRowsLeaveNothingInTheIndexesOrThePages)
{
    // Texts of characters with no compressed form, two bytes each: seven full columns and an eighth of
    // 239 characters make a row of 4,080 bytes, as much as a page holds beside its header.
    const QString full = QString(255, QChar(0x65e5));
    struct Case {
        const char* what;
        std::vector<QVariant> row;
        RowResult result;
    } cases[] = {
        {"taken", {1, 10, "a", {}}, RowResult::Added},
        {"a code the second unique index holds", {2, 10, "b", {}}, RowResult::DuplicateKey},
        {"a Null key after the other indexes", {{}, 11, "c", {}}, RowResult::MissingRequired},
        {"two bytes more than a page holds", {3, 12, full, full.left(240)}, RowResult::TooLarge},
        {"taken after them", {4, 13, "d", {}}, RowResult::Added},
        {"as large as a page holds", {5, 14, full, full.left(239)}, RowResult::Added},
    };
    std::vector<ColumnDef> columns{ColumnDef{"Id", Type::Long}, ColumnDef{"Code", Type::Long}};
    for (int i = 0; i < 8; ++i)
        columns.push_back(ColumnDef{QStringLiteral("Text%1").arg(i), Type::Text, 255});
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{"Refusals", columns,
                                          {IndexDef{"ByCode", {"Code"}, false, false},
                                           IndexDef{"PrimaryKey", {"Id"}, true, true},
                                           IndexDef{"Code", {"Code"}, false, true}}});
        for (const Case& c : cases) {
            std::vector<QVariant> row{c.row[0], c.row[1]};
            for (int i = 0; i < 8; ++i)
                row.push_back(i < 7 ? c.row[2] : c.row[3]);
            EXPECT_EQ(w.addRow(t, row), c.result) << c.what;
        }
        EXPECT_EQ(w.rowCount(t), 3);
        w.finish();
    }
    EXPECT_EQ(run({"mdb-count", path(), "Refusals"}).trimmed(), "3");
    const QStringList lines = exportLines(path(), "Refusals");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], "1|10|a|a|a|a|a|a|a|");
    EXPECT_EQ(lines[2], "4|13|d|d|d|d|d|d|d|");
    EXPECT_EQ(lines[3], QStringLiteral("5|14|") + QStringList(7, full).join('|') + '|' + full.left(239));
    const Pages pages(path());
    const quint32 definition = definitionPageOf(path(), "Refusals");
    const std::vector<quint32> roots = pages.indexRoots(definition);
    ASSERT_EQ(roots.size(), 3u);
    for (quint32 root : roots) {
        std::vector<QByteArray> entries;
        pages.leafEntries(root, entries);
        EXPECT_EQ(entries.size(), 3u) << "index at page " << root;
        for (const QByteArray& e : entries)
            EXPECT_TRUE(pages.isRow(e, definition)) << "index at page " << root << " names " << e.toHex().toStdString();
    }
}

// A counting column that the copy leaves Null is numbered as the engine numbers it, after the highest
// number given; the definition keeps the next number for the rows the devices add.
TEST_F(JetWrite, ACountingColumnLeftNullTakesTheNextNumber)
{
    const struct {
        QVariant given;
        const char* stored;
    } cases[] = {{{}, "1"}, {{}, "2"}, {10, "10"}, {{}, "11"}, {5, "5"}, {{}, "12"}};
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{"Counted",
                                          {ColumnDef{"Line_ID", Type::Long, 0, false, true}, ColumnDef{"Label", Type::Text, 10}},
                                          {IndexDef{"PrimaryKey", {"Line_ID"}, true, true}}});
        int n = 0;
        for (const auto& c : cases)
            ASSERT_EQ(w.addRow(t, {c.given, QStringLiteral("row %1").arg(++n)}), RowResult::Added) << n;
        w.finish();
    }
    const QStringList lines = exportLines(path(), "Counted");
    ASSERT_EQ(lines.size(), int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[int(i) + 1], QStringLiteral("%1|row %2").arg(cases[i].stored).arg(i + 1)) << i;
    const Pages pages(path());
    const QByteArray definition = pages.definition(definitionPageOf(path(), "Counted"));
    EXPECT_EQ(Pages::u32(reinterpret_cast<const uchar*>(definition.constData()), 12), 13u) << "the next number";
}

// The indexes over text and memo fields walked page by page as the format's notes describe them: every
// row once, the keys in ascending order, and each key of a text the notes give bytes for (letters and
// digits) exactly the notes' General sort key of its row's value, whatever its case, without its
// trailing blanks; enough rows for a few leaf pages and a node page above them.
TEST_F(JetWrite, TextIndexesWalkInTheGeneralSortOrder)
{
    const QString memo300 = QString(300, QLatin1Char('m'));
    std::vector<QString> names = {"banana",
                                  "Apple",
                                  "apple  ",
                                  "Cherry7",
                                  "7up",
                                  {},
                                  "ZEBRA",
                                  "zebra2",
                                  QStringLiteral("\u00c9clair"),
                                  "A-1",
                                  "L'\u00c9picerie M\u00fcller",
                                  "",
                                  "An",
                                  QStringLiteral("\u1ea4n")};
    for (int i = 0; i < 600; ++i)
        names.push_back(QStringLiteral("Item%1").arg((i * 7919) % 1000, 4, 10, QLatin1Char('0')));
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{
            "Texts",
            {ColumnDef{"Id", Type::Long}, ColumnDef{"Name", Type::Text, 40}, ColumnDef{"Notes", Type::Memo}},
            {IndexDef{"PrimaryKey", {"Id"}, true, true}, IndexDef{"Name", {"Name"}},
             IndexDef{"Notes", {"Notes"}}, IndexDef{"NameId", {"Name", "Id"}}}});
        for (size_t i = 0; i < names.size(); ++i) {
            const QVariant name = names[i].isNull() ? QVariant() : QVariant(names[i]);
            ASSERT_EQ(w.addRow(t, {int(i), name, i == 3 ? QVariant(memo300) : name}), RowResult::Added) << i;
        }
        w.finish();
    }
    const Pages pages(path());
    const quint32 definition = definitionPageOf(path(), "Texts");
    const std::vector<Pages::Index> indexes = pages.indexes(definition);
    ASSERT_EQ(indexes.size(), 4u) << "the text indexes are written too";
    // Which row each entry names, from the primary key's entries: 0x7F and the number big-endian with
    // its sign bit turned.
    std::map<std::pair<quint32, int>, int> rowOf;
    std::vector<Pages::Entry> primary;
    pages.entries(indexes[0].root, primary);
    for (const Pages::Entry& e : primary) {
        ASSERT_EQ(e.key.size(), 5);
        const auto* k = reinterpret_cast<const uchar*>(e.key.constData());
        rowOf[{e.page, e.row}] =
            int((quint32(k[1]) << 24 | quint32(k[2]) << 16 | quint32(k[3]) << 8 | k[4]) ^ 0x80000000u);
    }
    ASSERT_EQ(rowOf.size(), names.size());
    const auto value = [&](int column, int row) {
        if (column == 2 && row == 3) return memo300.left(255); // a text is keyed by its first 255 characters
        return names[size_t(row)];
    };
    for (size_t x = 1; x < indexes.size(); ++x) {
        std::vector<Pages::Entry> entries;
        pages.entries(indexes[x].root, entries);
        ASSERT_EQ(entries.size(), names.size()) << "index " << x;
        std::set<int> seen;
        std::map<int, QByteArray> keyOf;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Pages::Entry& e = entries[i];
            ASSERT_TRUE(rowOf.count({e.page, e.row})) << "index " << x << " entry " << i;
            const int row = rowOf[{e.page, e.row}];
            seen.insert(row);
            keyOf[row] = e.key;
            if (i > 0) EXPECT_LE(entries[i - 1].key, e.key) << "index " << x << " entry " << i;
            const QString v = value(indexes[x].columns.front(), row);
            QByteArray expected;
            if (v.isNull())
                expected = QByteArray(1, '\0');
            else if (const auto key = kx::test::generalTextKey(v))
                expected = *key;
            else
                continue;
            if (indexes[x].columns.size() == 2) { // then the number, as the primary key holds it
                const auto number = std::find_if(primary.begin(), primary.end(), [&](const Pages::Entry& p) {
                    return p.page == e.page && p.row == e.row;
                });
                expected.append(number->key);
            }
            EXPECT_EQ(e.key.toHex().toStdString(), expected.toHex().toStdString())
                << "index " << x << ": " << v.toStdString();
        }
        EXPECT_EQ(seen.size(), names.size()) << "index " << x;
        // A letter with two marks keys as its bare letter, as one with a single mark does.
        const auto textKeyOf = [&](const QString& n) {
            const int row = int(std::find(names.begin(), names.end(), n) - names.begin());
            return keyOf[row].chopped(indexes[x].columns.size() == 2 ? 5 : 0).toHex().toStdString();
        };
        EXPECT_EQ(textKeyOf(QStringLiteral("\u1ea4n")), textKeyOf("An")) << "index " << x;
    }
    // Texts that differ in case or trailing blanks only share their key; a Null sorts first.
    EXPECT_EQ(kx::test::generalTextKey("Apple"), kx::test::generalTextKey("apple  "));
    EXPECT_EQ(exportLines(path(), "Texts").size(), qsizetype(names.size()) + 1);
}

// An empty text and a Null of a text or memo field stay apart through the program's reader, whose
// libmdb gives both as no bytes: the row's null mask tells them.
TEST_F(JetWrite, AnEmptyTextAndANullReadBackApart)
{
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{"Empties",
                                          {ColumnDef{"Id", Type::Long}, ColumnDef{"Label", Type::Text, 10},
                                           ColumnDef{"Notes", Type::Memo}},
                                          {}});
        ASSERT_EQ(w.addRow(t, {1, QString(""), QString("")}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {2, QVariant(), QVariant()}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {3, "x", "y"}), RowResult::Added);
        w.finish();
    }
    const std::vector<kx::jet::Row> rows = kx::jet::File::open(path()).rows("Empties");
    ASSERT_EQ(rows.size(), 3u);
    for (int c : {1, 2}) {
        EXPECT_FALSE(rows[0].at(c).isNull()) << c;
        EXPECT_EQ(rows[0].at(c).toString(), QString("")) << c;
        EXPECT_TRUE(rows[1].at(c).isNull()) << c;
    }
    EXPECT_EQ(rows[2].at(1).toString(), "x");
}

TEST_F(JetWrite, AnUnfinishedWriterLeavesNothing)
{
    {
        kx::jet::Writer w(path());
        w.addRow(w.addTable(sample()), {1, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    }
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(QFile::exists(path() + ".tmp"));
}

} // namespace
