/*
 * Runs the quick-grid variants (expanded prices, reporting fields, markup, on hand) against a test
 * database that each test fills for itself. A typical test inserts rows, loads a QuickGridModel
 * with a selection and a sort order, types text through setData, and then checks the cell, the
 * stored field and the messages recorded by w.ui. Window tests build the real window from
 * w.session and press its buttons. They replace the selection dialog through a WindowRegistry, or
 * queue an answer or a dialog handler in w.ui before the click that needs it. Rows are found by
 * position, so the expected results depend on the order in which the fixtures make the items sort.
 */
#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "items/quick_grid_jobs.h"
#include "items/ui/Q_InvMaintMSA.h"
#include "items/ui/Q_InvQtyMaint.h"
#include "items/ui/variant_grid.h"
#include "items/ui/item_windows.h"
#include "items_fixture.h"
#include "support/builders.h"
#include "support/grids.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::QuickGridModel;

// Column positions of the expanded-prices grid.
constexpr int kDescription = 1, kPromo = 2, kClass = 4, kPrice12 = 14, kPrice15 = 17, kLastChange = 24;

// Samples captions at both ends and around the numbered prices, so an inserted or dropped column
// shows as a shift. The kXxx positions used by the later tests rest on the same order.
TEST(ExpandedGridColumns, TwentyFiveInTheirOrder)
{
    // Binding a reference to a member is sound whether the function returns a lasting object or a
    // temporary, because a temporary's life is extended to that of the reference.
    const auto& columns = items::expandedGridVariant().columns;
    // Fatal on purpose: the checks below index up to position 24 and would read past the end of a
    // shorter list.
    ASSERT_EQ(columns.size(), 25u);
    // The trailing blanks in some captions are part of the expected text, because the comparison
    // is exact.
    const std::pair<int, const char*> captions[] = {{0, "Item #"},        {2, "Promo"},
                                                    {8, "Price 1  "},     {12, "Price 10"},
                                                    {21, "Price 19"},     {22, "Base Cost "},
                                                    {23, "Net Cost "},    {kLastChange, "Last Price Change"}};
    for (const auto& [i, caption] : captions)
        EXPECT_EQ(columns[i].caption, QString::fromLatin1(caption)) << i;
    // Position 24 is the last-change date, which a price edit stamps itself, so it is not open to
    // typing.
    for (int locked : {0, 2, 24})
        EXPECT_TRUE(columns[locked].locked) << locked;
    EXPECT_EQ(columns[22].format, QStringLiteral("Currency")) << "two decimals here";
}

// A flag string is read by position: character i stands for column i, '0' hides it and '1' shows
// it. The result has one entry for each of the grid's columns, however long the string is.
TEST(GridColumnFlags, EachGridCountsItsOwnPositions)
{
    const QString thirdOff = QStringLiteral("110111111111111111111");
    // The single '0' is the third character, so column 2 is hidden. The count of one also proves
    // that the columns beyond the end of the string stay visible.
    const auto expanded = items::flaggedHidden(thirdOff, 25);
    EXPECT_TRUE(expanded[kPromo]);
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), true), 1);
    // Position 20 is the last one that a flag can hide: the same run of zeros leaves column 21
    // visible. The ten-character string further down is ignored as a whole, so even its first '0'
    // hides nothing.
    EXPECT_TRUE(items::flaggedHidden(QStringLiteral("00000000000000000000000"), 25)[20]);
    EXPECT_FALSE(items::flaggedHidden(QStringLiteral("00000000000000000000000"), 25)[21]);
    EXPECT_FALSE(items::flaggedHidden(QStringLiteral("0000000000"), 25)[0]) << "20 characters or fewer";
}

// Three items, two with an expanded-price row.
class ExpandedGrid : public ::testing::Test
{
protected:
    // Item 8 gets no expanded-price row, which lets the tests tell a missing price row from a
    // missing item.
    void SetUp() override
    {
        // Sequence is 10 - n, so items 7, 8 and 9 get 3, 2 and 1. Sorting by number gives 9 before
        // 7 and sorting by description gives 7 before 9, so the two orders cannot be confused.
        for (int n : {7, 8, 9})
            test::addItem(w.main(), n, QStringLiteral("ITEM %1").arg(n),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Sequence"), 10 - n}});
        for (int n : {7, 9})
            w.main().insert(QStringLiteral("Inventory_ExpandPrice"),
                            {{QStringLiteral("Item_Number"), n}, {QStringLiteral("Price12"), 1.5}});
        // A fixed clock makes the stamped change date predictable.
        model.setToday([] { return QDate(2026, 12, 19); });
    }
    // Runs the query again with an empty selection. Changes made directly in the database are not
    // expected in the model until this is called.
    void load(items::QuickGridSort sort = items::QuickGridSort::SortNumber)
    {
        model.load({}, items::quickGridOrder(sort, std::nullopt));
    }
    // Types into row 0, whatever item is there, so the test must first load with a sort that puts
    // the wanted item on top. The result is that of setData, which is not the same as "the value
    // was stored"; see the class rule test.
    bool type(int column, const char* text)
    {
        return model.setData(model.index(0, column), QString::fromLatin1(text));
    }
    // Reads the price table directly, so the check does not depend on what the model holds. The
    // field name is put into the SQL text because a column name cannot be bound as a parameter;
    // the item number is bound.
    QVariant expanded(std::int32_t item, const char* field)
    {
        return w.main().scalar(QStringLiteral("SELECT %1 FROM Inventory_ExpandPrice WHERE Item_Number = :n")
                                   .arg(QString::fromLatin1(field)),
                               {{QStringLiteral(":n"), item}});
    }

    test::TestWorld w;
    // Must stay below w: members are built in declaration order, and the model is built from w's
    // database and messages.
    QuickGridModel model{w.main(), w.ui, items::expandedGridVariant()};
};

TEST_F(ExpandedGrid, OnlyItemsWithAnExpandedRowShow)
{
    // By number: item 9 has sequence 1 and item 7 has sequence 3. Item 8 would stand between them
    // if items without a price row were shown.
    load();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.itemNumberAt(0), 9) << "by sort number";
    EXPECT_EQ(model.itemNumberAt(1), 7);
    EXPECT_TRUE(model.data(model.index(0, kPromo)).toString().isEmpty());
    EXPECT_EQ(model.data(model.index(0, kPrice12)).toString(), QStringLiteral("$1.50"));
    load(items::QuickGridSort::Alphabetic);
    EXPECT_EQ(model.itemNumberAt(0), 7);
    // The items themselves remain, so the empty grid shows that the price row decides whether an
    // item appears.
    w.main().execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice"));
    load();
    EXPECT_EQ(model.rowCount(), 0);
}

// One grid row spans two tables: Price15 goes to Inventory_ExpandPrice, while the description and
// the change date go to Inventory. The test follows one edit into each table.
TEST_F(ExpandedGrid, AnExpandedPriceIsStoredInItsRowAndStampsTheItemsDate)
{
    load(items::QuickGridSort::Alphabetic); // item 7 first
    EXPECT_TRUE(type(kPrice15, "3.25"));
    EXPECT_DOUBLE_EQ(expanded(7, "Price15").toDouble(), 3.25);
    // Compares the first ten characters, so a time part after the date does not matter.
    EXPECT_EQ(test::itemField(w, 7, "Date_LastChange").toString().left(10), QStringLiteral("2026-12-19"));
    EXPECT_EQ(model.data(model.index(0, kLastChange)).toString(), QStringLiteral("12/19/2026"));
    EXPECT_TRUE(type(kDescription, "ITEM SEVEN"));
    EXPECT_EQ(test::itemField(w, 7, "Description").toString(), QStringLiteral("ITEM SEVEN"));
    EXPECT_TRUE(w.ui.messages().empty());
}

// Two kinds of refusal differ in what setData returns. A write that fails gives false, while a
// value turned down by a rule gives true along with its message. In both cases the old value stays
// and no change date is stamped.
TEST_F(ExpandedGrid, OnlyTheClassRuleAppliesAndTheWriteRefusesWhatAFieldCannotHold)
{
    load(items::QuickGridSort::Alphabetic);
    EXPECT_FALSE(type(kPrice12, "abc"));
    // True here does not mean stored: 0 lies outside 1 to 999, and Price_Class is still 1 below.
    EXPECT_TRUE(type(kClass, "0"));
    // Fatal, because the next lines index both messages. They are in the order of the two edits.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Acceptable values: 1 to 999."));
    EXPECT_DOUBLE_EQ(expanded(7, "Price12").toDouble(), 1.5);
    EXPECT_EQ(model.data(model.index(0, kPrice12)).toString(), QStringLiteral("$1.50"));
    EXPECT_EQ(test::itemField(w, 7, "Price_Class").toInt(), 1);
    EXPECT_TRUE(test::itemField(w, 7, "Date_LastChange").isNull());
}

// Another workstation removes the row being edited: the price reaches no row, so the edit fails like
// any other write, and the item's date is not stamped for a price that was never stored.
TEST_F(ExpandedGrid, APriceWhoseRowWasRemovedMeanwhileFailsAndStampsNoDate)
{
    load(items::QuickGridSort::Alphabetic); // item 7 first
    // Taken before the row is deleted, so the last check can show that the failed edit left the
    // displayed text alone.
    const QString before = model.data(model.index(0, kPrice15)).toString();
    w.main().execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice WHERE Item_Number = 7"));
    EXPECT_FALSE(type(kPrice15, "3.25"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    EXPECT_TRUE(test::itemField(w, 7, "Date_LastChange").isNull());
    EXPECT_EQ(model.data(model.index(0, kPrice15)).toString(), before) << "the old value stays";
}

// Adds nothing to the fixture; it gives the window test a suite name of its own on the same three
// items. The window fills its own data1, so the inherited model plays no part there.
class ExpandedGridWindow : public ExpandedGrid
{
};

TEST_F(ExpandedGridWindow, OpensByTheMenuEntryWithItsFlagsAndReReadsAfterTheSelection)
{
    // Leaves a single settings row, so the flags inserted next are the ones found. This has to
    // come before the window is built, because the column flags are checked without any further
    // action.
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    w.main().insert(QStringLiteral("Settings"), {{QStringLiteral("Text06"), QStringLiteral("110111111111111111111")}});
    common::WindowRegistry registry;
    items::registerItemWindows(registry);
    ASSERT_TRUE(registry.handler(QStringLiteral("mnuQuickExpanded")));
    std::vector<QString> modes;
    std::optional<items::QuickGridSelection> answer;
    // Stands in for the selection window: it notes the mode it was opened with and returns
    // whatever answer holds at that moment, with no real dialog to wait for.
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow, [&](QWidget*, Session&, const items::GridSelectInput& in) {
            modes.push_back(in.fromWhere);
            return answer;
        });

    items::Q_InvMaintExpanded window(*w.session);
    // The registry is declared before the window and so outlives it, which the stored pointer
    // relies on.
    window.setRegistry(&registry);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory Maintenance - EXPANDED PRICES"));
    EXPECT_TRUE(window.optNumber->isChecked());
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(kPromo));
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(kDescription));
    EXPECT_EQ(window.data1->rowCount(), 2);
    test::saveShot(window, QStringLiteral("Q_InvMaintExpanded"));

    // Changed behind the window's back: the drop from 2 rows to 1 after the click can come only
    // from reading again.
    w.main().execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice WHERE Item_Number = 9"));
    window.Command1->click(); // closed without OK: same selection, read again
    EXPECT_EQ(window.data1->rowCount(), 1);
    answer = items::QuickGridSelection{};
    // The items all have Price_Class 1, so a range from 5 to 5 matches none of them.
    answer->class1 = answer->class2 = 5;
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 0);
    // Two entries, one for each click, whether or not the dialog gave an answer.
    EXPECT_EQ(modes, (std::vector<QString>{QStringLiteral("QEXPANDED"), QStringLiteral("QEXPANDED")}));
}

// The reporting-fields grid's cells: items per unit and NACS unit have their rules.
TEST(ReportingGrid, CellsPassTheReportingFieldRulesAndAreSaved)
{
    test::TestWorld w;
    // Starts from an accepted unit "E", so the "B" found after the loop must have been typed.
    test::addItem(w.main(), 7, QStringLiteral("SMOKES"),
                  {{QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Price_Class"), 1},
                   {QStringLiteral("Cig_Sticks"), 20},
                   {QStringLiteral("NACS_Unit"), QStringLiteral("E")}});
    QuickGridModel model{w.main(), w.ui, items::reportingGridVariant()};
    ASSERT_EQ(model.columnCount(), 16);
    model.load({}, items::quickGridOrder(items::QuickGridSort::SortNumber, std::nullopt));
    ASSERT_EQ(model.rowCount(), 1);
    constexpr int kItemsPerUnit = 4, kNacsUnit = 14;
    // The zero rule looks at the trimmed text and not at the number: " 0 " is refused, but "00"
    // passes. The unit rule also trims, so " B " passes, yet it is case-sensitive and refuses "b".
    const struct {
        int column;
        const char *typed, *message; // empty message: accepted
    } cases[] = {
        {kItemsPerUnit, " 0 ", "Invalid 'Items / Unit'. Zero entry not allowed."},
        {kItemsPerUnit, "00", ""},
        {kNacsUnit, "b", "Invalid NACS Unit (C, B or E)"},
        {kNacsUnit, " B ", ""},
    };
    for (const auto& c : cases) {
        // Clears the messages of the previous case; otherwise a refusal would still be there when
        // an accepted value is checked.
        w.ui.clear();
        // The result is ignored because a rule refusal can return true. The messages decide
        // whether the value was accepted.
        model.setData(model.index(0, c.column), QString::fromLatin1(c.typed));
        const QString expected = QString::fromLatin1(c.message);
        if (expected.isEmpty())
            EXPECT_TRUE(w.ui.messages().empty()) << c.typed;
        else
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.typed;
        if (!expected.isEmpty()) { EXPECT_EQ(w.ui.messages()[0].text, expected); }
    }
    // The last accepted unit is what remains. Trimming keeps the check independent of blanks
    // around the stored text.
    EXPECT_EQ(test::itemField(w, 7, "NACS_Unit").toString().trimmed(), QStringLiteral("B"));
    model.setData(model.index(0, kItemsPerUnit), QStringLiteral("1234567"));
    EXPECT_FALSE(w.ui.messages().empty()) << "seven characters are refused";
}

// Column positions of the markup grid.
constexpr int kP1Value = 6, kP1Pct = 7, kP3Value = 10, kP3Pct = 11;

TEST(MarkupGridColumns, EighteenWithTheirFlagsByPosition)
{
    // The value and percent columns come in pairs, so a shift by one would swap a number with a
    // yes/no flag. The two columns are therefore checked by caption, field and format.
    const auto& columns = items::markupGridVariant().columns;
    ASSERT_EQ(columns.size(), 18u);
    EXPECT_EQ(columns[kP1Value].caption, QStringLiteral("P1 Value"));
    EXPECT_EQ(columns[kP3Pct].caption, QStringLiteral("P3 %"));
    EXPECT_EQ(columns[17].field, QStringLiteral("P06PCT"));
    EXPECT_EQ(columns[kP3Pct].format, QStringLiteral("Yes/No"));
    // Character 1 is column 0: the seventh stands for "P1 Value", the eighth for "P1 %".
    const auto seventh = items::flaggedHidden(QStringLiteral("111111011111111111111"), 18);
    EXPECT_TRUE(seventh[kP1Value]);
    EXPECT_FALSE(seventh[kP1Pct]);
    EXPECT_TRUE(items::flaggedHidden(QStringLiteral("111111101111111111111"), 18)[kP1Pct]);
}

// One item with a known markup and a percent flag of No, so a refused edit can be told from one
// that stored something.
class MarkupGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::addItem(w.main(), 7, QStringLiteral("WIDGET"),
                      {{QStringLiteral("Sales_Category"), 2},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("P03PCT"), 0},
                       {QStringLiteral("P03MU"), 12.5}});
        model.load({}, items::quickGridOrder(items::QuickGridSort::SortNumber, std::nullopt));
        // A fatal failure in SetUp keeps the test body from running, so no test types into a row
        // that is not there.
        ASSERT_EQ(model.rowCount(), 1);
    }
    // Types into row 0, the fixture's single item.
    bool type(int column, const char* text)
    {
        return model.setData(model.index(0, column), QString::fromLatin1(text));
    }

    test::TestWorld w;
    // Built from w, so it must stay declared after it.
    QuickGridModel model{w.main(), w.ui, items::markupGridVariant()};
};

TEST_F(MarkupGrid, PercentFlagsAreTypedAsZeroOrOneAndAMarkupTakesOnlyNumbers)
{
    // A yes/no flag is edited as "0" or "1", whatever number the table uses for yes.
    EXPECT_EQ(model.data(model.index(0, kP3Pct), Qt::EditRole).toString(), QStringLiteral("0"));
    EXPECT_TRUE(type(kP3Pct, "1"));
    // Tests for nonzero and not for 1, because yes may be stored as another number; the on-hand
    // fixture writes -1 for one.
    EXPECT_NE(test::itemField(w, 7, "P03PCT").toInt(), 0);
    EXPECT_EQ(model.data(model.index(0, kP3Pct), Qt::EditRole).toString(), QStringLiteral("1"));
    EXPECT_TRUE(type(kP3Pct, "0"));
    EXPECT_EQ(test::itemField(w, 7, "P03PCT").toInt(), 0);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_FALSE(type(kP3Value, "abc"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    // The refused text changes neither the table nor the cell: both still give the fixture's 12.5.
    EXPECT_DOUBLE_EQ(test::itemField(w, 7, "P03MU").toDouble(), 12.5);
    EXPECT_EQ(model.data(model.index(0, kP3Value), Qt::EditRole).toString(), QStringLiteral("12.5"));
}

// A yes/no cell takes 0 or 1: a letter typed there (a "y" meant as yes) must not store No.
TEST_F(MarkupGrid, ALetterInAPercentFlagIsRefusedByTheWriteAndKeepsTheFlag)
{
    // The flag must be yes first. With the fixture's 0, a letter wrongly stored as No would leave
    // the value unchanged and go unnoticed.
    ASSERT_TRUE(type(kP3Pct, "1"));
    // "1a" begins with a valid digit, so it shows that the whole text must be a number.
    for (const char* typed : {"y", "abc", "1a"}) {
        w.ui.clear();
        EXPECT_FALSE(type(kP3Pct, typed)) << typed;
        ASSERT_EQ(w.ui.messages().size(), 1u) << typed;
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
        EXPECT_NE(test::itemField(w, 7, "P03PCT").toInt(), 0) << typed;
        EXPECT_EQ(model.data(model.index(0, kP3Pct), Qt::EditRole).toString(), QStringLiteral("1"));
    }
}

TEST_F(MarkupGrid, TheWindowKeepsTheChosenDescriptionAcrossSortsAndEmptiesItBeforeTheSelection)
{
    test::addItem(w.main(), 8, QStringLiteral("GADGET"),
                  {{QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Price_Class"), 1}});
    common::WindowRegistry registry;
    std::vector<QString> startedWith;
    std::optional<items::QuickGridSelection> answer = items::QuickGridSelection{};
    // Matches WIDGET but not GADGET, so the row count tells whether the condition is in force.
    answer->descriptionStart = QStringLiteral("WID");
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow, [&](QWidget*, Session&, const items::GridSelectInput& in) {
            // Notes the description that the dialog is given to start with, which shows whether
            // the window emptied it beforehand.
            startedWith.push_back(in.current.descriptionStart);
            return answer;
        });
    items::Q_InvMaintMU window(*w.session);
    window.setRegistry(&registry);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory Maintenance - ITEM MARKUP FIELDS"));
    EXPECT_EQ(window.data1->rowCount(), 2);
    test::saveShot(window, QStringLiteral("Q_InvMaintMU"));
    // The answer narrows the grid from 2 rows to 1.
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 1);
    window.optAlpha->click();
    EXPECT_EQ(window.data1->rowCount(), 1) << "the description condition stays";
    // The condition was emptied before the dialog opened, so closing without OK brings both items
    // back instead of keeping "WID". Other parts of the selection are not tested here.
    answer.reset(); // closed without OK
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 2);
    // The second entry matters: "WID" was in force just before that click, yet the dialog still
    // started empty.
    EXPECT_EQ(startedWith, (std::vector<QString>{QString(), QString()}));
}

TEST_F(MarkupGrid, TheWindowStoresTheCellBeingTypedAndReadsItsRowsAgainAsItCloses)
{
    items::Q_InvMaintMU window(*w.session);
    // The window must be shown and active, because QApplication::focusWidget() gives nothing for
    // an inactive one and the check on the editor below would fail.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.data1->rowCount(), 1);
    // Added after the window read its rows, so item 8 can appear only if the window reads again.
    test::addItem(w.main(), 8, QStringLiteral("GADGET"),
                  {{QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Price_Class"), 1}});
    window.DBGrid1->setCurrentIndex(window.data1->index(0, kP3Value));
    window.DBGrid1->edit(window.DBGrid1->currentIndex());
    // The view creates its cell editors as children of the viewport, so the open one is found
    // there.
    auto* editor = window.DBGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Only changes the text in the editor; nothing has been handed to the model yet.
    editor->setText(QStringLiteral("7.5"));
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // click() does not move the keyboard focus, so the editor is not committed by losing it. The
    // 7.5 in the table therefore shows that the button's own handling stores the open cell.
    window.cmdOK->click();
    EXPECT_DOUBLE_EQ(test::itemField(w, 7, "P03MU").toDouble(), 7.5);
    EXPECT_EQ(window.data1->rowCount(), 2);
}

// Items with and without order lines, one inactive.
class OnHandView : public ::testing::Test
{
protected:
    // Gives one item for each case: 1 has two order lines, 2 has one, 3 has an order line but no
    // on-hand figure, and 4 is inactive with no orders.
    void SetUp() override
    {
        // An empty QVariant leaves the on-hand figure null, which is a different case from 0.
        auto item = [&](int n, const char* d, QVariant onHand, bool inactive = false) {
            test::addItem(w.main(), n, QString::fromLatin1(d),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Inventory_Onhand"), onHand},
                           {QStringLiteral("I_Inactive"), inactive ? -1 : 0}});
        };
        item(1, "CANDY", 20.0);
        item(2, "BEANS", 4.0);
        item(3, "ZIPPO", QVariant());
        item(4, "OLD STOCK", 9.0, true);
        // Gives each line an order number of its own (100, 101, 102, 103), since all of them use
        // line number 1.
        int line = 0;
        // The first element fixes the pair type for the braces that follow. The quantities add up
        // to 5 + 3 = 8 for item 1, 1 for item 2 and 2 for item 3.
        for (const auto& [n, qty] : {std::pair{1, 5.0}, {1, 3.0}, {3, 2.0}, {2, 1.0}})
            w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 100 + line++},
                                                             {QStringLiteral("Line_Number"), 1},
                                                             {QStringLiteral("Item_Number"), n},
                                                             {QStringLiteral("Quantity_Ordered"), qty}});
    }
    // The column goes with QuickGridSort::Column; the other calls leave it empty.
    void load(items::QuickGridSelection s, items::QuickGridSort sort = items::QuickGridSort::Alphabetic,
              std::optional<int> column = std::nullopt)
    {
        model.load(s, items::quickGridOrder(items::onHandGridVariant(), sort, column));
    }
    // Has the same name as the namespace, yet items:: still works inside the class, because lookup
    // before :: ignores functions.
    std::vector<int> items() const
    {
        std::vector<int> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out.push_back(model.itemNumberAt(r));
        return out;
    }
    // Finds the row by item number, so the check holds in any sort order. "?" marks an item that
    // is not loaded, which keeps it apart from a cell that is really empty.
    QString cell(int item, int column) const
    {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.itemNumberAt(r) == item) return model.data(model.index(r, column)).toString();
        return QStringLiteral("?");
    }

    test::TestWorld w;
    // Built from w, so it must stay declared after it.
    QuickGridModel model{w.main(), w.ui, items::onHandGridVariant()};
};

// Available is worked out row by row: 20 - 8 = 12, 4 - 1 = 3 and 9 - 0 = 9. Without order lines
// pending reads "0" and not blank, but an unknown on-hand figure leaves available blank even
// though 2 are pending.
TEST_F(OnHandView, PendingSumsEveryOrderLineAndAvailableIsOnHandLessPending)
{
    load({});
    const struct {
        int item;
        const char *pending, *available;
    } cases[] = {{1, "8", "12"}, {2, "1", "3"}, {3, "2", ""}, {4, "0", "9"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.item, items::onhandcol::Pending), QString::fromLatin1(c.pending)) << c.item;
        EXPECT_EQ(cell(c.item, items::onhandcol::Available), QString::fromLatin1(c.available)) << c.item;
    }
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(OnHandView, StatusListAndAvailableColumnSort)
{
    items::QuickGridSelection s;
    s.status = items::QuickGridSelection::ActiveOnly;
    load(s);
    // Alphabetic: BEANS, CANDY, ZIPPO. OLD STOCK is left out as inactive.
    EXPECT_EQ(items(), (std::vector<int>{2, 1, 3}));
    s.status = items::QuickGridSelection::InactiveOnly;
    load(s);
    EXPECT_EQ(items(), (std::vector<int>{4}));
    s.status = items::QuickGridSelection::AllItems;
    load(s, items::QuickGridSort::Column, items::onhandcol::Available);
    // An item without on hand has no available figure; where it sorts is the engine's.
    std::vector<int> known;
    for (int n : items())
        if (n != 3) known.push_back(n);
    // Ascending by available: 3, 9 and 12 for items 2, 4 and 1. A sort of the figures as text
    // would put "12" first.
    EXPECT_EQ(known, (std::vector<int>{2, 4, 1}));
    // No item has class 7, so the range is empty although every status is let through.
    s.class1 = s.class2 = 7;
    load(s);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(OnHandView, TheWindowOpensOnActiveItemsByColumnSelectAndCountsItsRows)
{
    items::Q_InvQtyMaint window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory (On Hand) View"));
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_EQ(window.Combo4->currentText(), QStringLiteral("Active Items Only"));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(items::onhandcol::AltItemNumber));
    // Four items exist; the inactive one is left out from the start.
    EXPECT_EQ(window.data1->rowCount(), 3);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 3"));
    test::saveShot(window, QStringLiteral("Q_InvQtyMaint"));

    // Selecting "Available" re-sorts at once: on hand less pending, then description.
    window.DBGrid1->selectColumn(items::onhandcol::Available);
    std::vector<int> known; // an item without on hand sorts where its engine puts unknowns
    for (int r = 0; r < window.data1->rowCount(); ++r)
        if (window.data1->itemNumberAt(r) != 3) known.push_back(window.data1->itemNumberAt(r));
    // Item 2 has 3 available and item 1 has 12. Item 4 is missing because the list still shows
    // active items.
    EXPECT_EQ(known, (std::vector<int>{2, 1}));
    // The third entry leaves the one inactive item once Command1 reads again.
    window.Combo4->setCurrentIndex(2);
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 1"));
    window.Text10->setText(QStringLiteral("NOTHING LIKE IT"));
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 0"));
    // AltItemNumber was hidden when the window opened, so this shows that hidden defaults are
    // brought back as well.
    window.unhideAllColumns();
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(items::onhandcol::AltItemNumber));
}

TEST_F(OnHandView, ExtendedDescriptionsHideTheDescriptionAndAreMatched)
{
    // Gives each item an extended text that differs from its description, for example "EXT BEANS"
    // for "BEANS".
    w.main().execute(QStringLiteral("UPDATE Inventory SET MSA_Description = 'EXT ' || Description"));
    // Set before the window is built, since the choice of description column is checked straight
    // after it opens.
    w.session->settings.msaDescriptionOnLines = true;
    items::Q_InvQtyMaint window(*w.session);
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(items::onhandcol::Description));
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(items::onhandcol::DescriptionExt));
    // Matches "EXT BEANS" alone. No plain description begins with EXT, so a count of 1 proves that
    // the extended text is searched.
    window.Text10->setText(QStringLiteral("EXT B"));
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 1"));
}

// ---- The reporting-fields grid's batch panel

TEST(ReportingBatch, ThePanelsChecksInTheirOrderAndTheValuesWritten)
{
    using Entry = items::ReportingFieldsEntry;
    // Builds an entry in one expression, so that the entries can be const and can be written
    // inside a call.
    auto with = [](auto set) {
        Entry e;
        set(e);
        return e;
    };
    const Entry nothing;
    const Entry none = with([](Entry& e) { e.project = QStringLiteral("None"); });
    const Entry noneAnd12a = with([](Entry& e) {
        e.project = QStringLiteral("None");
        e.itemsPerUnit = QStringLiteral("12a");
    });
    const Entry letters = with([](Entry& e) { e.itemsPerUnit = QStringLiteral("12a"); });
    // A field that has been given a value counts as chosen even when it is blank: the refusal is
    // about the number and not about missing fields.
    const Entry blank = with([](Entry& e) { e.itemsPerUnit = QStringLiteral(" "); });
    // The checks run in the order items, fields, project, items per unit, and the first failure
    // wins. The entries with two faults prove it: zero items with project "None" reports the
    // items, and "None" with "12a" reports the project.
    const struct {
        int items;
        Entry entry;
        const char *text, *title;
    } refusals[] = {
        {0, nothing, "Please select item(s) to update", "No items selected"},
        {0, none, "Please select item(s) to update", "No items selected"},
        {2, nothing, "Please select field(s) to update", "No fields selected"},
        {2, none, "Please select a Project ID", "Invalid Entry"},
        {2, noneAnd12a, "Please select a Project ID", "Invalid Entry"},
        {2, letters, "Items per unit: Non-numeric entry", "Invalid Entry"},
        {2, blank, "Items per unit: Non-numeric entry", "Invalid Entry"},
    };
    for (const auto& r : refusals) {
        const auto got = items::reportingFieldValues(r.items, r.entry);
        ASSERT_TRUE(std::holds_alternative<items::BatchRefusal>(got)) << r.text;
        EXPECT_EQ(std::get<items::BatchRefusal>(got).text, QString::fromLatin1(r.text));
        EXPECT_EQ(std::get<items::BatchRefusal>(got).title, QString::fromLatin1(r.title));
    }
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Blanks around the number
    // are ignored.
    const struct {
        const char* typed;
        int stored;
    } perUnit[] = {{"7", 7}, {"2.5", 2}, {"3.5", 4}, {" 12 ", 12}};
    for (const auto& c : perUnit) {
        const auto got = items::reportingFieldValues(
            1, with([&](Entry& e) { e.itemsPerUnit = QString::fromLatin1(c.typed); }));
        // std::get throws if the value was refused, so an unexpected refusal fails the test here.
        // The reference is good as long as got lives.
        const auto& fields = std::get<QHash<QString, QVariant>>(got);
        // Just the chosen field is returned, so an update cannot touch the others.
        ASSERT_EQ(fields.size(), 1) << c.typed;
        EXPECT_EQ(fields.value(QStringLiteral("Cig_Sticks")).toInt(), c.stored) << c.typed;
    }
    // Held by value and not by reference, because the variant it comes from is a temporary that
    // ends with this statement.
    const auto texts = std::get<QHash<QString, QVariant>>(items::reportingFieldValues(1, with([](Entry& e) {
        e.msaCode = QStringLiteral(" X ");
        e.nacs = QStringLiteral(" AB1 ");
        e.project = QStringLiteral("PI");
    })));
    // The MSA code keeps its surrounding blanks, while NACS is trimmed.
    EXPECT_EQ(texts.value(QStringLiteral("MSA_Category_Code")).toString(), QStringLiteral(" X "));
    EXPECT_EQ(texts.value(QStringLiteral("NACS")).toString(), QStringLiteral("AB1"));
    EXPECT_EQ(texts.value(QStringLiteral("Project_Identifier")).toString(), QStringLiteral("PI"));
}

// Five items with reporting fields of their own, in sort order 1 to 5.
class ReportingFields : public ::testing::Test
{
protected:
    // The sequence, the description, NACS and Cig_Sticks each put the five items in a different
    // order, so a sort by the wrong field shows up.
    void SetUp() override
    {
        const char* nacs[] = {"N5", "N1", "N4", "N2", "N3"};
        const int sticks[] = {20, 10, 40, 30, 50};
        // The letter is 'F' - n: item 1 is "ITEM E" and item 5 is "ITEM A", so descriptions run
        // against the item numbers.
        for (int n = 1; n <= 5; ++n)
            test::addItem(w.main(), n, QStringLiteral("ITEM %1").arg(QChar(QLatin1Char('F' - n))),
                          {{QStringLiteral("Sales_Category"), 1},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Sequence"), n},
                           {QStringLiteral("Project_Identifier"), QStringLiteral("US")},
                           {QStringLiteral("MSA_Category_Code"), QStringLiteral("OLD")},
                           {QStringLiteral("Cig_Sticks"), sticks[n - 1]},
                           {QStringLiteral("NACS"), QString::fromLatin1(nacs[n - 1])},
                           {QStringLiteral("NACS_Unit"), QStringLiteral("E")}});
    }
    // Values come in item order, so index 1 is item 2. They are trimmed, which hides blanks around
    // a value; a check on blanks has to read the field itself.
    QStringList column(const char* field)
    {
        QStringList out;
        const QString sql = QStringLiteral("SELECT %1 FROM Inventory ORDER BY Item_Number");
        for (const db::Row& r : w.main().rows(sql.arg(QString::fromLatin1(field))))
            out << r.values().front().toString().trimmed();
        return out;
    }
    // Item numbers in the order of the window's rows, which is how the tests see a sort.
    std::vector<int> shown(const items::Q_InvMaintMSA& window) const
    {
        std::vector<int> out;
        for (int r = 0; r < window.data1->rowCount(); ++r)
            out.push_back(window.data1->itemNumberAt(r));
        return out;
    }

    test::TestWorld w;
};

TEST_F(ReportingFields, AConfirmedUpdateWritesEveryItemOrNone)
{
    items::ReportingFieldsEntry entry;
    entry.nacsUnit = QStringLiteral("B");
    const std::vector<std::int32_t> all{1, 2, 3, 4, 5};
    // The answer is queued before the call, because the question is asked while
    // updateReportingFields runs.
    w.ui.answer(Answer::No);
    EXPECT_EQ(items::updateReportingFields(w.main(), w.ui, all, entry), items::BatchOutcome::Declined);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Are you sure that you want to update these selected items?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Item Update"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::YesNo);
    // No is the default, so confirming an update takes a deliberate choice.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(column("NACS_Unit"), QStringList(5, QStringLiteral("E")));

    // Makes the update of item 3 fail, in the middle of the list, so that a partial write would be
    // visible.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Item_Number = 3"));
    w.ui.answer(Answer::Yes);
    // A failed write comes out as an exception and not as a BatchOutcome, so a caller has to
    // handle both.
    EXPECT_THROW(items::updateReportingFields(w.main(), w.ui, all, entry), Error);
    EXPECT_EQ(column("NACS_Unit"), QStringList(5, QStringLiteral("E"))) << "the third failed: none changed";
    test::allowWrites(w.main());

    w.ui.answer(Answer::Yes);
    // With items 2 and 4 named, items 1, 3 and 5 show that the rows outside the list keep their
    // "E".
    EXPECT_EQ(items::updateReportingFields(w.main(), w.ui, {2, 4}, entry), items::BatchOutcome::Written);
    EXPECT_EQ(column("NACS_Unit"), (QStringList{"E", "B", "E", "B", "E"}));
    EXPECT_EQ(column("NACS"), (QStringList{"N5", "N1", "N4", "N2", "N3"})) << "nothing else changes";
    EXPECT_EQ(column("MSA_Category_Code"), QStringList(5, QStringLiteral("OLD")));
}

TEST_F(ReportingFields, TheWindowUpdatesTheSelectedRowsAndKeepsThemOnNo)
{
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    // Flags of '0' would hide the first columns in a grid that used them, so column 0 being
    // visible proves that they are not applied here.
    w.main().insert(QStringLiteral("Settings"), {{QStringLiteral("Text06"), QString(21, QLatin1Char('0'))}});
    items::Q_InvMaintMSA window(*w.session);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Quick Inventory Maintenance - MSA / NACS Reporting Fields"));
    EXPECT_TRUE(window.optNumber->isChecked());
    EXPECT_EQ(window.cboProject->currentText(), QStringLiteral("None"));
    EXPECT_EQ(window.Combo3->currentText(), QStringLiteral("C"));
    for (QCheckBox* c : {window.Check1, window.Check2, window.Check3, window.Check4, window.Check5})
        EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(0)) << "the settings' column flags are not this grid's";
    EXPECT_EQ(shown(window), (std::vector<int>{1, 2, 3, 4, 5}));
    test::saveShot(window, QStringLiteral("Q_InvMaintMSA"));

    // Nothing is selected, so the refusal is the single message and the confirmation question is
    // never asked.
    window.Command4->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No items selected"));

    // Rows 1 and 3 hold items 2 and 4 in the opening order.
    test::addToSelection(window.DBGrid1, 1);
    test::addToSelection(window.DBGrid1, 3);
    // Check4 goes with Text1 (NACS) and Check2 with Text2 (MSA code); the numbers of box and text
    // do not match.
    window.Check4->setChecked(true);
    window.Text1->setText(QStringLiteral(" AB1 "));
    window.Check2->setChecked(true);
    window.Text2->setText(QStringLiteral(" X "));
    w.ui.clear();
    w.ui.answer(Answer::No);
    window.Command4->click();
    // The rows stay selected after No, so the second click below needs no new selection.
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(column("NACS")[1], QStringLiteral("N1"));

    w.ui.answer(Answer::Yes);
    window.Command4->click();
    // A written update clears the selection, unlike No or a failure.
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(column("NACS"), (QStringList{"N5", "AB1", "N4", "AB1", "N3"}));
    // Read directly because column() trims, which would hide the blanks being checked.
    const QVariant msa =
        w.main().scalar(QStringLiteral("SELECT MSA_Category_Code FROM Inventory WHERE Item_Number = 2"));
    EXPECT_EQ(msa.toString(), QStringLiteral(" X ")) << "the MSA code keeps its blanks";
    constexpr int kNacsId = 13;
    // Row 1 is item 2; its cell shows the trimmed value that was stored.
    EXPECT_EQ(window.data1->data(window.data1->index(1, kNacsId)).toString(), QStringLiteral("AB1"))
        << "read again";

    // "Select All" takes every row; a failure on one of them changes none and keeps them selected.
    window.Check2->setChecked(false);
    window.Check4->setChecked(false);
    window.Check3->setChecked(true);
    window.Text3->setText(QStringLiteral("3.5"));
    window.Command3->click();
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 5);
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Item_Number = 3"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command4->click();
    // The first message is the question and the second is the error. The window turns the
    // exception from the update into a message.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_TRUE(w.ui.messages()[1].title.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(column("Cig_Sticks"), (QStringList{"20", "10", "40", "30", "50"}));
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 5);
    test::allowWrites(w.main());
    // The selection survived the failure, so the retry needs just a new answer and another click.
    // "3.5" is stored as 4 for all five items.
    w.ui.answer(Answer::Yes);
    window.Command4->click();
    EXPECT_EQ(column("Cig_Sticks"), QStringList(5, QStringLiteral("4")));
    window.Command3->click();
    // Command2 drops the selection that Command3 has just made again.
    window.Command2->click();
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ReportingFields, AnEmptyTableOpensWithoutRowsAndHasNothingToUpdate)
{
    // Emptied before the window is built, so the window opens on no rows.
    w.main().execute(QStringLiteral("DELETE FROM Inventory"));
    items::Q_InvMaintMSA window(*w.session);
    EXPECT_EQ(window.data1->rowCount(), 0);
    // Select all, the column sort and a selected column are all tried on an empty grid. With a
    // field ticked, the missing items are the reason left for the refusal.
    window.Command3->click();
    window.Option4->click();
    window.DBGrid1->selectColumn(4);
    window.Check5->setChecked(true);
    window.Command4->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please select item(s) to update"));
}

TEST_F(ReportingFields, SortsByTheirFieldsThenDescriptionAndByASelectedColumn)
{
    items::Q_InvMaintMSA window(*w.session);
    window.Option3->click(); // NACS ID
    // N1 to N5 belong to items 2, 4, 5, 3 and 1.
    EXPECT_EQ(shown(window), (std::vector<int>{2, 4, 5, 3, 1}));
    window.optAlpha->click(); // ITEM A (5) ... ITEM E (1)
    EXPECT_EQ(shown(window), (std::vector<int>{5, 4, 3, 2, 1}));
    window.Option4->click(); // no column selected: by description
    EXPECT_EQ(shown(window), (std::vector<int>{5, 4, 3, 2, 1}));
    constexpr int kItemsPerUnit = 4;
    // The figures 10, 20, 30, 40 and 50 belong to items 2, 1, 4, 3 and 5. Column sorting is
    // already chosen, so selecting the column is enough.
    window.DBGrid1->selectColumn(kItemsPerUnit); // re-sorts at once by Cig_Sticks
    EXPECT_EQ(shown(window), (std::vector<int>{2, 1, 4, 3, 5}));
    // Acts on the selected column, the one that the sort has just used.
    window.mnuHideColumns->trigger();
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(kItemsPerUnit));
    window.mnuUnhideColumns->trigger();
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(kItemsPerUnit));
    // Every row selected is a selection of rows, not of columns: "Column Select" sorts by description.
    window.Command3->click();
    window.Option4->click();
    EXPECT_EQ(shown(window), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(ReportingFields, PickersFillTheirBoxWithTheFirstSixCharactersAndTickNothing)
{
    // The pickers' lists come from these files, which are written before the window is built.
    w.touch(QStringLiteral("ac_categories.txt"), QStringLiteral("003231 Candy Bars\r\n004000 Gum\r\n"));
    w.touch(QStringLiteral("nacs.txt"), QStringLiteral("010101 Cigarettes\r\n"));
    items::Q_InvMaintMSA window(*w.session);
    window.Text2->setText(QStringLiteral("KEEP"));
    // Prepares the reply to the next dialog and so must run before the click that opens it. A
    // negative row closes the dialog without a choice.
    auto choose = [&](int row) {
        // The row is captured by copy because choose() has returned, and its parameter is gone, by
        // the time the handler runs.
        w.ui.onDialog([row](QObject& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
            if (row < 0) {
                d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
                return 0;
            }
            list->setCurrentRow(row);
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            return 1;
        });
    };
    choose(-1);
    window.Command5->click();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("KEEP")) << "closed without a choice";
    // Row 1 is "004000 Gum"; its first six characters are the code.
    choose(1);
    window.Command5->click();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("004000"));
    // The chosen code is kept in the window's own field as well as in the box.
    EXPECT_EQ(window.msaCode, QStringLiteral("004000"));
    choose(0);
    window.Command6->click();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("010101"));
    // Picking a value does not choose the field for an update; the boxes still have to be ticked
    // by hand.
    EXPECT_FALSE(window.Check2->isChecked());
    EXPECT_FALSE(window.Check4->isChecked());
}

TEST_F(ReportingFields, TheSelectionOpensInItsModeAndTheMenuEntryOpensTheWindow)
{
    common::WindowRegistry registry;
    items::registerItemWindows(registry);
    ASSERT_TRUE(registry.handler(QStringLiteral("mnuQMSA")));
    std::vector<QString> modes;
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow, [&](QWidget*, Session&, const items::GridSelectInput& in) {
            modes.push_back(in.fromWhere);
            items::QuickGridSelection s;
            // The quote would end a string literal early if the text went into the SQL unescaped,
            // so finding the item proves that it is handled.
            s.descriptionStart = QStringLiteral("O'B");
            return std::optional(s);
        });
    test::addItem(w.main(), 6, QStringLiteral("O'BRIEN SNUFF"),
                  {{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Price_Class"), 1}});
    items::Q_InvMaintMSA window(*w.session);
    window.setRegistry(&registry);
    window.Command1->click();
    EXPECT_EQ(modes, std::vector<QString>{QStringLiteral("MSA")});
    EXPECT_EQ(shown(window), std::vector<int>{6});
    // Changing the sort runs the query again, quote included, without going back to the dialog.
    window.Option3->click();
    EXPECT_EQ(shown(window), std::vector<int>{6}) << "the same description after a change of sort";
}

} // namespace
} // namespace kx
