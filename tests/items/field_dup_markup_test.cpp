/*
 * Tests three price jobs: storing markups on items, working out prices from stored markups, and
 * setting item prices together with expanded prices. The price calculation is first checked alone
 * on a row in memory, then through the job that writes the results. The job tests also pin down
 * which rows count as changed, whether the date of last change moves, and that a refused write
 * undoes the whole run.
 */
#include "field_dup_fixture.h"
#include "items/field_dup_markup.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using FieldDupMarkup = test::FieldDupWorld;

TEST_F(FieldDupMarkup, SetWritesTheTickedLevelsOnlyWithoutADate)
{
    installRollback();
    // Levels 2 and 3 start with values so that both outcomes show: level 2 is not ticked and must
    // keep 7, while level 3 must lose its percent flag.
    item(1, "COLA", {{"Price1", 1.5}, {"P02MU", 7.0}, {"P03PCT", -1}});
    items::MarkupSetRun run;
    // The key is the level; the flag tells a percentage (true) from an amount (false) and ends up
    // in the PCT column as nonzero or 0. Markups are rounded to two places, so 12.345 is stored as
    // 12.35.
    run.ticked = {{1, {QStringLiteral("25"), true}},
                  {3, {QStringLiteral("1.5"), false}},
                  {5, {QStringLiteral("12.345"), true}}};
    const auto out = items::runMarkupSet(w.main(), run, context());
    EXPECT_EQ(out.changed, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P01MU").toDouble(), 25);
    EXPECT_NE(test::itemField(w, 1, "P01PCT").toInt(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P03MU").toDouble(), 1.5);
    EXPECT_EQ(test::itemField(w, 1, "P03PCT").toInt(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P05MU").toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "P02MU").toDouble(), 7.0);
    EXPECT_EQ(test::itemField(w, 1, "Date_LastChange").toDate(), QDate());
    auto rb = db::Database::open(rollbackPath());
    const auto set = items::rollbackSet(*rb, items::RollbackKind::Price, out.stamp);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].value(QStringLiteral("Control_Origin")).toString(), QStringLiteral("MU"));
}

TEST(FieldDupMarkupPrices, ALevelGivesItsPriceOrKeepsTheOldOne)
{
    // A nonzero percent makes the amount a percentage; 0 or Null makes it a sum added to the cost.
    // notGp matters only for percentages: true adds the percentage to the cost, false takes it as
    // the profit's share of the price.
    struct Case {
        double cost;
        QVariant amount, percent;
        bool notGp;
        double want; // price 1, which starts at 5
        bool refused;
    };
    // Cost 10 at 20 percent gives 10 / (1 - 0.20) = 12.5 as a share of the price, but 10 * 1.20 =
    // 12 on cost. Adding 1.25 gives 11.25 either way. A percentage of cost 0, a markup of 0 or
    // Null, and a price of exactly 0 (3 - 3) quietly keep the old 5. A negative price (3 - 4) or a
    // share of 100 percent or more keeps it too, but is reported as refused. On cost, 120 percent
    // is fine: 22.
    const Case cases[] = {
        {10, 20.0, -1, false, 12.5, false},   {10, 20.0, -1, true, 12.0, false},
        {10, 1.25, 0, false, 11.25, false},   {10, 1.25, QVariant(), true, 11.25, false},
        {1, 30.0, -1, false, 1.43, false},    {0.99, 10.0, -1, true, 1.09, false},
        {1, 10.05, -1, true, 1.10, false},    {0, 20.0, -1, false, 5, false},
        {0, 3.0, 0, false, 3, false},         {10, 0.0, -1, false, 5, false},
        {10, QVariant(), 0, false, 5, false}, {3, -3.0, 0, false, 5, false},
        {10, 120.0, -1, false, 5, true},      {10, 100.0, -1, false, 5, true},
        {3, -4.0, 0, false, 5, true},         {10, 120.0, -1, true, 22, false},
    };
    for (const Case& c : cases) {
        // The two costs differ so that a wrong choice shows: the first option is false here, which
        // takes BaseCost, and a price built on 99 would match no case.
        db::Row item{{"Item_Number", 1}, {"NetCost", 99.0}, {"BaseCost", c.cost}};
        for (int level = 1; level <= 6; ++level) {
            item.set(QStringLiteral("Price%1").arg(level), 5.0);
            // Levels 2 to 6 have a markup of 0, so they keep their price and P1 is the only level
            // that can be refused.
            item.set(QStringLiteral("P0%1MU").arg(level), level == 1 ? c.amount : QVariant(0.0));
            item.set(QStringLiteral("P0%1PCT").arg(level), c.percent);
        }
        const auto out = items::pricesFromMarkups(item, {false, c.notGp});
        const QString what = QStringLiteral("cost %1 level %2").arg(c.cost).arg(c.amount.toString());
        EXPECT_NEAR(out.prices[0].toDouble(), c.want, 1e-9) << what.toStdString();
        EXPECT_EQ(out.refused, c.refused ? QStringList{"P1"} : QStringList()) << what.toStdString();
        EXPECT_DOUBLE_EQ(out.prices[5].toDouble(), 5.0);
    }
}

TEST_F(FieldDupMarkup, PricesFromMarkupsGoOverEveryItemAndTellThePricesKept)
{
    installRollback();
    // The first option is true in this run, so NetCost counts: 10 / 0.80 = 12.5, where BaseCost
    // would give 10. Level 2 asks for a 120 percent share, which is refused, so its price stays at
    // 2.
    item(1, "BREAD",
         {{"NetCost", 10.0},
          {"BaseCost", 8.0},
          {"P01MU", 20.0},
          {"P01PCT", -1},
          {"P02MU", 120.0},
          {"P02PCT", -1},
          {"Price1", 1.0},
          {"Price2", 2.0}});
    item(2, "APPLES", {{"NetCost", 4.0}, {"P01MU", 0.0}, {"Price1", 3.0}});
    item(3, "CHEESE",
         {{"NetCost", 1.0}, {"P03MU", 1.25}, {"P03PCT", 0}, {"Price3", QVariant()}, {"Price4", QVariant()}});
    std::vector<QString> shown;
    items::DupRunContext c = context();
    c.progress = [&](const QString& text, long long) {
        if (text.contains(QLatin1Char(':'))) shown.push_back(text); // not the roll-back lines
    };
    const auto out = items::runPricesFromMarkups(w.main(), {}, {true, false}, c);
    // The count is of items gone over, not of prices changed: item 2 has no markup and keeps its
    // price, but is counted and also has a row in the roll-back set.
    EXPECT_EQ(out.count, 3);
    EXPECT_EQ(items::markupCalcCompleteText(out.count),
              QStringLiteral("Processing Complete. Total Items Updated: 3"));
    EXPECT_EQ(out.kept, QStringList{"1 BREAD: P2"});
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 3, "Price3").toDouble(), 2.25);
    EXPECT_TRUE(test::itemField(w, 3, "Price4").isNull()) << "a kept empty price stays empty";
    EXPECT_EQ(test::itemField(w, 1, "Date_LastChange").toDate(), QDate());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), QStringLiteral("2: APPLES")) << "description order";
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 3);

    // Item 3's prices change too, so that its row is written (a row that holds its prices is not).
    w.main().execute(QStringLiteral("UPDATE Inventory SET NetCost = 20 WHERE Item_Number IN (1, 3)"));
    // With the new cost item 1 would go to 20 / 0.80 = 25. The refusal at item 3 must leave it at
    // 12.5 and add nothing to the three roll-back rows already kept.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 3"));
    EXPECT_THROW(items::runPricesFromMarkups(w.main(), {}, {true, false}, context()), Error);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 12.5) << "a failure changes nothing";
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 3);
}

TEST_F(FieldDupMarkup, ExpandedPricesChangeOnlyExistingRows)
{
    // Item 2 gets no expanded row and item 3 lies beyond the sequence limit of 50 used below, so
    // only item 1 can have its expanded price changed.
    item(1, "COLA", {{"Sequence", 10}, {"Price1", 1.0}, {"Price2", 2.0}});
    item(2, "WATER", {{"Sequence", 20}, {"Price1", 1.0}});
    item(3, "JUICE", {{"Sequence", 99}, {"Price1", 1.0}});
    const auto expanded = [&](int n, double p10) {
        w.main().insert(QStringLiteral("Inventory_ExpandPrice"),
                        {{"Item_Number", n}, {"Price10", p10}, {"Price11", 0.5}});
    };
    expanded(1, 9.0);
    expanded(3, 9.0);
    const auto price10 = [&](int n) {
        return w.main().scalar(
            QStringLiteral("SELECT Price10 FROM Inventory_ExpandPrice WHERE Item_Number = :n"),
            {{QStringLiteral(":n"), n}});
    };
    items::ExpandedSetRun run;
    run.selection.sortTo = 50;
    // The keys run over two tables: 0 is Price1 and 3 is Price4 on the item, 4 is Price10 and 5 is
    // Price11 on the expanded row. The text 1.005 must become 1.01 although the nearest double
    // lies just below 1.005, so plain binary rounding would give 1.00.
    run.ticked = {{4, QStringLiteral("1.005")}};
    auto out = items::runExpandedSet(w.main(), run, context(false));
    // Only an expanded price is ticked, so no item row is written and the item's date of last
    // change stays empty.
    EXPECT_EQ(out.items, 0);
    EXPECT_EQ(out.expanded, 1);
    EXPECT_DOUBLE_EQ(price10(1).toDouble(), 1.01);
    EXPECT_DOUBLE_EQ(price10(3).toDouble(), 9.0) << "outside the selection";
    EXPECT_FALSE(price10(2).isValid()) << "no row is made";
    EXPECT_EQ(test::itemField(w, 1, "Date_LastChange").toDate(), QDate());

    run.selection.price1 = 1.0; // the item statement moves them out of it, after their expanded prices
    // Text that is no number is stored as 0, as Price4 shows, and does not stop the run. Item
    // prices are ticked this time, so the items written also get the run's day as their date of
    // last change.
    run.ticked = {{0, QStringLiteral("-2.345")}, {3, QStringLiteral("abc")}, {5, QStringLiteral("3")}};
    out = items::runExpandedSet(w.main(), run, context(false));
    EXPECT_EQ(out.items, 2);
    EXPECT_EQ(out.expanded, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), -2.35);
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price4").toDouble(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price2").toDouble(), 2.0);
    EXPECT_EQ(test::itemField(w, 2, "Date_LastChange").toDate(), QDate(2004, 3, 5));
    EXPECT_DOUBLE_EQ(w.main()
                         .scalar(QStringLiteral("SELECT Price11 FROM Inventory_ExpandPrice "
                                                "WHERE Item_Number = 1"))
                         .toDouble(),
                     3.0);

    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 2"));
    // Both items now have Price1 at -2.35, so the old condition of 1.0 would select nothing and
    // the refused write would never be reached.
    run.selection.price1.reset();
    run.ticked = {{0, QStringLiteral("7")}, {4, QStringLiteral("7")}};
    EXPECT_THROW(items::runExpandedSet(w.main(), run, context(false)), Error);
    EXPECT_DOUBLE_EQ(price10(1).toDouble(), 1.01) << "the failed item statement undoes the expanded prices";
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), -2.35);
}

} // namespace
} // namespace kx
