/*
 * Drives the two truck stock windows through their own widgets and checks the result in the main
 * database. Each test builds its own TruckWorld and opens a window on its session, then fills
 * fields and clicks or triggers actions as a user would. Messages and questions land in the
 * world's recorded transcript, so an answer has to be queued before the click that asks for it,
 * and the transcript cleared before a step whose messages are counted. Pending transfer lines and
 * truck stock are read back from the database, not just from the grid.
 */
#include "customer_fixture.h"
#include "customers/route_stock.h"
#include "customers/ui/routeInv.h"
#include "customers/ui/routeTransfer.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using namespace customers;

// Salespeople 1 to 3, a transfer vendor for 3, item 100 (case count 50) and item 200 with a retail UPC.
struct TruckWorld : test::TestWorld {
    TruckWorld()
    {
        // With the table emptied first, the list holds the prompt at entry 0 and then exactly
        // these three, so a list entry equals its salesperson number: entry 3 is "03 : CARL".
        main().execute(QStringLiteral("DELETE FROM Salesman"));
        for (auto [n, name] : {std::pair{1, "ANN"}, {2, "BOB"}, {3, "CARL"}})
            main().insert(
                QStringLiteral("Salesman"),
                {{QStringLiteral("S_Number"), n}, {QStringLiteral("S_Desc"), QString::fromLatin1(name)}});
        // The SALESMAN=3 text ties this vendor to salesperson 3. Salespeople 1 and 2 have none,
        // which the refusal of entry 2 relies on.
        test::addVendor(main(), 9, QStringLiteral("TRUCK 3"),
                        {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=3")}});
        test::addItem(main(), 100, QStringLiteral("COLA"),
                      {{QStringLiteral("Casecount"), 50}, {QStringLiteral("Inventory_Onhand"), 500}});
        test::addItem(main(), 200, QStringLiteral("GUM"),
                      {{QStringLiteral("RetailUPC"), QStringLiteral("1234567890")}});
    }
    // Questions and plain messages come out together in the order shown, so one comparison checks
    // texts, order and count.
    std::vector<QString> shown() const
    {
        std::vector<QString> out;
        for (const auto& s : ui.transcript())
            out.push_back(s.text);
        return out;
    }
};

// Takes a position in the list, not a salesperson number; setting the list alone opens nothing,
// the click confirms it.
void choose(routeTransfer& window, int entry)
{
    window.Combo1->setCurrentIndex(entry);
    window.Command1->click();
}

// The code is looked up before the quantity is typed, and only the last click adds the line. An
// empty quantity is passed on as it is.
void addItem(routeTransfer& window, const char* code, const char* quantity)
{
    window.Text1->setText(QString::fromLatin1(code));
    window.Command2->click();
    window.Text2->setText(QString::fromLatin1(quantity));
    window.Command3->click();
}

TEST(RouteTransferWindow, ChoosingATruckAndAddingLines)
{
    TruckWorld w;
    // These lines exist before the window opens, so its own additions must continue the numbering
    // at 5.
    for (int line = 1; line <= 4; ++line)
        addTransferLine(w.main(), 3, line, 100, {1, 0}, QDate(2024, 1, 2));
    routeTransfer window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Inventory: Transfer Route Inventory"));
    EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("Select a Route/Salesman"));
    EXPECT_EQ(window.Combo1->itemText(3), QStringLiteral("03 : CARL"));
    EXPECT_FALSE(window.mnuTools->isEnabled());

    // Entry 0 is the prompt and entry 2 has no transfer vendor: each gives one message and leaves
    // the choosing frame up.
    choose(window, 0);
    choose(window, 2);
    ASSERT_EQ(w.ui.transcript().size(), 2u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Please select a salesperson/route."));
    EXPECT_EQ(w.ui.transcript()[1].text, QStringLiteral("'Transfer Vendor' not found for this salesperson."));
    EXPECT_EQ(w.ui.transcript()[1].title, QStringLiteral("Invalid Selection"));
    EXPECT_FALSE(window.Frame1->isHidden());

    choose(window, 3);
    EXPECT_EQ(window.salesperson(), 3);
    EXPECT_TRUE(window.Frame1->isHidden());
    EXPECT_TRUE(window.mnuTools->isEnabled());
    EXPECT_EQ(window.Frame2->title(), QStringLiteral("TRANSFER ROUTE INVENTORY: 3 - 03 : CARL"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 4);
    EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Brkn Units"));

    // The suffix C means cases: 2 cases of 50 are stored as a Qty of 100.
    addItem(window, "100", "2C");
    addItem(window, "1234567890", "2C"); // a retail UPC: units whatever the suffix
    addItem(window, "100", "");
    w.ui.clear();
    // A quantity that is no number is refused without storing a line, so the total stays at 4
    // seeded plus 3 added.
    addItem(window, "100", "ABC");
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Invalid Quantity Was Entered."));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Invalid Entry"));
    window.Command4->click();
    const auto lines = pendingTransfers(w.main(), 3);
    ASSERT_EQ(lines.size(), 7u);
    const struct {
        int line, item;
        double qty, units;
    } expected[] = {{5, 100, 100, 0}, {6, 200, 0, 2}, {7, 100, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        // Skips the four seeded lines at indexes 0 to 3.
        const db::Row& r = lines[size_t(4 + i)];
        EXPECT_EQ(r.value(QStringLiteral("Line_Number")).toInt(), expected[i].line);
        EXPECT_EQ(r.value(QStringLiteral("Item_Number")).toInt(), expected[i].item);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Qty")).toDouble(), expected[i].qty);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Qty_Units")).toDouble(), expected[i].units);
    }
    test::saveShot(window, QStringLiteral("routeTransfer"));

    w.ui.clear();
    window.Text1->setText(QStringLiteral("777"));
    window.Command2->click();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Item number not found."));
}

TEST(RouteTransferWindow, AutoScanAddsAtOnce)
{
    TruckWorld w;
    routeTransfer window(*w.session);
    choose(window, 3);
    // With this on, the look-up click adds a line of one unit by itself. Scanning the same code
    // twice gives two lines, not one line of 2.
    window.mnuAutoScan->trigger();
    EXPECT_FALSE(window.lblAutoScan->isHidden());
    for (int i = 0; i < 2; ++i) {
        window.Text1->setText(QStringLiteral("1234567890"));
        window.Command2->click();
    }
    const auto lines = pendingTransfers(w.main(), 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1].value(QStringLiteral("Qty_Units")).toDouble(), 1);
}

TEST(RouteTransferWindow, PostingAndItsMessages)
{
    TruckWorld w;
    routeTransfer window(*w.session);
    choose(window, 3);
    addItem(window, "100", "5");
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command5->click();
    EXPECT_EQ(w.shown(), (std::vector<QString>{
                             QStringLiteral("OK to transfer inventory for salesperson/route 03 : CARL ?"),
                             QStringLiteral("Inventory for Route: 03 : CARL has been transferred")}));
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    // The query names no truck or item, which works because this posting makes the only row in the
    // table.
    EXPECT_DOUBLE_EQ(w.main().scalar(QStringLiteral("SELECT OnHand FROM Inventory_Salesman")).toDouble(), 5);

    addItem(window, "100", "1");
    // The item disappears after its line was added, so the failure comes at posting. The line must
    // then stay pending, as the row count of 1 below shows.
    w.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 100"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command5->click();
    EXPECT_EQ(w.shown(), (std::vector<QString>{
                             QStringLiteral("OK to transfer inventory for salesperson/route 03 : CARL ?"),
                             QStringLiteral("Item Error ... item 100 not found."),
                             QStringLiteral("Posting Error 1\r\n\r\n"),
                             QStringLiteral("An error occurred during posting .. PO has not been "
                                            "fully updated.")}));
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
}

TEST(RouteTransferWindow, DeletingAndClearingAskWithNoAsTheSafeAnswer)
{
    TruckWorld w;
    routeTransfer window(*w.session);
    choose(window, 3);
    addItem(window, "100", "1");
    addItem(window, "100", "2");
    w.ui.clear();
    // Nothing is selected yet, so this gives a message and deletes nothing.
    window.mnuDelete->trigger();
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("Please select a line to delete"));
    window.DBGrid1->selectRow(0);
    w.ui.answer(Answer::Yes);
    window.mnuDelete->trigger();
    // The queued Yes is what was answered; this checks the button offered by default. The question
    // is still the last entry, so a confirmed deletion adds no message of its own.
    EXPECT_EQ(w.ui.transcript().back().defaultAnswer, Answer::No);
    EXPECT_EQ(pendingTransfers(w.main(), 3).size(), 1u);
    w.ui.answer(Answer::Yes);
    window.mnuClear->trigger();
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Clear Previous Entries Route: 3"));
    EXPECT_TRUE(pendingTransfers(w.main(), 3).empty());
    // Clearing also leaves the truck and returns to the choosing frame.
    EXPECT_FALSE(window.Frame1->isHidden());
}

TEST(RouteInvWindow, ListsTrucksAndKeepsRestockLevels)
{
    TruckWorld w;
    addToTruck(w.main(), 2, 100, 4, 1);
    addToTruck(w.main(), 3, 200, 6, 0);
    routeInv window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Salesman / Route Inventory Maintenance"));
    // The grid stays empty until the list is asked for with Command1.
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    window.Command1->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), QStringLiteral("2"));
    window.Combo1->setCurrentIndex(3);
    // The list narrows to truck 3's single row without another click on Command1.
    window.Option2->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("GUM"));
    // Setting an item's text from code ignores this flag, so the read-only column has to be
    // checked by the flag itself.
    EXPECT_FALSE(window.DBGrid1->item(0, 3)->flags() & Qt::ItemIsEditable);
    // Changing the cell stores the level at once; no save step comes between this and the query.
    window.DBGrid1->item(0, 5)->setText(QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(w.main()
                         .scalar(QStringLiteral("SELECT Reorder_Level FROM Inventory_Salesman "
                                                "WHERE S_Number = 3"))
                         .toDouble(),
                     12);
    test::saveShot(window, QStringLiteral("routeInv"));
}

} // namespace
} // namespace kx
