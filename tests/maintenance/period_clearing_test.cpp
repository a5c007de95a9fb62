/*
 * Runs the weekly, monthly, quarterly and yearly clearing runs against a prepared database and
 * checks which figures are emptied, moved or kept. A fresh ClearingWorld is built for each test or
 * table case, so nothing carries over between them. A test sets session settings or queues an
 * answer first, starts the run, then reads the tables, the snapshot store and the messages shown.
 * Expected numbers rest on the world's starting figures: a week field holds its own week number,
 * and most month and year fields hold 7. The last test starts all four runs while another
 * workstation has the database open.
 */
#include "clearing_fixture.h"
#include "data/catalogue.h"
#include "maintenance/period_clearing.h"
#include "platform/format.h"
#include "posting/sole_use.h"

#include <QFile>

namespace kx
{
namespace
{

using maintenance::RunEnd;
using test::ClearingWorld;

// The expected texts spell this date out as 03/18/2024 and 2024-03-18, and the literal snapshot
// rows use it too, so they must change with it.
const QDate kToday(2024, 3, 18); // a Monday

// The answer is queued before the run starts because the run asks its question at once. An empty
// label callback is accepted. The result tells a refused run from one that went ahead, but not
// success from failure: a run that fails on the way also gives Ended.
RunEnd weekly(ClearingWorld& w)
{
    w.ui.answer(Answer::Yes);
    return maintenance::weeklyClearing(*w.session, kToday, {});
}

// Gives an empty string when nothing was shown, since back() on an empty list is undefined; a
// missing message then fails the caller's comparison instead of crashing the test.
QString lastMessage(ClearingWorld& w)
{
    const auto shown = w.ui.messages();
    return shown.empty() ? QString() : shown.back().text;
}

TEST(WeeklyClearing, RollsTheWeeksStoresTheRunDateLastAndSnapshotsItemsWithStock)
{
    ClearingWorld w;
    // The tests that read snapshot rows set this before the run, as the snapshot belongs to runs
    // with an inventory history store.
    w.session->settings.invHistoryDbPresent = true;
    QStringList labels;
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::weeklyClearing(*w.session, kToday, [&](const QString& t) { labels << t; }),
              RunEnd::Ended);

    // Each week takes the value of the week before it: Week12 gets the 11 of Week11, Week02 the 1
    // of Week01, and Week01 starts at 0. The old values must be read before they are overwritten;
    // moving field by field upward from Week01 would carry its 1 all the way to Week12.
    EXPECT_EQ(w.history(1, "Week12"), 11);
    EXPECT_EQ(w.history(1, "Week02"), 1);
    EXPECT_EQ(w.history(1, "Week01"), 0);
    // The unit fields start at 100 plus the week number, so 111 can only have come from
    // Units_Week11 and not from the quantity fields.
    EXPECT_EQ(w.history(1, "Units_Week12"), 111);
    EXPECT_EQ(w.history(1, "Units_Week01"), 0);
    EXPECT_EQ(w.history(1, "Broken_Units_WTD"), 0);
    EXPECT_EQ(w.history(1, "Broken_Units_MTD"), 7); // month and year fields stay
    EXPECT_EQ(w.history(1, "Sales_YTD"), 7);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_WTD + Cost_WTD FROM Salesman_Sales_History")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_MTD FROM Salesman_Sales_History")), 10);
    // The run date is kept twice, as month/day/year text in the options table and as a date in the
    // session's settings. Both must be set, as the seven-day check goes by the settings.
    EXPECT_EQ(w.option207(), QStringLiteral("03/18/2024"));
    EXPECT_EQ(w.session->settings.lastWeeklyUpdate, kToday);

    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("WEEKLY UPDATE\r\n\r\nAre You Sure ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Weekly Update"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Weekly totals have been cleared."));
    EXPECT_EQ(shown[1].title, programTitle());
    // value(0) gives an empty string when no label came, so the check fails without reading past
    // the end of the list.
    EXPECT_EQ(labels.value(0), QStringLiteral("Processing Occurring ... "));
    EXPECT_TRUE(labels.contains(QStringLiteral("Saving Inventory ... ")));
    EXPECT_GT(w.ui.progressCalls(), 0);

    // Items 1 and 3 (negative) by quantity, 4 by units; 2 has nothing on hand.
    auto store = w.store();
    // The order by item number is what ties the row indexes below to items 1, 3 and 4.
    const auto rows =
        store->rows(QStringLiteral("SELECT Item_Number, DateCreated, Description, Description50, "
                                   "Inventory_Onhand, Pack, AvgCost FROM Item_InventoryHistory "
                                   "WHERE InvCode = 'W' ORDER BY Item_Number"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Item_Number")).toInt(), 1);
    EXPECT_EQ(rows[1].value(QStringLiteral("Inventory_Onhand")).toDouble(), -2);
    EXPECT_EQ(rows[2].value(QStringLiteral("Item_Number")).toInt(), 4);
    EXPECT_EQ(rows[0].value(QStringLiteral("DateCreated")).toString(), QStringLiteral("2024-03-18"));
    // The short field keeps the first 30 characters, which end inside the word LONGER, while
    // Description50 holds all 44.
    EXPECT_EQ(rows[0].value(QStringLiteral("Description")).toString(),
              QStringLiteral("ITEM 1 WITH A DESCRIPTION LONG"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Description50")).toString(),
              QStringLiteral("ITEM 1 WITH A DESCRIPTION LONGER THAN THIRTY"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Pack")).toInt(), 24);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("AvgCost")).toDouble(), 1.4);
}

TEST(WeeklyClearing, RunsAtMostOnceInSevenDaysAndOnlyWhenConfirmed)
{
    const struct {
        const char* what;
        int daysSinceLast;
        Answer answer;
        bool runs;
    } cases[] = {
        {"six days after the last run", 6, Answer::Yes, false},
        {"the same weekday a week later", 7, Answer::Yes, true},
        {"No to the question", 30, Answer::No, false},
    };
    for (const auto& c : cases) {
        ClearingWorld w;
        // With today at 18 March, six days back is 12 March and too early, while seven days back
        // is 11 March and allowed. The gap is counted in days, not by calendar week.
        w.session->settings.lastWeeklyUpdate = kToday.addDays(-c.daysSinceLast);
        const QStringList before = w.state();
        w.ui.answer(c.answer);
        EXPECT_EQ(maintenance::weeklyClearing(*w.session, kToday, {}),
                  c.runs ? RunEnd::Ended : RunEnd::Refused)
            << c.what;
        // Works both ways: a refused run must leave the state equal, and a run that went ahead
        // must have changed it.
        EXPECT_EQ(w.state() == before, !c.runs) << c.what;
        if (c.runs || c.answer == Answer::No) continue;
        const auto shown = w.ui.messages();
        // The question comes before the date check, so even a run that is too early shows two
        // messages: the question, then the refusal.
        ASSERT_EQ(shown.size(), 2u) << c.what;
        // Only the six-day case gets this far, so the date named is its last run, 12 March 2024.
        EXPECT_EQ(shown[1].text, QStringLiteral("Weekly Update Cannot Be Run. Last Run Date: ") +
                                     value::formatDate(kToday.addDays(-6), QStringLiteral("Short Date")));
        EXPECT_EQ(shown[1].title, QStringLiteral("Weekly Update"));
    }
}

TEST(WeeklyClearing, ASecondSnapshotOnOneDateIsRefusedAndTheRunGoesOn)
{
    ClearingWorld w;
    w.session->settings.invHistoryDbPresent = true;
    weekly(w);
    // Without this the second run would be refused by the seven-day check and never reach the
    // snapshot. Only the session's copy of the date is emptied.
    w.session->settings.lastWeeklyUpdate = {}; // as when the run date was not kept
    w.ui.clear();
    EXPECT_EQ(weekly(w), RunEnd::Ended);
    // Still three rows, not six: the refusal concerns the snapshot alone, and the roll goes ahead.
    EXPECT_EQ(w.snapshotRows(QStringLiteral("W")), 3);
    EXPECT_EQ(w.history(1, "Week12"), 10); // shifted twice
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Existing weekly 'saved' inventory found under date: 03/18/2024\r\n\r\n"
                             "Inventory will not be saved twice under the same date."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Inventory Save"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Weekly totals have been cleared."));
}

TEST(WeeklyClearing, AFailureAfterTheRollLeavesHistorySnapshotAndRunDateAsTheyWere)
{
    ClearingWorld w;
    w.session->settings.invHistoryDbPresent = true;
    const QStringList before = w.state();
    // The write of the run date is made to fail. As that is the last step, the roll and the
    // snapshot have already been done by then, and the test shows that both are undone.
    test::failWrites(w.main(), QStringLiteral("Options_Other"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.ID_Number = 207"));
    EXPECT_EQ(weekly(w), RunEnd::Ended);
    EXPECT_EQ(w.state(), before);
    // The session's date may be set only once the run has succeeded; set earlier, it would block a
    // second try for seven days.
    EXPECT_FALSE(w.session->settings.lastWeeklyUpdate.isValid());
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(lastMessage(w), QStringLiteral("An error occurred during processing."));
    EXPECT_TRUE(w.ui.messages().back().title.startsWith(QStringLiteral("Error: ")));
}

TEST(WeeklyClearing, AStoreFromAnOlderInstallationGainsItsNewerFieldsOnce)
{
    ClearingWorld w;
    w.session->settings.invHistoryDbPresent = true;
    {
        // Builds the store's table without Description50, AvgCost and Control_Time, which other
        // tests here read from it. The block lets go of the store before the runs begin.
        auto store = w.store();
        store->execute(QStringLiteral("DROP TABLE Item_InventoryHistory"));
        store->createTable(
            db::TableDef{QStringLiteral("Item_InventoryHistory"),
                         {data::textField("InvCode", 1), data::typedField("DateCreated", db::FieldType::Date),
                          data::typedField("Item_Number", db::FieldType::Long),
                          data::typedField("Sales_Category", db::FieldType::Integer),
                          data::textField("Description", 30), data::typedField("Pack", db::FieldType::Long),
                          data::typedField("Inventory_Onhand", db::FieldType::Double),
                          data::typedField("Inventory_UnitsOnHand", db::FieldType::Double),
                          data::typedField("BaseCost", db::FieldType::Currency),
                          data::typedField("NetCost", db::FieldType::Currency),
                          data::typedField("Invoice_Cost", db::FieldType::Double)},
                         {}});
    }
    weekly(w);
    w.session->settings.lastWeeklyUpdate = {};
    weekly(w);
    QStringList texts;
    for (const auto& m : w.ui.messages())
        texts << m.text;
    // The messages are not cleared between the two runs, so a count of 1 means the first run added
    // the fields and the second found them there.
    EXPECT_EQ(texts.count(QStringLiteral("New Inventory Save Fields Have Been Created (1)")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("New Inventory Save Fields Have Been Created (2)")), 1);
    EXPECT_EQ(w.snapshotRows(QStringLiteral("W")), 3);
}

TEST(MonthlyClearing, SetsTheMonthsOpeningStockAndEmptiesTheMonthFigures)
{
    ClearingWorld w;
    w.session->settings.invHistoryDbPresent = true;
    // The third argument asks for compaction first; the two callbacks take the labels of the run
    // and of the compaction. Unlike the weekly run, this one asks no question, so no answer is
    // queued.
    maintenance::monthlyClearing(*w.session, kToday, false, {}, {});
    // Month_Begin takes the item's quantity on hand as it is, negative stock included.
    EXPECT_EQ(w.history(1, "Month_Begin"), 5);
    EXPECT_EQ(w.history(3, "Month_Begin"), -2);
    for (const char* f : {"Sales_MTD", "Cost_MTD", "Month_Sales", "Month_Returns", "Month_Receipts",
                          "Month_Adjustments", "Broken_Units_MTD"})
        EXPECT_EQ(w.history(1, f), 0) << f;
    EXPECT_EQ(w.history(9, "Month_Begin"), 7); // the item is gone: its row stays as it was
    EXPECT_EQ(w.history(9, "Sales_MTD"), 7);
    EXPECT_EQ(w.history(1, "Week01"), 1);
    EXPECT_EQ(w.history(1, "Sales_YTD"), 7);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_MTD + Cost_MTD FROM Salesman_Sales_History")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_MTD + Cost_MTD FROM Cust_Sales_History")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT SUM(TaxMTD) FROM TaxRates")), 0);
    // Checks two fields in one number: a quarter figure of 2 and a year figure of 3 give 2 * 10 +
    // 3 = 23. MIN makes a row that was emptied by mistake show up as a lower number. The quarterly
    // and yearly tests use the same form.
    EXPECT_EQ(w.number(QStringLiteral("SELECT MIN(TaxQTD * 10 + TaxYTD) FROM TaxRates")), 23);
    EXPECT_EQ(w.snapshotRows(QStringLiteral("M")), 3);
    EXPECT_EQ(lastMessage(w), QStringLiteral("Monthly totals have been cleared."));
}

// On SQLite the snapshot goes into its store before the run commits, and gets its control time with
// the run: one left without it by a run stopped halfway is written anew, whole, by the next run.
TEST(MonthlyClearing, ASnapshotLeftByARunStoppedHalfwayIsWrittenAnewWhole)
{
    if (test::onServer()) GTEST_SKIP() << "on a server the snapshot is written in the run's transaction";
    ClearingWorld w;
    w.session->settings.invHistoryDbPresent = true;
    // One row without a control time is enough to make the whole snapshot of that code and date
    // count as unfinished. Item 99 must go, and item 1 must be written anew with 5 on hand
    // although its row with 77 has a control time.
    w.store()->execute(QStringLiteral("INSERT INTO Item_InventoryHistory (InvCode, DateCreated, Item_Number, "
                                      "Inventory_Onhand, Control_Time) VALUES ('M', '2024-03-18', 99, 1, NULL), "
                                      "('M', '2024-03-18', 1, 77, '2024-03-18 08:00:00')"));
    maintenance::monthlyClearing(*w.session, kToday, false, {}, {});
    EXPECT_EQ(lastMessage(w), QStringLiteral("Monthly totals have been cleared."));
    EXPECT_EQ(w.ui.messages().size(), 1u) << "no refusal of a second snapshot";
    auto store = w.store();
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT COUNT(*) FROM Item_InventoryHistory WHERE InvCode = 'M' "
                                           "AND Control_Time IS NOT NULL"))
                  .toInt(),
              3);
    EXPECT_EQ(w.snapshotRows(QStringLiteral("M")), 3);
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT Inventory_Onhand FROM Item_InventoryHistory "
                                           "WHERE InvCode = 'M' AND Item_Number = 1"))
                  .toDouble(),
              5);

    // Saved with its run, it is not saved twice.
    w.ui.clear();
    // No seven-day rule applies here: a second run on the same day goes ahead, and only its
    // snapshot is refused.
    maintenance::monthlyClearing(*w.session, kToday, false, {}, {});
    EXPECT_EQ(w.snapshotRows(QStringLiteral("M")), 3);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Inventory Save"));
}

TEST(MonthlyClearing, CompactsFirstWhenAskedAndALeftOverWorkFileOnlyStopsTheCompaction)
{
    ClearingWorld w;
    if (w.main().onServer()) GTEST_SKIP() << "a server database is compacted in place, without a work file";
    maintenance::monthlyClearing(*w.session, kToday, true, {}, {});
    // A compaction that succeeds says nothing; the only message is the one that ends the run.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(lastMessage(w), QStringLiteral("Monthly totals have been cleared."));
    EXPECT_FALSE(QFile::exists(w.dataFolder() + QStringLiteral("db1.mdb")));
    EXPECT_EQ(w.history(1, "Month_Begin"), 5);

    // The name is in capitals while the message gives db1.mdb, so the check for a left-over file
    // must find it whatever its case.
    w.touch(QStringLiteral("DB1.MDB"), QStringLiteral("left behind"));
    w.addHistory(10);
    w.ui.clear();
    QStringList compactLabels;
    maintenance::monthlyClearing(*w.session, kToday, true, {}, [&](const QString& t) { compactLabels << t; });
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Compact process could not proceed. File db1.mdb already exists."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Compact Database File ERROR: 3204"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Monthly totals have been cleared."));
    // The compaction label is given even when the left-over file then stops the compaction.
    EXPECT_EQ(compactLabels, QStringList{QStringLiteral("Compacting the database ... please wait")});
    EXPECT_EQ(w.history(10, "Sales_MTD"), 7); // item 10 is no item: its history stays
}

TEST(QuarterlyUpdate, KeepsTheQuarterEndingStockAndStartsTheQuartersTaxAfresh)
{
    ClearingWorld w;
    maintenance::quarterlyUpdate(*w.session, {});
    EXPECT_EQ(w.number(QStringLiteral("SELECT Inventory_Quarterly FROM Inventory WHERE Item_Number = 3")),
              -2);
    // Item 4 has stock in units only, so 0 shows that the quarterly figure is taken from the
    // quantity and leaves loose units out.
    EXPECT_EQ(w.number(QStringLiteral("SELECT Inventory_Quarterly FROM Inventory WHERE Item_Number = 4")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT SUM(TaxQTD) FROM TaxRates")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT MIN(TaxMTD * 10 + TaxYTD) FROM TaxRates")), 13);
    EXPECT_EQ(w.history(1, "Week01"), 1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Quarterly inventory levels have been copied."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Quarterly Update"));
}

TEST(YearlyClearing, KeepsTheYearsQuantityAsLastYearsAndEmptiesTheYearFigures)
{
    ClearingWorld w;
    // 40 differs from the 7 in the other year fields, so finding it in Units_Last_Year proves the
    // copy. The copy must come before the emptying, or last year's figure would be 0.
    w.main().execute(QStringLiteral("UPDATE Inventory_History SET Units_Ytd = 40 WHERE Item_Number = 1"));
    maintenance::yearlyClearing(*w.session, {});
    EXPECT_EQ(w.history(1, "Units_Last_Year"), 40);
    for (const char* f : {"Units_Ytd", "Sales_YTD", "Cost_YTD", "Broken_Units_YTD"})
        EXPECT_EQ(w.history(1, f), 0) << f;
    EXPECT_EQ(w.history(1, "Sales_MTD"), 7);
    EXPECT_EQ(w.history(1, "Week01"), 1);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_YTD + Cost_YTD FROM Cust_Sales_History")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_YTD + Cost_YTD FROM Salesman_Sales_History")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT Sales_MTD FROM Cust_Sales_History")), 10);
    EXPECT_EQ(w.number(QStringLiteral("SELECT SUM(TaxYTD) FROM TaxRates")), 0);
    EXPECT_EQ(w.number(QStringLiteral("SELECT MIN(TaxMTD * 10 + TaxQTD) FROM TaxRates")), 12);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Yearly totals have been cleared"));
    EXPECT_EQ(w.ui.messages()[0].title, programTitle());
}

TEST(ClearingRuns, AnotherWorkstationInTheDatabaseStopsEveryRunBeforeItChangesAnything)
{
    const struct {
        const char* run;
        std::function<void(ClearingWorld&)> start;
    } runs[] = {
        {"weekly", [](ClearingWorld& w) { weekly(w); }},
        {"monthly",
         [](ClearingWorld& w) { maintenance::monthlyClearing(*w.session, kToday, false, {}, {}); }},
        {"quarterly", [](ClearingWorld& w) { maintenance::quarterlyUpdate(*w.session, {}); }},
        {"yearly", [](ClearingWorld& w) { maintenance::yearlyClearing(*w.session, {}); }},
    };
    for (const auto& r : runs) {
        ClearingWorld w;
        w.session->settings.invHistoryDbPresent = true;
        const QStringList before = w.state();
        // Keeps the database open elsewhere for the length of the run. It is stopped before the
        // state is read again, so the comparison runs without it.
        auto other = test::otherWorkstation(w.mainDbPath());
        r.start(w);
        test::stop(*other);
        EXPECT_EQ(w.state(), before) << r.run;
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty()) << r.run;
        // Looks at the last message and not at a count, because the weekly run has already asked
        // its question by then while the others have not.
        EXPECT_EQ(shown.back().title, QStringLiteral("Sharing violation - file in use")) << r.run;
        EXPECT_TRUE(shown.back().text.startsWith(posting::exclusiveUseText() + QStringLiteral("\r\r")))
            << r.run;
        // A run gives up its own connection to ask for sole use, so a refused run has to open it
        // again or the session could not go on working.
        EXPECT_TRUE(w.main().first(QStringLiteral("SELECT 1 AS n")).has_value())
            << "the workstation's own open is back";
    }
}

} // namespace
} // namespace kx
