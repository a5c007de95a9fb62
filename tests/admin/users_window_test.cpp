/*
 * Works the user window as a person would, with clicks, keys and edits in the grid, and compares
 * what the window shows with what is stored. Messages and questions go to the test world's user
 * interface, so an answer has to be set before the click or key that raises the question. The
 * permission test is one long sequence: a user must be selected before the panel opens, and a
 * screen chosen before its boxes can be changed and saved. Each step there relies on the state the
 * step before it left behind.
 */
#include "admin/password_hash.h"
#include "admin/ui/users.h"
#include "app/ui/MainMenu.h"
#include "users_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using admin::users;

// Sends real key presses, so the box behaves as it does under typing; setText would not send the
// textEdited signal.
void typeInto(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// Finds a user's row by the exact ID shown, or gives -1 if there is none. The table has no item at
// row -1, so check the result where the user may be missing.
int rowOf(const users& window, const QString& id)
{
    for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
        if (window.DBGrid1->item(r, users::ColId)->text() == id) return r;
    return -1;
}

// A click on a check box's square.
void tick(QCheckBox* box)
{
    // Aims near the left edge, because a check box reacts only on its square and label; the middle
    // of a wide box may lie beyond them.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Chooses a screen in the permission list as a user does, with the keyboard.
void chooseScreen(users& window, const QString& description)
{
    const int target = window.Combo1->findText(description);
    // Entry 0 is the prompt and -1 means not found, so neither will do. A failed assertion leaves
    // only this helper, and the calling test goes on.
    ASSERT_GT(target, 0);
    window.Combo1->setFocus();
    // Goes down one entry at a time, so the window also sees each screen on the way to the chosen
    // one.
    while (window.Combo1->currentIndex() < target)
        QTest::keyClick(window.Combo1, Qt::Key_Down);
    QCoreApplication::processEvents(); // lays out the boxes just shown
}

TEST(UsersWindow, AddsAUserWithAHashedPassword)
{
    test::TestWorld w;
    users window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("User Information"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(users::ColPassword));
    EXPECT_EQ(window.DBGrid1->item(0, users::ColPassword)->text(), QString()); // never shown
    EXPECT_EQ(window.Text5->text(), QStringLiteral("0"));
    EXPECT_FALSE(window.mnuOptions->menuAction()->isEnabled()); // no ePick folder
    EXPECT_EQ(window.Text1->echoMode(), QLineEdit::Password);

    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // All the boxes but the level are empty, and the password is the one complained about, as in
    // addUser's order of checks.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please enter a User Password"));

    typeInto(window.Text3, QStringLiteral("bob"));
    typeInto(window.Text1, QStringLiteral("pw1"));
    typeInto(window.Text4, QStringLiteral("Bob Smith"));
    typeInto(window.Text2, QStringLiteral("12"));
    // 150 lies between 99 and 999, where no level is valid. The other entries are good, so only
    // the level can be refused.
    typeInto(window.Text5, QStringLiteral("150"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Valid Entries: -2 thru 99 (999)"));
    typeInto(window.Text5, QStringLiteral("5"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // Still the two earlier messages: a user who is accepted brings none.
    EXPECT_EQ(w.ui.messages().size(), 2u);
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    const int row = rowOf(window, QStringLiteral("bob"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.DBGrid1->item(row, users::ColNumber)->text(), QStringLiteral("12"));
    EXPECT_EQ(window.DBGrid1->item(row, users::ColPassword)->text(), QString());
    const auto stored = admin::findUserById(w.main(), QStringLiteral("BOB"));
    EXPECT_TRUE(admin::isSecretHash(stored->password));
    EXPECT_TRUE(admin::userPasswordMatches(stored->password, QStringLiteral("PW1")));
    // After an add the boxes are ready for the next user, with the level back at 0.
    EXPECT_TRUE(window.Text3->text().isEmpty());
    EXPECT_EQ(window.Text5->text(), QStringLiteral("0"));
    test::saveShot(window, QStringLiteral("users"));
}

TEST(UsersWindow, ListEditsAndDeletes)
{
    test::TestWorld w;
    test::addUserRow(w, 12, QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("OLD"),
                     QStringLiteral("5"));
    // The row is added before the window is built, so that the list has it from the start.
    users window(*w.session);
    const int row = rowOf(window, QStringLiteral("BOB"));
    window.DBGrid1->item(row, users::ColPassword)->setText(QStringLiteral("new1"));
    // Setting the cell stores the password at once, hashed, and the window then blanks the cell so
    // the typed text doesn't stay on screen.
    EXPECT_EQ(window.DBGrid1->item(row, users::ColPassword)->text(), QString());
    EXPECT_TRUE(admin::userPasswordMatches(admin::findUserById(w.main(), QStringLiteral("BOB"))->password,
                                           QStringLiteral("NEW1")));
    window.DBGrid1->item(row, users::ColNumber)->setText(QStringLiteral("abc"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non-Numeric User Number"));
    EXPECT_EQ(window.DBGrid1->item(row, users::ColNumber)->text(), QStringLiteral("12")); // undone

    // The device PIN is set in its column and shown only as set.
    const auto pin = [&] { return admin::findUserById(w.main(), QStringLiteral("BOB"))->devicePin; };
    EXPECT_EQ(window.DBGrid1->item(row, users::ColPin)->text(), QString());
    window.DBGrid1->item(row, users::ColPin)->setText(QStringLiteral("2468"));
    EXPECT_EQ(pin(), QStringLiteral("2468"));
    // Putting the mask in the cell changes the item once more. The stored PIN is still 2468 by
    // then, so the mask must not be taken for an entry.
    EXPECT_EQ(window.DBGrid1->item(row, users::ColPin)->text(), users::pinMask);
    // The letter makes the entry invalid: the old PIN stays and the cell goes back to the mask,
    // not to the refused text.
    window.DBGrid1->item(row, users::ColPin)->setText(QStringLiteral("24x8"));
    EXPECT_EQ(pin(), QStringLiteral("2468"));
    EXPECT_EQ(window.DBGrid1->item(row, users::ColPin)->text(), users::pinMask);
    window.DBGrid1->item(row, users::ColPin)->setText(QString());
    EXPECT_EQ(pin(), QString());

    window.DBGrid1->selectRow(row);
    window.DBGrid1->setFocus();
    // Set beforehand, as the question comes up while the key press is still being handled.
    w.ui.answer(Answer::Yes);
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Delete User BOB ?"));
    EXPECT_FALSE(admin::findUserById(w.main(), QStringLiteral("BOB")));
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
}

TEST(UsersWindow, BelowTheSuperAdministratorTheListIsOnlyShown)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    s.securityOn = true;
    // 99 is the highest level below 999, so this is the closest a user can come without getting
    // the super administrator's rights.
    s.signedOnSecurityLevel = 99;
    // With a folder set, the menu is enabled even at level 99; it doesn't depend on the super
    // administrator's level.
    s.ePickPath = w.root();
    users window(*w.session);
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(users::ColPassword));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(users::ColSecurity));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(users::ColPin));
    EXPECT_TRUE(window.mnuOptions->menuAction()->isEnabled());

    s.signedOnSecurityLevel = 999;
    // A second window is built after the level is raised, and only this one is checked from here
    // on.
    users full(*w.session);
    EXPECT_TRUE(full.Command2->isEnabled());
    EXPECT_FALSE(full.DBGrid1->isColumnHidden(users::ColSecurity));
}

TEST(UsersWindow, PermissionPanelWithholdsAndGivesBack)
{
    test::TestWorld w;
    test::addUserRow(w, 12, QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("PW1"),
                     QStringLiteral("5"));
    users window(*w.session);
    window.show(); // the panel's buttons get their places when the window is laid out
    EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("Select a Permission Form"));
    // The prompt and six screens.
    EXPECT_EQ(window.Combo1->count(), 7);

    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a User"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("No Selection"));
    // isHidden() tells whether the frame itself is hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(window.Frame3->isHidden());

    window.DBGrid1->selectRow(rowOf(window, QStringLiteral("BOB")));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_FALSE(window.Frame3->isHidden());
    EXPECT_EQ(window.Label6->text(), QStringLiteral("12: Bob"));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a Permission Form"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Selection Form"));

    chooseScreen(window, QStringLiteral("Customers"));
    EXPECT_TRUE(window.Command5->isEnabled());
    // This screen uses the boxes up to 10; those after it stay hidden.
    EXPECT_FALSE(window.chkElement[10]->isHidden());
    EXPECT_TRUE(window.chkElement[11]->isHidden());
    EXPECT_EQ(window.chkElement[4]->text(), QStringLiteral("Menu: Add New Customer"));
    // Bob has no permission rows yet, and a box without a row shows as ticked: a permission counts
    // as given until it is withheld.
    EXPECT_TRUE(window.chkElement[4]->isChecked());
    test::saveShot(window, QStringLiteral("users_permissions"));
    tick(window.chkElement[4]);
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("OK to save new permissions ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Save Permissions"));
    // Unticking one box must leave one row with permission 0. It is stored under the form name
    // CustMain, not under the description picked from the list.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Users_Permissions WHERE UserNumber = 12 AND "
                                         "FormName = 'CustMain' AND ElementName = 'Menu: Add New Customer' "
                                         "AND Permission = 0"))
                  .toInt(),
              1);
    // The panel starts over, still open.
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    EXPECT_FALSE(window.Command5->isEnabled());
    EXPECT_TRUE(window.chkElement[1]->isHidden());

    // Choosing the screen again fills the boxes from the table, so this shows that the saved
    // refusal is read back.
    chooseScreen(window, QStringLiteral("Customers"));
    EXPECT_FALSE(window.chkElement[4]->isChecked());
    tick(window.chkElement[4]);
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    // Giving a permission back removes its row instead of storing another value, so the table is
    // empty again.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Users_Permissions")).toInt(), 0);

    // Leaving while the panel is open asks first.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("OK to exit Users ?  Make sure to save changes first."));
    // No new answer was set for this question, and the window must stay open.
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    EXPECT_TRUE(window.Frame3->isHidden());
    // The count is taken after the panel is closed, to show that leaving now asks nothing.
    const size_t asked = w.ui.messages().size();
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().size(), asked);
    EXPECT_FALSE(window.isVisible());
}

TEST(UsersWindow, OpensFromTheSetupMenu)
{
    test::TestWorld w;
    app::MainMenu menu(*w.session, w.root());
    QString opened;
    // Must be in place before the menu entry is triggered. It keeps the dialog's name instead of
    // casting it, so a wrong window shows up by name in the failed check.
    w.ui.onDialog([&](QObject& d) {
        opened = d.objectName();
        return 0;
    });
    menu.entry(QStringLiteral("mnuUsers"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("users"));
}

} // namespace
} // namespace kx
