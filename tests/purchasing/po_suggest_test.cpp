/*
 * Checks the suggested order from its calculation up to the grid and the printed list. A run
 * copies a vendor's items into the work table Inventory_Tmp under its run key, quantities are
 * calculated from sales history, stock, open orders and cover weeks or typed in, and the entered
 * ones become lines of the PO. SuggestWorld sets up items and history for the tests that call the
 * functions directly, with the summaries passed in by hand; GridWorld puts the PO_Input window on
 * top of the same data. The work table is shared between runs, so several tests plant a row of
 * another run and check that it is left alone.
 */
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "common/work_database.h"
#include "data/report_library.h"
#include "reportengine/report.h"
#include "po_fixture.h"
#include "purchasing/po_suggest.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/PO_Input.h"
#include "purchasing/ui/frmPOEntry.h"
#include "reports/ui/QuickSelect.h"
#include "support/report_lines.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx
{
namespace
{

using namespace purchasing;

// Marks the rows of this run in the shared work table; the functions under test get it with each
// call on that table.
const QString runKey = QStringLiteral("host/1/100");

// Vendor 12 (lead time 1 week and 10 days, interval 2 weeks) with items 100 (case count 12) and 200
// (case count 1), both on hand 12 with reorder level 5 and ten a week sold; item 300 has no history,
// item 400, cross-referenced to 12 in packs of 6, belongs to vendor 50. The work database of the run.
struct SuggestWorld : test::POWorld {
    std::unique_ptr<db::Database> work;
    SuggestWorld()
    {
        // Weeks and days are stored apart and add up: 1 week and 10 days make 1 + 10/7 = 2.43
        // weeks of lead time.
        main().execute(
            QStringLiteral("UPDATE Vendor SET V_Lead_Time = 1, V_Lead_TimeDays = 10, "
                           "V_Order_Interval = 2, V_Order_IntervalDays = 0 WHERE Primary_Vendor = 12"));
        // The sequence numbers run against the item numbers (200, 300, 100), so a list sorted by
        // the wrong column is noticed.
        const struct {
            int item, vendor, caseCount, sequence;
            bool history;
        } items[] = {
            {100, 12, 12, 3, true}, {200, 12, 1, 1, true}, {300, 12, 6, 2, false}, {400, 50, 24, 4, true}};
        for (const auto& i : items) {
            test::addItem(main(), i.item, QStringLiteral("ITEM %1").arg(i.item),
                          {{QStringLiteral("Primary_Vendor"), i.vendor},
                           {QStringLiteral("CaseCount"), i.caseCount},
                           {QStringLiteral("Sequence"), i.sequence},
                           {QStringLiteral("Pack"), 4},
                           {QStringLiteral("Inventory_Onhand"), 12},
                           {QStringLiteral("Reorder_Level"), 5},
                           {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("V%1").arg(i.item)},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Sales_Category"), 1},
                           {QStringLiteral("Section"), QStringLiteral("A")}});
            // Clears whatever history the item may have got when it was added, so that item 300
            // really has none and the others have exactly the row inserted below.
            main().execute(QStringLiteral("DELETE FROM Inventory_History WHERE Item_Number = :i"),
                           {{QStringLiteral(":i"), i.item}});
            if (!i.history) continue;
            db::Row h{{QStringLiteral("Item_Number"), i.item}};
            for (int w = 1; w <= 12; ++w) {
                // The column names carry two digits, Week01 to Week12. Week columns hold 10 and
                // the broken units 8, so a result shows which of the two was counted.
                h.set(QStringLiteral("Week%1").arg(w, 2, 10, QLatin1Char('0')), 10);
                h.set(QStringLiteral("Units_Week%1").arg(w, 2, 10, QLatin1Char('0')), 8);
            }
            main().insert(QStringLiteral("Inventory_History"), h);
        }
        // Pack 6 here differs from the item's own case count of 24, which shows where the case
        // count of a cross-referenced item comes from.
        main().insert(QStringLiteral("Inventory_Xref"),
                      {{QStringLiteral("Item_Number"), 400},
                       {QStringLiteral("Vendor"), 12},
                       {QStringLiteral("Vendor_Item"), QStringLiteral("X-400")},
                       {QStringLiteral("Pack"), 6}});
        work = common::openWorkDatabase(*session);
    }
    // Option 0 selects the vendor's own items, option 1 those cross-referenced to the vendor.
    SuggestedOrderSetup setup(int vendorItemOption = 0)
    {
        reports::PoSelection s;
        s.vendorItemOption = vendorItemOption;
        return suggestedOrderSetup(main(), 12, s, false);
    }
    // Sort 1 follows the sequence number. Sort 0 puts V100 first, and X-400 before X-400-1.
    std::vector<SuggestedRow> rows(int sort = 1) { return suggestedOrderRows(*work, runKey, sort); }
};

TEST(SuggestedOrder, TheWorkTableHoldsTheRunsItemsInTheChosenOrder)
{
    SuggestWorld w;
    // Another run's rows stay as they are.
    w.work->insert(QStringLiteral("Inventory_Tmp"), {{QStringLiteral("Item_Number"), 9},
                                                     {QStringLiteral("Run_Key"), QStringLiteral("other")}});
    EXPECT_EQ(fillSuggestedOrder(w.main(), *w.work, runKey, w.setup(), false), 3);
    std::vector<long> items;
    for (const SuggestedRow& r : w.rows())
        items.push_back(r.item);
    EXPECT_EQ(items, (std::vector<long>{200, 300, 100}));
    // By sequence item 200 would come first; with sort 0 the first row is V100.
    EXPECT_EQ(w.rows(0)[0].vendorItem, QStringLiteral("V100"));
    EXPECT_DOUBLE_EQ(*w.rows()[2].caseCount, 12);
    // A freshly filled row has no quantity at all, which differs from a calculated 0.
    EXPECT_FALSE(w.rows()[0].qty);

    // Filling again under the same run key replaces the three earlier rows; the single row left is
    // the cross-referenced item.
    EXPECT_EQ(fillSuggestedOrder(w.main(), *w.work, runKey, w.setup(1), false), 1);
    const auto alternate = w.rows();
    ASSERT_EQ(alternate.size(), 1u);
    EXPECT_EQ(alternate[0].item, 400);
    EXPECT_EQ(alternate[0].vendorItem, QStringLiteral("X-400"));
    // The pack of the cross reference and not the 24 of the item itself, just as the vendor item
    // number is the one of the cross reference.
    EXPECT_DOUBLE_EQ(*alternate[0].caseCount, 6);

    w.main().execute(
        QStringLiteral("UPDATE Inventory SET MSA_Description = 'MSA 400' WHERE Item_Number = 400"));
    // With the last argument true the description is taken from MSA_Description.
    fillSuggestedOrder(w.main(), *w.work, runKey, w.setup(1), true);
    EXPECT_EQ(w.rows()[0].description, QStringLiteral("MSA 400"));
    clearSuggestedOrder(*w.work, runKey);
    EXPECT_TRUE(w.rows().empty());
    // The one row left belongs to the run "other": clearing touches only the rows of its own key.
    EXPECT_EQ(w.work->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Tmp")).toInt(), 1);
}

TEST(SuggestedOrder, OnOrderAndPendingSalesOfEveryItem)
{
    SuggestWorld w;
    w.addPO(500, 0);
    w.addPO(501, 1);
    // On order is counted in pieces: 2 x 12 on the first PO and 3 x 1 on the second make 27.
    w.addLine(500, 1, 100, {{QStringLiteral("Quantity_Ordered"), 2}, {QStringLiteral("Pack"), 12}});
    w.addLine(501, 1, 100, {{QStringLiteral("Quantity_Ordered"), 3}, {QStringLiteral("Pack"), 1}});
    test::addOrder(w.main(), 900, 7);
    int line = 0;
    // The quantities equal the line numbers 1 to 4, so the sums tell which lines were counted
    // where. Codes U and u are broken units, 2 + 4 = 6; the line without a code and the M line are
    // full, 1 + 3 = 4. The restock's pending sales treat both M and u differently.
    for (const char* code : {"", "u", "M", "U"}) {
        ++line;
        test::addOrderLine(w.main(), 900, line, 100, 0,
                           {{QStringLiteral("Quantity_Ordered"), line},
                            {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)}});
    }
    const OrderSummaries s = loadOrderSummaries(w.main());
    EXPECT_DOUBLE_EQ(s.onOrderOf(100), 27);
    EXPECT_DOUBLE_EQ(s.onOrderOf(200), 0);
    EXPECT_EQ(s.pendingText(100), QStringLiteral("4 / 6"));
    EXPECT_EQ(s.pendingText(200), QStringLiteral("0 / 0"));
}

TEST(SuggestedOrder, TheShownAverageOfTheChosenWeeks)
{
    ItemHistory h;
    for (int c = 0; c < 12; ++c) {
        // Index 0 is the current week. Rising values make a range that is off by one week visible
        // in the total.
        h.weeks[std::size_t(c)] = c + 1; // this week 1, last week 2, ...
        h.units[std::size_t(c)] = 3;
    }
    // Without a range the current, unfinished week is left out: 2 + 3 + ... + 12 = 77 over 11
    // weeks gives 7, with or without broken units. Range 0 to 3 includes both ends: 1 + 2 + 3 + 4
    // = 10, and the units add 4 x 3 / 4 = 3. In the last case 3 / 7 is rounded to 0.43 before it
    // is added to 3.
    const struct {
        const char* what;
        std::optional<WeekRange> range;
        bool units;
        double pack;
        int weeks;
        double total, average;
    } cases[] = {
        {"no range: last week to week 11", std::nullopt, false, 4, 11, 77, 7},
        {"no range leaves broken units out", std::nullopt, true, 4, 11, 77, 7},
        {"this week to week 3", WeekRange{0, 3}, false, 4, 4, 10, 2.5},
        {"with broken units / pack", WeekRange{0, 3}, true, 4, 4, 13, 3.25},
        {"broken units to cents", WeekRange{2, 2}, true, 7, 1, 3.43, 3.43},
    };
    for (const auto& c : cases) {
        const ShownAverage a = shownAverage(h, c.range, c.units, c.pack);
        EXPECT_EQ(a.weeks, c.weeks) << c.what;
        EXPECT_DOUBLE_EQ(a.total.toDouble(), c.total) << c.what;
        EXPECT_DOUBLE_EQ(a.average, c.average) << c.what;
    }
    EXPECT_EQ(shownAverage(h, WeekRange{0, 3}, true, 4).text(),
              QStringLiteral("Length of Period (Weeks): 4   Units Sold: 13   AVG: 3.25"));
    // Without a range the calculation gets all 12 weeks, the current one included, while the shown
    // average above uses 11.
    EXPECT_EQ(suggestionWeeks(h, std::nullopt).size(), 12u);
    EXPECT_EQ(suggestionWeeks(h, WeekRange{2, 5}), (std::vector<std::optional<double>>{3, 4, 5, 6}));
}

TEST(SuggestedOrder, CalculatingFillsEveryRowAndReplacesTypedQuantities)
{
    SuggestWorld w;
    // The stock and sales figures are the same for items 100 and 200; only the case count differs,
    // so the results show the conversion into cases.
    const SuggestedOrderSetup setup = w.setup();
    EXPECT_EQ(setup.leadTime, QStringLiteral("2.43"));
    EXPECT_EQ(setup.orderInterval, QStringLiteral("2"));
    // Cover 2 + 1: lead time and interval read as whole weeks.
    SuggestedOrderSetup cover3 = setup;
    cover3.orderInterval = QStringLiteral("1");
    fillSuggestedOrder(w.main(), *w.work, runKey, cover3, false);
    // The typed 9 must not survive: for item 300 the need is 0 - 12 + 5 = -7, and the calculation
    // writes 0 over it.
    setSuggestedQty(*w.work, runKey, w.rows()[1].row, 9); // item 300
    const OrderSummaries none;
    EXPECT_EQ(calculateSuggestedOrder(w.main(), *w.work, runKey, cover3, none, std::nullopt), 3);
    std::vector<std::optional<double>> qty;
    for (const SuggestedRow& r : w.rows())
        qty.push_back(r.qty);
    // Need 3 x 10 - 12 + 5 = 23: 23 of 1 (200); no history, average 0 (300); 2 cases of 12 (100).
    EXPECT_EQ(qty, (std::vector<std::optional<double>>{23, 0, 2}));
    // Twice gives the same.
    calculateSuggestedOrder(w.main(), *w.work, runKey, cover3, none, std::nullopt);
    EXPECT_EQ(w.rows()[0].qty, 23);

    // Two weeks chosen of sales 10; 30 on order of item 200: need 3 x 10 - 12 - 30 + 5 < 0.
    OrderSummaries onOrder;
    // The summaries are built by hand instead of being loaded, so only item 200 has anything on
    // order and item 100 keeps its 2 cases.
    onOrder.onOrder.insert(200, 30);
    calculateSuggestedOrder(w.main(), *w.work, runKey, cover3, onOrder, WeekRange{1, 2});
    EXPECT_EQ(w.rows()[0].qty, 0);
    const auto entered = enteredQuantities(*w.work, runKey, 1);
    // Rows with a quantity of 0 are not handed on; of the three rows only item 100 is left to
    // become a PO line.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].item, 100);
    EXPECT_EQ(entered[0].qty, 2);
}

// Both rows are item 400, so a quantity has to be stored by row number: stored by item, one row
// would overwrite the other.
TEST(SuggestedOrder, AnItemCrossReferencedTwiceKeepsAQuantityPerRow)
{
    SuggestWorld w;
    w.main().insert(QStringLiteral("Inventory_Xref"),
                    {{QStringLiteral("Item_Number"), 400},
                     {QStringLiteral("Vendor"), 12},
                     {QStringLiteral("Vendor_Item"), QStringLiteral("X-400-1")},
                     {QStringLiteral("Pack"), 1}});
    SuggestedOrderSetup setup = w.setup(1);
    setup.orderInterval = QStringLiteral("1");
    ASSERT_EQ(fillSuggestedOrder(w.main(), *w.work, runKey, setup, false), 2);
    calculateSuggestedOrder(w.main(), *w.work, runKey, setup, OrderSummaries{}, std::nullopt);
    // Need 3 x 10 - 12 + 5 = 23: 4 packs of 6 on one row, 23 of 1 on the other.
    std::vector<std::pair<QString, std::optional<double>>> qty;
    for (const SuggestedRow& r : w.rows(0))
        qty.emplace_back(r.vendorItem, r.qty);
    EXPECT_EQ(qty, (std::vector<std::pair<QString, std::optional<double>>>{{QStringLiteral("X-400"), 4},
                                                                           {QStringLiteral("X-400-1"), 23}}));
    // Only the first row changes, to 3; the other row of the same item keeps its 23.
    setSuggestedQty(*w.work, runKey, w.rows(0)[0].row, 3);
    std::vector<double> entered;
    for (const GridQuantity& g : enteredQuantities(*w.work, runKey, 0))
        entered.push_back(*g.qty);
    EXPECT_EQ(entered, (std::vector<double>{3, 23}));
}

TEST(SuggestedOrder, SalesOfADateRange)
{
    SuggestWorld w;
    // The days just outside March carry 100 each, so a wrong boundary would stand out in the sums.
    // Both end days count: full is 1 + 2 = 3, broken 4 + 3 = 7, with U and u treated alike.
    const struct {
        const char* date;
        const char* code;
        double shipped;
    } posted[] = {{"2024-02-29", "", 100}, {"2024-03-01", "", 1},  {"2024-03-15", "U", 4},
                  {"2024-03-31", "M", 2},  {"2024-03-31", "u", 3}, {"2024-04-01", "", 100}};
    for (const auto& p : posted)
        w.main().insert(QStringLiteral("Item_Tracking"),
                        {{QStringLiteral("Item_Number"), 100},
                         {QStringLiteral("Invoice_Date"), QString::fromLatin1(p.date)},
                         {QStringLiteral("Delivery_Code"), QString::fromLatin1(p.code)},
                         {QStringLiteral("Quantity_Shipped"), p.shipped}});
    const PeriodSales march = periodSales(w.main(), 100, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(march.full, 3);
    EXPECT_DOUBLE_EQ(march.broken, 7);
    // An item without postings gives zeros.
    const PeriodSales none = periodSales(w.main(), 200, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(none.full, 0);
    EXPECT_DOUBLE_EQ(none.broken, 0);

    EXPECT_TRUE(periodDates(w.ui, QStringLiteral("03/01/2024"), QStringLiteral("3/31/2024")));
    // Both dates are wrong here, but only the starting date is reported: the check stops at the
    // first bad date, which is why two messages follow from two refused calls.
    EXPECT_FALSE(periodDates(w.ui, QStringLiteral("13/45/2024"), QStringLiteral("x")));
    EXPECT_FALSE(periodDates(w.ui, QStringLiteral("03/01/2024"), QStringLiteral("x")));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid starting date"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid ending date"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Date"));
}

// The test for typed quantities works on the work table, so filled rows without a quantity can be
// left without a question.
TEST(SuggestedOrder, LeavingAsksOnlyAfterAQuantityWasTyped)
{
    SuggestWorld w;
    fillSuggestedOrder(w.main(), *w.work, runKey, w.setup(), false);
    EXPECT_TRUE(mayLeaveSuggestedOrder(w.ui, *w.work, runKey));
    EXPECT_TRUE(w.ui.messages().empty());
    setSuggestedQty(*w.work, runKey, w.rows()[2].row, 3); // item 100
    EXPECT_FALSE(mayLeaveSuggestedOrder(w.ui, *w.work, runKey)); // unscripted: No
    w.ui.answer(Answer::Yes);
    EXPECT_TRUE(mayLeaveSuggestedOrder(w.ui, *w.work, runKey));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("Quantities entered have not been updated. Are you sure that you want to Cancel ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Quantities Entered"));
    EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
}

// The grid over vendor 12's items, by sort number (200, 300, 100), on PO 1235 of the vendor.
struct GridWorld : SuggestWorld {
    // Declared before the grid, which works on it, so that it is destroyed after the grid.
    POScreenState state;
    std::unique_ptr<PO_Input> grid;
    // The vendor argument only selects the items listed; PO and state stay with vendor 12. The
    // test of an empty grid passes a vendor without items.
    explicit GridWorld(long vendor = 12)
    {
        state.currentOrder = 1235;
        state.currentVendor = 12;
        addPO(1235, 0);
        work.reset(); // the file as made is this connection's alone until closed
        grid = std::make_unique<PO_Input>(*session, state,
                                          suggestedOrderSetup(main(), vendor, reports::PoSelection{}, false));
        // Shown for real, because the tests ask isVisible() of child widgets and that is false
        // under a hidden window.
        grid->show();
    }
    // Column 8 is "Enter Qty". Setting the item's text goes through the grid's own handling of
    // changed cells, including its refusals, without an editor being open.
    void type(int row, const QString& qty) { grid->DBGrid1->item(row, 8)->setText(qty); }
    QString cell(int row, int column) { return grid->DBGrid1->item(row, column)->text(); }
};

TEST(SuggestedOrderWindow, OpensOnTheFirstRowsQuantityWithThatItemsFigures)
{
    GridWorld w;
    PO_Input& g = *w.grid;
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Create Purchase Order"));
    ASSERT_EQ(g.DBGrid1->rowCount(), 3);
    EXPECT_EQ(g.DBGrid1->horizontalHeaderItem(8)->text(), QStringLiteral("Enter Qty"));
    EXPECT_EQ(g.DBGrid2->horizontalHeaderItem(2)->text(), QStringLiteral("Week 2"));
    EXPECT_EQ(g.DBGrid1->currentRow(), 0);
    EXPECT_EQ(g.DBGrid1->currentColumn(), 8);
    EXPECT_EQ(g.Frame1->title(), QStringLiteral("200: ITEM 200  Pack: 4"));
    EXPECT_EQ(g.Label11->text(), QStringLiteral("2.43"));
    EXPECT_EQ(g.Label9->text(), QStringLiteral("0"));
    EXPECT_EQ(g.Label21->text(), QStringLiteral("0 / 0"));
    // Eleven full weeks of 10, the current week left out, make 110.
    EXPECT_EQ(g.Label2->text(), QStringLiteral("Length of Period (Weeks): 11   Units Sold: 110   AVG: 10"));
    EXPECT_TRUE(g.Frame2->isHidden());
    EXPECT_TRUE(g.DBGrid3->isHidden());
    EXPECT_TRUE(g.mnuPrintSugg->isEnabled()); // the data folder's default sugg_order_KX.rpt
    test::saveShot(g, QStringLiteral("PO_Input"));

    // Choosing weeks in one grid chooses them in the other; the average follows.
    g.mnuInclude->trigger();
    EXPECT_TRUE(g.DBGrid3->isVisible());
    g.DBGrid3->selectColumn(2);
    EXPECT_EQ(g.DBGrid2->selectionModel()->selectedColumns().size(), 1);
    EXPECT_EQ(g.Label2->text(), QStringLiteral("Length of Period (Weeks): 1   Units Sold: 12   AVG: 12"));
    // Dropping the choice clears the selection in both grids, so the average falls back to the
    // default weeks.
    g.Command2->click();
    EXPECT_FALSE(g.selectedWeeks());
    EXPECT_TRUE(g.DBGrid3->selectionModel()->selectedColumns().isEmpty());

    // An inactive item shows the banner; the rows entered stay marked until a calculation.
    w.main().execute(QStringLiteral("UPDATE Inventory SET I_Inactive = -1 WHERE Item_Number = 300"));
    // Only now does row 1 become current. The item was made inactive after the grid had opened, so
    // the banner depends on a fresh look at the inventory.
    g.DBGrid1->setCurrentCell(1, 8);
    EXPECT_TRUE(g.Frame3->isVisible());
    EXPECT_TRUE(g.rowHighlighted(0));
    EXPECT_TRUE(g.rowHighlighted(1));
    EXPECT_FALSE(g.rowHighlighted(2));
    g.DBGrid1->setCurrentCell(2, 8);
    EXPECT_FALSE(g.Frame3->isVisible());
    g.Command1->click(); // cover 2 + 2 weeks: need 4 x 10 - 12 + 5 = 33
    // Item 200 is ordered singly and gets 33; item 100 needs 33 / 12 = 2.75 cases and gets 3. The
    // 10 sold a week count here without the broken units: 12 a week would give 4 x 12 - 12 + 5 =
    // 41.
    EXPECT_EQ(w.cell(0, 8), QStringLiteral("33"));
    EXPECT_EQ(w.cell(2, 8), QStringLiteral("3"));
    EXPECT_FALSE(g.rowHighlighted(2));

    // The sales of the current item between two dates.
    g.mnuView->trigger();
    EXPECT_TRUE(g.Frame2->isVisible());
    g.Text1->setText(QStringLiteral("03/01/2024"));
    g.Text2->setText(QStringLiteral("03/31/2024"));
    g.Command3->click();
    EXPECT_EQ(g.Label15->text(), QStringLiteral("QTY Sold: 0"));
    EXPECT_TRUE(g.Label16->isHidden());
    // Row 2, item 100, was current before the calculation, so finding item 200 here shows that
    // calculating went back to the first row.
    EXPECT_EQ(g.Label18->text(), QStringLiteral("Item: 200"));
}

TEST(SuggestedOrderWindow, LeavingAfterTypingAsksAndProcessingAddsALinePerQuantity)
{
    GridWorld w;
    test::addItem(w.main(), 500, QStringLiteral("GONE SOON"),
                  {{QStringLiteral("Primary_Vendor"), 12},
                   {QStringLiteral("Section"), QStringLiteral("A")},
                   {QStringLiteral("Price_Class"), 1},
                   {QStringLiteral("Sales_Category"), 1}});
    PO_Input& g = *w.grid;
    g.cmdUnload->click(); // nothing typed: no question
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(g.result(), QDialog::Rejected);

    // A second world, since the first grid is closed by now.
    GridWorld x;
    // Still in the cell's editor when the button is pressed.
    x.grid->DBGrid1->editItem(x.grid->DBGrid1->item(0, 8));
    // The cell's open editor is a widget of its own; text put into it is not in the cell until the
    // edit is committed.
    auto* editor = qobject_cast<QLineEdit*>(x.grid->DBGrid1->indexWidget(x.grid->DBGrid1->currentIndex()));
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("4"));
    x.type(1, QStringLiteral("x")); // not a number: the cell stays empty
    EXPECT_EQ(x.cell(1, 8), QString());
    x.ui.answer(Answer::No);
    // click() moves no focus and so does not end the edit by itself. The button's handler has to
    // take over the pending 4 first, or it would leave without the question.
    x.grid->cmdUnload->click();
    ASSERT_EQ(x.ui.messages().size(), 1u);
    EXPECT_EQ(x.ui.messages()[0].title, QStringLiteral("Quantities Entered"));
    EXPECT_TRUE(x.grid->isVisible());
    EXPECT_EQ(x.cell(0, 8), QStringLiteral("4"));

    // A negative quantity is accepted and becomes a line like the others. The empty row 1 adds
    // none, which makes two lines from three rows.
    x.type(2, QStringLiteral("-2"));
    x.grid->cmdUpdate->click();
    EXPECT_EQ(x.grid->linesAdded(), 2);
    EXPECT_EQ(x.grid->result(), QDialog::Accepted);
    const auto lines = x.main().rows(QStringLiteral(
        "SELECT Item_Number, Quantity_Ordered FROM PO_Detail WHERE PO_Number = 1235 ORDER BY Line_Number"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 200);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(lines[1].value(QStringLiteral("Quantity_Ordered")).toDouble(), -2);
    // Tells the entry screen, through the shared state, that the PO has changed.
    EXPECT_TRUE(x.state.invoiceChanges);
}

// The limit is 99,999,999. One more is refused with a message and the cell goes back to its
// earlier 4; the limit itself goes in without a further message.
TEST(SuggestedOrderWindow, AQuantityBeyondWhatALineCarriesIsRefusedInItsCell)
{
    GridWorld w;
    w.type(0, QStringLiteral("4"));
    w.type(0, QStringLiteral("100000000"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("The quantity is too large: a line takes at most 99,999,999."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Quantity"));
    EXPECT_EQ(w.cell(0, 8), QStringLiteral("4"));
    w.type(0, QStringLiteral("99999999"));
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.cell(0, 8), QStringLiteral("99999999"));
}

// An empty list must disable processing, and calculating must do nothing at all, not even show a
// message.
TEST(SuggestedOrderWindow, AVendorWithoutItemsLeavesNothingToProcess)
{
    GridWorld w(77);
    EXPECT_EQ(w.grid->DBGrid1->rowCount(), 0);
    EXPECT_FALSE(w.grid->cmdUpdate->isEnabled());
    w.grid->Command1->click(); // nothing to calculate
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(SuggestedOrderWindow, PrintingTakesTheOptionsReportFromTheWorkingFolder)
{
    test::POWorld w;
    const QString folder = w.programFolder();
    EXPECT_FALSE(suggestionReportAvailable(folder));
    // The name is joined directly to the folder, so the folder has to end in a separator. The file
    // is empty and its name differs from sugg_order_KX.rpt only in upper and lower case; the check
    // looks for the name, without regard to case, and not at the content.
    QFile file(folder + QStringLiteral("SUGG_ORDER_kx.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(suggestionReportAvailable(folder));

    // A report named in the options goes before the default one. This file does not exist, so
    // printing returns false and error 20507 follows; the report name is shown before the attempt,
    // not after it.
    w.session->settings.poSuggestionReport = QStringLiteral("our_order.rpt");
    w.session->settings.reportNameDisplay = true;
    report::ReportControl control = common::reportControl(*w.session);
    EXPECT_FALSE(printSuggestedOrder(*w.session, control, folder, QStringLiteral("run")));
    EXPECT_EQ(control.reportFileName(), folder + QStringLiteral("our_order.rpt"));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Report Name: our_order.rpt"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("A printer error has occurred. Recall the order and try printing it again."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Error Number: 20507"));
}

TEST(SuggestedOrderWindow, PrintSuggestedOrderPrintsThisRunsRowsWithTheDataFoldersDefault)
{
    GridWorld w;
    const QString data = w.dataFolder();
    EXPECT_EQ(suggestionReportFolder(QDir::currentPath(), data), data); // none where the tests run
    QFile::remove(data + QStringLiteral("sugg_order_KX.rpt"));
    // With the report in neither folder there is no folder to print from; the default reports are
    // installed again because the print below needs one.
    EXPECT_EQ(suggestionReportFolder(QDir::currentPath(), data), std::nullopt);
    data::installDefaultReports(app::catalogue(), data);

    // Another workstation's grid in the same work table stays off this one's page.
    common::openWorkDatabase(*w.session)
        ->insert(QStringLiteral("Inventory_Tmp"),
                 {{QStringLiteral("Item_Number"), 999},
                  {QStringLiteral("Description"), QStringLiteral("OTHER RUN")},
                  {QStringLiteral("Run_Key"), QStringLiteral("elsewhere/1/1")}});
    // Print jobs go to files in this folder, so the test can read the page back as text.
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    w.type(0, QStringLiteral("7"));
    w.grid->mnuPrintSugg_Click();
    EXPECT_TRUE(w.ui.messages().empty());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Suggested Order")));
    // Only item 200 has a quantity, yet the three items are printed: the list shows the run's
    // rows, not just the entered ones.
    for (const char* item : {"ITEM 200", "ITEM 300", "ITEM 100"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(item))) << item;
    EXPECT_FALSE(text.contains(QStringLiteral("OTHER RUN")));
    // The count confirms that the row planted under the other key was not merely left unprinted
    // but also not counted.
    EXPECT_TRUE(text.contains(QStringLiteral("Items listed: 3"))) << text.toStdString();
}

TEST(SuggestedOrderWindow, QuickItemEntryOpensTheGridOnlyAfterASelection)
{
    test::POWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"),
                  {{QStringLiteral("Primary_Vendor"), 12},
                   {QStringLiteral("Section"), QStringLiteral("A")},
                   {QStringLiteral("Price_Class"), 1},
                   {QStringLiteral("Sales_Category"), 1}});
    // Built without a registry: quick entry has to work without any registration.
    frmPOEntry screen(*w.session, nullptr);
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuQuick"))->isEnabled()); // no PO on screen
    w.ui.onDialog([](QObject& d) {
        auto& lookup = static_cast<POLookup&>(d);
        // No vendor is picked in the list, so the lookup must open with a row already selected.
        lookup.Command1->click();
        return lookup.result();
    });
    screen.mnuNew_Click();
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuQuick"))->isEnabled());
    EXPECT_EQ(screen.entry(QStringLiteral("mnuQuick"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Empties the transcript, so that the single entry checked below can only come from the quick
    // entry. A grid opened after the cancelled selection would add a second one.
    w.ui.clear();
    w.ui.onDialog([](QObject&) { return 0; }); // the selection's close box
    screen.entry(QStringLiteral("mnuQuick"))->trigger();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("QuickSelect"));

    w.ui.onDialog([](QObject& d) {
        auto& select = static_cast<reports::QuickSelect&>(d);
        // The dialog is not on screen while a handler runs, so the frames are asked whether they
        // would be visible within it.
        EXPECT_TRUE(select.Frame5->isVisibleTo(&select));
        EXPECT_TRUE(select.Frame6->isVisibleTo(&select));
        select.Command1->click();
        return 1;
    });
    // Handlers are used in the order they were queued: the selection comes first and the grid
    // second. Swapped, the unchecked casts would treat one dialog as the other.
    w.ui.onDialog([](QObject& d) {
        auto& grid = static_cast<PO_Input&>(d);
        grid.show();
        EXPECT_EQ(grid.DBGrid1->rowCount(), 1);
        grid.DBGrid1->item(0, 8)->setText(QStringLiteral("3"));
        grid.cmdUpdate->click();
        return grid.result();
    });
    screen.entry(QStringLiteral("mnuQuick"))->trigger();
    // The screen must reload its lines once the grid closes; the table count below shows that the
    // line was stored as well.
    EXPECT_EQ(screen.DBGrid1->rowCount(), 1);
    EXPECT_EQ(w.count("PO_Detail"), 1);
}

} // namespace
} // namespace kx
