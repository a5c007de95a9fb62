/*
 * Runs the year-to-date, twelve-week and invoice-cost rebuilds against a test database and
 * compares the stored sums and shown messages with values worked out by hand. The small tests
 * share a world whose history rows start with stale figures, so a sum that is merely added to the
 * old value, or a row that is never zeroed, shows up as a difference. The tests with hundreds of
 * keys fill the tables themselves and calculate the expected value again for each row they read
 * back. Other tests drive the windows with answers set before the click, check that bad dates
 * change nothing, and compare table contents before and after a stopped job.
 */
#include "common/date_prompts.h"
#include "common/money.h"
#include "maintenance/history_rebuilds.h"
#include "maintenance/ui/history_tool_windows.h"
#include "office_jobs_fixture.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QPushButton>

namespace kx
{
namespace
{

using test::OfficeWorld;

// Posted data of the first half of 2024 for the three rebuilds.
struct RebuildWorld : OfficeWorld {
    // Seeds stale history first and posted data after it. The posted rows fall on both sides of
    // 01/01/2024, and some belong to keys without a history row, so the date limit and the
    // missing-row case are both covered.
    RebuildWorld()
    {
        db::Database& db = main();
        // Customer 7 gets rows for categories 1 to 3, but the invoices below sell to it in 2024
        // only in 1 and 3. Category 2 therefore has to fall from 99 to 0.
        for (int c = 1; c <= 3; ++c) {
            db.insert(QStringLiteral("Cust_Sales_History"), {{QStringLiteral("C_Number"), 7},
                                                             {QStringLiteral("Sales_Category"), c},
                                                             {QStringLiteral("Sales_YTD"), 99},
                                                             {QStringLiteral("Cost_YTD"), 99}});
        }
        test::putSalesHistory(db, 4, 1, {{QStringLiteral("Sales_YTD"), 99}, {QStringLiteral("Cost_YTD"), 99}});
        // Together with the next invoice this gives customer 7 and salesperson 4 a category 1
        // total of 10.5 + 0.25 = 10.75, while the cost stays at 5 because the second invoice has
        // none.
        test::addPostedInvoice(db, 1, QDate(2024, 2, 1),
                               {{QStringLiteral("C_Number"), 7}, {QStringLiteral("S_Number"), 4},
                                {QStringLiteral("Sales01"), 10.5}, {QStringLiteral("Cost01"), 5},
                                {QStringLiteral("Sales03"), 2}});
        test::addPostedInvoice(db, 2, QDate(2024, 3, 1),
                               {{QStringLiteral("C_Number"), 7}, {QStringLiteral("S_Number"), 4},
                                {QStringLiteral("Sales01"), 0.25}});
        // One day before the start date the tests use. If it were counted, category 1 would read
        // 110.75 instead of 10.75.
        test::addPostedInvoice(db, 3, QDate(2023, 12, 31),
                               {{QStringLiteral("C_Number"), 7}, {QStringLiteral("Sales01"), 100}});
        // Customer 8 is given no history row here, so this sale must not leak into the sums of
        // customer 7.
        test::addPostedInvoice(db, 4, QDate(2024, 3, 2), {{QStringLiteral("C_Number"), 8}, {QStringLiteral("Sales01"), 3}});
        for (int item : {1, 3}) {
            historyRow(item);
            // There is no WHERE, so each pass sets all rows present so far; after the second pass
            // items 1 and 3 both hold the stale values. Item 3 is never sold and must end at zero.
            db.execute(QStringLiteral("UPDATE Inventory_History SET Sales_YTD = 99, Units_Ytd = 99, Week05 = 9"));
        }
        // The cost is half the price, and the delivery code decides whether the quantity counts as
        // whole or broken units.
        const auto line = [&](int item, double qty, const QDate& day, const char* code, double price) {
            test::addTrackedSale(db, item, qty, day,
                                 {{QStringLiteral("Price"), price}, {QStringLiteral("Cost"), price / 2},
                                  {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)}});
        };
        // An eighth sits exactly between two cents and is exact in binary, so this line and the
        // next show how each amount is rounded: 0.125 becomes 0.13.
        line(1, 1, QDate(2024, 6, 28), "", 0.125);
        line(1, 1, QDate(2024, 6, 27), "u", 0.125);
        // Only the capital "U" puts the quantity into the broken units; the lower-case "u" above
        // counts as whole units.
        line(1, 3, QDate(2024, 6, 26), "U", 1);
        line(1, 4, QDate(2024, 6, 5), "", 1); // row 3 of the week ending 06/30
        line(1, 50, QDate(2023, 6, 5), "", 1); // before both
        // Item 2 sells in two different weeks, so a report made per week would name it twice where
        // the test expects it once.
        line(2, 1, QDate(2024, 6, 29), "", 1); // no history row
        line(2, 1, QDate(2024, 6, 20), "", 1);
    }
    // The column name is put into the SQL text because a column can't be a bound parameter; the
    // item number is bound.
    double history(int item, const char* f)
    {
        return field(QStringLiteral("SELECT %1 FROM Inventory_History WHERE Item_Number = :i").arg(QLatin1String(f)),
                     {{QStringLiteral(":i"), item}});
    }
    double customer(int category)
    {
        return field(QStringLiteral("SELECT Sales_YTD FROM Cust_Sales_History WHERE C_Number = 7 AND Sales_Category = :c"),
                     {{QStringLiteral(":c"), category}});
    }
    // Snapshot of the four tables the rebuilds write. Tests compare two of these to prove that a
    // refused or stopped job left no trace.
    QStringList all()
    {
        return contents(main(), {QStringLiteral("Inventory_History"), QStringLiteral("Cust_Sales_History"),
                                 QStringLiteral("Salesman_Sales_History"), QStringLiteral("Invoices_Costs")});
    }
};

// Turns the calculated weeks into the text a user would type, since the twelve-week rebuild takes
// its ranges as text and parses them itself. Index 0 is the week that ends on the given day, and
// higher indexes go back in time.
std::array<maintenance::TypedRange, 12> typed(const QDate& end)
{
    std::array<maintenance::TypedRange, 12> out;
    const auto weeks = maintenance::twelveWeeks(end);
    for (int i = 0; i < 12; ++i)
        out[i] = {common::promptDateText(weeks[i].start), common::promptDateText(weeks[i].end)};
    return out;
}

TEST(RebuildYtd, SumsEverythingPostedSinceTheStartAndZeroesTheRest)
{
    RebuildWorld w;
    EXPECT_TRUE(maintenance::rebuildYtdHistory(*w.session, QStringLiteral("01/01/2024"), {}));
    EXPECT_EQ(w.customer(1), 10.75);
    EXPECT_EQ(w.customer(2), 0);
    EXPECT_EQ(w.customer(3), 2);
    // The condition names no customer, which works because customer 7 has the only category 1 row
    // that RebuildWorld adds.
    EXPECT_EQ(w.field(QStringLiteral("SELECT Cost_YTD FROM Cust_Sales_History WHERE Sales_Category = 1")), 5);
    EXPECT_EQ(w.field(QStringLiteral("SELECT Sales_YTD FROM Salesman_Sales_History WHERE S_Number = 4")), 10.75);
    EXPECT_EQ(w.history(1, "Sales_YTD"), 3.26 + 4); // 0.13 + 0.13 + 3 + 4
    EXPECT_EQ(w.history(1, "Units_Ytd"), 6);         // "", "u" and the 4
    EXPECT_EQ(w.history(1, "Broken_Units_YTD"), 3);  // only "U"
    EXPECT_EQ(w.history(3, "Sales_YTD"), 0);
    EXPECT_EQ(w.history(3, "Units_Ytd"), 0);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("done"));
}

// Rounding happens per line before adding: 0.13 + 0.13 = 0.26. Adding first would give 0.125 +
// 0.125 = 0.25, so the test tells the two orders apart.
TEST(RebuildYtd, TwoLinesOfAnEighthAreEachRoundedToTheCent)
{
    OfficeWorld w;
    w.historyRow(1);
    for (int i = 0; i < 2; ++i)
        test::addTrackedSale(w.main(), 1, 1, QDate(2024, 2, 1), {{QStringLiteral("Price"), 0.125}});
    maintenance::rebuildYtdHistory(*w.session, QStringLiteral("01/01/2024"), {});
    EXPECT_EQ(w.field(QStringLiteral("SELECT Sales_YTD FROM Inventory_History")), 0.26);
}

TEST(RebuildTools, ADateThatIsNoDateChangesNothing)
{
    RebuildWorld w;
    const QStringList before = w.all();
    EXPECT_FALSE(maintenance::rebuildYtdHistory(*w.session, QStringLiteral("13/45/2024"), {}));
    auto ranges = typed(QDate(2024, 6, 30));
    // Only the sixth range is bad and the five before it are valid. A rebuild that wrote weeks as
    // it parsed them would have changed the history by the time it got here, and the snapshot
    // comparison would fail.
    ranges[5].end = QStringLiteral("soon");
    EXPECT_FALSE(maintenance::rebuildTwelveWeekHistory(*w.session, ranges, {}));
    EXPECT_FALSE(maintenance::buildInvoiceCosts(*w.session, QStringLiteral("x"), QStringLiteral("06/30/2024"), {}));
    EXPECT_EQ(w.all(), before);
    const auto shown = w.ui.messages();
    // One message per refused call. The assert stops the test if the count is off, so the loop
    // can't pass on an empty list.
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& m : shown) {
        EXPECT_EQ(m.text, QStringLiteral("Please enter a valid date."));
        EXPECT_EQ(m.title, QStringLiteral("Invalid Date"));
    }
}

// Both ends of a range belong to it: 12/25 to 12/31 is seven days. Week i ends 7 * i days before
// the chosen day, so the last one ends 77 days earlier, on 10/15, and no day is shared or skipped
// between neighbours.
TEST(RebuildTwelveWeeks, TheRangesAreSevenDaysEndingOnTheChosenDay)
{
    const auto weeks = maintenance::twelveWeeks(QDate(2013, 12, 31));
    EXPECT_EQ(weeks[0].start, QDate(2013, 12, 25));
    EXPECT_EQ(weeks[0].end, QDate(2013, 12, 31));
    EXPECT_EQ(weeks[1].start, QDate(2013, 12, 18));
    EXPECT_EQ(weeks[1].end, QDate(2013, 12, 24));
    EXPECT_EQ(weeks[11].start, QDate(2013, 10, 9));
    EXPECT_EQ(weeks[11].end, QDate(2013, 10, 15));
}

TEST(RebuildTwelveWeeks, EachWeekIsSummedAndAnItemWithoutHistoryIsNamedOnce)
{
    RebuildWorld w;
    EXPECT_TRUE(maintenance::rebuildTwelveWeekHistory(*w.session, typed(QDate(2024, 6, 30)), {}));
    EXPECT_EQ(w.history(1, "Week01"), 2); // "" and "u"
    // The three broken units of 06/26 go to the separate units column and are not part of Week01.
    EXPECT_EQ(w.history(1, "Units_Week01"), 3);
    // With the end on 06/30 the fourth week runs from 06/03 to 06/09, which holds the sale of four
    // on 06/05.
    EXPECT_EQ(w.history(1, "Week04"), 4);
    // Item 1 sold nothing in the fifth week, so the stale 9 must be cleared even though the item
    // has sales in other weeks.
    EXPECT_EQ(w.history(1, "Week05"), 0);
    EXPECT_EQ(w.history(3, "Week05"), 0);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    // The missing-history message comes before the completion message, and item 2 appears in it
    // once despite its sales in two weeks.
    EXPECT_EQ(shown[0].text, maintenance::missingHistoryText({QStringLiteral("2")}));
    EXPECT_EQ(shown[1].text, QStringLiteral("Process Complete."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Rebuild 12W"));
}

// More items than one statement writes: each item's weeks are its own, and only the sold items
// without a history row are named, in number order.
TEST(RebuildTwelveWeeks, ManyItemsEachGetTheirOwnWeeks)
{
    OfficeWorld w;
    db::Database& db = w.main();
    constexpr int kWithHistory = 800, kSold = 900;
    const QDate end(2024, 6, 30);
    const auto weeks = maintenance::twelveWeeks(end);
    std::vector<QVariantList> history, lines;
    // The loop runs one past the constant, so items 1 to 801 have a row. The stale 9s sit in the
    // first whole-unit and the last broken-unit column and must be replaced or zeroed.
    for (int i = 1; i <= kWithHistory + 1; ++i)
        history.push_back({i, 9, 9});
    // Whole units fall on the first day of one week and broken units on the last day of another,
    // which tests both inclusive ends. Item 10 sells 10 % 5 + 1 = 1 on the start of weeks[10],
    // giving Week11 = 1, and two broken on the end of weeks[13 % 12], giving Units_Week02 = 2.
    for (int i = 1; i <= kSold; ++i) {
        lines.push_back({i, i % 5 + 1.0, weeks[size_t(i % 12)].start, QString()});
        lines.push_back({i, 2.0, weeks[size_t((i + 3) % 12)].end, QStringLiteral("U")});
    }
    {
        db::Transaction tx(db);
        db.insertMany(
            QStringLiteral("Inventory_History"),
            {QStringLiteral("Item_Number"), QStringLiteral("Week01"), QStringLiteral("Units_Week12")},
            history);
        db.insertMany(QStringLiteral("Item_Tracking"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"),
                       QStringLiteral("Invoice_Date"), QStringLiteral("Delivery_Code")},
                      lines);
        tx.commit();
    }
    ASSERT_TRUE(maintenance::rebuildTwelveWeekHistory(*w.session, typed(end), {}));
    QStringList fields;
    // Each pass adds a pair, such as "Week01, Units_Week01", because arg replaces both markers.
    // After the item number in column 0, week index k is therefore at columns 1 + 2k and 2 + 2k,
    // which the loop below relies on.
    for (int k = 1; k <= 12; ++k)
        fields << QStringLiteral("Week%1, Units_Week%1").arg(k, 2, 10, QLatin1Char('0'));
    int wrong = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Item_Number, %1 FROM Inventory_History")
                                        .arg(fields.join(QStringLiteral(", "))))) {
        const int i = r.value(QStringLiteral("Item_Number")).toInt();
        const bool sold = i <= kSold;
        for (int k = 0; k < 12; ++k) {
            const double week = sold && k == i % 12 ? i % 5 + 1 : 0,
                         units = sold && k == (i + 3) % 12 ? 2 : 0;
            // Every mismatch is counted, but only the first ten are reported, so a broad failure
            // doesn't flood the output. The increment must stay to the right of the comparison,
            // where it runs only on a mismatch.
            if ((r.values().value(1 + 2 * k).toDouble() != week ||
                 r.values().value(2 + 2 * k).toDouble() != units) &&
                ++wrong <= 10)
                ADD_FAILURE() << i << " week " << k + 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    QStringList missing;
    // Item 801 is left out because it did get a history row above. The expected names are 802 to
    // 900, in rising order.
    for (int i = kWithHistory + 1; i <= kSold; ++i)
        if (i != kWithHistory + 1) missing << QString::number(i);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, maintenance::missingHistoryText(missing));
}

// Typing a week end is not enough to enable Command1: the dates must be loaded through Command3
// and its question confirmed. Each answer is set before the click that asks for it.
TEST(RebuildTwelveWeeks, RebuildWaitsForLoadDates)
{
    RebuildWorld w;
    maintenance::rebuild12w window(*w.session);
    window.CurrentWeekEnd->setText(QStringLiteral("12/31/2013"));
    EXPECT_FALSE(window.Command1->isEnabled());
    w.ui.answer(Answer::Cancel);
    window.Command3->click();
    // Cancelling must leave both the button disabled and the range fields empty, so no rebuild can
    // start from half-loaded dates.
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_TRUE(window.sDate[0]->text().isEmpty());
    w.ui.answer(Answer::Ok);
    window.Command3->click();
    EXPECT_TRUE(window.Command1->isEnabled());
    // The same chosen day as in the range test above, so the first start and the last end can be
    // compared with the dates worked out there.
    EXPECT_EQ(window.sDate[0]->text(), QStringLiteral("12/25/2013"));
    EXPECT_EQ(window.eDate[11]->text(), QStringLiteral("10/15/2013"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Rebuild 12 W History"));
    test::saveShot(window, QStringLiteral("rebuild12w"));
}

TEST(RebuildTools, TheOneStepToolsOpenOnTheirDefaultDates)
{
    OfficeWorld w;
    const QString today = common::promptDateText(QDate::currentDate());
    maintenance::rebuildYTD ytd(*w.session);
    EXPECT_EQ(ytd.Text1->text(), QStringLiteral("01/01/%1").arg(QDate::currentDate().year()));
    maintenance::rebuildInvoiceCostX costs(*w.session);
    EXPECT_EQ(costs.Text1->text(), today);
    EXPECT_EQ(costs.Text2->text(), today);
    // No to the question: nothing runs.
    w.ui.answer(Answer::No);
    costs.Command2->click();
    // The single message is the question itself. Had the job run, its closing "Done" message would
    // have followed.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Create Extended Costs"));
    test::saveShot(ytd, QStringLiteral("rebuildYTD"));
    test::saveShot(costs, QStringLiteral("rebuildInvoiceCostX"));
}

TEST(InvoiceCosts, MissingRecordsAreBuiltFromTheLinesAndASecondRunBuildsNothing)
{
    OfficeWorld w;
    db::Database& db = w.main();
    const QDate day(2024, 3, 1);
    for (int n : {10, 11, 12})
        test::addPostedInvoice(db, n, day);
    // Quantity and the three unit costs go in per line; the stored figure is quantity times unit
    // cost, summed by invoice and category.
    const auto line = [&](int invoice, int cat, double qty, double net) {
        test::addTrackedSale(db, 1, qty, day,
                             {{QStringLiteral("Invoice_Number"), invoice}, {QStringLiteral("Sales_Cat"), cat},
                              {QStringLiteral("NetCost"), net}, {QStringLiteral("BaseCost"), 1},
                              {QStringLiteral("AvgCost"), 2}});
    };
    line(10, 1, 3, 1.2345);
    // A negative quantity is a return and must lower the sum: -1 * 2 gives -2 for both NetCost03
    // and AvgCost03.
    line(10, 3, -1, 2);
    line(11, 1, 1, 1);
    // Invoice 11 already has a record, under a different date from the invoice itself. It must
    // still count as present, so the run builds records for 10 and 12 only and the table ends with
    // three.
    db.insert(QStringLiteral("Invoices_Costs"), {{QStringLiteral("Invoice_Number"), 11},
                                                 {QStringLiteral("Invoice_Date"), QDate(2024, 1, 1)}});
    EXPECT_EQ(maintenance::buildInvoiceCosts(*w.session, QStringLiteral("03/01/2024"), QStringLiteral("03/01/2024"), {}),
              2);
    const auto cost = [&](int invoice, const char* f) {
        return w.field(QStringLiteral("SELECT %1 FROM Invoices_Costs WHERE Invoice_Number = :n").arg(QLatin1String(f)),
                       {{QStringLiteral(":n"), invoice}});
    };
    // 3 * 1.2345 = 3.7035, so costs keep four decimal places where the sales sums are rounded to
    // cents.
    EXPECT_EQ(cost(10, "NetCost01"), 3.7035);
    EXPECT_EQ(cost(10, "BaseCost01"), 3);
    EXPECT_EQ(cost(10, "AvgCost03"), -2);
    EXPECT_EQ(cost(10, "NetCost03"), -2);
    EXPECT_EQ(cost(10, "NetCost02"), 0);
    // Invoice 12 has no lines at all, yet it gets a record filled with zeros. That is what keeps
    // the second run from finding it missing again.
    EXPECT_EQ(cost(12, "NetCost01"), 0);
    EXPECT_EQ(w.field(QStringLiteral("SELECT COUNT(*) FROM Invoices_Costs")), 3);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Done 2"));
    EXPECT_EQ(maintenance::buildInvoiceCosts(*w.session, QStringLiteral("03/01/2024"), QStringLiteral("03/01/2024"), {}),
              0);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Done 0"));
}

// More keys than one statement of the batched writes takes: every customer, salesperson and item
// gets its own sums, and a key without sales keeps the zero the rebuild gave it.
TEST(RebuildYtd, ManyCustomersAndItemsEachGetTheSumsOfTheirOwnSales)
{
    OfficeWorld w;
    db::Database& db = w.main();
    constexpr int kCustomers = 700, kItems = 1500;
    std::vector<QVariantList> history, items, invoices, lines;
    // Customer 701 and item 1501 have history but no sales. Their stale 99s must become zero.
    for (int c = 1; c <= kCustomers + 1; ++c)
        for (int k = 1; k <= 12; ++k)
            history.push_back({c, k, 99, 99});
    for (int i = 1; i <= kItems + 1; ++i)
        items.push_back({i, 99, 99, 99, 99});
    // The column order here must match the order in which the invoice lambda appends values:
    // number, day, customer, then a sales and cost pair for each category.
    QStringList invoiceFields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                              QStringLiteral("C_Number")};
    for (int k = 1; k <= 12; ++k)
        invoiceFields << QStringLiteral("Sales%1").arg(k, 2, 10, QLatin1Char('0'))
                      << QStringLiteral("Cost%1").arg(k, 2, 10, QLatin1Char('0'));
    // Two invoices of each customer: one in category 12 or 1, the other in category 2.
    const auto invoice = [&](int number, const QDate& day, int c, int category, double sales, double cost) {
        QVariantList r{number, day, c};
        for (int k = 1; k <= 12; ++k)
            r << (k == category ? sales : 0.0) << (k == category ? cost : 0.0);
        invoices.push_back(std::move(r));
    };
    for (int c = 1; c <= kCustomers; ++c) {
        // Customer 24 is divisible by 12, so its 24.25 goes to Sales12, while customer 25 has
        // 25.25 in Sales01. Sales that differ per customer expose sums written to the wrong key.
        invoice(c, QDate(2024, 2, 1), c, c % 12 == 0 ? 12 : 1, c + 0.25, 1.5);
        // Adding 700 keeps the numbers of the second invoices clear of the first set.
        invoice(kCustomers + c, QDate(2024, 3, 1), c, 2, 2.0, 0.5);
    }
    for (int i = 1; i <= kItems; ++i) {
        // Item 4 sells 5 at 1.01 and 2 broken at 1.00, which gives sales of 5.05 + 2 = 7.05, cost
        // of 2.5 + 2 = 4.5, 5 whole units and 2 broken ones.
        lines.push_back({i, i % 5 + 1.0, QDate(2024, 4, 1), 1.01, 0.5, QString()});
        lines.push_back({i, 2.0, QDate(2024, 4, 2), 1.0, 1.0, QStringLiteral("U")});
    }
    {
        // One transaction covers the thousands of inserted rows, and its block ends before the
        // rebuild is called.
        db::Transaction tx(db);
        db.insertMany(QStringLiteral("Cust_Sales_History"),
                      {QStringLiteral("C_Number"), QStringLiteral("Sales_Category"),
                       QStringLiteral("Sales_YTD"), QStringLiteral("Cost_YTD")},
                      history);
        db.insertMany(QStringLiteral("Inventory_History"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Sales_YTD"), QStringLiteral("Cost_YTD"),
                       QStringLiteral("Units_Ytd"), QStringLiteral("Broken_Units_YTD")},
                      items);
        db.insertMany(QStringLiteral("Invoices_Updated"), invoiceFields, invoices);
        db.insertMany(QStringLiteral("Item_Tracking"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"),
                       QStringLiteral("Invoice_Date"), QStringLiteral("Price"), QStringLiteral("Cost"),
                       QStringLiteral("Delivery_Code")},
                      lines);
        tx.commit();
    }
    ASSERT_TRUE(maintenance::rebuildYtdHistory(*w.session, QStringLiteral("01/01/2024"), {}));

    int checked = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT C_Number, Sales_Category, Sales_YTD, Cost_YTD "
                                                   "FROM Cust_Sales_History"))) {
        const int c = r.value(QStringLiteral("C_Number")).toInt();
        const int k = r.value(QStringLiteral("Sales_Category")).toInt();
        // Repeats the category choice made when the invoices were built; the two must be changed
        // together.
        const int first = c % 12 == 0 ? 12 : 1;
        double sales = 0, cost = 0;
        if (c <= kCustomers && k == first) sales = c + 0.25, cost = 1.5;
        if (c <= kCustomers && k == 2) sales = 2, cost = 0.5;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Sales_YTD")).toDouble(), sales) << c << " " << k;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Cost_YTD")).toDouble(), cost) << c << " " << k;
        ++checked;
    }
    // Guards against a loop that passes because it read too few rows: 701 customers times 12
    // categories is 8412.
    EXPECT_EQ(checked, (kCustomers + 1) * 12);
    checked = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Item_Number, Sales_YTD, Cost_YTD, Units_Ytd, "
                                                   "Broken_Units_YTD FROM Inventory_History"))) {
        const int i = r.value(QStringLiteral("Item_Number")).toInt();
        const bool sold = i <= kItems;
        const double qty = i % 5 + 1;
        // The whole-unit line is rounded on its own and the broken line adds exactly 2, in keeping
        // with the per-line rounding.
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Sales_YTD")).toDouble(),
                         sold ? common::roundCents(qty * 1.01) + 2 : 0)
            << i;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Cost_YTD")).toDouble(),
                         sold ? common::roundCents(qty * 0.5) + 2 : 0)
            << i;
        EXPECT_EQ(r.value(QStringLiteral("Units_Ytd")).toDouble(), sold ? qty : 0) << i;
        EXPECT_EQ(r.value(QStringLiteral("Broken_Units_YTD")).toDouble(), sold ? 2 : 0) << i;
        ++checked;
    }
    EXPECT_EQ(checked, kItems + 1);
}

// More invoices than one read of their lines takes: each invoice sums the lines of its own number and
// day only, whichever invoices share a statement.
TEST(InvoiceCosts, ManyInvoicesEachSumOnlyTheLinesOfTheirOwnDay)
{
    OfficeWorld w;
    db::Database& db = w.main();
    constexpr int kInvoices = 1200;
    const QDate first(2024, 3, 1), second(2024, 3, 2);
    // Odd numbers are on the first day and even ones on the second, so dayOf(n + 1) is always the
    // other day of the run.
    const auto dayOf = [&](int n) { return n % 2 ? first : second; };
    std::vector<QVariantList> invoices, lines;
    for (int n = 1; n <= kInvoices; ++n) {
        invoices.push_back({n, dayOf(n), 0, false});
        const int cat = n % 12 + 1;
        // This line and the next share a category. For invoice 25 that is 25 % 12 + 1 = 2, with
        // net 2 * 0.25 - 1 = -0.5, base 2 - 1 = 1 and average 1 - 0.5 = 0.5.
        lines.push_back({n, dayOf(n), 1, 2.0, cat, n / 100.0, 1.0, 0.5});
        lines.push_back({n, dayOf(n), 2, -1.0, cat, 1.0, 1.0, 0.5});
        lines.push_back({n, dayOf(n), 3, 5.0, 13, 1.0, 1.0, 1.0}); // no category of the history
        // The same number on the other day of the run: another invoice's line, counted for none.
        lines.push_back({n, dayOf(n + 1), 4, 7.0, cat, 1.0, 1.0, 1.0});
    }
    {
        db::Transaction tx(db);
        db.insertMany(QStringLiteral("Invoices_Updated"),
                      {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                       QStringLiteral("Invoice_ChangedTo"), QStringLiteral("Invoice_Deleted")},
                      invoices);
        db.insertMany(QStringLiteral("Item_Tracking"),
                      {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                       QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"),
                       QStringLiteral("Sales_Cat"), QStringLiteral("NetCost"), QStringLiteral("BaseCost"),
                       QStringLiteral("AvgCost")},
                      lines);
        tx.commit();
    }
    // No invoice has a cost record yet, so the count returned must equal the number of invoices.
    EXPECT_EQ(maintenance::buildInvoiceCosts(*w.session, QStringLiteral("03/01/2024"),
                                             QStringLiteral("03/02/2024"), {}),
              kInvoices);
    QStringList fields;
    for (int k = 1; k <= 12; ++k)
        fields << QStringLiteral("NetCost%1, BaseCost%1, AvgCost%1").arg(k, 2, 10, QLatin1Char('0'));
    int checked = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Invoice_Number, %1 FROM Invoices_Costs")
                                        .arg(fields.join(QStringLiteral(", "))))) {
        const int n = r.value(QStringLiteral("Invoice_Number")).toInt();
        for (int k = 1; k <= 12; ++k) {
            // Only the invoice's own category may be filled; the other eleven must be zero, which
            // also shows that the category 13 line landed nowhere.
            const bool own = k == n % 12 + 1;
            const QString at = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            // Stored to four places: n / 50 - 1 to within rounding.
            EXPECT_NEAR(r.value(QStringLiteral("NetCost") + at).toDouble(), own ? n / 50.0 - 1 : 0, 1e-9)
                << n << " " << k;
            EXPECT_DOUBLE_EQ(r.value(QStringLiteral("BaseCost") + at).toDouble(), own ? 1 : 0)
                << n << " " << k;
            EXPECT_DOUBLE_EQ(r.value(QStringLiteral("AvgCost") + at).toDouble(), own ? 0.5 : 0)
                << n << " " << k;
        }
        ++checked;
    }
    EXPECT_EQ(checked, kInvoices);
}

TEST(StoppedJobs, AKilledRebuildLeavesTheHistoriesAsTheyWere)
{
    // Each job gets a new world, so what one stopped run did can't affect the next comparison.
    for (const char* job : {"ytd", "12w", "costs"}) {
        RebuildWorld w;
        for (int n : {20, 21})
            test::addPostedInvoice(w.main(), n, QDate(2024, 5, 1));
        const QStringList before = w.all();
        // Confirms that the job reached its halfway point. Without this, a job that never began
        // would also leave the tables unchanged and pass the next check.
        EXPECT_EQ(w.runStopped(QString::fromLatin1(job), QStringLiteral("2")), QByteArray("halfway")) << job;
        EXPECT_EQ(w.all(), before) << job;
    }
}

} // namespace
} // namespace kx
