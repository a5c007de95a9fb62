/*
 * Runs the Iowa PACT export over a fixed December 2009 and compares its files, messages and
 * warnings with known results. IowaWorld sets up the settings, header elements, parties, items,
 * sales and receipts; go() answers the question and creates the files. State and request are plain
 * members, so a test changes one input between runs and calls again, with the same state passed to
 * each run. The later tests call the parsing and formatting helpers directly, without a run.
 */
#include "filings/pact/iowa_pact.h"
#include "filings/pact_fixture.h"

#include "platform/error.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

struct IowaWorld {
    TestWorld w;
    IowaRunState state;
    IowaRequest request;
    QString folder;

    IowaWorld()
    {
        folder = w.dataFolder() + QStringLiteral("PACT/");
        QDir().mkpath(folder);
        Settings& s = w.session->settings;
        // Categories 2 and 3 and price class 101 count as tobacco; TobaccoTotalList below shows
        // how such a code is read.
        s.specialReportingCode = QStringLiteral("IA:02.03.101.");
        s.distributorName = QStringLiteral("ACME WHOLESALE CO");
        request.startText = QStringLiteral("12/01/2009");
        request.endText = QStringLiteral("12/31/2009");
        request.returnEntry = 1;
        request.prefix = QStringLiteral("ACME");
        request.folder = folder;
        // Today is fixed so that the output can be compared byte for byte on any day.
        request.today = QDate(2010, 1, 15);
        // Stores one header element under the Iowa family; the tests expect these values in the
        // header file.
        const auto element = [&](const char* d, const char* v) {
            addElement(w, kIowaFamily, QString::fromLatin1(d), QString::fromLatin1(v));
        };
        element("01. Name", "ACME WHOLESALE");
        element("02. Street Address", "100 Depot Rd");
        element("03. City", "Des Moines");
        element("04. State", "IA");
        element("05. Zip Code", "50309");
        element("06. Contact", "Pat Doe");
        element("07. Phone Number", "(515) 555-0142");
        element("09. State CIGT License #", "CIG123456789");
        element("10. State TOBACCO License #", "TOB55");
        element("11. FEIN", "421234567");
        element("12. Transmission Type", "H");

        db::Database& db = w.main();
        // Just customer 501 gets a row. The sales to 502 and 503 below have none, which is what
        // produces the customer warnings.
        addCustomer(db, 501, QStringLiteral("Hawkeye Mart"),
                    {{QStringLiteral("C_Address"), QStringLiteral("1 Main")},
                     {QStringLiteral("C_City"), QStringLiteral("Ames")},
                     {QStringLiteral("C_State"), QStringLiteral("IA")},
                     {QStringLiteral("C_Zip"), QStringLiteral("50010")},
                     {QStringLiteral("C_OtherLicenseNumber"), QStringLiteral("OL501")},
                     {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("ST501")},
                     {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                     {QStringLiteral("C_SalesTaxCode"), 3}});
        // The stick counts agree with the packs: 10 packs of 20 make 200 here, and 10 of 25 make
        // 250 for item 41.
        addItem(db, 40, QStringLiteral("CIG CARTON"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("Cig_Pack"), 20}});
        addItem(db, 41, QStringLiteral("CIG 25S"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 250},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("Cig_Pack"), 25}});
        // Twelve units to the pack at 1.5 ounces each: the tobacco test works out its ounces and
        // quantities from these two values.
        addItem(db, 42, QStringLiteral("CHEW TUB"),
                {{QStringLiteral("Sales_Category"), 2},
                 {QStringLiteral("I_Field02"), 1},
                 {QStringLiteral("Pack"), 12},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("UnitOunces"), 1.5}});
        // A delivery code of "U" makes the quantity count single units instead of whole ones, so 5
        // with "U" of item 42 is 5/12 of a pack. Sales without it leave the code empty.
        const auto sale = [&](int customer, int item, double quantity, int invoice, int day, double price,
                              const char* delivery = "") {
            addSale(w, customer, item, quantity, invoice, QDate(2009, 12, day),
                    {{QStringLiteral("Price"), price},
                     {QStringLiteral("Delivery_Code"), QString::fromLatin1(delivery)}});
        };
        sale(501, 40, 1, 10001, 5, 55.5);
        sale(501, 40, 5, 10003, 5, 5.55, "U");
        sale(501, 41, -1, 10004, 5, 60);
        sale(502, 40, 1, 10002, 6, 55.5);
        sale(503, 40, 2, 10005, 7, 55.5);
        sale(501, 42, 5, 10006, 8, 9, "U");

        addVendor(db, 80, QStringLiteral("Smoke Supply"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("9 Dock")},
                   {QStringLiteral("V_City"), QStringLiteral("Omaha")},
                   {QStringLiteral("V_State"), QStringLiteral("NE")},
                   {QStringLiteral("V_Zip"), QStringLiteral("68101")},
                   {QStringLiteral("V_Phone"), QStringLiteral("402)555-0199")}});
        addPostedPo(w, 700, 80, QDate(2009, 12, 10), QStringLiteral("V-77"), QDate(2009, 12, 8));
        addPostedPo(w, 701, 80, QDate(2009, 12, 12), QStringLiteral("V-78"), QDate(2009, 12, 9));
        addReceipt(w, 700, 40, 2, QDate(2009, 12, 10));
        addReceipt(w, 701, 40, 1, QDate(2009, 12, 11)); // its order was posted the next day
        // The received quantity is 0 and the six loose units are set by the UPDATE that follows,
        // which reaches this row alone, as item 42 has no other receipt.
        addReceipt(w, 700, 42, 0, QDate(2009, 12, 10));
        db.execute(QStringLiteral("UPDATE Receiving_Updated SET BrokenUnitsRecd = 6 WHERE Item_Number = 42"));
        // Cleared first, so that the row inserted next is the only tax type there is.
        db.execute(QStringLiteral("DELETE FROM OtherTaxes"));
        db.insert(QStringLiteral("OtherTaxes"),
                  {{QStringLiteral("OT_Number"), 1},
                   {QStringLiteral("OT_Description"), QStringLiteral("2 CHEWING")}});
        // Has to follow the insert, since it reads the names from the table into the state that
        // the runs use.
        loadOtherTaxNames(db, state);
    }
    // Queues a Yes and then runs. Tests that expect a refusal before the question call
    // createIowaFile themselves, so that no unused answer stays in the queue.
    IowaOutcome go()
    {
        w.ui.answer(Answer::Yes);
        return createIowaFile(*w.session, state, request);
    }
};

TEST(IowaPact, CigaretteReturnWritesTheDetailAndHeaderFiles)
{
    IowaWorld i;
    const IowaOutcome outcome = i.go();
    ASSERT_EQ(outcome.end, RunEnd::Written);
    EXPECT_EQ(outcome.detailFileName, i.folder + QStringLiteral("ACME_20091231CIGD.tab"));
    // Whole files are compared, so padding, tabs and line ends count as well as the values.
    EXPECT_EQ(fileBytes(outcome.detailFileName), golden("ACME_20091231CIGD.tab"));
    EXPECT_EQ(fileBytes(outcome.headerFileName), golden("ACME_20091231CIGH.tab"));
    const auto shown = i.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u); // the question and the completion: no box per missing party
    EXPECT_EQ(shown[0].text,
              QStringLiteral("OK to Create PACT File ?\r\n\r\nDate Range: 12/01/2009 thru 12/31/2009"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Process Complete.\r\n\r\nFiles Created: \r\n\r\n") +
                                 outcome.headerFileName + QStringLiteral("\r\n") + outcome.detailFileName);
    // Missing parties go to the warnings and the run still completes. Order 701 was posted on
    // 12/12 but its receipt on 12/11, so no header matches, and without a header the vendor number
    // is 0, which gives the fourth line.
    EXPECT_EQ(i.state.warnings.lines(),
              (QStringList{"Warning: Customer not found. Customer= 502",
                           "Warning: Customer not found. Customer= 503",
                           "Warning: PO Header not found. PO= 701 Posted: 12/11/2009",
                           "Warning: Vendor not found. Vendor= 0"}));
}

TEST(IowaPact, TobaccoReturnCountsUnitsAndOunces)
{
    IowaWorld i;
    i.request.returnEntry = 2;
    // An empty prefix also drops the underscore, so the name starts with the date.
    i.request.prefix.clear();
    ASSERT_EQ(i.go().end, RunEnd::Written);
    const QStringList lines = fileLines(i.folder + QStringLiteral("20091231TOBD.tab"));
    // The sale and the receipt of item 42; the cigarette items do not belong in this return.
    ASSERT_EQ(lines.size(), 2);
    // Fields are counted from 0 after the split at the tabs.
    const QStringList sale = lines[0].split(QLatin1Char('\t'));
    EXPECT_EQ(sale.mid(2, 2), (QStringList{"PA2", "S"}));
    EXPECT_EQ(sale[7], QStringLiteral("2"));             // the type's description begins "2"
    EXPECT_EQ(sale[8], QStringLiteral("00000000007.5")); // 5 units of 1.5 oz
    EXPECT_EQ(sale[9], QStringLiteral("0000000083.33")); // 5 / 12 x 200
    const QStringList receipt = lines[1].split(QLatin1Char('\t'));
    EXPECT_EQ(receipt[3], QStringLiteral("P"));
    EXPECT_EQ(receipt[8], QStringLiteral("0000000000009")); // 6 units of 1.5 oz
    EXPECT_EQ(receipt[9], QStringLiteral("0000000000100")); // 6 / 12 x 200
    // The tobacco return carries the tobacco licence in its header, not the cigarette one.
    EXPECT_EQ(fileLines(i.folder + QStringLiteral("20091231TOBH.tab"))[0].split(QLatin1Char('\t'))[6],
              QStringLiteral("TOB55"));
}

TEST(IowaPact, ChecksComeInOrderAndWriteNothing)
{
    IowaWorld i;
    // The date and the return are both wrong at first. That the date is reported shows which check
    // comes first; each later run mends one input to reach the next check.
    i.request.startText = QStringLiteral("x");
    i.request.returnEntry = 0;
    createIowaFile(*i.w.session, i.state, i.request);
    i.request.startText = QStringLiteral("12/01/2009");
    createIowaFile(*i.w.session, i.state, i.request);
    i.request.returnEntry = 1;
    i.w.session->settings.specialReportingCode.clear();
    createIowaFile(*i.w.session, i.state, i.request);
    // A valid code at last brings the run to the question, and the No ends it there.
    i.w.session->settings.specialReportingCode = QStringLiteral("IA:1.");
    i.w.ui.answer(Answer::No);
    createIowaFile(*i.w.session, i.state, i.request);
    i.request.startText = QStringLiteral("01/01/2009");
    i.request.endText = QStringLiteral("01/31/2009"); // no sales
    i.go();
    const auto shown = i.w.ui.messages();
    // Five runs and six messages: the last run shows the question, as message 4, and then reports
    // that there is no data.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Starting Date."));
    EXPECT_EQ(shown[1].text, QStringLiteral("Please select a return."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Selection"));
    EXPECT_EQ(shown[2].text, QStringLiteral("No 'Tobacco Total' options have been set."));
    EXPECT_EQ(shown[3].title, QStringLiteral("PACT FILE"));
    EXPECT_EQ(shown[5].text, QStringLiteral("No data found in this date range"));
    // Neither the refusals nor the run without data may leave a file behind, not even an empty
    // one.
    EXPECT_TRUE(QDir(i.folder).isEmpty());
}

TEST(IowaPact, PresetTaxCodesAndTheChosenCodeSelectSales)
{
    IowaWorld i;
    // A list of tax codes, each closed by a full stop. Customer 501 has code 3; 502 and 503 have
    // no customer row to take a code from, so their sales drop out.
    i.w.session->settings.specialReportId = QStringLiteral("3.7.");
    ASSERT_EQ(i.go().end, RunEnd::Written);
    // Three cigarette sales to 501 (invoices 10001, 10003 and 10004) and two receipts of item 40,
    // which the tax code does not touch.
    EXPECT_EQ(fileLines(i.folder + QStringLiteral("ACME_20091231CIGD.tab")).size(),
              3 + 2); // 501's and receipts
    // Emptied so that in the second run the code in the request does the selecting by itself.
    i.w.session->settings.specialReportId.clear();
    i.request.taxCode = 3; // the code the entry carries, whatever its position
    ASSERT_EQ(i.go().end, RunEnd::Written);
    EXPECT_EQ(fileLines(i.folder + QStringLiteral("ACME_20091231CIGD.tab")).size(), 3 + 2);
}

TEST(IowaPact, LinesAlikeInEverySortedFieldKeepTheOrderTheyWerePostedIn)
{
    IowaWorld i;
    i.w.main().execute(QStringLiteral("DELETE FROM Item_Tracking"));
    // The three sales differ in quantity alone and are posted neither rising nor falling, so both
    // a sort that looked at the quantity and one that did not keep equal lines in place would
    // show.
    for (const double quantity : {3.0, 1.0, 2.0})
        addSale(i.w, 501, 40, quantity, 10001, QDate(2009, 12, 5), {{QStringLiteral("Price"), 55.5}});
    ASSERT_EQ(i.go().end, RunEnd::Written);
    QStringList sticks;
    // Sales come before receipts, so the first three lines are the ones added above.
    for (const QString& line : fileLines(i.folder + QStringLiteral("ACME_20091231CIGD.tab")).mid(0, 3))
        sticks << line.split(QLatin1Char('\t'))[9];
    // 200 sticks to the carton: 3, 1 and 2 cartons give 600, 200 and 400.
    EXPECT_EQ(sticks, (QStringList{"0000000000600", "0000000000200", "0000000000400"}));
}

TEST(IowaPact, ABoundsErrorNamesTheValueAndLeavesTheEarlierFiles)
{
    IowaWorld i;
    ASSERT_EQ(i.go().end, RunEnd::Written);
    // The bytes of a good run are kept, to show that the failing run under the same file name
    // leaves them alone.
    const QByteArray before = fileBytes(i.folder + QStringLiteral("ACME_20091231CIGD.tab"));
    // A pack of 0 makes the next run throw, and the error has to name the item so that a user can
    // find it.
    i.w.main().execute(QStringLiteral("UPDATE Inventory SET Pack = 0 WHERE Item_Number = 40"));
    i.w.ui.answer(Answer::Yes);
    try {
        createIowaFile(*i.w.session, i.state, i.request);
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the description is examined too.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("Item 40"))) << e.description().toStdString();
    }
    EXPECT_EQ(fileBytes(i.folder + QStringLiteral("ACME_20091231CIGD.tab")), before);
    // Two digits stand for a category, and 13 is past the last one, 12, so the list itself is
    // refused.
    i.w.session->settings.specialReportingCode = QStringLiteral("IA:13.");
    EXPECT_THROW(createIowaFile(*i.w.session, i.state, i.request), Error);
}

TEST(IowaPact, TobaccoTotalList)
{
    struct Case {
        const char* code;
        std::vector<int> categories, classes;
    } cases[] = {
        {"IA:02.03.101.", {2, 3}, {101}},
        {"IA:5.<6.7.>8.", {5, 8}, {}},
        {"IA:5.6", {5}, {}},
        {"IA:012.", {}, {12}},
    };
    // Up to two digits make a category and three make a price class, so "012" is class 12 and not
    // category 12. Entries inside angle brackets are skipped, and the 6 in "5.6" is dropped
    // because no full stop closes it.
    for (const Case& c : cases) {
        // A new state for each code, so that no flag set by one case is still on in the next.
        IowaRunState s;
        readTobaccoTotals(QString::fromLatin1(c.code), s);
        std::vector<int> categories, classes;
        // The flags are indexed by the number itself, 0 to 12 for categories and 0 to 999 for
        // price classes, so the loops collect the numbers in rising order.
        for (int n = 0; n <= 12; ++n)
            if (s.tobaccoTotalCategories[static_cast<std::size_t>(n)]) categories.push_back(n);
        for (int n = 0; n <= 999; ++n)
            if (s.tobaccoTotalPriceClasses[static_cast<std::size_t>(n)]) classes.push_back(n);
        EXPECT_EQ(categories, c.categories) << c.code;
        EXPECT_EQ(classes, c.classes) << c.code;
    }
    IowaRunState s;
    // A code without a colon has no list to read, and an empty entry between two full stops is an
    // error too, not something to skip.
    EXPECT_THROW(readTobaccoTotals(QStringLiteral("IA"), s), Error);
    EXPECT_THROW(readTobaccoTotals(QStringLiteral("IA:5..6."), s), Error);
}

TEST(IowaPact, FieldFormsAndPeriods)
{
    struct Q {
        double value;
        int decimals;
        // Thirteen places, filled with zeros from the left. Decimals are an upper limit, so 200
        // shows no point and 83.3333 with two becomes 83.33; a minus sign takes the first place,
        // leaving twelve.
        const char* text;
    } quantities[] = {{200, 2, "0000000000200"},    {6.67, 2, "0000000006.67"}, {14.4, 3, "00000000014.4"},
                      {0.5, 2, "00000000000.5"},    {-200, 2, "-000000000200"}, {0, 3, "0000000000000"},
                      {83.3333, 2, "0000000083.33"}};
    for (const Q& q : quantities)
        EXPECT_EQ(iowaQuantity(q.value, q.decimals), QLatin1String(q.text)) << q.value;
    // Prices are as wide as quantities but keep their two decimals, even for 0.
    EXPECT_EQ(iowaPrice(55.5), QStringLiteral("0000000055.50"));
    EXPECT_EQ(iowaPrice(0), QStringLiteral("0000000000.00"));
    // Collects a note for each text that had to be shortened: 61 letters into 60 places lose one
    // and leave one note.
    RunNotes cuts;
    EXPECT_EQ(iowaText(QString(61, QLatin1Char('N')), 60, cuts, QStringLiteral("x")),
              QString(60, QLatin1Char('N')));
    EXPECT_EQ(cuts.lines().size(), 1);
    // The leading blanks go before the cut, otherwise the result would be "  A"; a blank inside
    // the three places stays.
    EXPECT_EQ(iowaTextCut(QStringLiteral("  AB  "), 3), QStringLiteral("AB "));

    using P = std::pair<QString, QString>;
    EXPECT_EQ(iowaPeriodDates(2, QStringLiteral("2008")), (P{"02/01/2008", "02/29/2008"}));
    EXPECT_EQ(iowaPeriodDates(2, QStringLiteral("2009")), (P{"02/01/2009", "02/28/2009"}));
    // Entries 1 to 12 are months; 14 is the second quarter, April to June. Entry 0 stands for no
    // choice and gives no dates.
    EXPECT_EQ(iowaPeriodDates(14, QStringLiteral("2009")), (P{"04/01/2009", "06/30/2009"}));
    EXPECT_EQ(iowaPeriodDates(0, QStringLiteral("2009")), std::nullopt);
    EXPECT_EQ(iowaPeriodDates(4, QStringLiteral("2009")), (P{"04/01/2009", "04/30/2009"}));
    TestWorld w;
    EXPECT_EQ(iowaYearDates(w.ui, QStringLiteral("02/01/2012"), QStringLiteral("02/29/2012"),
                            QStringLiteral("2013")),
              (P{"02/01/2013", "02/29/2013"}));
    EXPECT_EQ(iowaYearDates(w.ui, QStringLiteral("02/29/2012"), QStringLiteral("02/29/2012"),
                            QStringLiteral("2013")),
              std::nullopt);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Year"));
    // In January the default is still the year before, and from February on it is the current one.
    EXPECT_EQ(iowaDefaultYear(QDate(2010, 1, 20)), 2009);
    EXPECT_EQ(iowaDefaultYear(QDate(2010, 2, 1)), 2010);
    // The first word of the name, and at most twelve characters of it.
    EXPECT_EQ(iowaDefaultPrefix(QStringLiteral("ACME WHOLESALE CO")), QStringLiteral("ACME"));
    EXPECT_EQ(iowaDefaultPrefix(QStringLiteral("ABCDEFGHIJKLMNOPQRST")), QStringLiteral("ABCDEFGHIJKL"));

    IowaRunState s;
    s.endDate = QDate(2009, 12, 31);
    s.dist.distLicense = QStringLiteral("CIG123456789");
    // The number is made of nine characters of the licence, the two-digit year, the day of the
    // year and the sequence in two places. 5 March 2009 is day 31 + 28 + 5 = 64, so CIG123456, 09,
    // 064 and 01 follow one another.
    createConfirmationNBR(s, QStringLiteral("1"), QDate(2009, 3, 5));
    EXPECT_EQ(s.confirmationNBR, QStringLiteral("CIG1234560906401"));
    // Taken from the end date in the state, December 2009, not from the March date passed in.
    EXPECT_EQ(s.reportPeriod, QStringLiteral("200912"));
}

} // namespace
} // namespace kx::filings::pact
