/*
 * Runs the Florida report against a seeded world and checks what it leaves behind: the file, the
 * messages and the table customers_with_sales in the Florida database. A run gathers the
 * customer-months, and that table keeps them afterwards; the tests read it back through
 * workTable(). A refused run must leave the table as it was, while a run that finds no sales
 * empties it. Combining customers who share a licence reads the same table, so a run has to come
 * first, and then changes the sales in the main database.
 */
#include "filings/florida/florida_combine.h"
#include "florida_world.h"
#include "db/row_values.h"

#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

namespace rv = rowValue;

// Gives one line of text for each customer-month, in a fixed order, so that whole tables can be
// compared at once. Only the amounts of product codes 1, 3, 5 and 7 are shown. A missing licence
// leaves two blanks in a row, as in "1400 0324  0.00".
QStringList workTable(FloridaWorld& f)
{
    QStringList out;
    auto fl = f.florida();
    for (const db::Row& r :
         fl->rows(QStringLiteral("SELECT * FROM customers_with_sales ORDER BY C_Number, YR, MO")))
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(rv::whole(r, QStringLiteral("C_Number")))
                   .arg(rv::text(r, QStringLiteral("MOYR")), rv::text(r, QStringLiteral("C_License")))
                   .arg(rv::money(r, QStringLiteral("S1")).toString(),
                        rv::money(r, QStringLiteral("S3")).toString(),
                        rv::money(r, QStringLiteral("S5")).toString(),
                        rv::money(r, QStringLiteral("S7")).toString());
    return out;
}

TEST(FloridaRun, RecordsTheReportableMonthsAndTellsTheTotalsAndTheMissingLicence)
{
    FloridaWorld f;
    const FloridaOutcome out = f.run(f.request());
    ASSERT_TRUE(out.written);
    // 1350's February is candy alone; 1200's March keeps its returns of cigarettes.
    EXPECT_EQ(workTable(f), (QStringList{QStringLiteral("1200 0224 FL55501 25.00 0.00 3.75 0.00"),
                                         QStringLiteral("1200 0324 FL55501 0.00 0.00 -10.00 3.00"),
                                         QStringLiteral("1350 0324 FL55501 0.00 9.00 0.00 0.00"),
                                         QStringLiteral("1400 0324  0.00 0.00 611.00 0.00")}));
    const auto shown = f.w.ui.messages();
    // The fixed indexes below need four messages, so the test ends here if there are fewer.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Process File"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Distributor EIN: 123456789\r\nDistributor License: ABC123\r\n\r\n"
                             "Reporting Period: 02/01/2024 thru 03/31/2024\r\n\r\nOK to proceed ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Florida Tobacco Reporting"));
    // Cigarettes come to 3.75 + 0 + 611.00 = 614.75: the -10.00 of customer 1200's March stays
    // negative in the table but counts as zero in the totals, as it does in the file.
    EXPECT_EQ(shown[1].text, QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + out.file +
                                 QStringLiteral("\r\n\r\n"
                                                "01: Cigars  ( $25.00 / $25.00 )\r\n"
                                                "02: Chewing Tobacco  ( $.00 / $.00 )\r\n"
                                                "03: Snuff  ( $9.00 / $9.00 )\r\n"
                                                "04: Pipe Tobacco  ( $.00 / $.00 )\r\n"
                                                "05: Cigarettes  ( $614.75 / $614.75 )\r\n"
                                                "06: Other Tobacco Products  ( $.00 / $.00 )\r\n"
                                                "07: Non-Tobacco Products  ( $3.00 / $3.00 )\r\n"
                                                "08: Tobacco Accessories  ( $.00 / $.00 )\r\n"));
    EXPECT_EQ(shown[2].text,
              QStringLiteral("WARNING: One or more customers with sales have no license number\r\n\r\n"
                             "SEE: Reports | Customer Reported Sales | Summary"));
    EXPECT_EQ(shown[2].icon, Icon::Exclamation);
    EXPECT_EQ(shown[3].text, QStringLiteral("Print Customer List From File ?"));
    EXPECT_EQ(shown[3].title, QStringLiteral("FLA Reporting"));
}

// The lists read a licence that is missing as the empty text, whether the customer has none or is gone.
TEST(FloridaRun, ACustomerNoLongerOnFileHasTheEmptyLicenceNotANull)
{
    FloridaWorld f;
    ASSERT_TRUE(f.run(f.request()).written);
    auto fl = f.florida();
    // In SQL a NULL does not equal the empty text, so a query for '' would pass over such a row.
    // This check and the next together pin down which of the two is stored.
    EXPECT_EQ(fl->scalar(QStringLiteral("SELECT COUNT(*) FROM customers_with_sales WHERE C_License IS NULL"))
                  .toInt(),
              0);
    EXPECT_EQ(
        fl->scalar(QStringLiteral("SELECT C_Number FROM customers_with_sales WHERE C_License = ''")).toInt(),
        1400);
}

// The customer-months are written in the order of customer, two-digit year and month as texts, so
// January 2000 ("00") comes before December 1999 ("99").
TEST(FloridaRun, TheCustomerMonthsAreWrittenByCustomerYearAndMonthAsText)
{
    FloridaWorld f;
    f.sale(1200, 101, 1, 10, {1999, 12, 15});
    f.sale(1200, 101, 2, 10, {2000, 1, 15});
    f.sale(1200, 101, 3, 10, {2000, 2, 15});
    f.sale(1350, 101, 4, 10, {1999, 11, 15});
    // The period spans the turn of the century, and the world's own sales of 2024 lie outside it.
    // February 29 is a real date here, since 2000 is a leap year.
    FloridaRequest r = f.request();
    r.startText = QStringLiteral("11/01/1999");
    r.endText = QStringLiteral("02/29/2000");
    const FloridaOutcome out = f.run(r);
    ASSERT_TRUE(out.written);
    QFile file(out.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList months;
    // Each customer's 81 line is followed by that customer's 82 lines. Position 6 holds the name
    // in the first kind and month with year in the second, so three letters of the name and four
    // digits are enough to show the order.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("810000"))
            months << QString::fromLatin1(line.mid(6, 3));
        else if (line.startsWith("82"))
            months << QString::fromLatin1(line.mid(6, 4));
    EXPECT_EQ(months, (QStringList{"Cor", "0100", "0200", "1299", "Bay", "1199"}));
}

TEST(FloridaRun, AChosenTaxCodeSelectsItsCustomersEvenWithAGapInTheCodes)
{
    FloridaWorld f;
    // The codes are replaced by 1 and 3 so that position and number part ways: the second entry of
    // the list has index 1 but number 3. A request that took the position would select the wrong
    // customers.
    f.main().execute(QStringLiteral("DELETE FROM TaxRates"));
    for (const int code : {1, 3})
        f.main().insert(QStringLiteral("TaxRates"),
                        {{QStringLiteral("TaxCode"), code},
                         {QStringLiteral("TaxDescription"), QStringLiteral("Code %1").arg(code)}});
    f.main().execute(QStringLiteral("UPDATE Customer SET C_SalesTaxCode = 3 WHERE C_Number = 1350"));
    ASSERT_EQ(floridaTaxCodes(f.main()).size(), 2u);
    EXPECT_EQ(floridaTaxCodes(f.main())[1].text, QStringLiteral("03: Code 3"));
    FloridaRequest r = f.request();
    r.taxCode = floridaTaxCodes(f.main())[1].number;
    const FloridaOutcome out = f.run(r);
    EXPECT_EQ(workTable(f), QStringList{QStringLiteral("1350 0324 FL55501 0.00 9.00 0.00 0.00")});
    EXPECT_EQ(out.count81, 1);
    // Customer 1400, the one without a licence, does not have tax code 3, so the warning flag
    // stays off.
    EXPECT_FALSE(out.noLicense);
}

// Each case spoils either the request or the data after one good run, then runs again. The FEIN is
// counted with its hyphen, ten characters against nine, and the licence has eleven against ten.
TEST(FloridaRun, RefusalsWriteNothingAndLeaveTheLastRunsTable)
{
    struct Case {
        const char* what;
        std::function<void(FloridaRequest&, FloridaWorld&)> change;
        const char* title;
        const char* text;
    } cases[] = {
        {"start", [](FloridaRequest& r, FloridaWorld&) { r.startText = QStringLiteral("02/30/2024"); },
         "Invalid Entry", "Invalid Starting Date."},
        {"end", [](FloridaRequest& r, FloridaWorld&) { r.endText = QStringLiteral("soon"); }, "Invalid Entry",
         "Invalid Ending Date."},
        {"fein", [](FloridaRequest& r, FloridaWorld&) { r.fein = QStringLiteral("12-3456789"); },
         "Invalid Entry", "The Company Identifier (FEIN) has more than 9 characters."},
        {"licence", [](FloridaRequest& r, FloridaWorld&) { r.license = QStringLiteral("ABC1234567X"); },
         "Invalid Entry", "The License/Permit Number has more than 10 characters."},
        {"amount",
         [](FloridaRequest&, FloridaWorld& f) {
             // This refusal comes from the computed amounts and not from the request, yet the
             // table must still hold the rows of the earlier run. The filer total is 1234567890.12
             // plus the 25.00 of cigars sold to customer 1200, so both it and the customer's own
             // line are too wide.
             f.sale(1350, 102, 1, 1234567890.12, {2024, 3, 2});
         },
         "Florida Tobacco Reporting",
         "The file was not written: these values do not fit the state's file.\r\n\r\n"
         "Filer totals: amount of product code 01 123456791512 is wider than 11\r\n"
         "Customer 1350, 03/24: amount of product code 01 123456789012 is wider than 11"},
    };
    for (const Case& c : cases) {
        FloridaWorld f;
        f.run(f.request());
        const QStringList before = workTable(f);
        // The first run has already written a file under this name; it is removed so that a file
        // found later could only come from the refused run. The messages are cleared for the same
        // reason.
        QFile::remove(f.outFolder() + QStringLiteral("ACME_20240331.txt"));
        f.w.ui.clear();
        FloridaRequest r = f.request();
        c.change(r, f);
        const FloridaOutcome out = f.run(r);
        EXPECT_FALSE(out.written) << c.what;
        EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("ACME_20240331.txt"))) << c.what;
        EXPECT_EQ(workTable(f), before) << c.what;
        const auto shown = f.w.ui.messages();
        // back() on an empty list is undefined, so the test has to stop here if nothing was shown.
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.back().title, QLatin1String(c.title)) << c.what;
        EXPECT_EQ(shown.back().text, QLatin1String(c.text)) << c.what;
    }
}

// Finding no sales is a valid result and not a refusal, so the rows of the run before are cleared
// away, though no file is written.
TEST(FloridaRun, NoSalesEmptiesTheTableAndWritesNoFile)
{
    FloridaWorld f;
    f.run(f.request());
    f.w.ui.clear();
    FloridaRequest r = f.request();
    r.startText = QStringLiteral("04/02/2024");
    r.endText = QStringLiteral("04/30/2024");
    EXPECT_FALSE(f.run(r).written);
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("No data found in this date range"));
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("No Sales Records"));
    EXPECT_TRUE(workTable(f).isEmpty());
    EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("ACME_20240430.txt")));
}

TEST(FloridaRun, ASecondRunWaitsForTheFirst)
{
    FloridaWorld f;
    auto other = f.florida();
    // The lock is taken through a second connection and kept in a local variable, so it is still
    // held while the run tries to start. The run does not block until the lock is free; it returns
    // unwritten and tells the user to try again.
    const db::RecordLock held =
        other->lockTable(QStringLiteral("customers_with_sales"), db::LockMode::Exclusive);
    EXPECT_FALSE(f.run(f.request()).written);
    EXPECT_EQ(
        f.w.ui.messages().back().text,
        QStringLiteral("Another workstation is creating the Florida file. Try again when it has finished."));
}

TEST(FloridaRun, CutTextsAreListedAfterTheRun)
{
    FloridaWorld f;
    f.main().execute(
        QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 1200"),
        {{QStringLiteral(":n"), QStringLiteral("Sunshine State Tobacco and Convenience Outlet")}});
    const FloridaOutcome out = f.run(f.request());
    ASSERT_TRUE(out.written);
    // Customer 1200 has two months in the file but only one customer record, so the cut is noted
    // once. Unlike an amount that is too wide, a shortened text does not stop the file.
    EXPECT_EQ(out.cuts,
              QStringList{QStringLiteral(
                  "Customer 1200: name \"Sunshine State Tobacco and Convenience Outlet\" cut to 40")});
    // The whole list of messages is searched, so the test does not depend on where among them the
    // notice appears.
    bool told = false;
    for (const auto& m : f.w.ui.messages())
        told = told ||
               m.text.startsWith(QStringLiteral("These values were cut to fit their fields of the file:"));
    EXPECT_TRUE(told);
    const QStringList lines =
        QString::fromLatin1(FloridaWorld::bytes(out.file)).split(QStringLiteral("\r\n"));
    // Two lines come before the first customer record. Splitting at the line ends leaves them out
    // of the length of 182.
    EXPECT_EQ(lines[2].size(), 182);
    EXPECT_EQ(lines[2].mid(6, 40), QStringLiteral("Sunshine State Tobacco and Convenience O"));
}

TEST(FloridaCombine, SharedLicencesAreListedAndCombinedWithTheirLogLine)
{
    FloridaWorld f;
    // These two customers have an empty and a blank licence. They must not be taken for a pair
    // that shares one, so neither appears among the duplicates and a search for the empty licence
    // finds nobody.
    f.customer(1500, "No Licence One", "", "", "FL", "", "", 1);
    f.customer(1600, "No Licence Two", "", "", "FL", "", " ", 1);
    f.sale(1500, 101, 1, 5, {2024, 3, 3});
    f.sale(1600, 101, 1, 5, {2024, 3, 4});
    f.sale(1350, 101, 1, 5, {2023, 1, 4}); // outside the period: moves too
    // The lists below are read from the table that this run fills, so the sales have to be entered
    // before it.
    f.run(f.request());
    auto fl = f.florida();
    EXPECT_EQ(floridaDuplicateLicences(*fl), QStringList{QStringLiteral("FL55501")});
    EXPECT_TRUE(floridaLicenceCustomers(*fl, QString()).empty());
    const auto customers = floridaLicenceCustomers(*fl, QStringLiteral("FL55501"));
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0].text, QStringLiteral("1200  Corner Mart"));
    EXPECT_EQ(customers[1].number, 1350);
    // The time is passed in, which makes the log line below predictable.
    const int moved =
        combineFloridaSales(*f.w.session, customers, 1200, QDateTime({2024, 3, 15}, {14, 5, 9}));
    // The update also matches the rows that already belong to customer 1200, so the result counts
    // all the sales of both customers and not only those that change hands. It therefore equals
    // the count for 1200 afterwards.
    EXPECT_EQ(moved, 7);
    EXPECT_EQ(
        f.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking WHERE C_Number = 1350")).toInt(),
        0);
    EXPECT_EQ(
        f.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking WHERE C_Number = 1200")).toInt(),
        7);
    // The whole log is compared, so one combination adds exactly one line, with the date as month,
    // day and year and a CRLF at its end.
    EXPECT_EQ(
        FloridaWorld::bytes(f.w.dataFolder() + QStringLiteral("FLA_CombineSales.txt")),
        QByteArray("03-15-2024|14:05:09 | UPDATE item_tracking SET C_Number=1200 WHERE C_Number=1200 OR "
                   "C_Number=1350\r\n"));
}

} // namespace
} // namespace kx::filings::test
