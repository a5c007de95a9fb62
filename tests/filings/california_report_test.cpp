/*
 * Checks the California cigarette file from seeded database rows to the bytes on disk. A world
 * object fills the test database with vendors, posted orders, receipts, customers and sales as it
 * is constructed. Its go() then reads the setup from that database and runs processCA, and the
 * tests compare the outcome, the messages and the written file. The data therefore has to be in
 * place before go() is called. The parsing of the vendor group and the formatting of UPCs are also
 * checked directly, without a run.
 */
#include "filings/california_report.h"
#include "filings/pact_fixture.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

struct CaliforniaWorld {
    TestWorld w;
    // Every order, receipt and sale seeded below is dated within this month, so none of them falls
    // out of the report by its date alone.
    CaliforniaRequest request{QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")};

    explicit CaliforniaWorld(const QString& account = QStringLiteral("1234567"))
    {
        useReportsFolder(w);
        addElement(w, kCaliforniaFamily, QStringLiteral("01. Name"), QStringLiteral("ACME"));
        addElement(w, kCaliforniaFamily, QStringLiteral("11. Account Number"), account);
        db::Database& db = w.main();
        // Vendor 90 is in group 7, the group that go() names by default, while vendor 91 has group
        // 0. Their ZIP codes also differ in form, nine digits with a hyphen against five.
        addVendor(db, 90, QStringLiteral("Golden West"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("1 Gold")},
                   {QStringLiteral("V_City"), QStringLiteral("Sacramento")},
                   {QStringLiteral("V_State"), QStringLiteral("CA")},
                   {QStringLiteral("V_Zip"), QStringLiteral("95814-1234")},
                   {QStringLiteral("V_Broker"), QStringLiteral("BRK90")},
                   {QStringLiteral("Vendor_Group"), 7}});
        addVendor(db, 91, QStringLiteral("Valley Tob"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("2 Valley")},
                   {QStringLiteral("V_City"), QStringLiteral("Fresno")},
                   {QStringLiteral("V_State"), QStringLiteral("CA")},
                   {QStringLiteral("V_Zip"), QStringLiteral("95814")},
                   {QStringLiteral("Vendor_Group"), 0}});
        addPostedPo(w, 4711, 91, QDate(2024, 3, 1), QString(), QDate(2024, 3, 1));
        addPostedPo(w, 4712, 90, QDate(2024, 3, 1), QStringLiteral("INV-00123"), QDate(2024, 3, 1));
        const auto cigarette = [&](int n, const char* description, const char* upc) {
            addItem(db, n, QString::fromLatin1(description),
                    {{QStringLiteral("Sales_Category"), 1},
                     {QStringLiteral("UPC_Number"), QString::fromLatin1(upc)}});
        };
        // The three UPCs are a 12-digit number, a lone zero and an empty text, so the report meets
        // more than one branch of californiaUpc.
        cigarette(70, "CIG A", "012345678905");
        cigarette(71, "CIG B", "0");
        cigarette(72, "CIG C", "");
        addReceipt(w, 4711, 70, 3, QDate(2024, 3, 5));
        addReceipt(w, 4712, 71, 2.5, QDate(2024, 3, 6));
        addCustomer(db, 801, QStringLiteral("Bay Market"),
                    {{QStringLiteral("C_Address"), QStringLiteral("1 Bay")},
                     {QStringLiteral("C_City"), QStringLiteral("San Francisco")},
                     {QStringLiteral("C_State"), QStringLiteral("CA")},
                     {QStringLiteral("C_Zip"), QStringLiteral("94105")},
                     {QStringLiteral("C_FEIN"), QStringLiteral(" ")},
                     {QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("12,345")},
                     {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")}});
        // Customers 802 and 803 each miss the pattern of 801 in one point, the state in lower case
        // or the class of trade, so the golden file settles how both are treated.
        addCustomer(db, 802, QStringLiteral("Lower Case"),
                    {{QStringLiteral("C_State"), QStringLiteral("ca")},
                     {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")}});
        addCustomer(db, 803, QStringLiteral("Other Class"),
                    {{QStringLiteral("C_State"), QStringLiteral("CA")},
                     {QStringLiteral("C_ClassOfTrade"), QStringLiteral("002")}});
        addSale(w, 801, 70, 2, 5001, QDate(2024, 3, 10));
        addSale(w, 801, 72, -1, 5002, QDate(2024, 3, 11));
        addSale(w, 802, 70, 1, 5003, QDate(2024, 3, 12));
        addSale(w, 803, 70, 1, 5004, QDate(2024, 3, 12));
    }
    RunOutcome go(const QString& code = QStringLiteral("CA 7."))
    {
        const CaliforniaSetup setup = californiaSetup(w.main(), code);
        // The answer is queued before the run, because processCA talks to the user while it works.
        w.ui.answer(Answer::Ok);
        return processCA(*w.session, setup, request);
    }
    // The name holds the account number and the end date as year, month and day, so this path fits
    // only a world built with the default account.
    QString path() { return reportsFolder(w) + QStringLiteral("CA_1234567_20240331.txt"); }
};

TEST(CaliforniaReport, ReceiptsThenDisbursementsOfCaliforniaRetailers)
{
    CaliforniaWorld c;
    ASSERT_EQ(c.go().end, RunEnd::Written);
    EXPECT_EQ(fileBytes(c.path()), golden("CA_1234567_20240331.txt"));
    const auto shown = c.w.ui.messages();
    EXPECT_EQ(shown.back().title, QStringLiteral("California Cigarette eFile"));
    EXPECT_EQ(shown.back().text,
              QStringLiteral("Processing complete for date range: 03/01/2024 thru 03/31/2024\r\n\r\n"
                             "File Name: ") +
                  c.path());
}

TEST(CaliforniaReport, OnlyAGroupInTheCodeMarksReceiptsPrepaid)
{
    CaliforniaWorld c;
    ASSERT_EQ(c.go(QStringLiteral("CA")).end, RunEnd::Written);
    // Receipts come first in the file, so the first two lines are the two receipts. Without a
    // group in the code the parsed group is 0, which is also the Vendor_Group of vendor 91; that
    // must not count as a match, and both lines stay 2A.
    for (const QString& line : fileLines(c.path()).mid(0, 2))
        EXPECT_TRUE(line.startsWith(QLatin1String("2A~"))) << line.toStdString();
    EXPECT_EQ(prepaidVendorGroup(QStringLiteral("CA 12.")), 12);
    EXPECT_EQ(prepaidVendorGroup(QStringLiteral("CA:12")), 12);
    EXPECT_EQ(prepaidVendorGroup(QStringLiteral("CA: California")), 0);
    EXPECT_EQ(prepaidVendorGroup(QStringLiteral("CA")), 0);
}

TEST(CaliforniaReport, UpcRule)
{
    // A 12-digit UPC gains a leading zero and so does one of 9 digits, but 8 digits stay as they
    // are. A lone zero becomes a quoted blank, and a null value an empty pair of quotes.
    EXPECT_EQ(californiaUpc(QStringLiteral("012345678905")), QStringLiteral("\"0012345678905\""));
    EXPECT_EQ(californiaUpc(QStringLiteral("123456789")), QStringLiteral("\"0123456789\""));
    EXPECT_EQ(californiaUpc(QStringLiteral("0")), QStringLiteral("\" \""));
    EXPECT_EQ(californiaUpc(QStringLiteral("12345678")), QStringLiteral("\"12345678\""));
    EXPECT_EQ(californiaUpc(QVariant()), QStringLiteral("\"\""));
}

TEST(CaliforniaReport, AnUnsetAccountNumberWritesNoFile)
{
    // The null text stands in for the account element; the run must stop, name that element to the
    // user and leave the reports folder empty.
    CaliforniaWorld c{QString()};
    EXPECT_EQ(c.go().end, RunEnd::Stopped);
    EXPECT_TRUE(c.w.ui.messages().back().text.contains(QLatin1String("11. Account Number")));
    EXPECT_TRUE(QDir(reportsFolder(c.w)).isEmpty());
}

} // namespace
} // namespace kx::filings::pact
