/*
 * Follows a New York schedule from the choice on the window to the finished print or file.
 * planNySchedule turns a choice into a report file, a selection formula and formula slots, or into
 * a refusal. The window tests click the same route through frmSpecialReportsNYS, where a resident
 * agent report first fills table CG6 and Schedule F writes a text file instead of printing.
 * Messages and answers pass through the world's recorded user interface, so an answer has to be
 * queued before the click that asks for it.
 */
#include "app/ui/MainMenu.h"
#include "filings/newyork/newyork_schedule_f.h"
#include "filings/newyork/newyork_schedules.h"
#include "filings/ui/newyork_state_window.h"
#include "ny_world.h"
#include "support/file_bytes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using filings::kAllCodes;
using filings::NyScheduleChoice;
using filings::NyTaxLevel;

// The position is the index in the window's report list: 0 is the heading, 11 is Schedule F, and
// the user's own reports start at 12. Category, price class, tax code and section keep their
// defaults, which add no condition to the selection.
NyScheduleChoice inMarch(int position)
{
    NyScheduleChoice c;
    c.position = position;
    c.fromText = QStringLiteral("03/01/2009");
    c.toText = QStringLiteral("03/31/2009");
    return c;
}

TEST(NySchedules, EntriesGiveFileSelectionAndSlots)
{
    // The type decides how an entry prints: "SD" gives summary=0 and "S" gives summary=1. The
    // match is case-sensitive, so the "s" of the third entry, at position 14, is refused further
    // down.
    const std::vector<filings::UserReport> users{
        {QStringLiteral("Route sales"), QStringLiteral("route.rpt"), QStringLiteral("SD")},
        {QStringLiteral("Taxes"), QStringLiteral("taxes.rpt"), QStringLiteral("S")},
        {QStringLiteral("Credits"), QStringLiteral("credits.rpt"), QStringLiteral("s")}};
    // The typed dates are rewritten as year, month, day, and both ends of the range count. Sales
    // schedules filter on the invoice date; receipts schedules filter on the date received and
    // also demand the receiving code 'P'.
    const QString sales = QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(2009,03,01) And "
                                         "{Item_Tracking.Invoice_Date}<= Date(2009,03,31)");
    const QString receipts = QStringLiteral("{Receiving_Updated.Receiving_Code}='P' And "
                                            "{Receiving_Updated.Date_Received}>= Date(2009,03,01) And "
                                            "{Receiving_Updated.Date_Received}<= Date(2009,03,31)");
    struct Case {
        NyScheduleChoice choice;
        const char* file;
        QString selection;
        const char* summary;
    };
    std::vector<Case> cases;
    NyScheduleChoice a = inMarch(3);
    a.category = 3;
    a.priceClass = 2;
    a.taxCode = 7; // no part of a receipts schedule
    cases.push_back(
        {a, "NYS_ScheduleA.rpt",
         receipts + QStringLiteral(" And {Inventory.Sales_Category}=3 And {Inventory.Price_Class}=2"),
         "summary=0"});
    cases.push_back({inMarch(10), "NYS_ScheduleA_OUNCES.rpt", receipts, "summary=1"});
    NyScheduleChoice e = inMarch(5);
    e.taxCode = 7;
    e.section = QStringLiteral("B2"); // sections belong to the user's reports
    cases.push_back(
        {e, "NYS_ScheduleE.rpt", sales + QStringLiteral(" And {Customer.C_SalesTaxCode}=7"), "summary=0"});
    // The tax level picks the customer column that is compared: C_SalesTaxCode when the level is
    // left alone, c_Field01 for County and c_Field02 for City. County with code 12 therefore ends
    // in "{customer.c_Field01}=12".
    NyScheduleChoice inv = inMarch(8);
    inv.level = NyTaxLevel::County;
    inv.taxCode = 12;
    cases.push_back(
        {inv, "NYS_ScheduleE_INV.rpt", sales + QStringLiteral(" And {customer.c_Field01}=12"), "summary=1"});
    // The resident agent report carries no selection because its rows are chosen while CG6 is
    // being filled.
    cases.push_back({inMarch(2), "NYS_ResidentAgent.rpt", QString(), "summary=1"});
    NyScheduleChoice user = inMarch(12);
    // The apostrophe must be doubled inside the quoted text, or it would end the text early and
    // break the formula.
    user.section = QStringLiteral("O'NEIL");
    user.level = NyTaxLevel::City;
    user.taxCode = 4;
    cases.push_back({user, "route.rpt",
                     sales + QStringLiteral(" And {customer.c_Field02}=4 And {Inventory.Section2}='O''NEIL'"),
                     "summary=0"});
    cases.push_back({inMarch(13), "taxes.rpt", sales, "summary=1"});
    for (const Case& c : cases) {
        const auto plan = filings::planNySchedule(c.choice, users);
        // Stops at a refusal, since a refused plan need not have the formula slots read below.
        ASSERT_TRUE(plan.refusal.isEmpty()) << c.file;
        EXPECT_EQ(plan.print.reportFile, QString::fromLatin1(c.file));
        EXPECT_EQ(plan.print.selection, c.selection) << c.file;
        EXPECT_EQ(plan.print.formulas.at(0), QString::fromLatin1(c.summary)) << c.file;
        EXPECT_EQ(plan.print.formulas.at(1), QStringLiteral("dateRange='03/01/2009 thru 03/31/2009'"))
            << c.file;
        EXPECT_TRUE(plan.print.clearSlots);
        // Position 2 is the one case here with an empty selection, so this also checks that the
        // other schedules do not ask for the work table.
        EXPECT_EQ(plan.residentAgent, c.selection.isEmpty()) << c.file;
    }

    const struct {
        int position;
        const char* from;
        const char* text;
        const char* title;
    } refusals[] = {
        {0, "03/01/2009", "Please select a report.", "Report Select"},
        {14, "03/01/2009", "This report entry has no sales report type.", "Report Select"},
        {3, "x", "Invalid Starting Date.", "Invalid Date"},
    };
    for (const auto& r : refusals) {
        // Starts from a valid choice and spoils one thing at a time, so the expected refusal can
        // have no other cause.
        NyScheduleChoice c = inMarch(r.position);
        c.fromText = QString::fromLatin1(r.from);
        c.toText = QStringLiteral("03/31/2009");
        const auto plan = filings::planNySchedule(c, users);
        EXPECT_EQ(plan.refusal, QString::fromLatin1(r.text));
        EXPECT_EQ(plan.refusalTitle, QString::fromLatin1(r.title));
    }
    // Schedule F has no report to print; the plan just raises a flag that sends the caller to the
    // file writer.
    EXPECT_TRUE(filings::planNySchedule(inMarch(11), users).scheduleF);
}

void receipt(db::Database& db, int item, double units, const QDate& date, const char* code)
{
    // The order number is derived from the item, 500 + 4 = 504 for item 4, which lets the CG6 rows
    // below be traced back to their receipt.
    db.insert(QStringLiteral("Receiving_Updated"),
              {{QStringLiteral("Item_Number"), item},
               {QStringLiteral("PO_Number"), 500 + item},
               {QStringLiteral("Date_Received"), date},
               {QStringLiteral("Units_Received"), units},
               {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)}});
}

TEST(NySchedules, ResidentAgentPrintBuildsTheWorkTableOfItsChoice)
{
    test::NyWorld ny;
    // Items 4 and 5 share category 3 and differ in price class, 2 against 9, so the class filter
    // alone has to keep item 5 out.
    ny.item(4, 3, 2);
    ny.item(5, 3, 9);
    auto& db = ny.w.main();
    receipt(db, 4, 30, QDate(2009, 3, 3), "P");
    receipt(db, 4, 5, QDate(2009, 3, 4), "A");  // an adjustment, no receipt
    receipt(db, 5, 10, QDate(2009, 3, 3), "P"); // another class
    receipt(db, 4, 7, QDate(2009, 4, 1), "P");  // after the range
    // Dated on the last day of the range, which still counts.
    ny.sale(101, 4, 6, 2.5, QDate(2009, 3, 31));
    ny.sale(101, 5, 6, 2.5, QDate(2009, 3, 31));
    db.execute(QStringLiteral("INSERT INTO CG6 (Item_Number, Code) VALUES (99, 'S')")); // a previous print's
    // Gives the indexes in a form that can be compared: sorted, because their order may change
    // when they are made again, and with field names in lower case.
    const auto indexesOf = [&db] {
        std::vector<QString> out;
        for (const db::IndexDef& ix : db.indexes(QStringLiteral("CG6")))
            out.push_back(ix.name + QLatin1Char(' ') + ix.fields.join(QLatin1Char(',')).toLower());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<QString> indexesBefore = indexesOf();

    filings::frmSpecialReportsNYS window(*ny.w.session);
    std::vector<filings::ReportPrint> printed;
    int rowsWhilePrinting = 0;
    // Stands in for the printing. Counting the rows inside the callback shows that CG6 was
    // complete, and the old row for item 99 gone, before the report started.
    window.runReportsWith([&](const filings::ReportPrint& p) {
        printed.push_back(p);
        rowsWhilePrinting = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CG6")).toInt();
    });
    window.Combo1->setCurrentIndex(1);
    window.Text5->setText(QStringLiteral("03/01/2009"));
    window.Text6->setText(QStringLiteral("03/31/2009"));
    window.Combo2->setCurrentIndex(3); // "03 : CATEGORY 3"
    // Finds the class by its stored value, as its place in the list depends on which classes
    // exist.
    window.Combo3->setCurrentIndex(window.Combo3->findData(2));
    QTest::mouseClick(window.Command4, Qt::LeftButton);

    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].reportFile, QStringLiteral("NYS_ResidentAgent.rpt"));
    EXPECT_TRUE(printed[0].selection.isEmpty());
    EXPECT_EQ(rowsWhilePrinting, 2);
    std::vector<QString> rows;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Code, Item_Number, PO_Number, C_Number, Quantity "
                                                   "FROM CG6 ORDER BY Code")))
        rows.push_back(QStringList{
            r.value(QStringLiteral("Code")).toString(), r.value(QStringLiteral("Item_Number")).toString(),
            r.value(QStringLiteral("PO_Number")).toString(), r.value(QStringLiteral("C_Number")).toString(),
            r.value(QStringLiteral("Quantity")).toString()}
                           .join(QLatin1Char(' ')));
    // Of the four receipts just the 30 units of item 4 remain, with order 504 and customer 0. The
    // sale has order 0 and customer 101.
    EXPECT_EQ(rows, (std::vector<QString>{"R 4 504 0 30", "S 4 0 101 6"}));
    EXPECT_EQ(indexesOf(), indexesBefore); // made again after the rows
    // Without this count, two empty index lists would compare equal and the check above would
    // prove nothing.
    EXPECT_EQ(indexesBefore.size(), 3u);
    // isHidden reads the label's own flag; isVisible would be false here whatever the label does,
    // because the window is not shown. Sales are the last step, so their status text is the one
    // that stays.
    EXPECT_FALSE(window.Label4->isHidden());
    EXPECT_EQ(window.Label4->text(), QStringLiteral("Status: Building data records (sales) ... please wait"));
}

TEST(NySchedules, ReportNameShownThenTheFailureTitledByNumber)
{
    test::NyWorld ny;
    ny.w.session->settings.dataFolder = ny.w.dataFolder();
    ny.w.session->settings.reportNameDisplay = true;
    // With its definition gone the report cannot print, which leads to the second message. The
    // name message has to come first, and the summary slot stays readable after the failure.
    QFile::remove(ny.w.dataFolder() + QStringLiteral("NYS_ScheduleA.rpt")); // the default definition
    filings::frmSpecialReportsNYS window(*ny.w.session);
    window.Combo1->setCurrentIndex(3);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    const auto messages = ny.w.ui.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Report Name: ") + ny.w.dataFolder() + QStringLiteral("NYS_ScheduleA.rpt"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Print"));
    EXPECT_EQ(messages[1].title, QStringLiteral("Error 20507"));
    EXPECT_EQ(window.reportControl().formula(0), QStringLiteral("summary=0"));
}

// Schedule F elements 06 to 10 set up, quarters from December.
void setUpScheduleF(test::NyWorld& ny)
{
    // The number in front of a description ties the row to its Schedule F element. Start month 12
    // makes the first quarter of 2009 run from December 1, 2008 to February 28, 2009.
    const char* const rows[][2] = {{"06. Email Address", "tax@acme.example"},
                                   {"07. NY State License Number", "CW-123456789"},
                                   {"08. NY City License Number", "SJ-01234"},
                                   {"09. Reporting Status", "Wholesaler"},
                                   {"10. 1st Quarter Start Month", "12"}};
    for (const auto& r : rows)
        ny.w.main().insert(QStringLiteral("Distributor_Other"),
                           {{QStringLiteral("ID"), 1},
                            {QStringLiteral("Description"), QString::fromLatin1(r[0])},
                            {QStringLiteral("Value"), QString::fromLatin1(r[1])}});
    Settings& s = ny.w.session->settings;
    s.distributorAddress = QStringLiteral("12 RIVER RD");
    s.distributorCity = QStringLiteral("ALBANY");
    s.distributorState = QStringLiteral("NY");
    s.distributorZip = QStringLiteral("12207");
    ny.w.main().execute(QStringLiteral("UPDATE Inventory SET Cig_Sticks = 200 WHERE Item_Number = 1"));
    // The sales sit on the first and last day of that quarter, so a range that is one day short at
    // either end changes the file.
    ny.sale(102, 1, 2, 41, QDate(2008, 12, 1));
    ny.sale(102, 2, 9, 1, QDate(2008, 12, 1));  // category 2: not cigarettes
    ny.sale(150, 1, 1, 41, QDate(2009, 2, 28)); // no customer row
}

// The first quarter of 2009 on the report panel, ready for "Create File".
void firstQuarter(filings::frmSpecialReportsNYS& window)
{
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand. The year goes in before the period, because the date range is worked out
    // from both.
    window.Combo1->setCurrentIndex(11);
    emit window.Combo1->activated(11);
    window.Text3->setText(QStringLiteral("2009"));
    window.Combo7->setCurrentIndex(13);
    emit window.Combo7->activated(13);
}

TEST(NyScheduleF, GoldenFileOfTheFirstQuarter)
{
    test::NyWorld ny;
    setUpScheduleF(ny);
    filings::frmSpecialReportsNYS window(*ny.w.session);
    firstQuarter(window);
    // The question comes up inside the click below, so the answer must be waiting by then.
    ny.w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    const QString path = ny.out + QStringLiteral("NYC_ScheduleF_20090228.txt");
    EXPECT_EQ(test::fileBytes(path),
              test::fileBytes(QStringLiteral(KX_FILINGS_NY_GOLDEN "NYC_ScheduleF_20090228.txt")));
    const auto messages = ny.w.ui.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("OK to Process Schedule F ?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Create NYC Schedule F"));
    EXPECT_EQ(messages[1].text, QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + path +
                                    QStringLiteral("\r\n\r\nYou must import this file to Excel using '~' as "
                                                   "delimiter before submitting"));
    EXPECT_EQ(messages[1].title, QStringLiteral("Schedule F"));
    // The label keeps the last customer handled; 150 shows that a sale without a customer row is
    // processed too.
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Processing customer: 150"));
}

TEST(NyScheduleF, RefusalsAndTheTaxCodeFilter)
{
    test::NyWorld ny;
    filings::frmSpecialReportsNYS window(*ny.w.session);
    firstQuarter(window);
    QTest::mouseClick(window.Command4, Qt::LeftButton); // placeholders only
    // Placeholder values count as not set up. Element 10 is absent from the list, so a start month
    // that was not entered does not block the file.
    EXPECT_EQ(
        ny.w.ui.messages().back().text,
        QStringLiteral("The Schedule F information is not set up: 06. Email Address, 07. NY State License "
                       "Number, 08. NY City License Number, 09. Reporting Status.\r\n\r\nEnter them under "
                       "Extended / Form Specific Distributor Info."));
    setUpScheduleF(ny);
    // The window was built before these rows existed, so the report and period are chosen again to
    // have the dates follow the December start.
    firstQuarter(window);
    ny.w.ui.answer(Answer::No);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_TRUE(QDir(ny.out).entryList(QDir::Files).isEmpty());
    // No activated signal follows this change, so the click itself has to notice that no period is
    // chosen.
    window.Combo7->setCurrentIndex(0);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(ny.w.ui.messages().back().text, QStringLiteral("Please Select a Reporting Period."));
    EXPECT_EQ(ny.w.ui.messages().back().title, QStringLiteral("Invalid Entry"));

    // Only customers that carry the chosen code; the customer without a row has none.
    firstQuarter(window);
    window.Combo5->setCurrentIndex(window.Combo5->findData(3));
    ny.w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    const QStringList lines =
        QString::fromLatin1(test::fileBytes(ny.out + QStringLiteral("NYC_ScheduleF_20090228.txt")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Index 15 is the last of the 16 lines, so no other customer comes after this one.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_TRUE(lines[15].startsWith(QStringLiteral(" ~JONES CAF")));
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

TEST(NySchedules, AnOlderDatabaseGetsTheWorkTableAtStartUp)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE CG6"));
    ASSERT_FALSE(w.main().hasTable(QStringLiteral("CG6")));
    // Building the menu is the whole action: its start-up creates the absent table together with
    // its three indexes, the same number the resident agent print expects to find.
    app::MainMenu menu(*w.session, w.root());
    EXPECT_TRUE(w.main().hasTable(QStringLiteral("CG6")));
    EXPECT_EQ(w.main().indexes(QStringLiteral("CG6")).size(), 3u);
}

} // namespace
} // namespace kx
