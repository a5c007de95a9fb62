/*
 * Runs the Michigan return with other tobacco products included and checks the T records in the
 * return file, in the taxout rows and in the log. The first test compares a full run with a golden
 * file and then looks at the same run from those three sides, so that a difference can be traced
 * to a section. The other two cover the choice of categories, as the condition text given to the
 * reports and as the records that a run selects.
 */
#include "michigan_world.h"

#include "support/file_bytes.h"

#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

using kx::test::fileBytes;

TEST(MichiganOtherTobacco, WritesTheTRecordsAfterTheCRecordsAsTheGoldenFile)
{
    MichiganWorld m;
    m.cigaretteFixture();
    m.otpFixture();
    const MichiganRunOutcome out = m.run(m.january(false, true));
    ASSERT_TRUE(out.ran());
    EXPECT_EQ(fileBytes(m.returnPath()), golden("MITAX_full_original.txt"));
    QStringList sections;
    QStringList field34;
    // The table also holds the cigarette rows, whose codes start with another letter; the two
    // lists are filled side by side, so that position n in both is the same row.
    for (const db::Row& r : m.taxout()) {
        const QString code = r.value(QStringLiteral("Field6")).toString();
        if (!code.startsWith(QLatin1Char('T'))) continue;
        sections << code;
        field34 << r.value(QStringLiteral("Field34")).toString().trimmed();
    }
    // Out-of-state rows keep the section's code; the out-of-state prepaid lines have none.
    EXPECT_EQ(
        sections.join(QLatin1Char(' ')),
        QStringLiteral("T101A T101B T101A T108B T108B T101C T101C T101C T108C T108B T108C T108C T108B T101C "
                       "T108B"));
    EXPECT_EQ(field34.join(QLatin1Char(' ')),
              QStringLiteral("0 0 0 0 0 0 0 0 0 24.00 12.00 12.00 12.00 -12.00 12.00"));
    // The invoice records of passes 4 and 5 and the out-of-state ones carry "WC", the others "WT".
    QStringList taxTypes;
    // columns() counts from 1 and includes both ends, while at() counts from 0, so at(12) is the
    // first letter of columns 13 to 17. T103 leaves column 17 blank, hence the double spaces in
    // the expected text.
    for (const QString& record : MichiganWorld::lines(m.returnPath()))
        if (record.startsWith(QStringLiteral("MIAOW")) && record.at(12) == QLatin1Char('T'))
            taxTypes << columns(record, 5, 6) + columns(record, 13, 17) + columns(record, 18, 20).trimmed();
    EXPECT_EQ(
        taxTypes.mid(0, 11).join(QLatin1Char(' ')),
        QStringLiteral("WTT101A WTT101B WTT101A007 WCT108B WCT103  WCT101C WCT103  WTT101C WCT103  WCT103  "
                       "WTT108C"));
    EXPECT_EQ(out.strCatSelect2, QStringLiteral("( {Inventory.Sales_Category}=5 )"));
    // The last log field is quantity times rate: 2 x 0.335 = 0.67 in the first line, and -3 x 4
    // gives the 12 and -12 in the others.
    const QStringList log = MichiganWorld::lines(out.logFilePath);
    EXPECT_TRUE(log.contains(QStringLiteral("500~Corner Market~9101~01/25/2024~201~5~2~0~0.335~0~0.67")));
    // The prepaid line of a state customer is logged without its sign, of an out-of-state one with it.
    EXPECT_TRUE(log.contains(QStringLiteral("500~Corner Market~9106~01/27/2024~202~5~-3~0~4~0~12")));
    EXPECT_TRUE(log.contains(QStringLiteral("501~Buckeye Wholesale~9107~01/27/2024~202~5~-3~0~4~0~-12")));
}

TEST(MichiganOtherTobacco, BuildsTheCategoryConditionOfTheReports)
{
    // One flag per category, indexed by its number from 0 to 12; the braces set the rest to 0.
    std::array<int, 13> flags{};
    flags[5] = flags[7] = 1;
    EXPECT_EQ(michiganCategoryCondition(flags, QStringLiteral("{Inventory.Sales_Category}")),
              QStringLiteral("( {Inventory.Sales_Category}=5  OR  {Inventory.Sales_Category}=7 )"));
}

TEST(MichiganOtherTobacco, SelectsTheListedCategoriesOnly)
{
    MichiganWorld m;
    kx::test::addCustomer(m.db(), 500, QStringLiteral("Corner Market"),
                          {{QStringLiteral("C_State"), QStringLiteral("MI")}});
    for (const int category : {5, 6, 7})
        kx::test::addItem(
            m.db(), 200 + category, QStringLiteral("OTP"),
            {{QStringLiteral("Sales_Category"), category}, {QStringLiteral("Vendor_ItemNumber"), 0}});
    // The last values 1, 2 and 4 differ, so the amount in a record tells which line it came from.
    m.otpLine(500, 1, {2024, 1, 5}, 205, 1, 1);
    m.otpLine(500, 2, {2024, 1, 5}, 206, 1, 2);
    m.otpLine(500, 3, {2024, 1, 5}, 207, 1, 4);
    MichiganRunRequest r = m.january();
    // Lists categories 5 and 7 and leaves out 6, so the line with amount 2 must be missing while
    // its neighbours stay.
    r.reportingCode = QStringLiteral("MI 5.7.");
    ASSERT_TRUE(m.run(r).ran());
    const QStringList records = MichiganWorld::lines(m.returnPath());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(columns(records[0], 391, 403).trimmed(), QStringLiteral("1.00"));
    EXPECT_EQ(columns(records[1], 391, 403).trimmed(), QStringLiteral("4.00"));
}

} // namespace
} // namespace kx::filings::test
