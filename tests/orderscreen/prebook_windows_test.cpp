/*
 * Plays a clerk at the windows for entering, recalling and processing pre-books, and at the order
 * screen's own pre-book commands, then compares database rows and messages with what was done. A
 * test builds its own TestWorld, seeds customers, items and pre-books, and opens the window on
 * that world's session. Answers to questions are queued with w.ui.answer before the click or
 * trigger that raises them, because the command runs to its end inside that call. The messages are
 * read back afterwards in the order they were shown, questions included.
 */
#include "common/counters.h"
#include "orderimport/ui/frmPrebook.h"
#include "orderimport/ui/frmPrebookProcess.h"
#include "orderimport/ui/frmPrebookRecall.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "support/builders.h"
#include "support/grids.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{
// The condition is joined into the SQL as it stands, so pass fixed text with its own quotes; the
// default "1 = 1" counts the whole table.
int rowsOf(test::TestWorld& w, const QString& where = QStringLiteral("1 = 1"))
{
    return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Prebooks WHERE ") + where).toInt();
}
} // namespace

// Follows one pre-book from item number to stored rows: the item is locked in, a status picks the
// customers, and a single command writes one row for each selected customer before the window
// falls back to item entry.
TEST(PrebookWindow, AStatusBooksTheItemForEachOfItsCustomers)
{
    test::TestWorld w;
    test::addItem(w.main(), 11, QStringLiteral("COLA 12OZ"), {{QStringLiteral("Primary_Vendor"), 4}});
    // Customers 1 to 10 get status PRE, 11 and 12 get ACT, so choosing PRE must list 10 of the 12.
    // The number is padded to two digits, as in "CUSTOMER 01".
    for (int c = 1; c <= 12; ++c)
        test::addCustomer(
            w.main(), c, QStringLiteral("CUSTOMER %1").arg(c, 2, 10, QLatin1Char('0')),
            {{QStringLiteral("C_Status"), c <= 10 ? QStringLiteral("PRE") : QStringLiteral("ACT")}});
    frmPrebook window(*w.session);
    window.Text1->setText(QStringLiteral("11"));
    window.Command2->click();
    EXPECT_FALSE(window.Text1->isEnabled());
    EXPECT_EQ(window.Text4->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("PREBOOK"));
    EXPECT_FALSE(window.mnuNew->isEnabled());
    window.Combo1->setCurrentText(QStringLiteral("PRE"));
    window.Command3->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 10);
    // The listed customers come up already selected, which is why the command below is enabled
    // without a click in the grid.
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 10);
    EXPECT_TRUE(window.mnuNew->isEnabled());
    // "5U" is split on saving into quantity 5 and delivery code U. The cleared price is stored as
    // 0, and vendor 4 comes from the item's Primary_Vendor.
    window.Text4->setText(QStringLiteral("5U"));
    window.Text5->clear();
    test::saveShot(window, QStringLiteral("frmPrebook"));

    w.ui.answer(Answer::Yes);
    window.mnuNew->trigger();
    EXPECT_EQ(rowsOf(w, QStringLiteral(
                            "PB_Qty = 5 AND PB_DeliveryCode = 'U' AND PB_Price = 0 AND Vendor_Number = 4")),
              10);
    const auto m = w.ui.messages();
    // Asserted, not just expected: m[1] below would read past the end if the second message were
    // not there.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].title, QStringLiteral("Prebook(s) Complete"));
    EXPECT_TRUE(m[1].text.endsWith(QStringLiteral("Total Customers: 10"))) << m[1].text.toStdString();
    EXPECT_TRUE(m[1].text.startsWith(QStringLiteral("Prebook: 11  COLA 12OZ"))) << m[1].text.toStdString();
    // Back to item entry.
    EXPECT_TRUE(window.Text1->isEnabled());
    EXPECT_TRUE(window.Text1->text().isEmpty());
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_FALSE(window.mnuNew->isEnabled());
}

// The window test above takes "5U"; here "5u" must write nothing and stay in its box for the clerk
// to correct.
TEST(PrebookWindow, ALowerCaseUnitsQuantityIsRefusedAndShownAgain)
{
    test::TestWorld w;
    test::addItem(w.main(), 11, QStringLiteral("COLA 12OZ"));
    test::addCustomer(w.main(), 1, QStringLiteral("ONE"));
    frmPrebook window(*w.session);
    window.Text1->setText(QStringLiteral("11"));
    window.Command2->click();
    window.Command3->click(); // "All": nothing selected yet
    EXPECT_FALSE(window.mnuNew->isEnabled());
    // One selected row is enough to enable the command; with none it stays disabled.
    test::addToSelection(window.DBGrid1, 0);
    EXPECT_TRUE(window.mnuNew->isEnabled());
    window.Text4->setText(QStringLiteral("5u"));
    // The Yes is used up before the quantity is refused, so the refusal is the second message and
    // not the first.
    w.ui.answer(Answer::Yes);
    window.mnuNew->trigger();
    EXPECT_EQ(rowsOf(w), 0);
    EXPECT_EQ(window.Text4->text(), QStringLiteral("5u"));
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Invalid Quantity"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Invalid Entry"));
}

// Deleting removes only pre-books whose Order_Number is 0; those already turned into an order
// stay, even when selected.
TEST(PrebookRecallWindow, DeleteTakesThePendingOnesOfTheSelection)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 17, QStringLiteral("ALPHA"));
    test::addItem(w.main(), 11, QStringLiteral("COLA"));
    // Rows 0, 2 and 4 get order number 0 and are pending; rows 1 and 3 get 901 and 903 and count
    // as processed. With the pending one added below there are six, four of them pending.
    for (int i = 0; i < 5; ++i)
        test::addPrebook(w.main(), 17, 11, 1, {{QStringLiteral("Order_Number"), i % 2 == 0 ? 0 : 900 + i}});
    test::addPrebook(w.main(), 17, 11, 1, {{QStringLiteral("Order_Number"), 0}});
    frmPrebookRecall window(*w.session);
    ASSERT_EQ(window.DBGrid1->rowCount(), 6);
    EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(13)->text(), QStringLiteral("Price (Zero for Calc)"));
    test::saveShot(window, QStringLiteral("frmPrebookRecall"));
    for (int r = 0; r < 5; ++r)
        test::addToSelection(window.DBGrid1, r);
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    EXPECT_EQ(rowsOf(w), 3); // two processed and the one not selected
    EXPECT_EQ(window.DBGrid1->rowCount(), 3);
    const auto m = w.ui.messages();
    // One question, then two more messages, as many as the processed rows in the selection. The
    // question's default is No, so a careless Enter deletes nothing.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].title, QStringLiteral("Confirm Prebook Delete"));
    EXPECT_EQ(m[0].defaultAnswer, Answer::No);
    EXPECT_EQ(m[2].title, QStringLiteral("Invalid Delete"));
}

// Orders are cut wherever the customer changes along the order of clicking, not once per customer.
// The same customer met again after another one therefore gets a second order.
TEST(PrebookProcessWindow, RowsClickedABAGiveThreeOrders)
{
    test::TestWorld w;
    test::writeCounter(w, common::Counter::Order, "1041   ");
    test::addCustomer(w.main(), 17, QStringLiteral("ALPHA"));
    test::addCustomer(w.main(), 18, QStringLiteral("BETA"));
    test::addItem(w.main(), 11, QStringLiteral("COLA"), {{QStringLiteral("Price1"), 2.0}});
    test::addItem(w.main(), 12, QStringLiteral("WATER"), {{QStringLiteral("Price1"), 1.0}});
    test::addPrebook(w.main(), 17, 11, 1);
    test::addPrebook(w.main(), 17, 12, 1);
    test::addPrebook(w.main(), 18, 11, 1);
    // Declared ahead of the window, which is handed its address, so it is still alive when the
    // window is destroyed.
    OrderSession order(*w.session, OrderDevices{}, w.root());
    frmPrebookProcess window(*w.session, {orderimport::prebooksToProcess(w.main()), &order});
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    EXPECT_EQ(test::columnTexts(window.DBGrid1, 7), (QStringList{"17", "17", "18"}));
    test::saveShot(window, QStringLiteral("frmPrebookProcess"));

    // With no row selected the command answers with one message and creates nothing.
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Create Prebook Orders"));

    // A filter that is neither a number nor the word for all is refused, and the grid keeps its
    // three rows.
    window.Text2->setText(QStringLiteral("12a"));
    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Enter a valid number or 'ALL'"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 3);
    window.Text2->setText(QStringLiteral("all"));

    // Column 7 reads 17, 17, 18 from top to bottom. Clicking rows 0, 2, 1 gives customers 17, 18,
    // 17, hence three orders; clicking 0, 1, 2 would put the two rows of 17 side by side.
    for (const int r : {0, 2, 1})
        test::addToSelection(window.DBGrid1, r);
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(window.ordersCreated, 3);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(), 3);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Process Complete: 3 orders were created"));
    // No pre-book is left pending: the three now carry an order number.
    EXPECT_EQ(rowsOf(w, QStringLiteral("Order_Number = 0")), 0);
}

// The screen's own commands offer the customer's pre-books and add the automatic item.
TEST(PrebookScreen, TheOfferAndTheAutomaticItemRunOnTheScreensOrder)
{
    test::TestWorld w;
    test::writeCounter(w, common::Counter::Order, "1041   ");
    // The terms read "net 30" while the condition set below is TERMS=NET. The automatic item is
    // still expected, so neither letter case nor the trailing text may prevent the match.
    test::addCustomer(w.main(), 17, QStringLiteral("ALPHA"),
                      {{QStringLiteral("C_Terms"), QStringLiteral("net 30")}});
    test::addItem(w.main(), 11, QStringLiteral("COLA"), {{QStringLiteral("Price1"), 2.0}});
    test::addItem(w.main(), 123456, QStringLiteral("DELIVERY"), {{QStringLiteral("Price1"), 1.0}});
    const int id = test::addPrebook(w.main(), 17, 11, 4);
    // Settings are filled in before the window is built, so anything it reads while starting sees
    // these values.
    w.session->settings.prebooksEnabled = true;
    w.session->settings.prebookDays = 365;
    w.session->settings.autoAddItemNumber = 123456;
    w.session->settings.autoAddItemCondition = QStringLiteral("TERMS=NET");
    w.session->settings.defaultInvoiceDate = QDate::currentDate();
    frmOrderEntry window(*w.session, nullptr);
    const auto made = window.order().newOrder(
        *w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 17")), {});
    // Two checks in one: newOrder must give a result, and that result must be Created and not
    // another alternative it can hold.
    ASSERT_TRUE(made && std::holds_alternative<Created>(*made));
    // Both answers are queued ahead, for the questions that the two commands below raise in turn.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    window.openRegistered(QStringLiteral("prebookCheck"));
    window.openRegistered(QStringLiteral("addItem_Auto"));
    const int order = window.context().order.currentOrder;
    // Taking up the offer writes the screen's order number into the pre-book, so it is no longer
    // pending.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Order_Number FROM Inventory_Prebooks WHERE Prebook_ID = :p"),
                          {{QStringLiteral(":p"), id}})
                  .toInt(),
              order);
    const auto lines = w.main().rows(
        QStringLiteral(
            "SELECT Item_Number, Quantity_Ordered, Delivery_Code FROM Order_Detail WHERE Order_Number = :o "
            "ORDER BY Line_Number"),
        {{QStringLiteral(":o"), order}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);
    EXPECT_EQ(lines[1].value(QStringLiteral("Item_Number")).toInt(), 123456);
    EXPECT_EQ(lines[1].value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("D"));
}

} // namespace kx::orderscreen
