/*
 * Checks the shared building blocks of the state filings one at a time: reading of selection texts
 * and brand keys, line quantities, amount texts, tax flags, period boxes, file writing and invoice
 * totals. Most tests call a plain function with a table of inputs and expected results. Those that
 * need tax rows, messages, a folder or invoices build their own TestWorld, so no test depends on
 * rows or files left by another.
 */
#include "filings/alabama_report.h"
#include "filings/nevada_report.h"
#include "filings/oklahoma_report.h"
#include "filings/pact/pact_nacs.h"
#include "filings/pact_fixture.h"

#include "platform/error.h"

#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

// An entry has to match as a whole, prefix and number together. With OT=3 in the text, type 3 is
// named but 31 is not, and SC=41 does not name category 4. One matching entry is enough.
TEST(PactSelectionText, NamesAnItemByWholeEntries)
{
    struct Case {
        const char* text;
        int priceClass, category, otherType;
        bool named;
    } cases[] = {
        {"PC=12", 1, 4, 0, false}, // PC=1 is not inside PC=12
        {"PC=12", 12, 4, 0, true},
        {"PC=14 PC=15 OT=3", 9, 4, 3, true},
        {"PC=14 PC=15 OT=3", 9, 4, 31, false},
        {"SC=41", 9, 4, 0, false},
        {"PC=1,SC=4", 7, 4, 0, true}, // any separator
        {"pc=12", 12, 4, 0, false},   // case-sensitive
        {"", 0, 4, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectionNames(QString::fromLatin1(c.text), c.priceClass, c.category, c.otherType), c.named)
            << c.text << " " << c.priceClass << " " << c.otherType;
}

// A code counts once a point closes it: "5.12.7" yields 5 and 12, and the 7 is dropped until a
// point follows it. An empty entry between two points, or one that is not a number, throws instead
// of being skipped.
TEST(PactTaxCodeList, EachPointEndsACode)
{
    EXPECT_EQ(taxCodesOfList(QStringLiteral("5.12.7")), (std::vector<int>{5, 12}));
    EXPECT_EQ(taxCodesOfList(QStringLiteral("5.12.7.")), (std::vector<int>{5, 12, 7}));
    EXPECT_TRUE(taxCodesOfList(QString()).empty());
    EXPECT_THROW(taxCodesOfList(QStringLiteral("5..7.")), Error);
    EXPECT_THROW(taxCodesOfList(QStringLiteral("A.")), Error);
}

// Code U divides by the pack: 3 x 200 / 10 = 60 sticks. A pack of 0 then gives no value instead of
// a division by zero, while other codes ignore the pack: 3 x 200 = 600. Ounces work the other way
// round, since the weight is per unit: 2 x 1.5 = 3 for units, 2 x 6 x 1.5 = 18 otherwise. Negative
// quantities keep their sign.
TEST(PactLineCounts, UnitLinesCountSingleUnits)
{
    EXPECT_EQ(lineSticks(2, QString(), 200, 10), 400);
    EXPECT_EQ(lineSticks(-1, QString(), 200, 10), -200);
    EXPECT_EQ(lineSticks(3, QStringLiteral("U"), 200, 10), 60);
    EXPECT_EQ(lineSticks(3, QStringLiteral("U"), 200, 0), std::nullopt);
    EXPECT_EQ(lineSticks(3, QStringLiteral("C"), 200, 0), 600);
    EXPECT_DOUBLE_EQ(lineOunces(2, QStringLiteral("U"), 6, 1.5), 3);
    EXPECT_DOUBLE_EQ(lineOunces(2, QString(), 6, 1.5), 18);
}

// The tilde separates the fields of the Oklahoma file, so one inside a value would shift the
// fields after it. A note is added only when something was replaced, and it starts with the place
// passed in.
TEST(PactTilde, IsWrittenAsABlankAndNoted)
{
    RunNotes notes;
    EXPECT_EQ(tildeFree(QStringLiteral("A~B"), notes, QStringLiteral("Invoice 1, name")),
              QStringLiteral("A B"));
    EXPECT_EQ(tildeFree(QStringLiteral("AB"), notes, QStringLiteral("Invoice 1, name")),
              QStringLiteral("AB"));
    ASSERT_EQ(notes.lines().size(), 1);
    EXPECT_TRUE(notes.lines().front().startsWith(QLatin1String("Invoice 1, name")));
}

// The four characters after "ID=" are the code if they are digits; otherwise the code is N/A, but
// they are still cut from the name. The rest is kept with its leading blank. Without an upper-case
// "ID=" the whole family text is the name, and the item description steps in when no name is left.
TEST(PactBrands, OklahomaCodesAndNames)
{
    struct Case {
        const char *family, *code, *name;
    } cases[] = {
        {"ID=12345", "1234", "5"},  {"ID=0457", "0457", "MARLO BOX"},  {"ID=0457 MARLO", "0457", " MARLO"},
        {"ID=AB12 X", "N/A", " X"}, {"id=0457 X", "N/A", "id=0457 X"}, {"", "N/A", "MARLO BOX"},
    };
    for (const Case& c : cases) {
        const OklahomaBrand b = oklahomaBrand(QString::fromLatin1(c.family), QStringLiteral("MARLO BOX"));
        EXPECT_EQ(b.code, QLatin1String(c.code)) << c.family;
        EXPECT_EQ(b.name, QLatin1String(c.name)) << c.family;
    }
}

// The key is split at its first colon, so "12:AB:CD" keeps "AB:CD" as the name. A numeric code is
// padded to six digits, while letters and longer numbers stay as they are. With no colon, or one
// at the very start, the whole key is the name and the code is 000000.
TEST(PactBrands, ScheduleDKeys)
{
    struct Case {
        const char *key, *name, *code;
    } cases[] = {
        {"123:BRAND", "BRAND", "000123"},  {"0123:BRAND", "BRAND", "000123"},
        {"AB:BRAND", "BRAND", "AB"},       {"1234567:BRAND", "BRAND", "1234567"},
        {":BRAND", ":BRAND", "000000"},    {":A:B", ":A:B", "000000"},
        {"BRAND", "BRAND", "000000"},      {"12:AB:CD", "AB:CD", "000012"},
        {"12: BRAND", " BRAND", "000012"},
    };
    for (const Case& c : cases) {
        const auto [name, code] = scheduleDBrand(QString::fromLatin1(c.key));
        EXPECT_EQ(name, QLatin1String(c.name)) << c.key;
        EXPECT_EQ(code, QLatin1String(c.code)) << c.key;
    }
}

TEST(PactAmounts, AlabamaTaxHasThreeDecimals)
{
    EXPECT_EQ(alabamaTaxText(12.5), QStringLiteral("12.500"));
    EXPECT_EQ(alabamaTaxText(0.25), QStringLiteral(".250"));
    EXPECT_EQ(alabamaTaxText(0), QStringLiteral(".000"));
    EXPECT_EQ(alabamaTaxText(-0.25), QStringLiteral("-.250"));
    EXPECT_EQ(alabamaTaxText(-1.5), QStringLiteral("-1.500"));
}

// The last two letters are read as a pair, in either case. Both must be Y or N: "XY" gives NO
// twice although its second letter is Y. A code the test adds no row for gives NO twice as well.
TEST(PactFlags, NevadaFlagsFromTheDescriptionsEnd)
{
    test::TestWorld w;
    test::pact::addTaxRate(w, 5, QStringLiteral("NEVADA yn"));
    test::pact::addTaxRate(w, 6, QStringLiteral("NEVADA XY"));
    test::pact::addTaxRate(w, 7, QStringLiteral("NEVADA NY"));
    TaxRateCache rates(w.main());
    using P = std::pair<QString, QString>;
    const QString yes = QStringLiteral("YES"), no = QStringLiteral("NO");
    EXPECT_EQ(nevadaFlags(rates, 5), (P{yes, no}));
    EXPECT_EQ(nevadaFlags(rates, 6), (P{no, no}));
    EXPECT_EQ(nevadaFlags(rates, 7), (P{no, yes}));
    EXPECT_EQ(nevadaFlags(rates, 8), (P{no, no}));
    EXPECT_EQ(nevadaFlags(rates, 0), (P{no, no}));
}

TEST(PactPeriod, ABoxWithoutADateIsTold)
{
    test::TestWorld w;
    // badBox tells which box failed, 1 for the start and 2 for the end.
    EXPECT_EQ(checkPeriod(w.ui, QStringLiteral("13/45/2024"), QStringLiteral("01/31/2024")).badBox, 1);
    EXPECT_EQ(checkPeriod(w.ui, QStringLiteral("01/01/2024"), QStringLiteral("x")).badBox, 2);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid Ending Date"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Entry"));
    EXPECT_TRUE(checkPeriod(w.ui, QStringLiteral("01/01/2024"), QStringLiteral("01/31/2024")).period);
}

} // namespace
} // namespace kx::filings::pact

namespace kx::filings::pact
{
namespace
{

TEST(PactFiles, AFailedFileLeavesTheEarlierOnesAsTheyWere)
{
    test::TestWorld w;
    const QString folder = test::pact::reportsFolder(w);
    writeFilesTogether({{folder + QStringLiteral("a.txt"), {QStringLiteral("old")}}});
    // The second path lies in a folder that does not exist, so the call fails although a.txt alone
    // could have been written.
    EXPECT_THROW(writeFilesTogether({{folder + QStringLiteral("a.txt"), {QStringLiteral("new")}},
                                     {folder + QStringLiteral("missing/b.txt"), {QStringLiteral("new")}}}),
                 Error);
    EXPECT_EQ(test::fileBytes(folder + QStringLiteral("a.txt")), QByteArray("old\r\n"));
    // Hidden files are listed too, so a temporary file left by the failed call would show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
    // Each line ends in CR LF, the last one included, and é is written as the single byte E9.
    writeFilesTogether({{folder + QStringLiteral("a.txt"), {QStringLiteral("new"), QStringLiteral("é")}}});
    EXPECT_EQ(test::fileBytes(folder + QStringLiteral("a.txt")), QByteArray("new\r\n\xe9\r\n"));
}

} // namespace
} // namespace kx::filings::pact

namespace kx::filings::pact
{
namespace
{

// The period's invoice totals are read at once; what a look-up by number and day found stays what the
// run writes: the first row of the day, a time of day inside it, a day outside the period looked up.
TEST(PactInvoiceTotals, ThePeriodsReadGivesWhatEachLookUpWouldFind)
{
    test::TestWorld w;
    const auto invoice = [&](int number, const char* date, double total) {
        w.main().insert(QStringLiteral("Invoices_Updated"),
                        {{QStringLiteral("Invoice_Number"), number},
                         {QStringLiteral("Invoice_Date"), QString::fromLatin1(date)},
                         {QStringLiteral("Invoice_Total"), total}});
    };
    invoice(5, "2024-01-03", 10);
    invoice(5, "2023-12-31", 20);
    invoice(6, "2024-01-04 10:15:00", 30);
    invoice(8, "2024-01-31", 40);
    // A total of 0 stands for no row found: number 7 has none, and number 6 has none on 3 January.
    // Number 5 has rows on two days, so the number alone cannot choose the total.
    const struct {
        int number;
        QDate day;
        double total;
    } cases[] = {
        {5, QDate(2024, 1, 3), 10},  {5, QDate(2023, 12, 31), 20}, {6, QDate(2024, 1, 4), 30},
        {8, QDate(2024, 1, 31), 40}, {7, QDate(2024, 1, 5), 0},    {6, QDate(2024, 1, 3), 0},
    };
    InvoiceTotals totals(w.main());
    totals.load({QDate(2024, 1, 1), QDate(2024, 1, 31)});
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(totals.getInvoice(c.number, c.day).toDouble(), c.total)
            << c.number << " " << c.day.toString(Qt::ISODate).toStdString();
}

} // namespace
} // namespace kx::filings::pact
