#include "app/workstation_init.h"
#include "customer_fixture.h"
#include "customers/route_update.h"
#include "customers/route_update_log.h"
#include "customers/ui/routeUpdateFile2.h"
#include "platform/files.h"
#include "platform/jet/jet_read.h"
#include "platform/jet/jet_write.h"
#include "platform/ui/qt_interaction.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/jet_pages.h"
#include "support/keyboard.h"
#include "support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>

namespace kx
{
namespace
{

using namespace customers;
using db::Row;

QString inData(test::TestWorld& w, const QString& name)
{
    return w.dataFolder() + name;
}

// The template kestrix-init writes; a world on a server has no data folder files of its own.
void ensureTemplate(test::TestWorld& w)
{
    if (!files::fileExists(w.dataFolder(), routeUpdateTemplateName()))
        writeRouteUpdateTemplate(app::catalogue().main, inData(w, routeUpdateTemplateName()));
}

// The rows of a table of a written file, as the program's Jet reader reads them; with a field, only
// those holding the value.
long long countIn(const QString& file, const QString& table, const QString& field = {}, const QVariant& value = {})
{
    const jet::File f = jet::File::open(file);
    const int at = field.isEmpty() ? -1 : jet::columnIndex(f.table(table), field);
    return static_cast<long long>(
        f.rows(table, [&](const jet::Row& r) { return at < 0 || r.at(at) == value; }).size());
}

QStringList fieldsIn(const QString& file, const QString& table)
{
    QStringList out;
    const jet::File f = jet::File::open(file);
    for (const jet::Column& c : f.table(table).columns)
        out << c.name;
    return out;
}

// Customers 1 and 3 of salesperson 7 (3 inactive), 2 of salesperson 123, 4 of salesperson 5; items 100
// and 101 (inactive, with a component row); a sale now and one of last year for each of 1 and 2.
void routeData(test::TestWorld& w)
{
    auto& m = w.main();
    const auto person = [&](int c, int s, bool inactive = false) {
        test::addCustomer(
            m, c, QStringLiteral("C%1").arg(c),
            {{QStringLiteral("C_Salesman"), s}, {QStringLiteral("C_Inactive"), inactive ? -1 : 0}});
    };
    person(1, 7);
    person(2, 123);
    person(3, 7, true);
    person(4, 5);
    test::addItem(m, 100, QStringLiteral("COLA"));
    test::addItem(m, 101, QStringLiteral("OLD"), {{QStringLiteral("I_Inactive"), -1}});
    m.insert(QStringLiteral("Inventory_Components"), Row{{QStringLiteral("Item_Number"), 101},
                                                         {QStringLiteral("Component_Number"), 100},
                                                         {QStringLiteral("Quantity"), 2}});
    for (int c : {1, 2, 3}) {
        test::addTrackedSale(m, 100, 1, QDate::currentDate(), {{QStringLiteral("C_Number"), c}});
        test::addTrackedSale(m, 100, 1, QDate::currentDate().addYears(-1), {{QStringLiteral("C_Number"), c}});
    }
    m.insert(QStringLiteral("Cust_Sales_History"),
             Row{{QStringLiteral("C_Number"), 1}, {QStringLiteral("Sales_Category"), 1}});
    m.insert(QStringLiteral("Cust_Sales_History"),
             Row{{QStringLiteral("C_Number"), 2}, {QStringLiteral("Sales_Category"), 1}});
}

RouteUpdateChoices choicesFor(int salesperson, const char* entry)
{
    return RouteUpdateChoices{salesperson, QString::fromLatin1(entry), QDate::currentDate().addDays(-60),
                              false, false};
}

std::optional<RouteUpdateCounts> run(test::TestWorld& w, const RouteUpdateChoices& c, bool& compact)
{
    w.ui.answer(Answer::Yes);
    return runRouteUpdate(*w.session, c, compact);
}

TEST(RouteUpdateRun, FileNamesBySalesperson)
{
    const struct {
        int salesperson;
        const char* name;
    } cases[] = {{0, "Kestrix_update00.mdb"},
                 {7, "Kestrix_update07.mdb"},
                 {123, "Kestrix_update123.mdb"},
                 {99, "Kestrix_update99.mdb"}};
    for (const auto& c : cases)
        EXPECT_EQ(routeUpdateFileName(c.salesperson), QString::fromLatin1(c.name));
}

TEST(RouteUpdateRun, CustomersItemsAndHistoryOfOneOrAllSalespersons)
{
    const struct {
        int salesperson;
        const char* entry;
        const char* file;
        long long customers, history, sales;
    } cases[] = {
        // All: every active customer; the sales lines of every customer (inactive ones too) since the
        // start date; the whole sales history.
        {0, "All Salespersons", "Kestrix_update00.mdb", 3, 2, 3},
        {7, "07 : SEVEN", "Kestrix_update07.mdb", 1, 0, 1},
        {123, "123 : BIG", "Kestrix_update123.mdb", 1, 0, 1},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        bool compact = true;
        const auto counts = run(w, choicesFor(c.salesperson, c.entry), compact);
        ASSERT_TRUE(counts) << c.entry;
        EXPECT_FALSE(compact) << "a fresh template copy is not compacted";
        const QString file = inData(w, QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(file)) << c.file;
        EXPECT_EQ(countIn(file, QStringLiteral("Customer")), c.customers) << c.entry;
        EXPECT_EQ(countIn(file, QStringLiteral("Cust_Sales_History")), c.history);
        EXPECT_EQ(countIn(file, QStringLiteral("Item_Tracking")), c.sales) << c.entry;
        // The inactive item stays out; its component row comes along.
        EXPECT_EQ(countIn(file, QStringLiteral("Inventory")), 1);
        EXPECT_EQ(countIn(file, QStringLiteral("Inventory_Components"), QStringLiteral("Item_Number"), 101),
                  1);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("OK to create salesperson update file for ") + c.entry);
        EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
        EXPECT_EQ(shown[1].title, QStringLiteral("Process Complete"));
        EXPECT_EQ(shown[1].text, QStringLiteral("Salesperson Update File was created for %1\r\n\r\n"
                                                "Total Customers: %2\r\nTotal Items: 1")
                                     .arg(QString::fromLatin1(c.entry))
                                     .arg(c.customers));
    }
}

QString mdbTool(const QStringList& args)
{
    QProcess p;
    p.start(args.front(), args.mid(1));
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every route table of the written file, read by mdbtools and by the program's reader: the same
// tables, fields and rows; a name with an apostrophe and accents as it was written.
TEST(RouteUpdateRun, TheFileReadsBackThroughMdbtoolsAndTheProgramsReader)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 1"),
                     {{QStringLiteral(":n"), QStringLiteral("L'Épicerie Müller")}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    EXPECT_EQ(mdbTool({"mdb-ver", file}).trimmed(), "JET4");
    QStringList listed = mdbTool({"mdb-tables", "-1", file}).toLower().split('\n', Qt::SkipEmptyParts);
    QStringList expected = routeUpdateTables().join('\n').toLower().split('\n');
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    for (const QString& t : routeUpdateTables()) {
        EXPECT_EQ(mdbTool({"mdb-count", file, t}).trimmed().toLongLong(), countIn(file, t)) << t.toStdString();
        const QString header = mdbTool({"mdb-export", "-d", "|", "-Q", file, t}).section('\n', 0, 0);
        EXPECT_EQ(header, fieldsIn(file, t).join('|')) << t.toStdString();
    }
    EXPECT_TRUE(mdbTool({"mdb-export", "-d", "|", "-Q", file, "Customer"}).contains(QStringLiteral("|L'Épicerie Müller|")));
    // The counting fields the copies leave out are numbered as the engine numbers them.
    for (const auto& [table, field, numbers] :
         {std::tuple{"Item_Tracking", "Tracking_ID", "1,2,3"}, std::tuple{"Inventory_Components", "Component_ID", "1"}}) {
        QStringList lines = mdbTool({"mdb-export", "-d", "|", "-Q", file, table}).split('\n', Qt::SkipEmptyParts);
        const int at = int(lines.takeFirst().split('|').indexOf(QString::fromLatin1(field)));
        QStringList read;
        for (const QString& line : lines)
            read << line.section('|', at, at);
        read.sort();
        EXPECT_EQ(read.join(','), QString::fromLatin1(numbers)) << table;
    }
    EXPECT_TRUE(mdbTool({"mdb-schema", "-T", "Customer", file, "access"}).contains(QStringLiteral("[C_SalesTaxSelect]")));
    const jet::File read = jet::File::open(file);
    const int name = jet::columnIndex(read.table(QStringLiteral("Customer")), QStringLiteral("C_Name"));
    const auto one = read.rows(QStringLiteral("Customer"), [&](const jet::Row& r) { return r.at(0).toInt() == 1; });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].at(name).toString(), QStringLiteral("L'Épicerie Müller"));
}

// A value of the program's reader and the same value as mdb-reader gives it: equal when they name the
// same thing (a date as its day and time, money and numbers as numbers, bytes as bytes).
bool sameValue(const QVariant& ours, const QJsonValue& theirs)
{
    if (theirs.isNull()) return ours.isNull() || !ours.isValid();
    if (ours.isNull() || !ours.isValid()) return false;
    if (theirs.isBool()) return ours.toBool() == theirs.toBool();
    if (theirs.isObject()) {
        const QJsonObject o = theirs.toObject();
        if (o.contains(QStringLiteral("date")))
            return ours.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) ==
                   o.value(QStringLiteral("date")).toString();
        return ours.toByteArray().toHex() == o.value(QStringLiteral("hex")).toString().toLatin1();
    }
    if (const auto money = jet::currencyValue(ours))
        return money->toDouble() == (theirs.isString() ? theirs.toString().toDouble() : theirs.toDouble());
    if (theirs.isDouble()) return ours.toDouble() == theirs.toDouble();
    return ours.toString() == theirs.toString();
}

// Every value of every route table read by mdb-reader equals the program's reader's; the fields the
// copies leave out hold their table's defaults (the day for the item's points dates); and every index,
// walked page by page, holds each row once, its keys ascending, each key the engine's for its row's
// values and each row found by its key.
TEST(RouteUpdateRun, EveryValueReadsBackThroughAnIndependentReaderAndTheTextIndexesWalkInOrder)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    for (int c = 20; c < 320; ++c)
        test::addCustomer(w.main(), c, QStringLiteral("Store %1").arg((c * 37) % 300),
                          {{QStringLiteral("C_Name"),
                            c % 3 ? QStringLiteral("name%1").arg(c) : QStringLiteral("NAME%1").arg(c)}});
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 1"),
                     {{QStringLiteral(":n"), QStringLiteral("L'\u00c9picerie M\u00fcller")}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    const jet::File ours = jet::File::open(file);
    for (const QString& table : routeUpdateTables()) {
        SCOPED_TRACE(table.toStdString());
        const test::IndependentTable theirs = test::readWithMdbReader(file, ours.table(table).name);
        const std::vector<jet::Row> rows = ours.rows(table);
        ASSERT_EQ(theirs.rows.size(), qsizetype(rows.size()));
        ASSERT_EQ(theirs.columns.size(), qsizetype(ours.table(table).columns.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < theirs.columns.size(); ++c)
                EXPECT_TRUE(sameValue(rows[r].at(c), theirs.rows.at(r).toArray().at(c)))
                    << theirs.columns[c].toStdString() << " of row " << r << ": "
                    << rows[r].at(c).toString().toStdString() << " / "
                    << QJsonDocument(theirs.rows.at(r).toArray())
                           .toJson(QJsonDocument::Compact)
                           .toStdString();
    }
    // Every index, the catalogue's too, holds the keys the engine writes and finds each row by its key.
    EXPECT_EQ(test::expectEngineKeys(file), 14) << "every index over text fields, the catalogue's too";
    // The new folder's template: its catalogue alone.
    EXPECT_EQ(test::expectEngineKeys(inData(w, routeUpdateTemplateName())), 14);
    EXPECT_EQ(files::readTextAsNamed(inData(w, routeUpdateLogName())).split(QStringLiteral("\r\n")).at(1),
              QStringLiteral("Every index is written and every value whole."));
    // The item's points dates, which the copy leaves out, hold the day as the main table's default does.
    const test::IndependentTable items = test::readWithMdbReader(file, QStringLiteral("Inventory"));
    ASSERT_FALSE(items.rows.isEmpty());
    for (const char* field : {"Points_StartDate", "Points_EndDate"}) {
        const int at = int(items.columns.indexOf(QString::fromLatin1(field)));
        ASSERT_GE(at, 0) << field;
        for (const auto& r : items.rows)
            EXPECT_EQ(r.toArray().at(at).toObject().value(QStringLiteral("date")).toString().left(10),
                      QDate::currentDate().toString(Qt::ISODate))
                << field;
    }
}

// Names as a folder of European customers holds them keep every index of the file, each under the
// engine's key: the sharp s, the ligatures, a no-break space, curly quotes, dashes, Greek with its
// accents, Cyrillic with its hyphens, Romanian and Vietnamese letters; marks and hyphens after a Romanian
// letter with a comma below, a narrow no-break space, a capital sharp s and the Croatian digraph letters.
TEST(RouteUpdateRun, NamesOfEuropeanCustomersKeepEveryIndex)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    const QString names[] = {
        QStringLiteral("Wei\u00df-M\u00fcller GmbH"),
        QStringLiteral("Caf\u00e9\u00a0M\u00fcller"),
        QStringLiteral("Gro\u00dfm\u00e4rkte"),
        QStringLiteral("\u00c6ble & \u0152uvres"),
        QStringLiteral("\u00c6r\u00f8 K\u00f8bmand"),
        QStringLiteral("O\u2019Neil"),
        QStringLiteral("\u201eStern\u201c Kiosk"),
        QStringLiteral("\u201cBig\u201d Deli"),
        QStringLiteral("Z\u00fcrich \u2013 Bern"),
        QStringLiteral("Nord\u2014S\u00fcd"),
        QStringLiteral("L\u2019\u00c9picerie \u2013 Saint\u2011\u00c9tienne"),
        QStringLiteral("Caf\u00e9\u2026 5 \u20ac"),
        QStringLiteral("\u0391\u03b8\u03ae\u03bd\u03b1-\u03a0\u03b5\u03b9\u03c1\u03b1\u03b9\u03ac\u03c2"),
        QStringLiteral("\u039a\u03b1\u03c6\u03b5\u03bd\u03b5\u03af\u03bf \u00ab\u038c\u03bc\u03b7\u03c1\u03bf\u03c2\u00bb"),
        QStringLiteral("\u0421\u0430\u043d\u043a\u0442-\u041f\u0435\u0442\u0435\u0440\u0431\u0443\u0440\u0433"),
        QStringLiteral("\u041e\u041e\u041e \u00ab\u0401\u043b\u043a\u0430-\u041c\u0430\u0440\u043a\u0435\u0442\u00bb"),
        QStringLiteral("\u0406\u0432\u0430\u043d\u043e-\u0424\u0440\u0430\u043d\u043a\u0456\u0432\u0441\u044c\u043a"),
        QStringLiteral("Bra\u0219ov"),
        QStringLiteral("Constan\u021ba"),
        QStringLiteral("M\u0103r\u0103\u0219e\u0219ti"),
        QStringLiteral("\u015etefan M\u0103r\u0103\u015fe\u015fti"),
        QStringLiteral("Ph\u1edf H\u00e0 N\u1ed9i"),
        QStringLiteral("Nguy\u1ec5n V\u0103n \u0110\u1ee9c"),
        QStringLiteral("Bra\u0219ov-Nord"),
        QStringLiteral("\u0218tef\u0103nescu"),
        QStringLiteral("Constan\u021ba-Sud"),
        QStringLiteral("Wei\u00df\u202fM\u00fcller"),
        QStringLiteral("GRO\u1e9eE FREIHEIT"),
        QStringLiteral("\u01c8ubi\u010di\u0107 d.o.o."),
        QStringLiteral("\u01c4uri\u0107 & \u01c6or\u0111evi\u0107"),
    };
    int number = 20;
    for (const QString& name : names)
        test::addCustomer(w.main(), number++, name);
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    EXPECT_EQ(files::readTextAsNamed(inData(w, routeUpdateLogName())).split(QStringLiteral("\r\n")).at(1),
              QStringLiteral("Every index is written and every value whole."));
    EXPECT_EQ(test::expectEngineKeys(file), 14) << "every index over text fields, the catalogue's too";
    const jet::File ours = jet::File::open(file);
    const std::vector<jet::Row> customers = ours.rows(QStringLiteral("Customer"));
    const int at = jet::columnIndex(ours.table(QStringLiteral("Customer")), QStringLiteral("C_Name"));
    for (const QString& name : names)
        EXPECT_TRUE(std::any_of(customers.begin(), customers.end(), [&](const jet::Row& r) { return r.at(at) == name; }))
            << name.toStdString();
}

// A table of the site's template that the run does not fill keeps its rows, read through the program's
// reader and written again: an empty text stays empty, a memo of 300 KB, an emoji text, an OLE object
// and dates outside 1900 to 2100 come through whole, as mdb-reader reads them.
TEST(RouteUpdateRun, ATemplateTableTheRunKeepsKeepsEveryValue)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    const QString templ = inData(w, routeUpdateTemplateName());
    const QString plain = templ + QStringLiteral(".plain");
    ASSERT_TRUE(QFile::rename(templ, plain));
    const QString memo = QString(300 * 1024, QLatin1Char('m')) + QStringLiteral("-end");
    const QByteArray ole = QByteArray("\x00\x01\xfe\xff", 4).repeated(1000);
    const QString emoji = QStringLiteral("x\U0001F600y");
    const QDateTime early(QDate(1899, 12, 29), QTime(18, 0));
    const QDateTime never(QDate(9999, 12, 31), QTime(0, 0));
    {
        // The kestrix-init template's tables, and one of the site's own.
        const jet::File base = jet::File::open(plain);
        jet::Writer t(templ);
        for (const jet::Table& table : base.tables()) {
            jet::TableDef def{table.name, {}, {}};
            for (const jet::Column& c : table.columns)
                def.columns.push_back(
                    jet::ColumnDef{c.name, c.type, std::clamp(c.size, 1, 255), false, false});
            t.addTable(def);
        }
        const int own = t.addTable(jet::TableDef{
            QStringLiteral("Device_Notes"),
            {jet::ColumnDef{"Id", jet::Type::Long}, jet::ColumnDef{"Label", jet::Type::Text, 20},
             jet::ColumnDef{"Body", jet::Type::Memo}, jet::ColumnDef{"Picture", jet::Type::Ole},
             jet::ColumnDef{"Taken", jet::Type::DateTime}},
            {}});
        ASSERT_EQ(t.addRow(own, {1, QString(""), memo, ole, early}), jet::RowResult::Added);
        ASSERT_EQ(t.addRow(own, {2, emoji, QString(""), QVariant(), never}), jet::RowResult::Added);
        ASSERT_EQ(t.addRow(own, {3, QVariant(), QVariant(), QVariant(), QVariant()}), jet::RowResult::Added);
        t.finish();
    }
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const test::IndependentTable read = test::readWithMdbReader(
        inData(w, QStringLiteral("Kestrix_update00.mdb")), QStringLiteral("Device_Notes"));
    ASSERT_EQ(read.rows.size(), 3);
    const auto cell = [&](int row, int column) { return read.rows.at(row).toArray().at(column); };
    EXPECT_EQ(cell(0, 1).toString(), QString(""));
    EXPECT_FALSE(cell(0, 1).isNull()) << "an empty text is no Null";
    EXPECT_EQ(cell(0, 2).toString(), memo);
    EXPECT_EQ(cell(0, 3).toObject().value(QStringLiteral("hex")).toString().toLatin1(), ole.toHex());
    // mdb-reader counts a day number below 0 straight back from 30 December 1899, time of day included:
    // 18:00 on the 29th, day number -1.75, is 06:00 on the 28th to it.
    EXPECT_EQ(cell(0, 4).toObject().value(QStringLiteral("date")).toString(),
              QStringLiteral("1899-12-28T06:00:00.000"));
    const jet::File ours = jet::File::open(inData(w, QStringLiteral("Kestrix_update00.mdb")));
    EXPECT_EQ(ours.rows(QStringLiteral("Device_Notes")).at(0).at(4).toDateTime(), early);
    EXPECT_EQ(cell(1, 1).toString(), emoji);
    EXPECT_EQ(cell(1, 2).toString(), QString(""));
    EXPECT_FALSE(cell(1, 2).isNull());
    EXPECT_EQ(cell(1, 4).toObject().value(QStringLiteral("date")).toString(),
              QStringLiteral("9999-12-31T00:00:00.000"));
    for (int c = 1; c < 5; ++c)
        EXPECT_TRUE(cell(2, c).isNull()) << c;
}

// A run killed while it writes the file (SIGKILL: no destructor runs) leaves the earlier result file
// as it was and the work copy a whole file; the next run writes both anew.
TEST(RouteUpdateRun, ARunKilledWhileWritingLeavesNoHalfFile)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString result = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    const QString work = inData(w, routeUpdateWorkName());
    const QByteArray before = test::fileBytes(result);
    test::addCustomer(w.main(), 9, QStringLiteral("NEW"), {{QStringLiteral("C_Salesman"), 7}});
    w.session->closeMainDb();

    QProcess killed;
    killed.start(test::helperProgram(), {QStringLiteral("route-halfway"), w.dataFolder()});
    ASSERT_TRUE(killed.waitForReadyRead(60000)) << killed.readAllStandardError().toStdString();
    ASSERT_EQ(killed.readLine().trimmed(), QByteArray("halfway"));
    // Written under a hidden name of its own beside it.
    const QFileInfo named(work);
    ASSERT_FALSE(QDir(named.path())
                     .entryList({QLatin1Char('.') + named.fileName() + QStringLiteral(".*")},
                                QDir::Files | QDir::Hidden)
                     .isEmpty())
        << "the file being written";
    killed.kill();
    killed.waitForFinished();

    EXPECT_EQ(test::fileBytes(result), before);
    EXPECT_EQ(mdbTool({"mdb-count", result, "Customer"}).trimmed(), "3");
    // The work copy is the template's fresh copy, whole: every table there and empty.
    QStringList listed = mdbTool({"mdb-tables", "-1", work}).toLower().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(listed.size(), routeUpdateTables().size());
    EXPECT_EQ(mdbTool({"mdb-count", work, "Customer"}).trimmed(), "0");

    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    EXPECT_EQ(mdbTool({"mdb-count", result, "Customer"}).trimmed(), "4");
    EXPECT_EQ(mdbTool({"mdb-count", work, "Customer"}).trimmed(), "4");
}

// Without the template the run compacts the work copy it has just written: the compacted file keeps
// every value as the run wrote it, those that mdbtools cannot show among them (a character beyond the
// 16-bit range, a date before 30 December 1899), so the check reads the file's bytes.
TEST(RouteUpdateRun, ACompactedWorkCopyKeepsEveryValueAsWritten)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    const QString name = QStringLiteral("Caf\u00e9 \U0001F600 \u65e5\u672c");
    const QDateTime early(QDate(1899, 12, 29), QTime(18, 0)); // -1.75 days
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n, ExpDate_SalesTax = :d WHERE C_Number = 1"),
                     {{QStringLiteral(":n"), name}, {QStringLiteral(":d"), early}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    ASSERT_TRUE(QFile::remove(inData(w, routeUpdateTemplateName())));
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    ASSERT_TRUE(compact);
    QByteArray nameBytes;
    for (QChar c : name)
        nameBytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    const double days = -1.75;
    const QByteArray dateBytes(reinterpret_cast<const char*>(&days), sizeof days);
    for (const QString& file : {inData(w, routeUpdateWorkName()), inData(w, QStringLiteral("Kestrix_update00.mdb"))}) {
        const QByteArray bytes = test::fileBytes(file);
        EXPECT_TRUE(bytes.contains(nameBytes)) << file.toStdString();
        EXPECT_TRUE(bytes.contains(dateBytes)) << file.toStdString();
        EXPECT_EQ(mdbTool({"mdb-count", file, "Customer"}).trimmed(), "3");
    }
}

// The main database counts a text's characters, a Jet field its 16-bit units: a company name at its 40
// characters with an emoji (two units) travels whole, the field declared as long as its longest text,
// and reads back whole through an independent reader.
TEST(RouteUpdateRun, ATextAtItsLengthWithACharacterBeyond16BitsTravelsWhole)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const QString cases[] = {QString(40, 'a'), QString(39, 'b') + emoji, emoji + QString(39, 'c'),
                             QString(38, 'd') + emoji};
    test::TestWorld w;
    ensureTemplate(w);
    int n = 10;
    for (const QString& c : cases) {
        ++n;
        test::addCustomer(w.main(), n, QStringLiteral("C%1").arg(n), {{QStringLiteral("C_CoName"), c}});
    }
    bool compact = false;
    const auto counts = run(w, choicesFor(0, "All Salespersons"), compact);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->customers, long(std::size(cases)));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    EXPECT_EQ(mdbTool({"mdb-count", file, "Customer"}).trimmed().toInt(), int(std::size(cases)));
    // Read back whole by an independent reader and by the program's, and the emoji's two halves are in
    // the file's bytes.
    const test::IndependentTable read = test::readWithMdbReader(file, QStringLiteral("Customer"));
    const int co = int(read.columns.indexOf(QStringLiteral("C_CoName")));
    QStringList names;
    for (const auto& r : read.rows)
        names << r.toArray().at(co).toString();
    const jet::File ours = jet::File::open(file);
    const int at = jet::columnIndex(ours.table(QStringLiteral("Customer")), QStringLiteral("C_CoName"));
    QStringList ourNames;
    for (const jet::Row& r : ours.rows(QStringLiteral("Customer")))
        ourNames << r.at(at).toString();
    const QByteArray bytes = test::fileBytes(file);
    for (const QString& c : cases) {
        EXPECT_TRUE(names.contains(c)) << c.toStdString();
        EXPECT_TRUE(ourNames.contains(c)) << c.toStdString();
        if (!c.contains(emoji)) continue; // the others are kept in the compressed form
        QByteArray units;
        for (QChar ch : c)
            units.append(char(ch.unicode() & 0xff)).append(char(ch.unicode() >> 8));
        EXPECT_TRUE(bytes.contains(units)) << c.toStdString();
    }
}

// A name or phone pasted from a file that began with U+FEFF travels as the main database holds it, read
// whole on either engine and read back equal by the program's reader and an independent one; the log
// names no value as changed. One the file has no form for (a character whose low byte is 0 after the
// mark) is written without the mark and named in the log, and the run goes on.
TEST(RouteUpdateRun, ATextBeginningWithFeffTravelsWhole)
{
    const QString cases[] = {QStringLiteral("\ufeff\u00c5ngstr\u00f6m AB"),
                             QStringLiteral("\ufeff\u0391\u03b8\u03ae\u03bd\u03b1"),
                             QStringLiteral("\ufeffab"), QStringLiteral("\ufeff")};
    test::TestWorld w;
    ensureTemplate(w);
    int n = 10;
    for (const QString& c : cases) {
        ++n;
        test::addCustomer(w.main(), n, QStringLiteral("C%1").arg(n),
                          {{QStringLiteral("C_CoName"), c},
                           {QStringLiteral("C_Phone"), QStringLiteral("\ufeff555-01%1").arg(n)}});
    }
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    const test::IndependentTable read = test::readWithMdbReader(file, QStringLiteral("Customer"));
    const jet::File ours = jet::File::open(file);
    const std::vector<jet::Row> rows = ours.rows(QStringLiteral("Customer"));
    ASSERT_EQ(rows.size(), std::size(cases));
    ASSERT_EQ(read.rows.size(), qsizetype(std::size(cases)));
    for (const char* field : {"C_Number", "C_CoName", "C_Phone"})
        ASSERT_GE(read.columns.indexOf(QLatin1String(field)), 0) << field;
    const auto at = [&](const char* field) {
        return jet::columnIndex(ours.table(QStringLiteral("Customer")), QLatin1String(field));
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const int number = rows[i].at(at("C_Number")).toInt();
        ASSERT_GE(number, 11);
        ASSERT_LE(number, 10 + int(std::size(cases)));
        SCOPED_TRACE(number);
        const QString phone = QStringLiteral("\ufeff555-01%1").arg(number);
        EXPECT_EQ(rows[i].at(at("C_CoName")).toString(), cases[number - 11]);
        EXPECT_EQ(rows[i].at(at("C_Phone")).toString(), phone);
        const QJsonArray theirs = read.rows[qsizetype(i)].toArray();
        EXPECT_EQ(theirs.at(read.columns.indexOf(QStringLiteral("C_CoName"))).toString(), cases[number - 11]);
        EXPECT_EQ(theirs.at(read.columns.indexOf(QStringLiteral("C_Phone"))).toString(), phone);
    }
    // Every value whole; the phone's index is left out, U+FEFF being a character of no known key, and the
    // log names each such phone.
    const QStringList log =
        QString::fromUtf8(test::fileBytes(inData(w, routeUpdateLogName()))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(log.size(), 7) << log.join('\n').toStdString();
    EXPECT_EQ(log.at(1),
              QStringLiteral("The route devices cannot look customers up by phone number: the file has no "
                             "index by phone number, because 4 values have no key it is known to give them, "
                             "each named below. To have the look-up, change those values and create the file "
                             "again; or accept it: every customer is in the file all the same, and the other "
                             "look-ups work. (Index 'C_Phone' of the table 'Customer'.)"));
    QStringList phones = log.mid(2, 4);
    phones.sort(); // as the run writes the customers
    for (int number = 11; number <= 14; ++number)
        EXPECT_EQ(phones.at(number - 11),
                  QStringLiteral("- The phone number of customer %1, \"\ufeff555-01%1\", holds the character "
                                 "U+FEFF, whose place in the route devices' sort order is not known.")
                      .arg(number));
    EXPECT_EQ(log.at(6), QString());

    QFile::remove(file);
    // A value after whose mark the file cannot hold a character (its low byte 0), as the item import
    // brings Japanese names in: written without the mark, named in the log, and the run goes on.
    const struct {
        int customer;
        QString name;
        char32_t character;
    } unkept[] = {
        {11, QStringLiteral("\ufeff\u0100gota"), U'\u0100'},
        {12, QStringLiteral("\ufeff\u0400 Market"), U'\u0400'},
        {13, QStringLiteral("\ufeff\u4e00 Trading"), U'\u4e00'},
        {14, QStringLiteral("\ufeff\ufeff\u6a2a\u5800"), U'\u5800'},
    };
    for (const auto& u : unkept)
        w.main().execute(QStringLiteral("UPDATE Customer SET C_CoName = :c WHERE C_Number = :n"),
                         {{QStringLiteral(":c"), u.name}, {QStringLiteral(":n"), u.customer}});
    w.ui.clear();
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Process Complete"));
    const QStringList marks =
        QString::fromUtf8(test::fileBytes(inData(w, routeUpdateLogName()))).split(QStringLiteral("\r\n"));
    const test::IndependentTable again = test::readWithMdbReader(file, QStringLiteral("Customer"));
    const jet::File oursAgain = jet::File::open(file);
    const std::vector<jet::Row> rowsAgain = oursAgain.rows(QStringLiteral("Customer"));
    ASSERT_EQ(again.rows.size(), qsizetype(rowsAgain.size()));
    const auto atAgain = [&](const char* field) {
        return jet::columnIndex(oursAgain.table(QStringLiteral("Customer")), QLatin1String(field));
    };
    for (const auto& u : unkept) {
        SCOPED_TRACE(u.customer);
        QString written = u.name;
        while (written.startsWith(QChar(0xfeff)))
            written.remove(0, 1);
        const QString character = QString::fromUcs4(&u.character, 1);
        EXPECT_TRUE(marks.contains(
            QStringLiteral(
                "The field 'C_CoName' of the record C_Number %1 of the table 'Customer' begins with "
                "U+FEFF, an invisible mark the file cannot hold before the character U+%2 \"%3\": "
                "\"%4\" is written without it, \"%5\".")
                .arg(u.customer)
                .arg(QString::number(u.character, 16).toUpper().rightJustified(4, u'0'), character, u.name,
                     written)))
            << marks.join('\n').toStdString();
        // Both readers read the value as written, without the mark.
        int found = 0;
        for (size_t i = 0; i < rowsAgain.size(); ++i) {
            if (rowsAgain[i].at(atAgain("C_Number")).toInt() != u.customer) continue;
            ++found;
            EXPECT_EQ(rowsAgain[i].at(atAgain("C_CoName")).toString(), written);
            const QJsonArray theirs = again.rows[qsizetype(i)].toArray();
            EXPECT_EQ(theirs.at(again.columns.indexOf(QStringLiteral("C_CoName"))).toString(), written);
        }
        EXPECT_EQ(found, 1);
    }
}

// What the file cannot hold as the main database does is named in the run's log: an index a value of no
// known key leaves out, by the customer's or the item's number and the character's code (the file still
// reads whole, every other index written), a text cut to the 255 units of a Jet text. A date before the
// year 100 stops the run naming table, record and field.
TEST(RouteUpdateRun, AnIndexLeftOutAndATextCutAreNamedInTheLogAndABadDateByItsRecord)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    const QString emoji = QStringLiteral("\U0001F600");
    const QString japanese = QStringLiteral("\u65e5\u672c Market");
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n, category_exclusion = :e WHERE C_Number = 2"),
                     {{QStringLiteral(":n"), japanese}, {QStringLiteral(":e"), emoji.repeated(255)}});
    // Two more names that cost the name index: all three are named, in one run.
    const QString hori = QStringLiteral("\u5800\u6c5f Foods");
    const QString greek = QStringLiteral("Kafe \u0391\u03b8\u03ae\u03bd\u03b1 \u4e00");
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 1"),
                     {{QStringLiteral(":n"), hori}});
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 4"),
                     {{QStringLiteral(":n"), greek}});
    const QString cup = QStringLiteral("COLA \U0001F964");
    w.main().execute(QStringLiteral("UPDATE Inventory SET Description = :d WHERE Item_Number = 100"),
                     {{QStringLiteral(":d"), cup}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    const QStringList log =
        QString::fromUtf8(test::fileBytes(inData(w, routeUpdateLogName()))).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("Route update file for All Salespersons, "))) << log.at(0).toStdString();
    const auto logged = [&](const QString& start) {
        return std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(start); });
    };
    // Each in the user's terms: the look-up the devices lose, the record and its value, and what to do.
    const qsizetype names = log.indexOf(QStringLiteral(
        "The route devices cannot look customers up by name: the file has no index by name, because 3 values "
        "have no key it is known to give them, each named below. To have the look-up, change those values "
        "and "
        "create the file again; or accept it: every customer is in the file all the same, and the other "
        "look-ups work. (Index 'C_Name' of the table 'Customer'.)"));
    ASSERT_GE(names, 0) << log.join('\n').toStdString();
    // In the order the run writes the customers, which the server may give otherwise than by number.
    const QString unknownPlace =
        QStringLiteral(", whose place in the route devices' sort order is not known.");
    QStringList named = log.mid(names + 1, 3);
    named.sort();
    EXPECT_EQ(
        named,
        (QStringList{QStringLiteral("- The name of customer 1, \"%1\", holds the character U+5800 \"\u5800\"")
                             .arg(hori) +
                         unknownPlace,
                     QStringLiteral("- The name of customer 2, \"%1\", holds the character U+65E5 \"\u65e5\"")
                             .arg(japanese) +
                         unknownPlace,
                     QStringLiteral("- The name of customer 4, \"%1\", holds the character U+4E00 \"\u4e00\"")
                             .arg(greek) +
                         unknownPlace}))
        << log.join('\n').toStdString();
    EXPECT_TRUE(
        logged(QStringLiteral("The route devices cannot look items up by description: the file has no "
                              "index by description, because the description of item 100, \"%1\", holds "
                              "the character U+1F964 \"\U0001F964\", whose place")
                   .arg(cup)))
        << log.join('\n').toStdString();
    EXPECT_TRUE(logged(QStringLiteral("The field 'category_exclusion' of the record C_Number 2 of the table "
                                      "'Customer' is cut to 127 characters: \"%1\" is written \"%2\".")
                           .arg(emoji.repeated(255), emoji.repeated(127))))
        << log.join('\n').toStdString();
    // The closing box says so and where to read it.
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Process Complete"));
    EXPECT_TRUE(w.ui.messages().back().text.endsWith(
        QStringLiteral("Total Items: 1\r\n\r\nSome values did not fit the route update file: see "
                       "RouteUpdateLog.txt in the data folder.")))
        << w.ui.messages().back().text.toStdString();
    const jet::File ours = jet::File::open(file);
    const std::vector<jet::Row> customers = ours.rows(QStringLiteral("Customer"));
    const int name = jet::columnIndex(ours.table(QStringLiteral("Customer")), QStringLiteral("C_Name"));
    EXPECT_TRUE(std::any_of(customers.begin(), customers.end(), [&](const jet::Row& r) { return r.at(name) == japanese; }));
    EXPECT_EQ(test::expectEngineKeys(file), 12) << "the two indexes left out";

    // A date of the year 50, which the main database holds: no file, and the message names where it is.
    QFile::remove(file);
    w.main().execute(QStringLiteral("UPDATE Customer SET ExpDate_OtherTax = :d WHERE C_Number = 4"),
                     {{QStringLiteral(":d"), QDate(50, 3, 1)}});
    try {
        run(w, choicesFor(0, "All Salespersons"), compact);
        ADD_FAILURE() << "the run went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral(
            "The record C_Number 4 of the table 'Customer' cannot be written to the route update file: ")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("'ExpDate_OtherTax'"))) << e.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}

// The names in the data folder, the run's claim and work files among them.
QStringList dataFiles(test::TestWorld& w)
{
    QStringList names = QDir(w.dataFolder()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(routeUpdateLogName()); // rewritten by a run that fills the work copy
    names.sort();
    return names;
}

// A run that fails halfway leaves no file of its own in the data folder: no claim, no work copy of
// the template, no part of the update file. A sales line the file cannot take is named by what finds
// it in the main database, its customer, invoice and item (the route table's own key is a counter the
// file gives later).
TEST(RouteUpdateRun, AFailedRunLeavesNoFileOfItsOwnAndABadSalesLineIsNamedByCustomerInvoiceAndItem)
{
    const struct {
        const char* what;
        bool badDate;    // a sales line of the year 50
        bool noReader;   // the Jet file reader is not there
        const char* says;
    } cases[] = {
        {"a sales line of the year 50", true, false,
         "The record C_Number 1, Invoice_Number 5077, Item_Number 100 of the table 'Item_Tracking' cannot be "
         "written to the route update file: "},
        {"the reader missing", false, true, "The Jet file reader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        if (c.badDate)
            test::addTrackedSale(w.main(), 100, 1, QDate(50, 3, 1),
                                 {{QStringLiteral("C_Number"), 1}, {QStringLiteral("Invoice_Number"), 5077}});
        const QStringList before = dataFiles(w);
        if (c.noReader)
            qputenv("KX_JET_READ_HELPER", QFile::encodeName(w.dataFolder() + QStringLiteral("no-such-reader")));
        RouteUpdateChoices choices = choicesFor(0, "All Salespersons");
        choices.allCustomerData = true; // the old line too
        bool compact = false;
        try {
            run(w, choices, compact);
            ADD_FAILURE() << "the run went through";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.description().toStdString();
        }
        qunsetenv("KX_JET_READ_HELPER");
        EXPECT_EQ(dataFiles(w), before);
        EXPECT_FALSE(QFile::exists(inData(w, routeUpdateWorkName())));
        EXPECT_FALSE(QFile::exists(inData(w, routeUpdateWorkName() + QStringLiteral(".run"))));
        // The next run goes through and leaves its files, the claim not among them.
        if (c.badDate)
            w.main().execute(QStringLiteral("DELETE FROM Item_Tracking WHERE Invoice_Number = 5077"));
        w.ui.clear();
        ASSERT_TRUE(run(w, choices, compact));
        QStringList after = before + QStringList{routeUpdateFileName(0), routeUpdateWorkName()};
        after.sort();
        EXPECT_EQ(dataFiles(w), after);
    }
}

TEST(RouteUpdateRun, ASalespersonWithoutActiveCustomersGetsAWarningAndNoFile)
{
    test::TestWorld w;
    ensureTemplate(w);
    test::addCustomer(w.main(), 1, QStringLiteral("GONE"),
                      {{QStringLiteral("C_Salesman"), 7}, {QStringLiteral("C_Inactive"), -1}});
    bool compact = false;
    EXPECT_FALSE(run(w, choicesFor(7, "07 : SEVEN"), compact));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text,
              QStringLiteral(
                  "WARNING: No active customers were found under this salesman ID: 7. Check your settings."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Customer Update"));
    EXPECT_FALSE(QFile::exists(inData(w, QStringLiteral("Kestrix_update07.mdb"))));
}

// A full disk at the run's last copy: the update file could not be written, and the run says so with
// the disk-full error and no word of a file created; an earlier update file stays whole, and no piece
// of the new one is left.
TEST(RouteUpdateRun, AFullDiskAtTheLastCopyIsToldAsAFailure)
{
    const struct {
        const char* what;
        bool earlier; // an update file of an earlier run is there
    } cases[] = {{"first file", false}, {"earlier file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        const QString result = inData(w, QStringLiteral("Kestrix_update07.mdb"));
        bool compact = false;
        if (c.earlier) { ASSERT_TRUE(run(w, choicesFor(7, "07 : SEVEN"), compact)); }
        const QByteArray before = c.earlier ? test::fileBytes(result) : QByteArray();
        test::addCustomer(w.main(), 9, QStringLiteral("NEW"), {{QStringLiteral("C_Salesman"), 7}});
        w.ui.clear();
        // The disk fills as the last copy begins: no file may grow past its first byte (a write beyond
        // fails with EFBIG, the signal ignored, as a full disk fails it with ENOSPC).
        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        w.ui.answer(Answer::Yes);
        const auto counts = runRouteUpdate(*w.session, choicesFor(7, "07 : SEVEN"), compact, [&](const QString& step) {
            if (step != QLatin1String("Copy/Rename Update File ...")) return;
            rlimit full = was;
            full.rlim_cur = 1;
            ::setrlimit(RLIMIT_FSIZE, &full);
        });
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(counts);
        QStringList titles;
        for (const auto& m : w.ui.messages())
            titles << m.title;
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Create Update File"), QStringLiteral("Error: 61")}));
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_TRUE(w.ui.messages().back().text.startsWith(
            QStringLiteral("The update file ") + result + QStringLiteral(" could not be written, so none was created")))
            << w.ui.messages().back().text.toStdString();
        EXPECT_EQ(w.ui.messages().back().text.contains(
                      QStringLiteral("an earlier file of that name is left as it was")),
                  c.earlier);
        EXPECT_EQ(QFile::exists(result), c.earlier);
        if (c.earlier) { EXPECT_EQ(test::fileBytes(result), before); }
        // The full disk takes the log too: an earlier run's log is not left to speak for this run.
        EXPECT_FALSE(QFile::exists(inData(w, routeUpdateLogName())));
        // No piece of the new file is left beside it.
        EXPECT_EQ(QDir(w.dataFolder()).entryList({QStringLiteral("*Kestrix_update07*")}, QDir::Files | QDir::Hidden),
                  c.earlier ? QStringList{QStringLiteral("Kestrix_update07.mdb")} : QStringList{});
    }
}

// A run that fails once it has begun to fill says so in its log, in place of an earlier run's words:
// that it failed, why, and that no update file was made. The window's progress line ends the same way.
TEST(RouteUpdateRun, AFailedRunsLogAndProgressLineSayItFailedAndNoFileWasMade)
{
    const struct {
        const char* what;
        bool resultIsAFolder; // the last copy cannot put its file in place (Error 75)
        bool badDate;         // the fill stops at a sales line of the year 50 (Error 13)
        bool earlier;         // the first run's update file is left there
        const char* says;
    } cases[] = {
        {"the last copy refused", true, false, false, "(Error 75)"},
        {"the fill stopped", false, true, false, "(Error 13)"},
        {"the fill stopped beside an earlier file", false, true, true, "(Error 13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        for (int s : {3, 7})
            test::nameSalesperson(w.main(), s, QStringLiteral("SEVEN"));
        w.touch(routeSettingsFileName(), QStringLiteral("1\r\n1\r\n0\r\n7\r\n"));
        bool compact = false;
        ASSERT_TRUE(run(w, choicesFor(7, "07 : SEVEN"), compact)); // its log says every index went in
        const QString result = inData(w, QStringLiteral("Kestrix_update07.mdb"));
        const QByteArray first = test::fileBytes(result);
        if (!c.earlier) QFile::remove(result);
        if (c.resultIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(result));
        }
        if (c.badDate)
            test::addTrackedSale(w.main(), 100, 1, QDate(50, 3, 1),
                                 {{QStringLiteral("C_Number"), 1}, {QStringLiteral("Invoice_Number"), 5077}});
        w.ui.clear();
        routeUpdateFile2 window(*w.session);
        w.ui.answer(Answer::Yes);
        window.Command1->click();
        EXPECT_EQ(window.Label2->text(), QStringLiteral("No update file was created."));
        EXPECT_TRUE(w.ui.messages().back().title.startsWith(QStringLiteral("Error: "))) << c.what;

        const QStringList log =
            files::readTextAsNamed(inData(w, routeUpdateLogName())).split(QStringLiteral("\r\n"));
        ASSERT_GE(log.size(), 3);
        EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("Route update file for 07 : SEVEN, ")));
        EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("The run failed and made no update file: ")));
        EXPECT_TRUE(log.at(1).endsWith(QLatin1String(c.says))) << log.at(1).toStdString();
        // The earlier file is told of only where there is one (a folder of its name is none).
        EXPECT_EQ(log.at(2),
                  c.earlier
                      ? QStringLiteral("An earlier Kestrix_update07.mdb in the data folder is left as it "
                                       "was. Put right what the error names and create the file again.")
                      : QStringLiteral("Put right what the error names and create the file again."));
        EXPECT_FALSE(log.contains(QStringLiteral("Every index is written and every value whole.")));
        if (c.earlier) {
            EXPECT_EQ(test::fileBytes(result), first);
        }
    }
}

// The log's words for an index left out, by the look-up the route devices lose, for the tables whose
// records the devices' users know by name and for any other; a character that would show as nothing
// is given by its code alone.
TEST(RouteUpdateLog, AnIndexLeftOutIsToldByTheLookUpTheDevicesLose)
{
    const struct {
        RouteLeftOutIndex ix;
        const char* starts;
        const char* has;
    } cases[] = {
        {{QStringLiteral("Inventory"),
          QStringLiteral("AltDesc"),
          {QStringLiteral("AltDesc")},
          {{QStringLiteral("AltDesc"),
            {{QStringLiteral("Item_Number"), 12}},
            QStringLiteral("LONG"),
            0,
            600}},
          1,
          510},
         "The route devices cannot look items up by alternate description: the file has no index by "
         "alternate "
         "description, because the alternate description of item 12, \"LONG\", is too long for the index: "
         "its "
         "key takes 600 bytes, and an entry holds at most 510. To have the look-up, shorten that value",
         "every item is in the file all the same"},
        {{QStringLiteral("Vendor"),
          QStringLiteral("V_Description"),
          {QStringLiteral("V_Description")},
          {{QStringLiteral("V_Description"),
            {{QStringLiteral("Primary_Vendor"), 4}},
            QStringLiteral("A\tB"),
            U'\t',
            0}},
          1,
          0},
         "The route devices cannot look vendors up by name: the file has no index by name, because the name "
         "of "
         "vendor 4, \"A\tB\", holds the character U+0009, whose place",
         "(Index 'V_Description' of the table 'Vendor'.)"},
        {{QStringLiteral("Inventory_Xref"),
          QStringLiteral("VendorItem"),
          {QStringLiteral("Vendor"), QStringLiteral("Vendor_Item")},
          {{QStringLiteral("Vendor_Item"),
            {{QStringLiteral("Item_Number"), 5}, {QStringLiteral("Vendor"), 2}},
            QStringLiteral("X\u65e51"),
            U'\u65e5',
            0}},
          1,
          0},
         "The route devices cannot look up the rows of the table 'Inventory_Xref' by Vendor and Vendor_Item: "
         "the "
         "file has no index by Vendor and Vendor_Item, because the Vendor_Item of the record Item_Number 5, "
         "Vendor 2 of the table 'Inventory_Xref', \"X\u65e51\", holds the character U+65E5 \"\u65e5\"",
         "every row is in the file all the same"},
    };
    for (const auto& c : cases) {
        const QStringList lines = routeLeftOutIndexLines(c.ix);
        ASSERT_EQ(lines.size(), 1);
        const QString& text = lines.front();
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.starts)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.has)));
    }
}

// Several values that cost one index are each named on a line of their own under the index's line, the
// record, the value and the character (or the key's size); past the values given, how many more.
TEST(RouteUpdateLog, EveryValueThatCostsAnIndexIsNamedAndPastTheFirstOnesTheirNumber)
{
    const auto customer = [](int n, const QString& name, char32_t c, int keyBytes = 0) {
        return RouteLeftOutValue{
            QStringLiteral("C_Name"), {{QStringLiteral("C_Number"), n}}, name, c, keyBytes};
    };
    RouteLeftOutIndex ix{QStringLiteral("Customer"),
                         QStringLiteral("C_Name"),
                         {QStringLiteral("C_Name")},
                         {customer(2, QStringLiteral("\u65e5\u672c Market"), U'\u65e5'),
                          customer(5, QStringLiteral("\u5800\u6c5f"), U'\u5800'),
                          customer(9, QStringLiteral("Long"), 0, 600)},
                         3,
                         510};
    const QStringList head{QStringLiteral(
        "The route devices cannot look customers up by name: the file has no index by name, because 3 values "
        "have no key it is known to give them, each named below. To have the look-up, change or shorten "
        "those values and create the file again; or accept it: every customer is in the file all the same, "
        "and the other look-ups work. (Index 'C_Name' of the table 'Customer'.)")};
    const QStringList named{
        QStringLiteral("- The name of customer 2, \"\u65e5\u672c Market\", holds the character U+65E5 "
                       "\"\u65e5\", whose place in the route devices' sort order is not known."),
        QStringLiteral("- The name of customer 5, \"\u5800\u6c5f\", holds the character U+5800 \"\u5800\", "
                       "whose place in the route devices' sort order is not known."),
        QStringLiteral("- The name of customer 9, \"Long\", is too long for the index: its key takes 600 "
                       "bytes, and an entry holds at most 510.")};
    EXPECT_EQ(routeLeftOutIndexLines(ix), head + named);

    // 40 such names, of which the writer kept the first 3: those, and the 37 more by their number.
    ix.valueCount = 40;
    const QStringList lines = routeLeftOutIndexLines(ix);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("because 40 values have no key it is known to give "
                                                    "them, the first 3 named below.")))
        << lines.at(0).toStdString();
    EXPECT_EQ(lines.mid(1, 3), named);
    EXPECT_EQ(lines.at(4), QStringLiteral("- And 37 more values, not named here."));
}

// On the screen's own boxes: the run's progress display is gone, shown or hidden, once its closing box
// is up, so nothing of the run can come up over the box and take its keys. For a good run, one whose
// values did not all fit the file and one that could not write its file; each run is slowed so that
// its display is up before the end.
TEST(RouteUpdateRun, NoProgressDisplayOfTheRunIsLeftAtItsClosingBox)
{
    const struct {
        const char* what;
        bool notFit;
        bool diskFull;
        const char* title;
        const char* says;
    } cases[] = {
        {"a good run", false, false, "Process Complete", "Total Items: 1"},
        {"values that did not fit", true, false, "Process Complete", "Some values did not fit"},
        {"the file not written", false, true, "Error: 61", "could not be written, so none was created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        if (c.notFit)
            w.main().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 1"),
                             {{QStringLiteral(":n"), QStringLiteral("\u65e5\u672c Market")}});
        QtInteraction screen;
        Session onScreen(w.programFolder(), screen, w.printers);
        onScreen.settings = w.session->settings;

        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QString closingTitle;
        QString closingText;
        int leftAtClose = -1;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !box->isVisible()) continue;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    yes->click(); // OK to create the file
                    return;
                }
                ::setrlimit(RLIMIT_FSIZE, &was);
                closingTitle = box->windowTitle();
                closingText = box->text();
                leftAtClose = test::progressDialogs(false);
                box->button(QMessageBox::Ok)->click();
                return;
            }
        });
        answer.start(20);
        int upBeforeTheEnd = 0;
        bool compact = false;
        runRouteUpdate(onScreen, choicesFor(7, "07 : SEVEN"), compact, [&](const QString& step) {
            if (step == QLatin1String("Updating Customer Data ...")) QThread::msleep(400);
            if (step != QLatin1String("Copy/Rename Update File ...")) return;
            upBeforeTheEnd = test::progressDialogs(true);
            if (!c.diskFull) return;
            rlimit full = was;
            full.rlim_cur = 1;
            ::setrlimit(RLIMIT_FSIZE, &full);
        });
        answer.stop();
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(upBeforeTheEnd, 1);
        EXPECT_EQ(closingTitle, QString::fromLatin1(c.title));
        EXPECT_TRUE(closingText.contains(QLatin1String(c.says))) << closingText.toStdString();
        EXPECT_EQ(leftAtClose, 0);
        QApplication::processEvents();
        EXPECT_EQ(test::progressDialogs(false), 0);
    }
}

// Under the usual umask 022 the work copy and the update file are for the program's group alone, as
// every other file of the data folder, made fresh from the template or reused and compacted.
TEST(RouteUpdateRun, TheWorkCopyAndTheUpdateFileAreForTheGroupAlone)
{
    const mode_t before = ::umask(022);
    for (const bool templ : {true, false}) {
        SCOPED_TRACE(templ ? "from the template" : "reused and compacted");
        test::TestWorld w;
        ensureTemplate(w);
        routeData(w);
        bool compact = false;
        ASSERT_TRUE(run(w, choicesFor(7, "07 : SEVEN"), compact));
        if (!templ) {
            QFile::remove(inData(w, routeUpdateTemplateName()));
            ::chmod(QFile::encodeName(inData(w, routeUpdateWorkName())).constData(), 0644); // as an older run left it
            ASSERT_TRUE(run(w, choicesFor(7, "07 : SEVEN"), compact));
            EXPECT_TRUE(compact);
        }
        for (const QString& name : {routeUpdateWorkName(), QStringLiteral("Kestrix_update07.mdb")}) {
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(inData(w, name)).constData(), &st), 0) << name.toStdString();
            EXPECT_EQ(st.st_mode & 0777, files::kGroupFileMode) << name.toStdString();
        }
    }
    ::umask(before);
}

TEST(RouteUpdateRun, OnlyTheRouteOptionsAndOneHistoryFromAReusedWorkCopy)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    w.main().execute(QStringLiteral("DELETE FROM options_other"));
    for (int id : {212, 213, 223, 999, 1000, 1500, 1999, 2000, 5093, 5152, 5153})
        w.main().insert(
            QStringLiteral("options_other"),
            Row{{QStringLiteral("ID_Number"), id}, {QStringLiteral("Option_Value"), QStringLiteral("x")}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    // Without the template the work copy of the last run is used again, and compacted.
    QFile::remove(inData(w, routeUpdateTemplateName()));
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    EXPECT_TRUE(compact);
    const QString file = inData(w, QStringLiteral("Kestrix_update00.mdb"));
    EXPECT_EQ(countIn(file, QStringLiteral("Cust_Sales_History")), 2);
    std::vector<int> ids;
    const jet::File written = jet::File::open(file);
    const int id = jet::columnIndex(written.table(QStringLiteral("options_other")), QStringLiteral("ID_Number"));
    for (const jet::Row& r : written.rows(QStringLiteral("options_other")))
        ids.push_back(r.at(id).toInt());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{213, 223, 1000, 1500, 1999, 5093, 5152}));
    EXPECT_FALSE(QFile::exists(inData(w, QStringLiteral("db99.mdb"))));
}

TEST(RouteUpdateRun, AllCustomerDataAndReceivables)
{
    test::TestWorld w;
    ensureTemplate(w);
    routeData(w);
    w.main().insert(QStringLiteral("Cust_Receivables"),
                    Row{{QStringLiteral("P_Number"), 1}, {QStringLiteral("C_Number"), 1}});
    for (bool everything : {false, true}) {
        RouteUpdateChoices c = choicesFor(7, "07 : SEVEN");
        c.allCustomerData = everything;
        c.loadReceivables = everything;
        bool compact = false;
        ASSERT_TRUE(run(w, c, compact));
        const QString file = inData(w, QStringLiteral("Kestrix_update07.mdb"));
        EXPECT_EQ(countIn(file, QStringLiteral("Item_Tracking")), everything ? 2 : 1);
        EXPECT_EQ(countIn(file, QStringLiteral("Cust_Receivables")), everything ? 1 : 0);
    }
}

TEST(RouteUpdateRun, SalespersonNinetyNineIsTheWorkCopyAndASecondRunIsRefused)
{
    test::TestWorld w;
    ensureTemplate(w);
    test::addCustomer(w.main(), 1, QStringLiteral("A"), {{QStringLiteral("C_Salesman"), 99}});
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(99, "99 : LAST"), compact));
    EXPECT_EQ(countIn(inData(w, routeUpdateWorkName()), QStringLiteral("Customer")), 1);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Process Complete"));
    EXPECT_FALSE(QFile::exists(inData(w, routeUpdateWorkName() + QStringLiteral(".run"))))
        << "the claim is gone";

    auto held =
        files::ExclusiveLock::tryLockAsNamed(inData(w, routeUpdateWorkName() + QStringLiteral(".run")));
    ASSERT_TRUE(held);
    w.ui.clear();
    EXPECT_FALSE(runRouteUpdate(*w.session, choicesFor(99, "99 : LAST"), compact));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Create Update File"));
}

// A template of an older version: the named fields of each table left out, C_SalesTaxSelect written in
// lower case when asked.
void writeOldTemplate(test::TestWorld& w, const std::map<QString, QStringList>& without, bool lowerSelect)
{
    const QString templ = inData(w, routeUpdateTemplateName());
    QFile::remove(templ);
    std::vector<db::TableDef> old = app::catalogue().main;
    for (db::TableDef& t : old) {
        const auto left = without.find(t.name);
        for (const QString& name : left == without.end() ? QStringList() : left->second) {
            std::erase_if(t.fields, [&](const db::FieldDef& f) { return f.name == name; });
            for (db::IndexDef& i : t.indexes)
                i.fields.removeAll(name);
        }
        for (db::FieldDef& f : t.fields)
            if (lowerSelect && f.name == QLatin1String("C_SalesTaxSelect"))
                f.name = QStringLiteral("c_salestaxselect");
    }
    writeRouteUpdateTemplate(old, templ);
}

TEST(RouteUpdatePatches, LateFieldsAddedToTheWorkCopyOnly)
{
    test::TestWorld w;
    const QString templ = inData(w, routeUpdateTemplateName());
    writeOldTemplate(
        w,
        {{QStringLiteral("Customer"), {QStringLiteral("PriceLevel_Default")}},
         {QStringLiteral("TaxRates_OTP"), {QStringLiteral("OTP_BreakPoint"), QStringLiteral("OTP_Rate2")}},
         {QStringLiteral("Inventory"), {QStringLiteral("SpecialTaxUnits")}}},
        true);
    test::addCustomer(w.main(), 1, QStringLiteral("A"));
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    EXPECT_EQ(w.ui.messages().size(), 2u) << "no patch failed";

    const auto namesOf = [&](const char* table) {
        return fieldsIn(inData(w, routeUpdateWorkName()), QString::fromLatin1(table));
    };
    const QStringList customer = namesOf("Customer");
    EXPECT_EQ(customer.filter(QStringLiteral("salestaxselect"), Qt::CaseInsensitive).size(), 1);
    EXPECT_TRUE(customer.contains(QStringLiteral("PriceLevel_Default")));
    EXPECT_TRUE(namesOf("TaxRates_OTP").contains(QStringLiteral("OTP_Rate2")));
    EXPECT_TRUE(namesOf("Inventory").contains(QStringLiteral("SpecialTaxUnits")));
    EXPECT_FALSE(fieldsIn(templ, QStringLiteral("Inventory")).contains(QStringLiteral("SpecialTaxUnits")));
}

TEST(RouteUpdatePatches, FieldListsStopAtTheirStopFields)
{
    test::TestWorld w;
    const RouteFieldLists l = loadFieldNames(w.main(), checkHostFields(w.main()));
    EXPECT_FALSE(l.customer.contains(QStringLiteral("C_StoreID")));
    EXPECT_EQ(l.customer.count(QStringLiteral("PriceLevel_Default")), 1);
    EXPECT_FALSE(l.inventory.contains(QStringLiteral("NACS_ID")));
    EXPECT_EQ(l.inventory.count(QStringLiteral("SpecialTaxUnits")), 1);
    EXPECT_TRUE(l.tax.contains(QStringLiteral("OTP_Rate2")));
}

TEST(RouteUpdateSettingsFile, ReadAndSaved)
{
    test::TestWorld w;
    const std::vector<int> people{3, 7, 12};
    const RouteUpdateSettings none = readRouteSettings(w.dataFolder(), people);
    EXPECT_EQ(none.period, 1);
    EXPECT_FALSE(none.allCustomerData);
    EXPECT_FALSE(none.loadReceivables);
    EXPECT_EQ(none.salesperson, 0);

    const struct {
        const char* text;
        int period;
        bool all, receivables;
        int salesperson;
    } cases[] = {
        {"3\r\n1\r\n1\r\n7\r\n", 3, true, true, 7},
        {" 0 \r\n2\r\n2\r\n12\r\n", 0, false, false, 12}, // a 2 clears a box
        {"4\r\n1\r\n0\r\n5\r\n", 4, true, false, 0},      // an unknown salesperson leaves all
        {"4\r\n1\r\n", 4, true, false, 0},                // a short file applies what it has
        {"x\r\n1\r\n1\r\n7\r\n", 1, false, false, 0},     // nothing after a value that is no number
    };
    for (const auto& c : cases) {
        w.touch(routeSettingsFileName(), QString::fromLatin1(c.text));
        const RouteUpdateSettings s = readRouteSettings(w.dataFolder(), people);
        EXPECT_EQ(s.period, c.period) << c.text;
        EXPECT_EQ(s.allCustomerData, c.all) << c.text;
        EXPECT_EQ(s.loadReceivables, c.receivables) << c.text;
        EXPECT_EQ(s.salesperson, c.salesperson) << c.text;
    }
    saveRouteSettings(w.dataFolder(), RouteUpdateSettings{5, false, true, 12});
    EXPECT_EQ(files::readTextAsNamed(inData(w, routeSettingsFileName())),
              QStringLiteral("5\r\n0\r\n1\r\n12\r\n"));
}

TEST(RouteUpdateWindow, OpensWithTheSavedChoicesSavesThemAndRuns)
{
    test::TestWorld w;
    ensureTemplate(w);
    for (int s : {3, 7})
        test::nameSalesperson(w.main(), s, QStringLiteral(" SEVEN "));
    {
        routeUpdateFile2 fresh(*w.session);
        EXPECT_EQ(fresh.Combo1->currentText(), QStringLiteral("2 Months"));
        EXPECT_FALSE(fresh.Check1->isChecked());
        EXPECT_FALSE(fresh.Check3->isChecked());
        EXPECT_EQ(fresh.Combo5->currentText(), QStringLiteral("All Salespersons"));
        EXPECT_FALSE(fresh.Combo5->isEnabled());
        EXPECT_FALSE(fresh.mnuComp->isChecked());
    }
    w.touch(routeSettingsFileName(), QStringLiteral("5\r\n1\r\n0\r\n7\r\n"));
    test::addCustomer(w.main(), 1, QStringLiteral("A"), {{QStringLiteral("C_Salesman"), 7}});
    routeUpdateFile2 window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Create Route Update File"));
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("6 Months"));
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_EQ(window.Combo5->currentText(), QStringLiteral("07 : SEVEN"));

    window.Check3->setChecked(true);
    w.ui.answer(Answer::Yes);
    window.mnuSS->trigger();
    EXPECT_EQ(files::readTextAsNamed(inData(w, routeSettingsFileName())),
              QStringLiteral("5\r\n1\r\n1\r\n7\r\n"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Settings have been saved."));

    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Process complete."));
    EXPECT_TRUE(QFile::exists(inData(w, QStringLiteral("Kestrix_update07.mdb"))));
    EXPECT_EQ(w.ui.messages().back().text.left(48),
              QStringLiteral("Salesperson Update File was created for 07 : SEV"));
    test::saveShot(window, QStringLiteral("routeUpdateFile2"));
}

// A template holding OTP_BreakPoint without OTP_Rate2: the patch fails on the first field and says so;
// the run goes on and copies the tax rates without the missing field.
TEST(RouteUpdatePatches, AFailedPatchIsToldAndTheRunGoesOn)
{
    test::TestWorld w;
    writeOldTemplate(w, {{QStringLiteral("TaxRates_OTP"), {QStringLiteral("OTP_Rate2")}}}, false);
    w.main().insert(QStringLiteral("TaxRates_OTP"), Row{{QStringLiteral("OTP_Rate2"), 0.5}});
    test::addCustomer(w.main(), 1, QStringLiteral("A"));
    bool compact = false;
    ASSERT_TRUE(run(w, choicesFor(0, "All Salespersons"), compact));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Error: 3191"));
    EXPECT_EQ(countIn(inData(w, QStringLiteral("Kestrix_update00.mdb")), QStringLiteral("TaxRates_OTP")),
              w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRates_OTP")).toLongLong());
}

} // namespace
} // namespace kx
