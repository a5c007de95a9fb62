/*
 * Checks the monthly EDI file, the quarterly text file and the sales report made from freezer
 * placements and tracked sales, along with the windows that start them. QuellfrostWorld fills a
 * December 2011 database, and QuarterWorld replaces its freezers and sales with a 2024 set. The
 * file tests call the writers directly and compare with stored files or single lines. The window
 * tests put a reporting code in the session settings where a folder is needed, operate the
 * controls, and read the messages the test session collected. The report test must rebuild the
 * equipment summary before it prepares the report, which selects customers through that table.
 */
#include "common/dialog_test.h"
#include "common/session_report.h"
#include "manufacturers/quellfrost_file.h"
#include "manufacturers/ui/quellfrost_window.h"
#include "manufacturers/ui/quellfrost_edi_window.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace kx::manufacturers
{
namespace
{

using kx::test::withFields;

// December 2011: a customer with a freezer and sales (a sale, a sale and return that cancel, a return
// alone), one with a freezer and no sales, one with sales and no freezer, and the warehouse's freezers
// of the other statuses.
struct QuellfrostWorld {
    kx::test::TestWorld w;
    // Each sale takes the next number, so the order of the sale() calls decides the invoice
    // numbers.
    int nextInvoice = 9001;

    db::Database& db() { return w.main(); }
    void freezer(int customer, const char* serial, const char* tag, const char* model, const char* status,
                 const QVariant& placed)
    {
        db().insert(QStringLiteral("Equipment"), {{QStringLiteral("C_Number"), customer},
                                                  {QStringLiteral("Serial_Number"), serial},
                                                  {QStringLiteral("Property_Tag"), tag},
                                                  {QStringLiteral("Model"), model},
                                                  {QStringLiteral("Status"), status},
                                                  {QStringLiteral("Placement_Date"), placed}});
    }
    void sale(int customer, int item, double quantity, double price, double cost, const QDate& date)
    {
        kx::test::addTrackedSale(db(), item, quantity, date,
                                 {{QStringLiteral("C_Number"), customer},
                                  {QStringLiteral("Price"), price},
                                  {QStringLiteral("Cost"), cost},
                                  {QStringLiteral("Invoice_Number"), nextInvoice++}});
    }
    QuellfrostWorld()
    {
        kx::test::addCustomer(db(), 201, QStringLiteral("Alpha Market"),
                              {{QStringLiteral("C_Address"), QStringLiteral("1 Main St")},
                               {QStringLiteral("C_City"), QStringLiteral("Albany")},
                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                               {QStringLiteral("C_Zip"), QStringLiteral("12205")},
                               {QStringLiteral("C_Phone"), QStringLiteral("518-555-0101")}});
        kx::test::addCustomer(db(), 202, QStringLiteral("Beta Deli"),
                              {{QStringLiteral("C_Address"), QStringLiteral("2 Side St")},
                               {QStringLiteral("C_CoName"), QStringLiteral("Rear")},
                               {QStringLiteral("C_City"), QStringLiteral("Troy")},
                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                               {QStringLiteral("C_Zip"), QStringLiteral("12180-1234")}});
        // A state of one letter, to show the padding of a two-column field: it is written as a
        // blank and V.
        kx::test::addCustomer(db(), 203, QStringLiteral("Corner Cafe"), {{QStringLiteral("C_State"), "V"}});
        freezer(201, "1234", "T-1", "QF200", "P", QDate(2011, 6, 1));
        freezer(202, "77", "", "QF100", "P", QDate(2010, 3, 15));
        // W, R and X freezers stand at customer 0 and P freezers at a real one. The window checks
        // this before it writes, so a freezer added against the rule would stop the window test
        // that expects a file.
        freezer(0, "W-1", "T-W", "QF100", "W", QDate(2009, 1, 2));
        freezer(0, "R-1", "T-R", "QF100", "R", QDate(2009, 1, 1));
        freezer(0, "X-1", "", "QF300", "X", QVariant());
        kx::test::addItem(db(), 500, QStringLiteral("Ice Cream Bar"),
                          {{QStringLiteral("CaseUPC"), QStringLiteral("0012345678905")}});
        kx::test::addItem(db(), 501, QStringLiteral("Popsicle"));
        kx::test::addItem(db(), 502, QStringLiteral("Sorbet"), {{QStringLiteral("CaseUPC"), QString()}});
        // For customer 201 the month comes to 2 x 6.99 = 13.98, then 2.50 - 2.50 = 0, then a
        // return of 2.50, together 11.48. Sales on the first and last day of December are there to
        // prove that both ends of the period count.
        sale(201, 500, 2, 6.99, 4.00, QDate(2011, 12, 5));
        sale(201, 501, 1, 2.50, 1.00, QDate(2011, 12, 6));
        sale(201, 501, -1, 2.50, 1.00, QDate(2011, 12, 7));
        sale(201, 502, -1, 2.50, 1.20, QDate(2011, 12, 31));
        sale(203, 500, 1, 3.00, 2.00, QDate(2011, 12, 1));
        sale(201, 500, 5, 6.99, 4.00, QDate(2012, 1, 1)); // after the period
    }
    QuellfrostRequest request()
    {
        QuellfrostRequest r;
        r.start = QDate(2011, 12, 1);
        r.end = QDate(2011, 12, 31);
        r.senderId = QStringLiteral("12345");
        r.folder = w.dataFolder();
        // The transmission time is fixed because the file is compared byte for byte.
        r.xmtDatTm = QDateTime(QDate(2012, 1, 5), QTime(14, 30, 15));
        return r;
    }
};

TEST(QuellfrostFields, MoneyQuantityAndTextCodes)
{
    // Money is in cents and carries its sign last: 13.98 becomes 1398, zero-filled to nine digits,
    // then a plus. Quantities have no decimals. N does not cut: 12345678.9 gives ten digits and a
    // sign, eleven characters in a field of 10. A aligns right and cuts on the right, X fills with
    // zeros in front, and AL trims and aligns left.
    const struct {
        QString value;
        int width;
        const char* type;
        const char* expected;
    } cases[] = {
        {ediMoney(13.98), 10, "N", "000001398+"},
        {ediMoney(-2.5), 10, "N", "000000250-"},
        {ediMoney(0), 10, "N", "000000000+"},
        {ediQuantity(12), 10, "N", "000000012+"},
        {ediQuantity(-1), 10, "N", "000000001-"},
        {ediMoney(12345678.9), 10, "N", "1234567890+"},
        {QStringLiteral("V"), 2, "A", " V"},
        {QStringLiteral("NYC"), 2, "A", "NY"},
        {QStringLiteral("1001"), 10, "X", "0000001001"},
        {QStringLiteral(" ab "), 4, "AL", "ab  "},
        // A control character is a blank: the record keeps its columns on one line.
        {QStringLiteral("LINE\nFEED"), 10, "AL", "LINE FEED "},
        {QStringLiteral("A\tB\r\n") + QChar(0) + QStringLiteral("C"), 8, "A", " A B   C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addEdiField(c.value, c.width, QString::fromLatin1(c.type)), QString::fromLatin1(c.expected))
            << c.value.toStdString();
}

TEST(QuellfrostFile, TheMonthIsWrittenByteForByteInTheRecordOrder)
{
    QuellfrostWorld world;
    // A marker row for a customer that does not exist; the count at the end of the test shows that
    // the run neither cleared nor filled this table.
    world.db().insert(QStringLiteral("PMRoiTable"), {{QStringLiteral("C_Number"), 999}});
    const QuellfrostResult result = writeQuellfrostFile(world.db(), world.request(), world.w.dataFolder());
    ASSERT_TRUE(result.written);
    // The name is made of the sender id and the period's two dates, so a second run for the same
    // month has the same name.
    const QString path = world.w.dataFolder() + QStringLiteral("12345_20111201-20111231.out");
    EXPECT_EQ(result.fileName, path);
    QFile golden(QStringLiteral(KX_MANUFACTURERS_GOLDEN "12345_20111201-20111231.out"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(kx::test::fileBytes(path), golden.readAll());
    // The total is 11.48 of customer 201 plus 3.00 of customer 203. The second figure leaves out
    // 203, who has sales but no freezer.
    EXPECT_EQ(quellfrostMessage(result),
              QStringLiteral("Process Complete. File Created: %1\n\nTotal Sales: $14.48\n\n"
                             "Sales to Customers With Equipment: $11.48")
                  .arg(path));
    // The manufacturer files' work table is left alone.
    EXPECT_EQ(world.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMRoiTable")).toInt(), 1);
}

TEST(QuellfrostFile, AllCustomersAndAnEmptyPeriod)
{
    QuellfrostWorld world;
    QuellfrostRequest r = world.request();
    r.allCustomers = true;
    const QuellfrostResult all = writeQuellfrostFile(world.db(), r, world.w.dataFolder());
    EXPECT_EQ(all.customerRecords, 3);
    // The month has five rows in Item_Tracking for these customers but gives four sales records,
    // so records and rows do not match one to one.
    EXPECT_EQ(all.salesRecords, 4);
    // With all customers chosen, the sales of customer 203 count in both totals, although no
    // freezer stands there.
    EXPECT_EQ(all.equipmentSales, all.totalSales);
    const QStringList lines = files::readTextAsNamed(all.fileName).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("10203       Corner Cafe")));
    EXPECT_EQ(lines[2].mid(120, 2), QStringLiteral(" V"));

    // The day before the first sale. With nothing to report the writer returns written = false,
    // which a caller has to test before using the file name.
    r.start = r.end = QDate(2011, 11, 30);
    const QuellfrostResult none = writeQuellfrostFile(world.db(), r, world.w.dataFolder());
    EXPECT_FALSE(none.written);
    EXPECT_EQ(quellfrostMessage({}),
              QStringLiteral("Process Complete. File Created: \n\nTotal Sales: $.00\n\n"
                             "Sales to Customers With Equipment: $.00"));
}

} // namespace
} // namespace kx::manufacturers

namespace kx::manufacturers
{
namespace
{

TEST(QuellfrostWindow, TheChecksComeFirstThenTheFileGoesToTheCodesFolder)
{
    // The choice is the index in Combo5. Each fault moves one freezer of the base world against
    // its status: W-1 from customer 0 to 203, or 77 from customer 202 to 0.
    const struct {
        const char* what;
        int choice;
        const char* fault; // SQL that spoils the equipment table
        const char* text;
        const char* title;
    } cases[] = {
        {"print-only choice", 2, "", "'Customer: Sales/No Equipment' Selection for Print Only",
         "Invalid Entry"},
        {"W freezer at a customer", 0, "UPDATE Equipment SET C_Number = 203 WHERE Serial_Number = 'W-1'",
         "Equipment Status: W/R/X cannot be assigned to a customer (customer number must be 0)",
         "Invalid Equipment Assignments"},
        {"P freezer at no customer", 0, "UPDATE Equipment SET C_Number = 0 WHERE Serial_Number = '77'",
         "Equipment Status: P must be assigned to a customer (customer number cannot be 0)",
         "Invalid Equipment Assignments"},
        {"a good table", 0, "", "Process Complete. File Created: ", "EDI Freezer Sales"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that neither a spoiled table nor an earlier message or
        // file carries over.
        QuellfrostWorld world;
        const QString folder = world.w.root() + QStringLiteral("qk/");
        QDir().mkpath(folder);
        // Must be set before the window is built: the sender id and the output folder are expected
        // right after construction. The code holds both, the id before the colon and the folder
        // behind it.
        world.w.session->settings.specialReportingCode = QStringLiteral("QK 12345:") + folder;
        if (*c.fault) world.db().execute(QString::fromLatin1(c.fault));
        frmSpecialReportsQuellfrostEDI window(*world.w.session);
        window.show();
        common::snapshot(window, QStringLiteral("frmSpecialReportsQuellfrostEDI"));
        EXPECT_EQ(window.Sender_Id, QStringLiteral("12345"));
        EXPECT_EQ(window.Label3->text(), QStringLiteral("Output Folder: ") + folder);
        window.Text1->setText(QStringLiteral("12/01/2011"));
        window.Text2->setText(QStringLiteral("12/31/2011"));
        window.Combo5->setCurrentIndex(c.choice);
        window.Command1->click();
        const auto shown = world.w.ui.messages();
        // Exactly one message: a failed check ends the run, with no second complaint and no
        // completion text after it.
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_TRUE(shown[0].text.startsWith(QString::fromLatin1(c.text))) << c.what;
        EXPECT_EQ(shown[0].title, QString::fromLatin1(c.title)) << c.what;
        // The file has to exist in the good case and be absent in the others, so a check that
        // reports a fault but still writes is caught.
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("12345_20111201-20111231.out")),
                  QLatin1String(c.title) == QLatin1String("EDI Freezer Sales"))
            << c.what;
    }
}

} // namespace
} // namespace kx::manufacturers

namespace kx::manufacturers
{
namespace
{

// 2024: a customer with three freezers and sales in every quarter, one without a freezer.
struct QuarterWorld : QuellfrostWorld {
    QuarterWorld()
    {
        // The base constructor has already run, so its December freezers and sales are removed
        // here. Its customers and items stay, and item 500 is used again below.
        db().execute(QStringLiteral("DELETE FROM Equipment"));
        db().execute(QStringLiteral("DELETE FROM Item_Tracking"));
        kx::test::addCustomer(db(), 301, QStringLiteral("Arctic Shop"),
                              {{QStringLiteral("C_Address"), QStringLiteral("5 Cold Ln")},
                               {QStringLiteral("C_City"), QStringLiteral("Fargo")},
                               {QStringLiteral("C_State"), QStringLiteral("ND")},
                               {QStringLiteral("C_Zip"), QStringLiteral("58102")},
                               {QStringLiteral("C_Phone"), QStringLiteral("701-555-0100")}});
        kx::test::addCustomer(db(), 302, QStringLiteral("Basic Foods"));
        freezer(301, "77", "", "QF1", "P", QDate(2020, 1, 1));
        freezer(301, "9876", "", "QF1", "P", QDate(2022, 2, 2));
        freezer(301, "1234", "", "QF1", "P", QDate(2021, 5, 5));
        // The base world's six sales have used up 9001 to 9006; starting again keeps the invoice
        // numbers here independent of them.
        nextInvoice = 9001;
        // By quarter customer 301 buys for 10.00, 3.00, 2 x 2.25 - 2.00 = 2.50 and 7.00. The
        // return on September 30 tests the last day of the third quarter. Customer 302 has 0.50 in
        // the third quarter and no freezer.
        sale(301, 500, 2, 5.00, 0, QDate(2024, 2, 10));
        sale(301, 500, 1, 3.00, 0, QDate(2024, 5, 10));
        sale(301, 500, 2, 2.25, 0, QDate(2024, 7, 15));
        sale(301, 500, -1, 2.00, 0, QDate(2024, 9, 30));
        sale(301, 500, 1, 7.00, 0, QDate(2024, 11, 11));
        sale(302, 500, 1, 0.50, 0, QDate(2024, 8, 1));
    }
    QuellfrostQuarterRequest quarter(int q)
    {
        QuellfrostQuarterRequest r;
        r.start = QDate(2024, 1, 1);
        r.end = QDate(2024, 12, 31);
        r.quarter = q;
        r.folder = w.dataFolder();
        return r;
    }
};

TEST(QuellfrostQuarter, TheQuarterFilesAreWrittenByteForByte)
{
    // Both layouts come from the same data and differ in the detail flag, which also changes the
    // file name, so one does not replace the other.
    for (const bool detail : {false, true}) {
        QuarterWorld world;
        QuellfrostQuarterRequest r = world.quarter(3);
        r.detail = detail;
        const auto result = writeQuellfrostQuarter(world.db(), r, world.w.dataFolder());
        ASSERT_TRUE(result.written);
        const char* name = detail ? "Q3_2024_detail.txt" : "Q3_2024.txt";
        EXPECT_EQ(result.fileName, world.w.dataFolder() + QString::fromLatin1(name));
        QFile golden(QStringLiteral(KX_MANUFACTURERS_GOLDEN) + QString::fromLatin1(name));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(kx::test::fileBytes(result.fileName), golden.readAll()) << name;
    }
}

TEST(QuellfrostQuarter, QuartersAfterTheChosenOneAndTheFirstQuarterSetting)
{
    QuarterWorld world;
    QuellfrostQuarterRequest r = world.quarter(2);
    r.skipFirstQuarter = true;
    r.allCustomers = true;
    // Set because the line of a customer without a freezer shows this date; with the real date the
    // check below would fail from one day to the next.
    r.today = QDate(2025, 1, 3);
    const auto result = writeQuellfrostQuarter(world.db(), r, world.w.dataFolder());
    const QStringList lines = files::readTextAsNamed(result.fileName).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    // Just the 3.00 of the second quarter is left. The 10.00 of the first quarter is dropped by
    // the setting, and the 2.50 and 7.00 come after the chosen quarter; their places show .00.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("~.00~3.00~.00~.00~3.00~.00~.00")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("302~~Basic Foods~")));
    // Customer 302 has no freezer and no sale in the second quarter, yet gets a line. The serial
    // number reads N/A, and the dates run from today to the end of the range, here backwards.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("~SN# N/A From 01/03/2025 to 12/31/2024~")));
    EXPECT_EQ(dotTwo(0), QStringLiteral(".00"));
    EXPECT_EQ(dotTwo(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(dotTwo(-3), QStringLiteral("-3.00"));
    // The default is the last quarter completed before the given month: January gives 4, May gives
    // 1 and November gives 3.
    EXPECT_EQ(defaultQuarter(1), 4);
    EXPECT_EQ(defaultQuarter(5), 1);
    EXPECT_EQ(defaultQuarter(11), 3);

    // A range without sales leaves an earlier file alone.
    r.start = r.end = QDate(2024, 12, 30);
    EXPECT_FALSE(writeQuellfrostQuarter(world.db(), r, world.w.dataFolder()).written);
    EXPECT_TRUE(QFile::exists(result.fileName));
}

// The Reports menu's confirmation report is the sales report beside each customer's freezers: it takes
// the window's dates and filters as "Print" does.
TEST(QuellfrostWindow, TheConfirmationReportEntryPrintsTheSalesReport)
{
    QuellfrostWorld world;
    frmSpecialReportsQuellfrostEDI window(*world.w.session);
    ASSERT_TRUE(window.mnuConfirm);
    EXPECT_EQ(window.mnuReports->title(), QStringLiteral("Reports"));
    EXPECT_EQ(window.mnuConfirm->text(), QStringLiteral("Confirmation Report (Sales / Equipment)"));
    EXPECT_TRUE(window.mnuConfirm->isEnabled());
    // A date that cannot exist stops the entry at its first check. The message proves that the
    // menu reads the window's dates, without a report having to be printed.
    window.Text1->setText(QStringLiteral("13/45/2011"));
    window.mnuConfirm->trigger();
    const auto shown = world.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Starting Date."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Date"));
}

TEST(QuellfrostQuarter, TheMonthlyWindowOpensTheQuarterlyOneOnItsFolder)
{
    QuarterWorld world;
    const QString folder = world.w.root() + QStringLiteral("qk/");
    QDir().mkpath(folder);
    world.w.session->settings.specialReportingCode = QStringLiteral("QK 12345:") + folder;
    frmSpecialReportsQuellfrostEDI monthly(*world.w.session);
    // The handler stands in for the user while the quarterly window is open, so it must be
    // registered before the click that opens it. The cast to a reference throws if another dialog
    // appears, which keeps a wrong window from passing unnoticed.
    world.w.ui.onDialog([&](QObject& d) {
        auto& quarterly = dynamic_cast<frmSpecialReportsQuellfrost&>(d);
        EXPECT_EQ(quarterly.outputPath, folder);
        quarterly.show();
        common::snapshot(quarterly, QStringLiteral("frmSpecialReportsQuellfrost"));
        quarterly.Combo6->setCurrentIndex(0);
        quarterly.Text1->setText(QStringLiteral("01/01/2024"));
        quarterly.Text2->setText(QStringLiteral("12/31/2024"));
        // The index counts from 0, so 2 is the third quarter, as the name Q3_2024.txt below
        // confirms.
        quarterly.Combo4->setCurrentIndex(2);
        quarterly.Command3->click();
        return 0;
    });
    monthly.Command3->click();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Q3_2024.txt")));
    // Stops the test here if no message came, since back() on an empty list is undefined.
    ASSERT_FALSE(world.w.ui.messages().empty());
    EXPECT_EQ(world.w.ui.messages().back().text,
              QStringLiteral("Process Complete.\n\nFile Name: ") + folder + QStringLiteral("Q3_2024.txt"));
}

} // namespace
} // namespace kx::manufacturers

namespace kx::manufacturers
{
namespace
{

TEST(QuellfrostReport, TheSelectionFormulaAndTheEquipmentSummary)
{
    // The three numbers after the dates filter by sales category, price class and vendor. A 0 adds
    // no condition: here just category 3 appears in the selection, while the second call gives
    // class 2 and vendor 7.
    const QuellfrostReport december =
        quellfrostReport(QDate(2011, 12, 1), QDate(2011, 12, 31), 3, 0, 0, ReportCustomers::WithEquipment, 4);
    EXPECT_EQ(
        december.selection,
        QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(2011,12,01) And {Item_Tracking.Invoice_Date}<= "
                       "Date(2011,12,31) And {Inventory.Sales_Category}=3 And Not "
                       "isnull({Equip_CustomerSummary.C_Number})"));
    // The position in the list matters, because each formula is later set by its index. The third
    // entry therefore stays as an empty string when it does not apply, instead of being left out
    // and moving the workstation forward.
    EXPECT_EQ(december.formulas, (QStringList{QStringLiteral("summary=0"),
                                              QStringLiteral("selectionText='12/01/2011 thru 12/31/2011'"),
                                              QString(), QStringLiteral("workstation=4")}));
    const QuellfrostReport none = quellfrostReport(QDate(2011, 12, 1), QDate(2011, 12, 31), 0, 2, 7,
                                                   ReportCustomers::SalesWithoutEquipment, 4);
    EXPECT_TRUE(none.selection.endsWith(
        QStringLiteral(" And {Inventory.Price_Class}=2 And {Inventory.Primary_Vendor}=7 And "
                       "isnull({Equip_CustomerSummary.C_Number})")));
    EXPECT_EQ(none.formulas[2], QStringLiteral("noEquipment=1"));

    QuellfrostWorld world;
    // Added out of order on purpose: with the base world's 1234 the summary must read 0042, 1234,
    // 9876, sorted by serial number and not by insertion.
    world.freezer(201, "9876", "", "QF1", "P", QDate(2011, 1, 1));
    world.freezer(201, "0042", "", "QF1", "P", QDate(2011, 1, 1));
    // Another workstation's rows stay.
    world.db().insert(QStringLiteral("Equip_CustomerSummary"),
                      {{QStringLiteral("Workstation"), 9},
                       {QStringLiteral("C_Number"), 201},
                       {QStringLiteral("C_EquipmentSummary"), "OLD"}});
    // One row for each customer number, not for each freezer: the W, R and X freezers share the
    // row of customer 0.
    EXPECT_EQ(rebuildEquipmentSummary(world.db(), 4), 3); // 0, 201, 202
    EXPECT_EQ(world.db()
                  .scalar(QStringLiteral("SELECT C_EquipmentSummary FROM Equip_CustomerSummary "
                                         "WHERE Workstation = 4 AND C_Number = 201"))
                  .toString(),
              QStringLiteral("0042, 1234, 9876"));
    // The three new rows of workstation 4 and the one of workstation 9.
    EXPECT_EQ(world.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Equip_CustomerSummary")).toInt(), 4);

    // The report prints the sales of the customers with freezers.
    world.w.session->settings.workstationId = 4;
    report::ReportControl control = common::reportControl(*world.w.session);
    control.setReportFileName(world.w.dataFolder() + QStringLiteral("QK_SalesReport.rpt"));
    const QuellfrostReport all =
        quellfrostReport(QDate(2011, 12, 1), QDate(2011, 12, 31), 0, 0, 0, ReportCustomers::WithEquipment, 4);
    control.setSelectionFormula(all.selection);
    for (int i = 0; i < all.formulas.size(); ++i)
        control.setFormula(i, all.formulas[i]);
    const auto doc = control.prepare();
    QString text;
    // The text of all pages is joined, so the checks do not depend on where a page breaks. Corner
    // Cafe has a December sale but no freezer and must be missing.
    for (int page = 0; page < doc->pageCount(); ++page)
        text += doc->pageText(page).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha Market")));
    EXPECT_TRUE(text.contains(QStringLiteral("0042, 1234, 9876")));
    EXPECT_FALSE(text.contains(QStringLiteral("Corner Cafe")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/01/2011 thru 12/31/2011")));
    // With KX_SCREENSHOTS set to a folder, the same report is also saved there as a PDF to look
    // at; nothing is checked on it.
    if (const QString pdf = qEnvironmentVariable("KX_SCREENSHOTS"); !pdf.isEmpty()) {
        control.setDestination(report::Destination::File);
        control.setPrintFileName(pdf + QStringLiteral("/QK_SalesReport.pdf"));
        control.run();
    }
}

} // namespace
} // namespace kx::manufacturers
