/*
 * Runs the Michigan return against a seeded MichiganWorld and checks what a run leaves behind: the
 * return file, the rows that taxout() reads back, the detail log and the messages shown. Some
 * tests go through m.run; others call runMichiganReturn themselves and first queue the answers to
 * the questions they expect, in the order the questions come. Refused, cancelled and failed runs
 * are judged mostly by what stayed as it was. The last tests call the field formatters and the
 * byte encoder directly, since the record layout rests on their widths.
 */
#include "michigan_world.h"

#include "filings/michigan/michigan_return.h"
#include "platform/error.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

using kx::test::fileBytes;

TEST(MichiganReturn, WritesTheCigaretteSchedulesAsTheGoldenFileOriginalAndAmended)
{
    for (const auto& [amended, name] : {std::pair{false, "MITAX_cigarettes_original.txt"},
                                        std::pair{true, "MITAX_cigarettes_amended.txt"}}) {
        MichiganWorld m;
        m.cigaretteFixture();
        const MichiganRunOutcome out = m.run(m.january(amended));
        ASSERT_TRUE(out.ran());
        EXPECT_EQ(out.returnFilePath, m.returnPath());
        EXPECT_EQ(fileBytes(m.returnPath()), golden(name)) << name;
        for (const QString& l : MichiganWorld::lines(m.returnPath()))
            EXPECT_EQ(l.size(), 429);
        // The sales and returns sections keep their own code for the out-of-state records.
        QStringList sections;
        for (const db::Row& r : m.taxout())
            sections << r.value(QStringLiteral("Field6")).toString();
        // One joined string checks the number of rows, their codes and their order together. It is
        // also the key to the indexes below: rows 0 and 1 are C101A, 2 is C101B, 3 to 7 are C108B,
        // 8 to 10 are C101C and 11 is C108C.
        EXPECT_EQ(sections.join(QLatin1Char(' ')),
                  QStringLiteral("C101A C101A C101B C108B C108B C108B C108B C108B "
                                 "C101C C101C C101C C108C"));
        const std::vector<db::Row> rows = m.taxout();
        EXPECT_EQ(rows[5].value(QStringLiteral("Field12")).toString(),
                  QStringLiteral("Buckeye Wholesale").leftJustified(35));
        // The sign takes one of the 13 columns: "-200.00" is 7 characters, so 6 blanks stand
        // before it.
        EXPECT_EQ(rows[9].value(QStringLiteral("Field34")).toString(),
                  QStringLiteral("-200.00").rightJustified(13));
        EXPECT_EQ(rows[0].value(QStringLiteral("Field17")).toString(), QStringLiteral("01032024"));
        EXPECT_EQ(rows[3].value(QStringLiteral("Field18")).toString(),
                  QStringLiteral("9001").leftJustified(30));
    }
}

TEST(MichiganReturn, WritesTheDetailLogInTheDataFolder)
{
    MichiganWorld m;
    m.cigaretteFixture();
    const MichiganRunOutcome out = m.run(m.january(false, true));
    ASSERT_TRUE(out.ran());
    // The name joins the end of the period with a time to the second. The test can spell it out
    // only because the world's clock stands at 14:30:07 on 5 February 2024.
    EXPECT_EQ(out.logFilePath,
              m.settings().dataFolder + QStringLiteral("MITAXLOG20240131_20240205143007.txt"));
    const QStringList log = MichiganWorld::lines(out.logFilePath);
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Customer~Name~Invoice~Invoice Date~Item~Category~Quantity~Sticks~Cost~"
                                     "Total Sticks~Total Cost"));
    EXPECT_EQ(log[1], QStringLiteral("500~Corner Market~9001~01/15/2024~101~1~2~200~0~400~0"));
    EXPECT_TRUE(log.contains(QStringLiteral("503~N/A~9006~01/20/2024~101~1~1~200~0~200~0")));
    // Returns keep their sign; a prepaid line is logged after it, a zero one too.
    EXPECT_TRUE(log.contains(QStringLiteral("501~Buckeye Wholesale~9003~01/17/2024~102~1~-1~200~0~-200~0")));
    // The prepaid line turns the sign of its total: -2 * 200 is logged as 400, whereas the return
    // above logs -1 * 200 as -200. Quantity itself keeps its minus in both.
    EXPECT_TRUE(log.contains(QStringLiteral("500~Corner Market~9007~01/21/2024~103~1~-2~200~0~400~0")));
    EXPECT_TRUE(log.contains(QStringLiteral("500~Corner Market~9008~01/22/2024~103~1~0~200~0~0~0")));
    EXPECT_EQ(log.size(), 1 + 10);
}

// A number counts only when a dot closes it: "MI 3.4." sets 3 and 4, but "MI 3.4" sets 3 alone. In
// "MI 12.0.x.13." the 12 and the 0 are taken, while x is no number and 13 lies past the last
// category.
TEST(MichiganReturn, ReadsTheCategoriesOfTheReportingCode)
{
    const struct {
        const char* code;
        std::vector<int> flagged;
    } cases[] = {{"MI 3.4.", {3, 4}},        {"MI 3.4", {3}},     {"MI", {}}, {"MIX", {}},
                 {"MI 12.0.x.13.", {0, 12}}, {"MI: Michigan", {}}};
    for (const auto& c : cases) {
        // Thirteen slots for categories 0 to 12, indexed by the number itself; a 13 let through
        // would write behind the array.
        std::array<int, 13> flags{};
        loadMichiganCategories(QString::fromLatin1(c.code), flags);
        std::vector<int> got;
        for (int n = 0; n <= 12; ++n)
            if (flags[n]) got.push_back(n);
        EXPECT_EQ(got, c.flagged) << c.code;
    }
    std::array<int, 13> flags{};
    flags[3] = flags[4] = 1;
    EXPECT_EQ(michiganCategoryCondition(flags), QStringLiteral("( Sales_Category=3  OR  Sales_Category=4 )"));
    EXPECT_EQ(michiganCategoryCondition({}), QStringLiteral("()"));
}

TEST(MichiganReturn, RefusesACodeWithoutCategoriesAndTouchesNothing)
{
    for (const char* code : {"MI", "MIX"}) {
        MichiganWorld m;
        m.cigaretteFixture();
        // A marker row planted ahead of the run: if the table were emptied before the code was
        // checked, the count at the end would be 0.
        m.mi().insert(QStringLiteral("MI_Taxout"), {{QStringLiteral("Field6"), QStringLiteral("KEEP")}});
        MichiganRunRequest r = m.january();
        r.reportingCode = QString::fromLatin1(code);
        const MichiganRunOutcome out = runMichiganReturn(*m.w.session, r);
        EXPECT_EQ(out.stop, MichiganRunOutcome::Stop::NoCategories);
        ASSERT_EQ(m.ui().messages().size(), 1u);
        EXPECT_EQ(m.ui().messages()[0].text, QStringLiteral("No 'Tobacco Total' options have been set."));
        EXPECT_EQ(m.ui().messages()[0].title, QStringLiteral("Invalid Entry"));
        EXPECT_EQ(fileBytes(m.returnPath()), QByteArray("(none)"));
        EXPECT_EQ(m.taxout().size(), 1u);
    }
}

TEST(MichiganReturn, AsksBeforeItWritesAndCancelWritesNothing)
{
    const QString range = QStringLiteral("Date Range: 01/01/2024 to 01/31/2024");
    const QString confirm = QStringLiteral("OK to process Michigan Cigarette/OTP file ?\r\n\r\n") + range +
                            QStringLiteral("\r\n\r\nMake sure to add PO/Invoices before processing");
    const QString salesOnly =
        QStringLiteral("No purchase/invoice records have been created in this date range.  "
                       "OK to continue (sales only) ?\r\n\r\n") +
        range;
    // The value is the number of questions answered Ok before the Cancel: 0 cancels the first, 1
    // passes it and cancels the second.
    for (const int cancelAt : {0, 1}) {
        MichiganWorld m;
        // A sale with no receipt beside it is what brings up the second, sales-only question.
        m.line(500, 9001, {2024, 1, 15}, 102, 1);
        if (cancelAt == 1) m.ui().answer(Answer::Ok);
        m.ui().answer(Answer::Cancel);
        // The log is asked for, so that its absence below comes from the Cancel and not from the
        // request.
        const MichiganRunOutcome out = runMichiganReturn(*m.w.session, m.january(false, true));
        EXPECT_EQ(out.stop, MichiganRunOutcome::Stop::Cancelled);
        const auto shown = m.ui().messages();
        ASSERT_EQ(shown.size(), static_cast<size_t>(cancelAt + 1));
        EXPECT_EQ(shown[0].text, confirm);
        EXPECT_EQ(shown[0].buttons, Buttons::OkCancel);
        if (cancelAt == 1) { EXPECT_EQ(shown[1].text, salesOnly); }
        for (const auto& s : shown)
            EXPECT_EQ(s.title, QStringLiteral("Michigan Tobacco Reporting"));
        EXPECT_EQ(fileBytes(m.returnPath()), QByteArray("(none)"));
        EXPECT_TRUE(QDir(m.settings().dataFolder).entryList({QStringLiteral("MITAXLOG*")}).isEmpty());
    }
}

TEST(MichiganReturn, RefusesDatesThatAreNone)
{
    MichiganWorld m;
    MichiganRunRequest r = m.january();
    r.startText = QStringLiteral("13/45/2024");
    EXPECT_EQ(runMichiganReturn(*m.w.session, r).stop, MichiganRunOutcome::Stop::InvalidStart);
    // Starting again from january() restores the valid start; otherwise the run could stop at the
    // start again and never look at the end.
    r = m.january();
    r.endText = QStringLiteral("soon");
    EXPECT_EQ(runMichiganReturn(*m.w.session, r).stop, MichiganRunOutcome::Stop::InvalidEnd);
    const auto shown = m.ui().messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid Ending Date"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Entry"));
}

// A month of more schedule rows than go into the table at once: every one is there, in its order.
TEST(MichiganReturn, EveryScheduleRowOfABusyMonthGoesInInItsOrder)
{
    MichiganWorld m;
    m.cigaretteFixture();
    ASSERT_TRUE(m.run(m.january()).ran());
    // Splits the rows by invoice number: 20000 and above are those this test adds, the rest the
    // fixture's. Each key is schedule code and invoice, such as "C108B 20000". An invoice that is
    // no number converts to 0 and so counts with the fixture's.
    const auto keys = [](const std::vector<db::Row>& rows, bool added) {
        QStringList out;
        for (const db::Row& r : rows) {
            const QString invoice = r.value(QStringLiteral("Field18")).toString().trimmed();
            if ((invoice.toInt() >= 20000) == added)
                out << r.value(QStringLiteral("Field6")).toString() + QLatin1Char(' ') + invoice;
        }
        return out;
    };
    const QStringList before = keys(m.taxout(), false);
    constexpr int more = 12001;
    {
        db::Transaction tx(m.db());
        for (int n = 0; n < more; ++n)
            m.line(500, 20000 + n, {2024, 1, 25}, 101, 1);
        tx.commit();
    }
    // The second run replaces the rows of the first: had they been kept, the fixture's keys would
    // appear twice in the comparison below.
    ASSERT_TRUE(m.run(m.january()).ran());
    const std::vector<db::Row> rows = m.taxout();
    EXPECT_EQ(keys(rows, false), before);
    QStringList wanted;
    for (int n = 0; n < more; ++n)
        wanted << QStringLiteral("C108B %1").arg(20000 + n);
    EXPECT_EQ(keys(rows, true), wanted);
}

TEST(MichiganReturn, AFailedRunLeavesTheLastFileAndTableAsTheyWere)
{
    MichiganWorld m;
    m.cigaretteFixture();
    ASSERT_TRUE(m.run(m.january()).ran());
    const QByteArray before = fileBytes(m.returnPath());
    const size_t rows = m.taxout().size();
    // An amount wider than its 13 columns cannot be written without moving the fields behind it.
    m.receipt(10, "381234567", "WH", {2024, 1, 4}, "BIG", {2024, 1, 6}, 20,
              {{QStringLiteral("Total_Sticks"), 1e13}});
    m.ui().answer(Answer::Ok);
    try {
        runMichiganReturn(*m.w.session, m.january(false, true));
        // FAIL() returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL() << "the run went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 6);
        // 1e13 with two decimals is 17 characters against 13 columns; the message has to quote the
        // amount in full, so that it can be found.
        EXPECT_TRUE(e.description().contains(QStringLiteral("10000000000000.00")))
            << e.description().toStdString();
    }
    EXPECT_EQ(fileBytes(m.returnPath()), before);
    EXPECT_EQ(m.taxout().size(), rows);
    EXPECT_TRUE(QDir(m.settings().dataFolder).entryList({QStringLiteral("MITAXLOG*")}).isEmpty());
    // Exactly one file, the earlier return: a half-written or temporary file left beside it would
    // make two.
    EXPECT_EQ(QDir(m.settings().specialReportPath).entryList(QDir::Files).size(), 1);
}

// The return is Windows-1252: a customer name in Greek letters is named, by record and field, before
// the files are kept, with what the file would hold ("€" as itself); No (Enter) keeps the last run's
// file and table and writes no log, Yes writes them as the question shows. A marked letter of
// Windows-1252 ("é") is written whole and a Latin letter outside it ("ș") as its base letter, without
// a question.
TEST(MichiganReturn, NamesAValueTheReturnCannotCarryBeforeItKeepsTheFile)
{
    MichiganWorld m;
    m.cigaretteFixture();
    m.ui().answer(Answer::Ok);
    ASSERT_TRUE(runMichiganReturn(*m.w.session, m.january()).ran());
    const QByteArray before = fileBytes(m.returnPath());
    const size_t rows = m.taxout().size();
    // Customer 500 is on several sales, so a single changed name shows how repeats are reported.
    // The two vendor values after it can be written without a question and must not appear in the
    // message.
    m.db().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 500"),
                   {{QStringLiteral(":n"), QStringLiteral("Ελληνικά Τρόφιμα €")}});
    m.db().execute(QStringLiteral("UPDATE Vendor SET V_City = :c WHERE Primary_Vendor = 10"),
                   {{QStringLiteral(":c"), QStringLiteral("Brașov")}});
    m.db().execute(QStringLiteral("UPDATE Vendor SET V_Addr1 = :a WHERE Primary_Vendor = 10"),
                   {{QStringLiteral(":a"), QStringLiteral("1 Rue Café")}});
    m.ui().clear();
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::No);
    EXPECT_EQ(runMichiganReturn(*m.w.session, m.january(false, true)).stop,
              MichiganRunOutcome::Stop::Unwritable);
    const auto shown = m.ui().messages();
    ASSERT_EQ(shown.size(), 2u);
    // Record numbers count from 1, so record 4 is records[3] further down. A repeated value is
    // named once, with the number of further records: 4 hold this name, so it says 3 more.
    EXPECT_EQ(
        shown[1].text,
        QStringLiteral("The Michigan return is written in the Windows-1252 character set. These values "
                       "hold other characters and cannot be written whole:\r\n\r\n"
                       "Record 4 (C108B, invoice 9001, customer 500), field 12 (name): "
                       "\"Ελληνικά Τρόφιμα €\" would be written \"???????? ??????? €\", also in 3 more "
                       "records"
                       "\r\n\r\nWrite the return with them as shown ?\r\nNo writes nothing: correct the "
                       "names (customer, vendor, item or filer) and run PROCESS again."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Michigan Tobacco Reporting"));
    EXPECT_EQ(shown[1].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[1].defaultAnswer, Answer::No);
    EXPECT_EQ(fileBytes(m.returnPath()), before);
    EXPECT_EQ(m.taxout().size(), rows);
    EXPECT_TRUE(QDir(m.settings().dataFolder).entryList({QStringLiteral("MITAXLOG*")}).isEmpty());
    EXPECT_EQ(QDir(m.settings().specialReportPath).entryList(QDir::Files).size(), 1);

    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Yes);
    ASSERT_TRUE(runMichiganReturn(*m.w.session, m.january()).ran());
    const QByteArray written = fileBytes(m.returnPath());
    QList<QByteArray> records = written.split('\n');
    ASSERT_GE(records.size(), 4);
    // mid() counts bytes from 0, which matches the columns because each character is one byte: the
    // address fills bytes 264 to 293 and the city follows at 294 for 20.
    EXPECT_EQ(records[0].mid(294, 20), QByteArray("Brasov").leftJustified(20));
    EXPECT_EQ(records[0].mid(264, 30), QByteArray("1 Rue Caf\xE9").leftJustified(30));
    // Each Greek letter gives one question mark, 8 and 7 of them, the blank stays and the euro
    // sign is the byte 80 hex; 17 blanks fill the 35.
    EXPECT_EQ(records[3].mid(49, 35), QByteArray("???????? ??????? \x80").leftJustified(35));
    records.removeLast(); // after the last line end
    for (const QByteArray& record : records)
        EXPECT_EQ(record.size(), 430); // 429 and the CR
}

TEST(MichiganReturn, ReadsOption100UnderTheStateChooser)
{
    MichiganWorld m;
    m.db().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 100"));
    m.db().insert(
        QStringLiteral("Options_Other"),
        {{QStringLiteral("ID_Number"), 100}, {QStringLiteral("Option_Value"), QStringLiteral("MI 6.7.")}});
    m.settings().specialReportingCode = QStringLiteral("MI: Michigan");
    m.settings().specialReportingChoice = QStringLiteral("MI: Michigan");
    // With a choice set, the code comes from option 100 and not from the setting. The difference
    // matters: "MI 6.7." carries categories, while "MI: Michigan" read as a code carries none.
    EXPECT_EQ(michiganReportingCode(*m.w.session), QStringLiteral("MI 6.7."));
    m.settings().specialReportingChoice.clear();
    EXPECT_EQ(michiganReportingCode(*m.w.session), QStringLiteral("MI: Michigan"));
}

// Every Latin letter reaches the return as its letter, one byte in its one column: Windows-1252's own
// as themselves, the others as their base letter, a mark typed after its letter joined to it; only a
// character with no Latin letter is "?".
TEST(MichiganRecords, WriteEveryLatinLetterAsItsLetter)
{
    // missing is the number of characters replaced by "?", blanks not included: "Ελλάδα ﬁ" has six
    // letters and the ligature, hence 7. Some byte strings are broken after an escape because a
    // hex escape runs on over any hex digit behind it: \xF3 followed directly by d would be read
    // as one number.
    const struct {
        QString value;
        QByteArray bytes;
        int missing;
    } cases[] = {
        {QStringLiteral("Đặng"), "Dang", 0},
        {QStringLiteral("Nguyễn Thị Ệ"), "Nguyen Thi E", 0},
        {QStringLiteral("Łódź"), "L\xF3" "dz", 0},
        {QStringLiteral("Jose\u0301"), "Jos\xE9", 0},
        {QStringLiteral("Ångström Ųq\u0303"), "\xC5ngstr\xF6m Uq", 0},
        {QStringLiteral("Ħal Għargħur"), "Hal Gharghur", 0},
        {QStringLiteral("Brașov Ţară"), "Brasov Tara", 0},
        {QStringLiteral("ı Ŧŧ Ŀŀ Ŋŋ Ƶ"), "i Tt Ll Nn Z", 0},
        {QStringLiteral("Œuvre € “A–B”"), "\x8Cuvre \x80 \x93" "A\x96" "B\x94", 0},
        {QStringLiteral("Ελλάδα ﬁ"), "?????? ?", 7},
        {QStringLiteral("Москва 東京"), "?????? ??", 8},
        {QStringLiteral("A\tB"), "A?B", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Padding has to follow the joining of marks: "Jose" with a separate accent is 5
        // characters but 4 bytes, and padded too early it would end at 19 bytes instead of 20.
        const QString field = miText(c.value, 20);
        QByteArray bytes;
        EXPECT_EQ(appendMichiganBytes(bytes, field), c.missing);
        EXPECT_EQ(bytes, c.bytes.leftJustified(20));
    }
}

TEST(MichiganRecords, KeepEachFieldToItsColumns)
{
    // An identifier drops blanks and punctuation first and is cut after that: the mixed one comes
    // to A1b2c3d4e5f6 and keeps its first 9. A null value still fills its 9 columns with blanks,
    // and miText trims the outer blanks before it pads or cuts.
    const struct {
        QString got;
        QString want;
    } cases[] = {
        {miIdentifier(QStringLiteral("12-3456789")), QStringLiteral("123456789")},
        {miIdentifier(QStringLiteral(" A-1 b/2 c.3 d4e5f6")), QStringLiteral("A1b2c3d4e")},
        {miIdentifier(QVariant()), QString(9, QLatin1Char(' '))},
        {miZip(QStringLiteral("12345-6789")), QStringLiteral("123456789")},
        {miZip(QStringLiteral("12345")), QStringLiteral("12345    ")},
        {miText(QStringLiteral("  Corner  "), 9), QStringLiteral("Corner   ")},
        {miText(QStringLiteral("ABCDEFGHIJ"), 9), QStringLiteral("ABCDEFGHI")},
        {miDate(QDate(2024, 1, 31)), QStringLiteral("01312024")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

} // namespace
} // namespace kx::filings::test
