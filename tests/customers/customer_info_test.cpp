/*
 * Checks how open receivables are sorted into ageing buckets, how the amounts are formatted and
 * how the customer information window presents both. The ageing tests seed Cust_Receivables with
 * dates relative to today and pass today as the reference date, so the results do not depend on
 * the day of the run. The window test then checks the same figures in its labels and fields, and
 * how the opener name and the markup setting change what is shown.
 */
#include "customer_fixture.h"
#include "customers/customer_info.h"
#include "customers/ui/custInfo.h"

#include <QLabel>
#include <QLineEdit>

namespace kx
{
namespace
{

using customers::Ageing;
using customers::ageReceivables;

// The entry is dated daysAgo days before today. Its open part is amount less applied, so leaving
// out applied makes it fully open; a negative amount stands for a payment.
void addEntry(test::TestWorld& w, long pNumber, long customer, int daysAgo, double amount, double applied = 0)
{
    w.main().insert(QStringLiteral("Cust_Receivables"),
                    {{QStringLiteral("P_Number"), static_cast<qlonglong>(pNumber)},
                     {QStringLiteral("C_Number"), static_cast<qlonglong>(customer)},
                     {QStringLiteral("AR_Date"), QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate)},
                     {QStringLiteral("Amount"), amount},
                     {QStringLiteral("Applied"), applied}});
}

Currency money(double v)
{
    return Currency::fromDouble(v);
}

TEST(CustomerAgeing, EachEntryFallsInTheBucketOfItsDaysPastDue)
{
    // Days past due are daysAgo less daysTilDue, and a bucket starts on the day after its limit:
    // 37 - 30 = 7 is still Current, 38 - 30 = 8 is Over7, and 45 - 30 = 15 is Over14.
    const struct {
        int daysAgo;
        int daysTilDue;
        int bucket;
        const char* why;
    } cases[] = {
        {30, 30, customers::Current, "due today"},
        {37, 30, customers::Current, "7 days late is still current"},
        {38, 30, customers::Over7, "8 days late"},
        {44, 30, customers::Over7, "14 days late is over 7"},
        {45, 30, customers::Over14, "15 days late"},
        {90, 30, customers::Over30, "60 days late is over 30"},
        {91, 30, customers::Over60, "61 days late"},
        {0, 0, customers::Current, "not yet due"},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        addEntry(w, 1, 5, c.daysAgo, 100);
        const Ageing a = ageReceivables(w.main(), 5, c.daysTilDue, QDate::currentDate());
        // All buckets are compared, not just the expected one, so an amount counted in two of them
        // would fail.
        for (int b = 0; b < customers::kAgeingBuckets; ++b)
            EXPECT_EQ(a.buckets[b], money(b == c.bucket ? 100 : 0)) << c.why << " bucket " << b;
        EXPECT_EQ(a.total, money(100)) << c.why;
    }
}

TEST(CustomerAgeing, OpenPartsOnlyAndPaymentsLowerTheirOwnBucket)
{
    test::TestWorld w;
    addEntry(w, 1, 5, 35, 200, 50);  // current, 150 open
    addEntry(w, 2, 5, 75, -50);      // a payment 45 days past due
    addEntry(w, 3, 5, 80, 70, 70);   // paid in full: not open
    addEntry(w, 4, 6, 100, 999);     // another customer
    const Ageing a = ageReceivables(w.main(), 5, 30, QDate::currentDate());
    // 150 open less the payment of 50. The settled entry and the one of customer 6 add nothing.
    EXPECT_EQ(a.total, money(100));
    // The payment is 45 days past due and stays in its own bucket as -50; it is not set against
    // the 150 here.
    EXPECT_EQ(a.buckets[customers::Current], money(150));
    EXPECT_EQ(a.buckets[customers::Over30], money(-50));
    EXPECT_EQ(customers::bucketText(a.buckets[customers::Over30]), QStringLiteral("    ($50.00)"));
}

TEST(CustomerAgeing, AnEmptyDaysUntilDueCountsAsZero)
{
    test::TestWorld w;
    test::addCustomerRow(w, 5);
    // The row was stored without C_DaysTilDue, and the missing value must read as 0. An entry 20
    // days old is then 20 days past due, which puts it in Over14.
    EXPECT_EQ(customers::daysTilDueOf(test::customerRow(w, 5)), 0);
    addEntry(w, 1, 5, 20, 10);
    const Ageing a = ageReceivables(w.main(), 5, customers::daysTilDueOf(test::customerRow(w, 5)),
                                    QDate::currentDate());
    EXPECT_EQ(a.buckets[customers::Over14], money(10));
}

TEST(CustomerAgeing, Formats)
{
    // The two formats differ. The balance has no thousands separator and a leading minus; the
    // bucket text has separators, puts negatives in parentheses and is padded on the left to
    // twelve characters. The trailing space of a positive amount takes the place of the closing
    // parenthesis, so the digits line up.
    const struct {
        double amount;
        const char *balance, *bucket;
    } cases[] = {
        {0, "$0.00", "      $0.00 "},
        {1234.5, "$1234.50", "  $1,234.50 "},
        {-50, "-$50.00", "    ($50.00)"},
        // Longer than the field: shown whole, never cut to a wrong figure.
        {1234567.89, "$1234567.89", "$1,234,567.89 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(customers::balanceText(money(c.amount)), QString::fromLatin1(c.balance)) << c.amount;
        EXPECT_EQ(customers::bucketText(money(c.amount)), QString::fromLatin1(c.bucket)) << c.amount;
    }
    // Level 0 stands for no level and is shown as N/A.
    EXPECT_EQ(customers::priceLevelText(0), QStringLiteral("PRICING LEVEL = N/A"));
    EXPECT_EQ(customers::priceLevelText(3), QStringLiteral("PRICING LEVEL = 3"));
}

TEST(CustomerInformationWindow, ShowsTheCustomerItsBalanceAndThePriceLevelWhenMarkupsAreOn)
{
    test::TestWorld w;
    test::addCustomerRow(w, 5,
                         {{QStringLiteral("C_Name"), QStringLiteral("Maple Grocery")},
                          {QStringLiteral("C_Terms"), QStringLiteral("NET 30")},
                          {QStringLiteral("C_DaysTilDue"), 30},
                          {QStringLiteral("Credit_Limit"), 1500},
                          {QStringLiteral("PriceLevel_Default"), 3}});
    // 40 days old with 30 days until due makes it 10 days past due, so the window must show the
    // 80.00 under OVER 7.
    addEntry(w, 1, 5, 40, 80);
    {
        customers::custInfo window(*w.session, 5, QStringLiteral("ORDERS"));
        EXPECT_EQ(window.Text1[1]->text(), QStringLiteral("Maple Grocery"));
        EXPECT_EQ(window.Text1[11]->text(), QStringLiteral("NET 30"));
        EXPECT_EQ(window.Text2->text(), QStringLiteral("$80.00"));
        EXPECT_EQ(window.Text3->text(), QStringLiteral("$1500.00"));
        // Label9 holds the captions and Label8 the amounts, matched by index.
        EXPECT_EQ(window.Label9[1]->text(), QStringLiteral("OVER 7"));
        EXPECT_EQ(window.Label8[1]->text(), QStringLiteral("     $80.00 "));
        EXPECT_TRUE(window.Shape2->isHidden());
    }
    {
        // Another opener reads no receivables.
        customers::custInfo window(*w.session, 5, QStringLiteral("orders"));
        EXPECT_EQ(window.Text2->text(), QStringLiteral("$0.00"));
    }
    // Set before the next window is built. The first window, built without it, kept Shape2 hidden.
    w.session->settings.markupFlags = QStringLiteral("Y");
    customers::custInfo window(*w.session, 5, QStringLiteral("AR"));
    EXPECT_FALSE(window.Shape2->isHidden());
    EXPECT_EQ(window.Label10->text(), QStringLiteral("PRICING LEVEL = 3"));
}

} // namespace
} // namespace kx
