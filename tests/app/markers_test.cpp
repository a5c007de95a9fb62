/*
 * A daily-update marker file in the data folder blocks work only while someone else has the main
 * database open; the tests check that rule, the prompts that clear markers by hand and the job
 * that deletes order lines without an order. Helper processes play the other workstations: while
 * one runs, an exclusive open fails and the marker counts as live, and once it is killed the same
 * marker is stale and app::updateTest removes it. What a test sees therefore depends on whether
 * marker and holder are set up before or after the main window, whose start-up runs the same
 * check.
 */
#include "app/markers.h"
#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "support/test_world.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>

namespace kx {
namespace {

bool markerThere(const test::TestWorld& w)
{
    // The name is appended without a slash, so dataFolder() has to end with a separator.
    return QFile::exists(w.dataFolder() + QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
}

// Returns once the helper has printed "ready", so the database is already held when the caller
// goes on. The caller must keep the pointer: destroying a QProcess kills its process, and the hold
// ends with it.
std::unique_ptr<QProcess> holdMainDatabase(const test::TestWorld& w)
{
    auto p = std::make_unique<QProcess>();
    p->start(test::helperProgram(), {QStringLiteral("hold-open"), w.mainDbPath()});
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a timeout
    // the caller still gets the process.
    EXPECT_TRUE(p->waitForReadyRead(10000));
    EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    return p;
}

TEST(Markers, UpdateTestClearsAStaleMarkerAndBlocksALiveOne)
{
    test::TestWorld w;
    // Set to true beforehand, so that false afterwards proves the test resets the flag.
    w.session->settings.dailyUpdateBlocked = true;
    app::updateTest(*w.session);
    EXPECT_FALSE(w.session->settings.dailyUpdateBlocked); // no marker

    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    auto holder = holdMainDatabase(w);
    app::updateTest(*w.session);
    EXPECT_TRUE(w.session->settings.dailyUpdateBlocked);
    EXPECT_TRUE(markerThere(w));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("DAILY UPDATE IN PROGRESS\r\n\r\nMake sure everyone is out of the system and try again."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Exclusive Use Required"));
    EXPECT_EQ(w.ui.messages()[0].icon, Icon::Critical);

    holder->kill(); // a crashed daily update leaves its marker behind
    // kill() only asks for the end; without the wait the database could still be held when the
    // next test runs.
    holder->waitForFinished();
    w.ui.clear();
    app::updateTest(*w.session);
    EXPECT_FALSE(w.session->settings.dailyUpdateBlocked);
    EXPECT_FALSE(markerThere(w));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(Markers, AnIdleWorkstationCountsAsInTheDatabase)
{
    test::TestWorld w;
    app::MainMenu window(*w.session, w.root()); // started up, nothing opened since
    // The window's session keeps the database open, which is enough to refuse sole use even within
    // this process.
    EXPECT_THROW(db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive), Error);
    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    test::ScriptedInteraction otherUi;
    // The second session has its own interaction, so its message stays out of w.ui, and it takes
    // its settings from the started session instead of starting up itself.
    Session other(w.programFolder(), otherUi, w.printers);
    other.settings = w.session->settings;
    app::updateTest(other);
    EXPECT_TRUE(other.settings.dailyUpdateBlocked);
    EXPECT_TRUE(markerThere(w));
    // The workstation's own test lets go of its open for the moment it needs sole use, then holds again.
    app::updateTest(*w.session);
    // The other session still exists here, so this also shows that its blocked test left no
    // database open.
    EXPECT_FALSE(markerThere(w));
    EXPECT_TRUE(w.session->mainDbOpen());
}

TEST(Markers, ThreeRunningWorkstationsKeepAFourthFromSoleUseAndTheMarker)
{
    test::TestWorld w;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(test::helperProgram(), {QStringLiteral("workstation"), w.programFolder()});
        ASSERT_TRUE(p->waitForReadyRead(20000)) << i;
        ASSERT_EQ(p->readLine().trimmed(), QByteArray("ready")) << i;
        running.push_back(std::move(p));
    }
    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    // With the test's own session closed, only the three processes can make the exclusive open
    // fail.
    w.session->closeMainDb();
    EXPECT_THROW(db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive), Error);
    app::updateTest(*w.session);
    EXPECT_TRUE(w.session->settings.dailyUpdateBlocked);
    EXPECT_TRUE(markerThere(w));
    for (auto& p : running) {
        p->kill();
        p->waitForFinished(5000);
    }
    app::updateTest(*w.session);
    EXPECT_FALSE(markerThere(w));
}

TEST(Markers, ClearEntriesAskFirst)
{
    test::TestWorld w;
    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    w.touch(QStringLiteral("BATCH_INVOICING_IN_PROGRESS.txt"));
    w.ui.answer(Answer::No);
    app::askClearDailyUpdate(*w.session);
    EXPECT_TRUE(markerThere(w));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Clear 'Daily Update In Progess' ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Clear Entry"));
    w.ui.answer(Answer::Yes);
    app::askClearDailyUpdate(*w.session);
    EXPECT_FALSE(markerThere(w));
    w.ui.answer(Answer::Yes);
    app::askClearDailyUpdate(*w.session); // nothing there: no word
    w.ui.answer(Answer::Yes);
    app::askClearBatchInvoicing(*w.session);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Clear 'Batch Invoicing In Progess' ?"));
    EXPECT_FALSE(QFile::exists(w.dataFolder() + QStringLiteral("BATCH_INVOICING_IN_PROGRESS.txt")));
    // Four calls, four messages: clearing a marker adds none after the question.
    EXPECT_EQ(w.ui.messages().size(), 4u);
}

TEST(Markers, LiveDailyUpdateLocksTheMainWindow)
{
    test::TestWorld w;
    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    auto holder = holdMainDatabase(w);
    // Marker and holder come first because the check runs while the window is constructed.
    app::MainMenu window(*w.session, w.root());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Exclusive Use Required"));
    for (QPushButton* b : window.findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());
    // Not the set a failed start leaves: there mnuAbout stays enabled, while mnuUp, mnuSupport and
    // mnuSetupOptions are locked.
    for (const char* kept : {"mnuUp", "mnuSupport", "mnuFileExit", "mnuSetupOptions", "mnuWorkSetup"})
        EXPECT_TRUE(window.entry(QString::fromLatin1(kept))->isEnabled()) << kept;
    for (const char* locked : {"mnuBat", "mnuSetupDist", "mnuUsers", "mnuAbout"})
        EXPECT_FALSE(window.entry(QString::fromLatin1(locked))->isEnabled()) << locked;
}

TEST(Markers, MainButtonRunsTheTestFirst)
{
    test::TestWorld w;
    // Declared before the window because the registered callback keeps a reference to it.
    int opened = 0; // the customer window stands in for its area
    app::MainMenu window(*w.session, w.root(), nullptr, [&opened](common::WindowRegistry& r) {
        r.add(QStringLiteral("CustMain"), [&opened](QWidget*, Session&) {
            ++opened;
            return common::AfterWindow::Nothing;
        });
    });
    // Created after start-up, which therefore found no marker and left the button enabled; only
    // the click can discover the update.
    w.touch(QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"));
    auto holder = holdMainDatabase(w);
    window.Command1->click();
    EXPECT_TRUE(w.session->settings.dailyUpdateBlocked);
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Exclusive Use Required"));
    EXPECT_EQ(opened, 0);
}

} // namespace
} // namespace kx

namespace kx {
namespace {

TEST(MainMenuJobs, ClearOrderEntryScreenDeletesOnlyLinesOfNoOrder)
{
    test::TestWorld w;
    int line = 0;
    for (int n : {0, 0, 1001})
        w.main().insert(QStringLiteral("Order_Detail"),
                        {{QStringLiteral("Order_Number"), n}, {QStringLiteral("Line_Number"), ++line}});
    w.session->closeMainDb();
    app::MainMenu window(*w.session, w.root());
    for (int run = 0; run < 2; ++run) { // the second run finds nothing and still says it is done
        window.entry(QStringLiteral("mnuClearOrders"))->trigger();
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Processing Complete"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Clear Order Entry Screen"));
    }
    const auto left = w.main().rows(QStringLiteral("SELECT Order_Number FROM Order_Detail"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].value(QStringLiteral("Order_Number")).toInt(), 1001);
}

} // namespace
} // namespace kx
