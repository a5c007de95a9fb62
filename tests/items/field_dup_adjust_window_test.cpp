/*
 * Drives the field duplication screens as a user would: the adjust screen, the item markup screen
 * and the expanded price screen. Each test chooses the items, ticks and fills boxes, scripts the
 * selection display and the confirming question, and clicks Command1. It then compares the
 * messages in order and reads the stored prices back. Another concern is the hold on the item
 * file: the tests check when a screen has it, when it lets go, and what happens if another
 * connection got there first.
 */
#include "data/catalogue.h"
#include "field_dup_fixture.h"
#include "items/field_dup_rollback.h"
#include "items/ui/frmFieldSet2.h"
#include "items/ui/frmFieldSet2X.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "items/ui/frmFieldSetMU.h"
#include "items/ui/frmFieldSetRestore.h"
#include "items_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::PriceRow;

using test::leave;

// Gives each test a world with its own roll-back database.
class FieldDupScreens : public ::testing::Test
{
protected:
    test::TestWorld w;

    FieldDupScreens()
    {
        // The path is set and the file created before a test opens a screen, since the price jobs
        // store their roll-back sets there.
        w.session->settings.fieldDupRollbackDbPath = w.dataFolder() + items::fieldDupRollbackFileName();
        data::createSideDatabase(items::fieldDupRollbackDatabase(),
                                 w.session->settings.fieldDupRollbackDbPath);
    }
    // With both boxes at index 1 the selection finds all the items a test has added. frmFieldSet2
    // has these boxes as members of its own, so its tests set them directly.
    static void chooseAll(const items::DupConditionBoxes& c)
    {
        c.cboSalesCat->setCurrentIndex(1);
        c.cboPriceClass->setCurrentIndex(1);
    }
    // The selection display's OK, after checking its caption and rows; then OK to the question.
    void acceptAndConfirm(const char* caption, int rows)
    {
        // This only registers the handler, so it must be called before the click that starts the
        // job. The caption is kept as a pointer, which is fine for the string literals passed here
        // but not for a temporary string.
        w.ui.onDialog([caption, rows](QObject& d) {
            auto& display = dynamic_cast<items::frmFieldSetDisplay&>(d);
            EXPECT_EQ(display.windowTitle(), QLatin1String(caption));
            EXPECT_EQ(display.DBGrid1->rowCount(), rows);
            display.Command1->click();
            return display.result();
        });
        // Answers the "Do you wish to proceed ?" question that follows the display.
        w.ui.answer(Answer::Ok);
    }
    // Joins text and title of each message so that a whole conversation can be compared in one
    // list, order included.
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.text + QStringLiteral(" | ") + m.title;
        return out;
    }
};

TEST_F(FieldDupScreens, AdjustRefusesAReservedWordAloneThenMovesFromIt)
{
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price1", 3.0}, {"Price2", 4.0}});
    items::frmFieldSet2 screen(*w.session);
    screen.cboSalesCat->setCurrentIndex(1);
    screen.cboPriceClass->setCurrentIndex(1);
    screen.mnuAdjust->trigger();
    EXPECT_TRUE(screen.Frame3->isVisibleTo(&screen));
    EXPECT_FALSE(screen.optUnitUpcharge->isEnabled());
    // The numeric value of a PriceRow is the index of its tick box and text box.
    QLineEdit* price2 = screen.Text1[static_cast<int>(PriceRow::Price2)];
    screen.Check1[static_cast<int>(PriceRow::Price2)]->setChecked(true);
    leave(price2, QStringLiteral("P1"));
    EXPECT_EQ(price2->text(), QStringLiteral("P1")) << "an ADJUST box keeps a reserved word";
    // Empties the message log, so the list compared below starts with this click.
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To ADJUST", 1);
    screen.Command1->click();
    // The entry is checked only after the user has confirmed. The refusal leaves the text, the
    // price and the button as they were, so the user can correct the entry and go on.
    EXPECT_EQ(texts(), (QStringList{"You are about to ADJUST PRICES. Do you wish to proceed ? | "
                                    "Confirm Duplication Settings",
                                    "Invalid 'Price 2' Entry | Invalid Entry"}));
    EXPECT_EQ(price2->text(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 4.0);
    EXPECT_TRUE(screen.Command1->isEnabled());

    leave(price2, QStringLiteral("p1 10"));
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To ADJUST", 1);
    screen.Command1->click();
    EXPECT_EQ(texts().last(), QStringLiteral("Processing Complete | Price Duplication"));
    // Price 1 is 3.0 and the entry adds 10; Price 2's own 4.0 plays no part.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 13.0);
    EXPECT_EQ(price2->text(), QStringLiteral("p1 10"));
    EXPECT_TRUE(screen.holdsItemFile()) << "the rounded items are held again";
    auto rb = db::Database::open(w.session->settings.fieldDupRollbackDbPath);
    // One stamp after two clicks: the refused attempt kept no roll-back set.
    EXPECT_EQ(items::rollbackStamps(*rb, items::RollbackKind::Price).size(), 1);
}

TEST_F(FieldDupScreens, AdjustWithLettersInRetailTwoShowsTheErrorBox)
{
    test::addItem(w, 1, {{"Description", "COLA"}, {"Retail2", 3.0}});
    items::frmFieldSet2 screen(*w.session);
    screen.cboSalesCat->setCurrentIndex(1);
    screen.cboPriceClass->setCurrentIndex(1);
    screen.mnuAdjust->trigger();
    screen.Check1[static_cast<int>(PriceRow::Retail2)]->setChecked(true);
    leave(screen.Text1[static_cast<int>(PriceRow::Retail2)], QStringLiteral("abc"));
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To ADJUST", 1);
    screen.Command1->click();
    // The error number, 13, is the title of the box. Unlike a refused entry, this ends the work on
    // the screen: Command1 stays disabled and Command2 remains usable.
    EXPECT_EQ(texts().last(), QStringLiteral("Type mismatch | 13"));
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command2->isEnabled());
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Retail2").toDouble(), 3.0);
}

// Runs the two jobs of the screen in turn: first storing markup levels on the items, then pricing
// from the stored levels.
TEST_F(FieldDupScreens, MarkupScreenSetsLevelsAndPricesFromThem)
{
    // With this setting at 0 a percentage means gross profit, which the 13.34 further down depends
    // on.
    w.session->settings.markupNotGp = 0;
    test::addItem(w, 1, {{"Description", "BREAD"}, {"BaseCost", 10.0}, {"Price1", 1.0}});
    test::addItem(w, 2, {{"Description", "APPLES"}, {"BaseCost", 1.0}, {"Price1", 1.0}});
    test::addItem(w, 3, {{"Description", "CHEESE"}, {"BaseCost", 0.0}, {"Price1", 1.0}});
    items::frmFieldSetMU screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Inventory Field Duplication - Item Level Markup Fields"));
    EXPECT_TRUE(screen.holdsItemFile());
    chooseAll(screen.conditions);
    for (int i : {0, 3})
        leave(screen.Text1[i], QStringLiteral("12.345"));
    for (int i : {4, 5})
        leave(screen.Text1[i], QStringLiteral("12.345"));
    leave(screen.Text1[1], QStringLiteral("abc"));
    EXPECT_EQ(screen.Text1[0]->text(), QStringLiteral("12.35"));
    EXPECT_EQ(screen.Text1[3]->text(), QStringLiteral("12.35"));
    // Boxes 0 and 3 are tidied to cents on leaving and letters become 0, but box 4 keeps its three
    // decimals. Its value is rounded when stored, so P05MU below is 12.35.
    EXPECT_EQ(screen.Text1[4]->text(), QStringLiteral("12.345"));
    EXPECT_EQ(screen.Text1[1]->text(), QStringLiteral("0"));

    screen.Check1[0]->setChecked(true);
    leave(screen.Text1[0], QStringLiteral("25"));
    screen.Check1[2]->setChecked(true);
    leave(screen.Text1[2], QStringLiteral("1.5"));
    // Without the percent tick the 1.5 is an amount in dollars and not a percentage.
    screen.chkPCT[2]->setChecked(false);
    screen.Check1[4]->setChecked(true);
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To SET", 3);
    screen.Command1->click();
    EXPECT_EQ(texts(), (QStringList{"You are about to SET ITEM MARKUP LEVELS. Do you wish to proceed ? | "
                                    "Confirm Duplication Settings",
                                    "Processing Complete | Price Duplication"}));
    EXPECT_FALSE(screen.holdsItemFile());
    // The boxes count from 0 and the fields from 1, so box 0 fills P01MU and box 4 fills P05MU.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P01MU").toDouble(), 25);
    EXPECT_NE(test::itemField(w, 1, "P01PCT").toInt(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P03MU").toDouble(), 1.5);
    EXPECT_EQ(test::itemField(w, 1, "P03PCT").toInt(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P05MU").toDouble(), 12.35);
    // Storing the levels must not move any price; only the second job does that.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.0);

    // Switches to the pricing job by swapping the two frames; triggering it again further down
    // switches back with the ticks intact.
    screen.mnuIL->trigger();
    EXPECT_TRUE(screen.Frame7->isVisibleTo(&screen));
    EXPECT_FALSE(screen.Frame2->isVisibleTo(&screen));
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To SET", 3);
    screen.Command1->click();
    EXPECT_EQ(texts(),
              (QStringList{"You are about to 'SET PRICES' based on 'ITEM MARKUP LEVELS'. Do you wish "
                           "to proceed ? | Confirm Duplication Settings",
                           "Processing Complete. Total Items Updated: 3 | "
                           "Price Set From Item Markup Values"}));
    // 10 / 0.75 = 13.333, taken up to the next cent. Price 3 is 10 + 1.5. The item with cost 0
    // keeps its price but is still among the 3 items reported.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 13.34) << "25 % gross profit on 10";
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price3").toDouble(), 11.5);
    EXPECT_DOUBLE_EQ(test::itemField(w, 3, "Price1").toDouble(), 1.0) << "cost 0 keeps the price";
    EXPECT_TRUE(screen.Label7->text().isEmpty());
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command3->isEnabled());
    screen.mnuIL->trigger();
    EXPECT_TRUE(screen.Frame2->isVisibleTo(&screen));
    EXPECT_TRUE(screen.Check1[2]->isChecked());
    EXPECT_FALSE(screen.chkPCT[2]->isChecked());

    auto rb = db::Database::open(w.session->settings.fieldDupRollbackDbPath);
    EXPECT_EQ(
        rb->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_PriceFields WHERE Control_Origin = 'MU'"))
            .toInt(),
        6)
        << "both jobs keep a set of the three items";
    int stamps = 0;
    w.ui.onDialog([&](QObject& d) {
        // The first entry of the list is not counted as a stamp. Returning 0 closes the window as
        // rejected.
        stamps = dynamic_cast<items::frmFieldSetRestore&>(d).Combo1->count() - 1;
        return 0;
    });
    screen.mnuRestore->trigger();
    EXPECT_GE(stamps, 1) << "the restore entry opens the price restore";
}

// A gross profit of 120 % gives no usable price, since 10 would be divided by 1 - 1.2 = -0.2. The
// old price stays, and a third message names the item and the price level.
TEST_F(FieldDupScreens, MarkupCalculationTellsThePricesItKept)
{
    test::addItem(
        w, 1,
        {{"Description", "BREAD"}, {"BaseCost", 10.0}, {"Price2", 2.0}, {"P02MU", 120.0}, {"P02PCT", -1}});
    items::frmFieldSetMU screen(*w.session);
    chooseAll(screen.conditions);
    screen.mnuIL->trigger();
    w.ui.clear();
    acceptAndConfirm("Inventory Duplication - Items To SET", 1);
    screen.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 3u);
    EXPECT_EQ(w.ui.messages()[2].text, items::markupKeptText({QStringLiteral("1 BREAD: P2")}));
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 2.0);
}

TEST_F(FieldDupScreens, ExpandedScreenHoldsOnlyWhileLoadingAndSetsExistingRows)
{
    test::addItem(w, 1, {{"Description", "COLA"}, {"Price1", 1.0}});
    test::addItem(w, 2, {{"Description", "WATER"}, {"Price1", 1.0}});
    w.main().insert(QStringLiteral("Inventory_ExpandPrice"), {{"Item_Number", 1}, {"Price10", 5.0}});
    items::frmFieldSet2X screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Inventory Field Duplication - Expanded Prices"));
    EXPECT_TRUE(w.ui.messages().empty()) << "no roll-back, so no note";
    EXPECT_FALSE(screen.mnuAdjust->isEnabled());
    EXPECT_EQ(screen.Check1[4]->text(), QStringLiteral("Price 10:"));
    EXPECT_EQ(screen.Text1[13]->text(), QStringLiteral("0"));
    auto other = db::Database::open(w.mainDbPath());
    // A second connection can lock the table while the screen is open, so the screen no longer
    // holds it after loading.
    EXPECT_NO_THROW(other->lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive));
    // Halves go to the even number, so 12.5 becomes 12 but 13.5 becomes 14.
    leave(screen.conditions.txtStartSeq, QStringLiteral("12.5"));
    leave(screen.conditions.txtEndSeq, QStringLiteral("13.5"));
    EXPECT_EQ(screen.conditions.txtStartSeq->text(), QStringLiteral("12"));
    EXPECT_EQ(screen.conditions.txtEndSeq->text(), QStringLiteral("14"));
    // Opens the range wide again; with 12 to 14 left in place the selection could miss the two
    // items.
    leave(screen.conditions.txtStartSeq, QStringLiteral("0"));
    leave(screen.conditions.txtEndSeq, QStringLiteral("9999999"));
    chooseAll(screen.conditions);
    screen.Check1[4]->setChecked(true);
    leave(screen.Text1[4], QStringLiteral("1.239"));
    EXPECT_EQ(screen.Text1[4]->text(), QStringLiteral("1.24"));
    w.ui.clear();
    // Both items are listed, although only item 1 has an expanded price row.
    acceptAndConfirm("Inventory Duplication - Items To SET", 2);
    screen.Command1->click();
    EXPECT_EQ(texts().last(), QStringLiteral("Processing Complete | Price Duplication"));
    EXPECT_DOUBLE_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT Price10 FROM Inventory_ExpandPrice WHERE Item_Number = 1"))
            .toDouble(),
        1.24);
    // The job updates existing rows and adds none, so item 2 still has no expanded prices.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_ExpandPrice")).toInt(), 1);
    EXPECT_EQ(test::itemField(w, 1, "Date_LastChange").toDate(), QDate());
    EXPECT_TRUE(screen.Command1->isEnabled());
}

TEST_F(FieldDupScreens, ExpandedScreenCannotRunWhenTheItemFileIsHeldAtLoad)
{
    auto other = db::Database::open(w.mainDbPath());
    // The lock is kept in a variable so that it is still held while the screen is being
    // constructed.
    db::RecordLock held = other->lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
    items::frmFieldSet2X screen(*w.session);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("ERROR: 3262"));
    // Without the item file the screen still opens, but only Command2 can be used.
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command2->isEnabled());
}

} // namespace
} // namespace kx
