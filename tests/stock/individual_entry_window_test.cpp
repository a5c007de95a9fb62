/*
 * Drives the entry window as a user would, with key presses, menu actions and button clicks, then
 * checks both the widgets and the stored stock. The window moves between two states: item entry,
 * where no item is shown, and quantity entry for the item found; posting, zeroing or Esc leads
 * back to the first. Messages and dialogs go through the test world's ui object, so answers and
 * dialog handlers must be set up before the action that needs them.
 */
#include "app/ui/MainMenu.h"
#include "items/ui/InvLookupItem.h"
#include "stock/ui/IndInv.h"
#include "stock/ui/count_windows.h"
#include "stock/ui/stock_windows.h"
#include "stock_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// Item 100 is the one adjusted; item 200 gives the picker a second entry that sorts ahead of it.
struct WindowWorld : test::TestWorld {
    WindowWorld()
    {
        test::addStockItem(*this, 100,
                           {{QStringLiteral("Description"), QStringLiteral("COLA 12OZ")},
                            {QStringLiteral("Pack"), 12},
                            {QStringLiteral("Inventory_Onhand"), 50},
                            {QStringLiteral("NetCost"), 9.5}});
        test::addStockItem(*this, 200, {{QStringLiteral("Description"), QStringLiteral("APPLE JUICE")}});
    }
    double onHand(int item = 100) { return test::itemNumber(*this, item, "Inventory_Onhand"); }
};

EntryOptions options(bool allowUpdate = true)
{
    return EntryOptions{QDate(2026, 3, 2), false, allowUpdate};
}

// The keys go in at the cursor and do not clear the box, so a test that replaces existing text
// selects it first.
void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

void enter(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

// Follows one entry through the whole cycle. Finding the item locks the item field and opens the
// quantity part; posting 12 onto 50 gives 62, writes one movement row and puts the window back
// into its starting state, without a message.
TEST(IndividualEntryWindow, KeyedEntryIsPostedAndTheWindowReturnsToItemEntry)
{
    WindowWorld w;
    IndInv window(*w.session, options());
    // Needed before the visibility checks: isVisible is false for a child as long as its window is
    // not shown.
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Inventory: Individual Entries"));
    EXPECT_EQ(window.lblHeading->text(), QStringLiteral("Adjust:  On-Hand Inventory"));
    EXPECT_EQ(window.lblDate->text(), QStringLiteral("03/02/2026"));
    EXPECT_FALSE(window.mnuZero->isEnabled());
    EXPECT_TRUE(window.txtBroken->isHidden());

    typeInto(window.Text1, QStringLiteral("100"));
    enter(window.Text1);
    ASSERT_EQ(window.shownItem(), 100);
    EXPECT_TRUE(window.fraItem->isVisible());
    EXPECT_TRUE(window.fraQty->isVisible());
    EXPECT_FALSE(window.fraEntry->isEnabled());
    EXPECT_TRUE(window.mnuZero->isEnabled());
    EXPECT_EQ(window.lblQty->text(), QStringLiteral("50"));
    EXPECT_EQ(window.lblNetCost->text(), QStringLiteral("Net Cost: $9.50"));
    EXPECT_FALSE(window.lblUnits->isVisible()) << "no broken units on hand or pending";
    // focusWidget names the child that holds the focus within this window, which works even when
    // the window is not the active one on the desktop.
    EXPECT_EQ(window.focusWidget(), window.txtQuantity);
    test::saveShot(window, QStringLiteral("IndInv"));

    // The box already holds a "0"; without the selection the typed digits would be added to it.
    window.txtQuantity->selectAll();
    QTest::keyClicks(window.txtQuantity, QStringLiteral("12"));
    enter(window.txtQuantity);
    EXPECT_DOUBLE_EQ(w.onHand(), 62);
    EXPECT_EQ(test::movements(w).size(), 1u);
    EXPECT_EQ(window.shownItem(), std::nullopt);
    EXPECT_TRUE(window.Text1->text().isEmpty());
    EXPECT_TRUE(window.fraQty->isHidden());
    EXPECT_EQ(window.txtQuantity->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.ui.messages().empty());
}

// After a failed lookup the window stays in item entry and keeps the typed number, so it can be
// corrected without typing it again.
TEST(IndividualEntryWindow, AnUnknownItemIsToldAndTheTextStays)
{
    WindowWorld w;
    IndInv window(*w.session, options());
    window.show();
    typeInto(window.Text1, QStringLiteral("999"));
    enter(window.Text1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Item number not found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Item"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("999"));
    EXPECT_FALSE(window.mnuZero->isEnabled());
    EXPECT_TRUE(window.fraEntry->isEnabled());
}

TEST(IndividualEntryWindow, AnEmptyFieldOpensThePickerOverEveryItem)
{
    WindowWorld w;
    IndInv window(*w.session, options());
    window.show();
    int listed = 0;
    // The handler runs in place of a user while the picker is open, and its return value is the
    // dialog's result: 1 accepts, 0 cancels. It has to be registered before Enter is pressed,
    // since that key opens the picker.
    w.ui.onDialog([&](QObject& d) {
        // A cast to a reference throws if a different dialog turns up, so the wrong window cannot
        // pass unnoticed.
        auto& picker = dynamic_cast<items::InvLookupItem&>(d);
        listed = picker.DBList1->count();
        picker.DBList1->setCurrentRow(1); // COLA 12OZ, after APPLE JUICE
        picker.cmdOK->click();
        return 1;
    });
    enter(window.Text1);
    EXPECT_EQ(w.session->settings.alphaPattern, QStringLiteral("*"));
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(window.alphaItem);
    EXPECT_EQ(window.shownItem(), 100);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("100"));

    // Cancelled, the window stays in item entry with an empty field.
    window.txtQuantity->setFocus();
    // Item 100 is still shown from the first half; Esc brings back item entry so that the next
    // text can be typed.
    QTest::keyClick(window.txtQuantity, Qt::Key_Escape);
    typeInto(window.Text1, QStringLiteral("o'brien"));
    w.ui.onDialog([](QObject&) { return 0; });
    test::addStockItem(w, 300, {{QStringLiteral("Description"), QStringLiteral("O'BRIEN CHIPS")}});
    enter(window.Text1);
    EXPECT_EQ(w.session->settings.alphaPattern, QStringLiteral("o''brien"));
    EXPECT_EQ(window.shownItem(), std::nullopt);
    // Cancelling the picker empties the field, unlike an unknown number, which stays in place.
    EXPECT_TRUE(window.Text1->text().isEmpty());
}

// Zeroing must not happen by accident: No is the default answer, and after it both the stock and
// the shown item are unchanged. After Yes the stock is 0, one row with code Z exists and the
// window is back in item entry.
TEST(IndividualEntryWindow, ZeroingAsksFirstAndAnswersNoOnEnter)
{
    WindowWorld w;
    IndInv window(*w.session, options());
    window.show();
    typeInto(window.Text1, QStringLiteral("100"));
    enter(window.Text1);
    window.mnuZero->trigger(); // unanswered: No
    EXPECT_DOUBLE_EQ(w.onHand(), 50);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    const auto& asked = w.ui.messages()[0];
    EXPECT_EQ(asked.text,
              QStringLiteral(
                  "OK to set on-hand for this item to zero? (Note: Their will be no record of this entry.)"));
    EXPECT_EQ(asked.title, QStringLiteral("Set to Zero"));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    EXPECT_EQ(window.shownItem(), 100);

    // Set before the trigger, because the question is asked and answered while the action runs.
    w.ui.answer(Answer::Yes);
    window.mnuZero->trigger();
    EXPECT_DOUBLE_EQ(w.onHand(), 0);
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("Z"));
    EXPECT_EQ(window.shownItem(), std::nullopt);
}

// With updates switched off the quantity part stays hidden, and Return on the window must not post
// anything. Changing the unit menu drops the shown item, so figures for one unit kind are not left
// on screen under the label of another.
TEST(IndividualEntryWindow, WithoutUpdatesAnItemIsOnlyShown)
{
    WindowWorld w;
    IndInv window(*w.session, options(false));
    window.show();
    EXPECT_FALSE(window.mnuAllowUpdate->isChecked());
    typeInto(window.Text1, QStringLiteral("100"));
    enter(window.Text1);
    ASSERT_EQ(window.shownItem(), 100);
    EXPECT_TRUE(window.fraQty->isHidden());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.onHand(), 50);
    EXPECT_TRUE(test::movements(w).empty());
    window.mnuBrokenUnits->trigger();
    EXPECT_EQ(window.shownItem(), std::nullopt);
    EXPECT_EQ(window.lblUnit->text(), QStringLiteral("'Broken' Units"));
}

// A refused entry keeps the item and the text "1x" for correction. Esc then gives up the item but
// does not close the window, which a plain QDialog would do on that key.
TEST(IndividualEntryWindow, ARefusedQuantityKeepsTheItemForCorrection)
{
    WindowWorld w;
    IndInv window(*w.session, options());
    window.show();
    typeInto(window.Text1, QStringLiteral("100"));
    enter(window.Text1);
    window.txtQuantity->selectAll();
    QTest::keyClicks(window.txtQuantity, QStringLiteral("1x"));
    enter(window.txtQuantity);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric entry"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Quantity"));
    EXPECT_EQ(window.shownItem(), 100);
    EXPECT_EQ(window.txtQuantity->text(), QStringLiteral("1x"));
    QTest::keyClick(window.txtQuantity, Qt::Key_Escape);
    EXPECT_EQ(window.shownItem(), std::nullopt);
    EXPECT_TRUE(window.isVisible()) << "Esc returns to item entry and keeps the window";
}

TEST(IndividualEntryWindow, UnitModeTakesBothQuantities)
{
    WindowWorld w;
    // Set before the window is built, as the menu states and captions are checked right after
    // construction. With two locations both unit kinds are ticked, the broken units choice is
    // locked, and the broken figures are labelled as backstock.
    w.session->settings.twoLocationInventory = true;
    IndInv window(*w.session, options());
    window.show();
    EXPECT_TRUE(window.mnuFull->isChecked());
    EXPECT_TRUE(window.mnuBrokenUnits->isChecked());
    EXPECT_FALSE(window.mnuBrokenUnits->isEnabled());
    EXPECT_EQ(window.lblBroken->text(), QStringLiteral("Backstock:"));
    typeInto(window.Text1, QStringLiteral("100"));
    enter(window.Text1);
    EXPECT_EQ(window.lblQtyCaption->text(), QStringLiteral("Pick On-Hand Qty:"));
    EXPECT_EQ(window.lblUnitsCaption->text(), QStringLiteral("Backstock On Hand:"));
    window.txtQuantity->setText(QStringLiteral("2"));
    window.txtBroken->setText(QStringLiteral("4"));
    // One click posts both boxes: 50 + 2 = 52 on hand and 0 + 4 = 4 in the second figure, with a
    // movement row for each.
    window.cmdUpdate->click();
    EXPECT_DOUBLE_EQ(w.onHand(), 52);
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_UnitsOnhand"), 4);
    EXPECT_EQ(test::movements(w).size(), 2u);
}

// Checks the path from the main menu through the options dialog to the entry window, and the
// defaults it arrives with: today's date, the on-hand heading and updates allowed.
TEST(IndividualEntryWindow, InventoryControlOpensTheEntriesForTodayOnHand)
{
    WindowWorld w;
    app::MainMenu menu(*w.session, w.root());
    QString date, heading;
    bool updates = false;
    // The two handlers are used in the order they are registered: the options dialog comes first,
    // the entry window second. This one returns the result that the click has set, so the menu
    // carries on as it would after a real choice.
    w.ui.onDialog([&](QObject& d) {
        auto& options = dynamic_cast<I_QAdjOpt&>(d);
        options.cmdIndividual->click();
        return options.result();
    });
    w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<IndInv&>(d);
        // The texts are copied out here and compared after the click returns, when the window need
        // no longer exist.
        date = window.lblDate->text();
        heading = window.lblHeading->text();
        updates = window.mnuAllowUpdate->isChecked();
        return 0;
    });
    auto* button = menu.findChild<QPushButton*>(QStringLiteral("Command8"));
    // A click on a disabled button does nothing, so without this check a locked menu would show up
    // just as empty texts further down.
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(heading, QStringLiteral("Adjust:  On-Hand Inventory"));
    EXPECT_TRUE(updates);
}

} // namespace
} // namespace kx::stock
