// The Jet writer's files read back by mdbtools, a reader that shares nothing with the writer.
#include "platform/error.h"
#include "platform/jet/jet_read.h"
#include "platform/jet/jet_write.h"
#include "support/jet_pages.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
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

// The writer's key of every text whose key was measured is that key, and the tests' own encoder
// (composed from the measured keys of single characters) agrees with each; a text the measured keys
// leave a rule open for has no key.
TEST(JetTextKeys, EveryMeasuredKeyIsWrittenAsMeasuredAndNoneIsGuessed)
{
    const auto& measured = kx::test::measuredTextKeys();
    ASSERT_GT(measured.size(), 21200u) << "the four files of measured keys";
    for (const auto& [text, key] : measured) {
        EXPECT_EQ(kx::jet::textIndexKey(text).value_or("(none)").toHex(' ').toStdString(), key.toHex(' ').toStdString())
            << text.toStdString();
        EXPECT_EQ(kx::test::generalTextKey(text).value_or("(none)"), key) << "the tests' encoder: " << text.toStdString();
    }
    EXPECT_EQ(kx::jet::textIndexKey("Tables")->toHex(' '), "7f 6d 4a 4c 5e 51 6b 01 00");
    const struct {
        const char* why;
        QString text;
    } unknown[] = {
        {"a character no key shows", QStringLiteral("\u65e5\u672c")},
        {"a tab", QStringLiteral("a\tb")},
        {"a character beyond U+FFFF", QStringLiteral("x\U0001F600")},
        {"a letter with two combining marks", QStringLiteral("A\u0302\u0301n")},
        {"a combining mark", QStringLiteral("Cafe\u0301")},
        {"a blank that only a character left out of the key follows", QStringLiteral("Bra\u0219ov \u0219")},
        {"a mark alone after a letter with a mark", QStringLiteral("\u00e9\u0370")},
        {"a mark alone after a letter of two bytes", QStringLiteral("\u03b1\u0370")},
        {"a mark alone after a character left out of the key", QStringLiteral("a\u0219\u0370")},
        {"a mark after a mark alone at the start", QStringLiteral("\u0370\u00e9")},
        {"a hyphen after a mark alone at the start", QStringLiteral("\u0370-")},
    };
    for (const auto& c : unknown) {
        EXPECT_FALSE(kx::jet::textIndexKey(c.text).has_value()) << c.why;
        EXPECT_FALSE(kx::test::generalTextKey(c.text).has_value()) << "the tests' encoder: " << c.why;
    }
    // What the measured keys do show, put together: marks and passed-over characters after characters of
    // two key bytes placed by characters, a place past 62 in its two bytes, a blank that only a hyphen
    // follows kept, a memo's long text keyed by its first 255 units; a mark or a hyphen after a character
    // left out of the key placed as if it were not there, after a digraph letter by the places of its
    // key's marks.
    const struct {
        QString text;
        const char* key;
    } composed[] = {
        {QString(62, QLatin1Char('a')) + QLatin1Char('-'), "80 ff 06 82 00"},
        {QStringLiteral("^a\u00e9").mid(1), "7f 4a 51 01 02 0e 00"},
        {QStringLiteral("\u00e9^"), "7f 51 2b 02 01 0e 00"},
        {QStringLiteral("'a-"), "7f 4a 01 01 01 01 80 07 06 80 80 0b 06 82 00"},
        {QStringLiteral("\u00df\u00e9"), "7f 6b 6b 51 01 02 0e 00"},
        {QStringLiteral("^-"), "7f 2b 02 01 01 01 01 80 0b 06 82 00"},
        {QStringLiteral("a -"), "7f 4a 07 01 01 01 01 80 0f 06 82 00"},
        {QString(63, QLatin1Char('a')) + QLatin1Char('-'), "81 03 06 82 00"},
        {QString(255, QLatin1Char('m')) + QStringLiteral("-\u00e9"), "60 60 60 01 00"},
        {QStringLiteral("Bra\u0219ov"), "7f 4c 69 4a 64 71 01 00"},
        {QStringLiteral("\u0218tef\u0103nescu"), "01 02 02 02 15 00"},
        {QStringLiteral("Bra\u0219ov-Nord"), "01 01 01 01 80 1b 06 82 00"},
        {QStringLiteral("Bra\u0219ov \u0219x"), "7f 4c 69 4a 64 71 07 75 01 00"},
        {QStringLiteral("\u01c7ubi\u010di\u0107"), "01 02 02 02 02 14 02 0e 00"},
        {QStringLiteral("\u01c4'"), "01 02 14 01 01 01 80 0f 06 80 00"},
    };
    for (const auto& c : composed) {
        const auto key = kx::jet::textIndexKey(c.text);
        ASSERT_TRUE(key.has_value()) << c.text.toStdString();
        EXPECT_TRUE(key->toHex(' ').endsWith(c.key)) << c.text.toStdString() << ": " << key->toHex(' ').toStdString();
        EXPECT_EQ(key, kx::test::generalTextKey(c.text)) << c.text.toStdString();
    }
}

// Every index over text and memo fields walked page by page as the format's notes describe them:
// every row once, the keys in ascending order, each key the engine's for its row's value (blanks,
// punctuation, marks, apostrophes and hyphens, case left out) and each row found by its key; enough
// rows for a few leaf pages and a node page above them.
TEST_F(JetWrite, TextIndexesHoldTheEnginesKeysInOrder)
{
    std::vector<QString> names = {"banana", "Apple", "apple  ", "Cherry7", "7up", {}, "ZEBRA", "zebra2",
                                  QStringLiteral("\u00c9clair"), "A-1", QStringLiteral("L'\u00c9picerie M\u00fcller"),
                                  "", "An", "co-op", "coop", "O'Brien", "O Brien", QStringLiteral("Stra\u00dfe"),
                                  "Strasse", "  x", "#12", "$5.00", QStringLiteral("Caf\u00e9 & Co.")};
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
            ASSERT_EQ(w.addRow(t, {int(i), name, name}), RowResult::Added) << i;
        }
        w.finish();
        EXPECT_TRUE(w.leftOutIndexes().empty());
    }
    const quint32 definition = definitionPageOf(path(), "Texts");
    ASSERT_EQ(Pages(path()).indexes(definition).size(), 4u) << "the text indexes are written too";
    // The three of the table and the catalogue's own.
    EXPECT_EQ(kx::test::expectEngineKeys(path()), 4);
    EXPECT_EQ(exportLines(path(), "Texts").size(), qsizetype(names.size()) + 1);
}

// A value whose key is not known leaves its index out of the file, named with the value, its row and
// the character that stops its key, and the file reads whole; a unique index still refuses a second row of one key, "ss" and "\u00df" alike; a
// table name the catalogue's index cannot key is refused.
TEST_F(JetWrite, AnIndexWithAValueOfNoKnownKeyIsLeftOutAndNamed)
{
    const QString odd = QStringLiteral("\u65e5\u672c Market");
    {
        kx::jet::Writer w(path());
        EXPECT_THROW(w.addTable(TableDef{QStringLiteral("\u65e5\u672c"), {ColumnDef{"Id", Type::Long}}, {}}),
                     kx::Error);
        const int t = w.addTable(TableDef{
            "Names",
            {ColumnDef{"Id", Type::Long}, ColumnDef{"Code", Type::Text, 10}, ColumnDef{"Name", Type::Text, 40}},
            {IndexDef{"PrimaryKey", {"Id"}, true, true}, IndexDef{"Code", {"Code"}, false, true},
             IndexDef{"Name", {"Name"}}}});
        ASSERT_EQ(w.addRow(t, {1, "ss", "Apple"}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {2, "\u00df", "Pear"}), RowResult::DuplicateKey);
        ASSERT_EQ(w.addRow(t, {3, "x\U0001F600", odd}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {4, "X\U0001F600", "Plum"}), RowResult::DuplicateKey);
        ASSERT_EQ(w.addRow(t, {5, "y", "Fig"}), RowResult::Added);
        w.finish();
        const std::vector<kx::jet::LeftOutIndex> left = w.leftOutIndexes();
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0].table, "Names");
        EXPECT_EQ(left[0].index, "Code");
        ASSERT_EQ(left[0].values.size(), 1u);
        EXPECT_EQ(left[0].valueCount, 1);
        EXPECT_EQ(left[0].values[0].value, QStringLiteral("x\U0001F600"));
        EXPECT_EQ(left[0].values[0].character, U'\U0001F600');
        EXPECT_EQ(left[0].values[0].row.at(0), QVariant(3));
        EXPECT_EQ(left[1].index, "Name");
        ASSERT_EQ(left[1].values.size(), 1u);
        EXPECT_EQ(left[1].values[0].value, odd);
        EXPECT_EQ(left[1].values[0].character, U'\u65e5');
        EXPECT_EQ(left[1].values[0].keyBytes, 0);
    }
    const quint32 definition = definitionPageOf(path(), "Names");
    EXPECT_EQ(Pages(path()).indexes(definition).size(), 1u) << "the primary key alone";
    EXPECT_EQ(kx::test::expectEngineKeys(path()), 1) << "the catalogue's";
    const std::vector<kx::jet::Row> rows = kx::jet::File::open(path()).rows("Names");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].at(2).toString(), odd);
    EXPECT_EQ(kx::test::readWithMdbReader(path(), "Names").rows.size(), 3);
}

// Every value that costs an index is found, also after the first has left it out: the first ones with
// their rows and characters (a key too long among them), and the number of all; a row with a known key
// after the index is left out changes nothing of it. A text after whose leading U+FEFF the file cannot
// hold a character has no form, one without the mark or without such a character has.
TEST_F(JetWrite, EveryValueThatCostsAnIndexIsCountedAndTheFirstOnesKept)
{
    const int many = kx::jet::kLeftOutValuesKept + 5;
    {
        kx::jet::Writer w(path());
        const int t =
            w.addTable(TableDef{"Names",
                                {ColumnDef{"Id", Type::Long}, ColumnDef{"Name", Type::Memo}},
                                {IndexDef{"PrimaryKey", {"Id"}, true, true}, IndexDef{"Name", {"Name"}}}});
        ASSERT_EQ(w.addRow(t, {1, "Apple"}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {2, QStringLiteral("\u5800 Foods")}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {3, "Pear"}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {4, QString(300, QChar(0x03b1))}), RowResult::Added);
        for (int i = 0; i < many - 2; ++i)
            ASSERT_EQ(w.addRow(t, {10 + i, QStringLiteral("\u4e00 %1").arg(i)}), RowResult::Added);
        w.finish();
        const std::vector<kx::jet::LeftOutIndex> left = w.leftOutIndexes();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].index, "Name");
        EXPECT_EQ(left[0].valueCount, many);
        ASSERT_EQ(left[0].values.size(), size_t(kx::jet::kLeftOutValuesKept));
        EXPECT_EQ(left[0].values[0].value, QStringLiteral("\u5800 Foods"));
        EXPECT_EQ(left[0].values[0].character, U'\u5800');
        EXPECT_EQ(left[0].values[0].row.at(0), QVariant(2));
        EXPECT_EQ(left[0].values[1].keyBytes, 513);
        EXPECT_EQ(left[0].values[1].row.at(0), QVariant(4));
        EXPECT_EQ(left[0].values[2].value, QStringLiteral("\u4e00 0"));
        EXPECT_EQ(left[0].values.back().row.at(0), QVariant(10 + kx::jet::kLeftOutValuesKept - 3));
    }
    EXPECT_EQ(Pages(path()).indexes(definitionPageOf(path(), "Names")).size(), 1u) << "the primary key alone";
    EXPECT_EQ(kx::test::readWithMdbReader(path(), "Names").rows.size(), many + 2);

    for (const auto& [text, hasForm] :
         std::initializer_list<std::pair<QString, bool>>{{QStringLiteral("\ufeff\u00c5ngstr\u00f6m"), true},
                                                         {QStringLiteral("\u4e00 Trading"), true},
                                                         {QStringLiteral(""), true},
                                                         {QStringLiteral("\ufeff\u0100"), false},
                                                         {QStringLiteral("\ufeffA\u5800"), false},
                                                         {QStringLiteral("\ufeff\U00010000"), false}}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(kx::jet::textHasForm(text), hasForm);
    }
}

// An index over a memo keys a text over 255 characters by its first 255; a key longer than an entry holds
// (510 bytes: 255 Greek letters take 513) leaves its index out, named by its text and the key's length.
TEST_F(JetWrite, AMemoIsKeyedByItsStartAndAKeyPastItsBoundLeavesItsIndexOut)
{
    const QString longer = QString(300, QLatin1Char('m'));
    {
        kx::jet::Writer w(path());
        const int notes = w.addTable(TableDef{"Notes",
                                              {ColumnDef{"Id", Type::Long}, ColumnDef{"Note", Type::Memo}},
                                              {IndexDef{"Note", {"Note"}}}});
        ASSERT_EQ(w.addRow(notes, {1, longer}), RowResult::Added);
        ASSERT_EQ(w.addRow(notes, {2, longer + QStringLiteral("-\u00e9")}), RowResult::Added);
        ASSERT_EQ(w.addRow(notes, {3, QStringLiteral("Apple")}), RowResult::Added);
        const int greek = w.addTable(TableDef{"Greek",
                                              {ColumnDef{"Id", Type::Long}, ColumnDef{"Note", Type::Memo}},
                                              {IndexDef{"Note", {"Note"}}}});
        ASSERT_EQ(w.addRow(greek, {1, QStringLiteral("\u03b1")}), RowResult::Added);
        ASSERT_EQ(w.addRow(greek, {2, QString(300, QChar(0x03b1))}), RowResult::Added);
        w.finish();
        const std::vector<kx::jet::LeftOutIndex> left = w.leftOutIndexes();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].table, "Greek");
        ASSERT_EQ(left[0].values.size(), 1u);
        EXPECT_EQ(left[0].values[0].value, QString(300, QChar(0x03b1)));
        EXPECT_EQ(left[0].values[0].keyBytes, 513);
        EXPECT_EQ(left[0].values[0].character, 0u);
        EXPECT_EQ(left[0].values[0].row.at(0), QVariant(2));
    }
    EXPECT_EQ(kx::jet::textIndexKey(longer), kx::jet::textIndexKey(longer.left(255)));
    EXPECT_EQ(Pages(path()).indexes(definitionPageOf(path(), "Notes")).size(), 1u);
    EXPECT_EQ(Pages(path()).indexes(definitionPageOf(path(), "Greek")).size(), 0u);
    EXPECT_EQ(kx::test::expectEngineKeys(path()), 2) << "the memo's and the catalogue's";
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

// A text that begins with U+FEFF, whose UCS-2 form would begin with the mark of the compressed form,
// reads back equal through the program's reader, mdbtools and mdb-reader, in a text and in a memo (one
// over 1,024 characters, and one of several parts); one holding a character that no form keeps after
// the mark is refused by its field, leaving nothing behind.
TEST_F(JetWrite, ATextBeginningWithFeffReadsBackEqualThroughEveryReader)
{
    const QString texts[] = {
        QStringLiteral("\ufeff\u0391\u03b8\u03ae\u03bd\u03b1"), // Αθήνα
        QStringLiteral("\ufeffab"),
        QStringLiteral("\ufeff"),
        QStringLiteral("\ufeff\u00c5ngstr\u00f6m AB"),
        QStringLiteral("\ufeff\u043b\u0435\u043d\u0430 \u20ac5"), // лена €5
        QStringLiteral("\ufeff\ufeffx"),
        QStringLiteral("a\ufeff"),
    };
    const QString longNote = QStringLiteral("\ufeff") + QString(2000, QLatin1Char('m'));
    const QString partsNote = QStringLiteral("\ufeff") + QString(6000, QChar(0x03b1));
    const int n = int(std::size(texts));
    {
        kx::jet::Writer w(path());
        const int t = w.addTable(TableDef{
            "Marked",
            {ColumnDef{"Id", Type::Long}, ColumnDef{"Name", Type::Text, 40}, ColumnDef{"Note", Type::Memo}},
            {IndexDef{"PrimaryKey", {"Id"}, true, true}}});
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(w.addRow(t, {i, texts[i], texts[i]}), RowResult::Added) << i;
        ASSERT_EQ(w.addRow(t, {n, QVariant(), longNote}), RowResult::Added);
        ASSERT_EQ(w.addRow(t, {n + 1, QVariant(), partsNote}), RowResult::Added);
        for (const QString& unkept :
             {QStringLiteral("\ufeff\u0400\u043b\u0435\u043d\u0430"), QStringLiteral("\ufeff\u4e00")}) {
            try {
                w.addRow(t, {99, QVariant(), unkept});
                ADD_FAILURE() << "written";
            } catch (const kx::Error& e) {
                EXPECT_EQ(e.number(), kx::err::InvalidArgument);
                EXPECT_TRUE(e.description().contains(QStringLiteral("the field 'Note'")))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(
                    QStringLiteral("U+%1").arg(unkept[1].unicode(), 4, 16, QLatin1Char('0')).toUpper()))
                    << e.description().toStdString();
            }
        }
        EXPECT_EQ(w.rowCount(t), n + 2);
        w.finish();
    }
    const auto want = [&](int row) { return row < n ? texts[row] : row == n ? longNote : partsNote; };
    const std::vector<kx::jet::Row> ours = kx::jet::File::open(path()).rows("Marked");
    ASSERT_EQ(ours.size(), size_t(n + 2));
    for (int i = 0; i < n + 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ours[size_t(i)].at(0).toInt(), i);
        if (i < n) {
            EXPECT_EQ(ours[size_t(i)].at(1).toString(), texts[i]);
        }
        EXPECT_EQ(ours[size_t(i)].at(2).toString(), want(i));
    }
    const QStringList lines = exportLines(path(), "Marked");
    ASSERT_EQ(lines.size(), n + 3);
    for (int i = 0; i < n + 2; ++i) {
        const QString expected = QString::number(i) + u'|' + (i < n ? texts[i] : QString()) + u'|' + want(i);
        EXPECT_EQ(lines[i + 1], expected) << "mdb-export, row " << i;
    }
    const kx::test::IndependentTable theirs = kx::test::readWithMdbReader(path(), "Marked");
    ASSERT_EQ(theirs.rows.size(), n + 2);
    for (int i = 0; i < n + 2; ++i) {
        const QJsonArray r = theirs.rows[i].toArray();
        if (i < n) {
            EXPECT_EQ(r.at(1).toString(), texts[i]) << "mdb-reader, row " << i;
        }
        EXPECT_EQ(r.at(2).toString(), want(i)) << "mdb-reader, row " << i;
    }
}

TEST_F(JetWrite, AnUnfinishedWriterLeavesNothing)
{
    {
        kx::jet::Writer w(path());
        w.addRow(w.addTable(sample()), {1, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    }
    EXPECT_FALSE(QFile::exists(path()));
    // Nor its hidden work file.
    const QFileInfo file(path());
    for (const QString& n : QDir(file.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(n.startsWith(QLatin1Char('.') + file.fileName())) << n.toStdString();
}

} // namespace
