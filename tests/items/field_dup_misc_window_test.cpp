/*
 * Drives the miscellaneous and customer duplication screens the way a user would, through their
 * boxes, lists, buttons and menu entries, with a scripted user interface in place of real message
 * boxes. The fixture gives each test its own world with a roll-back database already made. Answers
 * and dialog handlers are queued before the click that needs them, because the whole run happens
 * inside that click. Afterwards the tests read the messages in the order shown, then the changed
 * rows, the kept sets and whether the screen still holds its file.
 */
#include "data/catalogue.h"
#include "field_dup_fixture.h"
#include "items/field_dup_rollback.h"
#include "items/ui/frmFieldSet3.h"
#include "items/ui/frmFieldSetC.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "items_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::CustomerRow;
using items::MiscRow;
using test::leave;

// Shared by the tests of both screens. Each test gets a new object and so a new TestWorld, which
// means settings changed in one test do not reach the next.
class FieldDupOtherScreens : public ::testing::Test
{
protected:
    test::TestWorld w;

    FieldDupOtherScreens()
    {
        // The path goes into the settings first, since the database is created at that very path
        // and the tests later open it from there.
        w.session->settings.fieldDupRollbackDbPath = w.dataFolder() + items::fieldDupRollbackFileName();
        data::createSideDatabase(items::fieldDupRollbackDatabase(),
                                 w.session->settings.fieldDupRollbackDbPath);
    }
    // Joins each message with its title in the order shown, so one comparison checks wording,
    // title, order and that no further message came up.
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.text + QStringLiteral(" | ") + m.title;
        return out;
    }
    // Call this before the click that opens the display. The handler checks the number of listed
    // rows, presses Command1 and returns the dialog's result. The cast is to a reference, so any
    // other dialog makes it throw instead of being accepted by mistake.
    void acceptDisplay(int rows)
    {
        w.ui.onDialog([rows](QObject& d) {
            auto& display = dynamic_cast<items::frmFieldSetDisplay&>(d);
            EXPECT_EQ(display.DBGrid1->rowCount(), rows);
            display.Command1->click();
            return display.result();
        });
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the customer number is bound.
    QVariant customerField(int number, const char* name)
    {
        return w.main().scalar(
            QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(QLatin1String(name)),
            {{QStringLiteral(":n"), number}});
    }
    // The cast is not checked at run time: use it only for rows whose value box really is a combo
    // box.
    static QComboBox* list(QWidget* w) { return static_cast<QComboBox*>(w); }
};

TEST_F(FieldDupOtherScreens, MiscChecksComeInOrderThenTheRunSetsTheTickedFields)
{
    // The two items differ in category, 3 against 1, so the final run for category 3 must change
    // the first and leave the second.
    test::addItem(w, 1, {{"Description", "SNUFF"}, {"Sales_Category", 3}, {"Pack", 6}});
    test::addItem(w, 2, {{"Description", "COLA"}, {"Sales_Category", 1}, {"Pack", 6}});
    w.main().insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 12}, {"OT_Description", "SNUFF"}});
    items::frmFieldSet3 screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Inventory Field Duplication - Miscellaneous"));
    ASSERT_TRUE(screen.holdsItemFile());
    const int otherTax = static_cast<int>(MiscRow::OtherTax);
    screen.Check1[otherTax]->setChecked(true);
    // Entry 0 is "No Other Tax", so entry 1 is the inserted level 12.
    list(screen.value[otherTax])->setCurrentIndex(1);
    const QString cigarettes =
        QStringLiteral("Other Tax Level must be set to zero for Cigarettes (Category 1 "
                       "Items). | Confirm Duplication Settings");
    // Entry 1 is All and entry 2 is category 1. Both clicks must be refused with the same message.
    screen.conditions.cboSalesCat->setCurrentIndex(1);
    screen.Command1->click();
    screen.conditions.cboSalesCat->setCurrentIndex(2);
    screen.Command1->click();
    // The list still shows level 12, but an unticked row counts for nothing, so the complaint is
    // now that no field is checked.
    screen.Check1[otherTax]->setChecked(false);
    screen.Command1->click();
    screen.Check1[otherTax]->setChecked(true);
    screen.conditions.cboSalesCat->setCurrentIndex(0);
    screen.Command1->click();
    EXPECT_EQ(texts(),
              (QStringList{cigarettes, cigarettes,
                           "No field selections have been checked. | Confirm Duplication Settings",
                           "Please select a Sales Category (or All). | Confirm Duplication Settings"}));
    // Drops the refusals so that the next comparison sees just the messages of the run itself.
    w.ui.clear();
    screen.conditions.cboSalesCat->setCurrentIndex(4); // category 3
    screen.conditions.cboPriceClass->setCurrentIndex(1);
    // Leaving the box with "ab" resets it to 1 and shows the first of the three messages below.
    // That 1 is what the run then writes to Pack.
    leave(static_cast<QLineEdit*>(screen.value[static_cast<int>(MiscRow::Pack)]), QStringLiteral("ab"));
    screen.Check1[static_cast<int>(MiscRow::Pack)]->setChecked(true);
    // The condition has to come down to pack 6, as item 1 with pack 6 is the one row the display
    // must list.
    leave(screen.conditions.txtPack, QStringLiteral("6.4"));
    // The display handler and the Ok both have to be in place before Command1 is clicked.
    acceptDisplay(1);
    w.ui.answer(Answer::Ok);
    test::saveShot(screen, QStringLiteral("frmFieldSet3"));
    screen.Command1->click();
    EXPECT_EQ(texts(), (QStringList{"Non-numeric pack entry reset to '1' | Invalid Entry",
                                    "You are about to modify item data. Do you wish to proceed ? | "
                                    "Confirm Duplication Settings",
                                    "Processing Complete | Price Duplication"}));
    EXPECT_EQ(test::itemField(w, 1, "I_Field02").toInt(), 12);
    EXPECT_EQ(test::itemField(w, 1, "Pack").toInt(), 1);
    EXPECT_EQ(test::itemField(w, 2, "Pack").toInt(), 6);
    // A finished run gives the item file up again. The customer screen, by contrast, keeps its
    // hold after a Cancel.
    EXPECT_FALSE(screen.holdsItemFile());
    auto rb = db::Database::open(w.session->settings.fieldDupRollbackDbPath);
    EXPECT_EQ(rb->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_MiscFields")).toInt(), 1);
}

TEST_F(FieldDupOtherScreens, MiscTaxableFollowsThePrepaidOptionAndTheHelpBoxShows)
{
    // Has to be set before the screen is built, because the very next checks expect the right box
    // to be showing.
    w.session->settings.miPrepaidTaxSelect = true;
    items::frmFieldSet3 screen(*w.session);
    // The screen has not been shown, so isVisible would be false for every child. isVisibleTo
    // tells whether the box would appear along with its screen.
    EXPECT_TRUE(screen.Combo12->isVisibleTo(&screen));
    EXPECT_FALSE(screen.Combo8->isVisibleTo(&screen));
    screen.Check1[static_cast<int>(MiscRow::Taxable)]->setChecked(true);
    screen.Combo12->setCurrentIndex(2);
    // The run carries the letter behind the entry, not its position 2.
    EXPECT_EQ(screen.setRun().ticked.at(MiscRow::Taxable).toString(), QStringLiteral("N"));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the message is there on the next line.
    QApplication::sendEvent(screen.Label40, &dbl);
    ASSERT_EQ(w.ui.messages().size(), 1U);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Web Order Entry Options - ALT Section"));
    leave(screen.txtLocation, QStringLiteral("13.5"));
    EXPECT_EQ(screen.txtLocation->text(), QStringLiteral("14"));
    leave(screen.conditions.txtPrice01, QStringLiteral("2.499"));
    EXPECT_EQ(screen.conditions.txtPrice01->text(), QStringLiteral("2.5"));
}

TEST_F(FieldDupOtherScreens, CustomerRunAfterTheNoteChangesEveryCustomerAndKeepsThem)
{
    for (int n = 1; n <= 3; ++n)
        w.main().insert(QStringLiteral("Customer"), {{"C_Number", n}, {"C_Name", "C"}, {"C_Status", "A"}});
    items::frmFieldSetC screen(*w.session, nullptr);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Customer Field Duplication"));
    ASSERT_TRUE(screen.holdsCustomerFile());
    // No service charge schedule has been set here, and the row stays hidden. The next test sets
    // one and expects the row to show.
    EXPECT_FALSE(screen.Check1[static_cast<int>(CustomerRow::ServiceCharge)]->isVisibleTo(&screen));
    const int amount = static_cast<int>(CustomerRow::DeliveryAmount);
    screen.Check1[amount]->setChecked(true);
    // Set directly and not through leave(), so the bad entry is still in the box when Command1
    // checks it.
    static_cast<QLineEdit*>(screen.value[amount])->setText(QStringLiteral("x"));
    screen.Command1->click();
    EXPECT_EQ(texts(), (QStringList{"Invalid Delivery Charge Entry. | Confirm Duplication Settings"}));
    w.ui.clear();
    // A negative amount is allowed and is rounded to two places, giving the -2.35 read back below.
    static_cast<QLineEdit*>(screen.value[amount])->setText(QStringLiteral("-2.345"));
    // A lone star with blanks around it is no condition at all, so the question must open with the
    // warning that all customers will be changed.
    screen.Text2->setText(QStringLiteral(" * "));
    w.ui.answer(Answer::Ok);
    test::saveShot(screen, QStringLiteral("frmFieldSetC"));
    screen.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 2U);
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(
        QStringLiteral("NOTE: No selection conditions - ALL customers will be changed.\r\n\r\n")));
    EXPECT_EQ(texts().at(1), QStringLiteral("Processing Complete | Customer Duplication"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_DOUBLE_EQ(customerField(n, "Delivery_Amount").toDouble(), -2.35);
    EXPECT_FALSE(screen.holdsCustomerFile());
    auto rb = db::Database::open(w.session->settings.fieldDupRollbackDbPath);
    // One kept row for each of the three customers changed.
    EXPECT_EQ(rb->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer_AllFields")).toInt(), 3);
}

TEST_F(FieldDupOtherScreens, CustomerListsFollowTheStateUnderTheExpandedTaxTables)
{
    w.session->settings.otpTaxModel = 2;
    w.session->settings.serviceChargeSchedule = QStringLiteral("1");
    // Emptied so that the entry counts and positions below depend on the inserted rows alone.
    for (const char* table : {"TaxRates", "TaxRates_County", "TaxRates_City"})
        w.main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    w.main().insert(QStringLiteral("TaxRates"), {{"TaxCode", 12}, {"TaxDescription", "OHIO"}});
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{"TaxCode", 4}, {"StateTaxCode", 12}, {"TaxDescription", "LAKE"}});
    // Belongs to state 13 and must therefore be absent once state 12 is chosen, which leaves
    // Combo3 with "All Counties" and LAKE.
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{"TaxCode", 5}, {"StateTaxCode", 13}, {"TaxDescription", "ERIE"}});
    w.main().insert(QStringLiteral("TaxRates_City"),
                    {{"TaxCode", 7}, {"StateTaxCode", 12}, {"TaxDescription", "MENTOR"}});
    items::frmFieldSetC screen(*w.session, nullptr);
    EXPECT_TRUE(screen.Check1[static_cast<int>(CustomerRow::ServiceCharge)]->isVisibleTo(&screen));
    EXPECT_FALSE(screen.Combo3->isEnabled());
    EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("All Counties"));
    screen.Combo2->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it for the lists to follow.
    emit screen.Combo2->activated(1);
    EXPECT_TRUE(screen.Combo3->isEnabled());
    ASSERT_EQ(screen.Combo3->count(), 2);
    EXPECT_EQ(screen.Combo3->itemText(1), QStringLiteral("004: LAKE"));
    EXPECT_EQ(screen.Combo4->itemText(1), QStringLiteral("007: MENTOR"));
    screen.Combo3->setCurrentIndex(1);
    // The selection holds the county's own code, 4 from "004: LAKE", and not its position 1.
    EXPECT_EQ(screen.setRun().selection.county, 4);
    EXPECT_EQ(screen.setRun().selection.stateCode, 12);
    screen.Combo2->setCurrentIndex(0);
    emit screen.Combo2->activated(0);
    EXPECT_FALSE(screen.Combo3->isEnabled());
    EXPECT_FALSE(screen.Combo4->isEnabled());
    // Going back to entry 0 of the state list also puts the county list back to its first entry,
    // so county 4 does not linger as a condition.
    EXPECT_EQ(screen.Combo3->currentIndex(), 0);
}

TEST_F(FieldDupOtherScreens, CustomerCancelKeepsTheHoldAndTheTaxCodeEntryOpensTheCustomerAreasScreen)
{
    w.main().insert(QStringLiteral("Customer"), {{"C_Number", 1}, {"C_Name", "C"}, {"C_Status", "A"}});
    common::WindowRegistry registry;
    int opened = 0;
    // Stands in for the customer areas window and counts how often it is opened. The counter is
    // captured by reference and must outlive the registry.
    registry.add(QStringLiteral("customerSet"), [&opened](QWidget*, Session&) {
        ++opened;
        return common::AfterWindow::Nothing;
    });
    items::frmFieldSetC screen(*w.session, &registry);
    screen.mnuTax->trigger();
    EXPECT_EQ(opened, 1);
    const int status = static_cast<int>(CustomerRow::Status);
    screen.Check1[status]->setChecked(true);
    static_cast<QLineEdit*>(screen.value[status])->setText(QStringLiteral("B"));
    screen.Combo1->setCurrentIndex(0);
    w.ui.answer(Answer::Cancel);
    screen.Command1->click();
    // After a Cancel nothing is written and the screen keeps its hold, unlike after a completed
    // run.
    EXPECT_TRUE(screen.holdsCustomerFile());
    EXPECT_EQ(customerField(1, "C_Status").toString(), QStringLiteral("A"));
    EXPECT_FALSE(items::frmFieldSetC(*w.session, nullptr).mnuTax->isEnabled());
}

TEST_F(FieldDupOtherScreens, AnotherHoldOnCustomersDisablesOkAndRestore)
{
    auto other = db::Database::open(w.mainDbPath());
    // Taken on a second connection and before the screen is built, because the screen asks for the
    // file while it is being constructed. `held` must stay in scope for the whole test, or the
    // lock would be released.
    db::RecordLock held = other->lockTable(QStringLiteral("Customer"), db::LockMode::Exclusive);
    items::frmFieldSetC screen(*w.session, nullptr);
    ASSERT_EQ(w.ui.messages().size(), 1U);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("This requires exclusive use of the Customer file.\r"
                                                      "Operation cannot be performed at present."));
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("ERROR: ")));
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_FALSE(screen.mnuRestore->isEnabled());
    EXPECT_TRUE(screen.Command3->isEnabled());
}

} // namespace
} // namespace kx
