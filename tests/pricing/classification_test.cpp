/*
 * Checks the screens for sales categories, invoice terms, cigarette groups and price classes,
 * which edit their tables directly in a grid. An edit is made in a cell, either by setting its
 * text or by sending keys to its editor, and the table is then read with SQL to see whether it was
 * stored. Refusals are reported only after the edit has ended, so the tests process pending events
 * before they look at the messages. Grid rows count from 0 while the tables have their own
 * numbers, which the expected row and key pairs depend on.
 */
#include "app/ui/MainMenu.h"
#include "db/written_fields.h"
#include "pricing/classification.h"
#include "pricing/ui/classification_windows.h"
#include "support/grids.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace kx::pricing
{
namespace
{

// Reads a single value straight from the database, so a check sees what was stored and not what a
// grid displays.
QVariant stored(test::TestWorld& w, const QString& sql)
{
    return w.main().scalar(sql);
}

TEST(Classification, ANewDatabaseHasTheCategoriesGroupsAndClassesAndTheMainMenuOpensTheirScreens)
{
    test::TestWorld w;
    EXPECT_EQ(stored(w, QStringLiteral("SELECT COUNT(*) FROM Sales_Categories")).toInt(), 12);
    EXPECT_EQ(stored(w, QStringLiteral("SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = 1"))
                  .toString(),
              QStringLiteral("CIGARETTES"));
    // The groups start at 0, so the range 0 to 9 holds ten rows.
    EXPECT_EQ(
        stored(w, QStringLiteral("SELECT COUNT(*) FROM CigTotals WHERE Cig_Number BETWEEN 0 AND 9")).toInt(),
        10);
    // The other tests rely on these 999 unassigned classes as their starting point.
    EXPECT_EQ(stored(w, QStringLiteral("SELECT COUNT(*) FROM Price_Classes WHERE Class_Desc = 'UNASSIGNED'"))
                  .toInt(),
              999);
    app::MainMenu menu(*w.session, w.root());
    // Only the enabled state is checked; no entry is triggered.
    for (const char* name : {"mnuSetupSales", "mnuSetupTerms", "mnuSetupCig", "mnuSetupPrice"})
        EXPECT_TRUE(menu.entry(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST(Classification, GridsStoreWhatIsTypedAndRefuseWhatTheTableCannotHold)
{
    test::TestWorld w;
    SalesCat categories(*w.session);
    // Twelve rows for twelve categories: this grid has no blank row for adding, unlike the terms
    // grid below.
    ASSERT_EQ(categories.DBGrid1->rowCount(), 12);
    EXPECT_FALSE(categories.DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable); // the number is locked
    // Changing the item's text counts as an edit and is stored at once. Row 2 is category 3.
    categories.DBGrid1->item(2, 1)->setText(QStringLiteral("CANDY"));
    categories.DBGrid1->item(2, 2)->setText(QStringLiteral("0.06"));
    EXPECT_EQ(stored(w, QStringLiteral("SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = 3"))
                  .toString(),
              QStringLiteral("CANDY"));
    EXPECT_DOUBLE_EQ(
        stored(w, QStringLiteral("SELECT Category_TaxRate FROM Sales_Categories WHERE Sales_Category = 3"))
            .toDouble(),
        0.06);
    categories.DBGrid1->item(2, 2)->setText(QStringLiteral("six"));
    QApplication::processEvents(); // the refusal comes once the edit is over
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    // A refused entry is replaced by the last stored value.
    EXPECT_EQ(categories.DBGrid1->item(2, 2)->text(), QStringLiteral("0.06"));

    // Terms: added in the last row, refused twice, deleted with the Delete key.
    InvTerms terms(*w.session);
    // The table is empty, so the one row is the blank row for new terms.
    ASSERT_EQ(terms.DBGrid1->rowCount(), 1);
    // The days are entered before the name, and both must end up in the same new record.
    terms.DBGrid1->item(0, 1)->setText(QStringLiteral("30"));
    terms.DBGrid1->item(0, 0)->setText(QStringLiteral("NET 30"));
    EXPECT_EQ(
        stored(w, QStringLiteral("SELECT DaysUntilDue FROM Invoice_Terms WHERE Terms = 'NET 30'")).toInt(),
        30);
    // Once the record is stored, a new blank row follows it.
    ASSERT_EQ(terms.DBGrid1->rowCount(), 2);
    // The key ignores case: "net 30" collides with the stored "NET 30" and is refused as a
    // duplicate.
    terms.DBGrid1->item(1, 0)->setText(QStringLiteral("net 30"));
    QApplication::processEvents();
    // The refusal from the categories grid is still recorded, so the last message is the one to
    // check.
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(stored(w, QStringLiteral("SELECT COUNT(*) FROM Invoice_Terms")).toInt(), 1);
    terms.DBGrid1->selectRow(0);
    // The event is sent straight to the grid, so no window has to be shown or focused. The same
    // event serves for the groups further down.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(terms.DBGrid1, &del);
    EXPECT_EQ(stored(w, QStringLiteral("SELECT COUNT(*) FROM Invoice_Terms")).toInt(), 0);

    // Groups keep their rows: Delete does nothing there.
    CigTotals groups(*w.session);
    ASSERT_EQ(groups.DBGrid1->rowCount(), 10);
    // Groups are numbered from 0, so here row 3 is group 3, whereas in the categories grid row 2
    // was category 3.
    groups.DBGrid1->item(3, 1)->setText(QStringLiteral("100S"));
    groups.DBGrid1->selectRow(3);
    QApplication::sendEvent(groups.DBGrid1, &del);
    EXPECT_EQ(
        stored(w, QStringLiteral("SELECT Cig_Description FROM CigTotals WHERE Cig_Number = 3")).toString(),
        QStringLiteral("100S"));
    EXPECT_EQ(stored(w, QStringLiteral("SELECT COUNT(*) FROM CigTotals")).toInt(), 10);
}

TEST(Classification, TheCategoryTaxRateIsTypedAsAFractionBelowOne)
{
    test::TestWorld w;
    // A known rate to return to after each refusal. Category 2 is row 1 of the grid.
    w.main().execute(
        QStringLiteral("UPDATE Sales_Categories SET Category_TaxRate = 0.06 WHERE Sales_Category = 2"));
    SalesCat categories(*w.session);
    QTableWidget* grid = categories.DBGrid1;
    EXPECT_TRUE(grid->horizontalHeaderItem(2)->text().endsWith(QStringLiteral("( .0575 = 5.75%)")));
    const QString rate =
        QStringLiteral("SELECT Category_TaxRate FROM Sales_Categories WHERE Sales_Category = 2");
    // The order matters because all cases share one grid and one record: each refusal expects the
    // 0.06 from above, so the accepted rate comes last. "1" tests the upper limit, which is itself
    // excluded.
    const struct {
        const char* typed;
        double stored;
        bool refused;
    } cases[] = {
        {"5.75", 0.06, true}, // meant as 5.75 %: would be 575 % on every candy line
        {"six", 0.06, true},
        {"1", 0.06, true},
        {".0575", 0.0575, false}, // after a refusal the cell takes typing again
    };
    for (const auto& c : cases) {
        // Leaves only the messages of the current case to be counted.
        w.ui.clear();
        // Asserted because a cell that took no typing would keep its 0.06 and look like a refusal.
        ASSERT_TRUE(test::typeInCell(grid, 1, 2, QString::fromLatin1(c.typed))) << c.typed;
        EXPECT_DOUBLE_EQ(stored(w, rate).toDouble(), c.stored) << c.typed;
        ASSERT_EQ(w.ui.messages().size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_EQ(
                w.ui.messages()[0].text,
                QStringLiteral("Tax Rate: enter a rate from 0 to below 1 as a fraction ( .0575 = 5.75%)."));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        }
        // The cell must agree with the table after a refusal as well. Comparing numbers keeps the
        // text format out of it.
        EXPECT_DOUBLE_EQ(grid->item(1, 2)->text().toDouble(), c.stored) << c.typed;
    }
}

// A name typed into a cell is cut to its field's size as a form's box cuts it; one set longer than
// that (pasted past the editor) is refused with 3163 naming the field, and the stored name stays.
TEST(Classification, ACellTakesNoMoreThanItsFieldHolds)
{
    // Both rows lead to the record numbered 3, because categories count from 1 and groups from 0.
    const struct {
        const char* window;
        int row;
        const char* sql;
        const char* field;
    } cases[] = {
        {"SalesCat", 2, "SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = 3",
         "Category_Desc"},
        {"CigTotals", 3, "SELECT Cig_Description FROM CigTotals WHERE Cig_Number = 3", "Cig_Description"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        // Both windows share this base class, whose grid is all the rest of the loop needs.
        std::unique_ptr<ClassificationGrid> grid;
        if (QLatin1String(c.window) == QLatin1String("SalesCat"))
            grid = std::make_unique<SalesCat>(*w.session);
        else
            grid = std::make_unique<CigTotals>(*w.session);
        const QString sql = QString::fromLatin1(c.sql);
        // The limit is read from the database instead of being written here, so the test follows a
        // change of the field size. The sizes are looked up by lower-case field name.
        const int size = db::textFieldSizes(w.main(), grid->objectName() == QLatin1String("SalesCat")
                                                          ? QStringLiteral("Sales_Categories")
                                                          : QStringLiteral("CigTotals"))
                             .at(QString::fromLatin1(c.field).toLower());
        grid->show();
        QTableWidget& cells = *grid->DBGrid1;
        cells.setCurrentCell(c.row, 1);
        cells.editItem(cells.item(c.row, 1));
        // The cell's editor is a line edit that exists only while the cell is being edited, so it
        // is fetched after editItem.
        auto* editor = cells.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // With everything selected, the typed text replaces the old name instead of being added to
        // it.
        editor->selectAll();
        // Far more characters than the field takes. If the size were 30, exactly 30 of the 300
        // would have to be stored, and without a message.
        QTest::keyClicks(editor, QString(300, QLatin1Char('X')));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits once the key has been handled
        EXPECT_EQ(stored(w, sql).toString(), QString(size, QLatin1Char('X')));
        EXPECT_TRUE(w.ui.messages().empty());

        // Setting the text goes round the editor and its length limit, so one character too many
        // reaches the check made on storing. The letter Y tells this attempt apart from the stored
        // X text.
        cells.item(c.row, 1)->setText(QString(size + 1, QLatin1Char('Y')));
        QApplication::processEvents(); // the refusal is told once the edit is over
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3163"));
        EXPECT_TRUE(w.ui.messages()[0].text.contains(QString::fromLatin1(c.field)))
            << w.ui.messages()[0].text.toStdString();
        EXPECT_EQ(stored(w, sql).toString(), QString(size, QLatin1Char('X')));
        EXPECT_EQ(cells.item(c.row, 1)->text(), QString(size, QLatin1Char('X')));
    }
}

TEST(Classification, PriceClassesSortByDescriptionAndPrintTheirLists)
{
    test::TestWorld w;
    // Two classes share a description, to show how ties are ordered. By description the first
    // three rows must be 900 (CANDY), 3 and 7 (both SODA), with the UNASSIGNED classes after them.
    w.main().execute(
        QStringLiteral("UPDATE Price_Classes SET Class_Desc = 'SODA' WHERE Price_Class IN (7, 3)"));
    w.main().execute(QStringLiteral("UPDATE Price_Classes SET Class_Desc = 'CANDY' WHERE Price_Class = 900"));
    PriceClass classes(*w.session);
    // The window opens in order of class number.
    EXPECT_EQ(classes.DBGrid1->item(0, 0)->text(), QStringLiteral("1"));
    classes.Option2->click();
    EXPECT_EQ(classes.DBGrid1->item(0, 1)->text(), QStringLiteral("CANDY"));
    EXPECT_EQ(classes.DBGrid1->item(1, 0)->text(), QStringLiteral("3")); // same description: by number
    EXPECT_EQ(classes.DBGrid1->item(2, 0)->text(), QStringLiteral("7"));
    // Row 1 now shows class 3, where in number order it would be class 2. The formula must
    // therefore be stored by class number and not by row position.
    classes.DBGrid1->item(1, 3)->setText(QStringLiteral("COST*1.25"));
    EXPECT_EQ(
        stored(w, QStringLiteral("SELECT Formula_Price FROM Price_Classes WHERE Price_Class = 3")).toString(),
        QStringLiteral("COST*1.25"));
    // Selecting a second row replaces the first, since the grid allows one selected row at a time.
    classes.DBGrid1->selectRow(1);
    classes.DBGrid1->selectRow(2);
    EXPECT_EQ(classes.DBGrid1->selectionModel()->selectedRows().size(), 1);

    // Every print runs its default definition into the preview.
    SalesCat categories(*w.session);
    // Buttons and menu actions have only QObject in common, so the list holds that type and the
    // loop casts back to decide between click and trigger.
    for (QObject* print : std::initializer_list<QObject*>{classes.Command2, classes.mnuXP, classes.mnuXS,
                                                          categories.Command2}) {
        w.ui.clear();
        // Queued before the print is started, because the preview opens inside the click or
        // trigger.
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
            return 0;
        });
        if (auto* b = qobject_cast<QPushButton*>(print))
            b->click();
        else
            qobject_cast<QAction*>(print)->trigger();
        // The streamed text is evaluated only when the check fails, so messages()[0] is not
        // touched while the list is empty.
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
    }
}

// Enter in the grid of either window finishes the cell being typed, stores it and moves on; it never
// presses "Print List", which is no default button. No column caption is cut.
TEST(Classification, EnterInTheGridFinishesTheCellAndMovesOnWithoutPrinting)
{
    const struct {
        const char* window;
        // A factory for each window lets both types go through the same loop as their common base
        // class.
        std::function<std::unique_ptr<ClassificationGrid>(Session&)> open;
        const char* stored;
    } cases[] = {
        {"SalesCat", [](Session& s) { return std::make_unique<SalesCat>(s); },
         "SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = 1"},
        {"PriceClass", [](Session& s) { return std::make_unique<PriceClass>(s); },
         "SELECT Class_Desc FROM Price_Classes WHERE Price_Class = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        const auto window = c.open(*w.session);
        window->show();
        // The keys below go to the application's focus widget, which is null as long as none of
        // its windows is active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTableWidget& grid = *window->DBGrid1;
        // The header's size hint is the width a caption needs, so a narrower column would cut its
        // text.
        for (int col = 0; col < grid.columnCount(); ++col)
            EXPECT_GE(grid.columnWidth(col), grid.horizontalHeader()->sectionSizeHint(col)) << col;
        grid.setFocus();
        grid.setCurrentCell(0, 1);
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar ch : QStringLiteral("SNACKS"))
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        // The focus widget is asked for again before each key, because focus moves from the grid
        // to the cell's editor and back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets the pending events run, so that the editor has committed its text before the table
        // is read.
        QTest::qWait(50);
        EXPECT_EQ(stored(w, QString::fromLatin1(c.stored)).toString(), QStringLiteral("SNACKS"));
        // Return moves one column to the right in the same row, from (0, 1) to (0, 2).
        EXPECT_EQ(grid.currentRow(), 0);
        EXPECT_EQ(grid.currentColumn(), 2);
        // Qt reports the main Return key and the keypad Enter as different keys, so both are
        // tried. Neither may close the window or start a print.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(w.ui.transcript().empty()) << w.ui.transcript()[0].kind.toStdString() << " "
                                               << w.ui.transcript()[0].title.toStdString();
        test::saveShot(*window, QStringLiteral("grid-enter-") + QString::fromLatin1(c.window));
    }
}

} // namespace
} // namespace kx::pricing
