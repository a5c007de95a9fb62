/*
 * Drives the item grid window Q_InvMaint against a seeded test database and checks what it shows,
 * sorts, stores and reports. SetUp fills the database first, and each test then builds its own
 * window from the session, so settings and data files that a test needs must be in place before
 * that point. Actions go through widgets, menus and the grid model; results are read back from the
 * model, the database or the messages recorded by w.ui. The second fixture adds a registry whose
 * handlers capture label jobs and markdown input instead of opening real dialogs or ports.
 */
#include "common/ui/window_registry.h"
#include "items/ui/Q_InvMaint.h"
#include "items/ui/item_windows.h"
#include "items/ui/labelPrompt.h"
#include "items_fixture.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::Q_InvMaint;

// Three classes numbered with a gap, two categories, one vendor and a few items.
class QuickGridWindow : public ::testing::Test
{
protected:
    // Runs before any window exists. The combo texts, row orders and prices expected below all
    // follow from these values, so a change here ripples through the tests.
    void SetUp() override
    {
        db::Database& main = w.main();
        // Clears rows the test database may already hold, so that list positions depend only on
        // the rows inserted here.
        main.execute(QStringLiteral("DELETE FROM Sales_Categories"));
        main.execute(QStringLiteral("DELETE FROM Price_Classes"));
        for (const auto& [n, d] : {std::pair{1, "Cigarettes"}, {2, "Candy"}})
            main.insert(QStringLiteral("Sales_Categories"),
                        {{QStringLiteral("Sales_Category"), n},
                         {QStringLiteral("Category_Desc"), QString::fromLatin1(d)}});
        // The gap makes list position and code differ: "Bulk" sits at index 3 of the combo but has
        // code 5. A window that mistook the index for the code would look for class 3 and find
        // nothing.
        for (const auto& [n, d] : {std::pair{1, "Regular"}, {2, "Premium"}, {5, "Bulk"}})
            main.insert(
                QStringLiteral("Price_Classes"),
                {{QStringLiteral("Price_Class"), n}, {QStringLiteral("Class_Desc"), QString::fromLatin1(d)}});
        test::addVendor(main, 42, QStringLiteral("Acme Supply"));
        // Makes 4 a known tax level, which the cell test accepts in column 29 while it refuses 5.
        main.insert(
            QStringLiteral("OtherTaxes"),
            {{QStringLiteral("OT_Number"), 4}, {QStringLiteral("OT_Description"), QStringLiteral("Cigars")}});
        // The three items sort differently by each key: 1,2,3 by Sequence, 2,1,3 by description
        // and 3,2,1 by Price2. A wrong sort key therefore shows up in the row order.
        auto item = [&](int n, const char* d, int cls, double price2) {
            test::addItem(main, n, QString::fromLatin1(d),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), cls},
                           {QStringLiteral("Price2"), price2},
                           {QStringLiteral("Sequence"), n},
                           {QStringLiteral("CaseWeight"), 50.0},
                           {QStringLiteral("I_Field03"), 0.12},
                           {QStringLiteral("CaseCount"), 24},
                           {QStringLiteral("BaseCost"), 4.0},
                           {QStringLiteral("NetCost"), 5.0}});
        };
        item(1, "BULK MINTS", 5, 3);
        item(2, "ALMOND BAR", 1, 2);
        item(3, "CHERRY GUM", 2, 1);
    }

    // Reads the item numbers from the model in row order, so one string comparison checks both the
    // filter and the sort.
    QStringList shownItems(Q_InvMaint& window)
    {
        QStringList out;
        for (int r = 0; r < window.data1->rowCount(); ++r)
            out << QString::number(window.data1->itemNumberAt(r));
        return out;
    }

    // A fixture member, so it outlives the windows, which are locals of the tests. Each test gets
    // a new one.
    test::TestWorld w;
};

TEST_F(QuickGridWindow, OpensWithItsColumnsListsAndSortNumberOrder)
{
    Q_InvMaint window(*w.session);
    test::saveShot(window, QStringLiteral("Q_InvMaint"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory Maintenance"));
    // The trailing blanks belong to the caption and must match.
    EXPECT_EQ(window.DBGrid1->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Price 1  "));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(1));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(18)) << "no average costing";
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(39));
    EXPECT_FALSE(window.mnuPricingColumns->isEnabled()) << "no pricingColumns.txt";
    EXPECT_FALSE(window.mnuOptions->isEnabled());
    // isVisibleTo tells whether the frame would appear if its window were shown. isVisible would
    // be false for every child of an unshown window and prove nothing.
    EXPECT_FALSE(window.Frame1->isVisibleTo(&window));
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    // An entry without a class comes first, so the third class is at index 3. Class numbers are
    // padded to three digits and vendor numbers to six, and the vendor entry puts the name first.
    EXPECT_EQ(window.Combo2->itemText(3), QStringLiteral("005 : Bulk"));
    EXPECT_EQ(window.Combo3->itemText(1), QStringLiteral("Acme Supply : 000042"));
    EXPECT_EQ(shownItems(window).join(','), QStringLiteral("1,2,3"));
}

TEST_F(QuickGridWindow, TheChosenEntriesCodeSelects)
{
    Q_InvMaint window(*w.session);
    window.Combo2->setCurrentIndex(3); // "005 : Bulk", third class in the list
    window.Command1->click();
    // Must be the code from the entry, 5, and not the index, 3. Only item 1 is in class 5.
    EXPECT_EQ(window.selection.class1, 5);
    EXPECT_EQ(shownItems(window).join(','), QStringLiteral("1"));
    // Index 0 lifts the class filter. With class 5 still chosen, "al" would match no row, since
    // ALMOND BAR is in class 1. The lower-case text also shows that the search ignores case.
    window.Combo2->setCurrentIndex(0);
    window.Text10->setText(QStringLiteral("al"));
    window.Command1->click();
    EXPECT_EQ(shownItems(window).join(','), QStringLiteral("2"));
}

TEST_F(QuickGridWindow, ColumnSelectSortsByTheSelectedColumn)
{
    Q_InvMaint window(*w.session);
    window.Option1->click();
    EXPECT_EQ(shownItems(window).join(','), QStringLiteral("2,1,3")) << "no column: by description";
    // Selecting the column re-sorts at once, with no further click: the second prices 1, 2, 3
    // belong to items 3, 2, 1.
    window.DBGrid1->selectColumn(10); // "Price 2  "
    EXPECT_EQ(shownItems(window).join(','), QStringLiteral("3,2,1"));
    // Acts on the column selected above, so the selection has to survive the re-sort.
    window.mnuHideColumns->trigger();
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(10));
    window.mnuUnhideColumns->trigger();
    // Unhiding does not restore the opening state: column 1, hidden at first, is now shown, while
    // 18 stays hidden.
    for (int c = 0; c < 56; ++c)
        EXPECT_EQ(window.DBGrid1->isColumnHidden(c), c == 18) << c;
}

TEST_F(QuickGridWindow, PricingColumnsAndMarkupCaptions)
{
    // The file and the setting come before the constructor, because the captions and the menu
    // state are checked as soon as the window is built.
    w.touch(QStringLiteral("pricingColumns.txt"), QStringLiteral("9,10,15"));
    w.session->settings.settingsPricingOption = QStringLiteral("MUB");
    Q_InvMaint window(*w.session);
    // Column 9 holds the first price, so column 14 is the sixth and reads "Markup 6".
    EXPECT_EQ(window.DBGrid1->model()->headerData(14, Qt::Horizontal).toString(), QStringLiteral("Markup 6"));
    ASSERT_TRUE(window.mnuPricingColumns->isEnabled());
    window.mnuPricingColumns->trigger();
    // Column 0 stays visible beside the three listed columns although the file does not name it.
    for (int c = 0; c < 56; ++c)
        EXPECT_EQ(window.DBGrid1->isColumnHidden(c), !(c == 0 || c == 9 || c == 10 || c == 15)) << c;
    // The same action toggles back and shows all 56 columns, including 18, which mnuUnhideColumns
    // leaves hidden in the test above.
    window.mnuPricingColumns->trigger();
    for (int c = 0; c < 56; ++c)
        EXPECT_FALSE(window.DBGrid1->isColumnHidden(c)) << c;
}

TEST_F(QuickGridWindow, ActivatedFormulasRepriceAnEditedCost)
{
    Q_InvMaint window(*w.session);
    // One action has to tick Check1, enable the options menu and reveal the formula boxes.
    window.mnuActivate->trigger();
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_TRUE(window.mnuOptions->isEnabled());
    EXPECT_TRUE(window.Frame1->isVisibleTo(&window));
    // The formulas chain: an edited cost of 8 gives a net cost of 8 * 1.25 = 10, and that net cost
    // gives a second price of 10 * 1.2 = 12. The names are accepted in lower and upper case.
    window.Text4->setText(QStringLiteral("cost*1.25"));
    window.Text6->setText(QStringLiteral("NET*1.2"));
    test::saveShot(window, QStringLiteral("Q_InvMaint_formulas"));
    QAbstractItemModel* grid = window.DBGrid1->model();
    // Writing through the model triggers the repricing without a cell editor. Row 0 is item 1.
    ASSERT_TRUE(grid->setData(grid->index(0, 15), QStringLiteral("8")));
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "NetCost").toDouble(), 10);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 12);
    // Agrees with the seeded values: 50 * 0.12 = 6 for the case, and 6 / 24 = 0.25 for one unit.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Weight Cost Per Unit: $.25"));

    // Hiding the boxes keeps pricing on; deactivating stops it and keeps the texts.
    window.mnuHideFormulas->trigger();
    EXPECT_FALSE(window.Frame1->isVisibleTo(&window));
    EXPECT_TRUE(window.Check1->isChecked());
    window.mnuActivate->trigger();
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_EQ(window.Text4->text(), QStringLiteral("cost*1.25"));
    // With the formula still active, a cost of 9 would give 11.25. A net cost that stays at 10
    // proves that pricing is off.
    ASSERT_TRUE(grid->setData(grid->index(0, 15), QStringLiteral("9")));
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "NetCost").toDouble(), 10);
}

TEST_F(QuickGridWindow, ACellTypedOverIsCheckedWhenItIsLeft)
{
    Q_InvMaint window(*w.session);
    // This test types into a live cell editor, unlike those that work through the model and menus
    // alone.
    window.show();
    // The cases share one row and run in order, so each starts from what the last one left. A
    // refused entry must show the old value again: the empty price falls back to $3.00, and the
    // refused 5 in column 29 leaves 0 until 4 is accepted.
    const struct {
        int column;
        const char* typed;
        const char* message; // empty: accepted
        const char* shown;
    } cases[] = {{10, "", "Non-numeric Entry.", "$3.00"},
                 {16, "-1", "Negative Entry Not Allowed.", "$5.000"},
                 {10, "4.5", "", "$4.50"},
                 {29, "5", "Not an acceptable 'Other Tax Level' value", "0"},
                 {29, "4", "", "4"}};
    for (const auto& c : cases) {
        // Drops the messages of the previous case, so the count below belongs to this entry alone.
        w.ui.clear();
        const QModelIndex cell = window.data1->index(0, c.column);
        window.DBGrid1->setCurrentIndex(cell);
        window.DBGrid1->edit(cell);
        // The view creates its editor as a child of the viewport. An editor left over from the
        // previous case could be found here instead, which is why the loop flushes deletions
        // below.
        auto* editor = window.DBGrid1->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << c.column;
        // Empties the cell before typing. In the first case nothing is typed afterwards, so Return
        // commits an empty entry.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits through a queued call and deletes the editor later.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletions by itself, so they are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto shown = w.ui.messages();
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1u) << c.typed;
            EXPECT_EQ(shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
        } else {
            EXPECT_TRUE(shown.empty()) << c.typed;
        }
        EXPECT_EQ(window.data1->data(cell).toString(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // The database must agree with the grid: the accepted 4.5 is stored, and the refused -1 leaves
    // the net cost at 5.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "NetCost").toDouble(), 5);
}

TEST_F(QuickGridWindow, SelectAllEnablesDeleteAndClearDisablesIt)
{
    Q_InvMaint window(*w.session);
    window.mnuSelectAll->trigger();
    // selectedRows counts only rows selected across all their columns, so this also shows that
    // whole rows are chosen.
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(window.cmdDelete->isEnabled());
    window.mnuClearSelections->trigger();
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
}

TEST_F(QuickGridWindow, TheMainMenuEntryOpensIt)
{
    common::WindowRegistry registry;
    items::registerItemWindows(registry);
    const auto open = registry.handler(QStringLiteral("mnuQuick"));
    ASSERT_TRUE(open);
    // The handler gets no parent widget. The test interface records the dialog in its transcript,
    // where the window is identified by its text.
    open(nullptr, *w.session);
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Q_InvMaint"));
}

// The grid's commands on many items, with the set-up and the label port registered as fakes.
class QuickGridCommands : public QuickGridWindow
{
protected:
    void SetUp() override
    {
        // The override hides the base set-up, so it must call it or the grid would have no items.
        QuickGridWindow::SetUp();
        // Stands in for the label port: it keeps the job for inspection and reports success.
        registry.addDialog<items::RawLabelJob, bool>(
            items::rawLabelTarget, [this](QWidget*, Session&, const items::RawLabelJob& job) {
                jobs.push_back(job);
                return std::optional<bool>(true);
            });
        // Returns whatever terms holds. It is empty until a test assigns it, which acts as a
        // cancelled set-up; the input is recorded either way.
        registry.addDialog<items::MarkdownSetupInput, items::MarkdownTerms>(
            items::markdownSetupWindow,
            [this](QWidget*, Session&,
                   const items::MarkdownSetupInput& in) -> std::optional<items::MarkdownTerms> {
                setupInputs.push_back(in);
                return terms;
            });
    }
    // Adds to the current selection instead of replacing it. The Rows flag matters because
    // selectedRows ignores rows that are only partly selected.
    void selectRows(Q_InvMaint& window, std::initializer_list<int> rows)
    {
        for (int r : rows)
            window.DBGrid1->selectionModel()->select(window.data1->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Answers the label prompt: first a customer that is no number, then the given entries.
    void answerPrompt(bool historyOnly, const QString& customer, const QString& day)
    {
        // Must be installed before the action that opens the prompt. The lambda copies its
        // arguments because it runs after this function has returned.
        w.ui.onDialog([=](QObject& d) {
            auto& prompt = dynamic_cast<items::labelPrompt&>(d);
            prompt.Check1->setChecked(historyOnly);
            prompt.Text1->setText(QStringLiteral("12a"));
            // With history requested, "12a" must be refused with one message while the prompt
            // stays open for the second try. Without history this click is skipped.
            if (historyOnly) prompt.Command1->click();
            prompt.Text1->setText(customer);
            prompt.Text2->setText(day);
            prompt.Text3->setText(day);
            prompt.Command1->click();
            return prompt.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    common::WindowRegistry registry;
    std::vector<items::RawLabelJob> jobs;
    std::vector<items::MarkdownSetupInput> setupInputs;
    std::optional<items::MarkdownTerms> terms;
};

TEST_F(QuickGridCommands, DeleteGoesThroughTheSelectedItemsAndEmptiesTheSelection)
{
    // Puts item 2 on a pending order, which is what blocks its deletion below.
    test::addOrderLine(w.main(), 1, 1, 2, 1);
    Q_InvMaint window(*w.session);
    selectRows(window, {0, 1});
    ASSERT_TRUE(window.cmdDelete->isEnabled());
    test::saveShot(window, QStringLiteral("Q_InvMaint_selected"));
    // The answer is queued before the click, because the confirmation appears during it. A single
    // confirmation covers both selected items.
    w.ui.answer(Answer::Yes);
    window.cmdDelete->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Confirm Item Delete"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("There are orders pending which contain item #2\r\nItem can not be deleted!"));
    // One refusal does not stop the others: item 1 is gone and item 2 stays. The selection is
    // emptied even so.
    EXPECT_EQ(shownItems(window), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(window.cmdDelete->isEnabled());
}

TEST_F(QuickGridCommands, DeclinedDeleteChangesNothing)
{
    Q_InvMaint window(*w.session);
    selectRows(window, {0});
    w.ui.answer(Answer::No);
    window.cmdDelete->click();
    EXPECT_EQ(shownItems(window).size(), 3);
    // Answering No keeps the selection, so the command can be repeated on the same row.
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 1);
}

TEST_F(QuickGridCommands, MarkdownsNeedASelectionThenWriteAndSummarise)
{
    Q_InvMaint window(*w.session);
    window.setRegistry(&registry);
    ASSERT_TRUE(window.mnuPromotion->isEnabled());
    // With nothing selected the command must stop at the message and never reach the set-up.
    window.mnuPromotion->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No items have been selected"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Please select item(s)"));
    EXPECT_TRUE(setupInputs.empty());

    w.ui.clear();
    selectRows(window, {0, 2});
    window.mnuPromotion->trigger(); // cancelled in the set-up
    // A cancelled set-up is silent and keeps both rows selected, so the next trigger works on the
    // same items.
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 2);

    terms = items::MarkdownTerms{QDate(2027, 1, 5), QDate(2027, 1, 31), 1.25, false, true, 0, {}, 0};
    window.mnuPromotion->trigger();
    // One input from the cancelled run and one from this run; the attempt without a selection
    // added none.
    ASSERT_EQ(setupInputs.size(), 2u);
    EXPECT_EQ(setupInputs[1].fromWhere, QStringLiteral("QINV"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Process Complete"));
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral(": 1.25: Records added or modified = 2")));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Specials")).toInt(), 2);
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
}

TEST_F(QuickGridCommands, LabelsOfTheDisplayedItemsUnderTheCustomersHistory)
{
    // Gives customer 88 a history with item 3 alone, so a history filter must reduce the three
    // displayed items to one.
    w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("Item_Number"), 3},
                                                      {QStringLiteral("C_Number"), 88},
                                                      {QStringLiteral("Invoice_Date"), QDate(2024, 6, 10)}});
    Q_InvMaint window(*w.session);
    window.setRegistry(&registry);
    ASSERT_TRUE(window.mnuShelfLabels->isEnabled());
    // The day fills both ends of the range, month first, so it covers only 10 June 2024.
    answerPrompt(true, QStringLiteral("88"), QStringLiteral("06/10/2024"));
    window.mnuLabelsAll->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Customer Number"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    ASSERT_EQ(jobs.size(), 1u);
    // A label's stream ends with this line, so counting it counts the labels.
    EXPECT_EQ(jobs[0].bytes.count("P1\r\n"), 1);
    EXPECT_TRUE(jobs[0].bytes.contains("CHERRY GUM"));

    // One day later the customer has no history. The job still arrives, but its bytes are empty.
    answerPrompt(true, QStringLiteral("88"), QStringLiteral("06/11/2024"));
    window.mnuLabelsAll->trigger();
    ASSERT_EQ(jobs.size(), 2u) << "the port is opened";
    EXPECT_TRUE(jobs[1].bytes.isEmpty()) << "and nothing is sent";
}

TEST_F(QuickGridCommands, LabelsOfTheSelectedItemsOnlyAndCancelSendsNothing)
{
    Q_InvMaint window(*w.session);
    window.setRegistry(&registry);
    selectRows(window, {1});
    w.ui.onDialog([](QObject& d) {
        auto& prompt = dynamic_cast<items::labelPrompt&>(d);
        test::saveShot(prompt, QStringLiteral("labelPrompt"));
        EXPECT_EQ(prompt.Text2->text(), prompt.Text3->text()) << "today in both";
        prompt.Command2->click();
        return int(QDialog::Rejected);
    });
    window.mnuLabelsSelected->trigger();
    // Cancelling sends no job and leaves the selection for another try.
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 1);
    // Without the history option, an empty customer and empty dates are accepted. Row 1 is item 2,
    // ALMOND BAR.
    answerPrompt(false, {}, {});
    window.mnuLabelsSelected->trigger();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].bytes.count("P1\r\n"), 1);
    EXPECT_TRUE(jobs[0].bytes.contains("ALMOND BAR"));
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
}

} // namespace
} // namespace kx
