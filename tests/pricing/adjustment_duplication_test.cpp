/*
 * Tests the bulk adding, changing and deleting of customers' price class adjustments, first
 * through the functions and then through the Q_CPMaint window. verifySelections turns a
 * DuplicationChoice into either a row of values or a refusal; runDuplication applies the choice to
 * the chosen customers and reports a count and the customers it passed over. After a run the tests
 * read back the Cust_Pricing table, so rows that should have been left alone are checked as well.
 * In the window a question comes between the checks and the run.
 */
#include "pricing/adjustment_duplication.h"
#include "pricing/ui/Q_CPMaint.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// Writes straight to the table, past the code under test, so the starting rows do not depend on
// it. Columns not named here keep the table's defaults.
void pricingRow(db::Database& m, int customer, int priceClass, int level, double amount = 0)
{
    m.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), customer},
                                              {QStringLiteral("Price_Class"), priceClass},
                                              {QStringLiteral("Price_Level"), level},
                                              {QStringLiteral("Price_Adjustment"), amount}});
}

// "customer:class:level" of every row, by customer and class.
QStringList storedRows(db::Database& m)
{
    QStringList out;
    // The order by customer and class makes the list the same from run to run, so the tests can
    // compare it as a whole.
    for (const db::Row& r :
         m.rows(QStringLiteral("SELECT C_Number, Price_Class, Price_Level FROM Cust_Pricing "
                               "ORDER BY C_Number, Price_Class")))
        out << QStringLiteral("%1:%2:%3")
                   .arg(r.value(QStringLiteral("C_Number")).toInt())
                   .arg(r.value(QStringLiteral("Price_Class")).toInt())
                   .arg(r.value(QStringLiteral("Price_Level")).toInt());
    return out;
}

// A choice that passes the customer and class checks, with comparison and class values switched
// off, so the typed texts decide the result. A test then spoils one part of it. The levels are
// strings because they stand for what was typed into a box.
DuplicationChoice typedChoice(const QString& level, const QString& retailLevel = QStringLiteral("1"))
{
    DuplicationChoice c;
    c.customers = {1};
    c.target = 5;
    c.compare = false;
    c.useClassValues = false;
    c.level = level;
    c.retailLevel = retailLevel;
    return c;
}

TEST(AdjustmentDuplication, TheChecksComeInTheirOrderAndTypedValuesAreCutAndRounded)
{
    const QString entry = QStringLiteral("Invalid Entry"),
                  dup = QStringLiteral("Price Adjustment Duplication");
    // Level x is wrong as well in the choices from here to deleting, and that fixes the order of
    // the checks: a missing customer or class has to be reported before the level is looked at.
    DuplicationChoice none = typedChoice(QStringLiteral("x"));
    none.customers.clear();
    DuplicationChoice noTarget = typedChoice(QStringLiteral("x"));
    noTarget.target = 0;
    // Comparison is switched on while compareClass is left unset, which is what gets refused.
    // noValues does the same with valuesClass.
    DuplicationChoice noCompare = typedChoice(QStringLiteral("x"));
    noCompare.compare = true;
    DuplicationChoice noValues = typedChoice(QStringLiteral("x"));
    noValues.useClassValues = true;
    // A delete writes no values, so neither the missing values class nor the level x is refused.
    // The row that comes back has level 1.
    DuplicationChoice deleting = noValues;
    deleting.action = DuplicationAction::Delete;
    DuplicationChoice badAdjustment = typedChoice(QStringLiteral("3"));
    badAdjustment.adjustment = QStringLiteral("a");
    DuplicationChoice badAmount = typedChoice(QStringLiteral("3"));
    // An empty amount counts as not numeric; it is not read as 0.
    badAmount.retailAmount = QStringLiteral("");
    // The level is cut to a whole number before its range is checked: "7." gives 7, and ".5" gives
    // 0, which is refused as out of range, not as non-numeric. Both ranges are tried at their
    // edges: 0, 19 and 20 for the level, and 0, 99 and 100 for the retail level.
    const struct {
        const char* what;
        DuplicationChoice choice;
        QString text, title; // empty: accepted
        int level = 0;
    } cases[] = {
        {"no customer", none, QStringLiteral("Please select one or more customers"), dup},
        {"no class", noTarget, QStringLiteral("Please select a Price Class (to Add, Change or Delete)"), dup},
        {"no compare class", noCompare, QStringLiteral("Please select a Price Class (to Compare)"), dup},
        {"no values class", noValues, QStringLiteral("Please select a Price Class (to Use Values)"), dup},
        {"delete needs no values", deleting, {}, {}, 1},
        {"level x", typedChoice(QStringLiteral("x")), QStringLiteral("Non Numeric Price Level"), entry},
        {"level 7.", typedChoice(QStringLiteral("7.")), {}, {}, 7},
        {"level .5", typedChoice(QStringLiteral(".5")), QStringLiteral("Invalid Price Level (1 - 19)"),
         entry},
        {"level 0", typedChoice(QStringLiteral("0")), QStringLiteral("Invalid Price Level (1 - 19)"), entry},
        {"level 20", typedChoice(QStringLiteral("20")), QStringLiteral("Invalid Price Level (1 - 19)"),
         entry},
        {"level 19", typedChoice(QStringLiteral("19")), {}, {}, 19},
        {"adjustment", badAdjustment, QStringLiteral("Non Numeric Adjustment"), entry},
        {"retail x", typedChoice(QStringLiteral("3"), QStringLiteral("x")),
         QStringLiteral("Non Numeric Retail Level"), entry},
        {"retail 100", typedChoice(QStringLiteral("3"), QStringLiteral("100")),
         QStringLiteral("Invalid Retail Level (1 - 99)"), entry},
        {"retail 0", typedChoice(QStringLiteral("3"), QStringLiteral("0")),
         QStringLiteral("Invalid Retail Level (1 - 99)"), entry},
        {"retail 99", typedChoice(QStringLiteral("3"), QStringLiteral("99")), {}, {}, 3},
        {"retail amount", badAmount, QStringLiteral("Non Numeric Retail Amount"), entry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = verifySelections(c.choice);
        // The result is a variant, so the alternative is asserted first: std::get on the wrong one
        // would throw instead of giving a clear failure.
        if (c.text.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<CustPricingRow>(result));
            EXPECT_EQ(std::get<CustPricingRow>(result).Price_Level, c.level);
        } else {
            ASSERT_TRUE(std::holds_alternative<DuplicationRefusal>(result));
            EXPECT_EQ(std::get<DuplicationRefusal>(result).text, c.text);
            EXPECT_EQ(std::get<DuplicationRefusal>(result).title, c.title);
        }
    }
    // Amounts to cents, but a percent keeps its decimals.
    DuplicationChoice amounts = typedChoice(QStringLiteral("2"));
    // As amounts of money, 1.237 becomes 1.24 and 2.345 becomes 2.35.
    amounts.adjustment = QStringLiteral("1.237");
    amounts.retailAmount = QStringLiteral("2.345");
    EXPECT_EQ(std::get<CustPricingRow>(verifySelections(amounts)).Price_Adjustment,
              Currency::fromDouble(1.24));
    EXPECT_EQ(std::get<CustPricingRow>(verifySelections(amounts)).RetailAmount, Currency::fromDouble(2.35));
    // The percent flag is the one thing changed, and 1.237 now stays as typed; rounding it to 1.24
    // would store a different rate.
    amounts.percent = true;
    EXPECT_EQ(std::get<CustPricingRow>(verifySelections(amounts)).Price_Adjustment,
              Currency::fromDouble(1.237));
}

TEST(AdjustmentDuplication, EachActionCountsOnlyTheCustomersItActsOn)
{
    test::TestWorld w;
    auto& m = w.main();
    // Customer 1 has classes 5 and 7, 2 has class 7, 3 has class 5 only, 4 has nothing.
    pricingRow(m, 1, 5, 3);
    // Class 7 carries an amount as well as a level, so a copy of its values can be seen to take
    // both. The 0.5 is looked for in class 5 after the change.
    pricingRow(m, 1, 7, 4, 0.5);
    pricingRow(m, 2, 7, 6);
    pricingRow(m, 3, 5, 2);
    // The action, compare and useClassValues keep their defaults, and the first run relies on
    // them: an add, with comparison and class values on.
    DuplicationChoice c;
    c.customers = {1, 2, 3, 4};
    c.target = 5;
    c.compareClass = 7;
    c.valuesClass = 7;

    // Add where class 7 exists, with class 7's values: customer 1 keeps its row, 2 gets one.
    DuplicationResult r = runDuplication(m, c, CustPricingRow::neutral(5));
    // Customer 2 is the one counted. Customer 1 has class 7 too, but its class 5 row is kept and
    // reported in existing. Customers 3 and 4 fail the comparison and appear in neither figure.
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.existing, std::vector<std::int32_t>{1});
    EXPECT_EQ(storedRows(m), (QStringList{"1:5:3", "1:7:4", "2:5:6", "2:7:6", "3:5:2"}));

    // Change from a values class the customer lacks skips it (customer 3) rather than resetting it.
    c.action = DuplicationAction::Change;
    c.target = 5;
    r = runDuplication(m, c, CustPricingRow::neutral(5));
    // Customers 1 and 2 are counted, although customer 2 had level 6 already and gets it again, so
    // the count is not one of rows that differ. Customer 4 has no class 5 row to change and is not
    // listed in noValues.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.noValues, std::vector<std::int32_t>{3});
    EXPECT_EQ(storedRows(m), (QStringList{"1:5:4", "1:7:4", "2:5:6", "2:7:6", "3:5:2"}));
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT Price_Adjustment FROM Cust_Pricing WHERE C_Number = 1 AND "
                                      "Price_Class = 5"))
                  .toDouble(),
              0.5);

    // Typed values change every customer with the row.
    c.useClassValues = false;
    // compareClass is still 7, yet customer 3, which has no class 7 row, is changed too: the
    // comparison does not limit a change.
    CustPricingRow typed = CustPricingRow::neutral(5);
    typed.Price_Level = 9;
    r = runDuplication(m, c, typed);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(storedRows(m), (QStringList{"1:5:9", "1:7:4", "2:5:9", "2:7:6", "3:5:9"}));

    // Delete class 7: two customers had it.
    c.action = DuplicationAction::Delete;
    c.target = 7;
    r = runDuplication(m, c, typed);
    // Customers 3 and 4 were chosen as well but had no class 7 row, so they add nothing to the
    // count.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(duplicationCompleteText(c.action, r.count),
              QStringLiteral("Process complete.  Total Records Deleted = 2"));
    EXPECT_EQ(storedRows(m), (QStringList{"1:5:9", "2:5:9", "3:5:9"}));
}

TEST(AdjustmentDuplication, AFailureHalfwayWritesNothing)
{
    test::TestWorld w;
    auto& m = w.main();
    for (int c : {1, 2, 3})
        pricingRow(m, c, 7, 4);
    // The insert fails for customer 3, the last in the list. If the run were not one transaction,
    // class 5 rows for customers 1 and 2 could be left behind; the table has to read as it did
    // before the call.
    test::failWrites(m, QStringLiteral("Cust_Pricing"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.C_Number = 3"));
    DuplicationChoice c;
    c.customers = {1, 2, 3};
    c.target = 5;
    c.compareClass = 7;
    c.valuesClass = 7;
    EXPECT_THROW(runDuplication(m, c, CustPricingRow::neutral(5)), Error);
    EXPECT_EQ(storedRows(m), (QStringList{"1:7:4", "2:7:4", "3:7:4"}));
}

struct DuplicationWindow {
    // w is declared before window because members are destroyed in reverse order: the window has
    // to go before the session it was built on.
    test::TestWorld w;
    std::unique_ptr<Q_CPMaint> window;
    DuplicationWindow()
    {
        // By name: BETA (2), ALPHA (1), CEDAR (3).
        test::addCustomer(w.main(), 2, QStringLiteral("ALPHA"));
        test::addCustomer(w.main(), 1, QStringLiteral("BETA"));
        test::addCustomer(w.main(), 3, QStringLiteral("CEDAR"));
        pricingRow(w.main(), 1, 5, 3);
        pricingRow(w.main(), 2, 5, 4);
        pricingRow(w.main(), 2, 7, 8);
        // Built last so that the window opens on the customers and rows inserted above.
        window = std::make_unique<Q_CPMaint>(*w.session);
    }
    QStringList process()
    {
        // Earlier messages are dropped first, so the returned list belongs to this click alone.
        // The Yes is for the question before the run; when a check fails, that question is not
        // asked.
        w.ui.clear();
        w.ui.answer(Answer::Yes);
        window->Command1->click();
        QStringList shown;
        for (const auto& m : w.ui.messages())
            shown << m.text;
        return shown;
    }
};

TEST(AdjustmentDuplicationWindow, ProcessRunsTheActionOverTheSelectedCustomers)
{
    DuplicationWindow x;
    Q_CPMaint& q = *x.window;
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Customer Price Adjustment Duplication"));
    ASSERT_EQ(q.DBGrid1->rowCount(), 3);
    // The grid does not follow the customer numbers: ALPHA is customer 2 and stands before BETA,
    // customer 1.
    EXPECT_EQ(q.DBGrid1->item(0, 1)->text(), QStringLiteral("ALPHA"));
    EXPECT_EQ(q.Combo3->itemText(0), QStringLiteral("Select a Price Class"));
    // Entry 0 is the prompt, so a combo index equals the class number: index 5 is class 005. The
    // setCurrentIndex calls below rely on it.
    EXPECT_EQ(q.Combo3->itemText(5), QStringLiteral("005 : UNASSIGNED"));
    // The window starts as an add with comparison that takes its values from a class. The later
    // steps set just the controls they need, so the rest carries over from one run to the next.
    EXPECT_TRUE(q.Option1->isChecked() && q.Check1->isChecked() && q.Option4->isChecked());
    EXPECT_EQ(q.Combo4->currentText(), QStringLiteral("No"));

    test::saveShot(q, QStringLiteral("Q_CPMaint"));
    // The first failed check is told and nothing runs.
    EXPECT_EQ(x.process(), QStringList{"Please select one or more customers"});

    // Change class 5 with the values of class 7: customer 1 lacks them and is named after the count.
    q.Command3->click();
    // Option2 is the change, which has no use for a compare class, so that frame is hidden.
    q.Option2->setChecked(true);
    EXPECT_FALSE(q.frameCompare->isVisibleTo(&q));
    q.Combo3->setCurrentIndex(5);
    q.Combo2->setCurrentIndex(7);
    // Customer 2 takes level 8 from its class 7 row. Customer 3 was selected as well but has no
    // class 5 row, so it is neither counted nor named.
    EXPECT_EQ(x.process(),
              (QStringList{"Are you sure ?", "Process complete.  Total Records Changed = 1",
                           "These customers have no adjustment for price class 7 and were not changed: 1"}));
    EXPECT_EQ(storedRows(x.w.main()), (QStringList{"1:5:3", "2:5:8", "2:7:8"}));
    // A finished run clears the selection in the grid. That is why Command3 is clicked again
    // before the runs that follow; without it the check for customers would refuse them.
    EXPECT_FALSE(q.DBGrid1->selectionModel()->hasSelection());

    // Typed values: the level is cut to a whole number and written back.
    q.Command3->click();
    // Option5 switches to typed values. Combo3 still holds class 5 from the step before, so
    // customers 1 and 2 are the ones with a row to change.
    q.Option5->setChecked(true);
    q.Text1->setText(QStringLiteral("7."));
    q.Text2->setText(QStringLiteral("1.237"));
    EXPECT_EQ(x.process(), (QStringList{"Are you sure ?", "Process complete.  Total Records Changed = 2"}));
    EXPECT_EQ(q.Text1->text(), QStringLiteral("7"));
    // The box is rewritten with the amount as it was used, rounded to cents, not as it was typed.
    EXPECT_EQ(q.Text2->text(), QStringLiteral("1.24"));
    EXPECT_EQ(storedRows(x.w.main()), (QStringList{"1:5:7", "2:5:7", "2:7:8"}));

    // Delete counts only the customers that had the row.
    q.Command3->click();
    // A delete takes no values, so their frame goes away. Class 5 is still the target, because
    // Combo3 has not been touched.
    q.Option3->setChecked(true);
    EXPECT_FALSE(q.frameValues->isVisibleTo(&q));
    EXPECT_EQ(x.process(), (QStringList{"Are you sure ?", "Process complete.  Total Records Deleted = 2"}));
    EXPECT_EQ(storedRows(x.w.main()), QStringList{"2:7:8"});

    // Add where class 7 exists: the existing row is kept and told.
    q.Command3->click();
    q.Option1->setChecked(true);
    // Combo3 is the class to add and Combo1 the one to compare with. Customer 2 is the last holder
    // of class 7, so it is the one candidate, and as it already has the row the count is 0.
    q.Combo3->setCurrentIndex(7);
    q.Combo1->setCurrentIndex(7);
    EXPECT_EQ(x.process(), (QStringList{"Are you sure ?",
                                        "Existing record found fot customer: 2. Old record was preserved.",
                                        "Process complete.  Total Records Added = 0"}));
}

TEST(AdjustmentDuplicationWindow, AWriterHoldingTheDatabaseGetsTheExclusiveUseBox)
{
    KX_SKIP_ON_SERVER("a server's writers do not hold the whole database");
    DuplicationWindow x;
    Q_CPMaint& q = *x.window;
    // The wait for a lock is cut to 50 milliseconds, so the blocked run gives up quickly.
    x.w.main().setBusyTimeout(50);
    q.Command3->click();
    q.Option3->setChecked(true);
    q.Combo3->setCurrentIndex(5);
    {
        // Another workstation's writer, holding the database (not one of this program's transactions).
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_writer"));
        // The second connection opens the same database file, so the window's connection runs into
        // its lock.
        other.setDatabaseName(x.w.mainDbPath());
        ASSERT_TRUE(other.open());
        {
            // The inner block ends the query before the connection is closed, and the outer one
            // ends the QSqlDatabase object before removeDatabase, which Qt wants called with no
            // query or copy of the connection left.
            QSqlQuery hold(other);
            // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so
            // no row has to be touched to block the delete.
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            // The returned list is not needed: the messages stay in ui until the next clear and
            // are read below, after the lock is gone.
            x.process();
            hold.exec(QStringLiteral("ROLLBACK"));
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other_writer"));
    // The first message is the question, the second the failure: the lock is met after the user
    // has said yes.
    ASSERT_EQ(x.w.ui.messages().size(), 2u);
    EXPECT_EQ(x.w.ui.messages()[1].text,
              QStringLiteral("This requires exclusive use of the Customer Pricing file.\rOperation "
                             "cannot be performed at present."));
    EXPECT_EQ(x.w.ui.messages()[1].title, QStringLiteral("ERROR: 3260"));
    // The three rows of the fixture are still there, so the blocked delete removed nothing.
    EXPECT_EQ(storedRows(x.w.main()).size(), 3);
}

} // namespace
} // namespace kx::pricing
