/*
 * Drives the customer screen and the dialogs around it against a seeded database, and checks what
 * the boxes show, what reaches the tables and what the user is told. Edits go to the Customer
 * table when the screen moves to another customer, is accepted or exits through its menu, so the
 * tests read a row back after one of these steps. Modal dialogs and questions are scripted through
 * w.ui: a handler or answer is queued before the action that needs it, and messages() then holds
 * what was shown. The world is declared before the screen in each test, because the screen works
 * on the session the world owns.
 */
#include "app/ui/MainMenu.h"
#include "customer_fixture.h"
#include "customers/customer_lists.h"
#include "customers/customer_record.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/Q_CustMaint.h"
#include "customers/ui/Sel_Lookup.h"
#include "customers/ui/customerSet.h"
#include "support/builders.h"
#include "support/test_server.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace kx
{
namespace
{

// Salespeople 1 to 30 (three of them named) and state codes with gaps, so a list position is never the
// stored code.
struct ScreenWorld : test::TestWorld {
    // The numbers are picked so that a mix-up of position and code shows at once: Ohio is code 5
    // at list position 1, Michigan code 9 at position 2, and salesperson 3 stands at position 2.
    // Changing a code here also changes the expected texts and indexes in the tests below.
    ScreenWorld()
    {
        db::Database& db = main();
        // Our own states in place of those a new database comes with.
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        for (auto [n, name] : {std::pair{1, "House"}, {3, "North"}, {7, "South"}})
            test::nameSalesperson(db, n, QString::fromLatin1(name));
        for (auto [n, name] : {std::pair{5, "Ohio"}, {9, "Michigan"}})
            db.insert(QStringLiteral("TaxRates"),
                      {{QStringLiteral("TaxCode"), n},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        // Each county belongs to one state through StateTaxCode. Ohio (5) has two and Michigan (9)
        // has one, with no code in common, so a list narrowed to a state can be told from one
        // holding all three.
        for (auto [state, code, name] :
             {std::tuple{5, 51, "Franklin"}, {5, 52, "Delaware"}, {9, 91, "Wayne"}})
            db.insert(QStringLiteral("TaxRates_County"),
                      {{QStringLiteral("StateTaxCode"), state},
                       {QStringLiteral("TaxCode"), code},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        db.insert(QStringLiteral("TaxRates_City"),
                  {{QStringLiteral("StateTaxCode"), 5},
                   {QStringLiteral("TaxCode"), 501},
                   {QStringLiteral("TaxDescription"), QStringLiteral("Columbus")}});
        // The two terms differ in their days, so a test can see that picking the second one brings
        // 30 and not 15 into the days box.
        db.insert(QStringLiteral("Invoice_Terms"), {{QStringLiteral("Terms"), QStringLiteral("NET 15")},
                                                    {QStringLiteral("DaysUntilDue"), 15}});
        db.insert(QStringLiteral("Invoice_Terms"), {{QStringLiteral("Terms"), QStringLiteral("NET 30")},
                                                    {QStringLiteral("DaysUntilDue"), 30}});
        db.insert(QStringLiteral("Class_Of_Trade"),
                  {{QStringLiteral("Trade_Code"), QStringLiteral("010")},
                   {QStringLiteral("Trade_Desc"), QStringLiteral("Convenience")}});
        // Every code of this customer has a list entry: salesperson 7 is named South, and county
        // 91 lies in state 9. Hour 13 is a position in the hour list, and taxCodeCounty 0 leaves
        // Check7 unticked.
        test::addCustomerRow(*this, 100,
                             {{QStringLiteral("C_Name"), QStringLiteral("Maple Grocery")},
                              {QStringLiteral("C_Salesman"), 7},
                              {QStringLiteral("C_SalesTaxCode"), 9},
                              {QStringLiteral("C_Field01"), 91},
                              {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                              {QStringLiteral("C_OperationHours1"), 13},
                              {QStringLiteral("taxCodeCounty"), 0}});
        // Codes that no list entry carries: a salesperson number past the salespeople, a county of
        // another state.
        test::addCustomerRow(*this, 200,
                             {{QStringLiteral("C_Name"), QStringLiteral("Birch Deli")},
                              {QStringLiteral("C_Salesman"), 44},
                              {QStringLiteral("C_SalesTaxCode"), 5},
                              {QStringLiteral("C_Field01"), 91}});
    }
};

// Picks a list entry the way a user does. Qt emits activated only for a choice made by the user,
// so setting the index from code would not run the slots tied to that signal.
void choose(QComboBox* list, int index)
{
    // The index is set before the signal goes out, so a slot that reads the list's current entry
    // finds the new one.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// No moveTo is called, so the screen itself has to pick customer 100 over 200. Each list must then
// find its entry by the stored code: salesperson 7 gives "07: South", where taking 7 as a position
// would give number 8.
TEST(CustomerScreen, OpensOnTheFirstCustomerAndShowsItsCodesByCode)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Customer Information"));
    EXPECT_EQ(screen.C_Number->text(), QStringLiteral("100"));
    EXPECT_EQ(screen.C_NAME->text(), QStringLiteral("Maple Grocery"));
    EXPECT_EQ(screen.Combo2->currentText(), QStringLiteral("07: South"));
    EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("009: Michigan"));
    EXPECT_EQ(screen.Combo6->currentText(),
              QStringLiteral("091: Wayne")); // every county in the earlier model
    EXPECT_EQ(screen.Combo5->currentText(), QStringLiteral("001:Distributor (RAZEZEZU)"));
    // The stored hour is 13, and entry 13 of the hour list is "01 PM", because "N/A" takes
    // position 0.
    EXPECT_EQ(screen.Combo10->currentText(), QStringLiteral("01 PM"));
    EXPECT_FALSE(screen.Check7->isChecked());
    // Pictures are written only when this variable names a folder. No expectation depends on them,
    // so an ordinary run skips the block.
    const QString dir = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!dir.isEmpty()) {
        screen.show();
        screen.grab().save(dir + QStringLiteral("/CustMain.png"));
        // The second page has to be brought to the front before the next grab, which takes the
        // window as it is drawn at that moment.
        screen.SSTab1->setCurrentIndex(1);
        screen.grab().save(dir + QStringLiteral("/CustMain_billing.png"));
    }
}

// The codes beside the state, county and city lists are display only: tabbing through the billing
// page never puts the caret into them, and they show as boxes that take nothing.
TEST(CustomerScreen, TheTaxCodeBoxesBesideTheirListsTakeNoCaret)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    screen.show();
    // Keyboard focus exists only in an active window. Without this step and the wait after it,
    // focusWidget() could be null and the walk below would stop at its first check.
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // Widgets on a hidden tab page cannot take the focus, so the billing page must be in front
    // before Combo3 is given it.
    screen.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(screen.C_SalesTaxCode->text(), QStringLiteral("9"));
    screen.Combo3->setFocus();
    // Walks the tab order from Combo3. The check comes before the key press, so the first round
    // looks at Combo3 itself and each later one at the widget the previous Tab reached.
    for (int i = 0; i < 60; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        for (QLineEdit* code : {screen.C_SalesTaxCode, screen.Text17, screen.Text18})
            EXPECT_NE(at, static_cast<QWidget*>(code)) << "after " << i << " tabs";
        // The key goes to whichever widget has the focus now. Sending it to a fixed widget would
        // not follow the caret through the page.
        QTest::keyClick(at, Qt::Key_Tab);
    }
    // Being disabled is what keeps these boxes out of the walk: Qt passes over disabled widgets
    // when Tab moves the focus.
    for (QLineEdit* code : {screen.C_SalesTaxCode, screen.Text17, screen.Text18})
        EXPECT_FALSE(code->isEnabled()) << code->objectName().toStdString();
}

// Customer 200 holds salesperson 44, past the 30 in the list, and county 91, which is not in its
// state 5. A list with no matching entry shows nothing, and that empty choice must not be written
// back over the stored code.
TEST(CustomerScreen, ShowingACustomerNeverChangesItsStoredCodes)
{
    for (const int otpTaxModel : {0, 2}) {
        SCOPED_TRACE(otpTaxModel);
        ScreenWorld w;
        w.session->settings.otpTaxModel = static_cast<std::int16_t>(otpTaxModel);
        // The complete row is kept, not just the codes, so a write to any other field would show
        // in the comparison as well.
        const db::Row before = test::customerRow(w, 200);
        {
            customers::CustMain screen(*w.session);
            ASSERT_TRUE(screen.moveTo(200));
            EXPECT_EQ(screen.Combo2->currentIndex(), -1);
            EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("005: Ohio"));
            // Only model 2 narrows the counties to the customer's state, which leaves 91 without
            // an entry. Under the other model the list holds every county, so 91 may be found
            // there and no empty choice is expected.
            if (otpTaxModel == 2) {
                EXPECT_EQ(screen.Combo6->currentIndex(), -1);
            }
            // Moving away is the step that would store customer 200, and accept() does the same
            // for customer 100. Both must pass without writing to 200 and without a message.
            ASSERT_TRUE(screen.moveTo(100));
            screen.accept();
        }
        EXPECT_EQ(test::customerRow(w, 200).values(), before.values());
        EXPECT_TRUE(w.ui.messages().empty());
    }
}

// The counterpart of showing by code: a position picked in a list has to be turned back into the
// code of its entry. Position 2 of the salespeople must be stored as 3, and position 2 of the
// counties as 52.
TEST(CustomerScreen, ListChoicesStoreTheCodeTheEntryShows)
{
    ScreenWorld w;
    {
        customers::CustMain screen(*w.session);
        // Guards the premise of the test. If the list were built in another order, position 2
        // would mean another salesperson and the checks on the stored row would mislead.
        ASSERT_EQ(screen.Combo2->itemText(2), QStringLiteral("03: North"));
        choose(screen.Combo2, 2);
        choose(screen.Combo3, 1); // "005: Ohio"
        choose(screen.Combo6, 2); // "052: Delaware"
        choose(screen.Combo5, 3); // "010:Convenience"
        // For the hours, position and stored value are the same number: entry 24 is stored as 24
        // and shown as "12 AM".
        choose(screen.Combo11, 24);
        // Position 1 is "NET 30". The choice also copies that term's 30 days into C_DaysTilDue,
        // which is checked on the screen here and in the row afterwards.
        choose(screen.Combo1, 1);
        // The customer starts with taxCodeCounty 0, so one click ticks the box and 1 is expected
        // in the row.
        screen.Check7->click();
        EXPECT_EQ(screen.C_DaysTilDue->text(), QStringLiteral("30"));
        EXPECT_EQ(screen.Combo11->currentText(), QStringLiteral("12 AM"));
        screen.accept();
    }
    // Read once accept() has stored the edits and the screen is gone, so the values come from the
    // table and not from the boxes.
    const db::Row r = test::customerRow(w, 100);
    EXPECT_EQ(r.value(QStringLiteral("C_Salesman")).toInt(), 3);
    EXPECT_EQ(r.value(QStringLiteral("C_SalesTaxCode")).toInt(), 5);
    EXPECT_EQ(r.value(QStringLiteral("C_Field01")).toInt(), 52);
    EXPECT_EQ(r.value(QStringLiteral("C_ClassOfTrade")).toString(), QStringLiteral("010"));
    EXPECT_EQ(r.value(QStringLiteral("C_OperationHours2")).toInt(), 24);
    EXPECT_EQ(r.value(QStringLiteral("C_Terms")).toString(), QStringLiteral("NET 30"));
    EXPECT_EQ(r.value(QStringLiteral("C_DaysTilDue")).toInt(), 30);
    EXPECT_EQ(r.value(QStringLiteral("taxCodeCounty")).toInt(), 1);
}

// With model 2 the county and city lists are refilled for each chosen state. A county that the new
// state lacks falls back to the "000" entry, and its code box shows 0.
TEST(CustomerScreen, ExpandedTaxModelFollowsTheStateAndComesBackToTheShownCounty)
{
    ScreenWorld w;
    w.session->settings.otpTaxModel = 2;
    customers::CustMain screen(*w.session);
    choose(screen.Combo3, 1); // Ohio: the customer's Wayne county is not there
    // Three entries: the "no county" line and the two Ohio counties. Michigan's Wayne must be
    // gone.
    EXPECT_EQ(screen.Combo6->count(), 3);
    EXPECT_EQ(screen.Combo6->currentText(), QStringLiteral("000: No County Tax"));
    EXPECT_EQ(screen.Text17->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.Combo7->itemText(1), QStringLiteral("501: Columbus"));
    // Picks an Ohio county before going back, so the next check can tell the record's own county
    // from the latest choice. The expected result is 91, the code the customer was shown with, not
    // 51 and not 0.
    choose(screen.Combo6, 1);
    choose(screen.Combo3, 2); // back to Michigan: the county the record had when shown
    EXPECT_EQ(screen.Combo6->currentText(), QStringLiteral("091: Wayne"));
    EXPECT_EQ(screen.Text17->text(), QStringLiteral("91"));
}

// These helpers are called without a screen. The hour list's positions are what the table stores,
// so its length and order must hold: inserting an entry would shift the meaning of stored hours.
TEST(CustomerScreen, ListsOfFixedEntries)
{
    const QStringList hours = customers::hourList();
    ASSERT_EQ(hours.size(), 25);
    EXPECT_EQ(hours[0], QStringLiteral("N/A"));
    EXPECT_EQ(hours[1], QStringLiteral("01 AM"));
    // The two twelves are easy to swap: position 12 is noon and position 24 is midnight at the end
    // of the day.
    EXPECT_EQ(hours[12], QStringLiteral("12 PM"));
    EXPECT_EQ(hours[13], QStringLiteral("01 PM"));
    EXPECT_EQ(hours[24], QStringLiteral("12 AM"));
    // The argument is the highest format number, not the number of entries, so 3 gives the four
    // entries 0 to 3.
    EXPECT_EQ(customers::invoiceFormatList(3), (QStringList{"0", "1", "2", "3"}));
    // Both expected codes are the first three characters of the entry. For "AB:" that takes in the
    // colon, so a shorter code comes back with it.
    EXPECT_EQ(customers::classOfTradeCode(QStringLiteral("002:Other (RAZEZEZU)")), QStringLiteral("002"));
    EXPECT_EQ(customers::classOfTradeCode(QStringLiteral("AB:")), QStringLiteral("AB:"));
}

// Settings are changed before the screen is built, and activated() is then called by hand because
// the window is never shown here.
TEST(CustomerScreen, SettingsShapeTheScreen)
{
    ScreenWorld w;
    Settings& s = w.session->settings;
    s.invoiceFormatCount = 3;
    // Given in lower case, and the checks on the label and the hidden date box below still expect
    // it to take effect.
    s.specialReportingCode = QStringLiteral("mi");
    customers::CustMain screen(*w.session);
    screen.activated();
    EXPECT_EQ(screen.Combo4->count(), 4);
    EXPECT_TRUE(screen.Combo4->isEnabled());
    EXPECT_FALSE(screen.Text19->isEnabled()); // no e-invoice folder
    // isHidden() tells whether a widget itself was hidden. isVisible() would be false for every
    // widget in a window that has not been shown, so it could prove nothing here.
    EXPECT_TRUE(screen.Combo9->isHidden());
    EXPECT_EQ(screen.lblSalesTaxNumber->text(), QStringLiteral("FEIN"));
    EXPECT_TRUE(screen.Text23->isHidden());
    // pricingAccountLookup is left at its default in this test. A later test sets it to 7 and
    // finds the button shown.
    EXPECT_TRUE(screen.paLookup->isHidden());
    EXPECT_FALSE(screen.mnuEInvoice->isEnabled());
    EXPECT_FALSE(screen.mnuCigt->isEnabled());
    // Windows of later parts are not there yet.
    EXPECT_FALSE(screen.buttonSH->isEnabled());
    // This screen was built without a window registry. The side window tests pass one in and find
    // the same entry enabled.
    EXPECT_FALSE(screen.mnuBillTo->isEnabled());
}

// leaveBox applies a box's rule, rewrites its text and returns whether the box may be left. Text
// that is not a number as a whole becomes 0, so "12a" gives 0 and not 12.
TEST(CustomerScreen, FieldRulesOnLeavingABox)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    // Text5 rounds to a whole number with halves going to the even neighbour: 12.5 becomes 12 and
    // 13.5 becomes 14, while 12.7 becomes 13. A blank Text23 takes today's date, and a valid date
    // in Text24 stays as typed.
    const struct {
        QLineEdit* box;
        const char* typed;
        QString left;
    } cases[] = {
        {screen.C_Stop, "12a", "0"},  {screen.Text8, "7", "7"},     {screen.Text16, "", "0"},
        {screen.Text29, "x", "0"},    {screen.Text5, "12.7", "13"}, {screen.Text5, "12.5", "12"},
        {screen.Text5, "13.5", "14"}, {screen.Text7, "abc", "0"},   {screen.Text19, "4.2", "4"},
        {screen.Text4, "ab", "AB"},   {screen.Text23, " ", today},  {screen.Text24, "3/7/14", "3/7/14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " " + c.typed);
        // setText puts the text in without going through the key handling, so even text that could
        // not be typed into the box reaches its leaving rule.
        c.box->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(screen.leaveBox(c.box));
        EXPECT_EQ(c.box->text(), c.left);
    }
    // The terms are cut after 12 characters. The twelfth is the space after "DAYS", and it is
    // kept, not trimmed.
    screen.Combo1->setEditText(QStringLiteral("NET 30 DAYS EOM"));
    screen.leaveBox(screen.Combo1);
    EXPECT_EQ(screen.Combo1->currentText(), QStringLiteral("NET 30 DAYS "));

    // There is no month 13, so the box may not be left. The count of one message also shows that
    // none of the earlier cases raised any.
    screen.Text23->setText(QStringLiteral("13/45/14"));
    EXPECT_FALSE(screen.leaveBox(screen.Text23));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Sales Tax Expiration Date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date"));

    screen.Text5->clear();
    // Here real key presses are sent, and the letters are dropped as they arrive. Typing "a1b2"
    // leaves "12", where setting the same text directly would have kept the letters until the box
    // is left.
    QTest::keyClicks(screen.Text5, QStringLiteral("a1b2"));
    EXPECT_EQ(screen.Text5->text(), QStringLiteral("12"));
}

// The first half stores by moving on, the second tries to store by closing. The typed date
// 03/07/14 must land in the table as 2014-03-07, with the two-digit year read as 2014.
TEST(CustomerScreen, EditsAreStoredOnMovingAndARefusedValueIsToldOnClosing)
{
    ScreenWorld w;
    {
        customers::CustMain screen(*w.session);
        screen.C_NAME->setText(QStringLiteral("Maple Grocery & Deli"));
        screen.Text23->setText(QStringLiteral("03/07/14"));
        ASSERT_TRUE(screen.moveTo(200));
        EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_Name")).toString(),
                  QStringLiteral("Maple Grocery & Deli"));
        EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("ExpDate_SalesTax")).toString(),
                  QStringLiteral("2014-03-07"));
        // One unusable value holds back the whole record: the name changed beside it must not be
        // stored either. The message names the box by its caption and says what it takes.
        screen.Text1->setText(QStringLiteral("x"));
        screen.C_NAME->setText(QStringLiteral("Not stored"));
        screen.mnuFileExit->trigger();
    }
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("The current record was not updated due to an invalid entry.\r\n\r\n"
                             "Subclass Level: enter a whole number up to 2,147,483,647."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(test::customerRow(w, 200).value(QStringLiteral("C_Name")).toString(),
              QStringLiteral("Birch Deli"));
}

// Another workstation stored the customer while this screen showed it: the screen's change of the same
// box is refused and told, what was typed stays in its box, the boxes left alone show the other's
// change, and once looked at the next store goes through.
TEST(CustomerScreen, AChangeStoredAtAnotherWorkstationMeanwhileIsToldNotOverwritten)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    ASSERT_TRUE(screen.moveTo(100));
    // A second connection to the same database stands in for the other workstation. It has to
    // write after the screen has read customer 100, or there would be no conflict to detect.
    auto other = db::Database::open(w.mainDbPath());
    customers::saveCustomerChanges(*other, *customers::loadCustomer(*other, 100),
                                   {{QStringLiteral("C_Address"), QStringLiteral("12 GRAND RIVER STE 2")},
                                    {QStringLiteral("C_City"), QStringLiteral("LANSING")}});
    // Selecting everything first makes the typed text replace the old address instead of being
    // added to it.
    screen.C_Address->selectAll();
    QTest::keyClicks(screen.C_Address, QStringLiteral("12 GRAND RIVER STE 3"));
    screen.mnuFileExit->trigger();

    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.toStdString(),
              std::string(
                  "Another workstation changed this customer after it was read here, so nothing was "
                  "stored.\r\nPrimary Address now holds \"12 GRAND RIVER STE 2\".\r\n\r\nLook at the record "
                  "again, then change it.\r\nWhat you typed is still in its box."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Changed at Another Workstation"));
    EXPECT_EQ(screen.result(), 0) << "the window stays open with the entry";
    EXPECT_EQ(screen.C_Address->text(), QStringLiteral("12 GRAND RIVER STE 3"));
    // The city was not touched here, so after the refused store its box shows the other
    // workstation's value. The address box keeps the typed text although the table holds something
    // else.
    EXPECT_EQ(screen.C_City->text(), QStringLiteral("LANSING"));
    EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_Address")).toString(),
              QStringLiteral("12 GRAND RIVER STE 2"));

    // Looked at again, the entry is stored beside the other's city.
    w.ui.clear();
    // The second exit succeeds because the user has now been shown the other change. LANSING must
    // survive this store: writing back the city first read here would undo the other workstation's
    // work.
    screen.mnuFileExit->trigger();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_Address")).toString(),
              QStringLiteral("12 GRAND RIVER STE 3"));
    EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_City")).toString(),
              QStringLiteral("LANSING"));
}

// Deleted at another workstation meanwhile: told in its own words; the window then closes, storing nothing.
TEST(CustomerScreen, ACustomerDeletedAtAnotherWorkstationMeanwhileIsTold)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    ASSERT_TRUE(screen.moveTo(100));
    auto other = db::Database::open(w.mainDbPath());
    other->remove(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 100}});
    screen.C_Address->selectAll();
    QTest::keyClicks(screen.C_Address, QStringLiteral("12 GRAND RIVER"));
    screen.mnuFileExit->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral("Another workstation deleted this customer after it was read here, so nothing was "
                       "stored.\r\n\r\nIf it is still needed, add it again."));
    EXPECT_EQ(screen.C_Address->text(), QStringLiteral("12 GRAND RIVER"));
    // The second exit must neither repeat the message nor bring the customer back. The messages
    // were not cleared in between, so the count staying at 1 proves the first, and the failed load
    // proves the second.
    screen.mnuFileExit->trigger();
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_FALSE(customers::loadCustomer(w.main(), 100).has_value());
}

// A store the server cannot be reached for is told in the server's words, never as an invalid entry;
// leaving, the user may stay with what was typed, which is stored once the server is back.
TEST(CustomerScreen, AStoreTheServerCannotTakeKeepsWhatWasTypedUntilItIsBack)
{
    if (!test::onServer()) GTEST_SKIP() << "a server that cannot be reached is a server's";
    ScreenWorld w;
    // Lets the server take sessions again when the test ends, even if an ASSERT returns early.
    // Otherwise the tests after it would find no server. It is declared after w and before the
    // screen, so it runs once the screen is gone and while the world still exists.
    struct Sessions {
        QString folder;
        ~Sessions() { test::takeServerSessions(folder, true); }
    } sessions{w.dataFolder()};
    customers::CustMain screen(*w.session);
    screen.C_NAME->setText(QStringLiteral("Maple Grocery STE 2"));
    // New sessions are stopped before the present one is ended. In the opposite order the program
    // could connect again in between, and the store would go through.
    test::takeServerSessions(w.dataFolder(), false);
    test::endServerSession(w.main());
    // The reply to the question whether to stay in the window. It is queued first, because the
    // question comes up inside the trigger() call below.
    w.ui.answer(Answer::Yes);
    screen.mnuFileExit->trigger();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error: 3024"));
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Could not reach the database server (")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(
        shown[0].text.endsWith(QStringLiteral("What was typed is still on the screen. Stay in this window "
                                              "to store it once the server is back?")))
        << shown[0].text.toStdString();
    EXPECT_FALSE(shown[0].text.contains(QStringLiteral("invalid entry")));
    EXPECT_EQ(screen.result(), 0); // still open
    EXPECT_EQ(screen.C_NAME->text(), QStringLiteral("Maple Grocery STE 2"));

    test::takeServerSessions(w.dataFolder(), true);
    w.ui.clear();
    // The same exit again, with nothing retyped: the text kept in the box is what gets stored now,
    // and this time the window closes as accepted.
    screen.mnuFileExit->trigger();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_Name")).toString(),
              QStringLiteral("Maple Grocery STE 2"));
}

TEST(CustomerScreen, AValueItsFieldCannotHoldIsToldByItsBoxAndWhatItTakes)
{
    const QString notUpdated =
        QStringLiteral("The current record was not updated due to an invalid entry.\r\n\r\n");
    // An empty message marks a value that is accepted. The refused one has 20 digits where 15 are
    // allowed, and it comes first, while the stored limit is still 0, so a partial write could not
    // hide behind an earlier amount.
    const struct {
        const char* typed;
        double stored;
        QString message;
    } cases[] = {
        {"12345678901234567890", 0,
         notUpdated +
             QStringLiteral(
                 "Credit Limit: enter an amount of at most 15 digits before the point, such as 1,234.50.")},
        {"1,500.50", 1500.5, {}},
        {"2500", 2500, {}},
    };
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared before the move to 100, so a message raised by that move would be counted below
        // and fail the case.
        w.ui.clear();
        ASSERT_TRUE(screen.moveTo(100));
        screen.Text16->selectAll();
        QTest::keyClicks(screen.Text16, QString::fromLatin1(c.typed));
        // moveTo returns false when the store is refused, so it must succeed exactly for the cases
        // without a message.
        EXPECT_EQ(screen.moveTo(200), c.message.isEmpty());
        EXPECT_DOUBLE_EQ(test::customerRow(w, 100).value(QStringLiteral("Credit_Limit")).toDouble(),
                         c.stored);
        ASSERT_EQ(w.ui.messages().size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(w.ui.messages()[0].text, c.message);
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        }
    }
}

// A number that fits its field is stored as typed: "518-555-0142" has 12 characters. "(518)
// 555-0142" has 14 and does not fit, so only its ten digits are kept, and a leading "+1" adds its
// 1 to make eleven.
TEST(CustomerScreen, APhoneTypedWithBracketsKeepsItsDigits)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"518-555-0142", "518-555-0142"}, // fits as typed
        {"(518) 555-0142", "5185550142"}, // would lose its end: its digits instead
        {"+1 (518) 555-0142", "15185550142"},
    };
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(screen.moveTo(100));
        screen.C_Phone->selectAll();
        QTest::keyClicks(screen.C_Phone, QString::fromLatin1(c.typed));
        ASSERT_TRUE(screen.moveTo(200));
        EXPECT_EQ(test::customerRow(w, 100).value(QStringLiteral("C_Phone")).toString(),
                  QString::fromLatin1(c.stored));
    }
    EXPECT_TRUE(w.ui.messages().empty());
}

// The same lock is reached in two ways: by the menu entry, which switches it on and off, and by
// permissions, which set it and also disable the entry so the user cannot lift it.
TEST(CustomerScreen, KeyFieldsLockFromTheMenuTheMainMenuAndPermissions)
{
    ScreenWorld w;
    {
        customers::CustMain screen(*w.session);
        EXPECT_TRUE(screen.C_NAME->isEnabled());
        screen.mnuLockS->trigger();
        // The element type is spelled out because the list mixes combo boxes, line edits and a
        // check box, from which the compiler cannot deduce one common type.
        for (QWidget* k : std::initializer_list<QWidget*>{screen.Combo2, screen.Combo3, screen.C_NAME,
                                                          screen.C_Zip, screen.Text14, screen.Text15,
                                                          screen.findChild<QCheckBox*>("Check8")})
            EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
        EXPECT_TRUE(screen.C_Phone->isEnabled());
        screen.mnuLockS->trigger();
        EXPECT_TRUE(screen.C_NAME->isEnabled());
    }
    Settings& s = w.session->settings;
    s.securityOn = true;
    s.signedOnSecurityLevel = 0;
    s.signedOnUserNumber = 12;
    // Each row with Permission 0 takes one thing away: the key fields, the Add entry and Frame1.
    // Delete has no row and must stay enabled, so a missing row does not refuse.
    for (const char* element :
         {"Other: Key Field Access", "Menu: Add New Customer", "Other: Billing/Delivery"})
        w.main().insert(QStringLiteral("Users_Permissions"),
                        {{QStringLiteral("UserNumber"), 12},
                         {QStringLiteral("FormName"), QStringLiteral("CustMain")},
                         {QStringLiteral("ElementName"), QString::fromLatin1(element)},
                         {QStringLiteral("Permission"), 0}});
    customers::CustMain screen(*w.session);
    screen.activated();
    EXPECT_TRUE(screen.mnuLockS->isChecked());
    EXPECT_FALSE(screen.mnuLockS->isEnabled());
    EXPECT_FALSE(screen.C_NAME->isEnabled());
    EXPECT_FALSE(screen.mnuAdd->isEnabled());
    EXPECT_TRUE(screen.mnuDelete->isEnabled());
    EXPECT_FALSE(screen.Frame1->isEnabled());
    EXPECT_FALSE(screen.buttonSH->isEnabled());
}

TEST(CustomerScreen, TheMainMenuCustomersButtonOpensTheScreenLockedWhenAsked)
{
    ScreenWorld w;
    app::MainMenu menu(*w.session, w.root());
    // Changed once the menu exists, so the button has to look at the setting when it is clicked
    // and not keep a value from its construction.
    w.session->settings.lockCustomerKeyFields = true; // after start-up has read the options
    bool opened = false;
    w.ui.onDialog([&](QObject& dialog) {
        // Casting to a reference throws if another window was opened, so the checks cannot quietly
        // run against the wrong dialog. The opened flag covers the case that no dialog came up at
        // all.
        auto& screen = dynamic_cast<customers::CustMain&>(dialog);
        opened = true;
        EXPECT_TRUE(screen.mnuLockS->isChecked());
        EXPECT_FALSE(screen.C_NAME->isEnabled());
        return 0;
    });
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST(CustomerScreen, AnAddedCustomerBecomesCurrent)
{
    ScreenWorld w;
    customers::CustMain screen(*w.session);
    // Fills in the add dialog by object name and presses its button. The 1 returned stands for a
    // dialog closed with OK, after which the screen must show customer 150 by itself.
    w.ui.onDialog([](QObject& dialog) {
        auto* add = dialog.findChild<QComboBox*>(QStringLiteral("Combo1"));
        add->setEditText(QStringLiteral("150"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        return 1;
    });
    screen.mnuAdd->trigger();
    EXPECT_EQ(screen.C_Number->text(), QStringLiteral("150"));
    EXPECT_TRUE(screen.Check7->isChecked());
    // Adding a customer also creates its twelve sales history rows.
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_Sales_History"), 150), 12);
}

TEST(CustomerScreen, ThePricingAccountLookupListsTheCustomersOfItsSalesperson)
{
    ScreenWorld w;
    w.session->settings.pricingAccountLookup = 7;
    customers::CustMain screen(*w.session);
    EXPECT_FALSE(screen.paLookup->isHidden());
    w.ui.onDialog([](QObject& dialog) {
        auto& lookup = dynamic_cast<customers::C_LookupGlobal&>(dialog);
        // Customer 200 has salesperson 44, so it must not be listed.
        EXPECT_EQ(lookup.DBList1->count(), 1); // only customer 100 belongs to salesperson 7
        lookup.DBList1->setCurrentRow(0);
        return 1;
    });
    QTest::mouseClick(screen.paLookup, Qt::LeftButton);
    EXPECT_EQ(screen.Text7->text(), QStringLiteral("100"));
}

TEST(CustomerScreen, TheMainMenuTaxCodesEntryOpensTheTaxCodeAssignment)
{
    ScreenWorld w;
    // The entry is offered only with the tax-code menu option on.
    w.main().insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), 112}, {QStringLiteral("Option_Value"), QStringLiteral("Y")}});
    app::MainMenu menu(*w.session, w.root());
    QString opened;
    w.ui.onDialog([&](QObject& dialog) {
        opened = dialog.objectName();
        return 0;
    });
    menu.entry(QStringLiteral("mnuTaxC"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("customerSet"));
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

// While one of these windows is open, another connection must not get the Customer table to
// itself. Once the window is closed the same attempt must succeed.
TEST(CustomerScreen, WindowsThatEditCustomersHoldTheCustomerFileWhileOpen)
{
    ScreenWorld w;
    auto other = db::Database::open(w.mainDbPath()); // as another workstation
    // Gives 0 when the exclusive lock is granted and the error's number when it is refused. An
    // exception of another type passes through and fails the test.
    const auto aloneRefused = [&] {
        try {
            other->lockTable(QStringLiteral("Customer"), db::LockMode::Exclusive);
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // Functions rather than finished windows, so each window is built in its own round and a
    // refusal can come from that one alone.
    const std::function<std::unique_ptr<QDialog>()> windows[] = {
        [&] { return std::make_unique<customers::CustMain>(*w.session); },
        [&] { return std::make_unique<customers::Q_CustMaint>(*w.session); },
        [&] { return std::make_unique<customers::customerSet>(*w.session); }};
    for (const auto& open : windows) {
        std::unique_ptr<QDialog> window = open();
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        EXPECT_EQ(aloneRefused(), 3262);
        // The window object still exists at the next check. The hold must therefore end with
        // closing, not only when the window is destroyed.
        window->close();
        EXPECT_EQ(aloneRefused(), 0);
        EXPECT_EQ(w.ui.messages().size(), 0u);
    }
}

// Two handlers are queued and used in order, one for each menu entry. Row 1 of the first list is
// Zeta Mart, so selected() has to give its customer number 7 and not the row.
TEST(CustomerScreen, SelectionCustomerListsAreReachedFromTheEditMenu)
{
    test::TestWorld w;
    test::addCustomerRow(w, 7, {{QStringLiteral("C_Name"), QStringLiteral("Zeta Mart")}});
    test::addCustomerRow(w, 3, {{QStringLiteral("C_Name"), QStringLiteral("Alpha Shop")}});
    customers::CustMain screen(*w.session);
    std::optional<long> answered;
    w.ui.onDialog([&](QObject& d) {
        auto& list = dynamic_cast<customers::Sel_Lookup&>(d);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Customer Lookup"));
        EXPECT_EQ(list.DBList1->item(0)->text(), QStringLiteral("Alpha Shop"));
        list.DBList1->setCurrentRow(1);
        answered = list.selected();
        QTest::keyClick(list.DBList1, Qt::Key_Escape);
        return 0;
    });
    w.ui.onDialog([](QObject& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Sel_Lookup2"));
        return 0;
    });
    screen.findChild<QAction*>(QStringLiteral("mnuSelLookup"))->trigger();
    screen.findChild<QAction*>(QStringLiteral("mnuSelLookup2"))->trigger();
    EXPECT_EQ(answered, 7);
    // Confirms that no dialog came up without a handler waiting for it.
    EXPECT_EQ(w.ui.unscripted(), 0);
}

} // namespace
} // namespace kx
