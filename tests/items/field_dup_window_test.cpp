/*
 * Drives the price duplication screen, its selection display and the restore screen through their
 * widgets, then checks the messages shown and the rows left in the database. The fixture's
 * TestWorld supplies the session and records what the user would see. Dialog handlers and answers
 * are queued on it first, because one click runs the display, the question and the update before
 * it returns. OK has two stages: the display must be accepted and then the question answered
 * before prices are written. Several tests also follow the hold on the Item file, which is taken
 * and released along that path.
 */
#include "data/catalogue.h"
#include "field_dup_fixture.h"
#include "items/field_dup_rollback.h"
#include "items/ui/frmFieldSet2.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "items/ui/frmFieldSetRestore.h"
#include "items_fixture.h"
#include "support/builders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::frmFieldSet2;
using items::PriceRow;

const QString kDupCheckTitle = QStringLiteral("Confirm Duplication Settings");

// Text1 and Check1 are both indexed by the PriceRow value, so row() and tick() called with the
// same PriceRow give the box and the tick that belong together.
QLineEdit* row(frmFieldSet2& s, PriceRow r)
{
    return s.Text1[static_cast<int>(r)];
}
QCheckBox* tick(frmFieldSet2& s, PriceRow r)
{
    return s.Check1[static_cast<int>(r)];
}

using test::leave;

class FieldDupWindow : public ::testing::Test
{
protected:
    // A fixture member outlives the screens, which are locals of the test bodies and work on its
    // session.
    test::TestWorld w;

    // Sets only the path and creates no database. A test that skips installRollback() therefore
    // gets a screen that reports the roll back feature as not installed.
    FieldDupWindow()
    {
        w.session->settings.fieldDupRollbackDbPath = w.dataFolder() + items::fieldDupRollbackFileName();
    }
    // Call it before building a frmFieldSet2: the tests read the state of mnuRestore straight
    // after construction, so the database must exist by then.
    void installRollback()
    {
        data::createSideDatabase(items::fieldDupRollbackDatabase(),
                                 w.session->settings.fieldDupRollbackDbPath);
    }
    // Index 1 satisfies the two combo checks that OK and Escape make, and it does not narrow the
    // list: items added without a category or class still show up in the display.
    void chooseAll(frmFieldSet2& s)
    {
        s.cboSalesCat->setCurrentIndex(1);
        s.cboPriceClass->setCurrentIndex(1);
    }
    // The selection display's OK, after checking what it shows.
    void acceptDisplay(int rows)
    {
        // The handler runs later, inside the click that opens the display, so rows is captured by
        // value; a reference would dangle once acceptDisplay() has returned. The cast to a
        // reference throws std::bad_cast if some other dialog opens instead.
        w.ui.onDialog([rows](QObject& d) {
            auto& display = dynamic_cast<items::frmFieldSetDisplay&>(d);
            EXPECT_EQ(display.windowTitle(), QStringLiteral("Inventory Duplication - Items To SET"));
            EXPECT_EQ(display.DBGrid1->rowCount(), rows);
            EXPECT_EQ(display.DBGrid1->columnCount(), 23);
            // Column 1 is the expanded price column. It is filled but hidden for this screen, so
            // it still counts among the 23.
            EXPECT_TRUE(display.DBGrid1->isColumnHidden(1));
            // Click before reading result(): the value returned here is what the click left in the
            // dialog. Handlers that return 0 without clicking stand for Cancel.
            display.Command1->click();
            return display.result();
        });
    }
};

// Walks the checks of OK in their order, mending one at a time: no tick, no sales category, no
// price class. Only when all three pass does the display open, followed by the question and the
// update.
TEST_F(FieldDupWindow, OkChecksTheTicksAndListsThenAsksAndSets)
{
    // Price1 is given a value but its row is never ticked, so the 7.0 has to survive the run that
    // sets Price3 and Retail1.
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price3", 1.0}, {"Retail1", 2.0}, {"Price1", 7.0}});
    frmFieldSet2 screen(*w.session);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("NOTE: 'Roll Back' feature has not been installed."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Rollback Option"));
    EXPECT_FALSE(screen.mnuRestore->isEnabled());
    EXPECT_TRUE(screen.mnuAdjust->isEnabled());
    EXPECT_FALSE(screen.mnuAdjust->isChecked()) << "a screen opens to SET";
    w.ui.clear();

    screen.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No field selections have been checked."));
    tick(screen, PriceRow::Price3)->setChecked(true);
    // The value goes in through leave(), not a bare setText(), so that the box gets the clean-up
    // it does on losing focus before OK reads it.
    leave(row(screen, PriceRow::Price3), QStringLiteral("2.5"));
    tick(screen, PriceRow::Retail1)->setChecked(true);
    leave(row(screen, PriceRow::Retail1), QStringLiteral("3.99"));
    screen.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a Sales Category (or All)."));
    EXPECT_EQ(w.ui.messages().back().title, kDupCheckTitle);
    screen.cboSalesCat->setCurrentIndex(1);
    screen.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a Price Class (or All)."));
    screen.cboPriceClass->setCurrentIndex(1);
    w.ui.clear();

    // Both the display handler and the answer must be in place before the click, which needs them
    // one after the other.
    acceptDisplay(1);
    w.ui.answer(Answer::Ok);
    screen.Command1->click();
    const auto shown = w.ui.messages();
    // Just the question and the completion notice are counted; the display has its own handler and
    // adds no message.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("You are about to SET PRICES. Do you wish to proceed ?"));
    EXPECT_EQ(shown[0].title, kDupCheckTitle);
    // Cancel is the default, so accepting the question without choosing changes no prices.
    EXPECT_EQ(shown[0].defaultAnswer, Answer::Cancel);
    EXPECT_EQ(shown[1].text, QStringLiteral("Processing Complete"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Price Duplication"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price3").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Retail1").toDouble(), 3.99);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 7.0);
    EXPECT_EQ(test::itemField(w, 1, "Date_LastChange").toDate(), QDate::currentDate());
    // After a good run the buttons are usable again, the progress text is gone and the hold on the
    // Item file has been let go.
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command2->isEnabled());
    EXPECT_TRUE(screen.Label4->text().isEmpty());
    EXPECT_FALSE(screen.holdsItemFile());
}

TEST_F(FieldDupWindow, BoxesAreNormalisedWhenLeft)
{
    frmFieldSet2 screen(*w.session);
    // Each box has its own rule. Price1 rounds to two decimals (1.239 becomes 1.24) while BaseCost
    // keeps four (1.2345 stays). Text that is no number turns into 0, but in txtPack it turns into
    // All. A formula such as NC+1 also becomes 0 here, since the screen opens to SET.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* left;
    } cases[] = {
        {row(screen, PriceRow::Price1), "1.239", "1.24"},
        {row(screen, PriceRow::BaseCost), "1.2345", "1.2345"},
        {row(screen, PriceRow::Unit), "abc", "0"},
        {row(screen, PriceRow::Price2), "NC+1", "0"},
        {screen.txtPrice01, "1.254", "1.25"},
        {screen.txtEndSeq, "abc", "0"},
        {screen.txtPack, "x", "All"},
        {screen.txtDescription, "7.254", "7.25"},
    };
    for (const auto& c : cases) {
        leave(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.left)) << c.box->objectName().toStdString();
    }
}

// Escape needs the two combos but no tick: nothing is ticked here, and the first complaint is
// already about the sales category.
TEST_F(FieldDupWindow, EscapeDisplaysTheSelectionOnlyToLook)
{
    test::addItem(w, 1, {{"Description", "COLA"}});
    frmFieldSet2 screen(*w.session);
    w.ui.clear();
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a Sales Category (or All)."));
    chooseAll(screen);
    // Starts as true so that the test fails if the handler never runs.
    bool okEnabled = true;
    w.ui.onDialog([&](QObject& d) {
        okEnabled = dynamic_cast<items::frmFieldSetDisplay&>(d).Command1->isEnabled();
        return 0;
    });
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(okEnabled);
    // Looking at the selection does not give up the hold.
    EXPECT_TRUE(screen.holdsItemFile());
}

TEST_F(FieldDupWindow, EnterAnswersNothingAndHelpListsTheReservedWords)
{
    frmFieldSet2 screen(*w.session);
    // With the combos chosen and a row ticked, an Enter that acted as OK would get as far as the
    // display. The whole transcript is checked for that reason, not just the messages.
    chooseAll(screen);
    tick(screen, PriceRow::Price1)->setChecked(true);
    w.ui.clear();
    QTest::keyClick(&screen, Qt::Key_Return);
    EXPECT_TRUE(w.ui.transcript().empty());
    screen.mnuReserved->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Reserved Words"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("RESERVED WORDS FOR CALCULATIONS\r\n\r\nNC = Net Cost\r\nBC = Base Cost\r\n\r\n"
                             "P1 = Price 1\r\nP2 = Price 2\r\nP3 = Price 3\r\nP4 = Price 4\r\n"
                             "P5 = Price 5\r\nP6 = Price 6"));
}

// Cancel has two meanings for the hold. In the display the user goes back to the screen and keeps
// it; at the question the operation is dropped and the hold released. Price1 stays at 1.0 in both
// cases.
TEST_F(FieldDupWindow, CancelInTheDisplayKeepsTheHoldAndCancelAtTheQuestionLetsItGo)
{
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price1", 1.0}});
    frmFieldSet2 screen(*w.session);
    chooseAll(screen);
    tick(screen, PriceRow::Price1)->setChecked(true);
    leave(row(screen, PriceRow::Price1), QStringLiteral("5"));
    // Serves the first click only; acceptDisplay() queues a fresh handler for the second.
    w.ui.onDialog([](QObject&) { return 0; });
    screen.Command1->click();
    EXPECT_TRUE(screen.holdsItemFile());
    acceptDisplay(1);
    w.ui.answer(Answer::Cancel);
    screen.Command1->click();
    EXPECT_FALSE(screen.holdsItemFile());
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.0);
}

TEST_F(FieldDupWindow, AnotherHoldAtLoadDisablesOkWhileOrderLinesStillSave)
{
    // A second connection to the same database plays the other user.
    auto other = db::Database::open(w.mainDbPath());
    {
        // The lock lasts until the end of this block, which is why the second screen below can
        // take its own hold.
        db::RecordLock held = other->lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
        // With the rollback database in place there is no not-installed note, so the single
        // message, and the disabled mnuRestore, come from the refused hold alone.
        installRollback();
        frmFieldSet2 screen(*w.session);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("This requires exclusive use of the Item file.\r"
                                                "Operation cannot be performed at present."));
        EXPECT_EQ(shown[0].title, QStringLiteral("ERROR: 3262"));
        EXPECT_FALSE(screen.Command1->isEnabled());
        EXPECT_FALSE(screen.mnuRestore->isEnabled());
        EXPECT_TRUE(screen.Command3->isEnabled());
    }
    // The screen's own hold keeps other mass updates out, never order entry.
    frmFieldSet2 screen(*w.session);
    ASSERT_TRUE(screen.holdsItemFile());
    test::addItem(w, 5, {{"Description", "COLA"}});
    test::addOrderLine(*other, 100, 1, 5, 2);
    // A plain update of the held table goes through as well; what the hold refuses is another
    // exclusive lock, as the last check shows.
    other->execute(QStringLiteral("UPDATE Inventory SET Price1 = 2 WHERE Item_Number = 5"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")).toInt(), 1);
    EXPECT_THROW(other->lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive), Error);
}

TEST_F(FieldDupWindow, ARunThatFailsShowsItsNumberAndChangesNothing)
{
    installRollback();
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price1", 1.0}});
    test::addItem(w, 2, {{"Description", "COLA DIET"}, {"Price1", 1.0}});
    frmFieldSet2 screen(*w.session);
    chooseAll(screen);
    tick(screen, PriceRow::Price1)->setChecked(true);
    leave(row(screen, PriceRow::Price1), QStringLiteral("5"));
    // Makes the update of item 2 fail while item 1 could be written. Item 1 must still read 1.0
    // afterwards, which proves that the run is undone as a whole and not row by row.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 2"));
    w.ui.clear();
    acceptDisplay(2);
    w.ui.answer(Answer::Ok);
    screen.Command1->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    bool numbered = false;
    // The error title carries the error number. Only its being a number is checked, not which one.
    shown[1].title.toInt(&numbered);
    EXPECT_TRUE(numbered) << shown[1].title.toStdString();
    // OK stays off after a failed run, unlike after a good one, while Command2 remains usable.
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command2->isEnabled());
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.0);
    // The rollback set lives in a separate database, so it is checked on its own: a run that
    // changed nothing must not leave a stamp that could be restored later.
    auto rb = db::Database::open(w.session->settings.fieldDupRollbackDbPath);
    EXPECT_TRUE(items::rollbackStamps(*rb, items::RollbackKind::Price).isEmpty());
}

TEST(FieldDupDisplay, ShowsTheExpandedPriceColumnOnlyToItsScreen)
{
    // Expr1 feeds column 1, where -1 is shown as Yes. The row lacks many of the columns on
    // purpose, to show that a missing field gives an empty cell.
    const db::Row item{{"Item_Number", 12}, {"Description", "COLA"}, {"Expr1", -1}, {"Price1", 1.25}};
    for (const auto screen : {items::DupScreen::Price, items::DupScreen::ExpandedPrice,
                              items::DupScreen::Markup, items::DupScreen::Misc}) {
        items::frmFieldSetDisplay display(
            {screen, QStringLiteral("Inventory Duplication - Items To SET"), {item}});
        const bool expanded = screen == items::DupScreen::ExpandedPrice;
        EXPECT_EQ(display.DBGrid1->isColumnHidden(1), !expanded);
        EXPECT_EQ(display.DBGrid1->item(0, 1)->text(), QStringLiteral("Yes"));
        EXPECT_EQ(display.DBGrid1->item(0, 7)->text(), QStringLiteral("1.25"));
        EXPECT_TRUE(display.DBGrid1->item(0, 15)->text().isEmpty()) << "a field the query has not";
        display.Command1->click();
        ASSERT_TRUE(display.accepted());
        // The accepted selection carries the screen it was opened for, so the caller can tell
        // which kind it gets back.
        EXPECT_EQ(display.accepted()->screen, screen);
    }
    // The last field opens the display just to look; even after a click on OK accepted() stays
    // empty.
    items::frmFieldSetDisplay onlyToLook({items::DupScreen::Price, QString(), {item}, true});
    onlyToLook.Command1->click();
    EXPECT_FALSE(onlyToLook.accepted());
}

class RestoreWindow : public FieldDupWindow
{
protected:
    // Each call stores one row under the same stamp and user, so several calls make one set and
    // one entry in Combo1. Needs installRollback() first, as the table belongs to that database.
    void keep(std::int32_t number, const char* description, double price1)
    {
        db::Database::open(w.session->settings.fieldDupRollbackDbPath)
            ->insert(QStringLiteral("Inventory_PriceFields"), {{"Control_DateTime", "20040305135502"},
                                                               {"Control_User", 1},
                                                               {"Item_Number", number},
                                                               {"Description", description},
                                                               {"Price1", price1}});
    }
    items::frmFieldSetRestore::Input input(db::RecordLock* hold = nullptr)
    {
        items::frmFieldSetRestore::Input in;
        in.fromWhere = QStringLiteral("P");
        // The screen gets a pointer to the opener's lock and can release it, so the lock must
        // outlive the screen.
        in.openerHold = hold;
        // A fixed time, twelve minutes after the stamp used by keep(), keeps the test independent
        // of the machine's clock.
        in.clock = [] { return QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9)); };
        return in;
    }
};

TEST_F(RestoreWindow, ListsShowsAndRestoresASet)
{
    installRollback();
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price1", 9.0}});
    test::addItem(w, 2, {{"Description", "COLA DIET"}, {"Price1", 9.0}});
    keep(1, "COLA", 1.1);
    keep(2, "COLA DIET", 2.2);
    // There is no item 123 in Inventory. The set therefore lists three rows but restores two, and
    // the third is reported as not found.
    keep(123, "COLA", 3.3);
    db::RecordLock hold = w.main().lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
    items::frmFieldSetRestore screen(*w.session, input(&hold));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Field Duplication - Roll Back / Restore"));
    // Three kept rows share one stamp: the prompt plus one date makes two entries.
    ASSERT_EQ(screen.Combo1->count(), 2);
    EXPECT_EQ(screen.Combo1->itemText(0), QStringLiteral("Select Restore Date/Time"));
    EXPECT_EQ(screen.Combo1->itemText(1), QStringLiteral("03/05/2004 13:55:02"));
    EXPECT_FALSE(screen.Command1->isEnabled());
    screen.Command3->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a Roll Back date/time"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Restore"));

    screen.Combo1->setCurrentIndex(1);
    screen.Command3->click();
    EXPECT_EQ(screen.DBGrid1->rowCount(), 3);
    ASSERT_TRUE(screen.Command1->isEnabled());
    w.ui.answer(Answer::Cancel);
    screen.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Operation cancelled ... data was NOT restored"));
    // A cancelled restore leaves the opener's hold alone; the completed one below releases it.
    EXPECT_TRUE(hold.held());

    w.ui.clear();
    w.ui.answer(Answer::Ok);
    screen.Command1->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("OK to restore data from: 03/05/2004 13:55:02"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Restore Data"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Item not found: 123 COLA"));
    EXPECT_EQ(shown[2].text,
              QStringLiteral("Process complete ... data was successfully restored. Records restored=2"));
    EXPECT_FALSE(hold.held());
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), 2.2);
    EXPECT_TRUE(screen.Command1->isEnabled());

    screen.Combo1->setCurrentIndex(0);
    EXPECT_FALSE(screen.Command1->isEnabled());
    // isHidden() is used because the screen is never shown: isVisible() would be false whatever
    // the grid's own state.
    EXPECT_TRUE(screen.DBGrid1->isHidden());
}

TEST_F(RestoreWindow, TheScreensRestoreEntryOpensThePriceKind)
{
    installRollback();
    // Stored before the screen opens, in the price table, so a menu entry that opened another kind
    // would find no stamp.
    keep(1, "COLA", 1.1);
    frmFieldSet2 screen(*w.session);
    ASSERT_TRUE(screen.mnuRestore->isEnabled());
    int stamps = 0;
    w.ui.onDialog([&](QObject& d) {
        // Subtracts the prompt at index 0, leaving the number of stamps.
        stamps = dynamic_cast<items::frmFieldSetRestore&>(d).Combo1->count() - 1;
        return 0;
    });
    screen.mnuRestore->trigger();
    EXPECT_EQ(stamps, 1);
}

} // namespace
} // namespace kx
