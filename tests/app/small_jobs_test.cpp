/*
 * Exercises the small jobs behind the main menu and start-up: settings fields added to an older
 * database, quarter-end stock copies, the 'PM' identifier check, starting update packages and the
 * handheld loader, the route file list and the start-up sound. Most tests build a fresh world,
 * script the answers a job will ask for, run the job and then compare the database and the message
 * boxes it left. Programs are started for real as small shell scripts that leave a trace file,
 * which the tests poll for because the started process runs on its own. Tests that change what
 * start-up reads close the main database before the start-up code runs.
 */
#include "app/main_menu_jobs.h"
#include "app/self_update.h"
#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "app/ui/vistaSelect.h"
#include "common/sound_player.h"
#include "support/builders.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QAction>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace kx
{
namespace
{

TEST(SettingsFieldCheck, AnOlderDatabaseGetsTheNewFieldsAndKeepsItsData)
{
    test::TestWorld w;
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("BAR")},
                                              {QStringLiteral("WandInventory"), QStringLiteral("INVCOUNT")}});
    // Dropping these columns turns the current schema into one that lacks them; each must be back
    // after start-up.
    const char* added[] = {"Text01", "taxFreeGoods_State", "taxFreeGoods_County", "taxFreeGoods_City",
                           "CountedInventory"};
    for (const char* f : added)
        w.main().execute(QStringLiteral("ALTER TABLE Settings DROP COLUMN %1").arg(QString::fromLatin1(f)));
    // Start-up has to open the database itself to find the missing fields, so the connection used
    // for the preparation is closed first.
    w.session->closeMainDb();

    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Settings"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Pricing_Option")).toString(), QStringLiteral("BAR"));
    EXPECT_EQ(row->value(QStringLiteral("WandInventory")).toString(), QStringLiteral("INVCOUNT"));
    for (const char* f : added)
        EXPECT_TRUE(row->contains(QString::fromLatin1(f))) << f;
    // The re-added number field reads as 0 in the row that was there before.
    EXPECT_EQ(row->value(QStringLiteral("CountedInventory")).toInt(), 0);
    // The fields are added to the existing row: a second Settings row would mean the data had been
    // written anew beside it.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Description FROM Options_Other WHERE ID_Number = 9999")),
              QStringLiteral("DB VERSION"));
}

// Adds an item whose name follows from its number, such as "Item 101". A default-constructed
// QVariant as project stores NULL, which the identifier check treats differently from a wrong
// value.
void addItem(db::Database& db, int number, int category, const QVariant& project, double onhand,
             double quarterly = 0)
{
    test::addItem(db, number, QStringLiteral("Item %1").arg(number),
                  {{QStringLiteral("Sales_Category"), category},
                   {QStringLiteral("Project_Identifier"), project},
                   {QStringLiteral("Inventory_Onhand"), onhand},
                   {QStringLiteral("Inventory_Quarterly"), quarterly}});
}

// Puts the stock of all items into one string, number:on hand/quarterly in item order, so a single
// comparison covers both columns of every row. Item 1 with 10 on hand and 3 quarterly gives
// "1:10/3".
QString stock(db::Database& db)
{
    QStringList out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Item_Number, Inventory_Onhand, Inventory_Quarterly FROM Inventory "
                                "ORDER BY Item_Number")))
        out << QStringLiteral("%1:%2/%3")
                   .arg(r.value(QStringLiteral("Item_Number")).toInt())
                   .arg(r.value(QStringLiteral("Inventory_Onhand")).toDouble())
                   .arg(r.value(QStringLiteral("Inventory_Quarterly")).toDouble());
    return out.join(QLatin1Char(' '));
}

TEST(QuarterEnding, TransferThenRetrieveRestoresTheOnHandOfTheTransfer)
{
    test::TestWorld w;
    addItem(w.main(), 1, 1, QStringLiteral("PM"), 10, 3);
    addItem(w.main(), 2, 4, QVariant(), 7.5, 0);
    w.ui.answer(Answer::Yes);
    app::transferToQuarterEnding(*w.session);
    // The transfer overwrites the earlier quarterly figure: item 1 goes from 10/3 to 10/10, and
    // item 2 shows that fractions such as 7.5 survive.
    EXPECT_EQ(stock(w.main()), QStringLiteral("1:10/10 2:7.5/7.5"));
    // Moves the on-hand figures to 8 and 5.5 while the quarterly ones stay, so the retrieval has
    // something to restore and cannot pass by doing nothing.
    w.main().execute(QStringLiteral("UPDATE Inventory SET Inventory_Onhand = Inventory_Onhand - 2"));
    w.ui.answer(Answer::Yes);
    app::retrieveFromQuarterEnding(*w.session);
    EXPECT_EQ(stock(w.main()), QStringLiteral("1:10/10 2:7.5/7.5"));
    const auto shown = w.ui.messages();
    // Each of the two jobs shows a question and then a report, in that order.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral(
                  "This will copy current on hand inventory to quarter ending inventory.  Are you sure ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Inventory Copy"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Inventory Was Transferred to Quarter Ending."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Quarter Transfer"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Inventory Retrieve"));
    EXPECT_EQ(shown[3].text, QStringLiteral("Inventory Was Retrieved From Quarter Ending."));
    EXPECT_EQ(shown[3].title, QStringLiteral("Quarter Retrieve"));
}

TEST(QuarterEnding, NoOrAFailureHalfwayLeavesEveryItemAsItWas)
{
    // A job answered No shows its question alone; a failing one shows the question and then an
    // error box, hence 1 and 2 messages.
    const struct {
        const char* name;
        void (*job)(Session&);
        Answer answer;
        bool fail;
        size_t messages;
    } cases[] = {
        {"transfer answered No", app::transferToQuarterEnding, Answer::No, false, 1},
        {"retrieve answered No", app::retrieveFromQuarterEnding, Answer::No, false, 1},
        {"transfer failing at the second item", app::transferToQuarterEnding, Answer::Yes, true, 2},
        {"retrieve failing at the second item", app::retrieveFromQuarterEnding, Answer::Yes, true, 2},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        for (int n = 1; n <= 3; ++n)
            addItem(w.main(), n, 1, QStringLiteral("PM"), n * 10, n);
        // The failure hits item 2 of three, so a job that updates row by row may already have
        // changed item 1. The stock can only match the snapshot if that change is undone as well.
        if (c.fail)
            test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                             QStringLiteral("OLD.Item_Number = 2"));
        // On hand is ten times the quarterly figure (1:10/1 2:20/2 3:30/3), so a copy in either
        // direction would show in the comparison.
        const QString before = stock(w.main());
        w.ui.answer(c.answer);
        c.job(*w.session);
        EXPECT_EQ(stock(w.main()), before) << c.name;
        ASSERT_EQ(w.ui.messages().size(), c.messages) << c.name;
        if (c.fail) { EXPECT_TRUE(w.ui.messages()[1].title.startsWith(QStringLiteral("Error: "))) << c.name; }
    }
}

TEST(PmIdentifierCheck, ListsOnlyCigaretteItemsWithAnotherStoredIdentifier)
{
    test::TestWorld w;
    // With no cigarette item to object to, the check reports success in a single box and asks
    // nothing.
    app::validatePmIdentifier(*w.session);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral(
                  "All cigarette items (Sales Category 1) are correctly set to Project Identifier: 'PM' "));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Cigarette 'PM' Validation"));

    w.ui.clear();
    // Of these five, 101 and 105 are reported. 102 is already 'PM', 104 is in another category,
    // and 103 has no identifier stored at all, which does not count as a wrong one.
    addItem(w.main(), 101, 1, QStringLiteral("US"), 0);
    addItem(w.main(), 102, 1, QStringLiteral("PM"), 0);
    addItem(w.main(), 103, 1, QVariant(), 0);
    addItem(w.main(), 104, 2, QStringLiteral("US"), 0);
    addItem(w.main(), 105, 1, QStringLiteral("OT"), 0);
    w.ui.answer(Answer::Yes);
    app::validatePmIdentifier(*w.session);
    const auto shown = w.ui.messages();
    // One warning question, then one box for each of the two items.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Cigarette Warning"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("WARNING: Some cigarette items (Sales Category 1) were found that are not "
                             "set to 'PM' and will not be reported in this file.  View warnings ?"));
    // The texts are sorted before the comparison, so the test does not depend on the order in
    // which the items are listed.
    QStringList items{shown[1].text, shown[2].text};
    items.sort();
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Item:  101  Item 101"), QStringLiteral("Item:  105  Item 105")}));
    EXPECT_EQ(shown[1].title, QStringLiteral("Item Not Set To 'PM'"));
}

// A stand-in update package: writes its own name into started.txt beside itself (both named in the
// script: a program of the data folder is started through its descriptor, so its $0 is no path).
void writeFakePackage(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QFileInfo at(path);
    // The script appends, so a package started twice leaves two lines and no longer matches the
    // single name the tests expect.
    f.write("#!/bin/sh\necho '" + QFile::encodeName(at.fileName()) + "' >> '" +
            QFile::encodeName(at.absolutePath()) + "/started.txt'\n");
    // Closing flushes the script to disk before it is made executable and before a test can start
    // it.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Returns what the fake packages in the folder have written, or an empty string. The folder must
// end in a slash, as the file name is appended directly.
QString startedPackages(const QString& folder, bool expectOne)
{
    // When a start is expected, the loop ends at the first text found and 10 seconds is just the
    // upper limit. When none is expected, it watches for the full 300 ms, because a single early
    // look could miss a program that is slow to write.
    QDeadlineTimer deadline(expectOne ? 10000 : 300);
    QString text;
    do {
        QFile f(folder + QStringLiteral("started.txt"));
        if (f.open(QIODevice::ReadOnly)) text = QString::fromUtf8(f.readAll()).trimmed();
        if (expectOne && !text.isEmpty()) break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return text;
}

TEST(SelfUpdate, StartsTheChosenPackageAndTheCloseBoxCancels)
{
    enum class Close { Ok, CancelButton, CloseBox };
    // An empty `started` means that nothing may run and the job must return false; `error` is the
    // text of the box expected after the question, or null for none.
    const struct {
        const char* name;
        bool version;
        Close how;
        const char* fileName; // typed into Text1 before OK; null leaves it
        const char* started;
        const char* error;
    } cases[] = {
        {"version package, OK", true, Close::Ok, nullptr, "KestrixUpdate.run", nullptr},
        {"version package, Cancel", true, Close::CancelButton, nullptr, "", nullptr},
        {"version package, close box", true, Close::CloseBox, nullptr, "", nullptr},
        {"other files, OK", false, Close::Ok, nullptr, "KestrixFiles.run", nullptr},
        {"other files, close box", false, Close::CloseBox, nullptr, "", nullptr},
        {"other files, name that is no file", false, Close::Ok, "Missing", "", "File not found"},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        w.session->settings.dataFolder = w.dataFolder();
        writeFakePackage(w.dataFolder() + QStringLiteral("KestrixUpdate.run"));
        writeFakePackage(w.dataFolder() + QStringLiteral("KestrixFiles.run"));
        w.ui.answer(Answer::Yes);
        app::UpdatePromptSetup shown;
        // Records what the prompt offers before touching it, then leaves it in the way the case
        // asks for. The setup struct serves here as a plain record of the displayed values.
        w.ui.onDialog([&](QObject& o) {
            auto& prompt = dynamic_cast<app::vistaSelect&>(o);
            shown.selectedOption = prompt.Option1->isChecked() ? 1 : prompt.Option2->isChecked() ? 2 : 3;
            shown.option2Enabled = prompt.Option2->isEnabled();
            shown.destination = prompt.Text2->text();
            shown.note = prompt.Label2->text();
            shown.fileName = prompt.Text1->text();
            // A typed name replaces the one offered, so "Missing" leads to a file that does not
            // exist and to the "File not found" box.
            if (c.fileName) prompt.Text1->setText(QString::fromLatin1(c.fileName));
            if (c.how == Close::Ok)
                prompt.Command1->click();
            else if (c.how == Close::CancelButton)
                prompt.Command2->click();
            else
                prompt.close();
            return prompt.result().ok ? 1 : 0;
        });
        const QString here = w.root() + QStringLiteral("apps");
        // The jobs take the prompt as a callable. This one shows the real dialog, which the
        // handler above then operates; the next test passes a ready answer instead.
        const auto prompt = [&](const app::UpdatePromptSetup& s) {
            return app::showUpdatePrompt(nullptr, *w.session, s);
        };
        const bool started = c.version ? app::updateToLatestVersion(*w.session, here, prompt)
                                       : app::updateOtherFiles(*w.session, here, prompt);
        EXPECT_EQ(started, *c.started != '\0') << c.name;
        EXPECT_EQ(startedPackages(w.dataFolder(), started), QString::fromLatin1(c.started)) << c.name;
        if (c.version) {
            EXPECT_EQ(shown.selectedOption, 3) << c.name;
            EXPECT_FALSE(shown.option2Enabled) << c.name;
            EXPECT_EQ(shown.destination, here) << c.name;
            EXPECT_TRUE(shown.note.startsWith(QStringLiteral("Note: Ctrl+V"))) << c.name;
        } else {
            EXPECT_EQ(shown.fileName, QStringLiteral("KestrixFiles")) << c.name;
        }
        // The clipboard belongs to the whole process and keeps text from earlier cases, so it is
        // checked just where the version package was started.
        if (started && c.version) { EXPECT_EQ(QGuiApplication::clipboard()->text(), here) << c.name; }
        const auto boxes = w.ui.messages();
        // The question is always the first box; a second one appears only with an error.
        ASSERT_EQ(boxes.size(), c.error ? 2u : 1u) << c.name;
        EXPECT_EQ(boxes[0].title, QStringLiteral("Update My Workstation")) << c.name;
        if (c.error) {
            EXPECT_EQ(boxes[1].title, QStringLiteral("Error")) << c.name;
            EXPECT_EQ(boxes[1].text, QString::fromLatin1(c.error)) << c.name;
        }
    }
}

// Every program the main menu starts from the data folder (the version package, the additional
// files, the handheld loader), x what another account of the group can put at its name: only the
// site's own program starts; anything else is told in a box naming the file and what is wrong, and
// nothing runs, here or outside.
TEST(SelfUpdate, OnlyTheSitesOwnProgramOfTheDataFolderStarts)
{
    // Giving a file to another account needs root, so without it the whole table is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    enum class Site { Version, OtherFiles, WandLoader };
    const struct {
        Site site;
        const char* name;
    } sites[] = {{Site::Version, "KestrixUpdate.run"},
                 {Site::OtherFiles, "KestrixFiles.run"},
                 {Site::WandLoader, "UC.EXE"}};
    using test::Deciding;
    // A mode of 0 means that no program of our own is written first, leaving the name free for the
    // link or pipe. Words are a part of the expected error text, and an empty string marks the
    // cases that must start.
    const struct {
        const char* what;
        std::optional<Deciding> put; // none: this account's own program of that mode
        mode_t mode;
        const char* words; // "": starts
    } puts[] = {
        {"own program, 0755", std::nullopt, 0755, ""},
        {"own program, 0700", std::nullopt, 0700, ""},
        {"another account's program", Deciding::Nobodys, 0755, "belongs to nobody (65534)"},
        {"own program its group may write", Deciding::GroupWritable, 0755, "(mode 0775)"},
        {"a link to an outside program", Deciding::LinkTo, 0, "is a link, which is not followed"},
        {"a dangling link", Deciding::Dangling, 0, "is a link, which is not followed"},
        {"a named pipe", Deciding::Fifo, 0, "it is a named pipe"},
    };
    for (const auto& site : sites)
        for (const auto& c : puts) {
            const std::string what = std::string(site.name) + ", " + c.what;
            test::TestWorld w;
            w.session->settings.dataFolder = w.dataFolder();
            QTemporaryDir outside;
            const QString name = QString::fromLatin1(site.name);
            const QString path = w.dataFolder() + name;
            // A working program outside the data folder, under the same name, serves as the link's
            // target. If a link were followed, it would leave its own started.txt there.
            writeFakePackage(outside.path() + QLatin1Char('/') + name);
            if (c.mode) {
                writeFakePackage(path);
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
            }
            // Runs after the program is written and its mode set, because the ownership and
            // group-write cases build on that file.
            if (c.put) test::plantDeciding(*c.put, path, outside.path() + QLatin1Char('/') + name);
            const bool starts = !*c.words;
            // Accepts the offered file name without opening a dialog, so the outcome depends on
            // the file alone.
            const auto prompt = [](const app::UpdatePromptSetup& s) {
                return app::UpdatePromptResult{true, false, s.fileName};
            };
            // The loader is not given an answer; the two update jobs need a Yes to get past their
            // question.
            if (site.site != Site::WandLoader) w.ui.answer(Answer::Yes);
            switch (site.site) {
            case Site::Version:
                EXPECT_EQ(app::updateToLatestVersion(*w.session, w.root(), prompt), starts) << what;
                break;
            case Site::OtherFiles:
                EXPECT_EQ(app::updateOtherFiles(*w.session, w.root(), prompt), starts) << what;
                break;
            // No result is checked for this job, so the trace file and the boxes below decide
            // whether it started.
            case Site::WandLoader:
                app::loadWandInventoryProgram(*w.session);
                break;
            }
            EXPECT_EQ(startedPackages(w.dataFolder(), starts), starts ? name : QString()) << what;
            // Watches the outside folder in every case, including those where the site's own
            // program starts.
            EXPECT_EQ(startedPackages(outside.path() + QLatin1Char('/'), false), QString()) << what;
            const auto boxes = w.ui.messages();
            if (starts) {
                // The update jobs leave their question behind even on success and the loader may
                // leave nothing, so either no box or a last box that is not an error will do.
                EXPECT_TRUE(boxes.empty() || boxes.back().title != QStringLiteral("Error")) << what;
                continue;
            }
            ASSERT_FALSE(boxes.empty()) << what;
            EXPECT_EQ(boxes.back().title, QStringLiteral("Error")) << what;
            EXPECT_TRUE(boxes.back().text.contains(path)) << what << ": " << boxes.back().text.toStdString();
            EXPECT_TRUE(boxes.back().text.contains(QString::fromLatin1(c.words)))
                << what << ": " << boxes.back().text.toStdString();
        }
}

// Checks how the command is put together without starting anything. The folder and the names are
// joined as they are, so the data folder has to end in a slash.
TEST(WandLoader, CommandLineNamesTheProgramFileAndThePort)
{
    Settings s;
    s.dataFolder = QStringLiteral("/srv/data/");
    s.wandComPort = 2;
    const app::LoaderCommand inventory = app::wandLoaderCommand(s, QStringLiteral("INVCOUNT"));
    EXPECT_EQ(inventory.program, QStringLiteral("/srv/data/UC.EXE"));
    EXPECT_EQ(inventory.arguments, (QStringList{QStringLiteral("/srv/data/INVCOUNT"), QStringLiteral("/L"),
                                                QStringLiteral("/COMPORT=2")}));
    // With no file name set, the first argument is the bare data folder and is still present, so
    // the arguments after it keep their places.
    EXPECT_EQ(app::wandLoaderCommand(s, QString()).arguments.at(0), QStringLiteral("/srv/data/"));
}

TEST(RouteSalesImport, ListsTheRouteFilesWithTheFirstSelected)
{
    test::TestWorld w;
    const QString folder = w.root() + QStringLiteral("remote/");
    QDir().mkpath(folder);
    // An empty folder and one holding just an unrelated file both leave the import disabled.
    EXPECT_FALSE(app::routeSalesFiles(folder).enabled);
    QFile(folder + QStringLiteral("orders.txt")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(app::routeSalesFiles(folder).enabled);
    // The two names differ in case on purpose. The extension matches either way, and r1 comes
    // before R2 although a plain character comparison would put the capital R first.
    for (const char* name : {"R2.RMU", "r1.rmu"})
        QFile(folder + QString::fromLatin1(name)).open(QIODevice::WriteOnly);
    const app::RouteSalesFileList list = app::routeSalesFiles(folder);
    EXPECT_TRUE(list.enabled);
    EXPECT_EQ(list.files, (QStringList{QStringLiteral("r1.rmu"), QStringLiteral("R2.RMU")}));
    EXPECT_EQ(list.selected, 0);
}

TEST(MainMenuSmallJobs, EachEntryAsksItsFirstQuestion)
{
    const struct {
        const char* entry;
        const char* title;
    } cases[] = {
        {"mnuTransI", "Inventory Copy"},
        {"mnuRestI", "Inventory Retrieve"},
        {"mnuValPro", "Cigarette 'PM' Validation"},
        {"mnuQuickAdd", "Quick Item Add"},
        {"mnuUpdateVersion", "Update My Workstation"},
        {"mnuUpdateOther", "Update My Workstation"},
    };
    test::TestWorld w;
    // The entries that start-up enables only when their files are there.
    for (const char* file : {"skus.mdb", "KestrixUpdate.run", "KestrixFiles.run"})
        w.touch(QString::fromLatin1(file));
    // The window is built after the files are in place, since that is when the entries depending
    // on them are enabled.
    app::MainMenu window(*w.session, w.root());
    for (const auto& c : cases) {
        // Clearing before each entry makes the count of one belong to that entry alone. No answer
        // is scripted, and the job must end at its question without showing a second box.
        w.ui.clear();
        window.entry(QString::fromLatin1(c.entry))->trigger();
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.entry;
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title)) << c.entry;
    }
}

TEST(SoundAtStartUp, OptionFivePreparesTheToneAndTellsOfAMissingFile)
{
    // The option is accepted in lower case: "y" prepares a player, "N" does not.
    const struct {
        const char* option5;
        bool player;
        int enableSoundBoxes;
    } cases[] = {{"N", false, 0}, {"y", true, 1}};
    for (const auto& c : cases) {
        test::TestWorld w;
        w.main().insert(QStringLiteral("Options_Other"),
                        {{QStringLiteral("ID_Number"), 5},
                         {QStringLiteral("Description"), QStringLiteral("Sound")},
                         {QStringLiteral("Option_Value"), QString::fromLatin1(c.option5)}});
        // The option is written first and the connection closed, so the menu window finds it when
        // it opens the database.
        w.session->closeMainDb();
        app::MainMenu window(*w.session, w.root());
        EXPECT_EQ(window.soundPlayer() != nullptr, c.player) << c.option5;
        EXPECT_EQ(window.entry(QStringLiteral("mnuSoundCheck"))->isEnabled(), c.player) << c.option5;
        // Counts just the boxes with this title, so other messages shown at start-up do not
        // disturb the result.
        int boxes = 0;
        for (const auto& m : w.ui.messages())
            if (m.title == QStringLiteral("Enable Sound")) {
                ++boxes;
                EXPECT_TRUE(m.text.startsWith(QStringLiteral("'Sound File' not found. File Name: ")));
            }
        EXPECT_EQ(boxes, c.enableSoundBoxes) << c.option5;
        // No sound file exists in this world, so the setting stays off even for "y", where the
        // player is there and the check entry is enabled.
        EXPECT_FALSE(w.session->settings.soundEnabled) << c.option5;
    }
}

} // namespace
} // namespace kx
