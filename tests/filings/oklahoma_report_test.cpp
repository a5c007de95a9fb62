/*
 * Runs the Oklahoma report against a small database and checks the file, the messages shown and
 * the notes returned. OklahomaWorld fills the database in its constructor, elements adds the
 * optional filing setup, and go runs the report for a period that ends on kEnd. A test queues the
 * answer to the confirmation prompt before it calls go, because the prompt comes up during the
 * run. The expected file name and the February sale both depend on kEnd.
 */
#include "filings/oklahoma_report.h"
#include "filings/pact_fixture.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

const QDate kEnd(2024, 1, 31);

struct OklahomaWorld {
    TestWorld w;
    // Kept beside the world, so that repeated calls of go within one test share the same state.
    OklahomaState state;

    OklahomaWorld()
    {
        useReportsFolder(w);
        db::Database& db = w.main();
        addCustomer(db, 101, QStringLiteral("Corner Store"),
                    {{QStringLiteral("C_Address"), QStringLiteral("1 Main St")},
                     {QStringLiteral("C_City"), QStringLiteral("Tulsa")},
                     {QStringLiteral("C_State"), QStringLiteral("OK")},
                     {QStringLiteral("C_Zip"), QStringLiteral("74101")},
                     {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("ST101")},
                     {QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("CL101")},
                     {QStringLiteral("C_OtherLicenseNumber"), QStringLiteral("OL101")},
                     {QStringLiteral("C_SalesTaxCode"), 2}});
        addTaxRate(w, 2, QStringLiteral("OKLAHOMA 2"));
        const auto cigarette = [&](int number, const char* description, const char* brand, int sticks,
                                   int pack) {
            addItem(db, number, QString::fromLatin1(description),
                    {{QStringLiteral("Sales_Category"), 1},
                     {QStringLiteral("Brand_Family"), QString::fromLatin1(brand)},
                     {QStringLiteral("Cig_Sticks"), sticks},
                     {QStringLiteral("Pack"), pack}});
        };
        // The brand text has five digits after ID=, of which the first four become the code, 1234,
        // and the remaining "5" becomes the name.
        cigarette(1, "SMOKES KS", "ID=12345", 25, 1);
        // Nothing follows the four digits here, so the brand name falls back to the item
        // description.
        cigarette(2, "MARLO BOX", "ID=0457", 200, 10);
        // Pack 0 leaves no way to turn single units into a share of the item's sticks; the sale on
        // invoice 5005 relies on this.
        cigarette(5, "LOOSE PACKS", "", 20, 0);
        addItem(db, 3, QStringLiteral("CHEW POUCH"),
                {{QStringLiteral("Sales_Category"), 4},
                 {QStringLiteral("Price_Class"), 12},
                 {QStringLiteral("I_Field02"), 3},
                 {QStringLiteral("Pack"), 1},
                 {QStringLiteral("UnitOunces"), 0.0625}});
        addItem(db, 4, QStringLiteral("CIGAR TIN"),
                {{QStringLiteral("Sales_Category"), 5},
                 {QStringLiteral("Price_Class"), 1},
                 {QStringLiteral("I_Field02"), 2},
                 {QStringLiteral("Pack"), 1},
                 {QStringLiteral("UnitOunces"), 1}});
        const QDate day(2024, 1, 15);
        // Fractional quantities give fractional sticks: 0.5 x 25 = 12.5 here and 1.5 x 25 = 37.5
        // on the next invoice.
        addSale(w, 101, 1, 0.5, 5001, day);
        addSale(w, 101, 1, 1.5, 5002, day);
        addSale(w, 101, 3, 3, 5003, day.addDays(1));
        addSale(w, 101, 4, 2, 5003, day.addDays(1)); // price class 1: not named by PC=12
        // Sold in units, so the sticks are 3 x 200 / 10 = 60. Customer 102 has no customer row in
        // this world.
        addSale(w, 102, 2, 3, 5004, day.addDays(2), {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        addSale(w, 101, 5, 4, 5005, day, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        addSale(w, 101, 1, 9, 4999, QDate(2024, 2, 1)); // after the period
    }
    // Kept out of the constructor so that a test can also run the report without this setup. The
    // first two values name a customer field instead of holding a permit number.
    void elements()
    {
        addElement(w, kOklahomaFamily, QStringLiteral("01. Cigarette Permit Field"),
                   QStringLiteral("cigt license #"));
        addElement(w, kOklahomaFamily, QStringLiteral("02. Tobacco Permit Field"),
                   QStringLiteral("SALES TAX #"));
        addElement(w, kOklahomaFamily, QStringLiteral("05. CHEWING TOBACCO (4) ID"), QStringLiteral("PC=12"));
    }
    // The end is fixed at kEnd, so a start later than 31 January gives a period with no days in
    // it.
    RunOutcome go(const QDate& start = QDate(2024, 1, 1))
    {
        return goOklahoma(*w.session, state, Period{start, kEnd});
    }
};

TEST(OklahomaReport, WritesTheFileOfThePeriod)
{
    OklahomaWorld o;
    o.elements();
    o.w.ui.answer(Answer::Ok);
    const RunOutcome outcome = o.go();
    ASSERT_EQ(outcome.end, RunEnd::Written);
    const QString path = reportsFolder(o.w) + QStringLiteral("20240131_OKL.txt");
    EXPECT_EQ(fileBytes(path), golden("20240131_OKL.txt"));
    const auto shown = o.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("OK to proceed ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Oklahoma Tobacco Report"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + path);
    // The unit line of an item without pack is listed, not written.
    EXPECT_EQ(outcome.notes.lines(),
              QStringList{"Invoice 5005, item 5: sold in units of an item without pack, left out"});
}

TEST(OklahomaReport, WithoutElementsBothPermitsAreTheSalesTaxNumberAndOnlyCigarettesAreWritten)
{
    OklahomaWorld o;
    o.w.ui.answer(Answer::Ok);
    ASSERT_EQ(o.go().end, RunEnd::Written);
    const QStringList lines = fileLines(reportsFolder(o.w) + QStringLiteral("20240131_OKL.txt"));
    // One heading line and three sales: invoices 5001, 5002 and 5004. Invoice 5003 holds no
    // cigarettes, 5005 has no usable pack and 4999 lies after the period.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].split(QLatin1Char('~')).mid(4, 2), (QStringList{"'ST101'", "'ST101'"}));
    for (const QString& l : lines.mid(1))
        EXPECT_EQ(l.split(QLatin1Char('~')).at(10), QStringLiteral("1"));
}

TEST(OklahomaReport, AnEmptyPeriodOrCancelWritesNoFile)
{
    OklahomaWorld o;
    o.w.ui.answer(Answer::Cancel);
    EXPECT_EQ(o.go().end, RunEnd::Stopped);
    o.w.ui.answer(Answer::Ok);
    // The second run gets past the prompt, so it is the lack of sales that ends it. The last check
    // covers both runs, since they would write the same file name.
    EXPECT_EQ(o.go(QDate(2024, 3, 1)).end, RunEnd::NoData); // start after the end
    const auto shown = o.w.ui.messages();
    EXPECT_EQ(shown.back().text, QStringLiteral("No data found in this date range"));
    EXPECT_EQ(shown.back().title, QStringLiteral("No Sales Records"));
    EXPECT_FALSE(QFile::exists(reportsFolder(o.w) + QStringLiteral("20240131_OKL.txt")));
}

} // namespace
} // namespace kx::filings::pact
