/*
 * Tests two ways of printing a section's picking work: labels, one page per unit ordered, and a
 * report run through a report control. SectionFixture fills a test world with three orders and
 * replaces the label printer with a hook that records pages and devices; ReportFixture adds hooks
 * for the report run and the route question. A label run stores its rows in a labels database
 * under workstation and run number, prints them as one document and marks its orders. Several
 * tests let runs of one workstation overlap and check that each keeps to its own rows.
 */
#include "common/session_report.h"
#include "orders/order_context.h"
#include "picking/section_labels.h"
#include "reportengine/report.h"
#include "platform/print/text_document.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

TEST(SectionReport, FilesAndSelectionsOfTheTwoForms)
{
    // The detail form adds a D before the extension, so PICK.rpt becomes PICKD.rpt. A section
    // called route, in upper or lower case, uses the plain file for both forms.
    const struct {
        const char* section;
        SectionForm form;
        const char* file;
    } cases[] = {{"A", SectionForm::Detail, "/d/PICKD.rpt"},
                 {"A", SectionForm::Summary, "/d/PICK.rpt"},
                 {"route", SectionForm::Detail, "/d/PICK.rpt"},
                 {"ROUTE", SectionForm::Summary, "/d/PICK.rpt"}};
    for (const auto& c : cases)
        EXPECT_EQ(sectionReportFile(QStringLiteral("/d/"), QStringLiteral("PICK.rpt"),
                                    QString::fromLatin1(c.section), c.form),
                  QString::fromLatin1(c.file))
            << c.section;
    EXPECT_EQ(routeSelection(QStringLiteral("12")),
              QStringLiteral("{Order_Header.Invoice_Number} = 0 And {Order_Header.C_Truck} = '12' And "
                             "{Order_Detail.Sales_Category} <> 1 And {Order_Detail.Sales_Category} <> 2"));
    // An apostrophe inside a quoted literal has to be doubled, or it would end the literal early
    // and break the selection.
    EXPECT_TRUE(routeSelection(QStringLiteral("O'B")).contains(QStringLiteral("C_Truck} = 'O''B' And")));
    EXPECT_EQ(sectionSelection(QStringLiteral("D'S")),
              QStringLiteral("{Order_Header.Invoice_Number} = 0 And {Order_Detail.Quantity_Ordered}> 0 And "
                             "{Order_Detail.Section}='D''S'"));
}

struct SectionFixture : ::testing::Test {
    test::TestWorld w;
    orders::OrderContext context;
    SectionHooks hooks;
    std::vector<QStringList> printed; // the pages of every label document, one text per page
    QStringList devices;

    SectionFixture()
    {
        Settings& s = w.session->settings;
        s.sectionPicklistReport = QStringLiteral("PICK.rpt");
        s.reportPrinterDevice = QStringLiteral("Warehouse Label");
        s.workstationId = 3;
        // Each call adds one document to printed and its device at the same position in devices; a
        // page becomes its lines joined by bars. The hook captures this, so copies of hooks must
        // not outlive the fixture.
        hooks.printLabels = [this](const print::TextDocument& doc, const QString& device) {
            QStringList pages;
            for (int p = 0; p < doc.pageCount(); ++p)
                pages << doc.pageLines(p).join(QLatin1Char('|'));
            printed.push_back(pages);
            devices << device;
        };
        test::addCustomer(w.main(), 1, QStringLiteral("ANNE'S"));
        test::addCustomer(w.main(), 2, QStringLiteral("BERT"));
        // Orders 10 and 11 share route 12 with stops 4 and 2, so order 11 comes first by stop.
        // Order 10 has 3, 0 and 2 units in section X; its 5 units in section A get no label in
        // these tests.
        order(10, 1, "12", 4);
        order(11, 2, "12", 2);
        order(12, 2, "14", 1, 9001); // invoiced
        line(10, 1, 700, 3);
        line(10, 2, 701, 0);
        line(10, 3, 702, 2);
        line(10, 4, 703, 5, "A");
        line(11, 1, 700, 1);
        line(12, 1, 700, 1);
    }
    void order(int number, int customer, const char* route, int stop, int invoice = 0)
    {
        test::addOrder(w.main(), number, customer,
                       {{QStringLiteral("C_Truck"), QString::fromLatin1(route)},
                        {QStringLiteral("C_Stop"), stop},
                        {QStringLiteral("Invoice_Number"), invoice},
                        {QStringLiteral("Labels_Printed"), 0}});
    }
    void line(int order, int number, int item, double ordered, const char* section = "X")
    {
        test::addOrderLine(
            w.main(), order, number, item, 0,
            {{QStringLiteral("Quantity_Ordered"), ordered},
             {QStringLiteral("Section"), QString::fromLatin1(section)},
             {QStringLiteral("Description"), QStringLiteral("ITEM ") + QString::number(item)}});
    }
    int labelled(int order)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT Labels_Printed FROM Order_Header WHERE Order_Number = :o"),
                    {{QStringLiteral(":o"), order}})
            .toInt();
    }
    std::vector<db::Row> rows(const SectionLabelRun& run)
    {
        // The 3 is the workstation number set in the fixture. The run number alone isn't enough,
        // because rows are stored under both.
        return openLabelsDatabase(*w.session)
            ->rows(QStringLiteral("SELECT * FROM productLabels WHERE Workstation = :w AND Run_Number = :r "
                                  "ORDER BY Label_Number"),
                   {{QStringLiteral(":w"), 3}, {QStringLiteral(":r"), run.runNumber}});
    }
};

TEST_F(SectionFixture, AllOrdersGetALabelPerUnitInOneDocumentAndAreMarked)
{
    w.ui.answer(Answer::Yes);
    const auto run = printSectionLabels(*w.session, context, 0, hooks);
    ASSERT_TRUE(run);
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("OK to Print Section Labels ?"));
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Section Labels"));
    const std::vector<db::Row> r = rows(*run);
    ASSERT_EQ(r.size(), 6u); // order 11 (stop 2) first, then order 10: 3 + 0 + 2 units
    // LabelCount numbers the order lines through the whole run, not the labels: order 11 takes 1,
    // order 10 takes 2, 3 and 4. The line of 0 units uses up 3 without a label, so item 702
    // carries 4.
    const struct {
        int order;
        int item;
        int count;
    } expected[] = {{11, 700, 1}, {10, 700, 2}, {10, 700, 2}, {10, 700, 2}, {10, 702, 4}, {10, 702, 4}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].value(QStringLiteral("Order_Number")).toInt(), expected[i].order) << i;
        EXPECT_EQ(r[i].value(QStringLiteral("Item_Number")).toInt(), expected[i].item) << i;
        EXPECT_EQ(r[i].value(QStringLiteral("LabelCount")).toInt(), expected[i].count) << i;
    }
    EXPECT_EQ(r[1].value(QStringLiteral("Line2")).toString(), QStringLiteral("Route:  12 / 4   Item: 700"));
    EXPECT_EQ(r[1].value(QStringLiteral("Line3")).toString(), QStringLiteral("ANNE'S"));
    EXPECT_EQ(r[1].value(QStringLiteral("Line4")).toString(), QStringLiteral("   "));
    EXPECT_EQ(r[1].value(QStringLiteral("Qty")).toDouble(), 3);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].size(), 6);
    EXPECT_EQ(printed[0][1], QStringLiteral("|ITEM 700||Route:  12 / 4   Item: 700||ANNE'S"));
    EXPECT_EQ(devices, QStringList{QStringLiteral("Warehouse Label")});
    EXPECT_EQ(run->ordersMarked, 2);
    EXPECT_EQ(labelled(10), -1);
    EXPECT_EQ(labelled(11), -1);
    EXPECT_EQ(labelled(12), 0);
}

TEST_F(SectionFixture, NoPrinterOfTheExactNameMarksNothingAndNoPrintsNothing)
{
    // This differs from the printer name Warehouse Label only in case, which is enough for no
    // match.
    w.session->settings.reportPrinterDevice = QStringLiteral("warehouse label");
    w.ui.answer(Answer::Yes);
    context.order.currentOrder = 12; // invoiced: the current order prints all the same
    // The third argument chooses the orders: 0 takes all that are due, 1 only the context's
    // current order. Order 12 has one line of one unit, hence the single row below.
    const auto run = printSectionLabels(*w.session, context, 1, hooks);
    ASSERT_TRUE(run);
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Section Labels - Current Order"));
    EXPECT_EQ(w.ui.messages().at(1).text, QStringLiteral("No Printer Match"));
    EXPECT_EQ(w.ui.messages().at(1).title, programTitle());
    EXPECT_EQ(rows(*run).size(), 1u); // the rows stay with the run
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(labelled(12), 0);
    w.ui.clear();
    // No further answer is queued, which counts as No: the call asks its one question and returns
    // an empty result.
    EXPECT_FALSE(printSectionLabels(*w.session, context, 1, hooks)); // No
    EXPECT_EQ(w.ui.messages().size(), 1u);
}

TEST_F(SectionFixture, TwoProgramsLabellingAtOnceEachPrintAndMarkTheirOwnOrders)
{
    // A second program of the same workstation runs its whole label run while the first is printing.
    Session other(w.programFolder(), w.ui, w.printers);
    // With the same settings both sessions work as workstation 3, so only the run number tells
    // their rows apart.
    other.settings = w.session->settings;
    orders::OrderContext otherContext;
    otherContext.order.currentOrder = 11;
    context.order.currentOrder = 10;
    std::optional<SectionLabelRun> second;
    SectionHooks first = hooks;
    // This hook is called while the first run is still under way. The nested run gets the plain
    // hooks, so it doesn't come back here, and it records its document before the outer one does:
    // printed[0] is order 11 and printed[1] is order 10 with 3 + 2 pages.
    first.printLabels = [&](const print::TextDocument& doc, const QString& device) {
        if (!second) second = printSectionLabels(other, otherContext, 1, hooks);
        hooks.printLabels(doc, device);
    };
    // One answer for each run: the outer question takes the first, the nested one the second.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    const auto run = printSectionLabels(*w.session, context, 1, first);
    ASSERT_TRUE(run);
    ASSERT_TRUE(second);
    EXPECT_NE(run->runNumber, second->runNumber);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].size(), 1); // the second program's: order 11 alone
    EXPECT_TRUE(printed[0][0].contains(QStringLiteral("BERT")));
    EXPECT_EQ(printed[1].size(), 5);
    EXPECT_EQ(run->ordersMarked, 1);
    EXPECT_EQ(second->ordersMarked, 1);
    EXPECT_EQ(labelled(10), -1);
    EXPECT_EQ(labelled(11), -1);
    // The next run of the workstation takes the ended runs' rows away.
    w.ui.answer(Answer::Yes);
    // Order 10 is already marked, yet as the current order it prints again in full.
    const auto third = printSectionLabels(*w.session, context, 1, hooks);
    ASSERT_TRUE(third) << w.ui.messages().back().text.toStdString();
    EXPECT_TRUE(rows(*run).empty());
    EXPECT_TRUE(rows(*second).empty());
    EXPECT_EQ(rows(*third).size(), 5u);
}

// A run that never ended is let go with its rows at the workstation's next run once no program holds
// it (its program stopped halfway); one that a program is still printing stays, however old.
TEST_F(SectionFixture, ARunWhoseProgramStoppedIsLetGoAndOneStillPrintingStays)
{
    const auto labels = openLabelsDatabase(*w.session);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [run, started] :
         {std::pair{6, now.addDays(-2)}, std::pair{7, now.addDays(-2)}, std::pair{8, now.addSecs(-60)}}) {
        labels->insert(QStringLiteral("labelRuns"), {{QStringLiteral("Workstation"), 3},
                                                     {QStringLiteral("Run_Number"), run},
                                                     {QStringLiteral("Ended"), 0},
                                                     {QStringLiteral("Started"), started}});
        labels->insert(QStringLiteral("productLabels"),
                       {{QStringLiteral("Workstation"), 3}, {QStringLiteral("Run_Number"), run}});
    }
    // The key is workstation and run number. Holding this lock makes run 6 look as if a program
    // were still printing it, so the variable has to be alive while the new run clears up.
    const db::RecordLock printing = labels->lockRecord(QStringLiteral("labelRuns"), QStringLiteral("3/6"));
    w.ui.answer(Answer::Yes);
    context.order.currentOrder = 11;
    const auto run = printSectionLabels(*w.session, context, 1, hooks);
    ASSERT_TRUE(run);
    // One above 8, the highest number present, even though run 8 itself is cleared away. Age
    // doesn't decide: 8 goes after a minute, while 6 stays after two days because of its lock.
    EXPECT_EQ(run->runNumber, 9);
    EXPECT_EQ(rows({6}).size(), 1u);
    EXPECT_TRUE(rows({7}).empty());
    EXPECT_TRUE(rows({8}).empty());
}

TEST_F(SectionFixture, TwoProcessesLabellingAtOnceEachPrintOnlyTheirOwnOrder)
{
    // Order 11 has a single line, so a run of it now yields 3 labels instead of 1.
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Ordered = 3 WHERE Order_Number = 11"));
    std::vector<std::unique_ptr<QProcess>> procs;
    const std::pair<const char*, const char*> orders[] = {{"10", "ANNE'S"}, {"11", "BERT"}};
    // Both processes are started before either is waited for, so that their runs can overlap. A
    // QProcess can be neither copied nor moved, hence the pointers in the vector.
    for (const auto& [order, name] : orders) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(),
                            {QStringLiteral("section-labels"), w.dataFolder(), QString::fromLatin1(order),
                             QStringLiteral("12"), QString::fromLatin1(name)});
    }
    QStringList printed;
    // The results keep the start order, whichever process ends first. Each process makes 12 runs,
    // the number passed above, so order 10 gives 12 * 5 = 60 labels and order 11 gives 12 * 3 =
    // 36.
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        printed << QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
    }
    // order 10: 3 + 2 labels a run, order 11: 3
    EXPECT_EQ(printed, (QStringList{QStringLiteral("60 0 0"), QStringLiteral("36 0 0")}));
    EXPECT_EQ(labelled(10), -1);
    EXPECT_EQ(labelled(11), -1);
    EXPECT_EQ(labelled(12), 0);
}

struct ReportFixture : SectionFixture {
    report::ReportControl crystal = common::reportControl(*w.session);
    std::vector<QStringList> runs; // file, selection, formulas 0 to 2 at every run
    // The answer to the route question; an empty value means that no route was chosen.
    std::optional<QString> route;
    int asked = 0;

    ReportFixture()
    {
        // The values are copied while the report runs, because printSectionReport empties the
        // selection and formula 2 afterwards and a test could no longer read them.
        hooks.run = [this](report::ReportControl& c) {
            runs.push_back(
                {c.reportFileName(), c.selectionFormula(), c.formula(0), c.formula(1), c.formula(2)});
        };
        hooks.routeChoose = [this](bool) {
            ++asked;
            return route;
        };
    }
};

TEST_F(ReportFixture, TheRouteFormAsksTheRouteAndListsItsOrders)
{
    w.session->settings.sectionName = QStringLiteral("route");
    route = QStringLiteral("12");
    printSectionReport(*w.session, crystal, context, SectionForm::Detail, hooks);
    ASSERT_EQ(runs.size(), 1u);
    // The order list gives each number six digits and two blanks. It runs 10, 11 here, not by stop
    // as the labels do; order 12 is on route 14 and invoiced, so it is absent.
    EXPECT_EQ(runs[0],
              (QStringList{w.dataFolder() + QStringLiteral("PICK.rpt"), routeSelection(QStringLiteral("12")),
                           QStringLiteral("detailSum='D'"),
                           QStringLiteral("selectSpecs='Version: Non-Invoiced Orders Detail     ROUTE: 12'"),
                           QStringLiteral("orderSelect='000010  000011  '")}));
    EXPECT_TRUE(crystal.selectionFormula().isEmpty());
    EXPECT_TRUE(crystal.formula(2).isEmpty());
    // Without a route the call returns before it runs the report or touches formula 2, so the text
    // set here has to survive.
    route.reset();
    crystal.setFormula(2, QStringLiteral("kept"));
    printSectionReport(*w.session, crystal, context, SectionForm::Summary, hooks);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(crystal.formula(2), QStringLiteral("kept")); // untouched
}

TEST_F(ReportFixture, TheSectionFormUsesTheDetailFileAndDoublesApostrophes)
{
    w.session->settings.sectionName = QStringLiteral("D'S");
    printSectionReport(*w.session, crystal, context, SectionForm::Detail, hooks);
    printSectionReport(*w.session, crystal, context, SectionForm::Summary, hooks);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].at(0), w.dataFolder() + QStringLiteral("PICKD.rpt"));
    EXPECT_EQ(runs[0].at(3),
              QStringLiteral("selectSpecs='Version: Non-Invoiced Orders Detail     SECTION: D''S'"));
    EXPECT_EQ(runs[1].at(0), w.dataFolder() + QStringLiteral("PICK.rpt"));
    EXPECT_EQ(runs[1].at(2), QStringLiteral("detailSum='S'"));
    EXPECT_EQ(asked, 0);
    // An error from the report run doesn't reach the caller: it is caught and shown, with its
    // number in the title. The single message also proves that the two runs before it showed none.
    hooks.run = [](report::ReportControl&) { throw Error(20507, QStringLiteral("missing")); };
    printSectionReport(*w.session, crystal, context, SectionForm::Detail, hooks);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 20507"));
}

} // namespace
} // namespace kx::picking
