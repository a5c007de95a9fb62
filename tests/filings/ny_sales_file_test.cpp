/*
 * Checks two stages of the New York sales export: turning the 'Tobacco Total' code text into an
 * identifier, categories and price classes, and writing the '~'-separated file built from that
 * code. The file tests take a world with its own database, settings, output folder and recorded
 * messages, then run a request for February and March 2009 through createNySalesFile. The code and
 * the preset tax codes come from the session settings and not from the request, so a test changes
 * the settings before the next run.
 */
#include "filings/newyork/newyork_sales_file.h"
#include "ny_world.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using filings::NyLicence;
using filings::NySalesFileRequest;
using filings::NySalesWindow;

// Text inside "<" and ">" goes to the identifier, and the rest is cut at each "." into entries. A
// blank or absent identifier becomes nine zeros, and an unclosed bracket takes the remaining text.
// In "JA<7.7><8>1.2" the brackets join to "7.78", 1 counts, and 2 has no "." after it.
TEST(NySalesCode, CodesIdentifierAndPriceClasses)
{
    const struct {
        NySalesWindow window;
        const char* code;
        const char* identifier;
        std::vector<int> categories;
        std::vector<int> classes; // price-class mode when not empty
    } cases[] = {
        {NySalesWindow::Jenkins, "JA<77>2.3.", "77", {2, 3}, {}},
        {NySalesWindow::Jenkins, "JA<77>2.3.105.", "77", {2, 3}, {105}},
        {NySalesWindow::Jenkins, "JA007.7.", "000000000", {7}, {7}},
        {NySalesWindow::Jenkins, "NY: New York Jenkins Act", "000000000", {}, {}},
        {NySalesWindow::Jenkins, "JA<7.7><8>1.2", "7.78", {1}, {}}, // after the last "." nothing counts
        {NySalesWindow::Jenkins, "JA< >4.", "000000000", {4}, {}},
        {NySalesWindow::Jenkins, "JA<12", "12", {}, {}},
        {NySalesWindow::NewYork, "<77>1.007.", "77", {1, 7}, {}},
        {NySalesWindow::NewYork, "JA<77>2.3.", "77", {2, 3}, {}}, // a state selector typed anyway
        {NySalesWindow::NewYork, "1<77>2.", "77", {12}, {}},      // both sides of the brackets join
    };
    for (const auto& c : cases) {
        const auto parse = filings::parseTobaccoTotalCode(QString::fromLatin1(c.code), c.window);
        ASSERT_TRUE(parse.refusal.isEmpty()) << c.code << ": " << parse.refusal.toStdString();
        EXPECT_EQ(parse.codes.identifier, QString::fromLatin1(c.identifier)) << c.code;
        std::vector<int> categories, classes;
        for (int n = 0; n <= 12; ++n)
            if (parse.codes.categories[static_cast<std::size_t>(n)]) categories.push_back(n);
        // Looks through the whole range so that a class set by mistake shows up too, not just a
        // class that fails to appear.
        for (int n = 0; n < 1000; ++n)
            if (parse.codes.priceClasses[static_cast<std::size_t>(n)]) classes.push_back(n);
        EXPECT_EQ(categories, c.categories) << c.code;
        EXPECT_EQ(classes, c.classes) << c.code;
        EXPECT_EQ(parse.codes.priceClassMode, !c.classes.empty()) << c.code;
    }
}

TEST(NySalesCode, EntriesThatAreNoCodeAreRefusedByName)
{
    // The same number can be valid in one window and refused in the other: 105 is a price class
    // for the Jenkins window but an out-of-range category for the New York one. "-1" fails as a
    // number before its range matters, because a sign is not accepted.
    const struct {
        NySalesWindow window;
        const char* code;
        const char* refusal;
    } cases[] = {
        {NySalesWindow::Jenkins, "JA<77>2x.3.", "The 'Tobacco Total' entry \"2x\" is not a whole number."},
        {NySalesWindow::Jenkins, "JA13.",
         "The 'Tobacco Total' entry \"13\" is not a sales category (0 to 12)."},
        {NySalesWindow::NewYork, "105.",
         "The 'Tobacco Total' entry \"105\" is not a sales category (0 to 12)."},
        {NySalesWindow::NewYork, "-1.", "The 'Tobacco Total' entry \"-1\" is not a whole number."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filings::parseTobaccoTotalCode(QString::fromLatin1(c.code), c.window).refusal,
                  QString::fromLatin1(c.refusal))
            << c.code;

    // Preset codes follow the same "." rule, so "3.7.x" gives 3 and 7, and "37" gives nothing. The
    // limit is 12 codes, and its refusal reports how many were found.
    EXPECT_EQ(filings::parsePresetTaxCodes(QStringLiteral("3.7.x")).codes, (std::vector<int>{3, 7}));
    EXPECT_TRUE(filings::parsePresetTaxCodes(QStringLiteral("37")).codes.empty());
    EXPECT_EQ(filings::parsePresetTaxCodes(QStringLiteral("3.B.")).refusal,
              QStringLiteral("The preset tax code entry \"B\" is not a whole number."));
    EXPECT_EQ(filings::parsePresetTaxCodes(QStringLiteral("1.2.3.4.5.6.7.8.9.10.11.12.13.")).refusal,
              QStringLiteral("More than 12 preset tax codes are set (13)."));
}

NySalesFileRequest march(NySalesWindow window)
{
    // The range runs from February 1 despite the name, so results can hold both 022009 and 032009
    // lines. The Jenkins layout is the request's default; a test that wants the plain one switches
    // jenkinsLayout off.
    NySalesFileRequest r;
    r.window = window;
    r.startText = QStringLiteral("02/01/2009");
    r.endText = QStringLiteral("03/31/2009");
    r.prefix = QStringLiteral("ACME");
    return r;
}

QByteArray golden(const char* name)
{
    return test::fileBytes(QStringLiteral(KX_FILINGS_NY_GOLDEN) + name);
}

TEST(NySalesFile, TheThreeLayoutsByteForByte)
{
    test::NyWorld ny;
    NySalesFileRequest jenkins = march(NySalesWindow::Jenkins);
    NySalesFileRequest nyJenkins = march(NySalesWindow::NewYork);
    nyJenkins.licence = NyLicence::Cigarette;
    NySalesFileRequest plain = march(NySalesWindow::NewYork);
    plain.jenkinsLayout = false;
    // The ending date gives 20090331 in the name, and the Jenkins layout adds the "J". The prefix
    // ACME shows up in the Jenkins window's name alone, as the New York window writes NYS_. The
    // three names differ, so the runs can share one output folder.
    for (const auto& [request, name] : {std::pair{jenkins, "ACME_20090331J.txt"},
                                        {nyJenkins, "NYS_20090331J.txt"},
                                        {plain, "NYS_20090331.txt"}}) {
        const auto outcome = filings::createNySalesFile(*ny.w.session, request, ny.w.ui);
        EXPECT_TRUE(outcome.written) << name;
        EXPECT_EQ(outcome.path, ny.out + QString::fromLatin1(name));
        EXPECT_EQ(test::fileBytes(ny.out + QString::fromLatin1(name)), golden(name)) << name;
        EXPECT_EQ(ny.w.ui.messages().back().text, QStringLiteral("Process Complete.\r\n\r\nFile Name: ") +
                                                      ny.out + QString::fromLatin1(name));
    }
}

// The fields after the period of the written lines: quantity, amount, tobacco total, other.
QStringList totals(test::NyWorld& ny, const NySalesFileRequest& request)
{
    const auto outcome = filings::createNySalesFile(*ny.w.session, request, ny.w.ui);
    QStringList out;
    // An empty list stands both for a refused request and for a written file without lines.
    if (!outcome.written) return out;
    for (const QString& line : QString::fromLatin1(test::fileBytes(outcome.path))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('~'));
        // Keeps the identifier and the last five fields, period included, which fits the Jenkins
        // layout where the period is one field. A line ending "~032009~2~80~0~0" under identifier
        // 77 becomes "77:032009 2 80 0 0".
        out << f.first() + QLatin1Char(':') + f.mid(f.size() - 5).join(QLatin1Char(' '));
    }
    return out;
}

TEST(NySalesFile, TobaccoTotalsFollowTheCode)
{
    // The amount column stays the same from case to case while sums move between the last two
    // columns. With 1 counted in the New York window, the tobacco total is 402.5 + 4.5 = 407. The
    // amount is written with two decimals, 123.38, but the total keeps 123.375.
    test::NyWorld ny;
    Settings& s = ny.w.session->settings;
    const struct {
        NySalesWindow window;
        const char* code;
        QStringList lines;
    } cases[] = {
        // price class 20 (item 3) in place of the categories
        {NySalesWindow::Jenkins,
         "JA<77>2.3.020.",
         {"77:022009 1 40.25 0 0", "77:032009 10 402.5 4.5 10", "77:032009 3 123.38 0 7.5"}},
        // category 1 counts in the Jenkins Act window nowhere but as cigarettes
        {NySalesWindow::Jenkins,
         "JA1.5.",
         {"000000000:022009 1 40.25 0 0", "000000000:032009 10 402.5 4.5 10",
          "000000000:032009 3 123.38 0 7.5"}},
        // and in the New York window in the tobacco total too
        {NySalesWindow::NewYork,
         "1.5.",
         {"000000000:022009 1 40.25 40.25 0", "000000000:032009 10 402.5 407 10",
          "000000000:032009 3 123.38 123.375 7.5"}},
    };
    for (const auto& c : cases) {
        s.specialReportingCode = QString::fromLatin1(c.code);
        EXPECT_EQ(totals(ny, march(c.window)), c.lines) << c.code;
    }
}

TEST(NySalesFile, TaxCodeFilterByCodeAndPresets)
{
    test::NyWorld ny;
    test::addCustomer(ny.w.main(), 103, QStringLiteral("SCHENECTADY CIGAR"),
                      {{QStringLiteral("C_SalesTaxCode"), 7}});
    ny.sale(103, 1, 4, 40, QDate(2009, 3, 9));
    ny.sale(999, 1, 2, 40, QDate(2009, 3, 9)); // no customer row
    Settings& s = ny.w.session->settings;
    NySalesFileRequest r = march(NySalesWindow::Jenkins);
    r.taxCode = 7;
    EXPECT_EQ(totals(ny, r), QStringList{"77:032009 4 160 0 0"});
    // With no code in the request, the presets in specialReportId decide which customers count.
    r.taxCode.reset();
    s.specialReportId = QStringLiteral("3.7.");
    EXPECT_EQ(totals(ny, r), (QStringList{"77:032009 3 123.38 7.5 0", "77:032009 4 160 0 0"}));
    // "3" lacks its ".", so it yields no code, yet the text is not empty and the filter still
    // applies: no customer matches. Clearing the text lifts the filter and brings back the five
    // lines, including the sale to customer 999.
    s.specialReportId = QStringLiteral("3");
    EXPECT_TRUE(totals(ny, r).isEmpty()); // written, but no code is preset
    s.specialReportId.clear();
    const auto all = totals(ny, r);
    ASSERT_EQ(all.size(), 5);
    // A run replaces the file of the same name, so the earlier selections leave nothing behind and
    // index 4 is the fifth line of this run.
    const auto outcome = filings::createNySalesFile(*ny.w.session, r, ny.w.ui);
    const QString last = QString::fromLatin1(test::fileBytes(outcome.path)).split(QStringLiteral("\r\n"))[4];
    EXPECT_EQ(last, QStringLiteral("77~ACME DISTRIBUTORS~N/A~~~~~~~~~~~032009~2~80~0~0"));
}

TEST(NySalesFile, RefusalsAndEmptyRanges)
{
    test::NyWorld ny;
    Settings& s = ny.w.session->settings;
    // Runs a request that must be refused and returns the newest message as "title | text".
    const auto tell = [&](NySalesFileRequest r) {
        const auto outcome = filings::createNySalesFile(*ny.w.session, r, ny.w.ui);
        EXPECT_FALSE(outcome.written);
        const auto& m = ny.w.ui.messages().back();
        return m.title + QStringLiteral(" | ") + m.text;
    };
    NySalesFileRequest r = march(NySalesWindow::NewYork);
    r.startText = QStringLiteral("13/45/2009");
    EXPECT_EQ(tell(r), QStringLiteral("Invalid Entry | Invalid Starting Date."));
    r = march(NySalesWindow::NewYork);
    r.endText = QStringLiteral("x");
    EXPECT_EQ(tell(r), QStringLiteral("Invalid Entry | Invalid Ending Date."));
    r = march(NySalesWindow::NewYork);
    s.specialReportingCode.clear();
    EXPECT_EQ(tell(r), QStringLiteral("Invalid Entry | No 'Tobacco Total' options have been set."));
    s.specialReportingCode = QStringLiteral("2.x.");
    EXPECT_EQ(tell(r),
              QStringLiteral("Invalid Entry | The 'Tobacco Total' entry \"x\" is not a whole number."));
    // The code has to be valid again here, or its refusal would hide the one under test. A start
    // after the end passes the date checks and simply finds no sales.
    s.specialReportingCode = QStringLiteral("2.");
    r.startText = QStringLiteral("04/01/2009"); // after the ending date
    EXPECT_EQ(tell(r), QStringLiteral("No Sales Records | No data found in this date range"));
    // Covers the refusals above together: none of them may leave a file behind.
    EXPECT_TRUE(QDir(ny.out).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace kx
