/*
 * Drives the database rebuild from end to end: rows of the main database go into a second database
 * file, the old main database is renamed with a time stamp, and the copy takes its place.
 * RebuildWorld seeds the main database first and then makes the copy, and the tests work the dbfix
 * window on top of it. In that window mnuD reads the main database's tables and enables Command1,
 * mnuV compares the copy's counts, and Command1 copies and then asks before renaming. Answers are
 * queued before the click that asks for them, and earlier messages are cleared so the checks see
 * what that click showed.
 */
#include "admin/permission_list.h"
#include "app/workstation_init.h"
#include "common/dialog_test.h"
#include "data/catalogue.h"
#include "data/patch_runner.h"
#include "data/patches/patches_940_1030.h"
#include "data/schema_dump.h"
#include "maintenance/db_rebuild.h"
#include "maintenance/ui/dbfix.h"
#include "db/db.h"
#include "db/schema_ops.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::maintenance
{
namespace
{

using common::click;

// The fixed clock given to the windows. Its digits end up in the kept file's name, so 2024-01-31
// 09:30:15 gives Kestrix20240131093015.mdb and the tests can look for that exact file.
const QDateTime kRenamed{QDate(2024, 1, 31), QTime(9, 30, 15)};

// One main database with known rows and a copy beside it that has not been filled yet. Each
// instance has its own TestWorld, so a test can hold two without one rebuild touching the other.
struct RebuildWorld {
    test::TestWorld w;
    // The two parts are joined without a separator, so dataFolder() has to end with one.
    QString copyPath() const { return w.dataFolder() + rebuildFileName(); }
    // The copy made at this version, or delivered in the layout before the schema patches and brought
    // to this version by the patch window's DBFIX mode, as the support person does.
    explicit RebuildWorld(bool delivered = false)
    {
        for (int c = 1; c <= 3; ++c)
            test::addCustomer(w.main(), c, QStringLiteral("Customer %1").arg(c));
        for (int i = 1; i <= 4; ++i)
            test::addItem(w.main(), i, QStringLiteral("Item %1").arg(i));
        // The second argument runs 1, 2, 3, 4, 1 and so stays within the four items added above,
        // while the third runs from 1 to 5. The tests rely on these giving five rows in
        // Item_Tracking.
        for (int n = 0; n < 5; ++n)
            test::addTrackedSale(w.main(), 1 + n % 4, n + 1, QDate(2024, 1, 2), {{QStringLiteral("C_Number"), 1}});
        if (!delivered) {
            data::createDatabase(app::catalogue(), copyPath(), data::DbKind::Main);
            return;
        }
        // The handle from create is a temporary that ends with this statement, so it is gone
        // before the patch run starts on the folder.
        data::createFromSchemaDump(*db::Database::create(copyPath()), data::layoutBeforePatches());
        data::setPermissionListSource(&admin::permissionListTableRows);
        data::PatchMaster master(data::PatchMasterSetup{w.ui, w.dataFolder(), w.mainDbPath(), QStringLiteral("Velmora"),
                                                        nullptr, [] { return kRenamed; }, &app::catalogue()});
        w.ui.answer(Answer::Ok);
        // The first value is the index of the last patch, so the run goes to the end of the list:
        // with 12 patches it is 11.
        master.go(data::GoChoice{static_cast<int>(data::patchList().size()) - 1, true, true, false});
        // ASSERT_ macros return from the function and cannot stand in a constructor, so a failed
        // patch run is reported here and the test still goes on.
        EXPECT_EQ(master.state.unexpectedErrors, 0);
        w.ui.clear();
    }
    // The window's copy run with the lists read and the renaming answered OK.
    void copyAndRename()
    {
        dbfix window(*w.session);
        window.now = [] { return kRenamed; };
        // Command1 is disabled until the lists have been read, so this has to come before the
        // click.
        window.mnuD->trigger();
        w.ui.clear();
        // Meant for the rename question. When a table is refused during the copy the question is
        // not asked and this answer goes unused.
        w.ui.answer(Answer::Ok);
        click(window.Command1);
    }
    long long count(db::Database& db, const char* table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text; callers pass
        // names from the schema or literals.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
    }
    // Joins each message as "title: text". A message with an empty title therefore starts with ":
    // ", which is how the tests recognise the plain "Done" messages.
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }
};

TEST(DbRebuild, ListsLeaveOutTheEngineAndWorkTablesAndPadCounts)
{
    // The width is a minimum: 7 is filled up to three digits, 1234 keeps all four, and a null
    // value counts as zero.
    EXPECT_EQ(zeroPad(7, 3), QStringLiteral("007"));
    EXPECT_EQ(zeroPad(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(zeroPad(QVariant(), 3), QStringLiteral("000"));
    QTemporaryDir dir;
    auto db = db::Database::createFile(dir.filePath(QStringLiteral("small.mdb")));
    // Three tables of the same shape, so only the name can decide which are listed. Customer alone
    // is expected, in upper case.
    for (const char* table : {"MSysObjects", "CPLIST", "Customer"})
        db->createTable(db::TableDef{QString::fromLatin1(table),
                                     {{QStringLiteral("C_Number"), db::FieldType::Long},
                                      {QStringLiteral("C_Name"), db::FieldType::Text, 20}},
                                     {}});
    const TableListing l = writeTableList(*db, dir.filePath(QStringLiteral("dbFix.txt")), dir.path());
    EXPECT_EQ(l.names, QStringList{QStringLiteral("CUSTOMER")});
    // The 2 matches the table's two fields, and C_Name is the last of them.
    EXPECT_EQ(l.report, QStringList{QStringLiteral("001 | CUSTOMER | 2 | C_Name")});
    EXPECT_EQ(l.debugLines, QStringList{QStringLiteral("002 | CUSTOMER | 1")});
    EXPECT_EQ(files::readTextAsNamed(dir.filePath(QStringLiteral("dbFix.txt"))),
              QStringLiteral("CUSTOMER\r\n"));
    // The arguments are the two table counts and then the two field counts, main database first.
    // Here 0 against 5 and 0 against 9 differ, yet no warning comes, because a side with zero
    // counts is not compared.
    EXPECT_FALSE(mismatchText(0, 5, 0, 9));
    EXPECT_FALSE(mismatchText(5, 5, 9, 9));
    EXPECT_EQ(*mismatchText(5, 5, 10, 9),
              QStringLiteral("WARNING: Database Mismatch\r\n\r\nTable Count: 5 / 5\r\nField Count: 10 / 9"));
}

// The checks come in a fixed order: a missing copy is told before a missing list, and the list's
// date matters once both files are there. Each step below adds what the step before reported
// missing.
TEST(DbRebuild, OpeningChecksTheCopyAndTheListsDay)
{
    test::TestWorld w;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(checkRebuildFiles(w.dataFolder(), today).message, QStringLiteral("VEZED.MDB file not found."));
    data::createDatabase(app::catalogue(), w.dataFolder() + rebuildFileName(), data::DbKind::Main);
    EXPECT_EQ(checkRebuildFiles(w.dataFolder(), today).message, QStringLiteral("DBFIX.TXT file not found."));
    // A file just written has today's modification time, and that is what makes listOfToday true
    // in the next check.
    w.touch(QStringLiteral("DBFIX.TXT"), QStringLiteral("CUSTOMER\r\n"));
    RebuildCheck c = checkRebuildFiles(w.dataFolder(), today);
    EXPECT_TRUE(c.listOfToday);
    EXPECT_TRUE(c.message.startsWith(QStringLiteral("DBFIX.TXT file date = ")));
    EXPECT_EQ(c.title, QStringLiteral("File Verify ") + today.toString(QStringLiteral("MM/dd/yyyy")));
    // A list written yesterday must be made again.
    QFile list(w.dataFolder() + QStringLiteral("DBFIX.TXT"));
    // QFile can set a file's time only while the file is open. ReadWrite keeps the contents, so
    // the date is all that changes.
    ASSERT_TRUE(list.open(QIODevice::ReadWrite));
    ASSERT_TRUE(list.setFileTime(QDateTime(today.addDays(-1), QTime(17, 0)), QFileDevice::FileModificationTime));
    list.close();
    c = checkRebuildFiles(w.dataFolder(), today);
    EXPECT_FALSE(c.listOfToday);
    EXPECT_TRUE(c.message.endsWith(QStringLiteral("\r\n\r\nYou must create new dbfix.txt before processing")));
}

TEST(DbRebuild, TheWindowCopiesEveryTableAndPutsTheCopyInPlace)
{
    RebuildWorld f;
    dbfix window(*f.w.session);
    window.now = [] { return kRenamed; };
    EXPECT_EQ(window.windowTitle(), QStringLiteral("2012 Fix Database:  Kestrix.mdb to vezED.mdb"));
    // Building the window already runs the file check; nothing has been triggered yet.
    EXPECT_EQ(f.texts(), QStringList{QStringLiteral("File Verify: DBFIX.TXT file not found.")});
    EXPECT_FALSE(window.Command1->isEnabled());
    window.mnuD->trigger();
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(f.texts().last().startsWith(QStringLiteral(": Done Kestrix.mdb table count = ")));
    window.mnuV->trigger();
    EXPECT_TRUE(f.texts().last().startsWith(QStringLiteral(": Done vezED.mdb table count = "))); // no warning
    EXPECT_EQ(window.mainFieldTotal, window.newFieldTotal);

    f.w.ui.clear();
    f.w.ui.answer(Answer::Ok);
    click(window.Command1);
    // Comparing the whole list also proves that no table was reported as refused between the
    // question and the end.
    EXPECT_EQ(f.texts(), (QStringList{QStringLiteral("Rename Files: OK to rename files ?"),
                                      QStringLiteral("DBFIX - Process Complete: Rename Complete. Exit and restart "
                                                     "the software")}));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Processing Complete"));
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_TRUE(db::Database::exists(f.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb")));
    // The copy was renamed, not duplicated, so its old path is empty afterwards.
    EXPECT_FALSE(db::Database::exists(f.copyPath()));
    // The new main database opens with every row of the old one.
    auto rebuilt = db::Database::open(f.w.mainDbPath());
    auto kept = db::Database::open(f.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb"));
    // The counts are compared with the kept database because some of these tables are not filled
    // by RebuildWorld, so their row counts are not known here.
    for (const char* table : {"Customer", "Inventory", "Item_Tracking", "Options_Other", "Users"})
        EXPECT_EQ(f.count(*rebuilt, table), f.count(*kept, table)) << table;
    // Equal counts would also hold for two empty tables; the five seeded sales rule that out.
    EXPECT_EQ(f.count(*rebuilt, "Item_Tracking"), 5);
    // Counters go on after the rows copied.
    test::addTrackedSale(*rebuilt, 1, 1, QDate(2024, 2, 1), {{QStringLiteral("C_Number"), 2}});
    EXPECT_EQ(f.count(*rebuilt, "Item_Tracking"), 6);
}

// The delivered database, patched in the DBFIX mode, takes every row of the main database.
TEST(DbRebuild, TheDeliveredDatabasePatchedToThisVersionTakesTheMainDatabasesRows)
{
    RebuildWorld f(true);
    f.copyAndRename();
    EXPECT_EQ(f.texts(), (QStringList{QStringLiteral("Rename Files: OK to rename files ?"),
                                      QStringLiteral("DBFIX - Process Complete: Rename Complete. Exit and restart "
                                                     "the software")}));
    auto rebuilt = db::Database::open(f.w.mainDbPath());
    auto kept = db::Database::open(f.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb"));
    // The kept database supplies the names, so every table it has is compared except those
    // starting with Schema_. A table found only in the rebuilt database is not looked at.
    for (const QString& table : kept->tables())
        if (!table.startsWith(QLatin1String("Schema_"))) {
            // The UTF-8 temporaries live until the end of the statement, long enough for count. It
            // reads the name as Latin-1, which gives the same text for ASCII names.
            EXPECT_EQ(f.count(*rebuilt, table.toUtf8().constData()), f.count(*kept, table.toUtf8().constData())) << table.toStdString();
        }
    EXPECT_EQ(f.count(*rebuilt, "Item_Tracking"), 5);
}

// A main database that has run jobs with side writes holds the data layer's outbox, here with an
// entry that still waits: the lists leave the program's own tables out, the copy carries them, and the
// rebuilt database applies what waited.
TEST(DbRebuild, AMainDatabaseThatHasRunSideWritesIsRebuiltWithWhatStillWaits)
{
    RebuildWorld f(true);
    const QString waiting = f.w.dataFolder() + QStringLiteral("waiting.txt");
    f.w.touch(QStringLiteral("done.txt"), QStringLiteral("x"));
    f.w.touch(QStringLiteral("waiting.txt"), QStringLiteral("x"));
    {
        db::Transaction tx(f.w.main());
        f.w.main().deleteAfterCommit(
            files::openToRead(f.w.dataFolder() + QStringLiteral("done.txt"), f.w.dataFolder()).identity());
        tx.commit();
    }
    f.w.main().applyOutbox();
    // Makes the deletion of waiting.txt fail, so its entry stays in the outbox. Other targets
    // pass, and the lambda refers to the local path, so it must not outlive this test.
    db::setOutboxSeam([&](const QString& target) {
        if (target == waiting) throw Error(err::PathFileAccess, QStringLiteral("held"));
    });
    {
        db::Transaction tx(f.w.main());
        f.w.main().deleteAfterCommit(files::openToRead(waiting, f.w.dataFolder()).identity());
        tx.commit();
    }
    // The entry for done.txt has been applied and the one for waiting.txt remains. Without that
    // one row the rest of the test would prove nothing.
    ASSERT_EQ(f.count(f.w.main(), "KX_Outbox"), 1);
    dbfix window(*f.w.session);
    window.now = [] { return kRenamed; };
    window.mnuD->trigger();
    EXPECT_FALSE(files::readTextAsNamed(f.w.dataFolder() + tableListName()).contains(QStringLiteral("KX_")));
    f.w.ui.clear();
    f.w.ui.answer(Answer::Ok);
    click(window.Command1);
    // Lifted after the rebuild, so that the entry was still waiting when it was copied, and before
    // the rebuilt database is opened, so that the open can carry it out.
    db::setOutboxSeam({});
    EXPECT_EQ(f.texts(), (QStringList{QStringLiteral("Rename Files: OK to rename files ?"),
                                      QStringLiteral("DBFIX - Process Complete: Rename Complete. Exit and restart "
                                                     "the software")}));
    EXPECT_TRUE(QFile::exists(waiting));
    auto rebuilt = db::Database::open(f.w.mainDbPath()); // its open applies what waited
    EXPECT_FALSE(QFile::exists(waiting));
    EXPECT_EQ(f.count(*rebuilt, "KX_Outbox"), 0);
    EXPECT_EQ(f.count(*rebuilt, "Item_Tracking"), 5);
}

// A value longer than its field in the copy (a main database made by an earlier version with a wider
// field) stops that table's copy with the table, row and field named, and nothing is renamed.
TEST(DbRebuild, AValueLongerThanItsFieldInTheCopyIsRefusedAndNamed)
{
    RebuildWorld f;
    // The main database alone is widened to 50; the copy keeps its 30. The value of 40 characters
    // inserted next fits the first and not the second.
    db::changeFieldType(f.w.main(), QStringLiteral("Promotion_Definitions"), QStringLiteral("Promo_Description"),
                        db::FieldType::Text, 50);
    f.w.main().insert(QStringLiteral("Promotion_Definitions"),
                      {{QStringLiteral("Promo_Number"), 7}, {QStringLiteral("Promo_Description"), QString(40, QLatin1Char('D'))}});
    f.copyAndRename();
    // A single message means the rename question never came.
    ASSERT_EQ(f.w.ui.messages().size(), 1u) << f.texts().join(QLatin1Char('\n')).toStdString();
    const QString told = f.w.ui.messages()[0].text;
    // Case is ignored because the table's name appears in capitals in the row summary and in mixed
    // case in the field's name.
    for (const char* part : {"PROMOTION_DEFINITIONS: 1 rows, 0 copied", "3163",
                             "Promotion_Definitions.Promo_Description: at most 30 characters", "Promo_Number = 7", "holds 40"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part), Qt::CaseInsensitive)) << part << "\n" << told.toStdString();
    EXPECT_FALSE(db::Database::exists(f.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb")));
    auto copy = db::Database::open(f.copyPath());
    // The refused table is left empty in the copy, not partly filled.
    EXPECT_EQ(f.count(*copy, "Promotion_Definitions"), 0);
}

TEST(DbRebuild, ATableNotCopiedWholeOrAnotherWorkstationKeepsTheMainDatabase)
{
    RebuildWorld f;
    // A field the copy lacks: the verify list warns, the copy lists the table and asks nothing.
    f.w.main().addField(QStringLiteral("Customer"), {QStringLiteral("Site_Field"), db::FieldType::Text, 10});
    dbfix window(*f.w.session);
    window.now = [] { return kRenamed; };
    window.mnuD->trigger();
    window.mnuV->trigger();
    // Held as a copy, because the message list is cleared before the window's next run.
    const auto warned = f.w.ui.messages().back();
    EXPECT_EQ(warned.title, QStringLiteral("DBFIX VERIFY"));
    EXPECT_TRUE(warned.text.contains(QStringLiteral("Field Count: ")));
    f.w.ui.clear();
    // No answer is queued: a table that was not copied whole must end the run before the rename
    // question.
    click(window.Command1);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_TRUE(f.w.ui.messages()[0].text.contains(QStringLiteral("CUSTOMER: 3 rows, 0 copied")))
        << f.w.ui.messages()[0].text.toStdString();
    EXPECT_TRUE(db::Database::exists(f.copyPath()));
    EXPECT_FALSE(db::Database::exists(f.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb")));

    // Another workstation in the main database: the renames are refused, both databases stay.
    RebuildWorld g;
    dbfix second(*g.w.session);
    second.now = [] { return kRenamed; };
    second.mnuD->trigger();
    // This second connection stays open through the click and is what makes the rename fail. The
    // question is still asked first, hence two messages.
    auto other = db::Database::open(g.w.mainDbPath());
    g.w.ui.clear();
    g.w.ui.answer(Answer::Ok);
    click(second.Command1);
    ASSERT_EQ(g.w.ui.messages().size(), 2u);
    EXPECT_EQ(g.w.ui.messages()[1].title, QStringLiteral("Rename Kestrix.mdb Error:3262"));
    other.reset();
    EXPECT_TRUE(db::Database::exists(g.copyPath()));
    EXPECT_FALSE(db::Database::exists(g.w.dataFolder() + QStringLiteral("Kestrix20240131093015.mdb")));
    // The refused rename left the main database under its own name with its three seeded
    // customers.
    EXPECT_EQ(g.count(g.w.main(), "Customer"), 3);

    // Clearing the copy alone empties it and never offers it as the main database.
    g.w.ui.clear();
    // After this a run of Command1 brings no rows over, even though the lists are read again:
    // Customer ends with 0 rows.
    second.mnuCl->trigger();
    second.mnuD->trigger();
    g.w.ui.clear();
    click(second.Command1);
    // A rename question would show up here as a message, so an empty list proves that the emptied
    // copy was not offered.
    EXPECT_TRUE(g.w.ui.messages().empty());
    auto copy = db::Database::open(g.copyPath());
    EXPECT_EQ(g.count(*copy, "Customer"), 0);
}

} // namespace
} // namespace kx::maintenance
