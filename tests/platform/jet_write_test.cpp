// The Jet writer's files read back by mdbtools, a reader that shares nothing with the writer.
#include "platform/error.h"
#include "platform/jet_write.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
