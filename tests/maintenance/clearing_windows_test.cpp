/*
 * Clicks through the clearing menu and the run windows it opens, and checks what the user is told
 * and what happens next. The menu tests centre on the step before the daily update: a copy to an
 * alternate folder is offered, skipped or found impossible, and a counter shows whether the update
 * opened. The run window tests use the real runs on the small shop of the fixture. Answers are
 * queued before the click that needs them, since a click returns after its whole run.
 */
#include "clearing_fixture.h"
#include "common/ui/window_registry.h"
#include "maintenance/server_copy.h"
#include "maintenance/ui/Clear.h"
#include "maintenance/ui/clearing_windows.h"
#include "maintenance/ui/maintenance_windows.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// The clearing menu over a registry that holds its run windows and a stand-in daily update window.
struct MenuWorld : test::ClearingWorld {
    // The menu window is given the address of this registry, so the world must be declared before
    // the window and outlive it.
    common::WindowRegistry registry;
    int dailyUpdates = 0;
    MenuWorld()
    {
        maintenance::registerMaintenanceWindows(registry);
        registry.add(QStringLiteral("UpdateChoose"), [this](QWidget*, Session&) {
            ++dailyUpdates;
            return common::AfterWindow::Nothing;
        });
        QDir().mkpath(root() + QStringLiteral("alt"));
        session->settings.altServerPath = root() + QStringLiteral("alt/");
    }
};

TEST(ClearWindow, TheDailyUpdateOpensAfterTheCopyQuestionWhateverItsOutcome)
{
    // The three outcomes of the question: no copy wanted, a copy refused because one of the same
    // date is there, and a copy made.
    const struct {
        const char* what;
        Answer copy;
        bool sameDayCopy;
        const char* folder;
        QStringList titles; // after the question
    } cases[] = {
        {"No to the copy", Answer::No, false, "alt/", {}},
        {"a copy of the same date", Answer::Yes, true, "alt/", {QStringLiteral("File Not Copied")}},
        {"a copy made", Answer::Yes, false, "alt/", {QStringLiteral("Copy File")}},
    };
    for (const auto& c : cases) {
        MenuWorld w;
        maintenance::Clear window(*w.session, &w.registry);
        window.show();
        // Where no copy can be made from this database there is no question to test, so the case
        // checks the direct way to the update and ends.
        if (!maintenance::serverCopyPossible(*w.session)) {
            window.Command2->click(); // nothing to copy: straight to the daily update
            EXPECT_TRUE(w.ui.messages().empty());
            EXPECT_EQ(w.dailyUpdates, 1);
            continue;
        }
        w.session->settings.altServerPath = w.root() + QString::fromLatin1(c.folder);
        // The file is written now and so bears today's date, which is what makes the run refuse to
        // copy over it.
        if (c.sameDayCopy) w.touch(QStringLiteral("../alt/Kestrix_copy.mdb"), QStringLiteral("today's"));
        w.ui.answer(c.copy);
        window.Command2->click();
        const auto shown = w.ui.messages();
        // The question and the expected messages after it; the count must hold before the list is
        // indexed.
        ASSERT_EQ(shown.size(), 1u + c.titles.size()) << c.what;
        EXPECT_EQ(shown[0].text, QStringLiteral("Copy file to alternate server (") +
                                     w.session->settings.altServerPath +
                                     QStringLiteral(") before proceeding ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Copy to Alt Server"));
        // Shifted by one, because the question itself is the first message.
        for (qsizetype i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(shown[i + 1].title, c.titles[i]) << c.what;
        EXPECT_EQ(w.dailyUpdates, 1) << c.what;
        // The menu must be usable again once the update has returned, with its notice hidden.
        EXPECT_TRUE(window.Command3->isEnabled()) << c.what;
        EXPECT_FALSE(window.Label2->isVisible()) << c.what;
        // Opening the copy and counting the four items of the fixture shows that it is a working
        // database and not just a file of the right name.
        if (c.titles == QStringList{QStringLiteral("Copy File")}) {
            EXPECT_EQ(db::Database::open(w.root() + QStringLiteral("alt/Kestrix_copy.mdb"))
                          ->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory"))
                          .toInt(),
                      4);
        }
    }
}

// Every place a copy could land when the folder is taken for the root or the current folder.
bool aCopyAnywhere(const test::TestWorld& w)
{
    // The alternate folder itself is not searched here, so a test that uses one has to look into
    // it separately.
    for (const QString& folder : {QStringLiteral("/"), QDir::currentPath() + QLatin1Char('/'), w.root(),
                                  w.dataFolder(), w.programFolder()})
        if (QFileInfo::exists(folder + maintenance::serverCopyName())) return true;
    return false;
}

TEST(ClearWindow, WithoutAnAlternateFolderTheDailyUpdateOpensWithoutAQuestionOrACopy)
{
    MenuWorld w;
    // The setting is emptied before the window is built, so neither the window nor the click sees
    // the folder the world had set.
    w.session->settings.altServerPath.clear(); // as a new installation's empty setting loads
    maintenance::Clear window(*w.session, &w.registry);
    window.show();
    window.Command2->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.unscripted(), 0);
    EXPECT_EQ(w.dailyUpdates, 1);
    EXPECT_FALSE(aCopyAnywhere(w));
}

// A folder this workstation cannot write into. A test run with the rights to write anywhere (root) is
// given the kernel settings' folder of the process file system, where nobody creates files and whose
// entries stay as they are while other processes come and go.
QString unwritableFolder(const test::TestWorld& w)
{
    const QString folder = w.root() + QStringLiteral("readonly/");
    QDir().mkpath(folder);
    // Reading and entering stay allowed, so the folder is still found and can be listed; writing
    // alone is refused.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    QFile probe(folder + QStringLiteral("probe"));
    // Creating a file is the real test, since permissions do not bind root. If it fails, the
    // folder serves its purpose; if it succeeds, the probe is removed and the other folder is
    // used.
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return folder;
    probe.remove();
    return QStringLiteral("/proc/sys/");
}

TEST(ClearWindow, AnAlternateFolderThatCannotTakeTheCopyIsToldBeforeTheDailyUpdate)
{
    // Each kind of folder is tried with its reason. A plain file in the folder's place is reported
    // like a missing folder, not like one that cannot be written to.
    const struct {
        const char* what;
        const char* folder; // nullptr: an unwritable one
        const char* reason;
        Answer carryOn;
    } cases[] = {
        {"a missing folder, going on", "gone/", "cannot be found", Answer::Yes},
        {"a missing folder, stopping", "gone/", "cannot be found", Answer::No},
        {"a file in the folder's place", "alt/file/", "cannot be found", Answer::Yes},
        {"a read-only folder, going on", nullptr, "cannot be written to", Answer::Yes},
        {"a read-only folder, stopping", nullptr, "cannot be written to", Answer::No},
    };
    for (const auto& c : cases) {
        MenuWorld w;
        maintenance::Clear window(*w.session, &w.registry);
        window.show();
        // This leaves the whole test and not just the case, as the answer does not depend on the
        // folder.
        if (!maintenance::serverCopyPossible(*w.session)) GTEST_SKIP() << "the database is on a server";
        w.touch(QStringLiteral("../alt/file"));
        // The unwritable folder depends on the rights of the test run, so it is chosen here and
        // not in the table.
        const QString folder = c.folder ? w.root() + QString::fromLatin1(c.folder) : unwritableFolder(w);
        // Hidden and system entries are included, so a partial or temporary file left by an
        // attempt would show as well. For a missing folder both lists are empty.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        // The window already exists, so the click has to use the setting as it is then and not one
        // kept from its construction.
        w.session->settings.altServerPath = folder;
        w.ui.answer(c.carryOn);
        window.Command2->click();
        const auto shown = w.ui.messages();
        // One message in all: this question takes the place of the offer to copy, and nothing
        // follows it.
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].text, QStringLiteral("The alternate server folder (") + folder +
                                     QStringLiteral(") ") + QString::fromLatin1(c.reason) +
                                     QStringLiteral(", so no copy can be made. Continue to the daily "
                                                    "update without a copy ?"))
            << c.what;
        EXPECT_EQ(shown[0].title, QStringLiteral("Copy to Alt Server")) << c.what;
        EXPECT_EQ(shown[0].buttons, Buttons::YesNo) << c.what;
        // Yes goes on to the update without a copy; No stays in the menu.
        EXPECT_EQ(w.dailyUpdates, c.carryOn == Answer::Yes ? 1 : 0) << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before) << c.what;
        EXPECT_FALSE(aCopyAnywhere(w)) << c.what;
        // After either answer the button can be used again, for instance once the folder has been
        // put right.
        EXPECT_TRUE(window.Command2->isEnabled()) << c.what;
    }
}

TEST(ClearWindow, EachRunButtonOpensItsWindowAndMainMenuCloses)
{
    MenuWorld w;
    maintenance::Clear window(*w.session, &w.registry);
    window.show();
    // The order of the buttons is the order of the names expected below: week, month, year,
    // quarter.
    for (QPushButton* b : {window.Command3, window.Command4, window.Command5, window.Command6})
        b->click();
    QStringList opened;
    // The transcript takes in opened windows as well as messages, so an exact match also shows
    // that no question came between them.
    for (const auto& s : w.ui.transcript())
        opened << s.text;
    EXPECT_EQ(opened, (QStringList{QStringLiteral("wkclear"), QStringLiteral("moclear"),
                                   QStringLiteral("yrclear"), QStringLiteral("qtclear")}));
    EXPECT_EQ(w.dailyUpdates, 0);
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
}

// Enter in a clearing window is Cancel, and the weekly run's question defaults to No: no run starts
// without a deliberate "O&K" and Yes.
TEST(ClearingWindows, EnterIsCancelAndTheWeeklyQuestionDefaultsToNo)
{
    test::ClearingWorld w;
    maintenance::wkclear week(*w.session);
    maintenance::moclear month(*w.session);
    maintenance::yrclear year(*w.session);
    // The windows are of different types and are reached through their common base, which lets one
    // loop serve them.
    for (maintenance::ClearingWindow* window :
         std::initializer_list<maintenance::ClearingWindow*>{&week, &month, &year}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->activateWindow();
        // Keyboard focus follows activation, so a key sent earlier might miss the widget that
        // Enter would reach for a user.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // If no widget has the focus, the key goes to the window itself.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
        // The result tells a cancelled window from one that closed after its run; both are hidden.
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
    // Checked before the weekly question is raised: the three Enter keys have asked and told
    // nothing.
    EXPECT_TRUE(w.ui.transcript().empty());
    week.show();
    w.ui.answer(Answer::No);
    week.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Weekly Update"));
    // The queued No does not prove the default, so the default is read from the recorded message.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
}

TEST(ClearingWindows, ARefusedWeeklyRunKeepsTheWindowAndADoneRunClosesIt)
{
    test::ClearingWorld w;
    maintenance::wkclear window(*w.session);
    window.show();
    // After a No the window stays open with its label showing, ready for the second click below.
    w.ui.answer(Answer::No);
    window.Command1->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Label2->isVisible());
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
    // The label was set during the run and can still be read, because closing hides the window and
    // the object lives until the test ends.
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Processing Occurring ... "));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Weekly totals have been cleared."));
}

TEST(ClearingWindows, TheOtherRunsCloseAfterTheirRun)
{
    test::ClearingWorld w;
    maintenance::moclear month(*w.session);
    // The month window starts with its option off, so the run below is made without it.
    EXPECT_FALSE(month.Check1->isChecked());
    maintenance::qtclear quarter(*w.session);
    maintenance::yrclear year(*w.session);
    // The order here sets the order of the three texts compared below.
    for (maintenance::ClearingWindow* window :
         std::initializer_list<maintenance::ClearingWindow*>{&month, &quarter, &year}) {
        window->show();
        // No answer is queued: unlike the weekly run, these start at once, and each leaves just
        // its closing message.
        window->Command1->click();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    QStringList texts;
    for (const auto& m : w.ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Monthly totals have been cleared."),
                                  QStringLiteral("Quarterly inventory levels have been copied."),
                                  QStringLiteral("Yearly totals have been cleared")}));
    EXPECT_EQ(quarter.Label1->text(), QStringLiteral("Processing Occurring"));
}

} // namespace
} // namespace kx
