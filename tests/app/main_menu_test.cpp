#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace kx {
namespace {

TEST(MainMenuWindow, OpensReadyOnAFreshDataFolder)
{
    test::TestWorld w;
    app::MainMenu window(*w.session, w.root());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora Package"));
    EXPECT_EQ(window.objectName(), QStringLiteral("MainMenu"));
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command8",
                             "Command9"}) {
        auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isEnabled()) << name;
    }
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Command7")), nullptr);
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Software ") + versionText());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuCreatePrice"))->isEnabled());
    EXPECT_TRUE(window.entry(QStringLiteral("mnuSupport"))->isEnabled());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuPOS"))->isEnabled());
    EXPECT_NE(window.entry(QStringLiteral("mnuFutureAll")), nullptr);
    window.show();
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/MainMenu.png"));
}

TEST(MainMenuWindow, FailedStartDisablesEveryCommandButton)
{
    test::TestWorld w;
    QFile::remove(w.controlDbPath());
    app::MainMenu window(*w.session, w.root());
    for (QPushButton* b : window.findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3024"));
}

TEST(MainMenuWindow, FailedStartLeavesOnlyTheWayOutSetUpAndHelpAndHoldsNoDatabase)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE Distributor")); // the load fails once the database is open
    w.session->closeMainDb();
    app::MainMenu window(*w.session, w.root());
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3078"));
    for (const char* kept : {"mnuFileExit", "mnuWorkSetup", "mnuTrouble", "mnuAbout"})
        EXPECT_TRUE(window.entry(QString::fromLatin1(kept))->isEnabled()) << kept;
    for (const char* locked : {"mnuSetupDist", "mnuSetupOptions", "mnuUsers", "mnuClearOrders", "mnuUp", "mnuBat",
                               "mnuSupport", "mnuReportsCustomer"})
        EXPECT_FALSE(window.entry(QString::fromLatin1(locked))->isEnabled()) << locked;
    EXPECT_FALSE(w.session->mainDbOpen());
    EXPECT_NO_THROW(db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive));
}

} // namespace
} // namespace kx
