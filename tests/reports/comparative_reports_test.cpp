/*
 * Checks the reports that set two periods side by side, for posted invoices and for item or
 * category sales, and the promotion list with its versions and sort orders. Small worlds derived
 * from TestWorld seed sales whose numbers and totals can be worked out by hand. A test then sets
 * combos by index, starts the print or export, and reads the result back from the printed lines,
 * the spooled PDF or the CSV file. Dates are relative to the current year where a window offers
 * years counted from today, while promotion dates are fixed.
 */
#include "common/session_report.h"
#include "common/ui/window_registry.h"
#include "customers/ui/SalesmanForm.h"
#include "reports/comparative_reports.h"
#include "reports/promotion_list.h"
#include "reports/ui/compareReports.h"
#include "reports/ui/compareSelect.h"
#include "reports/ui/promoReportSelect.h"
#include "reports/ui/report_windows.h"
#include "support/builders.h"
#include "support/combos.h"
#include "support/report_lines.h"
#include "support/screenshots.h"
#include "support/test_world.h"
#include "vendors/ui/VendMain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

using test::comboTexts;

using test::printedLines;

// A plain substring search, so a caller looking for a number adds the blanks or the bar around it
// to avoid a hit inside a longer number.
bool mentions(const QStringList& lines, const QString& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); });
}

TEST(Comparison, SelectsBothPeriodsAndTheChosenSalesperson)
{
    // No salesperson means no condition on s_number at all, while -1 is written out as a condition
    // like any other number. The months go into the formula as given: from 12 to 1 becomes >=12
    // and <=1, which no month meets.
    const struct {
        std::optional<long> salesperson;
        ComparePeriod first, second;
        const char* formula;
    } cases[] = {
        {std::nullopt,
         {2024, 3, 5},
         {2023, 3, 5},
         "(({@iYear}=2024 and {@iMonth}>=3 and {@iMonth}<=5) or ({@iYear}=2023 and {@iMonth}>=3 and "
         "{@iMonth}<=5))"},
        {7,
         {2024, 1, 12},
         {2024, 1, 12},
         "{invoices_updated.s_number}=7 and (({@iYear}=2024 and {@iMonth}>=1 and {@iMonth}<=12) or "
         "({@iYear}=2024 and {@iMonth}>=1 and {@iMonth}<=12))"},
        {-1,
         {2022, 12, 1},
         {2023, 6, 6},
         "{invoices_updated.s_number}=-1 and (({@iYear}=2022 and {@iMonth}>=12 and {@iMonth}<=1) or "
         "({@iYear}=2023 and {@iMonth}>=6 and {@iMonth}<=6))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(comparisonSelection({c.salesperson, c.first, c.second}), QString::fromLatin1(c.formula));
    // The year of the given day and the two before it, newest first, so index 1 in a year combo
    // means last year.
    EXPECT_EQ(comparisonYears(QDate(2024, 1, 2)),
              (QStringList{QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")}));
}

// Salespeople 1, 2 and 7 named; posted invoices of this year and last year in March, May and June.
struct CompareWorld : test::TestWorld {
    CompareWorld()
    {
        // The first element spells out std::pair and fixes the element type; the braces after it
        // convert to that type.
        for (const auto& [number, name] : {std::pair{1, "ADAMS"}, {2, "BAKER"}, {7, "JONES"}})
            test::nameSalesperson(main(), number, QString::fromLatin1(name));
        // Counted up before use, so the numbers run from 101 to 112. The nesting of the loops,
        // year outside, then month, then salesperson, is what invoiceOf() reckons with; reordering
        // them breaks it.
        int invoice = 100;
        for (int year : {thisYear, thisYear - 1})
            for (int month : {3, 5, 6})
                for (int salesperson : {2, 7})
                    test::addPostedInvoice(
                        main(), ++invoice, QDate(year, month, 28),
                        {{QStringLiteral("S_Number"), salesperson}, {QStringLiteral("Invoice_Total"), 10}});
    }
    // Invoice numbers as the report prints them, of salesperson 2 or 7 in a month of either year.
    static QString invoiceOf(int yearsBack, int month, int salesperson)
    {
        // Six invoices per year, two per month, and salesperson 7 after 2. Last year's June
        // invoice of salesperson 7 is 101 + 6 + 4 + 1 = 112. A month other than 3 or 5 counts as
        // June, and a salesperson other than 7 as 2.
        const int monthAt = month == 3 ? 0 : month == 5 ? 1 : 2;
        return QString::number(101 + yearsBack * 6 + monthAt * 2 + (salesperson == 7 ? 1 : 0));
    }
    // Initialised before the constructor's body runs, although it is declared below it, so the
    // body can use it.
    const int thisYear = QDate::currentDate().year();
};

TEST(CompareSelectWindow, OpensOnAllSalespeopleAndWholeYearsAndPrintsThePeriodsChosen)
{
    CompareWorld w;
    compareSelect window(*w.session);
    test::saveShot(window, QStringLiteral("compareSelect"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Comparative Reporting"));
    EXPECT_EQ(
        comboTexts(window.Combo1),
        test::salespersonEntries(
            QStringLiteral("All Salespersons"), QStringLiteral("%1: %2"),
            {{1, QStringLiteral("ADAMS")}, {2, QStringLiteral("BAKER")}, {7, QStringLiteral("JONES")}}));
    for (QComboBox* year : {window.Combo2, window.Combo5})
        EXPECT_EQ(comboTexts(year), comparisonYears(QDate::currentDate()));
    for (QComboBox* from : {window.Combo3, window.Combo6}) {
        EXPECT_EQ(comboTexts(from), monthTexts());
        EXPECT_EQ(from->currentText(), QStringLiteral("JAN"));
    }
    for (QComboBox* to : {window.Combo4, window.Combo7}) {
        EXPECT_FALSE(to->isHidden());
        EXPECT_EQ(to->currentText(), QStringLiteral("DEC"));
    }
    EXPECT_TRUE(window.Option1->isChecked());

    // Salesperson 7; this year March to May against last year from May to June.
    window.Combo1->setCurrentIndex(7);
    // Month combos start at JAN with index 0, so 2 is March, 4 May and 5 June. Combo1 differs:
    // index 0 is the entry for all, which makes the index equal to the salesperson's number.
    window.Combo3->setCurrentIndex(2);
    window.Combo4->setCurrentIndex(4);
    window.Combo5->setCurrentIndex(1);
    window.Combo6->setCurrentIndex(4);
    window.Combo7->setCurrentIndex(5);
    // Printing twice from one window must give two jobs, and the formula read below must hold the
    // selection once, not added to that of the first print.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    // The streamed text is evaluated on failure alone, when there is a message, so the index 0
    // does not touch an empty list.
    ASSERT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].title.toStdString();
    EXPECT_EQ(w.printers.jobs().size(), 2u);
    report::ReportControl& report = window.CrystalReport1();
    const QString y = QString::number(w.thisYear), last = QString::number(w.thisYear - 1);
    EXPECT_EQ(report.selectionFormula(),
              QStringLiteral("{invoices_updated.s_number}=7 and (({@iYear}=") + y +
                  QStringLiteral(" and {@iMonth}>=3 and {@iMonth}<=5) or ({@iYear}=") + last +
                  QStringLiteral(" and {@iMonth}>=5 and {@iMonth}<=6))"));
    EXPECT_EQ(report.formula(0), QStringLiteral("DateRange='Compare: '"));
    EXPECT_EQ(report.reportFileName(), w.dataFolder() + QStringLiteral("invoice_hist_compare.rpt"));
    const QStringList lines = printedLines(report);
    // The two periods have different months, which catches mixing them up. This year's March and
    // May (102, 104) and last year's May and June (110, 112) print; this year's June (106) and
    // last year's March (108) do not, although each month lies in the other period. 101 and 111
    // belong to salesperson 2. The blanks around the number match it as a whole.
    for (const auto& [yearsBack, month, salesperson, printed] : {std::tuple{0, 3, 7, true},
                                                                 {0, 5, 7, true},
                                                                 {0, 6, 7, false},
                                                                 {0, 3, 2, false},
                                                                 {1, 3, 7, false},
                                                                 {1, 5, 7, true},
                                                                 {1, 6, 7, true},
                                                                 {1, 6, 2, false}})
        EXPECT_EQ(mentions(lines, QStringLiteral(" ") +
                                      CompareWorld::invoiceOf(yearsBack, month, salesperson) +
                                      QStringLiteral(" ")),
                  printed)
            << yearsBack << " " << month << " " << salesperson << "\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mentions(lines, QStringLiteral("Compare: ")));

    // A name typed that the list does not hold selects no salesperson's invoices.
    window.Combo1->setEditText(QStringLiteral("SMITH"));
    window.process();
    EXPECT_TRUE(
        report.selectionFormula().startsWith(QStringLiteral("{invoices_updated.s_number}=-1 and ((")));
    // Back to the entry for all: the salesperson's condition must vanish, so the formula begins
    // with the periods.
    window.Combo1->setCurrentIndex(0);
    window.process();
    EXPECT_TRUE(report.selectionFormula().startsWith(QStringLiteral("(({@iYear}=")));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(CompareSelectWindow, AMissingReportFileSaysThePrintFailed)
{
    CompareWorld w;
    // The world supplies the report file, so it is removed after the world is built and before the
    // window prints.
    QFile::remove(w.dataFolder() + QStringLiteral("invoice_hist_compare.rpt"));
    compareSelect window(*w.session);
    window.process();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 20507"));
    EXPECT_TRUE(w.printers.jobs().empty());
}

TEST(CompareSelectWindow, LeavesDeletedAndChangedAwayInvoicesOutOfThePeriods)
{
    CompareWorld w;
    // All three lie in March of this year, inside the whole years the window opens with, so their
    // dates cannot be the reason for leaving one out.
    const QDate march(w.thisYear, 3, 20);
    test::addPostedInvoice(w.main(), 901, march,
                           {{QStringLiteral("S_Number"), 7}, {QStringLiteral("Invoice_Deleted"), -1}});
    test::addPostedInvoice(w.main(), 902, march,
                           {{QStringLiteral("S_Number"), 7}, {QStringLiteral("Invoice_ChangedTo"), 903}});
    // This is the invoice that 902 was changed to. It has to print while 902 does not, otherwise
    // the sale would be missing or counted twice.
    test::addPostedInvoice(w.main(), 903, march, {{QStringLiteral("S_Number"), 7}});
    compareSelect window(*w.session);
    window.process();
    ASSERT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].title.toStdString();
    const QStringList lines = printedLines(window.CrystalReport1());
    EXPECT_FALSE(mentions(lines, QStringLiteral("| 901"))) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(mentions(lines, QStringLiteral("| 902")));
    EXPECT_TRUE(mentions(lines, QStringLiteral("| 903")));
    // An ordinary seeded invoice, number 102, shows that the filter leaves unmarked invoices in.
    EXPECT_TRUE(mentions(lines, QStringLiteral(" ") + CompareWorld::invoiceOf(0, 3, 7) + QStringLiteral(" ")));
}

TEST(CompareSelectWindow, CreateExportFileWritesTheComparedInvoicesAsCsv)
{
    CompareWorld w;
    // The name gets a comma and quotes so that the export has to quote the field and double the
    // quotes inside it.
    w.main().execute(QStringLiteral("UPDATE Salesman SET S_Desc = 'JONES, \"JR\"' WHERE S_Number = 7"));
    compareSelect window(*w.session);
    window.Combo1->setCurrentIndex(7); // number 7
    window.Combo3->setCurrentIndex(2); // this year March to May
    window.Combo4->setCurrentIndex(4);
    window.Combo5->setCurrentIndex(1); // last year June
    window.Combo6->setCurrentIndex(5);
    window.Combo7->setCurrentIndex(5);
    // Switches the same button from printing to writing the file, which is why no print job may
    // appear below.
    window.Option2->click();
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(w.printers.jobs().empty());
    const QString path = w.dataFolder() + QStringLiteral("invoice_hist_compare.csv");
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Create Export File"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Export file created:\r\n\r\n") + path + QStringLiteral("\r\n\r\n3 rows"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Posted invoices are seeded on the 28th of their month, so this gives the date as the export
    // writes it.
    const auto day = [](int year, int month) { return QDate(year, month, 28).toString(Qt::ISODate); };
    const QString row = QStringLiteral("7,\"JONES, \"\"JR\"\"\",%1,%2,,,0.00,10.00\r\n");
    // Invoices 112, 102 and 104 in this order: the rows go by date, so last year's June comes
    // first although it is the second period. The seeded invoices have no customer, which leaves
    // C_Number and C_Name empty. Lines end in CR LF.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).toStdString(),
              (QStringLiteral("S_Number,S_Desc,Invoice_Date,Invoice_Number,C_Number,C_Name,Invoice_SalesTax,"
                              "Invoice_Total\r\n") +
               row.arg(day(w.thisYear - 1, 6), CompareWorld::invoiceOf(1, 6, 7)) + // by date, as printed
               row.arg(day(w.thisYear, 3), CompareWorld::invoiceOf(0, 3, 7)) +
               row.arg(day(w.thisYear, 5), CompareWorld::invoiceOf(0, 5, 7)))
                  .toStdString());
}

TEST(CompareCsv, QuotesOnlyTheFieldsThatNeedIt)
{
    // A comma, a quote or a line break forces quotes around a field, and inner quotes are doubled.
    // An empty field, blanks at the ends and an apostrophe do not.
    const struct {
        QStringList fields;
        const char* row;
    } cases[] = {
        {{"12", "COLA", ""}, "12,COLA,"},
        {{"a,b", "say \"hi\"", "two\r\nlines"}, "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\""},
        {{" spaced ", "it's"}, " spaced ,it's"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvRow(c.fields), QString::fromLatin1(c.row));
}

// Items 100 and 200 sold this year and last year in March and June; item 100 in category 3.
struct ItemCompareWorld : test::TestWorld {
    ItemCompareWorld()
    {
        test::addItem(main(), 100, QStringLiteral("COLA, \"DIET\""),
                      {{QStringLiteral("Size"), QStringLiteral("12 OZ")}});
        test::addItem(main(), 200, QStringLiteral("CHIPS"));
        main().execute(
            QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'SODA' WHERE Sales_Category = 3"));
        // Item 100 sold 4 + 2 = 6 this March at 1.25, which makes 7.50, and 3 last March at 1.00,
        // which makes 3.00. Item 200 sold 5 this June for 10.00 and 1 last March for 2.00. Two
        // sales of item 100 in one month show that quantities are summed.
        const struct {
            int item, yearsBack, month;
            double shipped, price;
        } sales[] = {{100, 0, 3, 4, 1.25},
                     {100, 0, 3, 2, 1.25},
                     {100, 1, 3, 3, 1.0},
                     {200, 0, 6, 5, 2.0},
                     {200, 1, 3, 1, 2.0}};
        // Item 200 goes into category 4, which gets no name here; the reports then show it as
        // CATEGORY 4.
        for (const auto& l : sales)
            test::addTrackedSale(
                main(), l.item, l.shipped, QDate(thisYear - l.yearsBack, l.month, 15),
                {{QStringLiteral("Price"), l.price}, {QStringLiteral("Sales_Cat"), l.item == 100 ? 3 : 4}});
        // Set before a window opens, so that the comparison rows it fills in carry the 3 that the
        // count below asks for.
        session->settings.workstationId = 3;
    }
    const int thisYear = QDate::currentDate().year();
};

TEST(CompareReportsWindow, EachComparisonPrintsThePeriodsChosenWithItsDefaultDefinition)
{
    ItemCompareWorld w;
    // The spool folder keeps the printed files, which pdfText() reads back.
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    compareReports window(*w.session);
    window.Combo3->setCurrentIndex(3); // MAR this year
    window.Combo4->setCurrentIndex(3); // MAR last year
    // The first period's year stays at its opening choice, this year; index 1 moves the second one
    // to last year.
    window.Combo2->setCurrentIndex(1);
    const QString periods = QStringLiteral("Compare: MAR %1 to MAR %2").arg(w.thisYear).arg(w.thisYear - 1);
    // The $4.50 is the difference between $7.50 and $3.00. CHIPS sold nothing this March, yet it
    // must be listed for its $2.00 of last March: a row needs a sale in one of the periods, not in
    // both. The category report shows the same sums under the category names.
    const struct {
        int entry;
        const char* title;
        QStringList shown;
    } cases[] = {
        {1,
         "Item Sales Comparison",
         {"COLA, \"DIET\"", "12 OZ", "$7.50", "$3.00", "$4.50", "CHIPS", "$2.00"}},
        {2, "Category Sales Comparison", {"SODA", "$7.50", "$3.00", "CATEGORY 4", "$2.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Clearing first makes jobs()[0] the job of this case.
        w.printers.clearJobs();
        window.Combo5->setCurrentIndex(c.entry);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        ASSERT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].title.toStdString();
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title)));
        EXPECT_TRUE(text.contains(periods)) << text.toStdString();
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
    // Only this workstation's rows are its comparison; a data folder without the work table gets it.
    const auto rows = [&w] {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Compare_Sales WHERE Workstation_ID = 3"))
            .toInt();
    };
    // Two reports have run with two rows each, so the second replaced the first one's rows;
    // otherwise there would be four.
    EXPECT_EQ(rows(), 2);
    // Without the table, fillComparison() has to create it first and then return the number of
    // rows it put in, items 100 and 200.
    w.main().execute(QStringLiteral("DROP TABLE Compare_Sales"));
    EXPECT_EQ(fillComparison(w.main(), 3, CompareKind::Items, {w.thisYear, 3, 3}, {w.thisYear - 1, 3, 3}), 2);
    EXPECT_EQ(rows(), 2);
}

TEST(CompareReportsWindow, CreateExportFileWritesTheComparisonAsCsv)
{
    ItemCompareWorld w;
    compareReports window(*w.session);
    // Index 0 is the whole year, 1 to 12 are the months and 13 to 16 the quarters. The year takes
    // in the June sale of item 200, and Q1 the March sales of both items.
    window.Combo3->setCurrentIndex(0);  // YEAR this year
    window.Combo4->setCurrentIndex(13); // Q1 last year
    window.Combo2->setCurrentIndex(1);
    window.Option2->click();
    // With the whole year as first period item 200 now has 5 sold for 10.00, which the March
    // comparison does not show. It has no size, so that field stays empty. The category file has
    // no Size column, and its rows equal the items' since each category holds one item.
    const struct {
        int entry;
        const char* file;
        const char* text;
    } cases[] = {
        {1, "compare_items.csv",
         "Item_Number,Description,Size,First_Quantity,First_Sales,Second_Quantity,Second_Sales\r\n"
         "100,\"COLA, \"\"DIET\"\"\",12 OZ,6,7.50,3,3.00\r\n"
         "200,CHIPS,,5,10.00,1,2.00\r\n"},
        {2, "compare_categories.csv",
         "Sales_Category,Description,First_Quantity,First_Sales,Second_Quantity,Second_Sales\r\n"
         "3,SODA,6,7.50,3,3.00\r\n"
         "4,CATEGORY 4,5,10.00,1,2.00\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Drops the message of the previous case, so the single message below belongs to this
        // export.
        w.ui.clear();
        window.Combo5->setCurrentIndex(c.entry);
        window.print();
        const QString path = w.dataFolder() + QString::fromLatin1(c.file);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Export file created:\r\n\r\n") + path + QStringLiteral("\r\n\r\n2 rows"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), std::string(c.text));
    }
    EXPECT_TRUE(w.printers.jobs().empty());
}

TEST(CompareReportsWindow, OffersPeriodsAndWithoutAReportPrintsNothing)
{
    test::TestWorld w;
    compareReports window(*w.session);
    test::saveShot(window, QStringLiteral("compareReports"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Compare Reports"));
    for (QComboBox* period : {window.Combo3, window.Combo4}) {
        // One year entry, twelve months and four quarters make 17.
        ASSERT_EQ(period->count(), 17);
        EXPECT_EQ(period->currentText(), QStringLiteral("YEAR"));
        EXPECT_EQ(period->itemText(1), QStringLiteral("JAN"));
        EXPECT_EQ(period->itemText(16), QStringLiteral("Q4"));
    }
    for (QComboBox* year : {window.Combo1, window.Combo2})
        EXPECT_EQ(comboTexts(year), comparisonYears(QDate::currentDate()));
    EXPECT_EQ(comboTexts(window.Combo5),
              (QStringList{QStringLiteral("Select A Report"), QStringLiteral("Item Sales Comparison"),
                           QStringLiteral("Category Sales Comparison")}));
    // Combo5 still stands on its first entry, the request to select a report. The click must then
    // neither print nor say anything, and the periods chosen must stay as they were.
    window.Combo3->setCurrentIndex(14);
    window.Combo2->setCurrentIndex(2);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(w.ui.transcript().empty());
    EXPECT_TRUE(w.printers.jobs().empty());
    EXPECT_EQ(window.Combo3->currentIndex(), 14);
}

TEST(PromotionList, VersionAndSortGiveTheSelectionTheSortFieldsAndTheHeading)
{
    test::TestWorld w;
    // Versions 0 and 1 each filter on a different amount, and 2 sets no filter. The last row takes
    // values outside the lists: version -1 gives no filter and an empty version text, and sort 7
    // is treated as the ending date.
    const struct {
        int version, sort;
        const char *selection, *sort0, *text;
    } cases[] = {
        {0, 0, "{inventory_PM_Money.PM_Amount} <> 0", "+{inventory.description}",
         "selectionText='Select: SALESMAN $$ ONLY  Sort: Item Description'"},
        {1, 1, "{inventory_PM_Money.PM_VendorAmount} <> 0", "+{inventory_PM_Money.PM_StartDate}",
         "selectionText='Select: VENDOR $$ ONLY  Sort: Starting Date'"},
        {2, 2, "", "-{inventory_PM_Money.PM_EndDate}", "selectionText='Select: ALL  Sort: Ending Date'"},
        {-1, 7, "", "-{inventory_PM_Money.PM_EndDate}", "selectionText='  Sort: Ending Date'"},
    };
    for (const auto& c : cases) {
        report::ReportControl r = common::reportControl(*w.session);
        r.setSelectionFormula(QStringLiteral("{inventory.item_number} = 1")); // from an earlier print
        setUpPromotionList(r, w.dataFolder(), c.version, c.sort);
        EXPECT_EQ(r.selectionFormula(), QString::fromLatin1(c.selection)) << c.version;
        // A leading + sorts upwards and a - downwards, so the ending date puts the latest first.
        // The description follows as second key in all cases and settles equal dates; for sort 0
        // it simply repeats the first key.
        EXPECT_EQ(r.sortField(0), QString::fromLatin1(c.sort0)) << c.version;
        EXPECT_EQ(r.sortField(1), QStringLiteral("+{inventory.description}")) << c.version;
        EXPECT_EQ(r.formula(0), QString::fromLatin1(c.text)) << c.version;
        EXPECT_EQ(r.reportFileName(), w.dataFolder() + QStringLiteral("promo$Items.rpt"));
    }
}

// Items with salesman money, vendor money, both or none, ending on two dates.
struct PromotionWorld : test::TestWorld {
    PromotionWorld()
    {
        // The descriptions are not in the order of the item numbers, so a list sorted by number
        // would be noticed. Items 2 and 3 end on the same day, which brings the second sort key
        // into play.
        const struct {
            int item;
            const char* description;
            double salesman, vendor;
            QDate ends;
        } rows[] = {{1, "DELTA GUM", 0.25, 0, {2024, 3, 31}},
                    {2, "ALPHA MINTS", 0, 0.5, {2024, 6, 30}},
                    {3, "CHARLIE CHIPS", 0.1, 0.2, {2024, 6, 30}},
                    {4, "BRAVO SODA", 0, 0, {2024, 1, 31}}};
        test::nameSalesperson(main(), 1, QStringLiteral("ADAMS"));
        for (const auto& r : rows) {
            test::addItem(main(), r.item, QString::fromLatin1(r.description));
            // All items start on the same day, so sorting by starting date falls back on the
            // description.
            main().insert(QStringLiteral("inventory_pm_money"),
                          {{QStringLiteral("Item_Number"), r.item},
                           {QStringLiteral("PM_StartDate"), QDate(2024, 1, 1)},
                           {QStringLiteral("PM_EndDate"), r.ends},
                           {QStringLiteral("PM_Amount"), r.salesman},
                           {QStringLiteral("PM_VendorAmount"), r.vendor}});
        }
    }
};

// The items as the list prints them, in order.
QStringList itemsListed(report::ReportControl& r)
{
    QStringList items;
    // The lines form the outer loop, so the result follows the print order and not that of the
    // names. The first word of the description is kept, and an item printed twice would show up
    // twice.
    for (const QString& line : printedLines(r))
        for (const char* name : {"ALPHA MINTS", "BRAVO SODA", "CHARLIE CHIPS", "DELTA GUM"})
            if (line.contains(QLatin1String(name)))
                items << QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
    return items;
}

TEST(PromoReportSelectWindow, ItsOpenerChoosesTheVersionAndPrintListsTheItemsInTheOrderChosen)
{
    PromotionWorld w;
    common::WindowRegistry registry;
    // The windows must be registered before a form's menu entry is triggered, since the forms
    // reach them through this registry.
    registerReportWindows(registry);
    // The version each opener's "Item Promotion List" shows the window with.
    const auto versionShown = [&w](QAction* entry) {
        // A combo's index is never below -1, so -2 remains if the entry opens no window, and the
        // comparison fails instead of passing by chance.
        int version = -2;
        // Installed before the trigger, which runs it while the window is open. It captures
        // version by reference, so it has to be replaced or done with once this function has
        // returned.
        w.ui.onDialog([&](QObject& dialog) {
            version = dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->currentIndex();
            return 0;
        });
        EXPECT_TRUE(entry->isEnabled());
        entry->trigger();
        return version;
    };
    customers::SalesmanForm salespeople(*w.session, &registry);
    EXPECT_EQ(versionShown(salespeople.mnuPromoList), SalesmenMoney);
    vendors::VendMain vendors(*w.session, &registry);
    EXPECT_EQ(versionShown(vendors.mnuPromoList), VendorMoney);
    // Forgets what the two openers left behind, so the check for no messages at the end speaks for
    // the window below.
    w.ui.clear();

    promoReportSelect window(*w.session, SalesmenMoney);
    test::saveShot(window, QStringLiteral("promoReportSelect"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Salesman / Vendor Item Promotion List"));
    EXPECT_EQ(comboTexts(window.Combo1), promotionVersionTexts());
    EXPECT_EQ(comboTexts(window.Combo2), promotionSortTexts());
    EXPECT_EQ(window.Combo2->currentIndex(), 0);
    // Version -1 selects nothing in the combo. The temporary window lives until the end of the
    // statement, long enough to read its index.
    EXPECT_EQ(promoReportSelect(*w.session, -1).Combo1->currentIndex(), -1);
    // Salesman money leaves items 1 and 3, vendor money 2 and 3, and the version for all keeps
    // even item 4, which has neither. By ending date June comes first with ALPHA and CHARLIE, then
    // DELTA in March and BRAVO in January.
    const struct {
        int version, sort;
        QStringList items;
    } cases[] = {
        {SalesmenMoney, 0, {"CHARLIE", "DELTA"}},
        {VendorMoney, 0, {"ALPHA", "CHARLIE"}},
        {AllMoney, 0, {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}},
        {AllMoney, 2, {"ALPHA", "CHARLIE", "DELTA", "BRAVO"}}, // latest end first, then by description
        {AllMoney, 1, {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}},
    };
    // One window prints all cases, so a selection or sort order left over from the case before
    // would show in the next list.
    for (const auto& c : cases) {
        window.Combo1->setCurrentIndex(c.version);
        window.Combo2->setCurrentIndex(c.sort);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_EQ(itemsListed(window.CrystalReport1()), c.items) << c.version << " " << c.sort;
    }
    EXPECT_EQ(w.printers.jobs().size(), std::size(cases));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(PromoReportSelectWindow, NamesTheReportWhenAskedAndSaysWhenThePrintFails)
{
    PromotionWorld w;
    w.session->settings.reportNameDisplay = true;
    // Removing the report file makes the print fail after the name has been shown, so one run
    // covers both messages and their order.
    QFile::remove(w.dataFolder() + QStringLiteral("promo$Items.rpt"));
    promoReportSelect window(*w.session, VendorMoney);
    window.print();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("promo$Items.rpt"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
    EXPECT_EQ(shown[1].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Print Error: 20507"));
    // The failed print must not change the version the window was opened with.
    EXPECT_EQ(window.Combo1->currentIndex(), VendorMoney);
}

TEST(CompareSelectWindow, TheSalespersonWindowOpensIt)
{
    CompareWorld w;
    common::WindowRegistry registry;
    registerReportWindows(registry);
    customers::SalesmanForm salespeople(*w.session, &registry);
    ASSERT_TRUE(salespeople.mnuCompare->isEnabled());
    salespeople.mnuCompare->trigger();
    // The ASSERT comes first because back() on an empty transcript would be undefined. The last
    // entry is the window that the menu opened, recorded by name.
    ASSERT_FALSE(w.ui.transcript().empty());
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("compareSelect"));
}

} // namespace
} // namespace kx::reports
