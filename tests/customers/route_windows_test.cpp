/*
 * Drives the route, delivery charge and delivery type windows through their own widgets, then
 * checks what the grids show, what messages came up and what the database holds. Apart from the
 * registration check at the end, each test builds its own RouteWindowWorld, seeded with the same
 * rows. Message boxes and dialogs run through the world's ui object: an answer or a dialog handler
 * is queued before the click that needs it, and the messages are read after the click. A question
 * without a queued answer counts as not confirmed, and a dialog without a handler counts as
 * closed. Row numbers passed to the helpers refer to the grid as it stands at that moment, because
 * an edit can move rows.
 */
#include "customer_fixture.h"
#include "customers/routes.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/DeliveryTypes.h"
#include "customers/ui/Routes.h"
#include "customers/ui/customer_windows.h"
#include "customers/ui/deliveryCharge.h"
#include "customers/ui/routeConfirm.h"
#include "customers/ui/routeLookup.h"
#include "customers/ui/routeModify.h"
#include "orders/ui/OrderLookup.h"
#include "support/screenshots.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using customers::RouteEntry;

// Three routes, customers on two of them and open orders, one of them invoiced.
struct RouteWindowWorld : test::TestWorld {
    RouteWindowWorld()
    {
        db::Database& db = main();
        // Only the first element names std::pair. The element type of the list is deduced from it,
        // and the bare braces that follow convert to that type.
        for (auto [code, name] : {std::pair{"101", "North"}, {"202", "South"}, {"303", "East"}})
            db.insert(QStringLiteral("routes"),
                      {{QStringLiteral("Route_Number"), QString::fromLatin1(code)},
                       {QStringLiteral("Route_Description"), QString::fromLatin1(name)},
                       {QStringLiteral("Route_Tracking_ID"), 0}});
        // Customers 7 and 8 share route 101 at stops 30 and 4, so in stop order 8 comes before 7.
        // The resequence test depends on that order and on the uneven gap.
        test::addCustomerRow(*this, 7,
                             {{QStringLiteral("C_Name"), QStringLiteral("CORNER MARKET")},
                              {QStringLiteral("C_Truck"), QStringLiteral("101")},
                              {QStringLiteral("C_Stop"), 30}});
        test::addCustomerRow(*this, 8,
                             {{QStringLiteral("C_Name"), QStringLiteral("BODEGA")},
                              {QStringLiteral("C_Truck"), QStringLiteral("101")},
                              {QStringLiteral("C_Stop"), 4}});
        // On route 101 the stops run against the order numbers: order 1 is at stop 20, order 2 at
        // stop 10. A grid showing 2 before 1 is therefore not simply in order number sequence.
        // Order 3 sits on 202 and must stay out of what is done to 101.
        db.execute(
            QStringLiteral("INSERT INTO Order_Header (Order_Number, C_Number, Order_Date, C_Truck, C_Stop, "
                           "Invoice_Number) VALUES (1, 7, '2026-12-16', '101', 20, 55), "
                           "(2, 8, '2026-12-17', '101', 10, 0), (3, 7, '2026-12-17', '202', 5, 0)"));
        db.execute(QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number, C_Number, "
                                  "Invoice_Date, Invoice_Total) VALUES (55, 1, 7, '2026-12-16', 0.75)"));
    }
    // Reads straight from the database, so a check made with it does not depend on what a window
    // displays.
    QVariant scalar(const char* sql) { return main().scalar(QString::fromLatin1(sql)); }
};

// Returns the text of one grid column from top to bottom. A cell without an item gives an empty
// string, so the list has one entry per row and the empty row for adding shows up as a final "".
QStringList column(QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Replaces the selection with the given rows. The list needs at least one row, because its first
// entry also becomes the current cell.
void selectRows(QTableWidget* grid, std::initializer_list<int> rows)
{
    grid->clearSelection();
    // The Rows flag widens the index in column 0 to the whole row, and Select adds to what is
    // already selected, so several rows can be gathered.
    for (const int r : rows)
        grid->selectionModel()->select(grid->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the selection. A plain setCurrentCell would
    // reduce a selection of several rows to the one cell or row.
    grid->setCurrentCell(*rows.begin(), 0, QItemSelectionModel::NoUpdate);
}

// Changes a cell that already has an item. The table reports the new text through its itemChanged
// signal, as it does when a user finishes an edit.
void typeInto(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->item(row, column)->setText(text);
    QCoreApplication::processEvents(); // the grid reads itself again once the edit is done
}

TEST(DeliveryChargeWindow, GridRowsAndTheDefaultCharge)
{
    RouteWindowWorld w;
    // The setting has to be in place before the window is built, since the text box is expected to
    // show it right after construction.
    w.session->settings.defaultDeliveryAmount = Currency::fromNumber(2.5);
    customers::deliveryCharge window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Delivery Charges"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("2.5"));
    ASSERT_EQ(window.DBGrid1->rowCount(), 1); // only the row that adds

    // Break points typed into the empty last row come back in ascending order.
    typeInto(window.DBGrid1, 0, 0, QStringLiteral("250"));
    // The break point 250 typed into row 0 has made that row a stored one and put a new empty row
    // below it, so the amount still goes to row 0.
    typeInto(window.DBGrid1, 0, 1, QStringLiteral("7.5"));
    typeInto(window.DBGrid1, 1, 0, QStringLiteral("100"));
    // The new break point was typed into row 1 but sorts ahead of 250, so it now stands in row 0.
    // The 15 therefore belongs to 100, while 250 keeps its 7.5.
    typeInto(window.DBGrid1, 0, 1, QStringLiteral("15"));
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"100", "250", ""}));
    EXPECT_EQ(column(window.DBGrid1, 1), (QStringList{"15", "7.5", ""}));
    const auto points = customers::deliveryBreakPoints(w.main());
    // 80 lies below the lowest break point, 100, and is given that row's charge of 15 rather than
    // the 7.5 of the 250 row.
    EXPECT_EQ(customers::deliveryChargeFor(points, 80, true, Currency()), Currency::fromNumber(15));
    // A cell that is no number is refused by the field and the row stays as stored.
    typeInto(window.DBGrid1, 1, 2, QStringLiteral("x"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3421"));
    // Nothing valid was ever typed into the third column, so the stored value shown again is the 0
    // the row has had since it was added.
    EXPECT_EQ(window.DBGrid1->item(1, 2)->text(), QStringLiteral("0"));
    // Delete removes the selected row only.
    selectRows(window.DBGrid1, {0});
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"250", ""}));
    // The grid still has two rows, but the empty one for adding is not stored, so the table counts
    // one.
    EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM delivery_charge").toInt(), 1);

    window.Text1->setText(QStringLiteral("abc"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Delivery Amount"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Non-Numeric Data"));
    // The amount is rounded to two places: 2.345 is expected as 2.35 both in the options table and
    // in the running session's setting, so the two must be updated together.
    window.Text1->setText(QStringLiteral("2.345"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(w.scalar("SELECT Option_Value FROM Options_Other WHERE ID_Number = 5083").toString(),
              QStringLiteral("2.35"));
    EXPECT_EQ(w.session->settings.defaultDeliveryAmount, Currency::fromNumber(2.35));
    test::saveShot(window, QStringLiteral("deliveryCharge"));
}

// Two rows with identical contents cannot be told apart by their values. Changing or removing by
// old contents must still touch one row and leave its twin alone.
TEST(DeliveryChargeWindow, OfTwoEqualRowsOnlyOneChanges)
{
    RouteWindowWorld w;
    db::Database& db = w.main();
    const customers::DeliveryChargeRow row{100, Currency::fromNumber(15), 0};
    customers::addDeliveryChargeRow(db, row);
    customers::addDeliveryChargeRow(db, row);
    // The second argument is the row as it was, used to find it, and the third is what it becomes.
    // Both stored rows match {100, 15, 0}, yet one must keep its 15.
    customers::changeDeliveryChargeRow(db, row, {100, Currency::fromNumber(12), 0});
    const auto rows = customers::deliveryChargeRows(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Del_Amount, Currency::fromNumber(12));
    EXPECT_EQ(rows[1].Del_Amount, Currency::fromNumber(15));
    // After the change one row still matches these old contents. Removing it leaves the row with
    // 12, so the count drops from two to one.
    customers::removeDeliveryChargeRow(db, row);
    EXPECT_EQ(customers::deliveryChargeRows(db).size(), 1u);
}

TEST(RoutesWindow, AddEditAndTheResequenceQuestions)
{
    RouteWindowWorld w;
    customers::Routes window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Route Definitions"));
    // Nothing is selected yet, and resequencing needs a route, so its button starts disabled.
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("10"));
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"101", "202", "303"}));

    // The blanks around the code are deliberate. A refused entry must leave the box exactly as
    // typed, while the accepted one further down is stored as plain 150.
    window.Text1->setText(QStringLiteral(" 150 "));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a route description"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral(" 150 "));
    window.Text2->setText(QStringLiteral(" West "));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // An emptied box is the sign that the route was added. After a refusal the text stays so that
    // it can be corrected.
    EXPECT_TRUE(window.Text1->text().isEmpty());
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"101", "150", "202", "303"}));
    // A code that is taken: the database's words, and the boxes keep their text.
    window.Text1->setText(QStringLiteral("202"));
    window.Text2->setText(QStringLiteral("Again"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("202"));

    // The tracking ID is set in the grid; a code changed there moves the row.
    typeInto(window.DBGrid1, 1, 2, QStringLiteral("42"));
    EXPECT_EQ(w.scalar("SELECT Route_Tracking_ID FROM routes WHERE Route_Number = '150'").toInt(), 42);
    // Row 1 is route 150. As 250 it sorts after 202, so it moves from the second place to the
    // third.
    typeInto(window.DBGrid1, 1, 0, QStringLiteral("250"));
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"101", "202", "250", "303"}));

    selectRows(window.DBGrid1, {0, 1});
    // Two selected rows also enable the button. The limit of one route is enforced on the click,
    // with a message.
    EXPECT_TRUE(window.Command2->isEnabled());
    // Earlier messages are dropped here so that the count and index 0 below refer to this click
    // alone.
    w.ui.clear();
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please select only one route"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Route Resequence"));

    // No to the question changes nothing; Yes renumbers by the chosen increment.
    selectRows(window.DBGrid1, {0});
    window.Combo1->setCurrentIndex(1);
    w.ui.clear();
    // No answer is queued for this click, so the question is recorded but not confirmed, and
    // customer 8 keeps stop 4.
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().at(0).text,
              QStringLiteral("OK to resequence route: 101: North - Increment: 5"));
    EXPECT_EQ(w.scalar("SELECT C_Stop FROM Customer WHERE C_Number = 8").toInt(), 4);
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Resequence complete"));
    // Customers are renumbered in the order of their old stops in steps of the increment. With 5,
    // customer 8 goes from stop 4 to 5 and customer 7 from 30 to 10.
    EXPECT_EQ(w.scalar("SELECT C_Stop FROM Customer WHERE C_Number = 8").toInt(), 5);
    EXPECT_EQ(w.scalar("SELECT C_Stop FROM Customer WHERE C_Number = 7").toInt(), 10);

    // Delete takes the selected route away, and nothing else.
    selectRows(window.DBGrid1, {3});
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"101", "202", "250"}));
    // The deleted row took the selection with it, so the button must be disabled again.
    EXPECT_FALSE(window.Command2->isEnabled());
    test::saveShot(window, QStringLiteral("Routes"));
}

TEST(RoutesWindow, ResequenceWhileAnotherHoldsTheCustomerFile)
{
    RouteWindowWorld w;
    customers::Routes window(*w.session);
    // The customer table is held by a separate process, so the window meets the conflict as it
    // would with another user at work.
    QProcess holder;
    holder.start(test::helperProgram(),
                 {QStringLiteral("hold-write"), w.mainDbPath(), QStringLiteral("Customer")});
    // The helper's first output is the signal to go on. Clicking earlier could let the resequence
    // run before the table is held. After 20 seconds without output the test gives up.
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    selectRows(window.DBGrid1, {0});
    // The question comes before the attempt to write, so it needs a Yes for the conflict to be
    // reached at all.
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // The helper is stopped before any check, so a failed assertion cannot return while it still
    // holds the table, and the final read of the stop number is not disturbed.
    holder.kill();
    holder.waitForFinished();
    const auto shown = w.ui.messages();
    // The first message is the resequence question, the second the conflict. The count is asserted
    // because a shorter list would make the index below invalid.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("This process requires exclusive use of the customer file.  Get "
                                            "everyone out of 'Customers' and try again."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Error:3262"));
    EXPECT_EQ(w.scalar("SELECT C_Stop FROM Customer WHERE C_Number = 8").toInt(), 4);
}

TEST(RouteModifyWindow, RefreshUpdateAndExport)
{
    RouteWindowWorld w;
    QDir(w.root()).mkpath(QStringLiteral("export"));
    // The path ends in a slash because the file name is joined straight onto it, as the final
    // message of the export shows.
    w.session->settings.ordersExportPath = w.root() + QStringLiteral("export/");
    customers::routeModify window(*w.session);
    window.show(); // the update frame's buttons are laid out once the window is shown
    EXPECT_EQ(window.windowTitle(), QStringLiteral("View / Edit Invoice Routes"));
    // isHidden looks at the widget's own hidden state, so the result does not depend on whether
    // its parents are on screen.
    EXPECT_TRUE(window.DBGrid1->isHidden());
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_FALSE(window.Command4->isEnabled());
    EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("All Routes"));
    EXPECT_EQ(window.Combo2->itemText(0), QStringLiteral("Please Select a Route"));
    EXPECT_EQ(window.Combo2->itemText(1), QStringLiteral("101: North"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("010"));

    // With all routes chosen, the checked box narrows the list to order 1, the one order that
    // carries an invoice number. Unchecking it lets uninvoiced order 2 appear as well.
    window.Check1->setChecked(true);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_FALSE(window.DBGrid1->isHidden());
    // Column 5 holds the order number and column 3 the order date, which is stored as 2026-12-16
    // but shown month first.
    EXPECT_EQ(column(window.DBGrid1, 5), (QStringList{"1"}));
    EXPECT_EQ(column(window.DBGrid1, 3), (QStringList{"12/16/2026"}));
    EXPECT_TRUE(window.Command4->isEnabled());
    window.Check1->setChecked(false);
    window.Combo1->setCurrentIndex(1); // 101
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(column(window.DBGrid1, 5), (QStringList{"2", "1"}));

    // The checks, each before any question.
    w.ui.clear();
    // Four clicks follow, each getting one condition further than the last: no order selected, no
    // kind of update chosen, no route chosen, then a stop that is not a number. The order of these
    // steps must match the refusals table below.
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    selectRows(window.DBGrid1, {0, 1});
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    window.Option3->setChecked(true);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    window.Combo2->setCurrentIndex(3); // 303: East
    window.Text1->setText(QStringLiteral("1x"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    const std::pair<const char*, const char*> refusals[] = {
        {"Please select order(s) to update", "Select Order"},
        {"Please Select A Route", "Update Selection"},
        {"Please Select A Route", "Invalid Route"},
        {"Please enter a numeric stop number", "Invalid Stop Number"}};
    auto shown = w.ui.messages();
    // The loop indexes refusals by message number, so the count has to be exactly four before it
    // starts.
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].text, QString::fromLatin1(refusals[k].first)) << k;
        EXPECT_EQ(shown[k].title, QString::fromLatin1(refusals[k].second)) << k;
    }

    // The question repeats the stop as typed, 3.5, but the value stored is the whole number 4.
    window.Text1->setText(QStringLiteral("3.5"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Update selected orders to:\r\n\r\nROUTE = 303: East\r\nSTOP = 3.5\r\n\r\n"
                             "Are you sure ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Update Route / Stop"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Update complete"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Route/Stop Update"));
    // The two updated orders are 1 and 2, which were selected on route 101. Order 3 was not listed
    // and stays on 202.
    EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM Order_Header WHERE C_Truck = '303' AND C_Stop = 4").toInt(), 2);
    // Read again with the route of the last Refresh: nothing is left on 101, and Export stays usable.
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    EXPECT_FALSE(window.DBGrid1->selectionModel()->hasSelection());
    EXPECT_TRUE(window.Command4->isEnabled());

    w.ui.clear();
    w.ui.answer(Answer::Yes);
    // The grid is empty at this point, so this also covers an export without orders: a file is
    // still written, holding just the heading line.
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Export Orders to delimited .TXT file ?\r\n\r\nOutput Path: ") +
                                 w.session->settings.ordersExportPath);
    EXPECT_EQ(shown[0].title, QStringLiteral("Export Orders"));
    const QStringList files = QDir(w.root() + QStringLiteral("export")).entryList(QDir::Files);
    // The part of the name between prefix and extension is not fixed, so the test finds the file
    // by listing the folder, which must hold exactly one.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Orders_")) && files[0].endsWith(QStringLiteral(".TXT")));
    EXPECT_EQ(shown[1].text, QStringLiteral("Process complete.\r\n\r\nFile Name: ") + w.root() +
                                 QStringLiteral("export/") + files[0]);
    QFile file(w.root() + QStringLiteral("export/") + files[0]);
    // Opened without the Text flag, so the carriage return and line feed at the end of the heading
    // are compared as written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("Name~Address~City~State~Zip~Phone~Fax~Order Date~Order Number~Invoice "
                         "Date~Invoice Number~Invoice Total~Route\r\n"));
    test::saveShot(window, QStringLiteral("routeModify"));
}

TEST(RouteConfirmWindow, PreselectsTheCustomersRouteAndAnswersTheNewOrder)
{
    RouteWindowWorld w;
    struct Case {
        const char* customerRoute;
        const char* preselected;
    } cases[] = {{"202", "202: South"},
                 {"909", "No Route Selection"},
                 {"", "No Route Selection"},
                 {"101 ", "101: North"}};
    for (const Case& c : cases) {
        customers::routeConfirm window(customers::routeList(w.main()), QString::fromLatin1(c.customerRoute));
        EXPECT_EQ(window.Combo1->currentText(), QString::fromLatin1(c.preselected)) << c.customerRoute;
    }

    // Through the registry, as the new-order customer selection opens it.
    common::WindowRegistry registry;
    customers::registerCustomerWindows(registry);
    orders::OrderLookup lookup(*w.session);
    // This field carries the value both ways: the handler takes the customer's route from it and
    // writes the chosen route back into it.
    lookup.strRouteConfirm = QStringLiteral("909");
    // The function plays the user while the dialog is open, and its return value stands for the
    // dialog's result. The cast to a reference throws if a different window was opened.
    w.ui.onDialog([&](QObject& dialog) {
        auto& window = dynamic_cast<customers::routeConfirm&>(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("New Order - Confirm Route Selection"));
        test::saveShot(window, QStringLiteral("routeConfirm"));
        // The entry for no route stands ahead of the three routes, so index 3 is the third route.
        window.Combo1->setCurrentIndex(3); // 303: East
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        return window.result();
    });
    registry.handler(QStringLiteral("routeConfirm"))(&lookup, *w.session);
    EXPECT_EQ(lookup.strRouteConfirm, QStringLiteral("303"));
    // "No Route Selection" answers no route; closing the window otherwise keeps the customer's.
    w.ui.onDialog([](QObject& dialog) {
        // Route 909 is not in the list, so the window opens on the entry for no route, and OK
        // without a choice turns 909 into an empty answer.
        QTest::mouseClick(dynamic_cast<customers::routeConfirm&>(dialog).cmdOK, Qt::LeftButton);
        return 1;
    });
    lookup.strRouteConfirm = QStringLiteral("909");
    registry.handler(QStringLiteral("routeConfirm"))(&lookup, *w.session);
    EXPECT_EQ(lookup.strRouteConfirm, QString());
    lookup.strRouteConfirm = QStringLiteral("202");
    // The earlier handlers have been used up, one per opened dialog. This one closes without OK,
    // so 202 must survive rather than become empty.
    registry.handler(QStringLiteral("routeConfirm"))(&lookup, *w.session); // unscripted: closed
    EXPECT_EQ(lookup.strRouteConfirm, QStringLiteral("202"));
}

TEST(RouteLookupWindow, AnswersTheChosenRouteIntoTheCustomerScreen)
{
    RouteWindowWorld w;
    // Stores the code with a trailing blank so that the answer can be shown to arrive trimmed.
    w.main().execute(QStringLiteral("UPDATE routes SET Route_Number = '303 ' WHERE Route_Number = '303'"));
    customers::CustMain screen(*w.session, nullptr);
    // A click on a disabled button does nothing, so without this check a later failure would not
    // point to the cause.
    ASSERT_TRUE(screen.routeSelect[2]->isEnabled());
    // A double-click on the third entry answers its number without the blanks around it.
    w.ui.onDialog([](QObject& dialog) {
        auto& window = dynamic_cast<customers::routeLookup&>(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Route Lookup"));
        EXPECT_EQ(window.List1->item(2)->text(), QStringLiteral("303: East"));
        test::saveShot(window, QStringLiteral("routeLookup"));
        QListWidgetItem* third = window.List1->item(2);
        // Emitting the signal by hand does not move the current item as a real double-click would,
        // so it is set first.
        window.List1->setCurrentItem(third);
        emit window.List1->itemDoubleClicked(third);
        return window.result();
    });
    QTest::mouseClick(screen.routeSelect[2], Qt::LeftButton);
    EXPECT_EQ(screen.Text10->text(), QStringLiteral("303"));
    // Cancel and the close box answer nothing, and the box keeps its route.
    w.ui.onDialog([](QObject& dialog) {
        QTest::mouseClick(dynamic_cast<customers::routeLookup&>(dialog).Command2, Qt::LeftButton);
        return 0;
    });
    // The first click uses the handler that presses Cancel. The second finds none queued and
    // stands for the close box. Neither may alter the 303 already in the field.
    QTest::mouseClick(screen.routeSelect[2], Qt::LeftButton);
    QTest::mouseClick(screen.routeSelect[2], Qt::LeftButton);
    EXPECT_EQ(screen.Text10->text(), QStringLiteral("303"));

    w.main().execute(QStringLiteral("DELETE FROM routes"));
    // The route list is read after the delete, so the window is built with no entries. It must
    // then offer nothing to confirm and hold an empty answer.
    customers::routeLookup empty(customers::routeList(w.main()));
    EXPECT_FALSE(empty.Command1->isEnabled());
    EXPECT_FALSE(empty.List1->isEnabled());
    EXPECT_TRUE(empty.lookupRouteNumber.isEmpty());
}

TEST(DeliveryTypesWindow, AddAndEditInTheGrid)
{
    RouteWindowWorld w;
    customers::DeliveryTypes window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Delivery Type Definitions"));
    // The cases run in order on one window and build on each other: the last 12 is refused because
    // the first case already stored it. "Cannot add" is a marker for a database error and is not
    // compared with the message shown.
    const struct {
        const char* id;
        const char* description;
        const char* message; // nullptr: added
    } adds[] = {{"12", " Truck ", nullptr},
                {"xx", "Van", "Please enter a numeric ID number"},
                {"7", "   ", "Please enter a delivery description"},
                {"2.5", "Van", nullptr},
                {"12", "Again", "Cannot add"}};
    for (const auto& a : adds) {
        w.ui.clear();
        window.Text3->setText(QString::fromLatin1(a.id));
        window.Text4->setText(QString::fromLatin1(a.description));
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        // The ID box is empty exactly when the row was added, so one comparison covers both
        // outcomes.
        EXPECT_EQ(window.Text3->text().isEmpty(), a.message == nullptr) << a.id;
        // Wrapping the pointer in QByteArray compares the characters. Two plain const char
        // pointers would be compared by address.
        if (a.message && QByteArray(a.message) != "Cannot add") {
            EXPECT_EQ(w.ui.messages().at(0).text, QString::fromLatin1(a.message)) << a.id;
        }
    }
    // Messages are cleared at the start of each pass, so those of the last case, the duplicate 12,
    // are still there.
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Error: 3022"));
    // The ID 2.5 was stored as 2. The rows are sorted as numbers, since as text "12" would come
    // before "2".
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"2", "12"}));
    EXPECT_EQ(column(window.DBGrid1, 1), (QStringList{"Van", "Truck"}));

    // A description of 31 characters is refused by the database, and the grid must go back to the
    // stored text instead of keeping the typed one.
    typeInto(window.DBGrid1, 0, 1, QString(31, QLatin1Char('d')));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3163"));
    EXPECT_EQ(column(window.DBGrid1, 1), (QStringList{"Van", "Truck"}));
    // Changing 2 to 20 moves the row below 12. Row 0 is then the Truck entry, so the delete that
    // follows leaves Van, which kept its description through the change of ID.
    typeInto(window.DBGrid1, 0, 0, QStringLiteral("20"));
    EXPECT_EQ(column(window.DBGrid1, 0), (QStringList{"12", "20"}));
    selectRows(window.DBGrid1, {0});
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(column(window.DBGrid1, 1), (QStringList{"Van"}));
    test::saveShot(window, QStringLiteral("DeliveryTypes"));
}

TEST(RouteWindows, TheOrderScreenEntryAndTheMenuEntriesAreRegistered)
{
    common::WindowRegistry registry;
    customers::registerCustomerWindows(registry);
    // Windows are opened by name through the registry, and several names may lead to the same one.
    // The handlers are tested for being present but not called, so no session or database is
    // needed.
    for (const char* name : {"routeModify", "mnuRoutes", "Routes", "mnuDelCharge",
                             "deliveryCharge", "mnuDelType", "DeliveryTypes", "routeConfirm"})
        EXPECT_TRUE(registry.handler(QString::fromLatin1(name))) << name;
}

} // namespace
} // namespace kx
