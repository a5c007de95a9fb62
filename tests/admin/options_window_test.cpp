/*
 * Drives the options window, and the dialogs it opens, through their real widgets, then checks
 * both what the widgets show and what was stored in the database. Each window test builds its own
 * TestWorld and hands that world's session to the window, so settings that matter at construction
 * are set on the session first. The window starts out locked, and the tests that need the grid or
 * the guarded menu entries unlock it before going on. Answers and dialog handlers are put on w.ui
 * before the click that needs them, because the click returns only after the dialog is over. The
 * closing test needs no window and checks how the option definitions shown by the lookup are put
 * together.
 */
#include "admin/flag_files.h"
#include "admin/installation_secrets.h"
#include "admin/ui/InstallationCodes.h"
#include "admin/ui/frmOptionGet.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/passwordPrompt.h"
#include "app/ui/MainMenu.h"
#include "platform/files.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <algorithm>
#include <tuple>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

// The result of the query is dereferenced unchecked, so Settings must already hold a row when this
// is called.
db::Row settingsRow(test::TestWorld& w)
{
    return *w.main().first(QStringLiteral("SELECT * FROM Settings"));
}

// Reads the table itself and not the grid, so a test can tell a stored edit from one that only
// changed a cell. The column name is pasted into the statement because a bound parameter can stand
// for a value but not for a column; the number is bound as usual.
QString optionValue(test::TestWorld& w, int id, const char* field)
{
    return w.main()
        .scalar(
            QStringLiteral("SELECT %1 FROM Options_Other WHERE ID_Number = :id").arg(QLatin1String(field)),
            {{QStringLiteral(":id"), id}})
        .toString();
}

// Searches what the grid shows under its current view, so -1 means "not listed now" and not
// necessarily "not in the table". The index holds only until rows are added, removed or filtered,
// which is why the tests look it up again after such steps.
int gridRowOf(const admin::frmOptions& window, int id)
{
    for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
        if (window.DBGrid1->item(r, 0)->text().toInt() == id) return r;
    return -1;
}

// Expects a window that is still locked: the menu entry is a toggle, so triggering it on an
// unlocked window would lock it again. The order matters too, because Command3 is disabled while
// the lock is on and a click on it would do nothing.
void unlockAndShowGrid(admin::frmOptions& window)
{
    window.show();
    window.mnuCheckLocked->trigger();
    QTest::mouseClick(window.Command3, Qt::LeftButton);
}

// Writes straight to the table, behind the window's back, so it is called before the window is
// built and its grid filled. A protected row is stored with -1 and a free one with 0.
void addRow(test::TestWorld& w, int id, const char* description, const char* value, bool isProtected)
{
    w.main().execute(
        QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected) "
                       "VALUES (:id, :d, :v, :p)"),
        {{QStringLiteral(":id"), id},
         {QStringLiteral(":d"), QString::fromLatin1(description)},
         {QStringLiteral(":v"), QString::fromLatin1(value)},
         {QStringLiteral(":p"), isProtected ? -1 : 0}});
}

// Follows one window from its locked start through unlocking and locking again to closing, and
// only then reads the Settings row. Fields edited on either side of the lock must all arrive in
// that one row.
TEST(OptionsWindow, SettingsFieldsAreStoredWhenTheWindowCloses)
{
    test::TestWorld w;
    admin::frmOptions window(*w.session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Options"));
    // A checked lock entry means locked. The frame, the grid button and the two menu entries below
    // all have to start out disabled with it.
    EXPECT_TRUE(window.mnuCheckLocked->isChecked());
    EXPECT_FALSE(window.Frame2->isEnabled());
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.mnuCounters->isEnabled());
    EXPECT_FALSE(window.mnuCost->isEnabled());
    EXPECT_EQ(window.Combo1->count(), 16);
    EXPECT_EQ(window.Combo2->count(), 21);
    EXPECT_TRUE(window.Frame5->isHidden());
    EXPECT_TRUE(window.Check9->isHidden());
    EXPECT_EQ(window.Label21->text(), QStringLiteral("Profit: Use BASE COST"));

    // The lock is still on here, yet these entries are expected in the stored row further down:
    // the lock covers Frame2 and the guarded commands, not these fields.
    QTest::keyClicks(window.Text6, QStringLiteral("INV2"));
    QTest::keyClicks(window.Text7, QStringLiteral("3x")); // the letter is not taken
    // setText bypasses the keyboard, so this exercises the check made when the field loses the
    // focus. "12A" is not a number and falls back to "0", while "123" stays as it is.
    for (const auto& [typed, shown] : {std::pair{"12A", "0"}, std::pair{"123", "123"}}) {
        window.Text8->setText(QString::fromLatin1(typed));
        QFocusEvent leave(QEvent::FocusOut);
        // The event is sent directly to the field, so the result does not depend on whether the
        // test window really holds the keyboard focus.
        QApplication::sendEvent(window.Text8, &leave);
        EXPECT_EQ(window.Text8->text(), QString::fromLatin1(shown));
    }
    window.Combo1->setCurrentText(QStringLiteral("10"));
    window.Check4->setChecked(true);
    QTest::keyClicks(window.Text1, QStringLiteral("5000"));

    window.mnuCheckLocked->trigger();
    EXPECT_FALSE(window.mnuCheckLocked->isChecked());
    EXPECT_TRUE(window.Frame2->isEnabled());
    EXPECT_TRUE(window.mnuCounters->isEnabled());
    EXPECT_TRUE(window.mnuCost->isEnabled());
    // Frame6 has to be showing before mnuCost is triggered, otherwise the check that the entry
    // hides it would prove nothing.
    window.Check11->setChecked(true);
    EXPECT_FALSE(window.Frame6->isHidden());
    window.mnuCost->trigger();
    EXPECT_TRUE(window.Frame6->isHidden());
    window.Check10->setChecked(true);
    EXPECT_EQ(window.Label21->text(), QStringLiteral("Profit: Use NET COST"));
    // Entered while unlocked and followed by locking again; the 1.5 must still be stored, so
    // locking may not throw away pending entries.
    window.Text18->setText(QStringLiteral("1.5"));
    window.mnuCheckLocked->trigger(); // locked again
    EXPECT_FALSE(window.Frame2->isEnabled());
    EXPECT_FALSE(window.mnuCost->isEnabled());

    // A picture is saved only if KX_SCREENSHOTS names a folder; unset, it reads as empty and the
    // step is skipped. It has to come before the click on Command1, which closes the window.
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/frmOptions.png"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    // Read only after the window has closed, since closing is the step under test that stores the
    // fields.
    const db::Row row = settingsRow(w);
    EXPECT_EQ(row.value(QStringLiteral("Invoice_FileName")).toString(), QStringLiteral("INV2"));
    EXPECT_EQ(row.value(QStringLiteral("Invoice_Copies")).toInt(), 3);
    EXPECT_EQ(row.value(QStringLiteral("CustomerPricing")).toInt(), 123);
    EXPECT_EQ(row.value(QStringLiteral("number01")).toInt(), 10);
    // Flags are compared with zero and not with 1, because a true value may be stored as another
    // nonzero number, such as the -1 that addRow writes.
    EXPECT_NE(row.value(QStringLiteral("Flag02")).toInt(), 0);
    EXPECT_NE(row.value(QStringLiteral("security_on")).toInt(), 0);
    EXPECT_NE(row.value(QStringLiteral("use_netcost")).toInt(), 0);
    EXPECT_EQ(row.value(QStringLiteral("CustAdd_RangeBegin")).toInt(), 5000);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("interest_rate")).toDouble(), 1.5);
    EXPECT_TRUE(w.ui.messages().empty());

    admin::frmOptions again(*w.session); // the stored row comes back
    EXPECT_EQ(again.Text6->text(), QStringLiteral("INV2"));
    EXPECT_EQ(again.Combo1->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(again.Check11->isChecked());
}

// Both settings are placed on the session before the window is built, because the labels are
// checked straight after construction. The window is never shown here, so the checks use
// isHidden(): isVisible() would be false for every child of an unshown window, whatever the window
// had decided about it.
TEST(OptionsWindow, AverageCostAndCustomPurchaseOrderReport)
{
    test::TestWorld w;
    w.session->settings.useAvgCost = true;
    w.session->settings.poReportName = QStringLiteral("PO_Custom.rpt");
    admin::frmOptions window(*w.session);
    EXPECT_TRUE(window.Label21->isHidden());
    EXPECT_FALSE(window.Label23->isHidden());
    EXPECT_EQ(window.Label23->text(), QStringLiteral("Profit: Use AVG COST"));
    EXPECT_TRUE(window.Text14->isHidden());
    EXPECT_FALSE(window.Label22->isHidden());
    EXPECT_EQ(window.Label22->text(), QStringLiteral("CUSTOM"));
    window.mnuCheckLocked->trigger();
    // Unlocking frees the grid button as usual, but with these settings the cost entry stays
    // disabled, unlike in the test above where the same step enables it.
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_FALSE(window.mnuCost->isEnabled());
}

// Setting the text of a cell stands in for a user's edit: the window reacts to the change at once,
// so the message, the restored cell and the stored value can be checked on the very next lines.
TEST(OptionsWindow, ProtectedRowsInTheGrid)
{
    test::TestWorld w;
    addRow(w, 42, "Locked option", "Y", true);
    addRow(w, 43, "Free option", "N", false);
    addRow(w, 1005, "Remote one", "R", false);
    // The stored version is remembered instead of written out here, so the test holds whatever
    // version the test database carries.
    const QString version = optionValue(w, 9999, "Option_Value");
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    EXPECT_FALSE(window.Frame5->isHidden());
    // Two of the six are the rows added above and four come with the test database. Row 1005 is
    // left out, as it belongs to the view behind Option2.
    ASSERT_EQ(window.DBGrid1->rowCount(), 6); // 42, 43, 5083, 5155, 5156, 9999
    // Rows 0 and 1 are taken to be 42 and 43, which relies on the grid listing the options in
    // ascending order of number.
    EXPECT_EQ(window.DBGrid1->item(0, 3)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(window.DBGrid1->item(1, 3)->text(), QStringLiteral("No"));
    QTest::mouseClick(window.Option2, Qt::LeftButton);
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("1005"));
    // Back to the first view, because rows 9999, 42 and 43 looked up below are listed only there.
    QTest::mouseClick(window.Option1, Qt::LeftButton);
    if (const QString shot = qEnvironmentVariable("KX_SCREENSHOTS"); !shot.isEmpty())
        window.grab().save(shot + QStringLiteral("/frmOptions_grid.png"));

    // The version row's value, without and with the support overrides.
    const int v = gridRowOf(window, 9999);
    window.DBGrid1->item(v, 2)->setText(QStringLiteral("1.0"));
    // Exactly one message: putting the old version back also changes the cell, and that must not
    // count as a second refused edit.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Protected Item ... DB Version Edit Not Allowed"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Edit Option"));
    EXPECT_EQ(window.DBGrid1->item(v, 2)->text(), version);
    EXPECT_EQ(optionValue(w, 9999, "Option_Value"), version);
    // Changed while the window is open, so the window has to consult the session at each edit and
    // not a copy taken when it was built.
    w.session->settings.supportOverrides = true;
    window.DBGrid1->item(v, 2)->setText(QStringLiteral("1.0"));
    EXPECT_EQ(optionValue(w, 9999, "Option_Value"), QStringLiteral("1.0"));

    // A protected description stays, overrides or not; its value may change.
    const int p = gridRowOf(window, 42);
    window.DBGrid1->item(p, 1)->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Protected Item ... Description Edit Not Allowed"));
    EXPECT_EQ(window.DBGrid1->item(p, 1)->text(), QStringLiteral("Locked option"));
    EXPECT_EQ(optionValue(w, 42, "Description"), QStringLiteral("Locked option"));
    // The overrides are still on here, and the value of the protected row is stored without a
    // message.
    window.DBGrid1->item(p, 2)->setText(QStringLiteral("N"));
    EXPECT_EQ(optionValue(w, 42, "Option_Value"), QStringLiteral("N"));
    const int f = gridRowOf(window, 43);
    window.DBGrid1->item(f, 1)->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(optionValue(w, 43, "Description"), QStringLiteral("Renamed"));
    // The two messages are the refused version edit and the refused description edit. The accepted
    // edits in between, a protected row's value and a free row's description, were silent.
    EXPECT_EQ(w.ui.messages().size(), 2u);

    // Layout 23's web address is a row of the grid like any other.
    const int web = gridRowOf(window, 5155);
    window.DBGrid1->item(web, 2)->setText(QStringLiteral("WWW.VELMORA.COM"));
    EXPECT_EQ(optionValue(w, 5155, "Option_Value"), QStringLiteral("WWW.VELMORA.COM"));
    EXPECT_EQ(w.ui.messages().size(), 2u);
}

// Takes the Delete key through its outcomes: a free row goes at once, the version row is refused
// outright, and with the support overrides on a protected row goes only after a Yes.
TEST(OptionsWindow, DeletingRows)
{
    test::TestWorld w;
    addRow(w, 42, "Locked option", "Y", true);
    addRow(w, 43, "Free option", "N", false);
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    // Counts the table and not the grid, and is compared with a starting count because the test
    // database brings rows of its own.
    const auto count = [&] {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other")).toInt();
    };
    const int before = count();
    // The key acts on the current row, so that row is chosen first. It is looked up anew at each
    // call, since an earlier deletion moves the rows below it up.
    auto pressDelete = [&](int id) {
        window.DBGrid1->setCurrentCell(gridRowOf(window, id), 0);
        QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    };

    pressDelete(43); // unprotected: no question
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(count(), before - 1);
    EXPECT_EQ(gridRowOf(window, 43), -1);

    pressDelete(9999);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Protected Item ... DB Version Delete Not Allowed"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Delete Option"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::Ok);
    EXPECT_EQ(count(), before - 1);

    // With the overrides on, the flat refusal of the version row becomes a question. The answers
    // are queued before the key press, which raises the question and waits for it.
    w.session->settings.supportOverrides = true;
    w.ui.answer(Answer::No);
    pressDelete(9999);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Protected Item ... Are You Sure ?"));
    EXPECT_EQ(w.ui.messages().back().buttons, Buttons::YesNo);
    // No keeps the row, so the count is still one below the start; the Yes for row 42 afterwards
    // brings it to two below.
    EXPECT_EQ(count(), before - 1);
    w.ui.answer(Answer::Yes);
    pressDelete(42);
    EXPECT_EQ(count(), before - 2);
    EXPECT_EQ(gridRowOf(window, 42), -1);
}

// Tries a number that is not numeric, then a good one, then the same one again. Only the middle
// try may add a row, so the grid ends with one row more than it began with.
TEST(OptionsWindow, AddOption)
{
    test::TestWorld w;
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    const int rows = window.DBGrid1->rowCount();
    QTest::keyClicks(window.Text16, QStringLiteral("7A"));
    QTest::keyClicks(window.Text17, QStringLiteral("Something"));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 13"));
    EXPECT_EQ(window.DBGrid1->rowCount(), rows);

    window.Text16->setText(QStringLiteral("77"));
    // 40 characters are offered and 30 are expected in the table: a description that is too long
    // is cut and not refused.
    window.Text17->setText(QString(40, QLatin1Char('x')));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    // Still the one message from the failed first try, so a successful add is silent.
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(window.DBGrid1->rowCount(), rows + 1);
    EXPECT_EQ(optionValue(w, 77, "Description"), QString(30, QLatin1Char('x')));
    // An option added by hand is protected from the start, which means its description cannot be
    // edited in the grid afterwards.
    EXPECT_EQ(window.DBGrid1->item(gridRowOf(window, 77), 3)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(window.Text16->text(), QStringLiteral("77")); // the boxes keep their text
    QTest::mouseClick(window.Command4, Qt::LeftButton);     // the number is taken
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(window.DBGrid1->rowCount(), rows + 1);
}

// "Add Option" takes the number and, in the box labelled so, the description; the value goes into the
// new row's "Value" cell, as the guide says.
TEST(OptionsWindow, AnAddedOptionTakesItsDescriptionBesideTheNumberAndItsValueInTheGrid)
{
    test::TestWorld w;
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    // The caption is found by its text among the labels of the frame. If none carries it the
    // pointer stays null, and the ASSERT below ends the test before it is used.
    QLabel* caption = nullptr;
    for (QLabel* l : window.Frame5->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Description")) caption = l;
    ASSERT_NE(caption, nullptr);
    // The caption must start between the two boxes, which is what makes it read as the label of
    // the second one.
    EXPECT_GT(caption->x(), window.Text16->x());
    EXPECT_LT(caption->x(), window.Text17->x());
    test::saveShot(window, QStringLiteral("options-add-option"));
    QTest::keyClicks(window.Text16, QStringLiteral("213"));
    QTest::keyClicks(window.Text17, QStringLiteral("Tax model"));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(optionValue(w, 213, "Description"), QStringLiteral("Tax model"));
    // Adding leaves the value empty. It is filled in through the grid cell below, as a separate
    // step that is stored on its own.
    EXPECT_EQ(optionValue(w, 213, "Option_Value"), QString());
    window.DBGrid1->item(gridRowOf(window, 213), 2)->setText(QStringLiteral("2"));
    EXPECT_EQ(optionValue(w, 213, "Option_Value"), QStringLiteral("2"));
    EXPECT_TRUE(w.ui.messages().empty());
}

// Creates the definitions database at the path held in the session settings, so that path must be
// set before the call. Columns a row leaves out are simply not supplied, which is how a definition
// without notes or a default value is made.
void writeDefinitions(test::TestWorld& w, const std::vector<db::Row>& rows)
{
    auto defs = db::Database::create(w.session->settings.optionDefinitionsDbPath);
    defs->createTable({QStringLiteral("options_other"),
                       {{QStringLiteral("ID_Number"), db::FieldType::Long},
                        {QStringLiteral("Description"), db::FieldType::Text, 50},
                        {QStringLiteral("Notes"), db::FieldType::Memo},
                        {QStringLiteral("Default_Option_Value"), db::FieldType::Text, 100}},
                       {}});
    for (const db::Row& r : rows)
        defs->insert(QStringLiteral("options_other"), r);
}

// Answers the support password prompt with `entry`.
std::function<int(QObject&)> typePassword(const QString& entry)
{
    // The entry is captured by value because the handler runs later, when the caller's string may
    // be gone. Casting to a reference makes an unexpected dialog throw std::bad_cast instead of
    // handing on a null pointer. The 1 returned equals QDialog::Accepted.
    return [entry](QObject& d) {
        auto& prompt = dynamic_cast<admin::passwordPrompt&>(d);
        prompt.Text1->setText(entry);
        prompt.Command1->click();
        return 1;
    };
}

// Opens the lookup first with a wrong and then with the right support password, and sets one
// option through it. Option 4010 is not set at the start, while 9999 already is, so the two rows
// cover adding and refusing.
TEST(OptionsWindow, SelectIsGuardedByTheSupportPassword)
{
    test::TestWorld w;
    // The path is set while no file is there yet, so the first window below has to manage without
    // a definitions database.
    w.session->settings.optionDefinitionsDbPath = w.dataFolder() + QStringLiteral("KX_options.mdb");
    admin::setInstallationSecret(w.session->settings, w.main(), admin::Secret::SupportPassword,
                                 QStringLiteral("TOPSECRET"));
    {
        admin::frmOptions window(*w.session);
        unlockAndShowGrid(window);
        EXPECT_TRUE(window.Command2->isEnabled()); // the program's own definitions, without a database
    }
    // The default value of 4010 has a space on either side, to show below where it is kept and
    // where it is trimmed. The row for 9999 has no default at all.
    writeDefinitions(w, {db::Row{{QStringLiteral("ID_Number"), 4010},
                                 {QStringLiteral("Description"), QStringLiteral("PO REPORT NAME")},
                                 {QStringLiteral("Notes"), QStringLiteral("Custom purchase order report")},
                                 {QStringLiteral("Default_Option_Value"), QStringLiteral(" PO_X.rpt ")}},
                         db::Row{{QStringLiteral("ID_Number"), 9999},
                                 {QStringLiteral("Description"), QStringLiteral("DB VERSION")}}});
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    ASSERT_TRUE(window.Command2->isEnabled());
    const int rows = window.DBGrid1->rowCount();

    int dialogs = 0;
    w.ui.onDialog([&](QObject& d) {
        ++dialogs;
        return typePassword(QStringLiteral("wrong"))(d);
    });
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // One dialog means that only the password prompt came up; the lookup would have been a second
    // one.
    EXPECT_EQ(dialogs, 1); // the lookup stays shut
    EXPECT_TRUE(w.ui.messages().empty());

    // The handlers are queued in the order in which the dialogs open, prompt first and lookup
    // second; the other way round their casts would throw. The password is typed in lower case
    // although it was set in capitals, so case must not matter.
    w.ui.onDialog(typePassword(QStringLiteral("topsecret")));
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<admin::frmOptionGet&>(d);
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Lookup / Set Options"));
        // The program's own list, the database's rows in place of those of the same number.
        EXPECT_EQ(lookup.DBGrid1->rowCount(), static_cast<int>(admin::builtInOptionDefinitions().size()));
        const auto rowOf = [&](int id) {
            for (int r = 0; r < lookup.DBGrid1->rowCount(); ++r)
                if (lookup.DBGrid1->item(r, 0)->text().toInt() == id) return r;
            return -1;
        };
        EXPECT_GE(rowOf(213), 0);
        // The row is tested again because EXPECT does not stop on failure, and item() for row -1
        // would give a null pointer. ASSERT cannot be used here: it returns without a value, and
        // this handler has to return an int.
        if (rowOf(213) >= 0) {
            EXPECT_EQ(lookup.DBGrid1->item(rowOf(213), 1)->text(), QStringLiteral("OTP tax model"));
        }
        // Moving to a row is what fills the detail fields checked below. The default value appears
        // there with its spaces intact.
        lookup.DBGrid1->setCurrentCell(rowOf(4010), 0);
        EXPECT_FALSE(lookup.Frame3->isHidden());
        EXPECT_EQ(lookup.Text2->toPlainText(), QStringLiteral("Custom purchase order report"));
        EXPECT_EQ(lookup.Text1->text(), QStringLiteral(" PO_X.rpt "));
        // Cancelling the question must leave the option unset, so the same click can be repeated
        // below with Ok.
        w.ui.answer(Answer::Cancel);
        lookup.Command3->click();
        EXPECT_FALSE(admin::existingOptionValue(w.main(), 4010));
        w.ui.answer(Answer::Ok);
        lookup.Command3->click();
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("OK to add option: 4010\n\nPO REPORT NAME\n\nValue=  PO_X.rpt "));
        // The question quoted the value with its spaces, but what is stored has been trimmed.
        EXPECT_EQ(optionValue(w, 4010, "Option_Value"), QStringLiteral("PO_X.rpt"));

        lookup.DBGrid1->setCurrentCell(rowOf(9999), 0);
        EXPECT_EQ(lookup.Text1->text(), QStringLiteral(" ")); // no default value
        EXPECT_EQ(lookup.DBGrid1->selectionModel()->selectedRows().size(), 1);
        // Option 9999 already has a value, so the click reports that value and adds nothing.
        w.ui.answer(Answer::Ok);
        lookup.Command3->click();
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("This Option ID has already been set. Value=") +
                                                   optionValue(w, 9999, "Option_Value"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Add Option"));
        lookup.Command1->click();
        return 1;
    });
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // One row more and not two, since only 4010 was added and 9999 was turned down.
    EXPECT_EQ(window.DBGrid1->rowCount(), rows + 1); // the grid shows the added row
    EXPECT_GE(gridRowOf(window, 4010), 0);
}

TEST(OptionsWindow, CountersOptionsListAndTheMainMenu)
{
    test::TestWorld w;
    QStringList opened;
    // Notes the name of each dialog and returns 0 in its place, so a test can see which window
    // would open without working through it.
    auto record = [&](QObject& d) {
        opened << d.objectName();
        return 0;
    };
    {
        admin::frmOptions window(*w.session);
        window.mnuCheckLocked->trigger();
        w.ui.onDialog(record);
        window.mnuCounters->trigger();
        EXPECT_EQ(opened, QStringList{QStringLiteral("frmCounters")});

        // Without its definition file the list fails with the print error box.
        if (const auto file = files::findFile(w.dataFolder(), QStringLiteral("Options_List.rpt")))
            QFile::remove(*file);
        window.mnuOptionsList->trigger();
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("An error occurred during printing"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Print Error: 20507"));
    }

    app::MainMenu menu(*w.session, w.root());
    w.ui.onDialog(record);
    // Messages from the window above are still in the list, so the count is remembered and exactly
    // one more is expected.
    const size_t shown = w.ui.messages().size();
    menu.entry(QStringLiteral("mnuSetupOptions"))->trigger();
    EXPECT_EQ(opened.back(), QStringLiteral("frmOptions"));
    ASSERT_EQ(w.ui.messages().size(), shown + 1);
    // The notice follows the options window even though the recorder ended it with 0, so it does
    // not depend on the window being accepted.
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("You must exit and restart the application for changes to take effect."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Change Options"));
}


TEST(OptionsWindow, ExtraSettingsListsEveryFeatureOfADataFolderOfferedThem)
{
    test::TestWorld w;
    {
        // Creates an empty live flag file. The inner block closes it again before the folder is
        // worked on.
        QFile live(w.dataFolder() + QStringLiteral("cash_bundles.inf"));
        ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    }
    // Offering creates a switched-off file for each feature that has no file yet, which makes one
    // fewer than all the names here because one is already live. A second call finds nothing left
    // to create.
    const QStringList made = admin::offerFeatureFlags(w.dataFolder());
    EXPECT_EQ(made.size(), admin::featureFlagNames().size() - 1);
    EXPECT_FALSE(made.contains(QStringLiteral("cash_bundles_OFF.inf"))); // the live one stays alone
    EXPECT_TRUE(admin::offerFeatureFlags(w.dataFolder()).isEmpty());
    admin::frmOptions window(*w.session);
    window.show();
    EXPECT_FALSE(window.File1->isVisible());
    window.mnuExtra->trigger();
    // The list comes with its caption.
    ASSERT_TRUE(window.File1->isVisible());
    auto* caption = window.findChild<QLabel*>(QStringLiteral("lblExtra"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("Extra Settings"));
    // One entry for each feature: the live file for the one switched on beforehand and an _OFF
    // file for every other.
    EXPECT_EQ(window.File1->count(), admin::featureFlagNames().size());
    EXPECT_EQ(window.File1->findItems(QStringLiteral("pick_prompt_OFF.inf"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(window.File1->findItems(QStringLiteral("cash_bundles.inf"), Qt::MatchExactly).size(), 1);
}

TEST(OptionsWindow, ExtraSettingsSwitchesFlagFilesByRenaming)
{
    test::TestWorld w;
    // Sets up one feature that is on, one that is off and one with both files. The names are
    // appended directly to the folder, so dataFolder() has to end in a separator. Each file closes
    // at the end of its pass, since an open file cannot be renamed on every platform.
    for (const char* name : {"cash_bundles.inf", "po_net_OFF.inf", "ar_prompt.inf", "ar_prompt_OFF.inf"}) {
        QFile f(w.dataFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    admin::frmOptions window(*w.session);
    window.show();
    EXPECT_TRUE(window.File1->isHidden());
    window.mnuExtra->trigger(); // not held back by the lock
    EXPECT_FALSE(window.File1->isHidden());
    // Looks the entry up by name each time, because switching a flag refreshes the list and an
    // item pointer from before may no longer be valid.
    auto item = [&](const char* name) {
        const auto found = window.File1->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    };
    // An item view takes its mouse events on the viewport, and visualItemRect() gives the position
    // in the same coordinates. The single click comes first, as it would with a real mouse. A
    // failed ASSERT leaves only this lambda, not the whole test.
    auto doubleClick = [&](const char* name) {
        QListWidgetItem* it = item(name);
        ASSERT_NE(it, nullptr) << name;
        const QRect r = window.File1->visualItemRect(it);
        QTest::mouseClick(window.File1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(window.File1->viewport(), Qt::LeftButton, {}, r.center());
    };
    ASSERT_NE(item("cash_bundles.inf"), nullptr);
    // The list is limited to flag files; the database lying in the same folder must not show up as
    // something to switch.
    EXPECT_EQ(item("Kestrix.mdb"), nullptr);

    doubleClick("cash_bundles.inf");
    EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("cash_bundles_OFF.inf")));
    EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("cash_bundles.inf")));
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Feature: cash_bundles has been disabled"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Feature DISABLED"));
    EXPECT_NE(item("cash_bundles_OFF.inf"), nullptr); // the list was refreshed

    doubleClick("po_net_OFF.inf");
    EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("po_net.inf")));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Feature: po_net has been enabled"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Feature ENABLED"));

    // Both states present: the switch is refused and neither file is lost.
    doubleClick("ar_prompt_OFF.inf");
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 58"));
    EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("ar_prompt.inf")));
    EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("ar_prompt_OFF.inf")));

    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/frmOptions_flags.png"));
}

// The two added rows carry numbers from the remote and FTP ranges but are not part of the
// defaults. Whether they survive tells a replacement of the range from a mere filling of gaps.
TEST(OptionsWindow, RestoreButtonFollowsTheViewAndAsksFirst)
{
    test::TestWorld w;
    addRow(w, 1080, "HAND MADE", "X", false);
    addRow(w, 1136, "HAND FTP", "X", false);
    admin::frmOptions window(*w.session);
    unlockAndShowGrid(window);
    EXPECT_TRUE(window.Command5->isHidden());
    QTest::mouseClick(window.Option2, Qt::LeftButton);
    EXPECT_FALSE(window.Command5->isHidden());
    EXPECT_EQ(window.Command5->text(), QStringLiteral("Add / Restore All Default Remote Settings"));

    QTest::mouseClick(window.Command5, Qt::LeftButton); // unscripted: No
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("You are about to add/restore all 'Remote Options' to original default state."
                             "\n\nAre you absolutely sure you want to do this ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Restore Remote Default Settings"));
    // Declining must leave the table alone, so the hand-made row still has its value.
    EXPECT_EQ(optionValue(w, 1080, "Option_Value"), QStringLiteral("X"));

    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    // Restoring replaces the whole remote range: the hand-made 1080 is gone, and the 53 rows left
    // are the defaults.
    EXPECT_EQ(gridRowOf(window, 1080), -1);
    EXPECT_EQ(window.DBGrid1->rowCount(), 53);
    EXPECT_EQ(optionValue(w, 1041, "Option_Value"), QStringLiteral("priceQuote"));
    // Restored rows are protected: their descriptions can no longer be edited.
    const int r = gridRowOf(window, 1041);
    ASSERT_GE(r, 0);
    window.DBGrid1->item(r, 1)->setText(QStringLiteral("CHANGED"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Edit Option"));
    EXPECT_EQ(optionValue(w, 1041, "Description"), QStringLiteral("PRICE QUOTE FORMAT"));

    QTest::mouseClick(window.Option3, Qt::LeftButton);
    EXPECT_EQ(window.Command5->text(), QStringLiteral("Add FTP Options"));
    // The button now carries the FTP action, which asks its own question and so needs an answer of
    // its own.
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("You are about to add all 'FTP Options'"
                             "\n\nAre you absolutely sure you want to do this ?"));
    // The hand-made 1136 is no longer listed either, and the FTP view holds 35 rows.
    EXPECT_EQ(gridRowOf(window, 1136), -1);
    EXPECT_EQ(window.DBGrid1->rowCount(), 35);
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/frmOptions_remote.png"));
    QTest::mouseClick(window.Option1, Qt::LeftButton);
    EXPECT_TRUE(window.Command5->isHidden());
}

// With security on, the entry for the codes depends on the level of whoever is signed on: 999
// opens it, while -3, 0 and 99 do not.
TEST(OptionsWindow, ASuperAdministratorChangesAnInstallationCode)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    s.securityOn = true;
    for (const double level : {-3.0, 0.0, 99.0}) {
        s.signedOnSecurityLevel = level;
        // A new window is built for each level, because the entry is checked as it stands right
        // after construction.
        EXPECT_FALSE(admin::frmOptions(*w.session).mnuInstallationCodes->isEnabled()) << level;
    }
    s.signedOnSecurityLevel = 999;
    admin::frmOptions window(*w.session);
    ASSERT_TRUE(window.mnuInstallationCodes->isEnabled());

    w.ui.onDialog([&](QObject& d) {
        auto& codes = dynamic_cast<admin::InstallationCodes&>(d);
        codes.cboCode->setCurrentText(admin::secretCaption(admin::Secret::ManagerPassword));
        QTest::keyClicks(codes.txtCode, QStringLiteral("24680"));
        QTest::keyClicks(codes.txtRepeat, QStringLiteral("24681"));
        codes.cmdOK->click(); // refused: the two entries differ
        // A refused entry leaves the dialog without a change to hand over, so the window that
        // opened it has nothing to store until both entries agree.
        EXPECT_FALSE(codes.change());
        codes.txtRepeat->setText(QStringLiteral("24680"));
        codes.cmdOK->click();
        // Passes on the dialog's own result, so the options window acts on how the dialog really
        // ended and not on a fixed number.
        return codes.result();
    });
    window.mnuInstallationCodes->trigger();
    const auto boxes = w.ui.messages();
    // The first message comes from the dialog's refusal, the second from the successful change
    // after it.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("The two entries differ. Please type the code again."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("The Manager Password is changed for every workstation."));
    // Loads the codes from the database into new settings, which proves that the change was stored
    // and not just kept in the session. The former manager password must stop matching, and the
    // support password must be untouched.
    Settings fresh;
    admin::loadInstallationSecrets(fresh, w.main());
    EXPECT_TRUE(admin::secretMatches(fresh, admin::Secret::ManagerPassword, QStringLiteral("24680")));
    EXPECT_FALSE(admin::secretMatches(fresh, admin::Secret::ManagerPassword, QStringLiteral("53907")));
    EXPECT_TRUE(admin::secretMatches(fresh, admin::Secret::SupportPassword, QStringLiteral("%QERT")));
}

// With sign-on security off nobody is signed on as a super administrator: whoever gives the support
// password changes the codes.
TEST(OptionsWindow, WithSecurityOffTheSupportPasswordOpensTheInstallationCodes)
{
    // The codes are loaded into the session first, since the password typed into the prompt is
    // checked against them.
    test::TestWorld w;
    Settings& s = w.session->settings;
    admin::loadInstallationSecrets(s, w.main());
    ASSERT_FALSE(s.securityOn);
    admin::frmOptions window(*w.session);
    ASSERT_TRUE(window.mnuInstallationCodes->isEnabled());

    // A wrong password opens nothing.
    w.ui.onDialog(typePassword(QStringLiteral("%QERX")));
    window.mnuInstallationCodes->trigger();
    // The transcript holds dialogs and messages together in the order they appeared. Two entries
    // are the prompt and the refusal, so the dialog for the codes never opened.
    ASSERT_EQ(w.ui.transcript().size(), 2u);
    EXPECT_EQ(w.ui.transcript()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(w.ui.transcript()[1].text, QStringLiteral("Invalid Password"));
    EXPECT_EQ(w.ui.transcript()[1].title, QStringLiteral("Support Password"));

    // Drops the entries of the failed try, so that the message count below starts from zero.
    w.ui.clear();
    w.ui.onDialog(typePassword(QStringLiteral("%qert")));
    w.ui.onDialog([&](QObject& d) {
        auto& codes = dynamic_cast<admin::InstallationCodes&>(d);
        codes.cboCode->setCurrentText(admin::secretCaption(admin::Secret::HouseChargePassword));
        QTest::keyClicks(codes.txtCode, QStringLiteral("till7"));
        QTest::keyClicks(codes.txtRepeat, QStringLiteral("till7"));
        codes.cmdOK->click();
        return codes.result();
    });
    window.mnuInstallationCodes->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("The House Charge Password is changed for every workstation."));
    Settings fresh;
    admin::loadInstallationSecrets(fresh, w.main());
    // The code was typed in lower case and is matched here in capitals, so case plays no part in
    // the comparison.
    EXPECT_TRUE(admin::secretMatches(fresh, admin::Secret::HouseChargePassword, QStringLiteral("TILL7")));
}

TEST(OptionDefinitions, TheProgramsOwnListIsCompletedAndOverriddenByADefinitionsDatabase)
{
    test::TestWorld w;
    const QString path = w.dataFolder() + QStringLiteral("KX_options.mdb");
    w.session->settings.optionDefinitionsDbPath = path;
    // A number that is not in the list gives an empty definition, so a missing option shows up as
    // a failed comparison of its description.
    const auto find = [](const std::vector<admin::OptionDefinition>& list, int id) {
        for (const admin::OptionDefinition& d : list)
            if (d.id == id) return d;
        return admin::OptionDefinition{};
    };
    // No file exists at this path yet, so the result has to be the program's own list and nothing
    // else.
    const auto own = admin::knownOptions(path);
    ASSERT_EQ(own.size(), admin::builtInOptionDefinitions().size());
    EXPECT_GT(own.size(), 200u);
    EXPECT_TRUE(std::is_sorted(own.begin(), own.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));
    for (const auto& [id, description, value] :
         {std::tuple{213, "OTP tax model", ""}, std::tuple{4001, "Customer password lookup", "Y"},
          std::tuple{9999, "Database version", ""}}) {
        const admin::OptionDefinition d = find(own, id);
        EXPECT_EQ(d.description, QString::fromLatin1(description)) << id;
        EXPECT_EQ(d.defaultValue, QString::fromLatin1(value)) << id;
        EXPECT_FALSE(d.notes.isEmpty()) << id;
        EXPECT_FALSE(d.notes.contains(QStringLiteral("Part "))) << id;
    }
    writeDefinitions(w, {db::Row{{QStringLiteral("ID_Number"), 213},
                                 {QStringLiteral("Description"), QStringLiteral("OTP MODEL")}},
                         db::Row{{QStringLiteral("ID_Number"), 77777},
                                 {QStringLiteral("Description"), QStringLiteral("SITE OWN")}}});
    const auto merged = admin::knownOptions(path);
    // Two rows were written but the list grows by one: 213 replaces the definition of the same
    // number, and only 77777 is new.
    EXPECT_EQ(merged.size(), own.size() + 1);
    EXPECT_EQ(find(merged, 213).description, QStringLiteral("OTP MODEL"));
    EXPECT_EQ(find(merged, 77777).description, QStringLiteral("SITE OWN"));
}

} // namespace
} // namespace kx
