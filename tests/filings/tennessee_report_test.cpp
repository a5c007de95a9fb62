/*
 * Runs the Tennessee report in its two forms, the comma-separated file and the W2W file, on seeded
 * data and checks the written files, the messages and the run's outcome. TennesseeWorld stores the
 * setup elements, tax rates, NACS file, customers, items and sales; W2WWorld builds on it with its
 * own period, rows and setup file. go() reads the setup afresh, queues an OK answer and runs the
 * report, so a test can change the request or the files up to that call. Other tests call the
 * setup reader and the text helpers directly.
 */
#include "filings/pact_fixture.h"
#include "filings/tennessee_report.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

struct TennesseeWorld {
    TestWorld w;
    TennesseeRequest request{QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014")};

    explicit TennesseeWorld(const QString& select = QStringLiteral("ALL"),
                            const QString& account = QStringLiteral("12345"))
    {
        useReportsFolder(w);
        addElement(w, kTennesseeFamily, QStringLiteral("01. Wholesaler Acct Number"), account);
        addElement(w, kTennesseeFamily, QStringLiteral("02. Customer Select"), select);
        addElement(w, kTennesseeFamily, QStringLiteral("03. Little Cigar NACS Code"),
                   QStringLiteral("020001"));
        addTaxRate(w, 12, QStringLiteral("TN TWELVE"));
        addTaxRate(w, 15, QStringLiteral("TN FIFTEEN"));
        // The lines vary in form: a dash as separator, blanks around the line, and a code, 020001,
        // that is also the little cigar code set above.
        w.touch(QStringLiteral("nacs.txt"),
                QStringLiteral("020100-Cigarettes\r\n  030000 Candy  \r\n020001 Cigarillos\r\n"));
        db::Database& db = w.main();
        const auto customer = [&](int n, const char* name, const db::Row& more) {
            addCustomer(db, n, QString::fromUtf8(name), more);
        };
        // Customer 601 carries the characters the text helpers deal with: an apostrophe and a
        // comma in the name, a closing bracket in the phone number and a ZIP extension of only two
        // digits.
        customer(601, "O'Neil's Market, Inc.",
                 {{QStringLiteral("C_Address"), QStringLiteral("1 Broad St")},
                  {QStringLiteral("C_CoName"), QStringLiteral("Suite 2")},
                  {QStringLiteral("C_City"), QStringLiteral("Nashville")},
                  {QStringLiteral("C_State"), QStringLiteral("TN")},
                  {QStringLiteral("C_Zip"), QStringLiteral("37203-12")},
                  {QStringLiteral("C_Phone"), QStringLiteral("615)555-0100")},
                  {QStringLiteral("C_FEIN"), QStringLiteral("62-1234567")},
                  {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("TX601")},
                  {QStringLiteral("C_OtherLicenseNumber"), QStringLiteral("BEER601")},
                  {QStringLiteral("C_SalesTaxCode"), 12}});
        customer(602, "Music Row Mart",
                 {{QStringLiteral("C_Address"), QStringLiteral("2 Row")},
                  {QStringLiteral("C_City"), QStringLiteral("Nashville")},
                  {QStringLiteral("C_State"), QStringLiteral("TN")},
                  {QStringLiteral("C_Zip"), QStringLiteral("37203-0000")},
                  {QStringLiteral("C_SalesTaxCode"), 15}});
        customer(603, "Elm Shop",
                 {{QStringLiteral("C_Address"), QStringLiteral("3 Elm")},
                  {QStringLiteral("C_City"), QStringLiteral("Memphis")},
                  {QStringLiteral("C_State"), QStringLiteral("TN")},
                  {QStringLiteral("C_Zip"), QStringLiteral("37203")},
                  {QStringLiteral("C_SalesTaxCode"), 20}});
        const auto item = [&](int n, const char* nacs) {
            addItem(db, n, QStringLiteral("ITEM %1").arg(n),
                    {{QStringLiteral("NACS"), QString::fromLatin1(nacs)}});
        };
        // Items 50, 51 and 54 have codes from the NACS file, 52 has none, and 53 has one the file
        // does not list.
        item(50, "020100");
        item(51, "030000");
        item(52, "");
        item(53, "999999");
        item(54, "020001");
        // Invoice totals are stored apart from the lines and need not match them: the lines of
        // 9001 come to 2 x 10 + 5 + 0.75 + 1 = 26.75 against a total of 123.45.
        addPostedInvoice(db, 9001, QDate(2014, 3, 5), {{QStringLiteral("Invoice_Total"), 123.45}});
        addPostedInvoice(db, 9002, QDate(2014, 3, 6), {{QStringLiteral("Invoice_Total"), 0.75}});
        addPostedInvoice(db, 9003, QDate(2014, 3, 7), {{QStringLiteral("Invoice_Total"), -3.5}});
        const auto sale = [&](int customer, int item, double quantity, double price, int invoice, int day) {
            addSale(w, customer, item, quantity, invoice, QDate(2014, 3, day),
                    {{QStringLiteral("Price"), price}});
        };
        // The first two sales share customer, invoice and NACS code, and so belong to one output
        // line.
        sale(601, 50, 2, 10, 9001, 5);
        sale(601, 50, 1, 5, 9001, 5);
        sale(601, 51, 1, 0.75, 9001, 5);
        sale(601, 53, 1, 1, 9001, 5);
        sale(602, 52, 1, 2, 9002, 6);
        sale(602, 54, 1, 0.5, 9002, 6);
        sale(603, 50, -1, 3.5, 9003, 7);
        // This sale has neither a customer row nor a posted invoice behind it.
        sale(604, 51, 2, 0, 9004, 8);
    }
    RunOutcome go(bool w2w = false)
    {
        const TennesseeSetup setup = getDist(*w.session);
        w.ui.answer(Answer::Ok);
        return tennesseeOk(*w.session, setup, request, w2w);
    }
    QString path(const char* name) { return reportsFolder(w) + QLatin1String(name); }
};

TEST(TennesseeReport, WritesOneLinePerCustomerInvoiceAndNacsCode)
{
    TennesseeWorld t;
    const RunOutcome outcome = t.go();
    ASSERT_EQ(outcome.end, RunEnd::Written);
    EXPECT_EQ(fileBytes(t.path("TN_12345_20140331.csv")), golden("TN_12345_20140331.csv"));
    const auto shown = t.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Date Range To Process"));
    // With ALL as the selection, the tax code heading is shown with no code under it.
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Processing  TENNESSEE data for: \r\rSaturday, March 1, 2014  thru Monday, "
                             "March 31, 2014\r\n\r\nREPORTING TAX CODES:\r\n\r\n"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Processing complete for date range: 03/01/2014 thru 03/31/2014\r\n\r\n"
                             "File Name: ") +
                  t.path("TN_12345_20140331.csv"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Tennessee Retail Accountability"));
}

TEST(TennesseeReport, TaxCodeSelectionTakesCodesEndedByAPoint)
{
    {
        // A code counts only when a point ends it, and the key may be in lower case: 12.15. gives
        // 12 and 15, while 12.15 without the last point gives 12 alone. ABC yields no code, which
        // turns the selection into all customers.
        TennesseeWorld t{QStringLiteral("taxcode=12.15.")};
        const TennesseeSetup setup = getDist(*t.w.session);
        EXPECT_EQ(setup.reportTaxCodes, (std::vector<int>{12, 15}));
        EXPECT_EQ(setup.reportingText,
                  QStringLiteral("REPORTING TAX CODES:\r\n\r\n12:TN TWELVE\r\n15:TN FIFTEEN\r\n"));
        ASSERT_EQ(t.go().end, RunEnd::Written);
        // Customer 603 has tax code 20 and 604 has no customer row, so no line may start with
        // either.
        for (const QString& line : fileLines(t.path("TN_12345_20140331.csv")))
            EXPECT_TRUE(line.startsWith(QLatin1String("12345,601,")) ||
                        line.startsWith(QLatin1String("12345,602,")))
                << line.toStdString();
    }
    {
        TennesseeWorld t{QStringLiteral("TAXCODE=12.15")};
        EXPECT_EQ(getDist(*t.w.session).reportTaxCodes, (std::vector<int>{12}));
    }
    {
        TennesseeWorld t{QStringLiteral("TAXCODE=ABC")};
        const TennesseeSetup setup = getDist(*t.w.session);
        EXPECT_TRUE(setup.allCustomers);
        EXPECT_EQ(setup.reportingText, QStringLiteral("REPORTING: ALL CUSTOMERS"));
    }
}

TEST(TennesseeReport, AnUnsetAccountNumberWritesNoFile)
{
    // An account of two blanks counts as unset, and the message has to name the setup element to
    // fill in.
    TennesseeWorld t{QStringLiteral("ALL"), QStringLiteral("  ")};
    EXPECT_EQ(t.go().end, RunEnd::Stopped);
    EXPECT_TRUE(t.w.ui.messages().back().text.contains(QLatin1String("01. Wholesaler Acct Number")));
    EXPECT_TRUE(QDir(reportsFolder(t.w)).isEmpty());
}

TEST(TennesseeReport, TextHelpersAndNacsTable)
{
    // removeChar drops apostrophes and commas but keeps the point; removeDash drops the closing
    // bracket as well as the dash. A null value gives an empty string.
    EXPECT_EQ(removeChar(QStringLiteral("O'Neil's Market, Inc.")), QStringLiteral("ONeils Market Inc."));
    EXPECT_EQ(removeDash(QStringLiteral("615)555-0100")), QStringLiteral("6155550100"));
    EXPECT_EQ(removeChar(QVariant()), QString());
    // A short extension is filled with zeros on the left, so 3720312 gives 37203 and 0012. An
    // extension of 0000 counts as none, and four digits give no ZIP at all.
    struct Z {
        const char *zip, *zip5, *zip4;
    } zips[] = {{"37203", "37203", ""},
                {"372031234", "37203", "1234"},
                {"3720312", "37203", "0012"},
                {"372030000", "37203", ""},
                {"3720", "", ""}};
    for (const Z& z : zips) {
        const SplitZip s = splitZip(QString::fromLatin1(z.zip));
        EXPECT_EQ(s.zip5, QLatin1String(z.zip5)) << z.zip;
        EXPECT_EQ(s.zip4, QLatin1String(z.zip4)) << z.zip;
    }
    TestWorld w;
    // The file has 307 lines and the table keeps the first 300: First, then entries 1 to 299. So
    // 000299 is still found, while 000300 falls back to 220000. The repeated 000001 takes up a
    // place of its own, and the lookup returns the earliest line, First.
    QString many;
    for (int i = 1; i <= 305; ++i)
        many += QStringLiteral("%1 Entry %2\r\n").arg(i, 6, 10, QLatin1Char('0')).arg(i);
    many += QStringLiteral("000001 Twice\r\n");
    w.touch(QStringLiteral("NACS.TXT"), QStringLiteral("000001 First\r\n") + many);
    const NacsTable table = NacsTable::load(w.dataFolder());
    EXPECT_EQ(table.size(), 300);
    EXPECT_EQ(table.clearNACS(QStringLiteral("000001"), QStringLiteral("N/A")).name, QStringLiteral("First"));
    EXPECT_EQ(table.clearNACS(QStringLiteral("000299"), QStringLiteral("N/A")).name,
              QStringLiteral("Entry 299"));
    EXPECT_EQ(table.clearNACS(QStringLiteral("000300"), QStringLiteral("N/A")).id, QStringLiteral("220000"));
    // The second argument is the little cigar code. When it equals the code looked up, the name is
    // Little Cigars and not the Entry 5 of the file.
    EXPECT_EQ(table.clearNACS(QStringLiteral("000005"), QStringLiteral("000005")).name,
              QStringLiteral("Little Cigars"));
    EXPECT_EQ(table.clearNACS(QStringLiteral("  "), QStringLiteral("N/A")).name,
              QStringLiteral("General Merchandise"));
}

// Adds the W2W data to the base world, whose sales of March 2014 lie outside the March 2024 period
// set here. The request can be replaced after the base constructor because go() reads it only when
// called.
struct W2WWorld : TennesseeWorld {
    W2WWorld()
    {
        request = {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")};
        db::Database& db = w.main();
        // The status is stored in lower case and must still count as W2W; customer 702 has another
        // status.
        addCustomer(db, 701, QStringLiteral("Smoke Shop"),
                    {{QStringLiteral("C_Address"), QStringLiteral("1 A St")},
                     {QStringLiteral("C_City"), QStringLiteral("Knoxville")},
                     {QStringLiteral("C_State"), QStringLiteral("TN")},
                     {QStringLiteral("C_Zip"), QStringLiteral("37901")},
                     {QStringLiteral("C_Status"), QStringLiteral("w2w")}});
        addCustomer(db, 702, QStringLiteral("Other Shop"),
                    {{QStringLiteral("C_Status"), QStringLiteral("A")}});
        // The setup file below refers to these fields: CIG=1 matches the Sales_Category of items
        // 60 and 63, LCG=7 the Price_Class of 61 and RYO=9 the Price_Class of 62.
        addItem(db, 60, QStringLiteral("CIG CARTON"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("Pack"), 10}});
        addItem(db, 61, QStringLiteral("LITTLE CIGAR"),
                {{QStringLiteral("Sales_Category"), 5},
                 {QStringLiteral("Price_Class"), 7},
                 {QStringLiteral("Cig_Sticks"), 20},
                 {QStringLiteral("Pack"), 1}});
        addItem(db, 62, QStringLiteral("RYO POUCH"),
                {{QStringLiteral("Sales_Category"), 6},
                 {QStringLiteral("Price_Class"), 9},
                 {QStringLiteral("UnitOunces"), 1.5},
                 {QStringLiteral("Pack"), 6}});
        addItem(db, 63, QStringLiteral("LOOSE CIGS"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 20},
                 {QStringLiteral("Pack"), 0}});
        const QString u = QStringLiteral("U");
        const auto sale = [&](int customer, int item, double quantity, int invoice, int day,
                              const QString& delivery) {
            addSale(w, customer, item, quantity, invoice, QDate(2024, 3, day),
                    {{QStringLiteral("Delivery_Code"), delivery}});
        };
        // Items 60 and 62 are sold in the same quantity with and without delivery code U, so both
        // ways of counting occur. For item 60, 200 sticks over a Pack of 10 is 20 sticks a unit.
        sale(701, 60, 3, 1001, 2, u);
        sale(701, 60, 3, 1002, 3, QString());
        sale(701, 61, 2, 1002, 3, QString());
        sale(701, 62, 3, 1003, 4, u);
        sale(701, 62, 3, 1004, 5, QString());
        sale(701, 63, 2, 1005, 6, u); // a unit line of an item without pack
        sale(702, 60, 1, 1006, 6, QString());
        // Keys come in either case and with blanks around the line, and the last line repeats LCG
        // with a value that is not a plain number.
        w.touch(QStringLiteral("W2W.txt"), QStringLiteral("CIG=1\r\nlcg=7\r\n RYO=9 \r\nLCG=5x\r\n"));
    }
};

TEST(TennesseeW2W, WritesCigarettesLittleCigarsAndRyoOfW2WCustomers)
{
    W2WWorld t;
    const RunOutcome outcome = t.go(true);
    ASSERT_EQ(outcome.end, RunEnd::Written);
    EXPECT_EQ(fileBytes(t.path("TN_W2W_20240331.txt")), golden("TN_W2W_20240331.txt"));
    const auto shown = t.w.ui.messages();
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Processing  W2W TENNESSEE data for: \r\rFriday, March 1, 2024  thru "
                             "Sunday, March 31, 2024\r\n\r\n"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Tennessee W2W Export"));
    // With Pack 0 the size of a unit cannot be worked out, so the line goes to the notes and the
    // run still ends as written.
    EXPECT_EQ(outcome.notes.lines(),
              QStringList{"Invoice 1005, item 63: sold in units of an item without pack, left out"});
}

TEST(TennesseeW2W, AMissingSetupFileWritesNothingAndAnEmptyKindNoLine)
{
    W2WWorld t;
    QFile::remove(t.w.dataFolder() + QStringLiteral("W2W.txt"));
    EXPECT_EQ(t.go(true).end, RunEnd::Stopped);
    EXPECT_EQ(t.w.ui.messages().back().text, QStringLiteral("Setup file 'W2W.txt' not found"));
    EXPECT_EQ(t.w.ui.messages().back().title, QStringLiteral("Load Setup"));
    EXPECT_TRUE(QDir(reportsFolder(t.w)).isEmpty());

    // LCG=0 and the absent RYO line both leave their kind out, so the fifth field of each line has
    // to be C.
    t.w.touch(QStringLiteral("W2W.txt"), QStringLiteral("CIG=1\r\nLCG=0\r\n"));
    ASSERT_EQ(t.go(true).end, RunEnd::Written);
    for (const QString& line : fileLines(t.path("TN_W2W_20240331.txt")))
        EXPECT_EQ(line.split(QLatin1Char('~')).at(4), QStringLiteral("C"));
}

} // namespace
} // namespace kx::filings::pact
