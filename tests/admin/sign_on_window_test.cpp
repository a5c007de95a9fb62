/*
 * Drives the sign-on and confirmation windows with simulated keys and clicks, and checks what the
 * main menu leaves enabled afterwards. Building a MainMenu runs start-up, which opens the sign-on
 * window when security is on; a handler given to ui.onDialog plays the user, so it has to be
 * registered before the menu is built. Two tests create their window directly instead, to watch it
 * stay open through a failure. The result shows in the recorded transcript, the session settings
 * and the state of the widgets.
 */
#include "admin/ui/signon.h"
#include "admin/ui/signonConfirm.h"
#include "app/main_menu_elements.h"
#include "app/ui/MainMenu.h"
#include "users_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// Security is on and there is one user, of level 0. The main database is closed at the end, so the
// session does not hold it open when a test begins; the exclusive open in the database failure
// test relies on that.
struct SecureWorld : test::TestWorld {
    SecureWorld()
    {
        test::securityOn(*this);
        test::addUserRow(*this, 12, QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("PW1"),
                         QStringLiteral("0"));
        session->closeMainDb();
    }
};

void typeInto(QLineEdit* box, const QString& text)
{
    // Key clicks add to what the box holds: without the clear, a second attempt would type "pw1"
    // after the "pw2" already there.
    box->clear();
    QTest::keyClicks(box, text);
}

TEST(SignOnWindow, StartUpWithSecurityShowsItAndTheLevelFollows)
{
    SecureWorld w;
    w.ui.onDialog([](QObject& d) {
        auto* window = qobject_cast<admin::signon*>(&d);
        // A fatal ASSERT cannot be used in a lambda that returns a value, so the null case is
        // reported here and left by the next line.
        EXPECT_NE(window, nullptr);
        if (!window) return 0;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Sign-On"));
        EXPECT_EQ(window->Command1->text(), QStringLiteral("&OK"));
        EXPECT_EQ(window->Command2->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(window->Text1->echoMode(), QLineEdit::Password);
        test::saveShot(*window, QStringLiteral("signon"));
        typeInto(window->Text2, QStringLiteral("bob"));
        typeInto(window->Text1, QStringLiteral("pw2"));
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        EXPECT_FALSE(window->result() == QDialog::Accepted); // wrong password: the window stays
        typeInto(window->Text1, QStringLiteral("pw1"));
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        // The handler stands in for the user and hands back the window's own result, which
        // start-up then sees as the outcome of the dialog.
        return window->result();
    });
    app::MainMenu menu(*w.session, w.root());
    const auto& shown = w.ui.transcript();
    // Guards the indexing below. The order matters: the window, then the refusal of the first
    // password, then the greeting.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(shown[0].text, QStringLiteral("signon"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid Password"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Sign-on Complete"));
    EXPECT_EQ(w.session->settings.signedOnSecurityLevel, 0);
    // Level 0: the buttons and Reports, not Edit, Setup, Utilities or Options.
    EXPECT_TRUE(app::usable(menu.startupState(), QStringLiteral("Command1")));
    EXPECT_TRUE(menu.entry(QStringLiteral("mnuReports"))->isEnabled());
    for (const char* name : {"mnuConfig", "mnuSetup", "mnuUtil", "mnuSetupOptions", "mnuUsers"})
        EXPECT_FALSE(menu.entry(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST(SignOnWindow, CancelledSignOnLeavesOnlyFileExitAndHelp)
{
    SecureWorld w;
    w.ui.onDialog([](QObject& d) {
        auto* window = qobject_cast<admin::signon*>(&d);
        QTest::mouseClick(window->Command2, Qt::LeftButton);
        return window->result();
    });
    app::MainMenu menu(*w.session, w.root());
    // Cancel gives no message and leaves the level at -3, the value the menu reads as signed off.
    EXPECT_EQ(w.session->settings.signedOnSecurityLevel, -3);
    EXPECT_TRUE(w.session->settings.lockItemFields);
    EXPECT_TRUE(w.ui.messages().empty());
    // Walks the buttons the window really has instead of a list of names, so a button added later
    // is covered too.
    for (QPushButton* b : menu.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (const char* name : {"mnuFile", "mnuFileExit", "mnuHelp", "mnuAbout", "mnuTrouble"})
        EXPECT_TRUE(menu.entry(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"mnuConfig", "mnuReports", "mnuSetup", "mnuUtil"})
        EXPECT_FALSE(menu.entry(QString::fromLatin1(name))->isEnabled()) << name;
    test::saveShot(menu, QStringLiteral("MainMenu_signed_off"));
}

TEST(SignOnWindow, ADatabaseFailureIsToldAndTheWindowStays)
{
    SecureWorld w;
    w.session->settings.signedOnSecurityLevel = -3; // as start-up leaves it before the window
    admin::signon window(*w.session);
    window.show();
    // While this handle lives, the session cannot open the database, so the click fails before any
    // password is compared.
    auto other = db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive); // sole use elsewhere
    typeInto(window.Text2, QStringLiteral("bob"));
    typeInto(window.Text1, QStringLiteral("pw1"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // The failure is told in a box with the error number as its title; it must neither close the
    // window nor change the level.
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3045"));
    EXPECT_FALSE(w.ui.messages()[0].text.isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(w.session->settings.signedOnSecurityLevel, -3);

    other.reset(); // free again: the same window signs the user on
    // Nothing is typed again: both boxes kept their text through the failure, so one more click is
    // enough.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Sign-on Complete"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(w.session->settings.signedOnSecurityLevel, 0);
}

// Start-up decides from its own table of the window's elements; it must say what the window shows.
TEST(SignOnWindow, MainMenuElementTableMatchesTheWindow)
{
    test::TestWorld w;
    app::MainMenu menu(*w.session, w.root());
    // Buttons and menu entries are compared by name and caption; elements of other kinds are
    // passed over.
    for (const app::MainMenuElement& e : app::mainMenuElements()) {
        if (e.kind == app::ElementKind::Button) {
            auto* b = menu.findChild<QPushButton*>(e.name);
            ASSERT_NE(b, nullptr) << e.name.toStdString();
            EXPECT_EQ(b->text(), e.caption) << e.name.toStdString();
        } else if (e.kind == app::ElementKind::Menu) {
            QAction* a = menu.entry(e.name);
            ASSERT_NE(a, nullptr) << e.name.toStdString();
            EXPECT_EQ(a->text(), e.caption) << e.name.toStdString();
        }
    }
}

TEST(SignOnConfirmWindow, OnlyAConfirmationClosesIt)
{
    SecureWorld w;
    test::addUserRow(w, 20, QStringLiteral("BOSS"), QStringLiteral("Boss"), QStringLiteral("B99"),
                     QStringLiteral("99"));
    // The signed-on user is written straight into the settings, without a sign-on. BOSS is someone
    // else and so has to pass as an administrator of level 99.
    w.session->settings.signedOnUserId = QStringLiteral("BOB");
    w.session->settings.signedOnPassword = QStringLiteral("PW1");
    admin::signonConfirm window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sign-On (CONFIRMATION)"));
    EXPECT_EQ(window.Command1->text(), QStringLiteral("Confirm"));
    test::saveShot(window, QStringLiteral("signonConfirm"));
    window.show();
    // Escape and close() would both dismiss an ordinary QDialog. This window has to ignore them,
    // or a confirmation could be skipped.
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    EXPECT_TRUE(window.isVisible());
    typeInto(window.Text2, QStringLiteral("BOSS"));
    typeInto(window.Text1, QStringLiteral("B98"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Password"));
    // Only the password is typed anew; the ID box still holds BOSS after the refusal.
    typeInto(window.Text1, QStringLiteral("b99"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
} // namespace kx
