#include "db/outside_database.h"
#include "platform/error.h"
#include "platform/jet/jet_read.h"
#include "platform/jet/jet_write.h"
#include "platform/run_folders.h"
#include "support/jet_fixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kx {
namespace {

using test::JetColumn;
using test::JetTable;

// Every kind of column the callers read, with Nulls, a text with an apostrophe and the ends of the
// ranges.
JetTable everyKind()
{
    return {QStringLiteral("Products"),
            {{QStringLiteral("Number"), QStringLiteral("long")},
             {QStringLiteral("Name"), QStringLiteral("text"), 30},
             {QStringLiteral("Weight"), QStringLiteral("double")},
             {QStringLiteral("Price"), QStringLiteral("currency")},
             {QStringLiteral("Taxable"), QStringLiteral("yesno")},
             {QStringLiteral("Added"), QStringLiteral("datetime")},
             {QStringLiteral("Shelf"), QStringLiteral("byte")},
             {QStringLiteral("Pack"), QStringLiteral("integer")},
             {QStringLiteral("Ratio"), QStringLiteral("single")},
             {QStringLiteral("Notes"), QStringLiteral("memo")}},
            {{1, QStringLiteral("Cola 12oz"), 0.1 + 0.2, QStringLiteral("1.2345"), true,
              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), 255, -32768, 0.5, QStringLiteral("two lines")},
             {-2147483647, QStringLiteral("O'Brien's Chips"), QVariant(), QStringLiteral("-922337203685477.5808"),
              false, QVariant(), QVariant(), 32767, QVariant(), QVariant()},
             {2147483647, QVariant(), -1e300, QStringLiteral("922337203685477.5807"), true, QDate(1899, 12, 30), 0,
              0, -1.25, QStringLiteral("Crème brûlée, 5€")}}};
}

class JetRead : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(JetRead, ReadsEveryColumnKindAsTheProgramsOwnTypes)
{
    const QString file = path("every.mdb");
    test::writeJetFile(file, {everyKind()});
    const jet::File jet = jet::File::open(file);
    EXPECT_EQ(jet.version(), jet::Version::Jet4);
    EXPECT_EQ(jet.tableNames(), QStringList{QStringLiteral("Products")});
    const jet::Table& table = jet.table(QStringLiteral("PRODUCTS"));
    const std::vector<jet::Type> types{jet::Type::Long,     jet::Type::Text, jet::Type::Double, jet::Type::Currency,
                                       jet::Type::YesNo,    jet::Type::DateTime, jet::Type::Byte,
                                       jet::Type::Integer,  jet::Type::Single, jet::Type::Memo};
    ASSERT_EQ(table.columns.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(table.columns[i].type, types[i]) << i;
    EXPECT_EQ(table.columns[1].size, 30);
    EXPECT_EQ(jet::columnIndex(table, QStringLiteral("price")), 3);

    const std::vector<jet::Row> rows = jet.rows(QStringLiteral("Products"));
    ASSERT_EQ(rows.size(), 3u);
    const jet::Row& a = rows[0];
    EXPECT_EQ(a[0], QVariant(1));
    EXPECT_EQ(a[1].toString(), QStringLiteral("Cola 12oz"));
    EXPECT_EQ(a[2].toDouble(), 0.1 + 0.2); // every bit of a double
    EXPECT_EQ(jet::currencyValue(a[3])->raw(), 12345);
    EXPECT_EQ(a[4], QVariant(true));
    EXPECT_EQ(a[5].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    EXPECT_EQ(a[6], QVariant(255));
    EXPECT_EQ(a[7], QVariant(-32768));
    EXPECT_EQ(a[8].toDouble(), 0.5);
    EXPECT_EQ(a[9].toString(), QStringLiteral("two lines"));

    const jet::Row& b = rows[1];
    EXPECT_EQ(b[1].toString(), QStringLiteral("O'Brien's Chips"));
    EXPECT_EQ(jet::currencyValue(b[3])->raw(), INT64_MIN);
    EXPECT_EQ(b[4], QVariant(false));
    for (const int nullColumn : {2, 5, 6, 8, 9}) EXPECT_TRUE(b[nullColumn].isNull()) << nullColumn;

    const jet::Row& c = rows[2];
    EXPECT_TRUE(c[1].isNull());
    EXPECT_EQ(c[2].toDouble(), -1e300);
    EXPECT_EQ(jet::currencyValue(c[3])->raw(), INT64_MAX);
    EXPECT_EQ(c[5].toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(c[9].toString(), QStringLiteral("Crème brûlée, 5€"));

    // The caller's filter and order.
    const auto kept = jet.rows(
        QStringLiteral("Products"), [](const jet::Row& r) { return !r[1].isNull(); },
        [](const jet::Row& x, const jet::Row& y) { return x[1].toString() > y[1].toString(); });
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0][0], QVariant(-2147483647));
    EXPECT_THROW(jet.table(QStringLiteral("Missing")), Error);
}

TEST_F(JetRead, ReadsManyPagesOfRowsAndADefinitionOfSeveralPages)
{
    JetTable wide{QStringLiteral("Wide"), {}, {}};
    for (int i = 0; i < 114; ++i)
        wide.columns.push_back({QStringLiteral("Field_Number_%1").arg(i, 3, 10, QLatin1Char('0')),
                                i % 3 == 0 ? QStringLiteral("text") : i % 3 == 1 ? QStringLiteral("long")
                                                                                  : QStringLiteral("currency"),
                                20});
    for (int r = 0; r < 40; ++r) {
        QVariantList row;
        for (int i = 0; i < 114; ++i)
            row << (i % 3 == 0 ? QVariant(QStringLiteral("r%1c%2").arg(r).arg(i))
                               : i % 3 == 1 ? QVariant(r * 1000 + i) : QVariant(QStringLiteral("%1.25").arg(r)));
        wide.rows.push_back(row);
    }
    JetTable many{QStringLiteral("Many"), {{QStringLiteral("N"), QStringLiteral("long")},
                                           {QStringLiteral("Text"), QStringLiteral("text"), 50}}, {}};
    for (int r = 0; r < 3000; ++r) many.rows.push_back({r, QStringLiteral("row number %1").arg(r)});
    const QString file = path("large.mdb");
    test::writeJetFile(file, {wide, many});
    ASSERT_GT(QFileInfo(file).size(), 40 * 4096); // many data pages, two definition pages

    const jet::File jet = jet::File::open(file);
    const jet::Table& w = jet.table(QStringLiteral("Wide"));
    ASSERT_EQ(w.columns.size(), 114u);
    EXPECT_EQ(w.columns[113].name, QStringLiteral("Field_Number_113"));
    const auto wideRows = jet.rows(QStringLiteral("Wide"));
    ASSERT_EQ(wideRows.size(), 40u);
    EXPECT_EQ(wideRows[39][111].toString(), QStringLiteral("r39c111"));
    EXPECT_EQ(wideRows[39][112], QVariant(39112));
    EXPECT_EQ(jet::currencyValue(wideRows[39][113])->raw(), 392500);
    // A few columns of a wide table, in the order asked.
    std::vector<jet::Row> some;
    jet.readRows(QStringLiteral("Wide"), [&](const jet::Row& r) { some.push_back(r); return true; }, {113, 0});
    ASSERT_EQ(some.size(), 40u);
    ASSERT_EQ(some[39].size(), 2);
    EXPECT_EQ(jet::currencyValue(some[39][0])->raw(), 392500);
    EXPECT_EQ(some[39][1].toString(), QStringLiteral("r39c0"));
    EXPECT_THROW(jet.readRows(QStringLiteral("Wide"), [](const jet::Row&) { return true; }, {114}), Error);

    int seen = 0;
    jet.readRows(QStringLiteral("Many"), [&](const jet::Row& r) {
        EXPECT_EQ(r[0], QVariant(seen));
        ++seen;
        return true;
    });
    EXPECT_EQ(seen, 3000);
    // The reader stops when told.
    int taken = 0;
    jet.readRows(QStringLiteral("Many"), [&](const jet::Row&) { return ++taken < 10; });
    EXPECT_EQ(taken, 10);
}

// The time zone of the process and of the readers it starts, for one test.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : m_was(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had) qputenv("TZ", m_was); else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_was;
    bool m_had;
};

// Values read from their own bytes, under a zone with summer time, and written back by the writer:
// stored day numbers from year 100 to 9999 (2024-03-10 02:30 is skipped in New York), an OLE object,
// a GUID and texts beyond U+FFFF, each the same after both ways.
TEST_F(JetRead, DatesOleGuidsAndWideCharactersReadAndWriteBackValueForValue)
{
    const ZoneGuard zone("America/New_York");
    const QByteArray picture = QByteArray::fromHex("0102ff00fe") + QByteArray(300, '\x7f');
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const QString emoji = QStringLiteral("Gum \U0001F600 \u00e9");
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral("x"); // a half pair stays as it is
    const struct {
        double stored;
        const char* reads;
    } days[] = {
        {-1.5, "1899-12-29 12:00:00"},
        {-0.25, "1899-12-30 06:00:00"},
        {0, "1899-12-30 00:00:00"},
        {45361 + 2.5 / 24, "2024-03-10 02:30:00"},
        {2958465.99998843, "9999-12-31 23:59:59"},
        {-657434, "0100-01-01 00:00:00"},
    };
    JetTable table{QStringLiteral("Values"),
                   {{QStringLiteral("Stored"), QStringLiteral("datetime")},
                    {QStringLiteral("Picture"), QStringLiteral("ole")},
                    {QStringLiteral("Key"), QStringLiteral("guid")},
                    {QStringLiteral("Name"), QStringLiteral("text"), 20},
                    {QStringLiteral("Notes"), QStringLiteral("memo")}},
                   {}};
    for (const auto& d : days) table.rows.push_back({d.stored, QVariant(), QVariant(), QVariant(), QVariant()});
    table.rows[0] = {days[0].stored, picture, guid, emoji, lone + emoji};
    const QString file = path("values.mdb");
    test::writeJetFile(file, {table});

    const auto check = [&](const QString& f, const char* which) {
        const auto rows = jet::File::open(f).rows(QStringLiteral("Values"));
        ASSERT_EQ(rows.size(), std::size(days)) << which;
        for (std::size_t i = 0; i < std::size(days); ++i)
            EXPECT_EQ(rows[i][0].toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
                      days[i].reads)
                << which << " " << days[i].stored;
        EXPECT_EQ(rows[0][1].toByteArray(), picture) << which;
        EXPECT_EQ(rows[0][2].toString(), guid) << which;
        EXPECT_EQ(rows[0][3].toString(), emoji) << which;
        EXPECT_EQ(rows[0][4].toString(), lone + emoji) << which;
        EXPECT_TRUE(rows[2][1].isNull() && rows[2][2].isNull()) << which;
    };
    check(file, "the fixture's file");

    // Written back from what was read, the skipped time also as a text, and an object longer than a
    // page.
    const QByteArray large = QByteArray(10000, '\1') + picture;
    const QString copy = path("copy.mdb");
    {
        const jet::File source = jet::File::open(file);
        jet::Writer w(copy);
        jet::TableDef def{QStringLiteral("Values"), {}, {}};
        for (const jet::Column& c : source.table(QStringLiteral("Values")).columns)
            def.columns.push_back({c.name, c.type, c.type == jet::Type::Text ? c.size : 0});
        const int t = w.addTable(def);
        std::vector<jet::Row> rows = source.rows(QStringLiteral("Values"));
        rows[1][1] = large;
        rows[3][0] = QStringLiteral("2024-03-10 02:30:00"); // as the main database hands a date
        for (const jet::Row& r : rows)
            ASSERT_EQ(w.addRow(t, std::vector<QVariant>(r.begin(), r.end())), jet::RowResult::Added);
        w.finish();
    }
    check(copy, "the writer's file");
    EXPECT_EQ(jet::File::open(copy).rows(QStringLiteral("Values"))[1][1].toByteArray(), large);
}

// Some writers leave out the catalogue's row for itself; its tables are found all the same.
TEST_F(JetRead, OpensACatalogueWithoutItsOwnRow)
{
    const QString file = path("own.mdb");
    test::writeJetFile(file, {everyKind()}, false);
    const jet::File jet = jet::File::open(file);
    EXPECT_EQ(jet.tableNames(), QStringList{QStringLiteral("Products")});
    EXPECT_EQ(jet.rows(QStringLiteral("Products")).size(), 3u);
}

TEST_F(JetRead, TellsAJetFileByItsHeaderNotItsName)
{
    const QString jetFile = path("catalogue.dat");
    test::writeJetFile(jetFile, {everyKind()});
    const QString sqliteFile = path("skus.mdb");
    {
        auto db = db::Database::createFile(sqliteFile);
        db->execute(QStringLiteral("CREATE TABLE Inventory (UPC_Number DOUBLE)"));
    }
    QFile text(path("text.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Standard Jet DB, said the text file\n");
    text.close();
    EXPECT_TRUE(jet::isJetFile(jetFile));
    EXPECT_FALSE(jet::isJetFile(sqliteFile));
    EXPECT_FALSE(jet::isJetFile(path("text.mdb")));
    EXPECT_FALSE(jet::isJetFile(path("missing.mdb")));
    // A pipe is not opened at all (that would wait for a writer), nor a folder or a device.
    ASSERT_EQ(mkfifo(path("pipe.mdb").toLocal8Bit().constData(), 0600), 0);
    EXPECT_FALSE(jet::isJetFile(path("pipe.mdb")));
    EXPECT_FALSE(jet::isJetFile(dir.path()));
    EXPECT_FALSE(jet::isJetFile(QStringLiteral("/dev/zero")));
    // An SQLite file of the Jet name still opens as the database it is.
    auto outside = db::openOutsideDatabase(sqliteFile, {{QStringLiteral("Inventory"), {}}});
    EXPECT_TRUE(outside->hasTable(QStringLiteral("Inventory")));
    EXPECT_THROW(outside->execute(QStringLiteral("DELETE FROM Inventory")), Error);
}

// A text of another program's catalogue that no engine keeps alike (one holding a U+0000) is read as
// every store would keep it, the U+0000 left out, and each such value is told: table, field and row.
TEST_F(JetRead, ATextNoEngineKeepsAlikeIsReadChangedAndTold)
{
    const QString file = path("nul.mdb");
    const QString held = QStringLiteral("GUM") + QChar(0) + QStringLiteral("MINT");
    test::JetTable table{QStringLiteral("Inventory"),
                         {{QStringLiteral("Item_Number"), QStringLiteral("long")},
                          {QStringLiteral("Description"), QStringLiteral("text"), 30},
                          {QStringLiteral("Size"), QStringLiteral("text"), 10}},
                         {{1, QStringLiteral("PLAIN"), QStringLiteral("1 OZ")},
                          {2, held, QStringLiteral("2 OZ")},
                          {3, QStringLiteral("MINTS"), QString(QChar(0))}}};
    test::writeJetFile(file, {table});
    std::vector<db::ChangedText> changed;
    auto db = db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}}, {}, {}, &changed);
    QStringList read;
    for (const db::Row& r :
         db->rows(QStringLiteral("SELECT Description, Size FROM Inventory ORDER BY Item_Number")))
        read << r.value(QStringLiteral("Description")).toString() + QLatin1Char('/') +
                    r.value(QStringLiteral("Size")).toString();
    EXPECT_EQ(read.join(QLatin1Char(' ')), QStringLiteral("PLAIN/1 OZ GUMMINT/2 OZ MINTS/"));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(
        db::changedTextsNotice(file, changed),
        QStringLiteral("2 texts of '%1' held characters a database cannot keep as they are and were read "
                       "changed: a U+0000 left out, half of a character pair made U+FFFD. Check them after "
                       "the import:\nInventory.Description, row 2\nInventory.Size, row 3")
            .arg(file));
}

// Another program's database file (an SQLite one of the Jet name) is read as it is: not a byte of it
// changed, its journal mode kept, nothing of this program's left beside it, writes and locks refused.
TEST_F(JetRead, AnotherProgramsDatabaseFileIsReadAsItIs)
{
    const QString folder = path("other");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Kestrix.mdb");
    {
        auto db = db::Database::createFile(file);
        db->execute(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER, Description TEXT)"));
        db->execute(QStringLiteral("INSERT INTO Inventory VALUES (7, 'Gum')"));
        db->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (f != QLatin1String("Kestrix.mdb")) QFile::remove(folder + QLatin1Char('/') + f);
    const auto bytes = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const auto files = [&] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
    };
    const QByteArray before = bytes();
    {
        auto db = db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}});
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = 7"))
                      .toString()
                      .toStdString(),
                  "Gum");
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString().toStdString(), "delete");
        EXPECT_THROW(db->execute(QStringLiteral("DELETE FROM Inventory")), Error);
        EXPECT_THROW(db->lockRecord(QStringLiteral("Inventory"), QStringLiteral("7")), Error);
        EXPECT_EQ(files(), "Kestrix.mdb");
    }
    EXPECT_TRUE(bytes() == before) << "the file was changed";
    EXPECT_EQ(files(), "Kestrix.mdb");
}

// Another program with its own SQLite file, through Qt's driver and nothing of this program's.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& file)
        : m_name(QStringLiteral("other-program-%1").arg(reinterpret_cast<quintptr>(this)))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        m_db.open();
    }
    ~OtherProgram()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool run(const QString& sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql);
    }
    QString value(const QString& sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }
    // Every row of the table anew, all of one generation, in one transaction.
    bool writeGeneration(int generation, int rows)
    {
        return run(QStringLiteral("BEGIN IMMEDIATE")) && run(QStringLiteral("DELETE FROM Inventory")) &&
               run(QStringLiteral("INSERT INTO Inventory WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < %1) SELECT i, %2, printf('%.40d', i) FROM n")
                       .arg(rows)
                       .arg(generation)) &&
               run(QStringLiteral("COMMIT"));
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// The rows of an Inventory table of generations, and its lowest and highest generation.
std::array<int, 3> generations(db::Database& db)
{
    const auto r = db.first(QStringLiteral("SELECT COUNT(*) AS n, MIN(Generation) AS lo, "
                                           "MAX(Generation) AS hi FROM Inventory"));
    return std::array<int, 3>{r->value(QStringLiteral("n")).toInt(), r->value(QStringLiteral("lo")).toInt(),
                              r->value(QStringLiteral("hi")).toInt()};
}

// Every file of a folder with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(folder + QLatin1Char('/') + name);
        out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    return out;
}

QStringList readCopyFolders()
{
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("kestrix-read-%1-*").arg(QCoreApplication::applicationPid())}, QDir::Dirs);
}

// While its own program writes it (opening it for each write, so that a WAL file's log comes and
// goes, or keeping it open), another program's file is read as one state it held: whole when it is
// opened, the same at every read after, its writer never held off by an open window, nothing of this
// program's left.
TEST_F(JetRead, AnotherProgramsFileIsReadAsOneStateItHeldWhileItsProgramWritesIt)
{
    const int rows = 3000;
    const struct {
        const char* mode;
        bool keptOpen;
    } cases[] = {{"delete", false}, {"wal", false}, {"wal", true}};
    for (const auto& c : cases) {
        const char* mode = c.mode;
        SCOPED_TRACE(std::string(mode) + (c.keptOpen ? ", kept open" : ""));
        const QString folder = path(mode) + (c.keptOpen ? QStringLiteral("-open") : QString());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Kestrix.mdb");
        {
            OtherProgram other(file);
            ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(mode))));
            ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER, Generation "
                                                 "INTEGER, Description TEXT)")));
            ASSERT_TRUE(other.writeGeneration(0, rows));
        }
        const QStringList foldersBefore = readCopyFolders();
        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::atomic<bool> failed{false};
        std::thread writer([&] {
            std::optional<OtherProgram> kept;
            if (c.keptOpen) kept.emplace(file);
            for (int g = 1; !stop; ++g) {
                std::optional<OtherProgram> once;
                OtherProgram& other = kept ? *kept : once.emplace(file);
                if (!other.writeGeneration(g, rows)) failed = true;
                if (g % 5 == 0 && !other.run(QStringLiteral("VACUUM"))) failed = true;
                ++written;
            }
        });
        const auto state = [](db::Database& db) { return generations(db); };
        for (int i = 0; i < 12; ++i) {
            try {
                auto db = db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}});
                const auto first = state(*db);
                EXPECT_EQ(first[0], rows);
                EXPECT_EQ(first[1], first[2]) << "two generations mixed";
                // The writer goes on while the window has the file open.
                const int before = written;
                QElapsedTimer waited;
                waited.start();
                while (written < before + 2 && waited.elapsed() < 20000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                EXPECT_GE(written, before + 2) << "the writer was held off";
                EXPECT_EQ(state(*db), first);
            } catch (const Error& e) {
                ADD_FAILURE() << e.number() << " " << e.description().toStdString();
            }
        }
        stop = true;
        writer.join();
        EXPECT_FALSE(failed) << "a write of the other program failed";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Kestrix.mdb")});
        EXPECT_EQ(readCopyFolders(), foldersBefore);
        EXPECT_EQ(OtherProgram(file).value(QStringLiteral("PRAGMA journal_mode")).toStdString(), mode);
    }
}

// A WAL file that nobody has open is read as it stands. A writer that comes in while it is read (and
// checkpoints its log into the file under the read) sends the read through its log once more, where
// all of it sees one state; nothing is left beside the file once the writer has gone.
TEST_F(JetRead, AReadOverTakenByAWriterIsReadAgainThroughItsLog)
{
    const QString folder = path("overtaken");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Kestrix.mdb");
    {
        OtherProgram other(file);
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER, Generation "
                                             "INTEGER, Description TEXT)")));
        ASSERT_TRUE(other.writeGeneration(0, 500));
    }
    const auto files = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden); };
    ASSERT_EQ(files(), QStringList{QStringLiteral("Kestrix.mdb")});
    std::optional<OtherProgram> writer;
    int runs = 0;
    QList<int> again;
    db::Database::readFile(file, [&](db::Database& db) {
        const QString sql = QStringLiteral("SELECT MIN(Generation) FROM Inventory");
        if (++runs == 1) {
            EXPECT_EQ(db.scalar(sql).toInt(), 0);
            writer.emplace(file);
            EXPECT_TRUE(writer->writeGeneration(1, 500));
            EXPECT_TRUE(writer->run(QStringLiteral("PRAGMA wal_checkpoint")));
            return;
        }
        again << db.scalar(sql).toInt();
        EXPECT_TRUE(writer->writeGeneration(2, 500)); // after the read began: not seen by it
        again << db.scalar(sql).toInt();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(again, (QList<int>{1, 1}));
    writer.reset();
    EXPECT_EQ(files(), QStringList{QStringLiteral("Kestrix.mdb")});
}

// Another program's file whose last commits are not all in it: a WAL file delivered with its log but
// without the index every connection keeps beside it, and a file its writer left with its journal
// when it crashed halfway through changing it. Each is read as last committed (the log's commits in,
// the crashed writer's changes out), by a window's copy and by a read in place, and nothing is left
// beside it: no index of this program's, the journal not rolled back, not a byte changed.
TEST_F(JetRead, AnotherProgramsFileIsReadAsLastCommittedWithNothingLeftBesideIt)
{
    const int rows = 3000;
    const auto make = [&](const QString& file, const char* mode) {
        OtherProgram other(file);
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(mode))));
        ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER, Generation "
                                             "INTEGER, Description TEXT)")));
        ASSERT_TRUE(other.writeGeneration(0, rows));
    };
    const struct {
        const char* what;
        std::function<void(const QString& file)> lay;
        int committed; // the generation last committed
        QStringList files;
    } cases[] = {
        {"a WAL file delivered with its log but without its index",
         [&](const QString& file) {
             // Copied while its program has it open, its second generation only in the log.
             const QString source = path("source.mdb");
             make(source, "wal");
             OtherProgram other(source);
             ASSERT_TRUE(other.run(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
             ASSERT_TRUE(other.writeGeneration(1, rows));
             for (const char* suffix : {"", "-wal"})
                 ASSERT_TRUE(QFile::copy(source + QLatin1String(suffix), file + QLatin1String(suffix)));
         },
         1,
         {QStringLiteral("Kestrix.mdb"), QStringLiteral("Kestrix.mdb-wal")}},
        {"a file whose writer crashed halfway with its journal there",
         [&](const QString& file) {
             make(file, "delete");
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray committed = f.readAll();
             f.close();
             // A writer whose changes spill into the file before its commit, killed before it.
             const pid_t writer = ::fork();
             if (writer == 0) {
                 sqlite3* db = nullptr;
                 sqlite3_open(QFile::encodeName(file).constData(), &db);
                 sqlite3_exec(db,
                              "PRAGMA cache_size=1; BEGIN; UPDATE Inventory SET Generation = 1, "
                              "Description = printf('%.80d', Item_Number)",
                              nullptr, nullptr, nullptr);
                 ::_exit(0);
             }
             ASSERT_GT(writer, 0);
             ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             ASSERT_NE(f.readAll(), committed) << "the writer changed nothing in the file";
             ASSERT_GT(QFileInfo(file + QStringLiteral("-journal")).size(), 0);
         },
         0,
         {QStringLiteral("Kestrix.mdb"), QStringLiteral("Kestrix.mdb-journal")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path("delivered") + QString::number(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Kestrix.mdb");
        c.lay(file);
        const auto before = folderBytes(folder);
        QStringList names;
        for (const auto& [name, bytes] : before)
            names << name;
        ASSERT_EQ(names, c.files);
        const QStringList foldersBefore = readCopyFolders();
        const std::array<int, 3> committed{rows, c.committed, c.committed};
        try {
            auto db = db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}});
            EXPECT_EQ(generations(*db), committed);
            EXPECT_TRUE(folderBytes(folder) == before) << "something was left beside the file or changed";
            std::array<int, 3> inPlace{};
            db::Database::readFile(file, [&](db::Database& db) { inPlace = generations(db); });
            EXPECT_EQ(inPlace, committed);
        } catch (const Error& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
        EXPECT_TRUE(folderBytes(folder) == before) << "something was left beside the file or changed";
        EXPECT_EQ(readCopyFolders(), foldersBefore);
    }
}

// A temporary folder without room for the copy of another program's file (here: a limit on the size
// of the files this process writes) is told with the file, the folder and what to do, whether the
// file is copied by its bytes or, while its program has it open with its log, through the engine; no
// copy is left.
TEST_F(JetRead, ACopyWithoutRoomInTheTemporaryFolderNamesTheFileAndWhatToDo)
{
    const struct {
        const char* what;
        const char* mode;
        bool keptOpen;
    } cases[] = {{"copied by its bytes", "delete", false}, {"copied through the engine", "wal", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(c.mode);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Kestrix.mdb");
        OtherProgram other(file);
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(c.mode))));
        ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER, Generation "
                                             "INTEGER, Description TEXT)")));
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        // Less than the engine's copy gathers into one write: its failure is told at the end.
        ASSERT_TRUE(other.writeGeneration(0, 800));
        ASSERT_GT(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size(), 32 * 1024);
        if (c.keptOpen) {
            ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
        }
        const QStringList foldersBefore = readCopyFolders();
        int number = 0;
        QString said;
        {
            // Writes past 16 KB fail as on a full disk, and the signal of it is ignored.
            struct rlimit was;
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
            const auto signal = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = was;
            small.rlim_cur = 16 * 1024;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            try {
                db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}});
            } catch (const Error& e) {
                number = e.number();
                said = e.description();
            }
            ::setrlimit(RLIMIT_FSIZE, &was);
            std::signal(SIGXFSZ, signal);
        }
        EXPECT_EQ(number, err::DiskFull) << said.toStdString();
        EXPECT_TRUE(
            said.startsWith(QStringLiteral("There is no room in the temporary folder %1 for a copy of '%2'")
                                .arg(QDir::toNativeSeparators(QDir::tempPath()), file)))
            << said.toStdString();
        EXPECT_TRUE(
            said.endsWith(QStringLiteral("Make room there, or set TMPDIR to a folder with room, and open "
                                         "it again.")))
            << said.toStdString();
        EXPECT_EQ(readCopyFolders(), foldersBefore);
    }
}

// Names in a folder match without regard to case: a catalogue delivered as SKUS.MDB is skus.mdb,
// whether it is a Jet file or another program's database.
TEST_F(JetRead, FindsTheFileWhateverTheCaseOfItsName)
{
    const QString jetFile = path("SKUS.MDB");
    test::writeJetFile(jetFile, {everyKind()});
    const QString sqliteFile = path("Other.Mdb");
    {
        auto db = db::Database::createFile(sqliteFile);
        db->execute(QStringLiteral("CREATE TABLE Products (Number INTEGER)"));
        db->execute(QStringLiteral("INSERT INTO Products VALUES (1), (2), (3)"));
    }
    for (const char* asked : {"skus.mdb", "other.mdb"}) {
        try {
            auto db = db::openOutsideDatabase(path(asked), {{QStringLiteral("Products"), {}}});
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Products")).toInt(), 3) << asked;
        } catch (const Error& e) {
            ADD_FAILURE() << asked << ": " << e.description().toStdString();
        }
    }
}

QStringList jetTempFolders()
{
    // This process's own: other test processes run at the same time.
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("kestrix-jet-%1-*").arg(QCoreApplication::applicationPid())}, QDir::Dirs);
}

TEST_F(JetRead, CopiesTheNamedTablesIntoATemporaryDatabaseThatGoesWithIt)
{
    const QString file = path("skus.mdb");
    test::writeJetFile(file, {everyKind()});
    const QByteArray before = QCryptographicHash::hash(
        [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }(), QCryptographicHash::Sha1);
    const QStringList foldersBefore = jetTempFolders();
    {
        auto db = db::openOutsideDatabase(file, {{QStringLiteral("products"), {}}, {QStringLiteral("Missing"), {}}});
        EXPECT_EQ(db->tables(), QStringList{QStringLiteral("Products")});
        EXPECT_EQ(jetTempFolders().size(), foldersBefore.size() + 1);
        const auto rows = db->rows(QStringLiteral("SELECT * FROM Products WHERE Name LIKE 'o''b%' ORDER BY Number"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(QStringLiteral("Price")).toDouble(), -922337203685477.5808);
        const auto first = db->first(QStringLiteral("SELECT * FROM Products WHERE Number = 1"));
        ASSERT_TRUE(first);
        EXPECT_EQ(Currency::fromVariant(first->value(QStringLiteral("Price"))).raw(), 12345);
        EXPECT_EQ(first->value(QStringLiteral("Added")).toString(), QStringLiteral("2024-05-06 07:08:09"));
        EXPECT_EQ(first->value(QStringLiteral("Taxable")).toInt(), -1);
        const auto third = db->first(QStringLiteral("SELECT Added FROM Products WHERE Number = 2147483647"));
        EXPECT_EQ(third->value(QStringLiteral("Added")).toString(), QStringLiteral("1899-12-30"));
        EXPECT_THROW(db->execute(QStringLiteral("DELETE FROM Products")), Error);
    }
    EXPECT_EQ(jetTempFolders(), foldersBefore);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1), before);
}

// A run killed while it read a Jet file leaves its copy's folder behind: the next reading takes it away,
// and only it.
TEST_F(JetRead, TheCopyFoldersOfKilledRunsGoAtTheNextReading)
{
    // A process number that is free: a child that has ended and been waited for.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    const QString dead = QStringLiteral("kestrix-jet-%1-").arg(child);
    const QString live = QStringLiteral("kestrix-jet-%1-").arg(::getppid());
    const QString target = path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(target));
    const struct {
        QString name;
        bool link; // a link to a folder, not a folder
        bool gone;
    } cases[] = {
        {dead + QStringLiteral("Ab1234"), false, true},
        {dead + QStringLiteral("Cd5678"), false, true},
        {live + QStringLiteral("Ef9012"), false, false},
        {dead + QStringLiteral("Gh3456"), true, false},
    };
    for (const auto& c : cases) {
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, temp + c.name));
        } else {
            ASSERT_TRUE(QDir().mkpath(temp + c.name));
            ASSERT_TRUE(files::markRunFolder(temp + c.name)); // as a reading makes it
            QFile f(temp + c.name + QStringLiteral("/copy.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    const QString file = path("skus.mdb");
    test::writeJetFile(file, {everyKind()});
    EXPECT_EQ(db::openOutsideDatabase(file, {{QStringLiteral("Products"), {}}})
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM Products"))
                  .toInt(),
              3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const bool there = QFileInfo(temp + c.name).isSymLink() || QFileInfo::exists(temp + c.name);
        EXPECT_EQ(there, !c.gone);
        if (c.link)
            QFile::remove(temp + c.name);
        else
            QDir(temp + c.name).removeRecursively();
    }
    EXPECT_TRUE(QDir(target).exists()); // what a link leads to is not touched
}

// A damaged file is refused by name, with nothing left behind and nothing written to it.
TEST_F(JetRead, RefusesDamagedFilesByName)
{
    const QString sound = path("sound.mdb");
    JetTable many{QStringLiteral("Inventory"), {{QStringLiteral("N"), QStringLiteral("long")},
                                                {QStringLiteral("Description"), QStringLiteral("text"), 40}}, {}};
    for (int r = 0; r < 600; ++r) many.rows.push_back({r, QStringLiteral("product %1").arg(r)});
    test::writeJetFile(sound, {many});
    QFile s(sound);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray good = s.readAll();
    s.close();
    const qsizetype pages = good.size() / 4096;
    ASSERT_GE(pages, 8);
    QRandomGenerator random(198);
    const auto noise = [&](qsizetype n) {
        QByteArray b(n, 0);
        for (auto& c : b) c = static_cast<char>(random.bounded(256));
        return b;
    };
    const auto zeroPages = [&](qsizetype from, qsizetype to) {
        QByteArray b = good;
        b.replace(from * 4096, (to - from) * 4096, QByteArray((to - from) * 4096, 0));
        return b;
    };
    const auto noisePage = [&](qsizetype page) {
        QByteArray b = good;
        b.replace(page * 4096, 4096, noise(4096));
        return b;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(0x20)},
        {"cut inside a page", good.left(good.size() - 1000)},
        {"cut after the catalogue", good.left(3 * 4096)},
        {"cut half way", good.left((pages / 2) * 4096)},
        {"catalogue definition zeroed", zeroPages(2, 3)},
        {"usage maps zeroed", zeroPages(1, 2)},
        {"everything after the header zeroed", zeroPages(1, pages)},
        {"last data pages zeroed", zeroPages(pages - 3, pages)},
        {"random bytes", noise(8 * 4096)},
        {"random bytes behind a Jet header", good.left(4096) + noise(7 * 4096)},
        {"catalogue definition random", noisePage(2)},
        {"usage map page random", noisePage(1)},
        {"an unknown version", [&] { QByteArray b = good; b[0x14] = 0x42; return b; }()},
        {"a text file", QByteArray("Item,Description\n1,Cola\n")},
        {"a spreadsheet", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4088, 0)},
    };
    const QStringList foldersBefore = jetTempFolders();
    for (const auto& c : cases) {
        const QString file = path("damaged.mdb");
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            auto db = db::openOutsideDatabase(file, {{QStringLiteral("Inventory"), {}}});
            // An SQLite open of what is no Jet file refuses it the same way.
            db->rows(QStringLiteral("SELECT * FROM Inventory"));
            ADD_FAILURE() << c.name << ": read without a refusal";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotADatabase) << c.name << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(file)) << c.name << ": " << e.description().toStdString();
        }
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), c.bytes) << c.name << ": the file was changed";
        f.close();
        EXPECT_EQ(jetTempFolders(), foldersBefore) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("damaged.mdb"), QStringLiteral("sound.mdb")}))
            << c.name;
    }
}

// A memo whose chain of parts ends early, comes back to a part it has passed or goes on past the length
// its reference gives, whose reference declares fewer bytes than its one row holds or none while naming
// a part, or whose value or part lies in a row of a table (its own or another), is refused as damage
// naming its field and table, never read as other bytes; an empty binary value reads as empty bytes, not
// as a Null.
TEST_F(JetRead, ALongValueWhoseChainEndsEarlyOrLoopsIsRefusedByItsField)
{
    const QString file = path("notes.mdb");
    {
        jet::Writer w(file);
        const int t = w.addTable(jet::TableDef{QStringLiteral("Notes"),
                                               {jet::ColumnDef{QStringLiteral("Id"), jet::Type::Long},
                                                jet::ColumnDef{QStringLiteral("Body"), jet::Type::Memo},
                                                jet::ColumnDef{QStringLiteral("Stamp"), jet::Type::Binary, 8}},
                                               {}});
        ASSERT_EQ(w.addRow(t, {1, QString(10000, QLatin1Char('n')), QByteArray("")}), jet::RowResult::Added);
        ASSERT_EQ(w.addRow(t, {2, QStringLiteral("short"), QVariant()}), jet::RowResult::Added);
        // A table of its own pages, for a part pointed into them.
        const int other = w.addTable(jet::TableDef{
            QStringLiteral("Other"), {jet::ColumnDef{QStringLiteral("Word"), jet::Type::Text, 20}}, {}});
        ASSERT_EQ(w.addRow(other, {QStringLiteral("ELSEWHERE")}), jet::RowResult::Added);
        w.finish();
    }
    const std::vector<jet::Row> sound = jet::File::open(file).rows(QStringLiteral("Notes"));
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_EQ(sound[0].at(1).toString().size(), 10000);
    EXPECT_FALSE(sound[0].at(2).isNull()) << "an empty binary value";
    EXPECT_TRUE(sound[0].at(2).toByteArray().isEmpty());
    EXPECT_TRUE(sound[1].at(2).isNull());

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // The parts: row 0 of each long-value page, in the order they were written, each naming the next.
    std::vector<qsizetype> parts;
    for (qsizetype at = 0; at + 4096 <= good.size(); at += 4096)
        if (good.mid(at + 4, 4) == "LVAL" && quint8(good[at + 12]) == 1)
            parts.push_back(at + (quint8(good[at + 14]) | (quint8(good[at + 15]) & 0x1f) << 8));
    ASSERT_GE(parts.size(), 3u) << "a memo of three parts";
    const auto pointingAt = [&](size_t part, quint32 pointer) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[parts[part] + i] = char(pointer >> (8 * i));
        return b;
    };
    const auto pointing = [&](size_t part, qsizetype to) {
        return pointingAt(part, to < 0 ? 0 : quint32(to / 4096) << 8);
    };
    // The data page holding the other table's one row (row 0).
    const qsizetype elsewhere = good.indexOf("ELSEWHERE") / 4096 * 4096;
    ASSERT_GT(elsewhere, 0);
    ASSERT_EQ(good[elsewhere], 0x01);
    ASSERT_NE(good.mid(elsewhere + 4, 4), "LVAL");
    // A reference in a row of Notes (on a data page of a table): its 12 bytes, the length (and in the top
    // bits its kind) first, then the row it points to, then 4 zero bytes; found by its pointer.
    const auto referenceTo = [&](quint32 pointer, quint8 kind) {
        const QByteArray to(reinterpret_cast<const char*>(&pointer), 4); // little-endian, as the file holds it
        for (qsizetype at = good.indexOf(to); at >= 4; at = good.indexOf(to, at + 1)) {
            const qsizetype page = at / 4096 * 4096;
            const qsizetype owner = qsizetype(quint8(good[page + 4]) | quint8(good[page + 5]) << 8) * 4096;
            if (quint8(good[at - 1]) == kind && good.mid(at + 4, 4) == QByteArray(4, 0) && good[page] == 0x01 &&
                owner > 0 && owner < good.size() && good[owner] == 0x02)
                return at - 4;
        }
        return qsizetype(-1);
    };
    const auto withLength = [&](qsizetype ref, quint32 head) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[ref + i] = char(head >> (8 * i));
        return b;
    };
    const qsizetype chain = referenceTo(quint32(parts[0] / 4096) << 8, 0x00);
    ASSERT_GT(chain, 0) << "the long memo's reference";
    const qsizetype ownPage = chain / 4096 * 4096; // the data page of Notes
    // The short memo lies in one row of a page of long values of its own (row 0).
    qsizetype shortValue = good.indexOf("short"); // in the compressed form, or as UTF-16 units
    if (shortValue < 0) shortValue = good.indexOf(QByteArray("s\0h\0o\0r\0t\0", 10));
    ASSERT_GT(shortValue, 0);
    const qsizetype oneRow = referenceTo(quint32(shortValue / 4096) << 8, 0x40);
    ASSERT_GT(oneRow, 0) << "the short memo's reference";
    QByteArray oneRowToOwnTable = good;
    for (int i = 0; i < 4; ++i)
        oneRowToOwnTable[oneRow + 4 + i] = char((quint32(ownPage / 4096) << 8) >> (8 * i));
    // The first part's bytes after its pointer to the next (row 0 runs to the end of its page).
    const quint32 firstPart = quint32(4096 - parts[0] % 4096 - 4);
    // The third part's row marked deleted in its page's offset table (row 0's offset, after the count).
    QByteArray deleted = good;
    deleted[parts[2] / 4096 * 4096 + 15] = char(deleted[parts[2] / 4096 * 4096 + 15] | 0x80);
    const quint32 pages = quint32(good.size() / 4096);
    const QString field = QStringLiteral("the field 'Body' of the table 'Notes'");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"back to the first", pointing(1, parts[0]), "runs round in a loop"},
        {"to itself", pointing(1, parts[1]), "runs round in a loop"},
        {"ending at the second", pointing(1, -1), "is cut short"},
        {"past the end of the file", pointingAt(1, (pages + 5) << 8), "lies outside the file"},
        {"to page 0", pointingAt(1, 1), "lies outside the file"},
        {"to the catalogue's definition page", pointingAt(1, 2 << 8), "lies outside its page"},
        {"to a row its page lacks", pointingAt(1, quint32(parts[0] / 4096) << 8 | 7),
         "lies outside its page"},
        {"to a row of another table", pointing(1, elsewhere), "lies in a page of another table"},
        {"to a deleted row", deleted, "lies in a deleted row"},
        {"a part to a row of its own table", pointing(1, ownPage), "lies in a row of its own table"},
        {"a value of one row in a row of its own table", oneRowToOwnTable, "lies in a row of its own table"},
        {"a length shorter than its first part", withLength(chain, 100), "runs on past the length"},
        {"a length that ends with its first part", withLength(chain, firstPart), "runs on past the length"},
        {"a length of none naming its first part", withLength(chain, 0),
         "declares no bytes but names a part"},
        {"a value of one row longer than its length", withLength(oneRow, 0x40000000u | 3),
         "declares fewer bytes than its row holds"},
        {"a value of one row of no length", withLength(oneRow, 0x40000000u),
         "declares fewer bytes than its row holds"},
    };
    for (const auto& c : cases) {
        const QString damaged = path("damaged.mdb");
        QFile::remove(damaged);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        try {
            const auto rows = jet::File::open(damaged).rows(QStringLiteral("Notes"));
            ADD_FAILURE() << c.name << ": read " << rows.size() << " rows, the first memo of "
                          << rows.at(0).at(1).toString().size();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotADatabase) << c.name;
            EXPECT_TRUE(e.description().contains(field)) << c.name << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << c.name << ": " << e.description().toStdString();
        }
    }
}

// A memo or OLE value held in its row whose reference declares fewer bytes than the field holds is
// refused as damage naming its field and table, never read cut to what it declares ("Standar").
TEST_F(JetRead, AnInlineLongValueDeclaringFewerBytesThanItsFieldIsRefused)
{
    const QString file = path("inline.mdb");
    test::writeJetFile(file,
                       {JetTable{QStringLiteral("Grades"),
                                 {{QStringLiteral("Id"), QStringLiteral("long")},
                                  {QStringLiteral("Label"), QStringLiteral("memo")},
                                  {QStringLiteral("Badge"), QStringLiteral("ole")}},
                                 {{1, QStringLiteral("Standard"), QByteArray("\x01\x02\x03\x04\x05")}}}});
    const std::vector<jet::Row> sound = jet::File::open(file).rows(QStringLiteral("Grades"));
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].at(1).toString(), QStringLiteral("Standard"));
    EXPECT_EQ(sound[0].at(2).toByteArray(), QByteArray("\x01\x02\x03\x04\x05"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // An inline reference: the length with the top bit set, 8 zero bytes, then the value's bytes.
    const auto declaring = [&](const QByteArray& value, quint32 length) {
        const qsizetype at = good.indexOf(value) - 12;
        EXPECT_GT(at, 0);
        EXPECT_EQ(quint8(good[at + 3]), 0x80);
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((length | 0x80000000u) >> (8 * i));
        return b;
    };
    const QByteArray label("S\0t\0a\0n\0d\0a\0r\0d\0", 16), badge("\x01\x02\x03\x04\x05");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* field;
    } cases[] = {
        {"a memo a character short", declaring(label, 14), "the field 'Label' of the table 'Grades'"},
        {"a memo of no length", declaring(label, 0), "the field 'Label' of the table 'Grades'"},
        {"an OLE value a byte short", declaring(badge, 4), "the field 'Badge' of the table 'Grades'"},
    };
    for (const auto& c : cases) {
        const QString damaged = path("damaged.mdb");
        QFile::remove(damaged);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        try {
            const auto rows = jet::File::open(damaged).rows(QStringLiteral("Grades"));
            ADD_FAILURE() << c.name << ": read \"" << rows.at(0).at(1).toString().toStdString() << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotADatabase) << c.name;
            EXPECT_TRUE(e.description().contains(QLatin1String(c.field)))
                << c.name << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String("declares fewer bytes than its field holds")))
                << c.name << ": " << e.description().toStdString();
        }
    }
}

// A reference to a value kept in other pages (one row of a page, or a chain of them) is the field's own
// 12 bytes. A 1,026-byte memo held in its row whose head lost its inline mark (zeroed: a chain of no
// bytes; marked as one row; a chain of its length) is refused naming the field and the table, never
// read as "" or as the bytes some other page holds; the sound file reads it whole.
TEST_F(JetRead, AReferenceToOtherPagesOnlyFromAFieldOfItsOwnTwelveBytes)
{
    const QString file = path("long_inline.mdb");
    const QString text = QString(507, QLatin1Char('m'));
    test::writeJetFile(file, {JetTable{QStringLiteral("Remarks"),
                                       {{QStringLiteral("Id"), QStringLiteral("long")},
                                        {QStringLiteral("Remark"), QStringLiteral("memo")}},
                                       {{1, text}}}});
    const std::vector<jet::Row> sound = jet::File::open(file).rows(QStringLiteral("Remarks"));
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].at(1).toString(), text);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    QByteArray units;
    for (int i = 0; i < 507; ++i)
        units += QByteArray("m\0", 2);
    const qsizetype head = good.indexOf(units) - 12;
    ASSERT_GT(head, 0);
    ASSERT_EQ(quint8(good[head + 3]), 0x80) << "the memo is held in its row";
    const auto headed = [&](quint32 value) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[head + i] = char(value >> (8 * i));
        return b;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"its head zeroed", headed(0), "refers to a chain of other pages from a field of 1026 bytes"},
        {"marked as one row", headed(0x40000000u | 1014), "refers to a row of another page from a field of "
                                                           "1026 bytes"},
        {"marked as a chain of its length", headed(1014),
         "refers to a chain of other pages from a field of 1026 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = path("damaged.mdb");
        QFile::remove(damaged);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        try {
            const auto rows = jet::File::open(damaged).rows(QStringLiteral("Remarks"));
            ADD_FAILURE() << "read \"" << rows.at(0).at(1).toString().toStdString() << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotADatabase);
            EXPECT_TRUE(e.description().contains(QLatin1String("the field 'Remark' of the table 'Remarks'")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.description().toStdString();
        }
    }
}

// Whatever the reader process does on a file (dies, hangs, sends nonsense, gives up), the program is
// told a refusal naming the file, soon, and the process is gone.
TEST_F(JetRead, AReaderThatDiesHangsOrBabblesIsARefusal)
{
    const QString file = path("catalogue.mdb");
    test::writeJetFile(file, {everyKind()});
    const struct {
        const char* name;
        const char* script;
        const char* says;
    } cases[] = {
        {"crash", "kill -SEGV $$", "its reader stopped on it"},
        {"hang", "exec sleep 30", "reading it does not come to an end"},
        {"hang after a start", "printf 'T'; exec sleep 30", "reading it does not come to an end"},
        {"nonsense", "printf 'Zzzz'", "its reader sent nonsense"},
        {"cut short", "printf 'T\\005\\000\\000\\000Ab'", "its reader gave up on it"},
        {"gives up", "echo 'it is damaged' >&2; exit 2", "it is damaged"},
        // libmdb's own warnings before the reader's last word are not the user's business.
        {"warns, then gives up",
         "for i in 1 2 3 4 5 6 7 8; do echo 'warning: Invalid page buffer detected in mdb_crack_row.' >&2; "
         "done; "
         "echo 'table Inventory holds 3004 of its 3000 rows' >&2; exit 2",
         "table Inventory holds 3004 of its 3000 rows"},
    };
    qputenv("KX_JET_READ_QUIET_MS", "500");
    for (const auto& c : cases) {
        const QString helper = path("helper.sh");
        QFile h(helper);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
        h.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
        h.close();
        h.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("KX_JET_READ_HELPER", helper.toLocal8Bit());
        QElapsedTimer took;
        took.start();
        try {
            jet::File::open(file);
            ADD_FAILURE() << c.name << ": no refusal";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotADatabase) << c.name;
            EXPECT_TRUE(e.description().contains(file)) << c.name;
            EXPECT_EQ(e.description().toStdString(),
                      QStringLiteral("The database '%1' is damaged and cannot be read (%2).")
                          .arg(file, QString::fromLatin1(c.says))
                          .toStdString())
                << c.name;
        }
        EXPECT_LT(took.elapsed(), 10000) << c.name;
    }
    qunsetenv("KX_JET_READ_HELPER");
    qunsetenv("KX_JET_READ_QUIET_MS");
}

// Every read runs a reader of its own on the file: one named in any way reads the same, and one that
// is replaced, rewritten or taken away after its opening is refused, never read as half of each.
TEST_F(JetRead, ReadsTheFileItOpenedOrRefusesIt)
{
    const JetTable first{QStringLiteral("Inventory"),
                         {{QStringLiteral("Item_Number"), QStringLiteral("long")},
                          {QStringLiteral("Description"), QStringLiteral("text"), 20}},
                         {{1, QStringLiteral("Cola")}, {2, QStringLiteral("Chips")}}};
    // The next catalogue: the same table, its columns another way round.
    const JetTable next{QStringLiteral("Inventory"),
                        {{QStringLiteral("Description"), QStringLiteral("text"), 20},
                         {QStringLiteral("Item_Number"), QStringLiteral("double")}},
                        {{QStringLiteral("Gum"), 7.5}}};
    const QString working = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const char* name : {"with blanks.mdb", "O'Brien \"quoted\".mdb", "Bäckerei Müller.mdb",
                             "-rows.mdb", "$(touch x).mdb", "relative.mdb"}) {
        const QString file = path(name);
        test::writeJetFile(file, {first});
        // Named as the user wrote it: a relative name is the working folder's.
        const bool relative = QString::fromUtf8(name) == QLatin1String("relative.mdb");
        const QString named = relative ? QStringLiteral("relative.mdb") : file;
        try {
            const jet::File jet = jet::File::open(named);
            const auto rows = jet.rows(QStringLiteral("Inventory"));
            ASSERT_EQ(rows.size(), 2u) << name;
            EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Chips")) << name;
        } catch (const Error& e) {
            ADD_FAILURE() << name << ": " << e.description().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("x")));
    QDir::setCurrent(working);

    const QString file = path("skus.mdb");
    const QString changed = QStringLiteral("The database '%1' was changed while it was being read; open it "
                                           "again once it is complete.")
                                .arg(file);
    const QString gone = QStringLiteral("Could not find file '%1'.").arg(file);
    const struct {
        const char* name;
        std::function<void()> change;
        int number;
        QString says;
    } cases[] = {
        {"replaced by the next catalogue",
         [&] {
             test::writeJetFile(path("next.mdb"), {next});
             QFile::remove(file);
             QFile::rename(path("next.mdb"), file);
         },
         err::NotADatabase, changed},
        {"cut short in place",
         [&] {
             QFile f(file);
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() - 4096);
         },
         err::NotADatabase, changed},
        {"taken away", [&] { QFile::remove(file); }, err::DbFileNotFound, gone},
    };
    for (const auto& c : cases) {
        test::writeJetFile(file, {first});
        const jet::File jet = jet::File::open(file);
        c.change();
        try {
            const auto rows = jet.rows(QStringLiteral("Inventory"));
            ADD_FAILURE() << c.name << ": read " << rows.size() << " rows";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_EQ(e.description().toStdString(), c.says.toStdString()) << c.name;
        }
    }

    // The same while a copy is made: refused, and nothing of the copy is left.
    JetTable many = first;
    many.rows.clear();
    for (int r = 0; r < 3000; ++r) many.rows.push_back({r, QStringLiteral("product %1").arg(r)});
    const QStringList foldersBefore = jetTempFolders();
    for (const auto& c : cases) {
        JetTable prices = next;
        prices.name = QStringLiteral("Prices");
        test::writeJetFile(file, {many, prices});
        bool changedYet = false;
        try {
            const auto changeOnce = [&](long long done, long long) {
                if (done > 0 && !changedYet) {
                    changedYet = true;
                    c.change();
                }
            };
            auto db = db::openOutsideDatabase(
                file, {{QStringLiteral("Inventory"), {}}, {QStringLiteral("Prices"), {}}}, {}, changeOnce);
            ADD_FAILURE() << c.name << ": copied " << db->tables().join(QLatin1Char(',')).toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_EQ(e.description().toStdString(), c.says.toStdString()) << c.name;
        }
        EXPECT_TRUE(changedYet) << c.name;
        EXPECT_EQ(jetTempFolders(), foldersBefore) << c.name;
    }
}

// Random damage anywhere past the header: read or refused, never a crash or a hang of the program.
TEST_F(JetRead, SurvivesRandomDamage)
{
    const QString sound = path("sound.mdb");
    test::writeJetFile(sound, {everyKind()});
    QFile s(sound);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray good = s.readAll();
    QRandomGenerator random(2026);
    const QString file = path("mutated.mdb");
    for (int round = 0; round < 40; ++round) {
        QByteArray b = good;
        for (int k = 0; k < 1 + round % 8; ++k) {
            const qsizetype at = 0x20 + random.bounded(static_cast<int>(b.size() - 0x20));
            b[at] = static_cast<char>(random.bounded(256));
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        try {
            const jet::File jet = jet::File::open(file);
            for (const jet::Table& t : jet.tables()) jet.rows(t.name);
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(file)) << round << ": " << e.description().toStdString();
        }
    }
}

} // namespace
} // namespace kx
