/*
 * Runs the Nevada sales report (CT04) and receipts report (CT05) for January 2012 and compares the
 * files with golden copies. NevadaWorld's constructor fills the settings, tax rates, customers,
 * sales and receipts, and go() runs one report over them with the world's own NevadaState. A third
 * test leaves the tax codes out and checks that the run stops without touching a file already
 * there.
 */
#include "filings/nevada_report.h"
#include "filings/pact_fixture.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

// The tests expect file names that begin with the last day of this period, 20120131.
const Period kJanuary{QDate(2012, 1, 1), QDate(2012, 1, 31)};

struct NevadaWorld {
    TestWorld w;
    // Kept in the world and not in go(), so a test can inspect what the run loaded, and a second
    // go() would start from the state the first one left.
    NevadaState state;

    // The codes are one dot-separated text, saved as the "TAX CODES to Report" element. The
    // default lists 5, 12 and 7, in that order.
    explicit NevadaWorld(const QString& codes = QStringLiteral("5.12.7"))
    {
        useReportsFolder(w);
        db::Database& db = w.main();
        addElement(w, kNevadaFamily, QStringLiteral("01. TID"), QStringLiteral("T123"));
        addElement(w, kNevadaFamily, QStringLiteral("02. LOC"), QStringLiteral("002"));
        addElement(w, kNevadaFamily, QStringLiteral("03. FEIN"), QString());
        addElement(w, kNevadaFamily, QStringLiteral("04. TAX CODES to Report"), codes);
        // All three codes are in the default list but their descriptions end differently, and the
        // first test expects only 5 and 12 to remain. Changing the last two letters can change
        // which customers are reported.
        addTaxRate(w, 5, QStringLiteral("NEVADA yn"));
        addTaxRate(w, 12, QStringLiteral("NEVADA XY"));
        addTaxRate(w, 7, QStringLiteral("NEVADA YY"));
        const auto customer = [&](int number, const char* name, const char* address, const char* city,
                                  const char* zip, int taxCode) {
            addCustomer(db, number, QString::fromLatin1(name),
                        {{QStringLiteral("C_Address"), QString::fromLatin1(address)},
                         {QStringLiteral("C_City"), QString::fromLatin1(city)},
                         {QStringLiteral("C_State"), QStringLiteral("NV")},
                         {QStringLiteral("C_Zip"), QString::fromLatin1(zip)},
                         {QStringLiteral("C_SalesTaxCode"), taxCode}});
        };
        customer(201, "Desert Mart", "1 Strip", "Reno", "89501", 5);
        customer(202, "Vegas Stop", "2 Blvd", "Las Vegas", "89101", 12);
        customer(203, "Seven Shop", "3 Lane", "Elko", "89801", 7);
        addItem(db, 10, QStringLiteral("CIG CARTON"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("Pack"), 10}});
        // The brand family has a space on both sides, and the invoice number "INV-9 " further down
        // ends in one, so the golden files also fix how such padding comes out.
        addItem(db, 11, QStringLiteral("BRANDX CARTON"),
                {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("Brand_Family"), QStringLiteral(" BRANDX ")}});
        addSale(w, 201, 10, 2, 7001, QDate(2012, 1, 10));
        // A return of one carton, so the sales file covers a negative quantity as well.
        addSale(w, 201, 11, -1, 7002, QDate(2012, 1, 11));
        addSale(w, 202, 10, 3, 7003, QDate(2012, 1, 12),
                {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        addSale(w, 203, 10, 1, 7004, QDate(2012, 1, 12)); // code 7 is not reported

        addVendor(db, 50, QStringLiteral("Tobacco Co"),
                  {{QStringLiteral("V_Addr1"), QStringLiteral("5 Road")},
                   {QStringLiteral("V_City"), QStringLiteral("Carson")},
                   {QStringLiteral("V_State"), QStringLiteral("NV")},
                   {QStringLiteral("V_Zip"), QStringLiteral("89701")},
                   {QStringLiteral("V_TID"), QStringLiteral("VT50")},
                   {QStringLiteral("V_FEIN"), QStringLiteral("88-123")},
                   {QStringLiteral("StateTax_Code"), 5}});
        // Purchase order 900 gets a header with January 12 as its first date, and the first
        // receipt carries that same day. Order 901 gets no header at all.
        addPostedPo(w, 900, 50, QDate(2012, 1, 12), QStringLiteral("INV-9 "), QDate(2012, 1, 11));
        addReceipt(w, 900, 10, 2, QDate(2012, 1, 12));
        addReceipt(w, 900, 11, 1, QDate(2012, 1, 13)); // shares the first receipt's header
        addReceipt(w, 901, 10, 1, QDate(2012, 1, 14)); // no header posted that day
    }
    // The answer is queued first because goNevada asks during the run. missing is filled in by the
    // call, so tests preset it to the opposite of what they expect to prove that it was written.
    RunOutcome go(NevadaReport report, bool& missing)
    {
        w.ui.answer(Answer::Ok);
        return goNevada(*w.session, state, report, kJanuary, missing);
    }
};

TEST(NevadaReport, SalesFileOfTheListedTaxCodes)
{
    NevadaWorld n;
    bool missing = true;
    // A fatal check, since comparing the file's bytes says nothing useful if the run didn't write
    // it.
    ASSERT_EQ(n.go(NevadaReport::CT04, missing).end, RunEnd::Written);
    EXPECT_FALSE(missing);
    // Compares the order as well as the content; code 7 was listed but has been dropped.
    EXPECT_EQ(n.state.taxCodesToReport, (std::vector<int>{5, 12}));
    const QString path = reportsFolder(n.w) + QStringLiteral("20120131_CT04.txt");
    EXPECT_EQ(fileBytes(path), golden("20120131_CT04.txt"));
    EXPECT_EQ(n.w.ui.messages().back().text,
              QStringLiteral("CT-04: Processing Complete.\r\n\r\nFile Name: ") + path);
}

TEST(NevadaReport, ReceiptsFileTakesTheHeaderPostedOnTheDayOfReceipt)
{
    NevadaWorld n;
    bool missing = true;
    ASSERT_EQ(n.go(NevadaReport::CT05, missing).end, RunEnd::Written);
    EXPECT_EQ(fileBytes(reportsFolder(n.w) + QStringLiteral("20120131_CT05.txt")),
              golden("20120131_CT05.txt"));
}

TEST(NevadaReport, WithoutTaxCodesTheSalesRunStopsAndWritesNothing)
{
    // Braces are needed: with parentheses, n(QString()) would declare a function instead of an
    // object.
    NevadaWorld n{QString()};
    const QString path = reportsFolder(n.w) + QStringLiteral("20120131_CT04.txt");
    // Plants a file under the very name a CT04 run would write. If the run opened its output
    // before checking the codes, these bytes would be lost. The file is closed first so that they
    // are on disk when the run starts.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    bool missing = false;
    EXPECT_EQ(n.go(NevadaReport::CT04, missing).end, RunEnd::Stopped);
    EXPECT_TRUE(missing);
    const auto shown = n.w.ui.messages();
    EXPECT_EQ(shown.back().text, QStringLiteral("No tax code selection options have been set."));
    EXPECT_EQ(shown.back().title, QStringLiteral("Load Selections"));
    EXPECT_EQ(fileBytes(path), QByteArray("earlier"));
}

} // namespace
} // namespace kx::filings::pact
