/*
 * Tests the three password windows by typing into them and pressing their buttons, then checks the
 * outcome each one hands to its caller. That outcome differs: one window reports whether it
 * accepted, one whether an override was granted, and one only passes on the text. The codes they
 * compare with are loaded into the session before any window is built.
 */
#include "admin/installation_secrets.h"
#include "admin/password_checks.h"
#include "admin/ui/frmPassword.h"
#include "admin/ui/frmPassword2.h"
#include "admin/ui/passwordPrompt.h"
#include "users_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// The base class is complete before this constructor body runs, so the session and the database
// can already be used to load the codes.
struct PromptWorld : test::TestWorld {
    PromptWorld() { admin::loadInstallationSecrets(session->settings, main()); }
};

TEST(PasswordWindows, AuthorizationForTheSalesFigures)
{
    PromptWorld w;
    admin::frmPassword window(*w.session);
    window.fromWhere = QStringLiteral("sales");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Authorization"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Password:"));
    EXPECT_EQ(window.Text1->maxLength(), 10);
    EXPECT_EQ(window.Text1->echoMode(), QLineEdit::Password);
    test::saveShot(window, QStringLiteral("frmPassword"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid entry - Length = 0 characters"));
    QTest::keyClicks(window.Text1, QStringLiteral("53907"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid password"));
    EXPECT_FALSE(window.accepted());
    // Text left over from the refused try would count towards the limit of 10 characters and cut
    // short the next entry, which needs all ten.
    window.Text1->clear();
    QTest::keyClicks(window.Text1, QStringLiteral("6081972630"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(window.accepted());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(PasswordWindows, ManagerOverrideTakesTheSitePasswordToo)
{
    PromptWorld w;
    // The site password is the quoted first field of the line. Its five characters just fit the
    // limit of the box.
    w.touch(QStringLiteral("mgr.inf"), QStringLiteral("\"Site7\",x\r\n"));
    admin::frmPassword2 window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manager Override"));
    EXPECT_EQ(window.Text1->maxLength(), 5);
    test::saveShot(window, QStringLiteral("frmPassword2"));
    QTest::keyClicks(window.Text1, QStringLiteral("Site7"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(window.overrideGranted());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Manager Override Successful"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Manager Override*"));

    admin::frmPassword2 cancelled(*w.session);
    QTest::keyClicks(cancelled.Text1, QStringLiteral("53907"));
    QTest::mouseClick(cancelled.Command2, Qt::LeftButton);
    // Typing alone grants nothing; leaving through Command2 ends the window without an override.
    EXPECT_FALSE(cancelled.overrideGranted());
}

TEST(PasswordWindows, SupportPasswordBoxGivesTheTrimmedEntry)
{
    PromptWorld w;
    admin::passwordPrompt window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Support Password"));
    window.setWindowTitle(QStringLiteral("Past Due Account Authorization"));
    window.Label1->setText(QStringLiteral("Authorization required for past due account."));
    test::saveShot(window, QStringLiteral("passwordPrompt"));
    QTest::keyClicks(window.Text1, QStringLiteral(" %qert "));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(window.supportPasswordEntered, QStringLiteral("%qert"));
    EXPECT_TRUE(admin::supportPasswordAccepted(w.session->settings, window.supportPasswordEntered));

    admin::passwordPrompt empty;
    QTest::mouseClick(empty.Command1, Qt::LeftButton);
    EXPECT_EQ(empty.supportPasswordEntered, QString());
    // An empty entry also closes the window as accepted, so a caller has to check the text and
    // cannot go by the result.
    EXPECT_EQ(empty.result(), QDialog::Accepted);
}

} // namespace
} // namespace kx
