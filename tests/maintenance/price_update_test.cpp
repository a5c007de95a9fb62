#include "app/control_db.h"
#include "common/import_checks.h"
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "maintenance/price_update.h"
#include "maintenance/ui/frmProgress.h"
#include "office_jobs_fixture.h"
#include "db/db.h"
#include "platform/run_folders.h"
#include "support/builders.h"
#include "support/test_server.h"
#include "support/test_world.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kx::maintenance
{
namespace
{

using test::TestWorld;

// The fields of a table up to its stop field, as the main menu's loadFieldNames gives them.
PriceFieldLists menuLists(const QString& mainDbPath)
{
    app::FieldNameLists lists;
    app::loadFieldNames(mainDbPath, lists);
    const auto names = [](const std::array<QString, 121>& list) {
        QStringList out;
        for (std::size_t i = 1; i < list.size() && !list[i].isEmpty(); ++i)
            out << list[i];
        return out;
    };
    return {names(lists.customer), names(lists.inventory), names(lists.vendor)};
}

class PriceUpdateTest : public ::testing::Test
{
protected:
    test::OfficeWorld w;

    void SetUp() override
    {
        db::Database& db = w.main();
        for (int c : {7, 8, 9}) {
            test::addCustomer(db, c, QStringLiteral("CUSTOMER %1").arg(c));
            for (int k = 1; k <= 12; ++k)
                db.insert(QStringLiteral("Cust_Sales_History"),
                          {{QStringLiteral("C_Number"), c}, {QStringLiteral("Sales_Category"), k}});
        }
        for (int i : {1, 2, 3}) {
            test::addItem(db, i, QStringLiteral("ITEM %1").arg(i), {{QStringLiteral("Price1"), i * 1.5}});
            db.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), i}});
        }
        db.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 7}, {QStringLiteral("Price_Class"), 4}});
        db.insert(QStringLiteral("Inventory_QtyDiscounts"),
                  {{QStringLiteral("Item_Number"), 1}, {QStringLiteral("BreakQty"), 10}});
    }

    QString file() const { return priceUpdateFilePath(w.dataFolder()); }
    void makeFile()
    {
        for (const data::SideDatabase& side : app::catalogue().sides)
            if (side.fileName == priceUpdateFileName()) data::createSideDatabase(side, file());
    }
    bool exportNow()
    {
        w.ui.answer(Answer::Yes);
        return createPriceUpdateFile(*w.session, [this] { return menuLists(w.mainDbPath()); });
    }
    QStringList shown() const
    {
        QStringList out;
        for (const auto& m : w.ui.transcript())
            out << m.title + QStringLiteral(" | ") + m.text;
        return out;
    }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
};

TEST(PriceUpdateCatalogue, BaseFieldsComeBeforeTheStopFields)
{
    TestWorld w;
    const PriceFieldLists l = menuLists(w.mainDbPath());
    for (const char* f : {"Item_Number", "Description", "BaseCost", "Price1", "Price4", "Retail3", "Inventory_Onhand"})
        EXPECT_TRUE(l.inventory.contains(QString::fromLatin1(f))) << f;
    // What later versions added stays behind (a site's table holds it after the stop), so a new database
    // and one patched up from an older one send the same.
    for (const char* f : {"MSA_Category_Code", "Price5", "Invoice_Cost", "I_NeverDiscount", "P06PCT"})
        EXPECT_FALSE(l.inventory.contains(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(l.customer.contains(QStringLiteral("C_Name")));
    EXPECT_FALSE(l.customer.contains(QStringLiteral("C_ChainStore")));
    EXPECT_TRUE(l.vendor.contains(QStringLiteral("FTP_Directory")));
    EXPECT_FALSE(l.vendor.contains(QStringLiteral("QB_Name")));
}

TEST_F(PriceUpdateTest, ExportRefusedWithoutTheFileOrWhenDeclined)
{
    w.ui.answer(Answer::No);
    EXPECT_FALSE(createPriceUpdateFile(*w.session, [] { return PriceFieldLists{}; }));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Price Update | Create Price Update File.  OK to Proceed ?")});
    w.ui.clear();
    EXPECT_FALSE(exportNow());
    EXPECT_EQ(shown().mid(1), QStringList{QStringLiteral("File not found | Price update file was not found.")});
    EXPECT_FALSE(db::Database::exists(file()));
}

TEST_F(PriceUpdateTest, ExportFillsTheFileAndAgainTheSame)
{
    makeFile();
    w.main().execute(QStringLiteral("UPDATE Customer SET C_ChainStore = 'HOME' WHERE C_Number = 7"));
    ASSERT_TRUE(exportNow());
    EXPECT_EQ(shown().mid(1), (QStringList{QStringLiteral("FYI | This may take a moment ... wait for the final message."),
                                           QStringLiteral("File Created | Update file 'updatePrices.mdb' was created.")}));
    const QStringList tables = priceUpdateTables();
    QStringList first;
    {
        auto f = db::Database::open(file());
        first = w.contents(*f, tables);
        EXPECT_EQ(f->scalar(QStringLiteral("SELECT Price1 FROM Inventory WHERE Item_Number = 3")).toDouble(), 4.5);
        EXPECT_EQ(f->scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_Pricing")).toInt(), 1);
        QStringList customerFields;
        for (const db::FieldDef& d : f->fields(QStringLiteral("Customer")))
            customerFields << d.name;
        EXPECT_FALSE(customerFields.contains(QStringLiteral("C_ChainStore")));
    }
    ASSERT_TRUE(exportNow());
    auto f = db::Database::open(file());
    EXPECT_EQ(w.contents(*f, tables), first);
}

// A file that differs from the main database: customer 7 (with receivables) and 8 are gone, 50 is new;
// item 3 is gone, 60 is new, item 1 has a new price.
class PriceImportTest : public PriceUpdateTest
{
protected:
    void SetUp() override
    {
        PriceUpdateTest::SetUp();
        makeFile();
        ASSERT_TRUE(exportNow());
        w.ui.clear();
        auto f = db::Database::open(file());
        f->execute(QStringLiteral("DELETE FROM Customer WHERE C_Number IN (7, 8)"));
        f->execute(QStringLiteral("DELETE FROM Cust_Pricing"));
        f->execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 3"));
        f->execute(QStringLiteral("UPDATE Inventory SET Price1 = 9.25 WHERE Item_Number = 1"));
        f->execute(QStringLiteral("UPDATE Vendor SET V_Description = 'FROM FILE'"));
        f->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 50}, {QStringLiteral("C_Name"), QStringLiteral("NEW")}});
        f->insert(QStringLiteral("Inventory"),
                  {{QStringLiteral("Item_Number"), 60}, {QStringLiteral("Description"), QStringLiteral("NEW ITEM")}});
        db::Database& db = w.main();
        db.insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 1}, {QStringLiteral("C_Number"), 7}});
        db.execute(QStringLiteral("UPDATE Customer SET C_ChainStore = 'LOCAL' WHERE C_Number = 9"));
        test::addTrackedSale(db, 3, 2, QDate(2026, 12, 1));
    }
};

TEST_F(PriceImportTest, UpsertsByKeyAndTellsAfterTheCommit)
{
    const QStringList vendors = w.contents(w.main(), {QStringLiteral("Vendor")});
    QStringList steps;
    w.ui.answer(Answer::Ok);
    ASSERT_TRUE(runPriceUpdate(*w.session, [&](const QString& s) { steps << s; }));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Deleting Customer Records ..."), QStringLiteral("Deleting Inventory Records ..."),
                                  QStringLiteral("Adding Customer Records ..."), QStringLiteral("Adding Inventory Records ..."),
                                  QStringLiteral("Adding Inventory History Records ..."),
                                  QStringLiteral("Clearing Inventory History (Deleted Records) ..."),
                                  QStringLiteral("Adding Customer History Records ..."),
                                  QStringLiteral("Clearing Customer History (Deleted Records) ...")}));
    EXPECT_EQ(shown(),
              (QStringList{QStringLiteral("WARNING | ") + priceUpdateQuestion(),
                           QStringLiteral("Customer Delete Error | Customer number: 7 has accounts receivable activity: "
                                          "Related records were not deleted."),
                           QStringLiteral("Customer Delete | Customer number: 8 was deleted."),
                           QStringLiteral("Update Complete | Customer/Inventory files were updated.")}));
    EXPECT_EQ(w.contents(w.main(), {QStringLiteral("Vendor")}), vendors);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number = 50")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number = 8")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number IN (7, 9)")), 24);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number = 60")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking WHERE Item_Number = 3")), 1);
    // The customer with receivables keeps its row and its contract prices; the others are as in the file.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 7")).toString(),
              QStringLiteral("CUSTOMER 7"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Pricing WHERE C_Number = 7")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE C_Number IN (8, 50)")), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT C_ChainStore FROM Customer WHERE C_Number = 9")).toString(),
              QStringLiteral("LOCAL"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Price1 FROM Inventory WHERE Item_Number = 1")).toDouble(), 9.25);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Item_Number IN (3, 60)")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory_QtyDiscounts WHERE Item_Number = 1")), 1);
}

TEST_F(PriceImportTest, AFailureOrACancelChangesNothing)
{
    const QStringList tables = {QStringLiteral("Customer"), QStringLiteral("Cust_Pricing"), QStringLiteral("Inventory"),
                                QStringLiteral("Inventory_History"), QStringLiteral("Cust_Sales_History"),
                                QStringLiteral("Inventory_QtyDiscounts")};
    const QStringList before = w.contents(w.main(), tables);
    w.ui.answer(Answer::Cancel);
    EXPECT_FALSE(runPriceUpdate(*w.session, {}));
    w.ui.answer(Answer::Ok);
    EXPECT_FALSE(runPriceUpdate(*w.session, {}, [](int step) {
        if (step == 8) throw Error(3026, QStringLiteral("Not enough space on disk."));
    }));
    EXPECT_EQ(w.contents(w.main(), tables), before);
    EXPECT_EQ(shown().last().toStdString(), QStringLiteral("Error: 3026 | The update did not take place; nothing was changed.\r\r"
                                             "Not enough space on disk.").toStdString());
}

// A failure at any step, or a row the database here refuses while a table is copied (a price level
// past the rule of this database's field, which the file holds as any number), leaves every table as
// it was, and nothing is told of the customers the run would have removed.
TEST_F(PriceImportTest, AFailureAtAnyStepOrARefusedRowLeavesEveryTableAsItWas)
{
    QStringList tables = priceUpdateTables();
    tables << QStringLiteral("Inventory_History") << QStringLiteral("Cust_Sales_History")
           << QStringLiteral("Item_Tracking") << QStringLiteral("Cust_Receivables");
    const QStringList before = w.contents(w.main(), tables);
    struct Case {
        int failAt;      // the step whose start fails; 0: none
        bool refusedRow; // a Cust_Pricing row this database refuses
    };
    const Case cases[] = {{4, false}, {5, false},  {6, false},  {7, false},  {8, false},
                          {9, false}, {10, false}, {11, false}, {12, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        if (c.refusedRow)
            db::Database::open(file())->insert(QStringLiteral("Cust_Pricing"),
                                               {{QStringLiteral("C_Number"), 9},
                                                {QStringLiteral("Price_Class"), 2},
                                                {QStringLiteral("Price_Level"), 25}});
        w.ui.clear();
        w.ui.answer(Answer::Ok);
        EXPECT_FALSE(runPriceUpdate(*w.session, {}, [&](int step) {
            if (step == c.failAt) throw Error(3026, QStringLiteral("Not enough space on disk."));
        }));
        const QStringList told = shown();
        ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told.last().startsWith(QStringLiteral("Error: ")));
        EXPECT_TRUE(
            told.last().contains(QStringLiteral("The update did not take place; nothing was changed.")))
            << told.last().toStdString();
        EXPECT_EQ(w.contents(w.main(), tables).join(QLatin1Char('\n')).toStdString(),
                  before.join(QLatin1Char('\n')).toStdString());
    }
}

// A price update file that is a link to a place out of the data folder is not opened: the import is
// refused as a failure is, and nothing is changed.
TEST_F(PriceImportTest, ALinkLeadingOutOfTheDataFolderChangesNothing)
{
    if (test::onServer()) GTEST_SKIP() << "no file on a server";
    const QStringList tables = {QStringLiteral("Customer"), QStringLiteral("Cust_Pricing"), QStringLiteral("Inventory"),
                                QStringLiteral("Inventory_History"), QStringLiteral("Cust_Sales_History")};
    const QStringList before = w.contents(w.main(), tables);
    const QString outside = QFileInfo(w.root()).canonicalFilePath() + QStringLiteral("/elsewhere.mdb");
    ASSERT_TRUE(QFile::rename(file(), outside));
    ASSERT_TRUE(QFile::link(outside, file()));
    w.ui.answer(Answer::Ok);
    EXPECT_FALSE(runPriceUpdate(*w.session, {}));
    EXPECT_EQ(shown().last().toStdString(),
              QStringLiteral("Error: 5 | The update did not take place; nothing was changed.\r\rFile "
                             "'updatePrices.mdb' is a link to '%1', outside the data folder. Nothing was imported.")
                  .arg(outside)
                  .toStdString());
    EXPECT_EQ(w.contents(w.main(), tables), before);
}

// A named pipe put over the file's name once the import has opened it: the engine opens and attaches a
// private copy made through that one open, never the name (whose open would wait for a writer), and the
// copy is gone afterwards.
TEST_F(PriceImportTest, APipePutOverTheFileOnceOpenedIsNeverOpened)
{
    if (test::onServer()) GTEST_SKIP() << "no file on a server";
    const QString pipe = w.root() + QStringLiteral("pipe.tmp");
    const QString temp = w.root() + QStringLiteral("tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    common::setImportOpenedHook([&](const QString& at) {
        if (at == file()) ::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(at).constData());
    });
    std::atomic<int> readers = 0;
    {
        // Now and then a writer: an open of the pipe to read returns, so the test ends (and fails) rather
        // than waits.
        const QByteArray name = QFile::encodeName(file());
        std::jthread unblock([&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ++readers;
                    ::close(fd);
                }
            }
        });
        w.ui.answer(Answer::Ok);
        EXPECT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
    }
    common::setImportOpenedHook({});
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
    EXPECT_EQ(readers, 0) << "the name was opened again";
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Price1 FROM Inventory WHERE Item_Number = 1")).toDouble(), 9.25);
    EXPECT_TRUE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << "the copy is left";
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was put over the name";
}

// The import's own temporary folder for the test's run: the private copies go there.
class TempFolder
{
public:
    explicit TempFolder(const QString& path) : m_path(path), m_old(qgetenv("TMPDIR"))
    {
        QDir().mkpath(path);
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempFolder()
    {
        if (m_old.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }
    QStringList entries() const
    {
        return QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QString m_path;
    QByteArray m_old;
};

// The private copy is bounded as every import file is: a file grown past the bound once it was opened
// (sparse, to 64 GiB) is refused in the words of every import before a byte is copied, nothing is
// changed and no copy is left.
TEST_F(PriceImportTest, AFileGrownPastTheBoundIsRefusedAndLeavesNoCopy)
{
    if (test::onServer()) GTEST_SKIP() << "no file on a server";
    const QStringList tables = {QStringLiteral("Customer"), QStringLiteral("Inventory")};
    const QStringList before = w.contents(w.main(), tables);
    TempFolder temp(w.root() + QStringLiteral("tmp"));
    common::setImportOpenedHook([&](const QString& at) {
        if (at == file()) {
            ASSERT_TRUE(QFile::resize(at, 64LL << 30));
        }
    });
    w.ui.answer(Answer::Ok);
    EXPECT_FALSE(runPriceUpdate(*w.session, {}));
    common::setImportOpenedHook({});
    EXPECT_EQ(shown().last().toStdString(),
              QStringLiteral(
                  "Error: 75 | The update did not take place; nothing was changed.\r\rupdatePrices.mdb is "
                  "not a file to import: it holds 68,719,476,736 bytes, more than the 268,435,456 an "
                  "import file may hold. Nothing was imported.")
                  .toStdString());
    EXPECT_EQ(w.contents(w.main(), tables), before);
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(QLatin1Char(' ')).toStdString();
}

// A copy folder that a killed import left behind (its process gone) goes with the next import; one of
// an import still running stays.
TEST_F(PriceImportTest, TheCopyAKilledImportLeftGoesWithTheNext)
{
    if (test::onServer()) GTEST_SKIP() << "no file on a server";
    TempFolder temp(w.root() + QStringLiteral("tmp"));
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const auto left = [&](qint64 pid) {
        const QString folder = w.root() + QStringLiteral("tmp/kestrix-price-update-%1-Ab12Cd").arg(pid);
        QDir().mkpath(folder);
        EXPECT_TRUE(files::markRunFolder(folder)); // as an import makes it
        QFile copy(folder + QStringLiteral("/updatePrices.mdb"));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(QByteArray(4096, 'x'));
        return QFileInfo(folder).fileName();
    };
    const QString killed = left(gone);
    const QString running = left(::getppid());
    w.ui.answer(Answer::Ok);
    EXPECT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(temp.entries(), QStringList{running});
    EXPECT_FALSE(temp.entries().contains(killed));
}

// With every customer of the file still there (none kept for its receivables), a second import leaves
// the side tables as the first: they are replaced, never added to.
TEST_F(PriceUpdateTest, ASecondImportLeavesTheSideTablesAsTheFirst)
{
    makeFile();
    w.main().insert(QStringLiteral("Cust_ShipTo"), {{QStringLiteral("C_Number"), 8}});
    ASSERT_TRUE(exportNow());
    {
        auto f = db::Database::open(file());
        f->execute(QStringLiteral("UPDATE Cust_Pricing SET Price_Class = 6 WHERE C_Number = 7"));
    }
    const QStringList side = {QStringLiteral("Cust_Pricing"), QStringLiteral("Cust_ShipTo"),
                              QStringLiteral("Cust_Authorized"), QStringLiteral("Inventory_QtyDiscounts")};
    QStringList first;
    for (int run = 1; run <= 2; ++run) {
        w.ui.answer(Answer::Ok);
        ASSERT_TRUE(runPriceUpdate(*w.session, {})) << run;
        if (run == 1) first = w.contents(w.main(), side);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Pricing")), 1) << run;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Pricing WHERE Price_Class = 6")), 1) << run;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_ShipTo")), 1) << run;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory_QtyDiscounts")), 1) << run;
    }
    EXPECT_EQ(w.contents(w.main(), side), first);
}

// A value written into the file as another program would write it: on SQLite through Qt's driver, past
// what this program does with the values it writes (it rounds a number for its field, and stores a text
// as both engines keep it), the columns' checks told to let it by; a server's typed columns refuse by
// themselves what they cannot take.
void writeAsAnotherProgram(db::Database& f, const QString& sql, const QVariant& value)
{
    if (f.onServer()) {
        f.execute(sql, {{QStringLiteral(":v"), value}});
        return;
    }
    f.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    QSqlQuery q(f.connection());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    q.bindValue(QStringLiteral(":v"), value);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// An amount of more places than a Currency field keeps, in a file written by another program, is stored
// to four places on both engines, whichever statement brings it in (a row here written again, a new
// row, a side table's copy), as a number or as a text; the other amounts of its column as they are.
TEST_F(PriceUpdateTest, AnAmountOfMorePlacesInTheFileIsStoredToFourPlaces)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    {
        auto f = db::Database::open(file());
        writeAsAnotherProgram(*f, QStringLiteral("UPDATE Inventory SET Price1 = :v WHERE Item_Number = 2"),
                              1.23456);
        // On SQLite a text stays one; a server's column takes it as the number it spells.
        writeAsAnotherProgram(*f,
                              QStringLiteral("UPDATE Inventory SET Price2 = %1 WHERE Item_Number = 1")
                                  .arg(f->onServer() ? QStringLiteral(":v") : QStringLiteral(":v || ''")),
                              QStringLiteral("2.71828"));
        writeAsAnotherProgram(
            *f,
            QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Price3) VALUES (70, 'NEW', :v)"),
            3.14159);
        writeAsAnotherProgram(
            *f, QStringLiteral("INSERT INTO Inventory_ExpandPrice (Item_Number, Price10) VALUES (1, :v)"),
            0.123456);
    }
    w.ui.answer(Answer::Ok);
    ASSERT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
    const struct {
        const char* sql;
        double stored;
    } cases[] = {
        {"SELECT Price1 FROM Inventory WHERE Item_Number = 2", 1.2346},
        {"SELECT Price1 FROM Inventory WHERE Item_Number = 3", 4.5},
        {"SELECT Price2 FROM Inventory WHERE Item_Number = 1", 2.7183},
        {"SELECT Price3 FROM Inventory WHERE Item_Number = 70", 3.1416},
        {"SELECT Price10 FROM Inventory_ExpandPrice WHERE Item_Number = 1", 0.1235},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.main().scalar(QString::fromLatin1(c.sql)).toDouble(), c.stored) << c.sql;
    }
}

// A value of the file that its field cannot take refuses the whole file, naming the file, the table and
// row, and the field; the main database is as it was.
TEST_F(PriceUpdateTest, AValueNoFieldCanTakeRefusesTheWholeFile)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    struct Case {
        const char* table;
        const char* field;
        QVariant value;
        const char* where;
        const char* told;
        bool fileOnly; // a value only a file can hold; a server's typed column refuses it itself
    };
    const Case cases[] = {
        {"Inventory", "Price1", QStringLiteral("4O"), "Item_Number = 2", "row 2, Price1 \"4O\"", true},
        {"Inventory", "Price2", 1e20, "Item_Number = 3", "row 3, Price2 \"", true},
        {"Inventory", "Inventory_Onhand", 1e20, "Item_Number = 1", "row 1, Inventory_Onhand \"", false},
        {"Customer", "C_Name", QString(51, QLatin1Char(u'N')), "C_Number = 8", "row 2, C_Name \"", true},
        {"Cust_Pricing", "Price_Class", QStringLiteral("x"), "C_Number = 7", "row 1, Price_Class \"x\"",
         true},
        // At the edges of what the engine is asked before the rows are read.
        {"Inventory", "Cig_Pack", 32768, "Item_Number = 3", "row 3, Cig_Pack \"32768\"", true},
        {"Inventory", "Price3", -1e15, "Item_Number = 2", "row 2, Price3 \"", true},
        {"Inventory", "UnitOunces", std::numeric_limits<double>::infinity(), "Item_Number = 1",
         "row 1, UnitOunces \"", true},
        {"Customer", "C_Name", QStringLiteral("NUL%1IN").arg(QChar(u'\0')), "C_Number = 9",
         "row 3, C_Name \"NUL IN\": the text holds a NUL character", true},
    };
    const QStringList tables = {QStringLiteral("Customer"), QStringLiteral("Cust_Pricing"),
                                QStringLiteral("Inventory"), QStringLiteral("Inventory_History"),
                                QStringLiteral("Inventory_QtyDiscounts")};
    const QStringList before = w.contents(w.main(), tables);
    for (const Case& c : cases) {
        if (c.fileOnly && test::onServer()) continue;
        SCOPED_TRACE(c.field);
        QVariant old;
        {
            auto f = db::Database::open(file());
            const QString where = QString::fromLatin1(c.where);
            old = f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.field, c.table, where));
            // A text goes in as an expression, past the checks this program's own writes make; the
            // file's columns are told to let it by, as a file written by another program would hold it.
            const bool text = c.value.typeId() == QMetaType::QString;
            writeAsAnotherProgram(
                *f,
                QStringLiteral("UPDATE %1 SET %2 = %4 WHERE %3")
                    .arg(c.table, c.field, where, text ? QStringLiteral(":v || ''") : QStringLiteral(":v")),
                c.value);
        }
        w.ui.clear();
        w.ui.answer(Answer::Ok);
        EXPECT_FALSE(runPriceUpdate(*w.session, {}));
        const QString told = shown().last();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Error: "))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("updatePrices.mdb, table %1, ").arg(c.table) +
                                  QString::fromLatin1(c.told)))
            << told.toStdString();
        EXPECT_EQ(w.contents(w.main(), tables).join(QLatin1Char('\n')).toStdString(),
                  before.join(QLatin1Char('\n')).toStdString());
        auto f = db::Database::open(file());
        f->execute(QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3").arg(c.table, c.field, c.where),
                   {{QStringLiteral(":v"), old}});
    }
}

// What the engine is asked before the rows are read sends every value past its field's limits to be
// refused, and none within them: a value at the edge is taken, one past it (or a fraction in a field of
// whole numbers) refuses the file by its row and field.
TEST_F(PriceUpdateTest, AValueAtTheEdgeOfItsFieldIsTakenAndOnePastItRefused)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    struct Case {
        const char* table;
        const char* field;
        QVariant value;
        const char* where;
        const char* told; // nullptr: taken
        bool fileOnly;
    };
    const Case cases[] = {
        {"Inventory", "Cig_Pack", 32767, "Item_Number = 2", nullptr, false},
        {"Inventory", "Cig_Pack", -32767, "Item_Number = 2", nullptr, false},
        {"Inventory", "Cig_Pack", -32768, "Item_Number = 2", "row 2, Cig_Pack \"-32768\"", true},
        {"Inventory", "Cig_Pack", 2.5, "Item_Number = 1", "row 1, Cig_Pack \"2.5\": the field takes whole numbers", true},
        {"Inventory", "Price3", -9e14, "Item_Number = 3", nullptr, false},
        {"Inventory", "Price4", 9.1e14, "Item_Number = 3", "row 3, Price4 \"", false},
        {"Inventory", "Inventory_Onhand", 99999999, "Item_Number = 1", nullptr, false},
        {"Inventory", "Inventory_Onhand", -100000000, "Item_Number = 1", "row 1, Inventory_Onhand \"", false},
        {"Customer", "C_Name", QString(50, QLatin1Char(u'N')), "C_Number = 9", nullptr, false},
        {"Customer", "C_Name", 12345, "C_Number = 9", nullptr, true},
        {"Cust_Pricing", "Price_Class", QStringLiteral("4x"), "C_Number = 7", "row 1, Price_Class \"4x\"", true},
    };
    for (const Case& c : cases) {
        if (c.fileOnly && test::onServer()) continue;
        SCOPED_TRACE(c.value.toString().toStdString());
        const QString where = QString::fromLatin1(c.where);
        QVariant old;
        {
            auto f = db::Database::open(file());
            old = f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.field, c.table, where));
            // An expression, past the program's own checks of what it writes, as in the test above.
            const bool text = c.value.typeId() == QMetaType::QString;
            writeAsAnotherProgram(
                *f,
                QStringLiteral("UPDATE %1 SET %2 = %4 WHERE %3")
                    .arg(c.table, c.field, where, text ? QStringLiteral(":v || ''") : QStringLiteral(":v")),
                c.value);
        }
        const QStringList before = w.contents(w.main(), {QString::fromLatin1(c.table)});
        w.ui.clear();
        w.ui.answer(Answer::Ok);
        if (c.told) {
            EXPECT_FALSE(runPriceUpdate(*w.session, {}));
            EXPECT_TRUE(shown().last().contains(QStringLiteral("updatePrices.mdb, table %1, ").arg(c.table) +
                                                QString::fromLatin1(c.told)))
                << shown().last().toStdString();
            EXPECT_EQ(w.contents(w.main(), {QString::fromLatin1(c.table)}), before);
        } else {
            EXPECT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
            const QVariant now =
                w.main().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.field, c.table, where));
            if (c.value.typeId() == QMetaType::QString)
                EXPECT_EQ(now.toString(), c.value.toString());
            else
                EXPECT_EQ(now.toDouble(), c.value.toDouble());
        }
        db::Database::open(file())->execute(QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3").arg(c.table, c.field, where),
                                            {{QStringLiteral(":v"), old}});
    }
}

// Among thousands of rows the values no field here can take are told by their tables and rows in key
// order, as a read of every row tells them, whether the rows are read at all or the engine is asked
// first; past twenty the list ends in "...". The values are ones a server's typed columns hold too.
TEST_F(PriceUpdateTest, ValuesRefusedAmongManyRowsAreToldByTheirRows)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    {
        // Items 1 to 3 are rows 1 to 3; item 100 + k is row 4 + k.
        auto f = db::Database::open(file());
        std::vector<QVariantList> rows;
        for (int i = 100; i < 2100; ++i)
            rows.push_back({i, QStringLiteral("ITEM %1").arg(i), 1.25 + i % 7, 10.0});
        f->insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Price1"),
                       QStringLiteral("Inventory_Onhand")},
                      rows);
    }
    struct Bad {
        const char* table;
        const char* field;
        double value;
        const char* where;
    };
    struct Case {
        const char* name;
        std::vector<Bad> values;
        QStringList told; // the places named, in order; empty: the file is taken
    };
    std::vector<Bad> many;
    QStringList manyTold;
    for (int k = 0; k < 25; ++k) {
        many.push_back({"Inventory", "Inventory_Onhand", 1e9, nullptr});
        if (k < 20) manyTold << QStringLiteral("table Inventory, row %1, Inventory_Onhand").arg(4 + 80 * k);
    }
    manyTold << QStringLiteral("...");
    const Case cases[] = {
        {"at the edges, taken",
         {{"Inventory", "Price3", -9e14, "Item_Number = 600"},
          {"Inventory", "Price4", 9e14, "Item_Number = 2099"},
          {"Inventory", "Inventory_Onhand", -99999999, "Item_Number = 1500"},
          {"Customer", "Credit_Limit", 9e14, "C_Number = 9"}},
         {}},
        {"past them, told by their rows",
         {{"Inventory", "Price4", 9.1e14, "Item_Number = 1100"},
          {"Inventory", "Inventory_Onhand", -1e8, "Item_Number = 2099"},
          {"Inventory", "Price2", 900000000000000.5, "Item_Number = 2"},
          {"Customer", "Credit_Limit", -9.1e14, "C_Number = 8"},
          {"Inventory_QtyDiscounts", "BreakQty", 1e30, "Item_Number = 1"}},
         {QStringLiteral("table Customer, row 2, Credit_Limit"),
          QStringLiteral("table Inventory, row 2, Price2"),
          QStringLiteral("table Inventory, row 1004, Price4"),
          QStringLiteral("table Inventory, row 2003, Inventory_Onhand")}},
        {"more than twenty", many, manyTold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<QString, QVariant>> restore;
        {
            auto f = db::Database::open(file());
            for (std::size_t k = 0; k < c.values.size(); ++k) {
                const Bad& b = c.values[k];
                const QString where = b.where ? QString::fromLatin1(b.where)
                                              : QStringLiteral("Item_Number = %1").arg(100 + 80 * int(k));
                const QString get = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(b.field, b.table, where);
                const QString set =
                    QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3").arg(b.table, b.field, where);
                restore.emplace_back(set, f->scalar(get));
                writeAsAnotherProgram(*f, set, b.value);
            }
        }
        const QStringList before =
            w.contents(w.main(), {QStringLiteral("Customer"), QStringLiteral("Inventory")});
        w.ui.clear();
        w.ui.answer(Answer::Ok);
        const bool ran = runPriceUpdate(*w.session, {});
        EXPECT_EQ(ran, c.told.isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
        if (!c.told.isEmpty()) {
            QStringList places;
            for (const QString& line : shown().last().split(QLatin1Char('\r')))
                if (line.startsWith(QStringLiteral("updatePrices.mdb, table ")))
                    places << line.mid(int(qstrlen("updatePrices.mdb, "))).section(QLatin1Char(' '), 0, 4);
                else if (line == QLatin1String("..."))
                    places << line;
            EXPECT_EQ(places.join(QLatin1Char('\n')).toStdString(),
                      c.told.join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(w.contents(w.main(), {QStringLiteral("Customer"), QStringLiteral("Inventory")}),
                      before);
        } else {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory")), 2003);
            EXPECT_EQ(w.main()
                          .scalar(QStringLiteral("SELECT Price4 FROM Inventory WHERE Item_Number = 2099"))
                          .toDouble(),
                      9e14);
        }
        auto f = db::Database::open(file());
        for (const auto& [set, old] : restore)
            f->execute(set, {{QStringLiteral(":v"), old}});
    }
}

// A row of the file is written over the row here whenever a value differs, however little: in its
// letters' case only, a blank at its end, a value for none or none for a value. The others are left.
TEST_F(PriceUpdateTest, AValueThatDiffersOnlyInCaseOrBlankOrByNoneIsBroughtIn)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    struct Case {
        const char* table;
        const char* field;
        QVariant here;  // what the main database holds before the import
        QVariant there; // what the file holds
        const char* where;
    };
    const Case cases[] = {
        {"Customer", "C_Name", QStringLiteral("customer 8"), QStringLiteral("Customer 8"), "C_Number = 8"},
        {"Inventory", "Description", QStringLiteral("ITEM 2 "), QStringLiteral("ITEM 2"), "Item_Number = 2"},
        {"Inventory", "Price1", QVariant(), 4.5, "Item_Number = 3"},
        {"Inventory", "Price2", 7.25, QVariant(), "Item_Number = 1"},
        {"Inventory", "AltDesc", QStringLiteral("HERE"), QVariant(), "Item_Number = 1"},
        {"Inventory", "Size", QVariant(), QStringLiteral("12 OZ"), "Item_Number = 1"},
        {"Inventory", "Cig_Pack", 5, 6, "Item_Number = 2"},
    };
    {
        auto f = db::Database::open(file());
        for (const Case& c : cases) {
            const QString set = QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3").arg(c.table, c.field, c.where);
            w.main().execute(set, {{QStringLiteral(":v"), c.here}});
            f->execute(set, {{QStringLiteral(":v"), c.there}});
        }
    }
    // A field that stays here keeps its value in a row whose travelling fields are all as in the file.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_ChainStore = 'LOCAL' WHERE C_Number = 7"));
    const QString unchanged = QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 7");
    const QString name = w.main().scalar(unchanged).toString();
    w.ui.answer(Answer::Ok);
    ASSERT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
    for (const Case& c : cases) {
        const QVariant now =
            w.main().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.field, c.table, c.where));
        EXPECT_EQ(now.isNull(), c.there.isNull()) << c.field;
        // A server gives a Null of the field's type, whose text is "0" for a number.
        if (!c.there.isNull()) {
            EXPECT_EQ(now.toString().toStdString(), c.there.toString().toStdString()) << c.field;
        }
    }
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT C_ChainStore FROM Customer WHERE C_Number = 7")).toString(),
              QStringLiteral("LOCAL"));
    EXPECT_EQ(w.main().scalar(unchanged).toString(), name);
}

// A text of letters of more than one byte each, no longer than its field, goes in: the engine's look
// at the file's bytes only sends such a row to be read and checked by its letters.
TEST_F(PriceUpdateTest, ATextOfWideLettersWithinItsSizeIsTaken)
{
    makeFile();
    ASSERT_TRUE(exportNow());
    const QString name(50, QChar(u'\u00e9'));
    db::Database::open(file())->execute(QStringLiteral("UPDATE Customer SET C_Name = :v WHERE C_Number = 9"),
                                        {{QStringLiteral(":v"), name}});
    w.ui.answer(Answer::Ok);
    ASSERT_TRUE(runPriceUpdate(*w.session, {})) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 9")).toString(),
              name);
}

// A damaged price update file is told by its own name: the main database is whole.
TEST_F(PriceUpdateTest, ADamagedFileIsToldByItsOwnName)
{
    if (test::onServer()) GTEST_SKIP() << "no file on a server";
    makeFile();
    ASSERT_TRUE(exportNow());
    {
        auto f = db::Database::open(file());
        std::vector<QVariantList> rows;
        for (int i = 100; i < 20100; ++i)
            rows.push_back({i, QStringLiteral("ITEM %1 OF A LONG DESCRIPTION").arg(i)});
        f->insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description")}, rows);
    }
    // The first page (the header and the schema) stays; pages of the items' rows after it are overwritten.
    {
        QFile raw(file());
        ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
        ASSERT_GT(raw.size(), 40000);
        raw.seek(raw.size() / 2);
        raw.write(QByteArray(16384, '\x5a'));
    }
    const QStringList before =
        w.contents(w.main(), {QStringLiteral("Customer"), QStringLiteral("Inventory")});
    w.ui.answer(Answer::Ok);
    EXPECT_FALSE(runPriceUpdate(*w.session, {}));
    const QString told = shown().last();
    EXPECT_TRUE(told.contains(QStringLiteral("updatePrices.mdb"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Kestrix.mdb"), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_EQ(w.contents(w.main(), {QStringLiteral("Customer"), QStringLiteral("Inventory")}), before);
}

TEST_F(PriceUpdateTest, TheWindowDoesNotOpenWithoutTheFile)
{
    openPriceUpdate(nullptr, *w.session);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("File not found | Price update file was not found.")});
}

TEST_F(PriceImportTest, TheWindowAsksRunsAndCloses)
{
    int result = -1;
    w.ui.onDialog([&](QObject& d) {
        auto& f = static_cast<frmProgress&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Price Update"));
        EXPECT_EQ(f.Text1->toPlainText(), priceUpdateQuestion());
        EXPECT_EQ(f.Frame1->title(), QStringLiteral("Status"));
        EXPECT_EQ(f.Command1->text(), QStringLiteral("O&K"));
        EXPECT_EQ(f.Command2->text(), QStringLiteral("&Cancel"));
        if (!qEnvironmentVariableIsEmpty("KX_SAVE_GRABS")) f.grab().save(QStringLiteral("/tmp/frmProgress.png"));
        w.ui.answer(Answer::Cancel);
        f.Command1->click();
        EXPECT_TRUE(f.Command1->isEnabled() && f.Command2->isEnabled());
        w.ui.answer(Answer::Ok);
        f.Command1->click();
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Clearing Customer History (Deleted Records) ..."));
        result = f.result();
        return result;
    });
    openPriceUpdate(nullptr, *w.session);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(shown().last(), QStringLiteral("Update Complete | Customer/Inventory files were updated."));
}

} // namespace
} // namespace kx::maintenance
