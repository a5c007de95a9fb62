/*
 * Drives the price calculator from the item screen: opening it, Refresh, Apply, Cancel, loading
 * saved formulas and saving them. CalcWorld stores one item and shows it on InvMaint; calculate()
 * then scripts the dialog and triggers the screen's own menu action, so results travel back the
 * way they do for a user. Answers and dialog handlers have to be queued before the action that
 * needs them, because the dialog runs inside the trigger call. Widgets are checked while the
 * dialog is open, the item screen and the stored rows mostly once it has closed.
 */
#include "items/ui/InvMaint.h"
#include "pricing/ui/itemPriceCalc.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::pricing
{
namespace
{

// Two halves of 12 flags: the first decides which saved formulas are loaded, the second which rows
// start with their set-field box checked. Character 12 + i belongs to sel[i], so an N at index 14
// unchecks sel[2].
const QString allRows = QStringLiteral("YYYYYYYYYYYYYYYYYYYYYYYY");

// Item 12 at base cost 7.37 and price 1 of 5.25 in a pack of 12, of price class 7 ("SNACKS"),
// category 3 and vendor 12, on the item screen with the calculator registered.
struct CalcWorld : test::TestWorld {
    CalcWorld()
    {
        session->settings.expandedPriceCalc = true;
        session->settings.priceCalcRowFlags = allRows;
        test::addItem(main(), 12, QStringLiteral("COLA 12OZ"),
                      {{QStringLiteral("BaseCost"), 7.37},
                       {QStringLiteral("Price1"), 5.25},
                       {QStringLiteral("Pack"), 12},
                       {QStringLiteral("Price_Class"), 7},
                       {QStringLiteral("Sales_Category"), 3},
                       {QStringLiteral("Primary_Vendor"), 12},
                       {QStringLiteral("Date_LastChange"), QStringLiteral("2020-01-31")}});
        // Removes a class 7 that the test data may already hold, so that SNACKS is the one
        // description found for it.
        main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
        main().insert(
            QStringLiteral("Price_Classes"),
            {{QStringLiteral("Price_Class"), 7}, {QStringLiteral("Class_Desc"), QStringLiteral("SNACKS")}});
        registerPricingWindows(registry);
        screen = std::make_unique<items::InvMaint>(*session, &registry);
        screen->showItem(12);
    }
    // A saved set: the key field of its kind and some formula fields.
    void saveSet(const char* keyField, int key, db::Row fields)
    {
        // A saved set has one non-zero key column and 0 in the other three, which tells its kind.
        // The names are compared as text, since equal literals need not share an address.
        for (const char* k : {"Item_Number", "Price_Class", "Sales_Category", "Primary_Vendor"})
            fields.set(QString::fromLatin1(k), QLatin1String(k) == QLatin1String(keyField) ? key : 0);
        main().insert(QStringLiteral("Inventory_CalculationFormulas"), fields);
    }
    QString stored(const char* keyField, const char* field)
    {
        // The row is found by its non-zero key column, so the answer is definite only while one
        // set of that kind exists. Column names cannot be bound as values and therefore go into
        // the SQL text.
        return main()
            .scalar(QStringLiteral("SELECT %1 FROM Inventory_CalculationFormulas WHERE %2 <> 0")
                        .arg(QLatin1String(field), QLatin1String(keyField)))
            .toString();
    }
    // Opens the calculator and runs `work` on it.
    void calculate(const std::function<void(itemPriceCalc&)>& work)
    {
        // The handler must be in place before the trigger below opens the dialog. The cast to a
        // reference throws if some other window opens. As `work` returns void, callers may use
        // ASSERT_ macros inside it.
        ui.onDialog([work](QObject& d) {
            work(dynamic_cast<itemPriceCalc&>(d));
            return 0;
        });
        screen->mnuPriceCalc->trigger();
    }
    // Declared before screen and so destroyed after it, because the screen is given a pointer to
    // it.
    common::WindowRegistry registry;
    std::unique_ptr<items::InvMaint> screen;
};

TEST(ItemPriceCalcWindow, RefreshShowsTheResultsAndApplyHandsTheCheckedRowsBack)
{
    CalcWorld w;
    w.calculate([&](itemPriceCalc& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Item Pricing"));
        EXPECT_EQ(c.cval[3]->text(), QStringLiteral("Price 1: 5.25"));
        EXPECT_FALSE(c.mnuApply->isEnabled());
        EXPECT_FALSE(c.fraApply->isVisibleTo(&c));
        c.show();
        // A key click reaches a shortcut only in an active window. Without this step F5 would do
        // nothing for the wrong reason and the check before Refresh would prove little.
        QApplication::setActiveWindow(&c);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        QTest::keyClick(&c, Qt::Key_F5); // impossible before Refresh
        c.mnuApply->trigger();
        EXPECT_TRUE(w.ui.messages().empty());

        // The percent sign makes this formula invalid. Refresh reports it under the name of the
        // row, leaves .00 there and still calculates the other rows.
        c.txtCalc[0]->setText(QStringLiteral("BC+12%"));
        c.txtCalc[3]->setText(QStringLiteral("BC+22"));
        c.txtCalc[9]->setText(QStringLiteral("p1+30"));
        c.Command1->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Price Formula / Adjustment"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("MFG Cost"));
        EXPECT_TRUE(c.mnuApply->isEnabled());
        EXPECT_TRUE(c.fraApply->isVisibleTo(&c));
        // Gross profit is the default kind, so 22 is a margin: 7.37 / 0.78 = 9.4487, shown as
        // 9.45. As a markup it would be 8.99.
        EXPECT_EQ(c.val[3]->text(), QStringLiteral("9.45"));
        // The word is accepted in lower case and means the price just calculated: 9.45 / 12 =
        // 0.7875 a unit, and 0.7875 / 0.70 = 1.125, shown as 1.13. The old price of 5.25 would
        // give 0.63.
        EXPECT_EQ(c.val[9]->text(), QStringLiteral("1.13"));
        // The retail of the whole pack: 1.13 x 12 = 13.56.
        EXPECT_EQ(c.tRetail[0]->text(), QStringLiteral("13.56"));
        EXPECT_EQ(c.val[0]->text(), QStringLiteral(".00"));

        // An emptied checked row blocks the apply.
        w.ui.clear();
        c.val[3]->clear();
        // Answers the question that comes first; the entries are checked only after it, which
        // gives the two messages in this order.
        w.ui.answer(Answer::Ok);
        c.mnuApply->trigger();
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("OK to apply new values to this item ?\r\n\r\n12: COLA 12OZ"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Price Calculation"));
        EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Invalid Entry For: Price 1: 5.25"));
        EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Invalid New Value"));
        EXPECT_FALSE(c.result().priceCalcApplied);

        // Only retails checked: the calculated price 1 still goes back, without a change date.
        for (int i = 0; i < 9; ++i)
            c.sel[i]->setChecked(false);
        // Typed over the calculated 1.13; the text of the box is what a checked row hands back.
        c.val[9]->setText(QStringLiteral("1.19"));
        w.ui.answer(Answer::Ok);
        QTest::keyClick(&c, Qt::Key_F5);
        EXPECT_TRUE(c.result().priceCalcApplied);
        EXPECT_FALSE(c.result().priceCalcDated);
    });
    // Row 3 was emptied and unchecked, yet the screen receives the 9.45 of the last Refresh.
    EXPECT_EQ(w.screen->box(QStringLiteral("Price1"))->text(), QStringLiteral("9.45"));
    EXPECT_EQ(w.screen->box(QStringLiteral("Retail1"))->text(), QStringLiteral("1.19"));
    EXPECT_EQ(w.screen->lblLastPriceChange->text(), QStringLiteral("Last Price Chg: 01/31/2020"));

    // Cancel after a Refresh changes nothing on the item screen.
    w.calculate([&](itemPriceCalc& c) {
        c.txtCalc[3]->setText(QStringLiteral("P1+10"));
        c.Command1->click();
        c.Command2->click();
    });
    EXPECT_EQ(w.screen->box(QStringLiteral("Price1"))->text(), QStringLiteral("9.45"));
}

TEST(ItemPriceCalcWindow, TheSetFieldBoxesStartFromOption221AndTheHelpListsTheWords)
{
    CalcWorld w;
    // Characters 12 to 14 are N, so rows 0 to 2 start unchecked and row 3 checked. The item screen
    // exists already, so this also shows that the flags are read when the calculator opens.
    w.session->settings.priceCalcRowFlags = QStringLiteral("YYYYYYYYYYYYNNNYYYYYYYYY");
    w.calculate([&](itemPriceCalc& c) {
        EXPECT_FALSE(c.sel[0]->isChecked());
        EXPECT_FALSE(c.sel[2]->isChecked());
        EXPECT_TRUE(c.sel[3]->isChecked());
        c.mnuReserved->trigger();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Reserved Words"));
        EXPECT_TRUE(
            w.ui.messages()[0].text.startsWith(QStringLiteral("RESERVED WORDS FOR CALCULATIONS\r\n")));
    });
    // Too short to hold a flag for the box of row 0, which then starts checked.
    w.session->settings.priceCalcRowFlags = QStringLiteral("YYYN");
    w.calculate([&](itemPriceCalc& c) { EXPECT_TRUE(c.sel[0]->isChecked()); });
}

TEST(ItemPriceCalcWindow, SeveralSavedSetsAreOfferedInAListAndTheChosenOneLoads)
{
    CalcWorld w;
    w.saveSet("Item_Number", 12, {{QStringLiteral("P01"), QStringLiteral("BC+22")}});
    // The codes of 1 make this set open in dollars, and its null R01 shows as a single blank in
    // row 9.
    w.saveSet("Price_Class", 7,
              {{QStringLiteral("P01"), QStringLiteral("BC+30")},
               {QStringLiteral("R01"), QString()},
               {QStringLiteral("CalculationCode"), 1},
               {QStringLiteral("CalculationCode2"), 1}});
    struct Case {
        int pick; // -2: closed without OK
        const char* p1;
        bool dollars;
    };
    for (const Case& c :
         {Case{1, "BC+30", true}, Case{0, "BC+22", false}, Case{2, "", false}, Case{-2, "", false}}) {
        // Handlers are used in the order the dialogs open: the calculator first, then the list
        // that formulaSelect() opens from inside it. This lambda returns a value, so only EXPECT_
        // macros compile in it.
        w.ui.onDialog([&](QObject& d) {
            auto& calc = dynamic_cast<itemPriceCalc&>(d);
            calc.formulaSelect();
            calc.formulaSelect(); // once per opening
            EXPECT_EQ(calc.txtCalc[3]->text(), QString::fromLatin1(c.p1));
            EXPECT_EQ(calc.optDollar->isChecked(), c.dollars);
            EXPECT_EQ(calc.fraPercentKind->isVisibleTo(&calc), !c.dollars);
            if (c.dollars) { EXPECT_EQ(calc.txtCalc[9]->text(), QStringLiteral(" ")); }
            return 0;
        });
        w.ui.onDialog([&](QObject& d) {
            auto& select = dynamic_cast<itemPriceCalcSelect&>(d);
            EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Pricing Formula"));
            QStringList entries;
            for (int i = 0; i < select.Combo1->count(); ++i)
                entries << select.Combo1->itemText(i);
            EXPECT_EQ(entries, (QStringList{QStringLiteral("ITEM: 12"), QStringLiteral("PRICE CLASS: SNACKS"),
                                            QStringLiteral("Do Not Load Formula")}));
            // The item's own set is preselected, so closing without OK must not be taken as
            // choosing it: that case expects an empty formula and not BC+22.
            EXPECT_EQ(select.Combo1->currentIndex(), 0);
            if (c.pick < 0) return 0;
            select.Combo1->setCurrentIndex(c.pick);
            select.Command1->click();
            return select.result();
        });
        w.screen->mnuPriceCalc->trigger();
    }
    // A second list, opened by the repeated formulaSelect(), would have found no handler and be
    // counted here.
    EXPECT_EQ(w.ui.unscripted(), 0);
}

TEST(ItemPriceCalcWindow, OneSavedSetIsOfferedByAQuestionAndAKeyOfZeroNamesNone)
{
    CalcWorld w;
    w.saveSet("Primary_Vendor", 12, {{QStringLiteral("P01"), QStringLiteral("BC+9")}});
    w.ui.answer(Answer::No);
    w.calculate([&](itemPriceCalc& c) {
        c.show(); // the choice runs when the window first becomes active
        QApplication::processEvents();
        c.hide();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Use Saved Formulas For This Item ?"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Pricing Formula: VENDOR 12"));
        EXPECT_EQ(c.txtCalc[3]->text(), QString());
        EXPECT_TRUE(c.optGrossProfit->isChecked());
        EXPECT_TRUE(c.optPercent->isChecked());
    });

    // An item of no category: the vendor's row holds category 0 but is no category set.
    w.main().execute(QStringLiteral("UPDATE Inventory SET Sales_Category = 0 WHERE Item_Number = 12"));
    // Shows the item again so that the screen holds the category of 0 just stored.
    ASSERT_TRUE(w.screen->showItem(12));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    w.calculate([&](itemPriceCalc& c) {
        c.formulaSelect();
        // One question means one set was found. Had the vendor's row matched on category 0 as
        // well, there would be two sets and a list instead.
        EXPECT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(c.txtCalc[3]->text(), QStringLiteral("BC+9"));
        // A set cannot be saved under a key of 0: index 2 is the category, now 0, and index 3 the
        // vendor, still 12.
        EXPECT_FALSE(c.mnuSave[2]->isEnabled());
        EXPECT_TRUE(c.mnuSave[3]->isEnabled());
    });
}

TEST(ItemPriceCalcWindow, SavesAddThenOverwriteAndKeepTheRowsOption221HeldBack)
{
    CalcWorld w;
    w.calculate([&](itemPriceCalc& c) {
        // The blanks around the formula are dropped on saving, as the check of P01 shows.
        c.txtCalc[3]->setText(QStringLiteral(" BC+22 "));
        c.optMarkup->setChecked(true);
        w.ui.answer(Answer::Yes);
        c.mnuSave[0]->trigger();
        c.txtCalc[4]->setText(QStringLiteral("BC+5"));
        w.ui.answer(Answer::Yes);
        c.mnuSave[0]->trigger();
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Save current values as ITEM FORMULAS ?"));
        EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Overwrite current values: ITEM FORMULAS ?"));
        EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Save"));
        EXPECT_EQ(w.ui.messages()[1].defaultAnswer, Answer::No);
    });
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_CalculationFormulas")).toInt(),
              1);
    EXPECT_EQ(w.stored("Item_Number", "P01"), QStringLiteral("BC+22"));
    EXPECT_EQ(w.stored("Item_Number", "P02"), QStringLiteral("BC+5"));
    // The markup choice is stored as code 1.
    EXPECT_EQ(w.stored("Item_Number", "CalculationCode"), QStringLiteral("1"));
    EXPECT_EQ(w.stored("Item_Number", "Price_Class"), QStringLiteral("0"));

    // With no formula loaded by option 221, a save keeps the stored ones and writes what was typed.
    w.session->settings.priceCalcRowFlags = QStringLiteral("NNNNNNNNNNNNYYYYYYYYYYYY");
    w.ui.clear();
    // Two answers for two questions: the first accepts the saved set in formulaSelect(), the
    // second confirms the overwrite.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    w.calculate([&](itemPriceCalc& c) {
        c.formulaSelect();
        // The calculation kind is loaded even when the flags hold back every formula.
        EXPECT_TRUE(c.optMarkup->isChecked());
        EXPECT_EQ(c.txtCalc[3]->text(), QString());
        c.txtCalc[5]->setText(QStringLiteral("BC+7"));
        // setText() does not emit textEdited, so the signal is sent by hand to make the row count
        // as typed. P01 and P02 have empty boxes that nobody edited, and the save must not blank
        // their stored formulas.
        emit c.txtCalc[5]->textEdited(c.txtCalc[5]->text());
        c.mnuSave[0]->trigger();
    });
    EXPECT_EQ(w.stored("Item_Number", "P01"), QStringLiteral("BC+22"));
    EXPECT_EQ(w.stored("Item_Number", "P02"), QStringLiteral("BC+5"));
    EXPECT_EQ(w.stored("Item_Number", "P03"), QStringLiteral("BC+7"));
}

} // namespace
} // namespace kx::pricing
