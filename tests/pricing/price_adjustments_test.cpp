/*
 * Checks a customer's price adjustments, the Cust_Pricing rows that hold a price level per price
 * class, through the CP_Form window and the functions beneath it. PricingWorld prepares the
 * customers and class descriptions; row() writes straight to the database and rows() reads the
 * result back as short strings, so a test can compare the stored state before and after a click.
 * Prompts and questions are served by handlers and answers set up before the action that raises
 * them, and an unanswered question counts as No. Beyond editing, the tests cover copying from
 * another customer, the first item of a class and the read-only view of a pricing account.
 */
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/CustMain.h"
#include "pricing/price_adjustments.h"
#include "pricing/ui/CP_Form.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// A database with customer 1234, whose adjustments are edited, and customer 55, who is the source
// of copies and shows that another customer's rows stay untouched. Neither has adjustments until a
// test calls row().
struct PricingWorld {
    test::TestWorld w;
    PricingWorld()
    {
        test::addCustomer(w.main(), 1234, QStringLiteral("CORNER STORE"));
        test::addCustomer(w.main(), 55, QStringLiteral("SOURCE MART"));
        // The class rows exist already and just receive descriptions. Classes 5 and 7 count as in
        // use; class 2 is left out of the window's list although its "unassigned" is in small
        // letters.
        for (const auto& [c, desc] :
             {std::pair{5, "SNACKS"}, std::pair{7, "CANDY"}, std::pair{2, "unassigned"}})
            w.main().update(QStringLiteral("Price_Classes"), {{QStringLiteral("Price_Class"), c}},
                            {{QStringLiteral("Class_Desc"), QString::fromLatin1(desc)}});
    }
    // Reads the customer anew on each call, so an earlier change to the Customer row is seen. The
    // number has to exist, since the result is dereferenced without a test.
    AdjustmentCustomer customer(int number = 1234) { return *adjustmentCustomer(w.main(), number); }
    // Bypasses the window's checks but not the database's own, so the level has to lie between 1
    // and 19 here too.
    void row(int customer, int priceClass, int level)
    {
        w.main().insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), customer},
                                                         {QStringLiteral("Price_Class"), priceClass},
                                                         {QStringLiteral("Price_Level"), level}});
    }
    // "class:level" of the customer's rows, by class.
    QStringList rows(int customer = 1234)
    {
        QStringList out;
        // The rows arrive in numeric class order, so the expected lists read 5, 7, 1003 and not
        // 1003, 5, 7 as sorted text would.
        for (const AdjustmentGridRow& r : customerAdjustments(w.main(), customer))
            out << QStringLiteral("%1:%2").arg(r.values.Price_Class).arg(r.values.Price_Level);
        return out;
    }
};

// Adds the entries with these codes to the list's selection. It matches the number kept under
// Qt::UserRole, so it works in either sort order. Entries selected before stay selected, and a
// code that isn't in the list is passed over silently.
void selectCodes(QListWidget* list, std::initializer_list<int> codes)
{
    for (int i = 0; i < list->count(); ++i)
        for (int code : codes)
            if (list->item(i)->data(Qt::UserRole).toInt() == code) list->item(i)->setSelected(true);
}

TEST(PriceAdjustments, TheCustomerScreenOpensTheAdjustmentsOfItsCustomer)
{
    PricingWorld x;
    x.row(1234, 5, 2);
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    customers::CustMain screen(*x.w.session, &registry);
    ASSERT_TRUE(screen.moveTo(1234));
    // Set in the handler and checked at the end; otherwise the test would pass even if no window
    // opened and none of the checks inside ran.
    bool opened = false;
    x.w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<CP_Form&>(d);
        opened = true;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Customer Price Adjustments"));
        EXPECT_EQ(window.Label6->text(), QStringLiteral("CORNER STORE"));
        EXPECT_EQ(window.currCust, 1234);
        EXPECT_FALSE(window.mnuSPA->isEnabled()); // no pricing account
        // Command2 deletes the selected rows, and none is selected yet.
        EXPECT_FALSE(window.Command2->isEnabled());
        EXPECT_EQ(window.DBGrid1->rowCount(), 1);
        return 0;
    });
    QPushButton* button = screen.findChild<QPushButton*>(QStringLiteral("buttonCP"));
    // click() does nothing on a disabled button, so the state is checked first to make a failure
    // here easy to tell from a window that didn't open.
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    EXPECT_TRUE(opened);
}

TEST(PriceAdjustments, TheListLeavesOutUnassignedClassesAndAddsNewRowsOnly)
{
    PricingWorld x;
    x.row(1234, 5, 2);
    CP_Form window(*x.w.session, x.customer());
    QListWidget* list = window.List1;
    ASSERT_GE(list->count(), 14);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("005: SNACKS"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("007: CANDY"));
    EXPECT_EQ(list->count(), 14); // two classes in use, then the twelve categories
    // Two classes and two categories come before it, so index 4 is the third category, whose code
    // is 1003.
    EXPECT_TRUE(list->item(4)->text().startsWith(QStringLiteral("1003: 03 | ")));
    EXPECT_EQ(list->item(4)->data(Qt::UserRole).toInt(), 1003);
    window.Option2->click(); // by description
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("007: CANDY"));

    // Class 5 has a row already, 7 and 1003 have none. The known class is reported and skipped
    // without stopping the others, and its level stays 2 while the new rows start at level 1.
    selectCodes(list, {5, 7, 1003});
    window.Command4->click();
    ASSERT_EQ(x.w.ui.messages().size(), 1u);
    EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Existing Price Class: 5"));
    EXPECT_EQ(
        x.w.ui.messages()[0].text,
        QStringLiteral("This Price Class has already been added for this customer.  Change values\rin the "
                       "price grid to set up price adjustments for this class."));
    EXPECT_EQ(x.rows(), (QStringList{"5:2", "7:1", "1003:1"}));
    QTableWidget* grid = window.DBGrid1;
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("CATEGORY 3"));
    // A new row starts at the neutral values.
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("No"));
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("1"));
    EXPECT_EQ(list->selectedItems().size(), 3); // the list selection stays
    test::saveShot(window, QStringLiteral("CP_Form"));

    // A row of a class described "UNASSIGNED" still shows in the grid.
    x.row(1234, 2, 4);
    // Class 2 sorts ahead of class 5, so the row just written is the first one.
    EXPECT_EQ(customerAdjustments(x.w.main(), 1234).at(0).description, QStringLiteral("unassigned"));
}

TEST(PriceAdjustments, TheGridRefusesLevelsOutsideOneToNineteenAndRetailLevelsOverNinetyNine)
{
    PricingWorld x;
    x.row(1234, 5, 2);
    CP_Form window(*x.w.session, x.customer());
    QTableWidget* grid = window.DBGrid1;
    // The cases run in order on the same row, so a value stored by one case is what a later
    // refusal has to put back: the final "x" must leave the 19 in place. Column 2 is the price
    // level and column 5 the retail level.
    const struct {
        int column;
        const char* typed;
        const char* refusal; // nullptr: stored
    } cases[] = {
        {2, "0", "Valid Entries: 1 thru 19 - 'ESC' to Cancel"},
        {2, "20", "Valid Entries: 1 thru 19 - 'ESC' to Cancel"},
        {2, "19", nullptr},
        {5, "100", "Valid Entries: 0 thru 99 - 'ESC' to Cancel"},
        {5, "99", nullptr},
        {2, "x", "Data type conversion error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        x.w.ui.clear();
        const QString before = grid->item(0, c.column)->text();
        // Setting an item's text makes the table report a change, as typing into the cell would,
        // and that starts the check and the storing.
        grid->item(0, c.column)->setText(QString::fromLatin1(c.typed));
        if (c.refusal) {
            // Exactly one message also shows that putting the old text back isn't taken for
            // another entry.
            ASSERT_EQ(x.w.ui.messages().size(), 1u);
            EXPECT_EQ(x.w.ui.messages()[0].text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(grid->item(0, c.column)->text(), before);
        } else {
            EXPECT_TRUE(x.w.ui.messages().empty());
        }
    }
    // Column 3 is the adjustment, which may be negative; column 4 is the percent flag, where a
    // typed 1 is stored as true.
    grid->item(0, 3)->setText(QStringLiteral("-1.5"));
    grid->item(0, 4)->setText(QStringLiteral("1"));
    // Read from the database and not from the grid, to show that the accepted entries were really
    // written.
    const CustPricingRow stored = customerAdjustments(x.w.main(), 1234).at(0).values;
    EXPECT_EQ(stored.Price_Level, 19);
    EXPECT_EQ(stored.Retail_Level, 99);
    EXPECT_EQ(stored.Price_Adjustment, Currency::fromDouble(-1.5));
    EXPECT_TRUE(stored.Price_Adj_Pct);
}

// The database itself holds the price level to 1 through 19, as a patched one does, so a row written
// past the grid (an import, a copy) is refused with the grid's words.
TEST(PriceAdjustments, ANewFolderRefusesAPriceLevelOutsideOneToNineteenWhoeverWritesIt)
{
    test::TestWorld w;
    // The level also serves as the price class, so the attempts use different classes and can't
    // clash with each other.
    const auto write = [&](int level) {
        w.main().execute(QStringLiteral("INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level) "
                                        "VALUES (1234, :k, :l)"),
                         {{QStringLiteral(":k"), level}, {QStringLiteral(":l"), level}});
    };
    for (const int level : {0, 20, 25}) {
        SCOPED_TRACE(level);
        try {
            // Has to throw. If it returns, ADD_FAILURE records the failure and the loop goes on to
            // the next level.
            write(level);
            ADD_FAILURE() << "stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3317);
            EXPECT_EQ(e.description(), QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel"));
        }
    }
    // The upper limit itself is accepted. The count of 1 also shows that the three refused inserts
    // left no row behind.
    write(19);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_Pricing")).toInt(), 1);
}

TEST(PriceAdjustments, SelectedRowsAreDeletedAfterTheQuestion)
{
    PricingWorld x;
    for (int c : {5, 7, 9})
        x.row(1234, c, 3);
    // The same class for another customer: the delete has to go by customer as well as by class.
    x.row(55, 7, 3);
    CP_Form window(*x.w.session, x.customer());
    window.DBGrid1->selectRow(0);
    // This adds to the selection and doesn't replace it. Rows 0 and 2 are classes 5 and 9, so
    // class 7 between them is what remains.
    window.DBGrid1->selectRow(2);
    EXPECT_TRUE(window.Command2->isEnabled());
    window.Command2->click(); // unanswered: No
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("Are you sure that you want to delete these selected classes?"));
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Confirm Price Class Delete"));
    EXPECT_EQ(x.rows().size(), 3);
    // The declined delete left the selection as it was, so the second click needs just an answer.
    x.w.ui.answer(Answer::Yes);
    window.Command2->click();
    EXPECT_EQ(x.rows(), QStringList{"7:3"});
    EXPECT_EQ(x.rows(55), QStringList{"7:3"});
    EXPECT_FALSE(window.Command2->isEnabled());
}

TEST(PriceAdjustments, ACopyIsRefusedForItselfAndUnknownCustomersAndReplacesTheRowsAtOnce)
{
    PricingWorld x;
    x.row(1234, 5, 2);
    x.row(55, 7, 4);
    x.row(55, 1003, 6);
    const struct {
        int source;
        const char* text;
        const char* title;
    } refused[] = {
        {1234, "You are currently in customer number 1234. Copy not allowed.", "Copy Pricing"},
        {99, "Customer number: 99 was not found.", "Customer Not Found"},
    };
    for (const auto& r : refused) {
        // The second argument is the current customer, the third the wanted source. A refusal
        // comes back as a text and a title with no name: 1234 exists but is the customer itself,
        // and 99 isn't in the database.
        const CopySource from = copySource(x.w.main(), 1234, r.source);
        EXPECT_FALSE(from.name);
        EXPECT_EQ(from.refusal, QString::fromLatin1(r.text));
        EXPECT_EQ(from.title, QString::fromLatin1(r.title));
    }

    // A failure halfway leaves the old rows.
    test::failWrites(x.w.main(), QStringLiteral("Cust_Pricing"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Price_Class = 1003"));
    // Copies from 55 to 1234. The forced error hits the insert of class 1003, one of the two
    // source rows. Afterwards 5:2 is still there and 7:4 isn't, so removing the old rows and
    // inserting the new ones take effect together or not at all.
    EXPECT_THROW(copyAdjustments(x.w.main(), 55, 1234), Error);
    EXPECT_EQ(x.rows(), QStringList{"5:2"});
}

TEST(PriceAdjustments, TheCopyMenuAsksForTheSourceAndConfirms)
{
    PricingWorld x;
    x.row(1234, 5, 2);
    x.row(55, 7, 4);
    CP_Form window(*x.w.session, x.customer());
    // Prepares the reply to the prompt for the source customer. It is called before each trigger,
    // because the prompt opens while the menu entry is being handled.
    const auto typeSource = [&](const char* number) {
        x.w.ui.onDialog([number](QObject& d) {
            auto& prompt = dynamic_cast<customers::C_Lookupn&>(d);
            EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Copy Customer Pricing"));
            EXPECT_EQ(prompt.Label1->text(), QStringLiteral("Copy From Customer Number:"));
            prompt.Text1->setText(QString::fromLatin1(number));
            prompt.Command1->click();
            // 1 is the value of QDialog::Accepted; handlers of windows that just get closed return
            // 0.
            return 1;
        });
    };
    typeSource("1234");
    window.mnuCopyPrice->trigger();
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("You are currently in customer number 1234. Copy not allowed."));
    typeSource("55");
    window.mnuCopyPrice->trigger(); // the question unanswered: No
    EXPECT_EQ(
        x.w.ui.messages().back().text,
        QStringLiteral("This will replace the existing price structure with the structure from customer 55 : "
                       "SOURCE MART\r\r Are you sure ?"));
    // Choosing a valid source changes nothing by itself; the rows are replaced after a Yes.
    EXPECT_EQ(x.rows(), QStringList{"5:2"});
    typeSource("55");
    x.w.ui.answer(Answer::Yes);
    window.mnuCopyPrice->trigger();
    // The old 5:2 is gone, not merged with the copy, and the grid of the open window already shows
    // the new set.
    EXPECT_EQ(x.rows(), QStringList{"7:4"});
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
}

TEST(PriceAdjustments, TheFirstItemOfAClassShowsItsOwnPrices)
{
    PricingWorld x;
    // Item 300 goes in before item 200, yet the message names 200: the first item is the one with
    // the lowest number, not the one inserted first.
    test::addItem(x.w.main(), 300, QStringLiteral("CHIPS"),
                  {{QStringLiteral("Price_Class"), 5},
                   {QStringLiteral("Price1"), 1.5},
                   {QStringLiteral("BaseCost"), 1}});
    test::addItem(x.w.main(), 200, QStringLiteral("PRETZELS"), {{QStringLiteral("Price_Class"), 5}});
    CP_Form window(*x.w.session, x.customer());
    selectCodes(window.List1, {5});
    window.mnuDisp->trigger();
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("First item in Price Class: 5"));
    EXPECT_TRUE(
        x.w.ui.messages().back().text.startsWith(QStringLiteral("005: SNACKS\r\rItem: 200  PRETZELS\r\r")));
    // selectCodes adds to the selection, so Command3 comes in between to leave 1003 as the one
    // chosen code.
    window.Command3->click();
    selectCodes(window.List1, {1003});
    window.mnuDisp->trigger();
    EXPECT_EQ(x.w.ui.messages().back().text, QStringLiteral("No items found for selected price class"));
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("No items found"));
    // The price array is indexed by price level: the 1.5 in slot 1 prints as "Price Level 1:
    // 1.50", and slot 0 doesn't appear in the text.
    const ClassFirstItem chips{300, QStringLiteral("CHIPS"), {0, 1.5, 0, 0, 0}, 1};
    EXPECT_EQ(
        firstItemText(QStringLiteral("E"), chips),
        QStringLiteral("E\r\rItem: 300  CHIPS\r\rPrice Level 1:  1.50\r\rPrice Level 2:  0.00\r\rPrice Level "
                       "3:  0.00\r\rPrice Level 4:  0.00\r\rBase Cost:      1.00"));
}

TEST(PricingAccountView, TheFirstActivationShowsTheAccountsRowsReadOnly)
{
    PricingWorld x;
    test::addCustomer(x.w.main(), 77, QStringLiteral("CHAIN HQ"));
    x.row(77, 5, 3);
    x.row(77, 1004, 2); // a category row: not in the view
    x.row(1234, 7, 2);
    test::addItem(x.w.main(), 400, QStringLiteral("GUM"));
    x.w.main().insert(QStringLiteral("Cust_Authorized"), {{QStringLiteral("C_Number"), 77},
                                                          {QStringLiteral("Item_Number"), 400},
                                                          {QStringLiteral("Item_Price"), 1.25}});
    // An account of another customer, the customer's own number, and a number without a customer.
    // For 77 the view counts class 5 but not category 1004; for 1234 it shows that customer's own
    // row for class 7; for 88 both grids stay empty.
    const struct {
        int account;
        const char* label;
        int adjustments, contracts;
    } cases[] = {
        {77, "Linked to Pricing Account: 77  CHAIN HQ", 1, 1},
        {1234, "Linked to Pricing Account: 1234  N/A - Same as current account", 1, 0},
        {88, "Linked to Pricing Account: 88  N/A", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        // The form receives its customer when it is built, so the account is changed first and a
        // new CP_Form is made for each case.
        x.w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1234}},
                          {{QStringLiteral("C_PricingAccount"), c.account}});
        CP_Form window(*x.w.session, x.customer());
        // An account number is enough to enable the entry, even 88, which belongs to no customer.
        EXPECT_TRUE(window.mnuSPA->isEnabled());
        int shown = 0;
        x.w.ui.onDialog([&](QObject& d) {
            auto& view = dynamic_cast<CP_FormView&>(d);
            ++shown;
            EXPECT_EQ(view.windowTitle(), QStringLiteral("PRICING ACCOUNT - Price Adjustments"));
            EXPECT_EQ(view.Label6->text(), QString::fromLatin1(c.label));
            EXPECT_EQ(view.DBGrid1->rowCount(), c.adjustments);
            EXPECT_EQ(view.DBGrid2->rowCount(), c.contracts);
            EXPECT_EQ(view.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
            EXPECT_EQ(view.DBGrid2->editTriggers(), QAbstractItemView::NoEditTriggers);
            return 0;
        });
        // The handler has to be set before this call, since the first activation opens the view by
        // itself.
        window.activated();
        window.activated(); // only the first time
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
} // namespace kx::pricing
