/*
 * Runs the Alabama sales, receipts and Schedule D reports on small databases and compares the
 * files they write, byte for byte, with golden copies. AlabamaWorld holds the data for sales and
 * receipts, ScheduleDWorld the data for the brand schedules, and each prepares a request that a
 * test may change before it starts the report. Tests that expect a report to run first give the
 * answer to its prompt, then check the outcome, the files, the notes and the messages. Much of the
 * data is there to be left out or to hit an edge case, so changing a row usually changes a golden
 * file.
 */
#include "filings/alabama_report.h"
#include "filings/pact_fixture.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

// Files are named after the last day of the period, which is why the names below start with
// 20240331.
const Period kMarch{QDate(2024, 3, 1), QDate(2024, 3, 31)};

struct AlabamaWorld {
    TestWorld w;
    AlabamaRequest request;

    AlabamaWorld()
    {
        useReportsFolder(w);
        request.period = kMarch;
        // Codes 1 and 5 are selected. Rows with other codes are there to prove that they stay out.
        request.taxCodes = {1, 5};
        db::Database& db = w.main();
        db.execute(QStringLiteral("DELETE FROM TaxRates")); // the states a new database has
        addTaxRate(w, 1, QStringLiteral("ALABAMA"));
        // A name that starts with "Tax Rate" after its blanks is left out of the code list. "STATE
        // TAX RATE" below contains the same words but must stay in.
        addTaxRate(w, 2, QStringLiteral("  Tax Rate 3"));
        addTaxRate(w, 5, QStringLiteral("STATE TAX RATE"));
        addTaxRate(w, 123, QStringLiteral("LOCAL"));
        // The tilde in the name cannot go into the file as it is. It is replaced by a blank and
        // noted once for each line that carries the name.
        addCustomer(db, 301, QStringLiteral("Bama~Mart"),
                    {{QStringLiteral("C_Address"), QStringLiteral("2 Elm")},
                     {QStringLiteral("C_City"), QStringLiteral("Mobile")},
                     {QStringLiteral("C_State"), QStringLiteral("AL")},
                     {QStringLiteral("C_Zip"), QStringLiteral("36601")}});
        // The stick count is a QVariant so that item 23 can have a null one.
        const auto cigarette = [&](int number, const char* description, const QVariant& sticks, int maker) {
            addItem(db, number, QString::fromLatin1(description),
                    {{QStringLiteral("Sales_Category"), 1},
                     {QStringLiteral("Cig_Sticks"), sticks},
                     {QStringLiteral("Pack"), 10},
                     {QStringLiteral("Manufacturer"), maker}});
        };
        cigarette(20, "CIG KS", 200, 61);
        cigarette(22, "CIG B", 200, 62);
        cigarette(23, "CIG C", QVariant(), 61);
        addItem(db, 21, QStringLiteral("PIPE TOB"),
                {{QStringLiteral("Sales_Category"), 4}, {QStringLiteral("I_Field02"), 3}});
        // Sales fall in March 2024 and differ in day, state tax and tax code, the code deciding
        // whether a report picks them up.
        const auto sale = [&](int customer, int item, double quantity, int invoice, int day, double tax,
                              int code) {
            addSale(w, customer, item, quantity, invoice, QDate(2024, 3, day),
                    {{QStringLiteral("Tax_State"), tax}, {QStringLiteral("OTP_State_Code"), code}});
        };
        // Four of the five sales have a selected code. Three of those belong to customer 301,
        // hence the three notes about its name, and the fourth is a return of one under code 5.
        sale(301, 20, 5, 8001, 1, 2.5, 1);
        sale(301, 21, 1, 8003, 1, 0.25, 1);
        sale(301, 20, 1, 8002, 2, 0, 1);
        sale(302, 20, -1, 8004, 5, 0.25, 5);
        sale(301, 20, 4, 8005, 6, 1, 9); // tax code not selected

        addVendor(db, 60, QStringLiteral("Big Dist"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("9 Way")},
                   {QStringLiteral("V_City"), QStringLiteral("Birmingham")},
                   {QStringLiteral("V_State"), QStringLiteral("AL")},
                   {QStringLiteral("V_Zip"), QStringLiteral("35201")}});
        addVendor(db, 61, QStringLiteral("Maker A"));
        addVendor(db, 62, QStringLiteral("Maker B"));
        // The invoice number has trailing blanks, and the last date is the vendor's invoice date.
        // Purchase order 602 differs from 600 in that date: it was received in March but invoiced
        // on 2 April, which puts it outside the period.
        addPostedPo(w, 600, 60, QDate(2024, 3, 12), QStringLiteral("A-1  "), QDate(2024, 3, 10));
        // Vendor 99 has no row, so this receipt shows how a purchase order without vendor details
        // is reported.
        addPostedPo(w, 601, 99, QDate(2024, 3, 12), QStringLiteral("B-2"), QDate(2024, 3, 11));
        addPostedPo(w, 602, 60, QDate(2024, 3, 12), QStringLiteral("C-3"), QDate(2024, 4, 2));
        // Items 20 and 23 are from maker 61 and item 22 is from maker 62, so one invoice is split
        // between two manufacturers.
        addReceipt(w, 600, 20, 2, QDate(2024, 3, 12));
        addReceipt(w, 600, 22, 1, QDate(2024, 3, 12));
        addReceipt(w, 600, 23, 3, QDate(2024, 3, 12));
        addReceipt(w, 601, 20, 1, QDate(2024, 3, 12));
        addReceipt(w, 602, 20, 1, QDate(2024, 3, 12)); // invoiced after the period
    }
    RunOutcome go(AlabamaReport report)
    {
        // The answer must be waiting before the report starts, because the report asks during the
        // call.
        w.ui.answer(Answer::Ok);
        return goAlabama(*w.session, report, request);
    }
    QString path(const char* name) { return reportsFolder(w) + QLatin1String(name); }
};

TEST(AlabamaReport, TaxCodeListLeavesOutTaxRateRows)
{
    AlabamaWorld a;
    const common::CodeList list = alabamaTaxCodes(a.w.main());
    // Four rates are stored and one is left out. Codes are shown with at least two digits, so 1
    // becomes 01 while 123 stays as it is.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, QStringLiteral("01: ALABAMA"));
    EXPECT_EQ(list[1].text, QStringLiteral("05: STATE TAX RATE"));
    EXPECT_EQ(list[1].code, 5);
    EXPECT_EQ(list[2].text, QStringLiteral("123: LOCAL"));
}

TEST(AlabamaReport, SalesFileOfTheSelectedTaxCodes)
{
    AlabamaWorld a;
    const RunOutcome outcome = a.go(AlabamaReport::Sales);
    ASSERT_EQ(outcome.end, RunEnd::Written);
    EXPECT_EQ(fileBytes(a.path("20240331_AL_SALES.txt")), golden("20240331_AL_SALES.txt"));
    // The "~" of the name is written as a blank and listed.
    ASSERT_EQ(outcome.notes.lines().size(), 3); // the name of each of the three lines
    EXPECT_TRUE(outcome.notes.lines()[0].contains(QLatin1String("Bama~Mart")));
}

TEST(AlabamaReport, NoTaxCodeSelectedStopsEveryReportType)
{
    AlabamaWorld a;
    a.request.taxCodes.clear();
    // Called directly and not through go(), as the check comes before any question that would need
    // an answer. The single message below confirms it.
    EXPECT_EQ(goAlabama(*a.w.session, AlabamaReport::Receipts, a.request).end, RunEnd::Stopped);
    const auto shown = a.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please Select At Least 1 State Tax Code"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry - No Tax Selection"));
}

TEST(AlabamaReport, ReceiptsByInvoiceAndManufacturerWithTheirDetail)
{
    AlabamaWorld a;
    // Detail mode adds a second file beside the main one. The closing message still names the main
    // file alone.
    a.request.detailMode = true;
    const RunOutcome outcome = a.go(AlabamaReport::Receipts);
    ASSERT_EQ(outcome.end, RunEnd::Written);
    EXPECT_EQ(fileBytes(a.path("20240331_AL_RECEIPTS.txt")), golden("20240331_AL_RECEIPTS.txt"));
    EXPECT_EQ(fileBytes(a.path("20240331_AL_RECEIPTS_DETAIL.txt")),
              golden("20240331_AL_RECEIPTS_DETAIL.txt"));
    const auto shown = a.w.ui.messages();
    // The first message is the prompt that go() answered, so the closing one is at index 1.
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + a.path("20240331_AL_RECEIPTS.txt"));
    // A cigarette item without a stick count does not stop the report. It counts as 0 and is noted
    // with its purchase order.
    EXPECT_EQ(outcome.notes.lines(), QStringList{"PO 600, item 23: no stick count, counted as 0"});
}

TEST(AlabamaReport, ReceiptsOfAnEmptyPeriodHaveTheirOwnTitle)
{
    AlabamaWorld a;
    // Nothing is sold or received in May, so the report ends without data.
    a.request.period = {QDate(2024, 5, 1), QDate(2024, 5, 31)};
    EXPECT_EQ(a.go(AlabamaReport::Receipts).end, RunEnd::NoData);
    EXPECT_EQ(a.w.ui.messages().back().title, QStringLiteral("No Receipts Records"));
}

struct ScheduleDWorld {
    TestWorld w;
    AlabamaRequest request;
    ScheduleDWorld()
    {
        useReportsFolder(w);
        request.period = kMarch;
        request.taxCodes = {1};
        db::Database& db = w.main();
        // The two statuses differ from a plain NPM, one by its lower case and one by a leading
        // blank, so the golden files pin down how each is treated.
        addVendor(db, 70, QStringLiteral("NPM Maker"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("1 A St")},
                   {QStringLiteral("V_City"), QStringLiteral("Town")},
                   {QStringLiteral("V_State"), QStringLiteral("AL")},
                   {QStringLiteral("V_Zip"), QStringLiteral("11111")},
                   {QStringLiteral("V_Status"), QStringLiteral("npm")}});
        addVendor(db, 71, QStringLiteral("PM Maker"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("2 B St")},
                   {QStringLiteral("V_City"), QStringLiteral("Ville")},
                   {QStringLiteral("V_State"), QStringLiteral("AL")},
                   {QStringLiteral("V_Zip"), QStringLiteral("22222")},
                   {QStringLiteral("V_Status"), QStringLiteral(" NPM")}});
        // The brand family is written as a number, a colon and a name. Item 31 has nothing before
        // the colon, and its manufacturer 99 has no vendor row while its primary vendor 71 does.
        addItem(db, 30, QStringLiteral("BRAND KS"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Brand_Family"), QStringLiteral("123:BRAND")},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("Manufacturer"), 70}});
        addItem(db, 31, QStringLiteral("SOLO"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Brand_Family"), QStringLiteral(":SOLO")},
                 {QStringLiteral("Cig_Sticks"), 20},
                 {QStringLiteral("Pack"), 1},
                 {QStringLiteral("Manufacturer"), 99},
                 {QStringLiteral("Primary_Vendor"), 71}});
        // This item has no manufacturer, and its primary vendor 98 has no row. Its price class 14
        // is what the selection PC=14 picks.
        addItem(db, 32, QStringLiteral("ROLL POUCH"),
                {{QStringLiteral("Sales_Category"), 6},
                 {QStringLiteral("Brand_Family"), QStringLiteral("77:ROLL")},
                 {QStringLiteral("Price_Class"), 14},
                 {QStringLiteral("I_Field02"), 2},
                 {QStringLiteral("Pack"), 6},
                 {QStringLiteral("UnitOunces"), 1.5},
                 {QStringLiteral("Primary_Vendor"), 98}});
        addItem(db, 33, QStringLiteral("OTHER CHEW"),
                {{QStringLiteral("Sales_Category"), 4},
                 {QStringLiteral("Price_Class"), 1},
                 {QStringLiteral("I_Field02"), 3}});
        const auto sale = [&](int item, double quantity, int invoice, const char* delivery) {
            addSale(w, 401, item, quantity, invoice, QDate(2024, 3, 4),
                    {{QStringLiteral("OTP_State_Code"), 1},
                     {QStringLiteral("Delivery_Code"), QString::fromLatin1(delivery)}});
        };
        sale(30, 2, 9001, "");
        sale(31, 1, 9002, "");
        // The same item and quantity twice, with and without the delivery code U, so the golden
        // files show what the code does to the amount.
        sale(32, 2, 9003, "U");
        sale(32, 2, 9004, "");
        sale(33, 5, 9005, ""); // not named by the roll-your-own selection
        // The selection must be stored before the next line loads it into the request.
        addElement(w, kAlabamaFamily, QStringLiteral("01. RYO ID"), QStringLiteral("PC=14"));
        request.ryoSelection = loadSelectionsAL(w.main());
    }
};

TEST(AlabamaReport, ScheduleDSplitsBrandsByManufacturerStatus)
{
    ScheduleDWorld s;
    // Checked first, so that a selection that failed to load is not mistaken for a wrong schedule.
    EXPECT_EQ(s.request.ryoSelection, QStringLiteral("PC=14"));
    s.w.ui.answer(Answer::Ok);
    const RunOutcome outcome = goAlabama(*s.w.session, AlabamaReport::ScheduleD, s.request);
    ASSERT_EQ(outcome.end, RunEnd::Written);
    const QString folder = reportsFolder(s.w);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("20240331_AL_SCHD_PM.txt")),
              golden("20240331_AL_SCHD_PM.txt"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("20240331_AL_SCHD_NPM.txt")),
              golden("20240331_AL_SCHD_NPM.txt"));
    // Both files are named in one message, the PM schedule first.
    EXPECT_EQ(s.w.ui.messages().back().text, QStringLiteral("Process Complete.\r\n\r\nFile Names: \r\n\r\n") +
                                                 folder + QStringLiteral("20240331_AL_SCHD_PM.txt\r\n\r\n") +
                                                 folder + QStringLiteral("20240331_AL_SCHD_NPM.txt"));
}

} // namespace
} // namespace kx::filings::pact
