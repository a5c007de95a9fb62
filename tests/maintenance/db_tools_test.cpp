#include "admin/flag_files.h"
#include "admin/installation_secrets.h"
#include "common/counters.h"
#include "data/init.h"
#include "db/read_only_query.h"
#include "db/schema_ops.h"
#include "platform/files.h"
#include "maintenance/database_view.h"
#include "maintenance/db_tools.h"
#include "maintenance/table_grid.h"
#include "maintenance/ui/db_tool_windows.h"
#include "maintenance/ui/dbview2.h"
#include "office_jobs_fixture.h"
#include "receivables/receivable_lock.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

namespace kx
{
namespace
{

using maintenance::FileTool;
using maintenance::ToolEnd;
using test::OfficeWorld;

// A data folder with a few items, for the file tools.
struct ToolWorld : OfficeWorld {
    ToolWorld()
    {
        for (int i = 1; i <= 5; ++i)
            test::addItem(main(), i, QStringLiteral("ITEM %1").arg(i));
    }
    // As the world was made: on the test cluster when the run names one.
    bool onServer() const { return test::onServer(); }
    QString file(const QString& name) const { return dataFolder() + name; }
    int items() { return db::Database::open(mainDbPath())->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(); }
    QStringList titles()
    {
        QStringList out;
        for (const auto& m : ui.messages())
            out << m.title;
        return out;
    }
    QString lastText() { return ui.messages().empty() ? QString() : ui.messages().back().text; }
};

// ---- Repair and compaction

TEST(FileTools, CompactionTakesTheFirstFreeBackupNameAndEndsWithTheCompactedFile)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    for (int n = 1; n <= 4; ++n)
        w.touch(QStringLiteral("Kestrix%1.mdb").arg(n));
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::Close);
    EXPECT_TRUE(QFile::exists(w.file(QStringLiteral("Kestrix5.mdb"))));
    EXPECT_EQ(db::Database::open(w.file(QStringLiteral("Kestrix5.mdb")))
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory"))
                  .toInt(),
              5);
    EXPECT_FALSE(QFile::exists(w.file(QStringLiteral("db1.mdb"))));
    EXPECT_EQ(w.items(), 5);
    EXPECT_EQ(w.lastText(), QStringLiteral("End of compact procedure!"));
}

// A folder from before its columns held today's checks may keep a value they refuse: the compaction gives
// the table its checks and keeps the row as it was, and the check of the compacted file takes it for no
// damage.
TEST(FileTools, AFolderHoldingValuesOfOlderVersionsIsCompactedWithThemAsTheyWere)
{
    const struct {
        const char* what;
        const char* value;
        const char* breach;
    } cases[] = {
        {"Day_Date", "'2026-02-30'", "holds a date that is no day of the calendar"},
        {"Day_Date", "'0000-00-00'", "holds a date that is no day of the calendar"},
        {"Day_Count", "'X'", "holds a value of another type"},
        {"Day_Name", "'TOO LONG'", "is longer than 4 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ToolWorld w;
        if (w.onServer()) GTEST_SKIP() << "no file on a server";
        // The table as an older version made it: no checks on its columns.
        w.main().execute(QStringLiteral("CREATE TABLE \"Old_Days\" (\"Day_Code\" INTEGER NOT NULL, \"Day_Date\" "
                                        "DATETIME, \"Day_Name\" VARCHAR(4), \"Day_Count\" SMALLINT)"));
        w.main().execute(QStringLiteral("CREATE UNIQUE INDEX \"Old_Days:PrimaryKey\" ON \"Old_Days\" (\"Day_Code\")"));
        w.main().execute(QStringLiteral("INSERT INTO Old_Days (Day_Code, %1) VALUES (1, %2)")
                             .arg(QString::fromLatin1(c.what), QString::fromLatin1(c.value)));
        w.session->closeMainDb();
        w.ui.answer(Answer::Yes);
        EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::Close);
        EXPECT_EQ(w.lastText(), QStringLiteral("End of compact procedure!"));
        EXPECT_FALSE(QFile::exists(w.file(QStringLiteral("db1.mdb"))));
        auto db = db::Database::open(w.mainDbPath());
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT %1 FROM Old_Days").arg(QString::fromLatin1(c.what))).toString(),
                  QString::fromLatin1(c.value).remove(QLatin1Char('\'')));
        EXPECT_EQ(db::holdDefinitions(*db, true), QStringList{}); // the table holds its checks now
        EXPECT_EQ(db::rowsBreakingDefinitions(*db, QStringLiteral("Old_Days")),
                  QStringList{QStringLiteral("Old_Days (Day_Code = 1): %1 %2")
                                  .arg(QString::fromLatin1(c.what), QString::fromLatin1(c.breach))});
        EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO Old_Days (Day_Code, %1) VALUES (2, %2)")
                                     .arg(QString::fromLatin1(c.what), QString::fromLatin1(c.value))),
                     Error);
    }
}

// What another account of the machine could open in a folder: every file and folder whose mode lets
// others in (links are left alone).
QStringList openToOthers(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
        if (st.st_mode & 0007)
            out << QStringLiteral("%1 %2").arg(QFileInfo(path).fileName()).arg(st.st_mode & 0777, 0, 8);
    }
    return out;
}

// A day's work under the usual umask 022: a compaction with its backup, a compacted copy, counters, flag
// files, a log and exchange files. The data folder starts as kestrix-init leaves it.
TEST(FileTools, ADaysWorkLeavesNoFileOtherAccountsCanRead)
{
    const mode_t before = ::umask(022);
    {
        ToolWorld w;
        files::makeGroupOnlyAsNamed(w.dataFolder());
        ASSERT_EQ(openToOthers(w.dataFolder()), QStringList());
        if (!w.onServer()) {
            w.ui.answer(Answer::Yes);
            EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::Close);
            ASSERT_TRUE(QFile::exists(w.file(QStringLiteral("Kestrix1.mdb"))));
            w.ui.clear();
            w.ui.answer(Answer::Yes);
            w.session->closeMainDb();
            maintenance::compactFileInto(*w.session, w.mainDbPath(), w.file(QStringLiteral("copy.mdb")));
            ASSERT_TRUE(QFile::exists(w.file(QStringLiteral("copy.mdb")))) << w.lastText().toStdString();
        }
        EXPECT_TRUE(common::seedCounterFile(w.file(QStringLiteral("Counters/LASTNUMBER_NEW.INF")), 5));
        EXPECT_TRUE(
            common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber).has_value());
        QFile::remove(w.file(QStringLiteral("Counters/LASTNUMBER_PO.INF")));
        EXPECT_TRUE(files::ExclusiveLock::tryLockAsNamed(w.file(QStringLiteral("Counters/LASTNUMBER_PO.INF")))
                        .has_value());
        EXPECT_FALSE(admin::offerFeatureFlags(w.dataFolder()).isEmpty());
        files::appendLinesAsNamed(w.file(QStringLiteral("work.log")), {QStringLiteral("a line")});
        files::writeLinesAsNamed(w.file(QStringLiteral("export.txt")), {QStringLiteral("a line")});
        files::replaceFileAsNamed(w.file(QStringLiteral("orders.dat")), "1\r\n");
        EXPECT_EQ(openToOthers(w.dataFolder()), QStringList());
    }
    ::umask(before);
}

TEST(FileTools, WithEveryBackupNameTakenNothingChanges)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    for (int n = 1; n <= 300; ++n)
        w.touch(QStringLiteral("Kestrix%1.mdb").arg(n));
    w.touch(QStringLiteral("db1.mdb"), QStringLiteral("left over"));
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::Close);
    EXPECT_TRUE(w.lastText().startsWith(QStringLiteral("Every backup name from Kestrix1.mdb to Kestrix300.mdb")));
    EXPECT_TRUE(QFile::exists(w.file(QStringLiteral("db1.mdb")))); // not even set aside
    EXPECT_EQ(w.items(), 5);
}

TEST(FileTools, ALeftOverWorkFileIsSetAsideAndTheRepairMakesNoWorkFile)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    w.touch(QStringLiteral("db1.mdb"), QStringLiteral("left over"));
    w.ui.answer(Answer::Yes);
    maintenance::runFileTool(*w.session, FileTool::Compact, false, {});
    EXPECT_EQ(w.lastText(), QStringLiteral("End of compact procedure!"));
    const QStringList aside = QDir(w.dataFolder()).entryList({QStringLiteral("db1_*.mdb")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].size(), QStringLiteral("db1_yyyymmddhhmmss.mdb").size());
    EXPECT_EQ(test::fileBytes(w.file(aside[0])), QByteArray("left over"));

    w.ui.clear();
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Repair, true, {}), ToolEnd::Close);
    EXPECT_EQ(w.lastText(), QStringLiteral("End of repair procedure!"));
    EXPECT_TRUE(QFile::exists(w.file(QStringLiteral("Kestrix1.mdb"))));
    EXPECT_FALSE(QFile::exists(w.file(QStringLiteral("db1.mdb"))));
}

TEST(FileTools, AnotherProcessConnectedGetsTheQuestionAndOkTriesOnceMore)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    auto other = test::otherWorkstation(w.mainDbPath());
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::StayOpen);
    test::stop(*other);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Repair Database"));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Existing file ") + w.mainDbPath() + QStringLiteral(".lck")));
    EXPECT_EQ(shown[2].title, QStringLiteral(".LDB Delete"));
    EXPECT_FALSE(QFile::exists(w.file(QStringLiteral("Kestrix1.mdb"))));
    EXPECT_FALSE(QFile::exists(w.file(QStringLiteral("db1.mdb"))));
}

TEST(FileTools, OnAServerTheToolsChangeNothing)
{
    ToolWorld w;
    if (!w.onServer()) GTEST_SKIP() << "files on SQLite";
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::runFileTool(*w.session, FileTool::Compact, true, {}), ToolEnd::Close);
    EXPECT_TRUE(w.lastText().startsWith(QStringLiteral("The database is kept by its PostgreSQL server")));
    maintenance::compactFileInto(*w.session, w.mainDbPath(), w.file(QStringLiteral("db1.mdb")));
    EXPECT_TRUE(w.lastText().startsWith(QStringLiteral("The database is kept by its PostgreSQL server")));
    EXPECT_EQ(w.items(), 5);
}

TEST(StoppedJobs, ACompactionKilledAtAnyStepLeavesTheDatabaseWhole)
{
    for (const char* stop : {"1", "2", "3", "4", "5", "swap"}) {
        ToolWorld w;
        if (w.onServer()) GTEST_SKIP() << "no file on a server";
        const QByteArray said = w.runStopped(QStringLiteral("compact"), QString::fromLatin1(stop));
        EXPECT_TRUE(said == "halfway" || said == "swap") << stop << " " << said.constData();
        EXPECT_EQ(w.items(), 5) << stop;
    }
}

TEST(FileTools, TheBackupChoiceIsOpenOnlyWhenTheOpenerSaysSo)
{
    ToolWorld w;
    maintenance::compactDb locked(*w.session);
    EXPECT_TRUE(locked.Check1->isChecked());
    EXPECT_FALSE(locked.Check1->isEnabled());
    maintenance::repairDb open(*w.session, nullptr, true);
    EXPECT_TRUE(open.Check1->isEnabled());
    EXPECT_EQ(open.Command1->text(), QStringLiteral("Repair"));
    test::saveShot(locked, QStringLiteral("compactDb"));
}

// ---- Database utilities

TEST(DbUtilities, AnExistingDestinationIsReplacedOnlyAfterTheQuestion)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    const QString source = w.file(QStringLiteral("copy.mdb"));
    db::Database::open(w.mainDbPath())->copyInto(source);
    const QString dest = w.file(QStringLiteral("db1.mdb"));
    w.touch(QStringLiteral("db1.mdb"), QStringLiteral("old"));
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    maintenance::compactFileInto(*w.session, source, dest);
    EXPECT_EQ(test::fileBytes(dest), QByteArray("old"));
    auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("Existing destination file: ") + dest +
                                 QStringLiteral("\r\n\r\nOK to delete this file before proceeding ?"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    maintenance::compactFileInto(*w.session, QStringLiteral(" ") + source, dest);
    EXPECT_EQ(db::Database::open(dest)->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 5);
    EXPECT_EQ(w.lastText(), QStringLiteral("Compact database complete. Files must now be renamed to complete the process."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Compact Database File"));
}

TEST(DbUtilities, TheSamePathAsSourceAndDestinationIsRefused)
{
    ToolWorld w;
    if (w.onServer()) GTEST_SKIP() << "no file on a server";
    const QString source = w.file(QStringLiteral("copy.mdb"));
    db::Database::open(w.mainDbPath())->copyInto(source);
    maintenance::compactFileInto(*w.session, source, w.dataFolder() + QStringLiteral("./copy.mdb"));
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.lastText().startsWith(QStringLiteral("Source and destination name the same file")));
    EXPECT_EQ(db::Database::open(source)->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 5);
}

TEST(DbUtilities, SiteDatesBecomeIsoLiteralsAndOnlyOneStatementRuns)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"UPDATE X SET D = #12/31/2013# WHERE E < #1/5/2024#", "UPDATE X SET D = '2013-12-31' WHERE E < '2024-01-05'"},
        {"SELECT '#12/31/2013#' FROM X", "SELECT '#12/31/2013#' FROM X"},
        {"SELECT A FROM X WHERE B = #nodate#", "SELECT A FROM X WHERE B = #nodate#"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maintenance::isoDateLiterals(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_TRUE(maintenance::singleStatement(QStringLiteral("DELETE FROM X;  ")));
    EXPECT_TRUE(maintenance::singleStatement(QStringLiteral("UPDATE X SET A = 'a;b'")));
    EXPECT_FALSE(maintenance::singleStatement(QStringLiteral("DELETE FROM X; DELETE FROM Y")));
}

TEST(DbUtilities, ALoadedStatementRunsAfterTheQuestion)
{
    ToolWorld w;
    w.touch(QStringLiteral("fix.sql"), QStringLiteral("UPDATE Inventory SET Date_LastChange = #12/31/2013#\r\n"
                                                      " WHERE Item_Number < 3\r\n"));
    maintenance::xzHcet_CM window(*w.session);
    ASSERT_EQ(window.File1->count(), 1);
    window.Command1->click();
    EXPECT_EQ(w.lastText(), QStringLiteral("Please select a file"));
    window.File1->setCurrentRow(0);
    window.Command1->click();
    EXPECT_EQ(window.Text4->toPlainText(),
              QStringLiteral("UPDATE Inventory SET Date_LastChange = #12/31/2013# WHERE Item_Number < 3"));
    w.ui.answer(Answer::Yes);
    window.Command3->click();
    EXPECT_EQ(w.lastText(), QStringLiteral("Processing complete."));
    EXPECT_EQ(w.field(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Date_LastChange = '2013-12-31'")), 2);
    window.Text4->setPlainText(QStringLiteral("DELETE FROM Inventory; DELETE FROM Customer"));
    w.ui.answer(Answer::Yes);
    window.Command3->click();
    EXPECT_EQ(w.lastText(), QStringLiteral("Only one statement can be run at a time."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("3000"));
    EXPECT_EQ(w.items(), 5);
    test::saveShot(window, QStringLiteral("xzHcet_CM"));
}

// ---- Database view

TEST(DatabaseView, TypedTextRunsOnlyAsOneSelectAndALoadedActionAsksEveryTime)
{
    using K = maintenance::QueryDecision::Kind;
    const struct {
        const char* text;
        bool loaded;
        K kind;
        const char* keyword;
    } cases[] = {
        {"select * from Inventory", false, K::Show, "SELECT"},
        {"update Inventory set Price1 = 0", false, K::Refuse, "UPDATE"},
        {"DELETE FROM Inventory", false, K::Refuse, "DELETE"},
        {"DELETE FROM Inventory", true, K::AskThenRun, "DELETE"},
        {"insert into X values (1)", true, K::AskThenRun, "INSERT"},
        {"SELECT 1; DELETE FROM Inventory", true, K::Refuse, "SELECT"},
        {"", true, K::Refuse, ""},
        // The first word after blanks and comments, as both engines read them.
        {"-- the items\nSELECT * FROM Inventory", false, K::Show, "SELECT"},
        {"/* a */ /* b */\r\n  select 1", false, K::Show, "SELECT"},
        {"-- note\r\n/* DELETE */ DELETE FROM Inventory", false, K::Refuse, "DELETE"},
        {"-- note\r\nDELETE FROM Inventory", true, K::AskThenRun, "DELETE"},
        // A comment the engines end in different places: neither word is taken.
        {"/* a /* b */ DELETE FROM Inventory */ SELECT 2", false, K::Refuse, ""},
        {"-- a\rDELETE FROM Inventory\nSELECT 1", false, K::Refuse, ""},
        {"\"SELECT\" FROM Inventory", false, K::Refuse, ""},
        {"WITH t AS (SELECT 1 AS x) SELECT x FROM t", false, K::Refuse, "WITH"},
        {"SELECT * INTO sec_copy FROM Inventory", false, K::Refuse, "SELECT"},
        {"SELECT 'INTO', \"into\" FROM Inventory WHERE Item_Number IN (SELECT 1) -- INTO", false, K::Show,
         "SELECT"},
    };
    for (const auto& c : cases) {
        const auto d = maintenance::decideQuery(QString::fromLatin1(c.text), c.loaded);
        EXPECT_EQ(d.kind, c.kind) << c.text;
        EXPECT_EQ(d.keyword, QString::fromLatin1(c.keyword)) << c.text;
    }
    // A WITH and a SELECT ... INTO are told what to write instead.
    const struct {
        const char* text;
        const char* box;
    } told[] = {
        {"UPDATE Inventory SET Price1 = 0", "Invalid 'Select' Query"},
        {"WITH t AS (SELECT 1 AS x) SELECT x FROM t",
         "Invalid 'Select' Query\r\n\r\nA query that begins with WITH is not run here. Begin it with SELECT "
         "and put the WITH in a subquery, for example: SELECT * FROM (WITH t AS (SELECT ...) SELECT * FROM "
         "t) AS q"},
        {"SELECT Item_Number INTO copy FROM Inventory",
         "Invalid 'Select' Query\r\n\r\nSELECT ... INTO makes a table, which the Database View does not do. "
         "Leave out INTO and its table name to see the rows; \"Save As\" writes them to a file."},
    };
    for (const auto& c : told)
        EXPECT_EQ(maintenance::refusalText(maintenance::decideQuery(QString::fromLatin1(c.text), false)),
                  QString::fromLatin1(c.box))
            << c.text;
}

TEST(DatabaseView, LookupKeys)
{
    const struct {
        QVariant value;
        const char* key;
    } cases[] = {
        {QStringLiteral("12345678901"), "012345678901   "},
        {QStringLiteral("1234"), "0000001234     "},
        {1234, "0000001234     "},
        {QStringLiteral("1234567890123"), "1234567890123  "},
        {QStringLiteral("1234567890"), "1234567890     "},
        {QVariant(), "               "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maintenance::lookupKey(c.value), QString::fromLatin1(c.key)) << c.key;
}

struct ViewWorld : ToolWorld {
    QString target = dataFolder() + QStringLiteral("out.txt");
    // The file dialog answers with the target.
    void chooseTarget()
    {
        ui.onDialog([this](QObject& d) {
            static_cast<QFileDialog&>(d).selectFile(target);
            return int(QDialog::Accepted);
        });
    }
    void run(maintenance::dbview2& v, const QString& sql)
    {
        v.Text1->setPlainText(sql);
        v.Command1->click();
    }
};

TEST(DatabaseView, ALoadedDeleteAsksRunsOnceAndTypingEndsTheLoadedState)
{
    ViewWorld w;
    w.touch(QStringLiteral("purge.sql"), QStringLiteral("DELETE FROM Inventory\r\nWHERE Item_Number > 3\r\n"));
    maintenance::dbview2 v(*w.session);
    v.mnuLoadSQL->trigger();
    ASSERT_EQ(v.File1->count(), 1);
    v.File1->setCurrentRow(0);
    v.Command3->click();
    EXPECT_TRUE(v.loadedFromFile());
    EXPECT_EQ(v.Text1->toPlainText(), QStringLiteral("DELETE FROM InventoryWHERE Item_Number > 3"));
    v.Text1->setPlainText(QStringLiteral("DELETE FROM Inventory WHERE Item_Number > 3"));
    EXPECT_FALSE(v.loadedFromFile());
    v.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid 'Select' Query"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Query"));

    w.touch(QStringLiteral("purge.sql"), QStringLiteral("DELETE FROM Inventory WHERE Item_Number > 3\r\n"));
    v.Command3->click();
    w.ui.answer(Answer::No);
    v.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("OK to execute loaded 'DELETE' query ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("DELETE Query"));
    EXPECT_EQ(w.items(), 5);
    v.Command3->click();
    w.ui.answer(Answer::Yes);
    v.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Processing Complete."));
    EXPECT_EQ(w.items(), 3);
    v.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid 'Select' Query"));
}

// A second statement behind a comment or a quote one engine reads otherwise runs on neither: typed
// as a "SELECT", or loaded as an action query and answered Yes.
TEST(DatabaseView, AStatementHiddenBehindTheFirstRunsOnNeitherEngine)
{
    ViewWorld w;
    const char* texts[] = {
        "SELECT * FROM Inventory -- '\n; DELETE FROM Inventory",
        "SELECT * FROM Inventory /* ' */; DELETE FROM Inventory",
        "SELECT * FROM Inventory -- '\n; UPDATE Inventory SET Description = 'X'",
        "SELECT * FROM Inventory /* ' */; UPDATE Inventory SET Description = 'X'",
        "SELECT $$;$$ FROM Inventory; DELETE FROM Inventory",
        "SELECT E'\\'' FROM Inventory; DELETE FROM Inventory; --'",
        "SELECT 1 /* a /* b */ ; DELETE FROM Inventory; */",
        "UPDATE Inventory SET Price1 = Price1 /* ' */; DELETE FROM Inventory",
    };
    const auto descriptions = [&] {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Description <> 'X'"))
            .toInt();
    };
    for (const char* text : texts) {
        const QString sql = QString::fromLatin1(text);
        {
            maintenance::dbview2 v(*w.session);
            w.run(v, sql);
            ASSERT_FALSE(w.ui.messages().empty()) << text;
            // The required words, and why.
            EXPECT_EQ(
                w.ui.messages().back().text,
                QStringLiteral("Invalid 'Select' Query\r\n\r\nOnly one statement can be run at a time: the "
                               "text holds another after its first \";\"."))
                << text;
        }
        {
            w.touch(QStringLiteral("fix.sql"), sql + QStringLiteral("\r\n"));
            maintenance::dbview2 v(*w.session);
            v.mnuLoadSQL->trigger();
            v.File1->setCurrentRow(0);
            v.Command3->click();
            // The lines of a file are read as one; an action query would be asked about.
            if (sql.startsWith(QLatin1String("UPDATE"))) w.ui.answer(Answer::Yes);
            v.Command1->click();
        }
        EXPECT_EQ(w.items(), 5) << text;
        EXPECT_EQ(descriptions(), 5) << text;
    }
}

// What a query shown in the view could change beyond its rows: the tables and their rows and, on a
// server, the sequences, large objects, locks, and the other connections with their states and
// settings (read from the workstation's own connection, so its own state is left out).
QStringList outsideState(ViewWorld& w)
{
    db::Database& db = w.main();
    QStringList out = db.tables();
    out << w.contents(db, {QStringLiteral("Inventory")});
    if (!db.onServer()) return out;
    const QString clients =
        QStringLiteral("(SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                       "AND backend_type = 'client backend' AND pid <> pg_backend_pid())");
    for (const QString& sql : {
             QStringLiteral("SELECT string_agg(schemaname || '.' || sequencename || '=' || "
                            "COALESCE(CAST(last_value AS text), '-'), ',' ORDER BY schemaname, sequencename) "
                            "FROM pg_sequences"),
             QStringLiteral("SELECT CAST(COUNT(*) AS text) FROM pg_largeobject_metadata"),
             QStringLiteral(
                 "SELECT string_agg(CAST(pid AS text) || ' ' || mode || ' ' || CAST(objid AS text), "
                 "',' ORDER BY pid, objid, mode) FROM pg_locks WHERE locktype = 'advisory' AND "
                 "database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
             QStringLiteral("SELECT CAST(COUNT(*) AS text) FROM pg_locks WHERE pid IN ") + clients,
             QStringLiteral(
                 "SELECT string_agg(CAST(pid AS text) || ' ' || state || ' ' || application_name, ',' "
                 "ORDER BY pid) FROM pg_stat_activity WHERE pid IN ") +
                 clients,
         })
        out << db.scalar(sql).toString();
    return out;
}

// On a server the program's role may do anything its grants allow, yet a typed SELECT shown in the
// grid changes nothing there either: the server's read-only transaction refuses writes to tables and
// sequences and takes large objects and settings with its rollback, and what it lets through (session
// locks, signals to other connections, files, settings, its own records, texts run as queries) is
// refused by name before anything runs. On SQLite the same texts are refused by the engine, as before.
TEST(DatabaseView, ATypedSelectChangesNothingOutsideItsRowsOnEitherEngine)
{
    ViewWorld w;
    auto other = db::Database::open(w.mainDbPath()); // another workstation
    w.session->readerDb(); // the view's connection, there from the start
    const QStringList before = outsideState(w);
    const struct {
        const char* text;
        const char* onServer; // the box's words on a server; empty: the server's own refusal
    } cases[] = {
        {"SELECT setval(CAST(c.oid AS regclass), 500) FROM pg_class c WHERE c.relkind = 'S'", ""},
        {"SELECT Item_Number FROM Inventory FOR UPDATE", ""},
        {"SELECT lo_import('/etc/hostname')", "names lo_import, which works on the server's large objects"},
        {"SELECT pg_catalog.lo_from_bytea(0, 'x')", "names lo_from_bytea"},
        {"SELECT pg_advisory_lock(4242)",
         "The query names pg_advisory_lock, which takes or lets go of a lock"},
        {"SELECT \"pg_catalog\".\"pg_advisory_lock\"(4242)", "names pg_advisory_lock"},
        {"SELECT PG_CATALOG . PG_TRY_ADVISORY_LOCK /* x */ (4242)", "names pg_try_advisory_lock"},
        {"SELECT pg_advisory_xact_lock(4242)", "names pg_advisory_xact_lock"},
        {"SELECT pg_advisory_unlock_all()", "names pg_advisory_unlock_all"},
        {"SELECT U&\"\\0070g_advisory_lock\"(4242)", "names pg_advisory_lock"},
        {"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
         "AND datname = current_database()",
         "names pg_terminate_backend, which signals other connections"},
        {"SELECT pg_cancel_backend(pid) FROM pg_stat_activity", "names pg_cancel_backend"},
        {"SELECT pg_reload_conf()", "names pg_reload_conf"},
        {"SELECT pg_notify('kx', 'x')", "names pg_notify"},
        {"SELECT set_config('application_name', 'changed', false)",
         "names set_config, which changes a setting"},
        {"SELECT pg_read_file('/etc/hostname')",
         "names pg_read_file, which reads or writes the server's own files"},
        {"SELECT * FROM pg_ls_dir('.')", "names pg_ls_dir"},
        {"SELECT pg_sleep(0)", "names pg_sleep, which keeps the query"},
        {"SELECT txid_current()", "names txid_current, which writes the server's own records"},
        {"SELECT pg_export_snapshot()", "names pg_export_snapshot"},
        {"SELECT pg_logical_emit_message(false, 'kx', 'x')", "names pg_logical_emit_message"},
        {"SELECT query_to_xml('SELECT pg_advisory_lock(1)', true, true, '')",
         "names query_to_xml, which runs a text of its own as a query"},
        // Not installed on the test cluster: the server's own refusal names it.
        {"SELECT dblink_exec('dbname=postgres', 'DROP TABLE x')", "dblink_exec"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        {
            maintenance::dbview2 v(*w.session);
            w.run(v, text);
            ASSERT_FALSE(w.ui.messages().empty()) << c.text;
            EXPECT_TRUE(w.ui.messages().back().title.startsWith(QLatin1String("Error: "))) << c.text;
            if (w.onServer()) {
                const QString words = *c.onServer ? QString::fromLatin1(c.onServer)
                                                  : QStringLiteral("in a read-only transaction");
                EXPECT_TRUE(w.ui.messages().back().text.contains(words))
                    << c.text << "\n"
                    << w.ui.messages().back().text.toStdString();
            }
            EXPECT_EQ(v.result(), nullptr) << c.text;
        }
        EXPECT_EQ(outsideState(w), before) << c.text;
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 5) << c.text;
    }
    // A plain SELECT still shows its rows, exported alike, and leaves nothing behind.
    maintenance::dbview2 v(*w.session);
    w.run(v, QStringLiteral("SELECT Item_Number, Description FROM Inventory ORDER BY Item_Number"));
    ASSERT_NE(v.result(), nullptr);
    EXPECT_EQ(v.result()->rowCount(), 5);
    EXPECT_EQ(v.result()->data(v.result()->index(4, 1)).toString(), QStringLiteral("ITEM 5"));
    w.chooseTarget();
    v.mnuFileSave->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total records written: 5"));
    EXPECT_EQ(outsideState(w), before);
}

// The read-only transaction goes however the reading ends: refused, failed part-way, cancelled, or
// read to the end; and the workstation's own connection keeps its transaction all along.
TEST(DatabaseView, TheQuerysTransactionEndsWhateverHappensAndTheWorkstationsOwnStays)
{
    ViewWorld w;
    const auto outsideATransaction = [&] {
        // A read-only transaction still open would say "on"; an aborted one would refuse the query.
        const auto reader = w.session->readerDb();
        return reader->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt() == 5 &&
               (!w.onServer() ||
                reader->scalar(QStringLiteral("SELECT current_setting('transaction_read_only')"))
                        .toString() == QStringLiteral("off"));
    };
    const auto show = [&](const QString& text) {
        try {
            maintenance::QueryResultModel m(*w.session, text);
            while (m.canFetchMore({}))
                m.fetchMore({});
            return m.rowCount();
        } catch (const Error&) {
            return -1;
        }
    };
    EXPECT_EQ(show(QStringLiteral("SELECT Item_Number FROM Inventory")), 5);
    EXPECT_TRUE(outsideATransaction());
    if (w.onServer()) {
        // Failed on the third row (SQLite divides by zero into Null).
        EXPECT_EQ(show(QStringLiteral("SELECT 10 / (Item_Number - 3) FROM Inventory ORDER BY Item_Number")),
                  -1);
        EXPECT_TRUE(outsideATransaction());
        EXPECT_EQ(show(QStringLiteral("SELECT pg_advisory_lock(1)")), -1);
        EXPECT_TRUE(outsideATransaction());
        // Cancelled by the server mid-way, past its time.
        db::ReadOnlyQuery::Options brief;
        brief.timeLimitMs = 50;
        EXPECT_THROW(
            {
                db::ReadOnlyQuery q(*w.session->readerDb(),
                                    QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 2000000000)"),
                                    brief);
                q.next();
            },
            Error);
        EXPECT_TRUE(outsideATransaction());
    }

    db::Database& main = w.main();
    {
        db::Transaction tx(main);
        test::addItem(main, 6, QStringLiteral("ITEM 6"));
        EXPECT_EQ(show(QStringLiteral("SELECT Item_Number FROM Inventory")), 5); // not committed yet
        ASSERT_EQ(main.transactionDepth(), 1);
        tx.commit();
    }
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 6);
    // On a server a query to look at runs on a connection of its own: the transaction of the one it
    // is given stays as it was.
    if (w.onServer()) {
        db::Transaction tx(main);
        test::addItem(main, 7, QStringLiteral("ITEM 7"));
        EXPECT_NO_THROW(db::ReadOnlyQuery(main, QStringLiteral("SELECT 1")));
        ASSERT_EQ(main.transactionDepth(), 1);
        tx.commit();
        EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 7);
    }
}

TEST(DatabaseView, ExportWritesTheRowsWithTheChosenOptionsAndLookupMode)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    w.run(v, QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE Item_Number < 3 ORDER BY Item_Number"));
    ASSERT_NE(v.result(), nullptr);
    EXPECT_EQ(v.result()->rowCount(), 2);
    w.ui.onDialog([](QObject& d) {
        auto& o = static_cast<maintenance::dbViewOutputOptions&>(d);
        EXPECT_EQ(o.Combo3->itemText(0), QStringLiteral("~"));
        o.Combo3->setCurrentIndex(2);
        o.Check1->setChecked(true);
        return int(QDialog::Accepted);
    });
    v.Command12->click();
    EXPECT_EQ(v.options().delimiter, QStringLiteral("|"));
    w.chooseTarget();
    v.mnuFileSave->trigger();
    // The column names as the engine gives them (a server folds them to lower case).
    EXPECT_EQ(test::fileBytes(w.target).toLower(), QByteArray("item_number|description\r\n1|item 1\r\n2|item 2\r\n"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total records written: 2"));

    w.touch(QStringLiteral("lookup.sql"), QStringLiteral("METROLOGIC LOOKUP\r\nSELECT Item_Number, Description FROM Inventory "
                                                         "WHERE Item_Number = 1\r\n"));
    v.mnuLoadSQL->trigger();
    v.File1->setCurrentRow(0);
    v.Command3->click();
    EXPECT_TRUE(v.lookupMode());
    v.Command1->click();
    w.chooseTarget();
    v.mnuFileSave->trigger();
    EXPECT_EQ(test::fileBytes(w.target).toLower(), QByteArray("item_number|description\r\n0000000001     ,item 1\r\n"));
    EXPECT_EQ(v.options().delimiter, QStringLiteral(","));
}

TEST(DatabaseView, NoRowsGiveNoRecordsToExport)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    w.run(v, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number > 100"));
    w.chooseTarget();
    v.mnuFileSave->trigger();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("No Records To Export"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Total records written: 0"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Export Data"));
    EXPECT_EQ(test::fileBytes(w.target), QByteArray());
    test::saveShot(v, QStringLiteral("dbview2"));
}

TEST(DatabaseView, TheGridReadsItsRowsAPageAtATimeAndEditsOnlyBehindThePassword)
{
    ViewWorld w;
    for (int i = 6; i <= 450; ++i)
        test::addItem(w.main(), i, QStringLiteral("ITEM"));
    maintenance::dbview2 v(*w.session);
    w.run(v, QStringLiteral("SELECT Item_Number, Description FROM Inventory ORDER BY Item_Number"));
    maintenance::QueryResultModel* m = v.result();
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->rowCount(), maintenance::QueryResultModel::pageSize);
    while (m->canFetchMore({}))
        m->fetchMore({});
    EXPECT_EQ(m->rowCount(), 450);
    const QModelIndex cell = m->index(0, 1);
    EXPECT_FALSE(m->flags(cell) & Qt::ItemIsEditable);
    admin::loadInstallationSecrets(w.session->settings, w.main());
    w.ui.onDialog([](QObject& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("%qert"));
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return int(QDialog::Accepted);
    });
    v.mnuSupport->trigger();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("OK - Edit Mode Enabled"));
    ASSERT_TRUE(m->flags(cell) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->setData(cell, QStringLiteral("CHANGED")));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = 1")).toString(),
              QStringLiteral("CHANGED"));
    // Another workstation holding the row: refused.
    auto held = db::Database::open(w.mainDbPath());
    const db::RecordLock lock = held->lockRecord(QStringLiteral("Inventory"), QStringLiteral("2"));
    EXPECT_FALSE(m->setData(m->index(1, 1), QStringLiteral("NO")));
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3260"));
}

// Edit mode on, through the support password.
void enableEditing(ViewWorld& w, maintenance::dbview2& v)
{
    admin::loadInstallationSecrets(w.session->settings, w.main());
    w.ui.onDialog([](QObject& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("%qert"));
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return int(QDialog::Accepted);
    });
    v.mnuSupport->trigger();
}

// A cell is editable, and a row's key taken, only from a plain column of the table, whatever the
// result calls it; the change goes to that column's own field, and only while the row as stored is
// the row shown. On both engines.
TEST(DatabaseView, AnEditGoesToTheCellsOwnFieldOfTheRowShownOrNowhere)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    enableEditing(w, v);
    const auto description = [&](int item) {
        return w.main()
            .scalar(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = :i"),
                    {{":i", item}})
            .toString();
    };
    const struct {
        const char* text;
        bool keyColumn, cell; // editable: the first column, the second
        const char* outcome;  // of writing "NEW" into the first row's second cell: the box's title, or ""
    } cases[] = {
        {"SELECT Item_Number + 1 AS Item_Number, Description FROM Inventory ORDER BY Item_Number", false,
         false, "-"},
        {"SELECT Item_Number, Description AS Item_Number_2 FROM Inventory ORDER BY Item_Number", true, true,
         ""},
        {"SELECT Item_Number, 'x' AS Description FROM Inventory ORDER BY Item_Number", true, false, "-"},
        // The name shown is another row's (a join of the table with itself).
        {"SELECT a.Item_Number, b.Description FROM Inventory a JOIN Inventory b ON b.Item_Number = "
         "a.Item_Number + 1 ORDER BY a.Item_Number",
         false, false, "-"},
    };
    for (const auto& c : cases) {
        w.main().execute(QStringLiteral("UPDATE Inventory SET Description = 'ITEM 1' WHERE Item_Number = 1"));
        w.run(v, QString::fromLatin1(c.text));
        maintenance::QueryResultModel* m = v.result();
        ASSERT_NE(m, nullptr) << c.text;
        EXPECT_EQ(bool(m->flags(m->index(0, 0)) & Qt::ItemIsEditable), c.keyColumn) << c.text;
        EXPECT_EQ(bool(m->flags(m->index(0, 1)) & Qt::ItemIsEditable), c.cell) << c.text;
        const std::size_t shown = w.ui.messages().size();
        const bool written = m->setData(m->index(0, 1), QStringLiteral("NEW"));
        if (QLatin1String(c.outcome) == QLatin1String("-")) {
            EXPECT_FALSE(written) << c.text;
            EXPECT_EQ(w.ui.messages().size(), shown) << c.text;
        } else if (*c.outcome) {
            EXPECT_FALSE(written) << c.text;
            ASSERT_GT(w.ui.messages().size(), shown) << c.text;
            EXPECT_EQ(w.ui.messages().back().title, QString::fromLatin1(c.outcome)) << c.text;
        } else {
            EXPECT_TRUE(written) << c.text;
        }
        EXPECT_EQ(description(1), written ? QStringLiteral("NEW") : QStringLiteral("ITEM 1")) << c.text;
        EXPECT_EQ(description(2), QStringLiteral("ITEM 2")) << c.text;
    }
    // Another workstation changed the row since it was shown: its change stays.
    w.run(v, QStringLiteral("SELECT Item_Number, Description FROM Inventory ORDER BY Item_Number"));
    db::Database::open(w.mainDbPath())
        ->execute(QStringLiteral("UPDATE Inventory SET Description = 'THEIRS' WHERE Item_Number = 2"));
    EXPECT_FALSE(v.result()->setData(v.result()->index(1, 1), QStringLiteral("MINE")));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3197"));
    EXPECT_EQ(description(2), QStringLiteral("THEIRS"));
}

// A server's own view, or a subquery reading a CTE: the rows show, read-only when no table of the
// database is their source.
// A Currency typed with five places is stored to four: a grid's next edit of the row compares with what
// was stored, not with what was typed, so nobody else having written it goes through, on both engines,
// in the Database View and in the table grid of database maintenance; each shows the stored value.
TEST(DatabaseView, ASecondEditOfACurrencyCellComparesWithWhatWasStored)
{
    ViewWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("GRAND MARKET"));
    const auto limit = [&] {
        return w.main()
            .scalar(QStringLiteral("SELECT Credit_Limit FROM Customer WHERE C_Number = 1"))
            .toDouble();
    };
    maintenance::TableGridModel grid(w.main());
    grid.load(QStringLiteral("Customer"), QStringLiteral("SELECT * FROM Customer"), {});
    grid.setEditable(true);
    const int column = static_cast<int>(grid.fields().indexOf(QStringLiteral("Credit_Limit")));
    ASSERT_GE(column, 0);
    for (const char* typed : {"1.23456", "2.34567", "3.5"}) {
        SCOPED_TRACE(typed);
        EXPECT_NO_THROW(grid.writeCell(0, column, QString::fromLatin1(typed)));
        EXPECT_EQ(grid.row(0).value(QStringLiteral("Credit_Limit")).toDouble(), limit());
    }
    EXPECT_EQ(limit(), 3.5);

    maintenance::dbview2 v(*w.session);
    w.run(v, QStringLiteral("SELECT C_Number, Credit_Limit, C_City FROM Customer"));
    enableEditing(w, v);
    maintenance::QueryResultModel* m = v.result();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    const std::size_t shown = w.ui.messages().size();
    EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("1.23456")));
    EXPECT_EQ(m->data(m->index(0, 1)).toDouble(), 1.2346);
    EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("4.56789")));
    EXPECT_TRUE(m->setData(m->index(0, 2), QStringLiteral("LANSING")));
    EXPECT_EQ(w.ui.messages().size(), shown);
    EXPECT_EQ(limit(), 4.5679);
}

TEST(DatabaseView, RowsOfAServerViewOrACteShow)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    enableEditing(w, v);
    const std::size_t shown = w.ui.messages().size();
    w.run(v, QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE Item_Number IN "
                            "(WITH t AS (SELECT Item_Number FROM Inventory) SELECT Item_Number FROM t)"));
    ASSERT_NE(v.result(), nullptr);
    EXPECT_EQ(v.result()->rowCount(), 5);
    EXPECT_TRUE(v.result()->editable());
    if (w.onServer()) {
        w.run(v, QStringLiteral("SELECT rolname, rolsuper FROM pg_roles"));
        ASSERT_NE(v.result(), nullptr);
        EXPECT_GT(v.result()->rowCount(), 0);
        EXPECT_FALSE(v.result()->editable());
        EXPECT_FALSE(v.result()->flags(v.result()->index(0, 0)) & Qt::ItemIsEditable);
    }
    EXPECT_EQ(w.ui.messages().size(), shown);
}

// While the query runs the window offers Cancel, and nothing else; Cancel stops the query, quietly,
// and the window is as it was.
TEST(DatabaseView, CancelStopsARunningQuery)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    const QString slow =
        w.onServer() ? QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 2000000000)")
                     : QStringLiteral("SELECT (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                      "FROM c WHERE x < 2000000000) SELECT COUNT(*) FROM c)");
    bool cancelShown = false, executeOff = false;
    QTimer::singleShot(200, &v, [&] {
        cancelShown = v.cmdCancelQuery->isVisible() && v.queryRunning();
        executeOff = !v.Command1->isEnabled();
        v.cmdCancelQuery->click();
    });
    v.show();
    w.run(v, slow);
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(executeOff);
    EXPECT_EQ(v.result(), nullptr);
    EXPECT_TRUE(w.ui.messages().empty()) << w.lastText().toStdString();
    EXPECT_FALSE(v.queryRunning());
    EXPECT_TRUE(v.Command1->isEnabled());
    EXPECT_FALSE(v.cmdCancelQuery->isVisible());
}

// A text of many rows that come back at once: enough to take seconds to read whole, on either engine.
QString manyRows(ViewWorld& w)
{
    // Each series is made whole before it is read; their join streams.
    return w.onServer()
               ? QStringLiteral("SELECT a.x, 'row ' || b.x FROM generate_series(1, 6000) a(x), "
                                "generate_series(1, 5000) b(x)")
               : QStringLiteral("SELECT x, 'row ' || x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                "SELECT x + 1 FROM c WHERE x < 30000000) SELECT x FROM c)");
}

// After Cancel the grid no longer shows the rows of the query before as this one's, and the window
// says the query was stopped (no box).
TEST(DatabaseView, CancelDropsTheRowsOfTheQueryBeforeAndSaysTheQueryWasStopped)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    v.show();
    w.run(v, QStringLiteral("SELECT Item_Number FROM Inventory"));
    ASSERT_NE(v.result(), nullptr);
    EXPECT_TRUE(v.lblResult->isHidden());
    const QString slow =
        w.onServer() ? QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 2000000000)")
                     : QStringLiteral("SELECT (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                      "FROM c WHERE x < 2000000000) SELECT COUNT(*) FROM c)");
    QTimer::singleShot(300, &v, [&] { v.cmdCancelQuery->click(); });
    w.run(v, slow);
    EXPECT_EQ(v.result(), nullptr);
    EXPECT_EQ(v.DBGrid1->model(), nullptr);
    EXPECT_TRUE(v.lblResult->isVisible());
    EXPECT_EQ(v.lblResult->text(), QStringLiteral("The query was stopped: no rows are shown."));
    EXPECT_TRUE(w.ui.messages().empty()) << w.lastText().toStdString();
    // Nothing is left to export as if it were this query's rows.
    w.chooseTarget();
    v.mnuFileSave->trigger();
    EXPECT_EQ(w.ui.messages().front().text, QStringLiteral("No Records To Export"));
    // The next query shows its rows, and the words go.
    w.run(v, QStringLiteral("SELECT Item_Number FROM Inventory"));
    ASSERT_NE(v.result(), nullptr);
    EXPECT_TRUE(v.lblResult->isHidden());
}

// An export takes the file's name only when every row is in: stopped by Cancel (within a second, with
// rows that come back at once), or failed part-way, it leaves the file chosen as it was and no work
// file beside it.
TEST(DatabaseView, AnExportStoppedOrFailedLeavesNothingUnderItsName)
{
    ViewWorld w;
    maintenance::dbview2 v(*w.session);
    v.show();
    w.touch(QStringLiteral("out.txt"), QStringLiteral("OLD\r\n"));
    const auto folderFiles = [&] {
        return QDir(w.dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    const QStringList before = folderFiles();
    w.run(v, manyRows(w));
    ASSERT_NE(v.result(), nullptr);
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    QTimer::singleShot(800, &v, [&] {
        cancelledAt = clock.elapsed();
        v.cmdCancelQuery->click();
    });
    w.chooseTarget();
    clock.start();
    v.mnuFileSave->trigger();
    const qint64 ended = clock.elapsed();
    ASSERT_GE(cancelledAt, 0) << "the export ended before Cancel";
    EXPECT_LT(ended - cancelledAt, 1000);
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(
        w.ui.messages().back().text,
        QStringLiteral("The export was stopped before every row was in, so nothing was written: %1 is as "
                       "it was.")
            .arg(w.target));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Export Data"));
    EXPECT_EQ(test::fileBytes(w.target), QByteArray("OLD\r\n"));
    EXPECT_EQ(folderFiles(), before);
    EXPECT_FALSE(v.queryRunning());

    // Failed part-way: a lookup row without its second field.
    w.touch(
        QStringLiteral("lookup.sql"),
        QStringLiteral("METROLOGIC LOOKUP\r\nSELECT Item_Number, CASE WHEN Item_Number = 3 THEN NULL ELSE "
                       "Description END FROM Inventory ORDER BY Item_Number\r\n"));
    const QStringList withQuery = folderFiles();
    v.mnuLoadSQL->trigger();
    v.File1->setCurrentRow(0);
    v.Command3->click();
    v.Command1->click();
    ASSERT_NE(v.result(), nullptr);
    w.chooseTarget();
    v.mnuFileSave->trigger();
    EXPECT_TRUE(w.ui.messages().back().title.startsWith(QLatin1String("Error: ")));
    EXPECT_EQ(test::fileBytes(w.target), QByteArray("OLD\r\n"));
    EXPECT_EQ(folderFiles(), withQuery);
}

// A result left part-read is let go after its bound (the rows read stay, the window says to run it
// again) and on a server no transaction or session of it stays; Cancel while the grid reads on stops
// the reading within a second and keeps the rows read. On both engines.
TEST(DatabaseView, APartReadResultIsLetGoAfterItsBoundAndAStoppedReadingKeepsItsRows)
{
    ViewWorld w;
    for (int i = 6; i <= 450; ++i)
        test::addItem(w.main(), i, QStringLiteral("ITEM"));
    const QString all = QStringLiteral("SELECT Item_Number FROM Inventory ORDER BY Item_Number");
    const auto openOnServer = [&] {
        return w.onServer()
                   ? w.main()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                "current_database() AND state LIKE 'idle in transaction%'"))
                         .toInt()
                   : 0;
    };
    {
        db::ReadOnlyQueryOptions brief;
        brief.holdLimitMs = 300;
        maintenance::QueryResultModel m(*w.session, all, brief);
        int told = 0;
        m.onReadingEnded = [&] { ++told; };
        ASSERT_EQ(m.rowCount(), maintenance::QueryResultModel::pageSize);
        ASSERT_TRUE(m.canFetchMore({}));
        if (w.onServer()) {
            EXPECT_EQ(openOnServer(), 1);
        }
        QElapsedTimer waited;
        waited.start();
        while (m.reading() == maintenance::QueryResultModel::Reading::Open && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(m.reading(), maintenance::QueryResultModel::Reading::LetGo);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(m.rowCount(), maintenance::QueryResultModel::pageSize);
        EXPECT_FALSE(m.canFetchMore({}));
        EXPECT_EQ(openOnServer(), 0);
    }
    {
        bool stop = false;
        int errors = 0;
        // Pages enough to take a while to read whole.
        maintenance::QueryResultModel m(
            *w.session,
            QStringLiteral("SELECT a.Item_Number, b.Item_Number FROM Inventory a, "
                           "Inventory b ORDER BY a.Item_Number, b.Item_Number"),
            {[&] { return !stop; }});
        m.onError = [&](const Error&) { ++errors; };
        m.fetchMore({});
        ASSERT_EQ(m.rowCount(), 2 * maintenance::QueryResultModel::pageSize);
        stop = true;
        QElapsedTimer clock;
        clock.start();
        while (m.canFetchMore({}) && clock.elapsed() < 5000) {
            QThread::msleep(20);
            m.fetchMore({});
        }
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(m.reading(), maintenance::QueryResultModel::Reading::Stopped);
        // The rows read up to the stop stay; far from all of them.
        EXPECT_GE(m.rowCount(), 2 * maintenance::QueryResultModel::pageSize);
        EXPECT_LT(m.rowCount(), 450 * 450 / 4);
        EXPECT_FALSE(m.canFetchMore({}));
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(openOnServer(), 0);
    }
}

// A cell is editable only where the key shown and the value shown come from one row: the text reads
// the table in one place, but for the subqueries that only tell which rows (IN, EXISTS). A table joined
// with itself (the value of another row of the same name), read again in a subquery that gives a
// column, or read through a view, leaves the cells read-only. On both engines.
TEST(DatabaseView, AnEditGoesOnlyWhereTheKeyShownAndTheValueAreOfOneRow)
{
    ViewWorld w;
    test::addItem(w.main(), 41, QStringLiteral("SAME"));
    test::addItem(w.main(), 42, QStringLiteral("SAME"));
    w.main().execute(
        QStringLiteral("CREATE VIEW site_pairs AS SELECT a.Item_Number, b.Description FROM Inventory a "
                       "JOIN Inventory b ON b.Item_Number = a.Item_Number + 1"));
    maintenance::dbview2 v(*w.session);
    enableEditing(w, v);
    const auto description = [&](int item) {
        return w.main()
            .scalar(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = :i"),
                    {{":i", item}})
            .toString();
    };
    const struct {
        const char* text; // its first row is item 41's key
        bool editable;    // the second column
    } cases[] = {
        {"SELECT a.Item_Number, b.Description FROM Inventory a JOIN Inventory b ON b.Description = "
         "a.Description "
         "AND b.Item_Number <> a.Item_Number WHERE a.Item_Number = 41",
         false},
        {"SELECT Item_Number, (SELECT b.Description FROM Inventory b WHERE b.Item_Number = 42) AS "
         "Description "
         "FROM Inventory WHERE Item_Number = 41",
         false},
        {"SELECT a.Item_Number, b.Description FROM Inventory a JOIN (SELECT Item_Number, Description FROM "
         "Inventory) b ON b.Item_Number = 42 WHERE a.Item_Number = 41",
         false},
        {"SELECT * FROM site_pairs WHERE Item_Number = 41", false},
        {"SELECT Item_Number, Description FROM Inventory WHERE Item_Number IN (SELECT Item_Number FROM "
         "Inventory "
         "WHERE Description = 'SAME') ORDER BY Item_Number",
         true},
        {"SELECT i.Item_Number, i.Description FROM Inventory i WHERE EXISTS (SELECT 1 FROM Inventory j WHERE "
         "j.Description = i.Description AND j.Item_Number <> i.Item_Number) ORDER BY i.Item_Number",
         true},
        {"SELECT * FROM (WITH t AS (SELECT Item_Number, Description FROM Inventory) SELECT * FROM t) q "
         "WHERE Item_Number = 41",
         true},
        {"-- one place\nSELECT Item_Number, Description FROM Inventory WHERE Item_Number = 41", true},
        {"SELECT Inventory.Item_Number, Inventory . Description FROM Inventory WHERE Inventory.Item_Number = "
         "41",
         true},
    };
    for (const auto& c : cases) {
        w.main().execute(
            QStringLiteral("UPDATE Inventory SET Description = 'SAME' WHERE Item_Number IN (41, 42)"));
        w.run(v, QString::fromLatin1(c.text));
        maintenance::QueryResultModel* m = v.result();
        ASSERT_NE(m, nullptr) << c.text << "\n" << w.lastText().toStdString();
        ASSERT_GE(m->rowCount(), 1) << c.text;
        EXPECT_EQ(bool(m->flags(m->index(0, 1)) & Qt::ItemIsEditable), c.editable) << c.text;
        const bool written = m->setData(m->index(0, 1), QStringLiteral("NEW"));
        EXPECT_EQ(written, c.editable) << c.text;
        EXPECT_EQ(description(41), c.editable ? QStringLiteral("NEW") : QStringLiteral("SAME")) << c.text;
        EXPECT_EQ(description(42), QStringLiteral("SAME")) << c.text;
    }
}

TEST(DatabaseView, AViewGoneLeavesItsConnectionToTheNextAndOneStillOpenKeepsItsOwn)
{
    ViewWorld w;
    for (int i = 6; i <= 450; ++i)
        test::addItem(w.main(), i, QStringLiteral("ITEM"));
    const QString all = QStringLiteral("SELECT Item_Number FROM Inventory ORDER BY Item_Number");
    const auto readAll = [](maintenance::QueryResultModel& m) {
        while (m.canFetchMore({}))
            m.fetchMore({});
        return m.rowCount();
    };
    {
        maintenance::QueryResultModel open(*w.session, all); // its result still open past the first page
        ASSERT_TRUE(open.canFetchMore({}));
        test::addItem(w.main(), 451, QStringLiteral("ITEM"));
        maintenance::QueryResultModel meanwhile(*w.session, all);
        EXPECT_EQ(readAll(meanwhile), 451);
        EXPECT_EQ(readAll(open), 450);
    }
    // The connection kept from them sees what was committed since.
    test::addItem(w.main(), 452, QStringLiteral("ITEM"));
    {
        maintenance::QueryResultModel next(*w.session, all);
        EXPECT_EQ(readAll(next), 452);
    }

    db::Database* kept = nullptr;
    {
        const auto reader = w.session->readerDb();
        kept = reader.get();
        EXPECT_NE(w.session->readerDb().get(), kept); // held: another is opened
    }
    EXPECT_EQ(w.session->readerDb().get(), kept);
    // It goes with the main database, so sole use can be had.
    w.session->closeMainDb();
    EXPECT_NO_THROW(db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive));
}

// ---- Receivable locks

TEST(ClearLocks, TheRowsGoButALiveHolderStillKeepsASecondEditorOut)
{
    ToolWorld w;
    maintenance::clearLocks empty(*w.session);
    empty.Command1->click();
    EXPECT_EQ(w.lastText(), QStringLiteral("Processing Complete"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Clear Locks"));
    EXPECT_EQ(empty.result(), QDialog::Accepted);

    test::addCustomer(w.main(), 5, QStringLiteral("HELD"));
    w.main().insert(QStringLiteral("AR_Lock"), {{QStringLiteral("C_Number"), 9}}); // left behind
    QProcess holder;
    holder.start(test::helperProgram(), {QStringLiteral("hold-receivables"), w.mainDbPath(), QStringLiteral("5")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    maintenance::clearReceivableLocks(*w.session);
    EXPECT_EQ(w.field(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 0);
    EXPECT_FALSE(receivables::ReceivableLock::tryTake(w.main(), 5).has_value());
    EXPECT_TRUE(receivables::ReceivableLock::tryTake(w.main(), 9).has_value());
    holder.kill();
    holder.waitForFinished(5000);
}

} // namespace
} // namespace kx
