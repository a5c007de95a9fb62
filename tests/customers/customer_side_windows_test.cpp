/*
 * Tests the windows opened beside the customer screen: category flags, the bill-to address and
 * classes of trade. Some tests build a window directly, others reach it from CustMain through the
 * window registry that SideWorld fills, with a queued handler acting as the user. What was stored
 * is then read back from the database, and the texts shown are checked in the order they appeared.
 */
#include "customer_fixture.h"
#include "customers/category_flags.h"
#include "customers/ui/ClassOfTrade.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/billTo.h"
#include "customers/ui/cust_exclusion.h"
#include "customers/ui/customer_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

// Adds twelve categories, one customer and the registered windows to the plain test world. The
// descriptions carry a space at both ends, so the check box text "01 : Category 1" also shows that
// they are trimmed.
struct SideWorld : test::TestWorld {
    SideWorld()
    {
        db::Database& db = main();
        db.execute(QStringLiteral("DELETE FROM Sales_Categories"));
        for (int k = 1; k <= 12; ++k)
            db.insert(QStringLiteral("Sales_Categories"),
                      {{QStringLiteral("Sales_Category"), k},
                       {QStringLiteral("Category_Desc"), QStringLiteral(" Category %1 ").arg(k)}});
        test::addCustomerRow(*this, 100, {{QStringLiteral("C_Name"), QStringLiteral("Maple Grocery")}});
        customers::registerCustomerWindows(registry);
    }
    // Screens receive a pointer to this registry, so the world must outlive them. The tests see to
    // that by declaring the world first.
    common::WindowRegistry registry;
};

// Reads the row from the database at each call, so it shows what was stored and not what a window
// still holds.
QString stored(test::TestWorld& w, const char* field, long customer = 100)
{
    return test::customerRow(w, customer).value(QString::fromLatin1(field)).toString();
}

// The stored text has one character per category, and only "1" means checked. "110" is filled up
// to twelve characters with zeros, and in "1x1" the x counts as unchecked, giving "101000000000".
TEST(CategoryFlags, WhatOkStores)
{
    using customers::CategoryFlags;
    CategoryFlags first{};
    first[0] = true;
    const struct {
        const char* stored;
        CategoryFlags checked;
        const char* result;
        const char* why;
    } cases[] = {
        {"", {}, "", "an empty value left alone restricts nothing and stays empty"},
        {"", first, "100000000000", "a box checked on an empty value"},
        {"110", customers::categoryFlagsOf(QStringLiteral("110")), "110000000000", "short value padded"},
        {"000000000000", {}, "000000000000", "all refused stays all refused"},
        {"1x1", customers::categoryFlagsOf(QStringLiteral("1x1")), "101000000000", "other characters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customers::storedCategoryFlags(QString::fromLatin1(c.stored), c.checked),
                  QString::fromLatin1(c.result))
            << c.why;
}

TEST(CategoryFlags, TheCustomerScreenButtonEditsAndStoresTheFlags)
{
    SideWorld w;
    // The short value is written before the screen is built, so the record the screen reads
    // already has it.
    w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 100}},
                    {{QStringLiteral("category_exclusion"), QStringLiteral("110")}});
    customers::CustMain screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.Command2->isEnabled());
    w.ui.onDialog([](QObject& dialog) {
        auto& flags = dynamic_cast<customers::cust_exclusion&>(dialog);
        EXPECT_EQ(flags.windowTitle(), QStringLiteral("Customer Category Exclusions"));
        EXPECT_EQ(flags.Check1[0]->text(), QStringLiteral("01 : Category 1"));
        // Positions count from 0, so Check1[1] is category 2, the second 1 in "110", and Check1[2]
        // is the 0 behind it.
        EXPECT_TRUE(flags.Check1[1]->isChecked());
        EXPECT_FALSE(flags.Check1[2]->isChecked());
        // No box is changed before OK, yet the value is stored at its full length of twelve.
        QTest::mouseClick(flags.Command1, Qt::LeftButton);
        return 1;
    });
    screen.Command2->click();
    EXPECT_EQ(stored(w, "category_exclusion"), QStringLiteral("110000000000"));

    // Closing without OK changes nothing.
    w.ui.onDialog([](QObject& dialog) {
        // A box is ticked but the handler returns 0, the result of a window closed without OK, so
        // the tick must be dropped.
        dynamic_cast<customers::cust_exclusion&>(dialog).Check1[5]->setChecked(true);
        return 0;
    });
    screen.Command2->click();
    EXPECT_EQ(stored(w, "category_exclusion"), QStringLiteral("110000000000"));
}

// One window serves two uses: the taxableCategories setting changes its title and label, while the
// check boxes and the OK button work as before.
TEST(CategoryFlags, TaxableTextsAndAnUntouchedEmptyValue)
{
    SideWorld w;
    w.session->settings.taxableCategories = true;
    customers::cust_exclusion flags(*w.session, QString());
    EXPECT_EQ(flags.windowTitle(), QStringLiteral("Customer Taxable Categories"));
    EXPECT_EQ(flags.Label1->text(), QStringLiteral("Customer items taxable in checked categories"));
    QTest::mouseClick(flags.Command1, Qt::LeftButton);
    EXPECT_EQ(flags.chosen, QString());
}

// Follows one address from Add to Delete. The inner block ends the first window, so the second has
// to find the address in the database and start with Add disabled and Delete enabled.
TEST(BillTo, AddShowsTheCustomersNameAndTheAddressIsStoredOnClosing)
{
    SideWorld w;
    {
        customers::billTo window(*w.session, 100, QStringLiteral("Maple Grocery"));
        EXPECT_EQ(window.Frame2->title(), QStringLiteral("Customer Number: 100"));
        EXPECT_TRUE(window.Command1->isEnabled());
        EXPECT_FALSE(window.Command2->isEnabled());
        EXPECT_FALSE(window.Frame1->isEnabled());
        // Add fills the name from the constructor's argument and opens the frame for typing. Until
        // then the frame is disabled.
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_EQ(window.Text1[0]->text(), QStringLiteral("Maple Grocery"));
        EXPECT_FALSE(window.Command1->isEnabled());
        EXPECT_TRUE(window.Command2->isEnabled());
        EXPECT_TRUE(window.Frame1->isEnabled());
        EXPECT_EQ(window.Text1[4]->maxLength(), 2);
        EXPECT_EQ(window.Text1[5]->maxLength(), 10);
        window.Text1[2]->setText(QStringLiteral("12 Elm St"));
        window.Text1[4]->setText(QStringLiteral("OH"));
        // This button closes the window, and closing is what stores the address.
        QTest::mouseClick(window.Command3, Qt::LeftButton);
    }
    const auto a = customers::loadBillTo(w.main(), 100);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, QStringLiteral("Maple Grocery"));
    EXPECT_EQ(a->address, QStringLiteral("12 Elm St"));
    EXPECT_EQ(a->state, QStringLiteral("OH"));
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_ShipTo"), 100), 1);

    customers::billTo again(*w.session, 100, QStringLiteral("Maple Grocery"));
    EXPECT_FALSE(again.Command1->isEnabled());
    EXPECT_TRUE(again.Command2->isEnabled());
    // Declined first: the question is asked but the row stays. Only the second round, answered
    // with Yes, removes it.
    w.ui.answer(Answer::No);
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_ShipTo"), 100), 1);
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_ShipTo"), 100), 0);
    const auto shown = w.ui.messages();
    // Three messages: the question from each round, then the notice that follows the actual
    // delete. That is why the notice is at index 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("OK to delete this Bill To address ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Delete Bill To Address"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Bill To Address was deleted"));
    EXPECT_EQ(shown[2].title, QString());
}

TEST(BillTo, TheCustomerScreenMenuEntryOpensItForTheShownCustomer)
{
    SideWorld w;
    customers::CustMain screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.mnuBillTo->isEnabled());
    w.ui.onDialog([](QObject& dialog) {
        auto& window = dynamic_cast<customers::billTo&>(dialog);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        // Closes the window without its own button, and the address must be stored all the same.
        // The name can only have come from the customer the screen was showing.
        window.accept();
        return 1;
    });
    screen.mnuBillTo->trigger();
    ASSERT_TRUE(customers::loadBillTo(w.main(), 100));
    EXPECT_EQ(customers::loadBillTo(w.main(), 100)->name, QStringLiteral("Maple Grocery"));
}

TEST(ClassOfTradeWindow, AddChecksTheBoxesAndTheDatabaseAndTheGridCutsLongDescriptions)
{
    SideWorld w;
    // Starts from an empty table, so the single grid row below must be the one added here.
    w.main().execute(QStringLiteral("DELETE FROM Class_Of_Trade"));
    customers::ClassOfTrade window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Class Of Trade "));
    // A code made only of spaces counts as missing. The code is looked at first, so the
    // description is not complained about until a code is there.
    window.Text3->setText(QStringLiteral("   "));
    window.Text4->setText(QStringLiteral("Convenience"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    window.Text3->setText(QStringLiteral("010"));
    window.Text4->setText(QStringLiteral("  "));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // The third try is accepted, and the spaces around the description are trimmed before it is
    // stored. The code box is then emptied for the next entry.
    window.Text4->setText(QStringLiteral(" Convenience "));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_TRUE(window.Text3->text().isEmpty());
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("010"));
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("Convenience"));
    // The code identifies the row, so its cell cannot be edited in the grid.
    EXPECT_FALSE(window.DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);

    // The same code a second time is refused by the database and not by the boxes' own checks. The
    // typed code stays in its box so it can be changed.
    window.Text3->setText(QStringLiteral("010"));
    window.Text4->setText(QStringLiteral("Again"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(window.Text3->text(), QStringLiteral("010"));

    // Setting the cell's text has the effect of an edit in the grid. Of the 35 characters the
    // first 30 are stored, and the message title gives the length that was entered.
    window.DBGrid1->item(0, 1)->setText(QString(35, QLatin1Char('d')));
    EXPECT_EQ(customers::classesOfTrade(w.main()).at(0).description, QString(30, QLatin1Char('d')));

    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please enter a Class of Trade Code"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Please enter a Class of Trade Description"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(shown[3].text, QStringLiteral("Description Limit Is 30 Characters."));
    EXPECT_EQ(shown[3].title, QStringLiteral("Invalid Entry: 35"));
}

} // namespace
} // namespace kx
