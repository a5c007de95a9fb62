/*
 * Runs the set-up functions of the order reports and compares the texts they produce: selection
 * formulas, sort fields, bound queries and caption formulas. The plain tests need no database and
 * look at returned strings or at a bare ReportControl. The ReportWorld tests put one open order
 * into a test database, let a set-up function fill a control and mostly count the rows that
 * prepare() reads. Set-up comes before prepare() or printing, since the control carries the file
 * name and formulas from one to the other.
 */
#include "common/session_report.h"
#include "picking/order_reports.h"
#include "picking/order_summary.h"
#include "reportengine/report.h"
#include "reports/quick_select.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

// Starts from the default selection, so a table row states just the members that differ from it.
reports::SummarySelection summaryOf(std::function<void(reports::SummarySelection&)> change)
{
    reports::SummarySelection s;
    change(s);
    return s;
}

// Each selection is checked in two forms, as a report formula with its values written in and as
// SQL with route, codes and dates bound as parameters. Both must put the same conditions in the
// same order.
TEST(OrderSummary, TheSelectionGivesTheFormulaAndTheBoundQuery)
{
    const struct {
        const char* proves;
        reports::SummarySelection selection;
        const char* formula;
        // In the rows with conditions this starts at WHERE and runs on to ORDER BY, so a condition
        // too many at either end breaks the match.
        const char* where;
    } cases[] = {
        {"defaults: non-invoiced only",
         {},
         "{Order_Header.Invoice_Number} = 0",
         " WHERE Order_Header.Invoice_Number = 0 ORDER BY"},
        {"everything", summaryOf([](auto& s) { s.nonInvoiced = false; }), "", " ORDER BY"},
        {"only route 12", summaryOf([](auto& s) {
             // nonInvoiced is on by default; left on, it would add the Invoice_Number = 0
             // condition to this row.
             s.nonInvoiced = false;
             s.route = QStringLiteral("12");
         }),
         "{Order_Header.C_Truck} = '12'", " WHERE Order_Header.C_Truck = :route ORDER BY"},
        {"category code 7, non-invoiced", summaryOf([](auto& s) { s.category = 7; }),
         "{Order_Detail.Sales_Category} = 7 And {Order_Header.Invoice_Number} = 0",
         " WHERE Order_Detail.Sales_Category = :category AND Order_Header.Invoice_Number = 0 ORDER BY"},
        {"February 2004", summaryOf([](auto& s) {
             s.nonInvoiced = false;
             // allDates has to go off for the two dates to count. 2004 is a leap year, so 29
             // February is a valid QDate.
             s.allDates = false;
             s.startDate = QDate(2004, 2, 1);
             s.endDate = QDate(2004, 2, 29);
         }),
         "{Order_Header.Order_Date} >= Date (2004,2,1) AND {Order_Header.Order_Date} <= Date (2004,2,29)",
         " WHERE Order_Header.Order_Date >= :start AND Order_Header.Order_Date <= :end ORDER BY"},
        {"class, vendor and salesperson by code", summaryOf([](auto& s) {
             s.nonInvoiced = false;
             s.priceClass = 105;
             s.vendor = 42;
             s.salesman = 9;
         }),
         "{Order_Detail.Price_Class} = 105 And {Inventory.Primary_vendor} = 42 And {Order_Header.S_Number} = "
         "9",
         " WHERE Order_Detail.Price_Class = :class AND Inventory.Primary_Vendor = :vendor AND "
         "Order_Header.S_Number = :salesman ORDER BY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        const OrderSummaryRun r = orderSummaryRun(c.selection);
        EXPECT_EQ(r.selectionFormula, QString::fromLatin1(c.formula));
        EXPECT_TRUE(r.poSql.contains(QString::fromLatin1(c.where))) << r.poSql.toStdString();
        // Dates belong in the parameters; a # would mean that a date literal had been written into
        // the query text.
        EXPECT_FALSE(r.poSql.contains(QLatin1Char('#')));
    }
    // Row 4, counted from 0, is February 2004. A row added above it shifts this index.
    const OrderSummaryRun feb = orderSummaryRun(cases[4].selection);
    // Bound dates are year-first text, while the captions below show the same days month first.
    EXPECT_EQ(feb.poParams, (db::Params{{QStringLiteral(":start"), QStringLiteral("2004-02-01")},
                                        {QStringLiteral(":end"), QStringLiteral("2004-02-29")}}));
    // Category and route read All when nothing is chosen, but class, salesman and vendor show
    // their 0. The override report's caption writes All for class and salesman instead.
    EXPECT_EQ(feb.selectSpecs,
              QStringLiteral("selectSpecs='Version: Detail  Category: All   Class: 0   Salesman: 0   "
                             "Vendor: 0   Rte: All  All Orders  02/01/2004 to 02/29/2004'"));
    EXPECT_EQ(feb.strSpecsPODates, QStringLiteral("02/01/2004 to 02/29/2004"));
    EXPECT_EQ(orderSummaryRun(summaryOf([](auto& s) { s.detail = false; })).detailSum,
              QStringLiteral("detailSum='S'"));
}

TEST(OrderReports, DateRangesSortsAndTheHazMatSection)
{
    EXPECT_EQ(dateRangeFormula(DateRangeReport::ChangedInvoices, QDate(2024, 5, 5), QDate(2024, 5, 31)),
              QStringLiteral("{invoices_changed.Invoice_Date} >= Date (2024,5,5) AND "
                             "{invoices_changed.Invoice_Date} <= Date (2024,5,31)"));
    // An empty text means that the sort slot must end up empty. Changed invoices with sort 3, for
    // example, use invoice_number alone, so the second slot holds nothing.
    const struct {
        DateRangeReport report;
        int sort;
        const char* first;
        const char* second;
    } sorts[] = {
        {DateRangeReport::ChangedInvoices, 1, "+{invoices_changed.invoice_date}",
         "+{invoices_changed.invoice_number}"},
        {DateRangeReport::ChangedInvoices, 2, "+{invoices_changed.order_number}",
         "+{invoices_changed.invoice_number}"},
        {DateRangeReport::ChangedInvoices, 3, "+{invoices_changed.invoice_number}", ""},
        {DateRangeReport::DeletedOrders, 2, "+{order_deletes.order_number}", ""},
        {DateRangeReport::DeletedOrders, 3, "+{order_deletes.invoice_number}", ""},
        {DateRangeReport::UpdatedDiscrepancies, 1, "", ""},
    };
    for (const auto& s : sorts) {
        report::ReportControl control({});
        // Leaves a sort in the second slot, as an earlier report on the same control could. Set-up
        // must overwrite or empty it: deleted orders with sort 2 fill slot 0 alone, and left.over
        // would otherwise still be there.
        control.setSortField(1, QStringLiteral("+{left.over}"));
        setUpDateRangeReport(control, QStringLiteral("/data"), s.report, QDate(2024, 5, 5), QDate(2024, 5, 5),
                             s.sort);
        EXPECT_EQ(control.sortField(0), QString::fromLatin1(s.first)) << s.sort;
        EXPECT_EQ(control.sortField(1), QString::fromLatin1(s.second)) << s.sort;
    }
    // ALL drops the route condition. The section is trimmed and its apostrophe doubled, so O'B
    // with a blank on each side becomes 'O''B' in the formula. A section of blanks alone gives no
    // formula at all.
    const struct {
        const char* route;
        const char* section;
        std::optional<QString> formula;
    } hazMat[] = {
        {"12", "B",
         QStringLiteral("{Order_Header.Invoice_Number} <> 0 And {Order_Header.C_Truck} = '12' and "
                        "{Order_Detail.Section}='B'")},
        {"ALL", " O'B ",
         QStringLiteral("{Order_Header.Invoice_Number} <> 0 And {Order_Detail.Section}='O''B'")},
        {"12", "   ", std::nullopt},
    };
    for (const auto& h : hazMat)
        EXPECT_EQ(hazMatFormula(QString::fromLatin1(h.route), QString::fromLatin1(h.section)), h.formula)
            << h.section;
}

// One customer, one item and one order with a single line; the row counts expected below follow
// from these.
struct ReportWorld : ::testing::Test {
    test::TestWorld w;
    ReportWorld()
    {
        test::addCustomer(w.main(), 100, QStringLiteral("CORNER MARKET"));
        test::addItem(w.main(), 12, QStringLiteral("CANDY BAR"));
        // Invoice number 0 makes this an open order, which the non-invoiced reports find.
        test::addOrder(w.main(), 1, 100,
                       {{QStringLiteral("Invoice_Number"), 0},
                        {QStringLiteral("C_Truck"), QStringLiteral("12")},
                        {QStringLiteral("Order_Date"), QDate(2024, 5, 6)}});
        // Ordered 3 and shipped 2 leaves the line one short, and both lost-sales reports are
        // expected to list it. The apostrophe in the section puts the quoting of the hazmat
        // formula to use.
        test::addOrderLine(w.main(), 1, 1, 12, 2,
                           {{QStringLiteral("Quantity_Ordered"), 3},
                            {QStringLiteral("Description"), QStringLiteral("CANDY BAR")},
                            {QStringLiteral("Section"), QStringLiteral("O'B")},
                            {QStringLiteral("Sales_Category"), 1}});
    }
};

// Each report file named by orderReportFiles() must have an entry here, because the names run are
// compared with that list at the end. A new report file needs its entry in the table, together
// with the number of rows it reads from the fixture's data.
TEST_F(ReportWorld, EveryDefaultOrderReportReadsWithItsEntrysFormula)
{
    // Ends in a separator, as file names are appended to it directly.
    const QString f = w.dataFolder();
    PickSelection route;
    route.formula = QStringLiteral("{Order_Header.C_Truck}= '12'");
    PickSelection collections;
    collections.reportFile = QStringLiteral("route_collections.rpt");
    collections.formula = QStringLiteral(
        "{Cust_Receivables.AR_Date} <= Date (2024,5,31) AND ( {Cust_Receivables.C_Number} =100)");
    collections.firstFormula = QStringLiteral("selectionText='12: ALBANY'");
    // Its report file stays empty here; the two delivery entries fill it in when they run.
    PickSelection delivery;
    delivery.formula =
        QStringLiteral("{Invoices.Invoice_Deleted} = False And {Invoices.Invoice_ChangedTo} = 0");
    const struct {
        const char* file;
        // Receives a fresh control and fills it. The lambdas hold the selections above by
        // reference, so those must live as long as the table is used.
        std::function<void(report::ReportControl&)> setUp;
        // Rows expected from prepare(), 0 where the fixture has nothing that matches. The hazmat
        // entry gives 0 although section O'B exists, since its formula leaves out orders with
        // invoice number 0.
        long long rows;
    } runs[] = {
        {"ord_pend.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::NonInvoiced); }, 1},
        {"ord_pend_empty.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::EmptyOrders); }, 0},
        {"ord_sumDetail.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::GroupByOrder); }, 1},
        {"ord_sumDetail_ItemGroup.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::GroupByItem); },
         1},
        {"lostSales_ord.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::LostByItem); }, 1},
        {"lostSales_ordC.rpt", [&](auto& c) { setUpOrderReport(c, f, OrderReport::LostByCustomer); }, 1},
        {"orderDeletes.rpt",
         [&](auto& c) {
             setUpDateRangeReport(c, f, DateRangeReport::DeletedOrders, QDate(2024, 5, 5), QDate(2024, 5, 31),
                                  1);
         },
         0},
        {"invoicesChanged.rpt",
         [&](auto& c) {
             setUpDateRangeReport(c, f, DateRangeReport::ChangedInvoices, QDate(2024, 5, 5),
                                  QDate(2024, 5, 31), 1);
         },
         0},
        {"updatedInvoiceVerify.rpt",
         [&](auto& c) {
             setUpDateRangeReport(c, f, DateRangeReport::UpdatedDiscrepancies, QDate(2024, 5, 5),
                                  QDate(2024, 5, 31), 1);
         },
         0},
        {"PICKLIST_RMA.rpt",
         [&](auto& c) { setUpRmaCopy(c, f, QStringLiteral("PICKLIST"), 1, QStringLiteral("MUN")); }, 1},
        {"ord_pend_route.rpt", [&](auto& c) { setUpRouteOrders(c, f, route); }, 1},
        {"route_collections.rpt", [&](auto& c) { setUpRouteManifest(c, f, collections); }, 0},
        {"delivery.rpt",
         [&](auto& c) {
             // Set inside the entry because both delivery runs share one selection. The loop
             // prepares this report before the next entry changes the name.
             delivery.reportFile = QStringLiteral("delivery.rpt");
             setUpRouteManifest(c, f, delivery);
         },
         0},
        {"deliveryna.rpt",
         [&](auto& c) {
             delivery.reportFile = QStringLiteral("deliveryna.rpt");
             setUpRouteManifest(c, f, delivery);
         },
         0},
        {"hazmat_manifest.rpt",
         [&](auto& c) { setUpHazMat(c, f, *hazMatFormula(QStringLiteral("ALL"), QStringLiteral("O'B"))); },
         0},
        {"ord_overrides.rpt", [&](auto& c) { setUpOverrideReport(c, f, {}); }, 0},
        {"ord_sum.rpt",
         [&](auto& c) {
             // Fills the control by hand: detailSum goes into formula 0 and selectSpecs into
             // formula 1, the same slots the override report uses. The default selection takes
             // non-invoiced orders, so order 1 is read.
             const OrderSummaryRun r = orderSummaryRun({});
             c.setReportFileName(f + QStringLiteral("ord_sum.rpt"));
             c.setFormula(0, r.detailSum);
             c.setFormula(1, r.selectSpecs);
             c.setSelectionFormula(r.selectionFormula);
         },
         1},
    };
    QStringList covered;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.file);
        // A new control for each report keeps the formulas and sorts of one out of the next.
        report::ReportControl control = common::reportControl(*w.session);
        run.setUp(control);
        EXPECT_TRUE(control.reportFileName().endsWith(QString::fromLatin1(run.file), Qt::CaseInsensitive));
        const auto doc = control.prepare();
        EXPECT_EQ(doc->rowCount(), run.rows);
        covered << QString::fromLatin1(run.file);
    }
    // Both lists are sorted since just their contents matter. The sort ignores case but the
    // comparison does not, so a name must be spelled in the table as orderReportFiles() has it.
    covered.sort(Qt::CaseInsensitive);
    QStringList files = orderReportFiles();
    files.sort(Qt::CaseInsensitive);
    EXPECT_EQ(covered, files);
}

// A code of 0 means no restriction: it adds no condition and reads All in the caption. The
// condition on Override_Code comes first whatever was chosen.
TEST(OverrideReport, TheSelectionsCodesNarrowTheOverriddenLines)
{
    // The arguments run category, class, salesman, then the non-invoiced flag, so selection(7, 0,
    // 12, false) asks for category 7 and salesman 12.
    const auto selection = [](long cat, long cls, long sman, bool nonInvoiced) {
        reports::OrderSummarySelection s;
        s.tempCat = cat;
        s.tempClass = cls;
        s.tempSman = sman;
        s.tempFlag = nonInvoiced;
        return s;
    };
    const struct {
        reports::OrderSummarySelection s;
        const char* formula;
        const char* specs;
    } cases[] = {
        {selection(0, 0, 0, false), "{Order_Detail.Override_Code}>=1000",
         "Version: Detail  Category: All   Class: All   Salesman: All  All Orders"},
        {selection(7, 0, 12, false),
         "{Order_Detail.Override_Code}>=1000 And {Order_Detail.Sales_Category} = 7 And "
         "{Order_Header.S_Number} = 12",
         "Version: Detail  Category: 7   Class: All   Salesman: 12  All Orders"},
        {selection(0, 105, 0, true),
         "{Order_Detail.Override_Code}>=1000 And {Order_Detail.Price_Class} = 105 And "
         "{Order_Header.Invoice_Number} = 0",
         "Version: Detail  Category: All   Class: 105   Salesman: All  Non-Invoices Orders Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(overrideSelectionFormula(c.s), QString::fromLatin1(c.formula));
        // overrideSpecs() gives the bare text; setUpOverrideReport() wraps it in
        // selectSpecs='...', as checked below.
        EXPECT_EQ(overrideSpecs(c.s), QString::fromLatin1(c.specs));
    }
    report::ReportControl control({});
    setUpOverrideReport(control, QStringLiteral("/data/"), selection(7, 0, 12, false));
    EXPECT_EQ(control.reportFileName(), QStringLiteral("/data/ord_overrides.rpt"));
    EXPECT_EQ(control.formula(0), QStringLiteral("detailSum='D'"));
    EXPECT_EQ(control.formula(1),
              QStringLiteral("selectSpecs='Version: Detail  Category: 7   Class: All   Salesman: 12  All Orders'"));
    clearOverrideReport(control);
    // Joined into one text, so the check holds whether the control drops its formulas or keeps
    // blank ones.
    EXPECT_TRUE(control.formulas().join(QString()).isEmpty());
    EXPECT_TRUE(control.selectionFormula().isEmpty());
}

// The entries chosen stand for their codes, not their places in the lists.
TEST_F(ReportWorld, TheOverrideSelectionTakesTheChosenEntriesCodes)
{
    // Rows already in these tables would shift the list positions used below.
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
    w.main().execute(QStringLiteral("DELETE FROM Salesman"));
    for (const int c : {1, 3, 7})
        w.main().insert(QStringLiteral("Sales_Categories"), {{QStringLiteral("Sales_Category"), c},
                                                             {QStringLiteral("Category_Desc"), QStringLiteral("CAT")}});
    for (const int n : {4, 12})
        w.main().insert(QStringLiteral("Salesman"),
                        {{QStringLiteral("S_Number"), n}, {QStringLiteral("S_Desc"), QStringLiteral("REP")}});
    const reports::QuickSelectLists lists = reports::loadQuickSelectLists(w.main());
    reports::QuickSelectChoice choice;
    // Position 3 holds code 7, because the codes 1, 3 and 7 follow a leading entry at position 0.
    // Salesman position 2 likewise holds 12. Mixing up place and code would put 3 and 2 into the
    // formula.
    choice.category = lists.categories.at(3).code;
    choice.salesman = lists.salesmen.at(2).code;
    choice.nonInvoicedOnly = false; // unchecked and hidden for this report
    const auto chosen = reports::quickSelection(reports::QuickSelectMode::OrderSummary, choice, w.main());
    // quickSelection() answers with a variant. get_if gives null when it holds another kind, and
    // the assertion then stops the test before the pointer is used.
    const auto* s = std::get_if<reports::OrderSummarySelection>(&chosen);
    ASSERT_TRUE(s);
    EXPECT_EQ(overrideSelectionFormula(*s),
              QStringLiteral("{Order_Detail.Override_Code}>=1000 And {Order_Detail.Sales_Category} = 7 And "
                             "{Order_Header.S_Number} = 12"));
}

TEST_F(ReportWorld, TheOverrideReportTakesCodesFrom1000Up)
{
    // The code also serves as the line number, which keeps the lines apart. 1000 sits on the limit
    // and counts, 999 falls just under it.
    for (const int code : {1000, 1200, 999})
        test::addOrderLine(w.main(), 1, code, 12, 1,
                           {{QStringLiteral("Override_Code"), code}, {QStringLiteral("Sales_Category"), 7}});
    report::ReportControl control = common::reportControl(*w.session);
    reports::OrderSummarySelection s;
    s.tempCat = 7;
    setUpOverrideReport(control, w.dataFolder(), s);
    EXPECT_EQ(control.prepare()->rowCount(), 2);
}

TEST_F(ReportWorld, TheReturnCopyOfAMissingFormatSaysSo)
{
    report::ReportControl control = common::reportControl(*w.session);
    setUpRmaCopy(control, w.dataFolder(), QStringLiteral("PICK"), 1, QString());
    // Set-up builds the name from the format plus _RMA and does not fail over the absent file; the
    // error comes up when printing starts.
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("PICK_RMA.rpt"));
    EXPECT_EQ(control.selectionFormula(), QStringLiteral("{Order_Header.Order_Number} = 1"));
    // Turns the failure into a message through the interaction instead of letting the error reach
    // the caller.
    printRmaCopy(control, w.session->interaction());
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Format not found."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Error Number: 20507"));
}

} // namespace
} // namespace kx::picking
