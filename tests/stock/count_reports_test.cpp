/*
 * Checks the stock count's reports from the choice of a definition file to the rows behind it. A
 * table test compares the requests built from options and context, then printCountReport and the
 * grid menus run against a scripted options dialog. The status tests write sales, movements and
 * order lines into the main database, build Inventory_Status under a run key and compare the
 * figures. The later tests cover the roll-back report, posting in full and broken units, and the
 * preparation of the registered definitions. Answers to dialogs and messages must be queued before
 * the call that asks for them, because the call runs through to its end.
 */
#include "common/session_report.h"
#include "common/ui/window_registry.h"
#include "data/report_library.h"
#include "session/session.h"
#include "stock/count_reports.h"
#include "stock/inventory_status.h"
#include "stock/stock_data.h"
#include "stock/ui/I_QAdjust2U.h"
#include "stock/ui/count_windows.h"
#include "stock/ui/report_windows.h"
#include "stock/ui/stock_windows.h"
#include "stock_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

using common::InventoryReportOptions;

// Starts from default options so that a case names only the fields it is about. The description
// has to match the text in the request test, where it becomes part of the expected selecttext
// formula.
InventoryReportOptions choice(std::function<void(InventoryReportOptions&)> set = {})
{
    InventoryReportOptions o;
    o.description = QStringLiteral("Sort Number Range: 0 thru 9999999");
    // Calling an empty std::function throws, so this check is what lets choice() be used without
    // an argument.
    if (set) set(o);
    return o;
}

// One row of the request table: the three inputs of countReportRequest, then what it must return.
// The rows are filled by position, so a new member belongs at the end, with a default, or every
// row shifts.
struct RequestCase {
    const char* name;
    CountReport report;
    InventoryReportOptions options;
    CountReportContext context;
    QString file;
    std::array<QString, 4> formulas;
    std::array<QString, 3> sorts;
    // Serves two checks. Where buildAvailable is expected the selection formula must be empty, and
    // where it is not, a selection must be there.
    bool emptySelection = false;
};

TEST(CountReportRequest, FilesFormulasAndSortsPerEntry)
{
    const QString text = QStringLiteral("Sort Number Range: 0 thru 9999999");
    // Builds the expected first formula: sel(" (5)") gives selecttext='Sort Number Range: 0 thru
    // 9999999 (5)'. Valuation adds the basis in brackets, while the other reports pass an empty
    // extra.
    const auto sel = [&](const QString& extra) {
        return QStringLiteral("selecttext='%1%2'").arg(text, extra);
    };
    // Has both the list flag and the suffix X, so the first row proves precedence:
    // I_ValueS_LIST.rpt and not I_ValueS_X.rpt.
    CountReportContext listed;
    listed.valueAtList = true;
    listed.inventoryValueReport = QStringLiteral("X");
    CountReportContext suffix;
    suffix.inventoryValueReport = QStringLiteral("X");
    CountReportContext units;
    // Used by two rows to show what the units grid ignores: the available stock extension in a
    // valuation and a custom file name for labels.
    units.unitGrid = true;
    // The formulas have fixed slots. An empty string holds a place, so zeroSuppress stays third
    // even for the ounces and exceptions reports, which have nothing second. In the standard
    // valuation names S stands for summary and D for detail.
    const RequestCase cases[] = {
        {"list price wins over the suffix",
         CountReport::Valuation,
         choice([](auto& o) { o.summary = true; }),
         listed,
         "I_ValueS_LIST.rpt",
         {sel(" (0)"), "netFlag='False'", "zeroSuppress='False'", {}},
         {}},
        {"the suffix",
         CountReport::Valuation,
         choice([](auto& o) { o.summary = true; }),
         suffix,
         "I_ValueS_X.rpt",
         {sel(" (0)"), "netFlag='False'", "zeroSuppress='False'", {}},
         {}},
        {"manufacturer cost",
         CountReport::Valuation,
         choice([](auto& o) { o.valuationBasis = 5; }),
         {},
         "I_ValueD.rpt",
         {sel(" (5)"), "netFlag='False'", "zeroSuppress='False'", {}},
         {}},
        {"available detail",
         CountReport::Valuation,
         choice([](auto& o) {
             // Extension 1 turns the valuation into one of available stock: another file,
             // summary=0 in the slot that otherwise holds netFlag, and no selection formula.
             o.valuationExtension = 1;
             o.suppress = true;
         }),
         {},
         "I_ValueAvail.rpt",
         {sel(" (0)"), "summary=0", "zeroSuppress='True'", {}},
         {},
         true},
        {"custom",
         CountReport::Valuation,
         choice([](auto& o) {
             // A custom name is taken as it is, so summary or detail can no longer be read from
             // the file name and goes into the fourth slot as rVersion. Basis 1 is also the one
             // that sets netFlag to True.
             o.reportName = "MyValue.rpt";
             o.valuationBasis = 1;
         }),
         {},
         "MyValue.rpt",
         {sel(" (1)"), "netFlag='True'", "zeroSuppress='False'", "rVersion='DETAIL'"},
         {}},
        {"custom with available stock",
         CountReport::Valuation,
         choice([](auto& o) {
             // The custom name replaces I_ValueAvail.rpt but not the rest of the available stock
             // handling: the second slot is still summary, the selection is still empty and
             // buildAvailable is still set.
             o.reportName = "MyValue.rpt";
             o.valuationExtension = 1;
             o.summary = true;
         }),
         {},
         "MyValue.rpt",
         {sel(" (0)"), "summary=1", "zeroSuppress='False'", "rVersion='SUMMARY'"},
         {},
         true},
        {"units grid values on hand",
         CountReport::Valuation,
         choice([](auto& o) { o.valuationExtension = 1; }),
         units,
         "I_ValueD.rpt",
         {sel(" (0)"), "netFlag='False'", "zeroSuppress='False'", {}},
         {}},
        {"last quarter",
         CountReport::LastQuarter,
         choice([](auto& o) { o.valuationBasis = 2; }),
         {},
         "I_ValueDqtrly.rpt",
         {sel(""), "netFlag='False'", "zeroSuppress='False'", {}},
         {}},
        {"ounces",
         CountReport::TotalOunces,
         choice([](auto& o) { o.summary = true; }),
         {},
         "I_ValueS_OZ.rpt",
         {sel(""), {}, "zeroSuppress='False'", {}},
         {}},
        {"exceptions",
         CountReport::Exceptions,
         choice([](auto& o) { o.suppress = true; }),
         {},
         "I_Exception.rpt",
         {sel(""), {}, "zeroSuppress='True'", {}},
         {}},
        {"spot check by sales",
         CountReport::SpotCheck,
         choice([](auto& o) {
             // The first and third flags together choose the SectionSales file. With all three
             // clear, as in the next row, the plain I_SpotCheck.rpt is used.
             o.spotCheck = {true, false, true};
             o.printVendorItem = true;
         }),
         {},
         "I_SpotCheck_SectionSales.rpt",
         {sel(""), "pendOnly='False'", "vendItem=1", {}},
         {}},
        {"spot check by sort number",
         CountReport::SpotCheck,
         choice([](auto& o) {
             o.spotCheck = {false, false, false};
         }),
         {},
         "I_SpotCheck.rpt",
         {sel(""), "pendOnly='False'", "vendItem=0", {}},
         {}},
        {"labels by section",
         CountReport::ShelfLabels,
         choice([](auto& o) { o.labelType = 10; }),
         {},
         "Label(5160)_Shelf10.rpt",
         {},
         {"+{inventory.section}", "+{inventory.location}", "+{inventory.description}"}},
        {"labels by sort number",
         CountReport::ShelfLabels,
         choice([](auto& o) {
             // Labels take their order from the same flags as the spot check. All clear leaves a
             // single sort on the sort number; the defaults, as in the row above, sort by section,
             // location and description.
             o.spotCheck = {false, false, false};
         }),
         {},
         "Label(5160)_Shelf.rpt",
         {},
         {"+{inventory.sequence}", {}, {}}},
        {"custom labels",
         CountReport::ShelfLabels,
         choice([](auto& o) { o.reportName = "Mine.rpt"; }),
         {},
         "Mine.rpt",
         {},
         {"+{inventory.section}", "+{inventory.location}", "+{inventory.description}"}},
        {"units grid keeps to the label type",
         CountReport::ShelfLabels,
         choice([](auto& o) {
             // Both a name and a label type are set so that the row can tell which one counts. The
             // units grid drops Mine.rpt, which the row above accepts, and appends the type 4 to
             // the label file's name.
             o.reportName = "Mine.rpt";
             o.labelType = 4;
         }),
         units,
         "Label(5160)_Shelf4.rpt",
         {},
         {"+{inventory.section}", "+{inventory.location}", "+{inventory.description}"}},
    };
    for (const RequestCase& c : cases) {
        // All rows fail on the same source lines, so the trace is what tells which case went
        // wrong.
        SCOPED_TRACE(c.name);
        const CountReportRequest r = countReportRequest(c.report, c.options, c.context);
        EXPECT_EQ(r.file, c.file);
        EXPECT_EQ(r.formulas, c.formulas);
        EXPECT_EQ(r.sortFields, c.sorts);
        EXPECT_EQ(r.selection.isEmpty(), c.emptySelection) << r.selection.toStdString();
        EXPECT_EQ(r.buildAvailable, c.emptySelection);
    }
    // The same spot check asked for from the units grid must leave showName off.
    EXPECT_FALSE(countReportRequest(CountReport::SpotCheck, choice(), units).showName);
}

// The options dialog stood in for by a scripted answer.
struct ReportWorld : test::TestWorld {
    common::WindowRegistry registry;
    std::vector<std::optional<InventoryReportOptions>> answers;
    std::vector<common::InventoryOptionsRequest> asked;
    ReportWorld()
    {
        // The handler keeps a pointer to this fixture, so the fixture must stay where it was
        // constructed for as long as the registry is used.
        registry.addDialog<common::InventoryOptionsRequest, InventoryReportOptions>(
            QStringLiteral("CPList"),
            [this](QWidget*, Session&, const common::InventoryOptionsRequest& request) {
                asked.push_back(request);
                // Answers are used up in order, one per opening. A test has to queue as many as it
                // opens dialogs, since front() on an empty vector is undefined behaviour and not a
                // clean test failure.
                auto a = answers.front();
                answers.erase(answers.begin());
                return a;
            });
        // Makes printing announce the file's path in a message, which the message counts in the
        // tests rely on.
        session->settings.reportNameDisplay = true;
    }
};

TEST(CountReportEntries, CancelPrintsNothingAndTheSortChoiceCarriesOver)
{
    ReportWorld w;
    w.session->settings.useAvgCost = true;
    // The first opening is cancelled. The second returns all sort flags clear, the opposite of the
    // setting made before that call.
    w.answers = {std::nullopt, choice([](auto& o) { o.spotCheck = {false, false, false}; })};
    printCountReport(nullptr, *w.session, &w.registry, CountReport::Valuation, false);
    EXPECT_TRUE(w.ui.messages().empty());
    // Proves that the dialog did open, so the missing messages come from the cancel and not from a
    // call that returned early. It also guards the index below.
    ASSERT_EQ(w.asked.size(), 1u);
    EXPECT_TRUE(w.asked[0].avgCost);
    EXPECT_EQ(w.asked[0].use, common::OptionsUse::Valuation);

    // Set to true first, so that finding it false afterwards can only come from the dialog's
    // choice being stored in the settings.
    w.session->settings.spotCheckBySection = true;
    printCountReport(nullptr, *w.session, &w.registry, CountReport::SpotCheck, false);
    EXPECT_FALSE(w.session->settings.spotCheckBySection);
    ASSERT_EQ(w.ui.messages().size(), 1u) << "the report name, then the report";

    // Without its file: the name first, then the count grids' print error.
    w.ui.clear();
    // With all flags clear the request names I_SpotCheck.rpt, so this is the file to remove to
    // make printing fail. The name message comes before the definition is needed and still
    // appears.
    QFile::remove(w.dataFolder() + QStringLiteral("I_SpotCheck.rpt"));
    w.answers = {choice([](auto& o) { o.spotCheck = {false, false, false}; })};
    printCountReport(nullptr, *w.session, &w.registry, CountReport::SpotCheck, false);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("I_SpotCheck.rpt"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
    EXPECT_EQ(shown[1].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Error: 20507"));
}

TEST(CountReportEntries, TheMenusWaitForTheOptionsDialogAndTheirFiles)
{
    ReportWorld w;
    // The setting claims a status database although none was created in this data folder. The menu
    // goes by the setting alone, and the missing file matters only when the entry is triggered.
    w.session->settings.invStatusDbPresent = true;
    CountOptions o;
    {
        // Without a registry there is no options dialog to open, so the valuation entry stays off.
        I_QAdjust2 without(*w.session, o, nullptr);
        EXPECT_FALSE(without.mnuValuation->isEnabled());
    }
    I_QAdjust2 grid(*w.session, o, &w.registry);
    EXPECT_TRUE(grid.mnuValuation->isEnabled());
    EXPECT_TRUE(grid.mnuShelf->isEnabled());
    EXPECT_FALSE(grid.mnuException->isEnabled()) << "option 204 is off";
    EXPECT_FALSE(grid.mnuRollback->isEnabled());
    ASSERT_TRUE(grid.mnuStatus->isEnabled());
    grid.mnuStatus->trigger(); // the status database is not there after all: nothing happens
    EXPECT_TRUE(w.ui.messages().empty());

    common::WindowRegistry stock;
    registerStockWindows(stock);
    // The lookup names the same request and answer types as the registration: CountOptions in,
    // bool out. What comes back must convert to true, which means that a dialog was found.
    const auto unitGrid = stock.dialog<CountOptions, bool>(QStringLiteral("I_QAdjust2U"));
    EXPECT_TRUE(static_cast<bool>(unitGrid));
}

// An entry of 0 is no item in the subtotal: 2, 5 and 0 give two items and 2 + 5 = 7.
TEST(CountReportEntries, F12SubtotalsTheEntries)
{
    test::TestWorld w;
    for (int n : {100, 200, 300})
        test::addStockItem(w, n, {{QStringLiteral("Sequence"), n}});
    CountOptions o;
    o.date = QDate(2024, 3, 5);
    I_QAdjust2 grid(*w.session, o, nullptr);
    ASSERT_TRUE(grid.mnuSubtotal->isEnabled());
    const char* typed[] = {"2", "5", "0"};
    for (int r = 0; r < 3; ++r)
        grid.DBGrid1->item(r, I_QAdjust2::ColQty)->setText(QLatin1String(typed[r]));
    // Moves the current cell off the quantity column, so that the last check can show the subtotal
    // bringing it back there.
    grid.DBGrid1->setCurrentCell(1, I_QAdjust2::ColItem);
    grid.mnuSubtotal->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total Items: 2  QTY: 7"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Entry Subtotal"));
    EXPECT_EQ(grid.DBGrid1->currentColumn(), I_QAdjust2::ColQty);
}

// ---- The status builds

struct StatusWorld : test::TestWorld {
    // Held open by the fixture. Tests in which a window or a report opens the file itself must
    // reset this pointer first.
    std::unique_ptr<db::Database> status;
    StatusWorld()
    {
        status = db::Database::create(dataFolder() + QStringLiteral("invStatus.mdb"));
        prepareStatusDatabase(*status);
    }
    // Writes one line of sales history. Returns are negative quantities, and restock tells whether
    // the goods went back to stock. Flags are stored as -1 for true, as Access does.
    void sold(int item, double qty, bool restock, const QDate& date, const char* code = "")
    {
        main().insert(QStringLiteral("Item_Tracking"),
                      {{QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Invoice_Date"), date},
                       {QStringLiteral("Quantity_Shipped"), qty},
                       {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                       {QStringLiteral("Credit_ReturnToStock"), restock ? -1 : 0}});
    }
    // Writes one stock movement. The code decides which period column it adds to, if any, and a
    // row with the counted flag is left out of the build.
    void moved(int item, const char* code, double units, const QDate& date, bool counted = false)
    {
        main().insert(QStringLiteral("Receiving_Updated"),
                      {{QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Date_Received"), date},
                       {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)},
                       {QStringLiteral("Units_Received"), units},
                       {QStringLiteral("CountedFlag"), counted ? -1 : 0}});
    }
    void ordered(int item, double qty, const char* code = "", bool direct = false, bool restock = false)
    {
        // Lives as long as the test program, so numbers run on from one test to the next. They
        // keep the lines of order 1 distinct, but no test may expect a particular number.
        static int line = 0;
        main().insert(QStringLiteral("Order_Detail"),
                      {{QStringLiteral("Order_Number"), 1},
                       {QStringLiteral("Line_Number"), ++line},
                       {QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Quantity_Ordered"), qty},
                       {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                       {QStringLiteral("DirectShip"), direct ? -1 : 0},
                       {QStringLiteral("Credit_ReturnToStock"), restock ? -1 : 0}});
    }
    // Looks up a row by run key and item together, because several runs share the table. The
    // result is dereferenced directly, so a build must already have written that row.
    db::Row row(const QString& key, int item)
    {
        return *status->first(
            QStringLiteral("SELECT * FROM Inventory_Status WHERE Run_Key = :k AND Item_Number = :n"),
            {{QStringLiteral(":k"), key}, {QStringLiteral(":n"), item}});
    }
    // Reads a figure as a double. A null also becomes 0 here, so a check against 0 does not tell a
    // null from a stored zero.
    double field(const QString& key, int item, const char* name)
    {
        return row(key, item).value(QLatin1String(name)).toDouble();
    }
};

// The opening stock is worked out backwards: today's on-hand, plus the sales since the date, plus
// the saleable returns as negatives, less what came in since.
TEST(InventoryStatus, WorksBackFromTodaysStock)
{
    StatusWorld w;
    // The first sale is dated on the roll-back date itself, which shows that this day belongs to
    // the period.
    const QDate since(2024, 3, 1), before(2024, 2, 28);
    test::addStockItem(w, 100, {{QStringLiteral("Inventory_Onhand"), 50}, {QStringLiteral("NetCost"), 7.5}});
    w.sold(100, 10, false, since);
    w.sold(100, -2, true, since.addDays(1));
    // Lies before the period. If it were counted, the opening stock would be 157 and not 58.
    w.sold(100, 99, false, before);
    // Code U goes to a column of its own, Period_SalesU, and does not enter the opening stock.
    w.sold(100, 4, false, since, "U");
    for (const char* code : {"T", "B"})
        w.moved(100, code, 30, since);
    // This row is kept out by its counted flag, the two rows before it by their codes.
    w.moved(100, "M", 30, since, true);
    StatusSelection s;
    s.rollBack = since;
    s.endDate = QDate(2024, 3, 5);
    // Cost choice 1 reads NetCost, hence the 7.5 expected below.
    s.cost = 1;
    EXPECT_EQ(statusSelectionText(s), QStringLiteral("CAT=All CLASS=All VENDOR=All"));
    ASSERT_EQ(buildInventoryStatus(w.main(), *w.status, s, QStringLiteral("A")), 1);
    EXPECT_EQ(w.field("A", 100, "Period_Sales"), 10);
    EXPECT_EQ(w.field("A", 100, "Period_SalesU"), 4);
    EXPECT_EQ(w.field("A", 100, "Period_Returns_Saleable"), -2);
    EXPECT_EQ(w.field("A", 100, "Period_Adjustments"), 0) << "transfers, bonded and counted rows never count";
    // 50 on hand + 10 sold - 2 returned = 58. The 4 sold under code U are not added.
    EXPECT_EQ(w.field("A", 100, "Period_Begin"), 58);
    EXPECT_EQ(w.field("A", 100, "Cost"), 7.5);

    // Receipts, adjustments and zeroings since the date were not there at its start.
    w.moved(100, "P", 5, since);
    w.moved(100, "W", 1.25, since);
    w.moved(100, "Z", -3, since);
    // Builds again under the same key, so the rows of the first build have to go before the new
    // ones are written.
    buildInventoryStatus(w.main(), *w.status, s, QStringLiteral("A"));
    EXPECT_EQ(w.field("A", 100, "Period_Receipts"), 5);
    EXPECT_EQ(w.field("A", 100, "Period_Zeroes"), -3);
    // 58 less the receipt of 5, the adjustment of 1.25 and the zeroing of -3: 58 - 5 - 1.25 + 3 =
    // 54.75. Taking away a negative zeroing puts the stock back.
    EXPECT_EQ(w.field("A", 100, "Period_Begin"), 54.75);
    EXPECT_EQ(w.status->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Status")).toInt(), 1)
        << "a build replaces its own rows";
}

TEST(InventoryStatus, EachWorkstationKeepsItsOwnRows)
{
    StatusWorld w;
    test::addStockItem(w, 100, {{QStringLiteral("Sales_Category"), 1}});
    test::addStockItem(w, 200, {{QStringLiteral("Sales_Category"), 2}});
    StatusSelection one;
    one.rollBack = one.endDate = QDate(2024, 3, 1);
    one.category = 1;
    StatusSelection all = one;
    // Without a category the selection covers both items, so run B has two rows where run A has
    // one.
    all.category.reset();
    buildInventoryStatus(w.main(), *w.status, one, QStringLiteral("A"));
    buildInventoryStatus(w.main(), *w.status, all, QStringLiteral("B"));
    // The repeat shows how far the clearing reaches. Were nothing cleared, A would have 2 rows;
    // were everything cleared, B would have none.
    buildInventoryStatus(w.main(), *w.status, one, QStringLiteral("A"));
    const auto count = [&](const char* key) {
        return w.status
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Status WHERE Run_Key = :k"),
                     {{QStringLiteral(":k"), QLatin1String(key)}})
            .toInt();
    };
    EXPECT_EQ(count("A"), 1);
    EXPECT_EQ(count("B"), 2);
    EXPECT_EQ(statusRowsFormula(QStringLiteral("A")), QStringLiteral("{Inventory_Status.Run_Key} = 'A'"));
}

// Pending stock is the sum of the open lines that touch the shelf: 5 ordered - 1 returned to stock
// = 4. The 2 under code U are kept apart, and neither the return of -4 nor the direct shipment of
// 9 counts.
TEST(InventoryStatus, AvailableStockTakesPendingLinesAndTheChosenCost)
{
    StatusWorld w;
    test::addStockItem(w, 100, {{QStringLiteral("Inventory_Onhand"), 8}, {QStringLiteral("Retail1"), 3.25}});
    test::addStockItem(w, 200);
    w.ordered(100, 5);
    w.ordered(100, 2, "U");
    w.ordered(100, -1, "", false, true);
    w.ordered(100, -4);          // not back to stock
    w.ordered(100, 9, "", true); // shipped direct
    // Changes the descriptions in the main database, so that finding CANDY in the status database
    // proves the categories were copied by this build.
    w.main().execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'CANDY'"));
    const QDate today(2024, 3, 5);
    // An empty selection takes both items, hence the result 2: item 200 gets a row although
    // nothing is on order for it. Cost choice 3 reads Retail1.
    ASSERT_EQ(buildAvailable(w.main(), *w.status, common::itemSelectionCondition({}), 3, QStringLiteral("A"),
                             today),
              2);
    EXPECT_EQ(w.field("A", 100, "Current_Pending"), 4);
    EXPECT_EQ(w.field("A", 100, "Current_PendingU"), 2);
    EXPECT_EQ(w.field("A", 100, "Cost"), 3.25);
    EXPECT_EQ(w.field("A", 100, "Period_Begin"), 0) << "a quantity, which this build leaves at 0";
    EXPECT_EQ(w.field("A", 200, "Current_Pending"), 0);
    // Only the first ten characters are compared, so a time of day after the date does not matter.
    EXPECT_EQ(w.row("A", 100).value(QStringLiteral("Period_Start_Date")).toString().left(10),
              QStringLiteral("2024-03-05"));
    const auto copied = w.status->rows(QStringLiteral("SELECT Category_Desc FROM Sales_Categories"));
    ASSERT_FALSE(copied.empty());
    EXPECT_EQ(copied.size(), w.main().rows(QStringLiteral("SELECT * FROM Sales_Categories")).size());
    EXPECT_EQ(copied[0].value(QStringLiteral("Category_Desc")).toString(), QStringLiteral("CANDY"));
    buildAvailable(w.main(), *w.status, common::itemSelectionCondition({}), 5, QStringLiteral("A"), today);
    EXPECT_EQ(w.field("A", 100, "Cost"), 0) << "manufacturer cost has no column here";
}

TEST(InventoryStatus, TheSelectionWindowChecksAsksBuildsAndPrints)
{
    StatusWorld w;
    test::addStockItem(w, 100, {{QStringLiteral("Inventory_Onhand"), 50}});
    w.status.reset(); // made for sole use: the window opens it shared
    const QString file = w.dataFolder() + QStringLiteral("invStatus.mdb");
    QuickSelectIstatus window(*w.session, file);
    // Neither a month 13 nor a day 45 exists, so the window must stop at the date and not reach
    // its question.
    window.Text1->setText(QStringLiteral("13/45/2024"));
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Date"));

    window.Text1->setText(QStringLiteral("03/01/2024"));
    w.ui.answer(Answer::No);
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("OK to Process Inventory Status Report"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Status Report"));
    // A second connection to the same file reads what the window wrote. The count of 0 shows that
    // answering No leaves the table untouched.
    auto status = db::Database::open(file);
    EXPECT_EQ(status->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Status")).toInt(), 0);

    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().size(), 1u) << "the question, then the report";
    // Nothing was sold or received, so the opening stock equals the 50 on hand.
    EXPECT_EQ(status->scalar(QStringLiteral("SELECT Period_Begin FROM Inventory_Status")).toDouble(), 50);
    // The status frame named the item and the last of its passes.
    EXPECT_EQ(window.Label3->text(), QStringLiteral("100"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("BUILD - RECEIPTS/ADJUSTMENTS"));
    EXPECT_FALSE(window.Frame1->isVisible());
}

// Each item is told with its three passes, in item order.
TEST(InventoryStatus, TheBuildTellsEachItemAndItsPasses)
{
    StatusWorld w;
    // Added in descending order, so that a build following insertion order would fail the
    // comparison.
    test::addStockItem(w, 200);
    test::addStockItem(w, 100);
    StatusSelection s;
    s.rollBack = s.endDate = QDate(2024, 3, 1);
    std::vector<std::pair<std::int32_t, QString>> told;
    // The callback runs during the build, once per item and pass. The exact comparison below
    // therefore also catches a repeated or missing call.
    buildInventoryStatus(w.main(), *w.status, s, QStringLiteral("A"),
                         [&](std::int32_t item, const QString& pass) { told.emplace_back(item, pass); });
    const QString passes[] = {QStringLiteral("BUILD - PENDING SALES"), QStringLiteral("BUILD - SALES HISTORY"),
                              QStringLiteral("BUILD - RECEIPTS/ADJUSTMENTS")};
    std::vector<std::pair<std::int32_t, QString>> expected;
    for (std::int32_t item : {100, 200})
        for (const QString& pass : passes)
            expected.emplace_back(item, pass);
    EXPECT_EQ(told, expected);
}

// ---- The roll-back report

TEST(Rollback, SnapshotsByDateAndTheirSelection)
{
    test::TestWorld w;
    auto history = db::Database::open(w.dataFolder() + QStringLiteral("invHistory.mdb"));
    int item = 0;
    // Gives three W rows on two dates and one M row on a third. The first element spells out
    // std::pair so that the list's type can be deduced; the others follow it.
    for (const auto& [code, date] :
         {std::pair{"W", "2024-03-08"}, {"W", "2024-03-01"}, {"W", "2024-03-01"}, {"M", "2024-02-29"}})
        history->insert(QStringLiteral("Item_InventoryHistory"),
                        {{QStringLiteral("InvCode"), QLatin1String(code)},
                         {QStringLiteral("DateCreated"), QDate::fromString(QLatin1String(date), Qt::ISODate)},
                         {QStringLiteral("Item_Number"), ++item}});
    // With the flag set only W rows count, each date once and in ascending order. The two rows of
    // 1 March give one entry, and the M date is absent.
    EXPECT_EQ(rollbackDates(*history, true), (std::vector<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 8)}));
    // The number becomes costSelect and the last flag adds the condition on the W code. The first
    // flag chooses the two-location file, as the later call shows.
    const RollbackRequest r = rollbackRequest(false, 1, QDate(2024, 3, 1), true);
    EXPECT_EQ(r.file, QStringLiteral("InvRollback.rpt"));
    EXPECT_EQ(r.formula, QStringLiteral("costSelect=1"));
    EXPECT_EQ(r.selection, QStringLiteral("{Item_InventoryHistory.DateCreated} = Date(2024,03,01) And "
                                          "{Item_InventoryHistory.Invcode} = 'W'"));
    EXPECT_EQ(rollbackRequest(true, 0, QDate(2024, 3, 1), false).file, QStringLiteral("InvRollback2loc.rpt"));

    i_rollback window(*w.session, QString());
    // Before a type is chosen the list has the dates of both codes: 29 February, 1 March and 8
    // March. Index 1 is therefore 1 March.
    ASSERT_EQ(window.cboDates->count(), 3);
    EXPECT_EQ(window.cboDates->itemText(1), QStringLiteral("Date Saved: 03/01/2024"));
    EXPECT_FALSE(window.optCalculated->isEnabled());
    window.cmdPrint->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a date"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Date Select"));
    // Narrows the list to the two W dates and preselects the first, whereas the wider list left
    // Print asking for a date.
    window.optMonthly->setChecked(true);
    EXPECT_EQ(window.cboDates->count(), 2);
    EXPECT_EQ(window.cboDates->currentIndex(), 0);
}

// ---- The grid in full and broken units

TEST(UnitCountGrid, PostsFullAndBrokenUnitsApart)
{
    test::TestWorld w;
    test::addStockItem(w, 100,
                       {{QStringLiteral("Sequence"), 1},
                        {QStringLiteral("Pack"), 10},
                        {QStringLiteral("Inventory_Onhand"), 1},
                        {QStringLiteral("Inventory_UnitsOnHand"), 4},
                        {QStringLiteral("BaseCost"), 20},
                        {QStringLiteral("NetCost"), 15},
                        {QStringLiteral("AvgCost"), 12}});
    test::addStockItem(
        w, 200,
        {{QStringLiteral("Sequence"), 2}, {QStringLiteral("Pack"), 0}, {QStringLiteral("BaseCost"), 20}});
    CountOptions o;
    o.date = QDate(2024, 3, 5);
    o.reference = QStringLiteral("REF");
    o.fullAndBrokenUnits = true;
    I_QAdjust2U grid(*w.session, o, nullptr);
    ASSERT_EQ(grid.DBGrid1->rowCount(), 2);
    EXPECT_EQ(grid.DBGrid1->item(0, I_QAdjust2U::ColUnitsOnHand)->text(), QStringLiteral("4"));
    grid.DBGrid1->item(0, I_QAdjust2U::ColQty)->setText(QStringLiteral("2"));
    grid.DBGrid1->item(0, I_QAdjust2U::ColQtyUnits)->setText(QStringLiteral("3"));
    grid.DBGrid1->item(1, I_QAdjust2U::ColQtyUnits)->setText(QStringLiteral("5"));
    w.ui.answer(Answer::Ok);
    grid.cmdProcess->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total Items Updated: 2"));
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 3);
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_UnitsOnHand"), 7);
    EXPECT_EQ(test::monthReceipts(w, 100), 2);
    EXPECT_EQ(test::monthReceipts(w, 200), 0) << "broken units are no receipts";
    EXPECT_EQ(test::itemNumber(w, 200, "Inventory_UnitsOnHand"), 5) << "a pack of 0 posts";
    // The second sort key puts the full units of item 100 before its broken ones, because a
    // missing or zero BrokenUnitsRecd sorts ahead of 3. The indexes below depend on that order.
    const auto rows = w.main().rows(
        QStringLiteral("SELECT * FROM Receiving_Updated ORDER BY Item_Number, COALESCE(BrokenUnitsRecd, 0)"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Units_Received")).toDouble(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("NetCost")).toDouble(), 15);
    EXPECT_FALSE(rows[0].value(QStringLiteral("Entered_As_Units")).toBool());
    EXPECT_EQ(rows[1].value(QStringLiteral("BrokenUnitsRecd")).toDouble(), 3);
    EXPECT_EQ(rows[1].value(QStringLiteral("Units_Received")).toDouble(), 0);
    // A broken unit is costed as its share of the pack: 15 / 10 = 1.5 net and 12 / 10 = 1.2
    // average.
    EXPECT_EQ(rows[1].value(QStringLiteral("NetCost")).toDouble(), 1.5);
    EXPECT_EQ(rows[1].value(QStringLiteral("AvgCost")).toDouble(), 1.2);
    // With a pack of 0 there is nothing to divide by, so the cost is posted as 0 although the item
    // has a BaseCost of 20.
    EXPECT_EQ(rows[2].value(QStringLiteral("BaseCost")).toDouble(), 0);
    // Posted entries go back to 0, so processing again does not add them twice.
    EXPECT_EQ(grid.DBGrid1->item(0, I_QAdjust2U::ColQty)->text(), QStringLiteral("0"));
}

// A broken entry is refused before anything is written. A full entry of 4 then raises the counted
// stock from 1 to 5 and leaves on-hand stock and receipts alone.
TEST(UnitCountGrid, CountedModeTakesFullUnitsOnly)
{
    test::TestWorld w;
    w.session->settings.twoLocationInventory = true;
    test::addStockItem(w, 100, {{QStringLiteral("Pack"), 10}, {QStringLiteral("Inventory_Counted"), 1}});
    CountOptions o;
    o.mode = CountMode::Counted;
    o.date = QDate(2024, 3, 5);
    I_QAdjust2U grid(*w.session, o, nullptr);
    EXPECT_EQ(grid.DBGrid1->horizontalHeaderItem(I_QAdjust2U::ColQty)->text(), QStringLiteral("Pick"));
    EXPECT_EQ(grid.DBGrid1->horizontalHeaderItem(I_QAdjust2U::ColQtyUnits)->text(), QStringLiteral("BS"));
    grid.DBGrid1->item(0, I_QAdjust2U::ColQtyUnits)->setText(QStringLiteral("3"));
    w.ui.answer(Answer::Ok);
    grid.cmdProcess->click();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_UnitsOnHand"), 0);
    // The refused entry is still in the grid and would stop the second run as well, so it is taken
    // back first.
    grid.DBGrid1->item(0, I_QAdjust2U::ColQtyUnits)->setText(QStringLiteral("0"));
    grid.DBGrid1->item(0, I_QAdjust2U::ColQty)->setText(QStringLiteral("4"));
    w.ui.answer(Answer::Ok);
    grid.cmdProcess->click();
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Counted"), 5);
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 0);
    EXPECT_EQ(test::monthReceipts(w, 100), 0);
}

} // namespace
} // namespace kx::stock

namespace kx::stock
{
namespace
{

// Prepares the registered report definitions one after another against a real data folder, so a
// definition that cannot be read shows up here and not at a user's first print.
TEST(CountReportDefinitions, EveryDefaultDefinitionReads)
{
    StatusWorld w;
    test::addStockItem(w, 100, {{QStringLiteral("Inventory_Onhand"), 3}});
    w.status.reset(); // made for sole use: the reports open it shared
    data::Catalogue c;
    registerStockData(c);
    QStringList written;
    for (const data::DefaultReport& r : c.reports)
        written << r.fileName;
    // Two known names make sure that the catalogue was filled. With an empty list the loop below
    // would pass without checking anything.
    EXPECT_TRUE(written.contains(QStringLiteral("Label(5160)_Shelf10.rpt")));
    EXPECT_TRUE(written.contains(QStringLiteral("invStatusDetail.rpt")));
    for (const QString& name : written) {
        EXPECT_TRUE(QFile::exists(w.dataFolder() + name)) << "installed with the data folder";
        SCOPED_TRACE(name.toStdString());
        // A fresh control per definition keeps one report's settings out of the next.
        report::ReportControl control = common::reportControl(*w.session);
        control.setReportFileName(w.dataFolder() + name);
        // A failure is recorded without ending the loop, so one run names all the definitions that
        // do not prepare.
        EXPECT_NO_THROW(control.prepare());
    }
}

} // namespace
} // namespace kx::stock
