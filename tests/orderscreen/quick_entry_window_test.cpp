/*
 * Runs the order screen's quick item entry, its variant with purchase history, the numbered input
 * screens and their editor, and checks the order lines or stored screen lines that result.
 * QuickWorld supplies the database and the order screen; a test adds items first and then calls
 * openOrder, which builds the screen anew. Dialogs are played by handlers queued with onDialog in
 * the order the dialogs will open, usually the record selection and then the grid. openRegistered
 * starts the command and returns once those handlers have run, so the checks after it see the
 * finished state.
 */
#include "common/counters.h"
#include "orderimport/input_screens.h"
#include "orderimport/ui/InputScreen.h"
#include "orderimport/ui/InputScreenEdit.h"
#include "orderimport/ui/Ord_Input.h"
#include "orderimport/ui/Ord_InputH.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "reports/ui/QuickSelect.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// A screen with an open order of customer 120 and a few priced items.
struct QuickWorld {
    // Declared before the screen, so it is destroyed after it: the screen is built on this world's
    // session.
    test::TestWorld w;
    // Held by pointer because openOrder replaces the whole screen.
    std::unique_ptr<frmOrderEntry> screen;

    QuickWorld()
    {
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
        screen = std::make_unique<frmOrderEntry>(*w.session, nullptr, nullptr, OrderDevices{}, w.root());
    }
    // Adds an active item with a full set of fields; those given in `more` replace the defaults of
    // the same name, as I_Inactive = -1 does for an inactive item.
    void item(int number, const char* description, const db::Row& more = {})
    {
        test::addItem(w.main(), number, QString::fromLatin1(description),
                      test::withFields({{QStringLiteral("Sales_Category"), 2},
                                        {QStringLiteral("Price_Class"), 7},
                                        {QStringLiteral("Pack"), 1},
                                        {QStringLiteral("CaseCount"), 10},
                                        {QStringLiteral("Price1"), 2.5},
                                        {QStringLiteral("I_Inactive"), 0},
                                        {QStringLiteral("Vendor_ItemNumber"), 0},
                                        {QStringLiteral("BaseCost"), 1.0},
                                        {QStringLiteral("NetCost"), 1.0}},
                                       more));
    }
    // The order opened once the items and screens are in place (the screen reads its sets at start).
    void openOrder()
    {
        // From here on the earlier screen is gone, so don't keep references to it or its controls
        // across this call.
        screen = std::make_unique<frmOrderEntry>(*w.session, nullptr, nullptr, OrderDevices{}, w.root());
        // Set on the new screen and before newOrder; a date put on the screen it replaces would be
        // lost with that screen.
        screen->context().order.invoiceDate = QDate::currentDate();
        const auto customer = w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
        // An ASSERT leaves only the function it stands in and needs that function to return void.
        // A failure here is recorded, but the calling test carries on.
        ASSERT_TRUE(screen->order().newOrder(*customer, {}));
        // The order exists in the database by now; these two calls bring its lines and the
        // screen's display up to it.
        screen->setOrderDetail();
        screen->refresh();
    }
    // Item, quantity and delivery code of the order's lines in line order.
    std::vector<std::tuple<int, double, QString>> lines()
    {
        // Quantities are compared as exact doubles, and an absent delivery code reads as an empty
        // string, which is why expected lines can use QString().
        std::vector<std::tuple<int, double, QString>> out;
        for (const db::Row& r : w.main().rows(
                 QStringLiteral("SELECT Item_Number, Quantity_Ordered, Delivery_Code FROM Order_Detail "
                                "WHERE Order_Number = :o ORDER BY Line_Number"),
                 {{QStringLiteral(":o"), screen->context().order.currentOrder}}))
            out.emplace_back(r.value(QStringLiteral("Item_Number")).toInt(),
                             r.value(QStringLiteral("Quantity_Ordered")).toDouble(),
                             r.value(QStringLiteral("Delivery_Code")).toString());
        return out;
    }
    // The record selection answers with what `choose` ticks.
    void select(std::function<void(reports::QuickSelect&)> choose = {})
    {
        // `choose` is copied into the handler, since the handler runs only after select has
        // returned. The return value becomes the dialog's result: 1 where these tests confirm, 0
        // where they leave.
        w.ui.onDialog([choose](QObject& d) {
            // The cast is unchecked, so the handlers must be queued in the order the dialogs open.
            auto& dialog = static_cast<reports::QuickSelect&>(d);
            if (choose) choose(dialog);
            dialog.Command1->click();
            return 1;
        });
    }
};

// Types into a cell's editor and leaves it open, as a clerk who clicks a button next.
void typeInCell(QTableView* grid, int row, const QString& text)
{
    // Column 0 is the quantity cell, the one a clerk types into.
    const QModelIndex index = grid->model()->index(row, 0);
    // Moving onto the cell opens its editor.
    grid->setCurrentIndex(index);
    // The grid must be shown before this is called: isVisible is false for a child of a hidden
    // window, and no editor would be found.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // No Enter or Tab follows, so the text is still in the editor and not yet in the model.
    // Callers use this to check that a button takes in the unfinished cell.
    QTest::keyClicks(editor, text);
}

// The control the tab key goes to next.
QWidget* nextTabStop(QWidget* from)
{
    // Qt's focus chain is a ring that also holds widgets Tab passes over, so those are skipped by
    // policy. Coming back to the start ends the search. Visibility is not looked at, so a hidden
    // box counts as a stop too.
    QWidget* w = from->nextInFocusChain();
    while (w != from && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    return w;
}

// Column 1 holds the description. Look the row up again after a sort, because rows move; -1 means
// the item is not in the grid.
int rowOf(QAbstractItemModel* model, const QString& description)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 1).data().toString() == description) return r;
    return -1;
}

} // namespace

// Quick item entry: the selection, the grid of the chosen items under the customer's caption, codes
// typed into the cells and one line per typed row in description order, whatever the sort.
TEST(QuickEntryWindow, TypedQuantitiesBecomeOrderLinesInDescriptionOrder)
{
    QuickWorld q;
    // The two sorts disagree on purpose: by description BEER comes first, by Sequence it is CIDER
    // (1), BEER (3), COLA (5), DILL (9).
    q.item(11, "COLA", {{QStringLiteral("Sequence"), 5}});
    q.item(12, "BEER", {{QStringLiteral("Sequence"), 3}});
    q.item(13, "CIDER", {{QStringLiteral("Sequence"), 1}});
    q.item(14, "DILL", {{QStringLiteral("I_Inactive"), -1}, {QStringLiteral("Sequence"), 9}});
    // Differs from the others in its vendor item number, and is expected to be left out of the
    // grid.
    q.item(15, "STAMP", {{QStringLiteral("Vendor_ItemNumber"), 99}});
    q.openOrder();
    q.select([](reports::QuickSelect& s) { s.Check6->setChecked(true); });
    q.w.ui.onDialog([&](QObject& d) {
        auto& grid = static_cast<Ord_Input&>(d);
        grid.show();
        EXPECT_EQ(grid.objectName(), QStringLiteral("Ord_Input"));
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("120 : CORNER MARKET"));
        QAbstractItemModel* m = grid.DBGrid1->model();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            captions << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(captions, (QStringList{"Enter Qty  ", "Description", "Size", "Pack ", "On-Hand  ",
                                         "Vendor Item #", "Vendor"}));
        EXPECT_EQ(rowOf(m, QStringLiteral("STAMP")), -1);
        // The grid opens in description order; by Sequence the first row would be CIDER.
        EXPECT_EQ(rowOf(m, QStringLiteral("BEER")), 0);
        // Putting the cursor on an inactive item brings up the notice, and marks the row as
        // visited for the check after the sort.
        grid.DBGrid1->setCurrentIndex(m->index(rowOf(m, QStringLiteral("DILL")), 0));
        EXPECT_TRUE(grid.Label1->isVisibleTo(&grid));
        EXPECT_EQ(grid.Label1->text(), QStringLiteral("INACTIVE ITEM: 14  DILL"));
        grid.Option1->click(); // by sort number: CIDER first
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("CIDER"));
        // The rows the clerk has been on stay highlighted through the new sort.
        EXPECT_TRUE(grid.DBGrid1->selectionModel()->isRowSelected(rowOf(m, QStringLiteral("DILL")), {}));
        // COLA has not been under the cursor yet, so it must not be highlighted.
        EXPECT_FALSE(grid.DBGrid1->selectionModel()->isRowSelected(rowOf(m, QStringLiteral("COLA")), {}));
        // "3X" carries a code that is not accepted. The line is still added, with quantity 0 and a
        // message, so a typing slip does not silently drop the item.
        m->setData(m->index(rowOf(m, QStringLiteral("COLA")), 0), QStringLiteral("3X"));
        m->setData(m->index(rowOf(m, QStringLiteral("BEER")), 0), QStringLiteral("2"));
        // The last one is typed and left in its open cell.
        typeInCell(grid.DBGrid1, rowOf(m, QStringLiteral("CIDER")), QStringLiteral("12d"));
        test::saveShot(grid, QStringLiteral("Ord_Input"));
        // The button has to commit the open "12d" first; without that CIDER would be missing from
        // the order. Here the lower-case d becomes code D.
        grid.cmdUpdate->click();
        EXPECT_FALSE(grid.isVisible());
        return 1;
    });
    q.screen->openRegistered(QStringLiteral("mnuQuick"));
    // BEER, CIDER, COLA: description order, although the grid stood in Sequence order with CIDER
    // on top. DILL was visited but got no quantity, so it makes no line.
    EXPECT_EQ(q.lines(), (std::vector<std::tuple<int, double, QString>>{
                             {12, 2, QString()}, {13, 12, QStringLiteral("D")}, {11, 0, QString()}}));
    ASSERT_EQ(q.w.ui.messages().size(), 1u);
    EXPECT_EQ(q.w.ui.messages()[0].text, QStringLiteral("Item: COLA  - Invalid quantity set to zero"));
    EXPECT_TRUE(q.screen->context().order.invoiceChanges);
    // The screen's own line grid is checked as well as the table, so the new lines are also on
    // display.
    EXPECT_EQ(q.screen->controls().Data2->rowCount(), 3);
}

// Leaving: a typed quantity still in its cell brings the question; No keeps the window and its
// quantities; the close box leaves without asking and adds nothing.
TEST(QuickEntryWindow, CancelAsksAfterTypingAndTheCloseBoxDoesNot)
{
    QuickWorld q;
    q.item(11, "COLA");
    q.openOrder();
    // Nothing is ticked: the selection is confirmed as it opens.
    q.select();
    q.w.ui.onDialog([&](QObject& d) {
        auto& grid = static_cast<Ord_Input&>(d);
        grid.show();
        typeInCell(grid.DBGrid1, 0, QStringLiteral("5"));
        // Queued before the click, since the question is asked and answered within it.
        q.w.ui.answer(Answer::No);
        grid.cmdUnload->click();
        EXPECT_TRUE(grid.isVisible());
        // The typed 5 is in the model now and not only in an editor, so nothing is lost by
        // answering No.
        EXPECT_EQ(grid.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("5"));
        grid.close();
        EXPECT_FALSE(grid.isVisible());
        return 0;
    });
    q.screen->openRegistered(QStringLiteral("mnuQuick"));
    const auto m = q.w.ui.messages();
    // A single message proves that closing by the box raised no second question, although the 5
    // was still there.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, QStringLiteral("Quantities Entered"));
    EXPECT_TRUE(q.lines().empty());
}

// With the customer's history: only items the customer has bought, and beside them the purchases of
// the item under the cursor; a selection that finds nothing disables processing and hides the history.
TEST(QuickEntryWindow, TheHistoryWindowListsBoughtItemsAndTheirPurchases)
{
    QuickWorld q;
    q.item(11, "COLA");
    q.item(12, "BEER");
    // Only item 11 gets purchases, so BEER must not be listed. Both invoices bear the same date,
    // which leaves the invoice number to decide their order: 901 before 900.
    for (const int invoice : {900, 901})
        q.w.main().insert(QStringLiteral("Item_Tracking"),
                          {{QStringLiteral("C_Number"), 120},
                           {QStringLiteral("Item_Number"), 11},
                           {QStringLiteral("Invoice_Number"), invoice},
                           {QStringLiteral("Invoice_Date"), QDate(2026, 1, 5)},
                           {QStringLiteral("Quantity_Shipped"), 4},
                           {QStringLiteral("Price"), 2.5}});
    q.openOrder();
    // Shared by both selections of this test, so they differ only in the text added for the
    // second.
    const auto history = [](reports::QuickSelect& s) {
        s.Check2->setChecked(true);
        s.Check3->setChecked(true);
        s.Combo4->setCurrentIndex(1); // "All History"
    };
    q.select(history);
    q.w.ui.onDialog([&](QObject& d) {
        auto& grid = static_cast<Ord_InputH&>(d);
        grid.show();
        EXPECT_EQ(grid.objectName(), QStringLiteral("Ord_InputH"));
        EXPECT_EQ(grid.DBGrid1->model()->rowCount(), 1);
        // The plain quick entry grid has seven columns; here there are five, with the purchases in
        // a grid beside them.
        EXPECT_EQ(grid.DBGrid1->model()->columnCount(), 5);
        EXPECT_FALSE(grid.Option3->isVisibleTo(&grid));
        EXPECT_EQ(grid.Frame3->title(), QStringLiteral("Order History: Most recent to oldest"));
        // One row is listed and the cursor is on it at opening, so its two purchases are there
        // without a click.
        EXPECT_EQ(grid.DBGrid2->rowCount(), 2);
        EXPECT_EQ(grid.DBGrid2->item(0, 4)->text(), QStringLiteral("901"));
        // Dates are shown month first: 5 January 2026 reads 01/05/2026.
        EXPECT_EQ(grid.DBGrid2->item(0, 3)->text(), QStringLiteral("01/05/2026"));
        test::saveShot(grid, QStringLiteral("Ord_InputH"));
        grid.cmdUnload->click();
        return 0;
    });
    q.screen->openRegistered(QStringLiteral("mnuQuick"));

    // `history` is captured by reference, which holds because the dialog runs inside
    // openRegistered below, while this test is still on the stack.
    q.select([&](reports::QuickSelect& s) {
        history(s);
        // BEER exists but customer 120 has not bought it, so the selection comes back empty.
        s.Text2->setText(QStringLiteral("BEER"));
    });
    q.w.ui.onDialog([&](QObject& d) {
        auto& grid = static_cast<Ord_InputH&>(d);
        grid.show();
        EXPECT_FALSE(grid.cmdUpdate->isEnabled());
        EXPECT_FALSE(grid.DBGrid2->isVisibleTo(&grid));
        grid.cmdUnload->click();
        return 0;
    });
    q.screen->openRegistered(QStringLiteral("mnuQuick"));
    // Both windows were left by the button that asks after typing; nothing was typed, so no
    // question came up.
    EXPECT_TRUE(q.w.ui.messages().empty());
}

// An input screen from the Tools menu: its known items with quantity 0, the others hidden; OK adds the
// rounded quantities in line order, Cancel nothing.
TEST(InputScreenWindow, OkAddsTheLinesInLineOrderAndCancelAddsNothing)
{
    QuickWorld q;
    q.item(11, "COLA");
    q.item(12, "BEER");
    q.item(13, "GONE");
    setInputScreenItem(q.w.main(), 7, 39, 11);
    setInputScreenItem(q.w.main(), 7, 20, 12);
    setInputScreenItem(q.w.main(), 7, 0, 11);
    setInputScreenItem(q.w.main(), 7, 5, 13);
    q.w.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 13"));
    q.openOrder();
    q.w.ui.onDialog([&](QObject& d) {
        auto& screen = static_cast<InputScreen&>(d);
        screen.show();
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Input Screen"));
        EXPECT_EQ(screen.Qty[0]->text(), QStringLiteral("0"));
        EXPECT_EQ(screen.Itm[20]->text(), QStringLiteral("BEER"));
        EXPECT_FALSE(screen.Qty[5]->isVisibleTo(&screen));
        EXPECT_FALSE(screen.Itm[1]->isVisibleTo(&screen));
        // Tab follows the line numbers, also from 14 to 15, and goes from the last box, 39, to the
        // first button.
        EXPECT_EQ(nextTabStop(screen.Qty[0]), screen.Qty[1]);
        EXPECT_EQ(nextTabStop(screen.Qty[14]), screen.Qty[15]);
        EXPECT_EQ(nextTabStop(screen.Qty[39]), screen.Command1);
        // Filled from the bottom up, so that line order and typing order differ. 2.345 rounds up
        // to 2.35, 2.344 down to 2.34, and "abc" yields no line.
        screen.Qty[39]->setText(QStringLiteral("2.345"));
        screen.Qty[20]->setText(QStringLiteral("2.344"));
        screen.Qty[0]->setText(QStringLiteral("abc"));
        test::saveShot(screen, QStringLiteral("InputScreen"));
        screen.Command1->click();
        // The rounded figure is also written back into the box, so what is shown agrees with what
        // was ordered.
        EXPECT_EQ(screen.Qty[39]->text(), QStringLiteral("2.35"));
        return 1;
    });
    q.screen->openRegistered(QStringLiteral("mnu07"));
    EXPECT_EQ(q.lines(),
              (std::vector<std::tuple<int, double, QString>>{{12, 2.34, QString()}, {11, 2.35, QString()}}));

    q.w.ui.onDialog([&](QObject& d) {
        auto& screen = static_cast<InputScreen&>(d);
        screen.Qty[39]->setText(QStringLiteral("4"));
        screen.Command2->click();
        return 0;
    });
    q.screen->openRegistered(QStringLiteral("mnu07"));
    // Still the two lines of the first round: the 4 typed before cancelling went nowhere.
    EXPECT_EQ(q.lines().size(), 2u);
}

// The editor opens on screen 1; "Screen 07" shows its 40 lines and title, and an item number typed
// into a line is stored with the item's description shown.
TEST(InputScreenWindow, TheEditorShowsAScreensLinesAndStoresTheItemTyped)
{
    QuickWorld q;
    q.item(11, "COLA");
    // Only screen 7 has a title row, which is why the label is empty while screen 1 is shown.
    q.w.main().insert(
        QStringLiteral("InputScreenDesc"),
        {{QStringLiteral("Screen_Number"), 7}, {QStringLiteral("Description"), QStringLiteral("SODA")}});
    q.w.ui.onDialog([&](QObject& d) {
        auto& editor = static_cast<InputScreenEdit&>(d);
        editor.show();
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Order Input Screen Editing"));
        EXPECT_TRUE(editor.Option1[0]->isChecked());
        EXPECT_EQ(editor.Label1->text(), QString());
        // The buttons count from 0 and the screens from 1, so index 6 is "Screen 07".
        editor.Option1[6]->click();
        EXPECT_EQ(editor.Option1[6]->text(), QStringLiteral("Screen 07"));
        EXPECT_EQ(editor.Label1->text(), QStringLiteral("SODA"));
        EXPECT_EQ(editor.DBGrid1->rowCount(), 40);
        EXPECT_EQ(editor.DBGrid1->item(39, 0)->text(), QStringLiteral("39"));
        // The line number is the key of the stored row, so its cell must not be editable.
        EXPECT_FALSE(editor.DBGrid1->item(3, 0)->flags() & Qt::ItemIsEditable);
        // Setting the cell's text raises the same change signal as a finished edit, so the lookup
        // of the description and the storing run as they would for a clerk.
        editor.DBGrid1->item(3, 1)->setText(QStringLiteral("11"));
        EXPECT_EQ(editor.DBGrid1->item(3, 2)->text(), QStringLiteral("COLA"));
        // Text that is not a number falls back to 0 and is shown so at once.
        editor.DBGrid1->item(4, 1)->setText(QStringLiteral("x"));
        EXPECT_EQ(editor.DBGrid1->item(4, 1)->text(), QStringLiteral("0"));
        test::saveShot(editor, QStringLiteral("InputScreenEdit"));
        editor.Command1->click();
        return 1;
    });
    q.screen->openRegistered(QStringLiteral("mnuToolInput"));
    EXPECT_EQ(q.w.main()
                  .scalar(QStringLiteral("SELECT Item_Number FROM InputScreens WHERE Screen_Number = 7 AND "
                                         "Line_Number = 3"))
                  .toInt(),
              11);
}

} // namespace kx::orderscreen
