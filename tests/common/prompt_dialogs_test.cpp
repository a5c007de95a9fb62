/*
 * Drives the small prompt windows as a user would and checks what they answer. A test first hands
 * the scripted interaction a function for a window type, then calls that window's static ask; the
 * function works on the open window, types, clicks and checks, and closes it. Script and call
 * therefore come in pairs, script first. The answer is ask's return value, and the alpha prompt
 * also leaves its pattern in the Settings passed to it.
 */
#include "session/settings.h"
#include "common/ui/MyInputBox.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/frmOptionPrompt.h"
#include "common/ui/myMsgBox.h"
#include "dialog_test.h"
#include "support/scripted_interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace kx::common
{
namespace
{

// The ways out of a window with two buttons. Enter and Esc are sent as key presses, so they also
// test the window's default and cancel behaviour.
enum class Press { Ok, Cancel, Enter, Esc, Close };

// Keys go to the child that has the focus, as a user's would, so the dialog must be open with a
// focused child when this is called.
void press(QDialog& d, Press p, QAbstractButton* ok, QAbstractButton* cancel)
{
    switch (p) {
    case Press::Ok:
        click(ok);
        break;
    case Press::Cancel:
        click(cancel);
        break;
    case Press::Enter:
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        break;
    case Press::Esc:
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        break;
    case Press::Close:
        d.close();
        break;
    }
}

TEST(MyInputBoxWindow, AnswersTheLineTypedOrNone)
{
    // Halves round to the even number, so 3.5 gives 4 and 2.5 gives 2. A typed 0 is an answer of
    // its own, distinct from the nullopt that Cancel, Esc and closing give even with 12 in the
    // box.
    const struct {
        const char* fromWhere;
        const char* typed;
        Press press;
        LineNumberOpener opener;
        std::optional<int> lineRef;
    } cases[] = {
        {"", "12", Press::Ok, LineNumberOpener::OrderEntry, 12},
        {"", "3.5", Press::Enter, LineNumberOpener::OrderEntry, 4},
        {"po", "2.5", Press::Ok, LineNumberOpener::PurchaseOrder, 2},
        {"po", "0", Press::Enter, LineNumberOpener::PurchaseOrder, 0},
        {"", "12", Press::Cancel, LineNumberOpener::OrderEntry, std::nullopt},
        {"po", "12", Press::Esc, LineNumberOpener::PurchaseOrder, std::nullopt},
        {"", "12", Press::Close, LineNumberOpener::OrderEntry, std::nullopt},
    };
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        onDialog<MyInputBox>(ui, [&](MyInputBox& d) {
            EXPECT_EQ(d.Text1->text(), QString());
            QTest::keyClicks(d.Text1, QString::fromLatin1(c.typed));
            press(d, c.press, d.Command1, d.Command2);
        });
        const auto answer =
            MyInputBox::ask(ui, QStringLiteral("Order Entry"), QStringLiteral("Line Number To Delete:"),
                            QString::fromLatin1(c.fromWhere));
        // The opener follows from the tag alone and is filled in even when the user cancels.
        EXPECT_EQ(answer.opener, c.opener) << c.typed;
        EXPECT_EQ(answer.lineRef, c.lineRef) << c.typed;
        EXPECT_TRUE(ui.messages().empty()) << c.typed;
    }
}

TEST(MyInputBoxWindow, RefusesWhatIsNoLineNumberAndStaysOpenEmptied)
{
    test::ScriptedInteraction ui;
    onDialog<MyInputBox>(ui, [&](MyInputBox& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("MyInputBox"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Purchase Order Entry"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Line Number To Receive:"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("O&K"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("&Cancel"));
        snapshot(d, QStringLiteral("MyInputBox"));
        // Nothing typed, letters, and a number too large for an int. Each refusal empties the box,
        // so the 7 typed afterwards is not appended to leftovers.
        for (const char* bad : {"", "abc", "99999999999"}) {
            QTest::keyClicks(d.Text1, QString::fromLatin1(bad));
            click(d.Command1);
            EXPECT_TRUE(d.isVisible()) << bad;
            EXPECT_EQ(d.Text1->text(), QString()) << bad;
        }
        QTest::keyClicks(d.Text1, QStringLiteral("7"));
        click(d.Command1);
    });
    const auto answer = MyInputBox::ask(ui, QStringLiteral("Purchase Order Entry"),
                                        QStringLiteral("Line Number To Receive:"), QStringLiteral("po"));
    EXPECT_EQ(answer.lineRef, 7);
    // The window itself plus one message for each of the three refusals; the accepted 7 adds none.
    ASSERT_EQ(ui.transcript().size(), 4u);
    EXPECT_EQ(ui.transcript()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(ui.transcript()[0].text, QStringLiteral("MyInputBox"));
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.text, QStringLiteral("Please enter a valid line number"));
        EXPECT_EQ(m.title, QStringLiteral("Invalid Entry"));
        EXPECT_EQ(m.buttons, Buttons::Ok);
    }
}

TEST(MyMsgBoxWindow, YesNoByButtonsAndByKeys)
{
    // There is no third answer: Esc and closing the window count as No, and Enter takes Yes.
    enum class Act { Yes, No, KeyY, KeyN, Enter, Esc, Close };
    const struct {
        Act act;
        kx::Answer answer;
    } cases[] = {
        {Act::Yes, kx::Answer::Yes},  {Act::No, kx::Answer::No},     {Act::KeyY, kx::Answer::Yes},
        {Act::KeyN, kx::Answer::No},  {Act::Enter, kx::Answer::Yes}, {Act::Esc, kx::Answer::No},
        {Act::Close, kx::Answer::No},
    };
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        onDialog<myMsgBox>(ui, [&](myMsgBox& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Credit Item"));
            EXPECT_EQ(d.Label1->text(), QStringLiteral("Return to stock ?"));
            EXPECT_EQ(d.Command1->text(), QStringLiteral("&Yes"));
            EXPECT_EQ(d.Command2->text(), QStringLiteral("&No"));
            // Keys that are no answer do nothing.
            QTest::keyClick(d.focusWidget(), Qt::Key_X);
            QTest::keyClick(d.focusWidget(), Qt::Key_5);
            EXPECT_TRUE(d.isVisible());
            snapshot(d, QStringLiteral("myMsgBox"));
            switch (c.act) {
            case Act::Yes:
                click(d.Command1);
                break;
            case Act::No:
                click(d.Command2);
                break;
            case Act::KeyY:
                QTest::keyClick(d.focusWidget(), Qt::Key_Y);
                break;
            case Act::KeyN:
                QTest::keyClick(d.focusWidget(), Qt::Key_N);
                break;
            case Act::Enter:
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
                break;
            case Act::Esc:
                QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
                break;
            case Act::Close:
                d.close();
                break;
            }
            // Checked inside the script, before ask has returned, so every act must have closed
            // the window by itself.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(myMsgBox::ask(ui, QStringLiteral("Credit Item"), QStringLiteral("Return to stock ?")),
                  c.answer)
            << static_cast<int>(c.act);
    }
}

TEST(OptionPromptWindow, AnswersThePositionOfTheChoiceTaken)
{
    const QStringList locations{QStringLiteral("Backstock Location"), QStringLiteral("Primary Location")};
    const struct {
        // Positions count from 1, here and in the result, which leaves 0 free for no choice. The
        // last row closes the window with option 2 still marked and gets 0: a mark counts only
        // with OK.
        int preselected;
        int clicked; // 0: leave the preselection
        bool ok;
        int result;
    } cases[] = {
        {1, 0, true, 1}, {2, 0, true, 2}, {1, 2, true, 2}, {2, 1, true, 1}, {2, 0, false, 0},
    };
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        onDialog<frmOptionPrompt>(ui, [&](frmOptionPrompt& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Option"));
            EXPECT_EQ(d.Option1->text(), locations[0]);
            EXPECT_EQ(d.Option2->text(), locations[1]);
            EXPECT_TRUE(d.Option1->isVisible());
            EXPECT_TRUE(d.Option2->isVisible());
            // The window has more option buttons than there are choices here, and the surplus ones
            // must be hidden.
            EXPECT_FALSE(d.Option3->isVisible());
            EXPECT_FALSE(d.Option4->isVisible());
            EXPECT_EQ(d.Command1->text(), QStringLiteral("OK"));
            snapshot(d, QStringLiteral("frmOptionPrompt"));
            if (c.clicked) click(c.clicked == 1 ? d.Option1 : d.Option2);
            if (c.ok)
                click(d.Command1);
            else
                d.close();
        });
        EXPECT_EQ(frmOptionPrompt::ask(ui, locations, c.preselected), c.result);
    }
}

TEST(AlphaPromptWindow, AnswersTheTypedPatternAndKeepsItForNextTime)
{
    // An empty entry becomes *, outer spaces are dropped and an apostrophe is doubled.
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {{"", "*"}, {"  smith ", "smith"}, {"O'Neil", "O''Neil"}};
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        Settings s;
        // Set so that the 0 expected below proves that accepting a pattern clears the item picked
        // earlier.
        s.lookupItemNumber = 77;
        onDialog<alphaPrompt>(ui, [&](alphaPrompt& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Alpha Lookup"));
            EXPECT_EQ(d.Label1->text(), QStringLiteral("Customer Name:"));
            EXPECT_EQ(d.Label2->text(), QStringLiteral("'F3' - Repeat Last Lookup"));
            EXPECT_EQ(d.Label3->text(), QStringLiteral("'F4' - Refill Last Lookup"));
            // The limit applies to what is typed. The pattern may be longer: O'Neil has 6
            // characters and its pattern 7.
            EXPECT_EQ(d.Text1->maxLength(), 30);
            EXPECT_EQ(d.mnuOptions->title(), QStringLiteral("Options"));
            EXPECT_EQ(d.mnuRepeat->text(), QStringLiteral("Repeat Last Lookup"));
            EXPECT_EQ(d.mnuRefill->text(), QStringLiteral("Refill Last Lookup"));
            snapshot(d, QStringLiteral("alphaPrompt"));
            QTest::keyClicks(d.Text1, QString::fromLatin1(c.typed));
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        EXPECT_EQ(alphaPrompt::ask(ui, s, QStringLiteral("Customer Name:")), QString::fromLatin1(c.pattern));
        // The pattern is stored twice, because alphaPattern is emptied by a cancelled prompt,
        // while alphaPatternPrevious survives it for F3 and F4.
        EXPECT_EQ(s.alphaPattern, QString::fromLatin1(c.pattern));
        EXPECT_EQ(s.alphaPatternPrevious, QString::fromLatin1(c.pattern));
        EXPECT_EQ(s.lookupItemNumber, 0);
    }
}

TEST(AlphaPromptWindow, RepeatRefillAndCancel)
{
    test::ScriptedInteraction ui;
    // One Settings object runs through all the steps below, so their order matters: each starts
    // from what the one before left in it.
    Settings s;
    s.lookupItemNumber = 5;

    // F3 right after start-up: nothing to repeat, so nothing to look up.
    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Description:"));
        QTest::keyClick(d.Text1, Qt::Key_F3);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(alphaPrompt::ask(ui, s), std::nullopt);

    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) {
        QTest::keyClicks(d.Text1, QStringLiteral("O'Neil"));
        click(d.Command1);
    });
    EXPECT_EQ(alphaPrompt::ask(ui, s), QStringLiteral("O''Neil"));
    // Set again because the accepted entry has just cleared it. Both cancels and the F3 below must
    // leave the 5 in place.
    s.lookupItemNumber = 5;

    // Cancel keeps the last pattern; Esc is Cancel.
    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) {
        QTest::keyClicks(d.Text1, QStringLiteral("zzz"));
        click(d.Command2);
    });
    EXPECT_EQ(alphaPrompt::ask(ui, s), std::nullopt);
    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) { QTest::keyClick(d.Text1, Qt::Key_Escape); });
    EXPECT_EQ(alphaPrompt::ask(ui, s), std::nullopt);
    // The current pattern is gone, but zzz has not replaced the previous one, so O'Neil can still
    // be repeated.
    EXPECT_EQ(s.alphaPattern, QString());
    EXPECT_EQ(s.alphaPatternPrevious, QStringLiteral("O''Neil"));

    // F3 repeats it at once and leaves the picked item alone.
    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) { QTest::keyClick(d.Command1, Qt::Key_F3); });
    // The key went to the button, so F3 works outside the text box too. The stored pattern is
    // answered as it is; doubling its apostrophe again would make four.
    EXPECT_EQ(alphaPrompt::ask(ui, s), QStringLiteral("O''Neil"));
    EXPECT_EQ(s.lookupItemNumber, 5);

    // F4 brings it back as it was typed, for editing at its end.
    onDialog<alphaPrompt>(ui, [](alphaPrompt& d) {
        QTest::keyClicks(d.Text1, QStringLiteral("abc"));
        QTest::keyClick(d.Command1, Qt::Key_F4);
        EXPECT_TRUE(d.isVisible());
        // The abc is replaced, and the doubled apostrophe is a single one again. Otherwise
        // accepting the entry would double it once more.
        EXPECT_EQ(d.Text1->text(), QStringLiteral("O'Neil"));
        EXPECT_TRUE(d.Text1->hasFocus());
        // Position 6 is the end of O'Neil, so the l typed next makes O'Neill.
        EXPECT_EQ(d.Text1->cursorPosition(), 6);
        QTest::keyClicks(d.Text1, QStringLiteral("l"));
        click(d.Command1);
    });
    EXPECT_EQ(alphaPrompt::ask(ui, s), QStringLiteral("O''Neill"));
    // Unlike F3, accepting a refilled entry counts as a new lookup and clears the item number.
    EXPECT_EQ(s.lookupItemNumber, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.unscripted(), 0);
}

} // namespace
} // namespace kx::common
