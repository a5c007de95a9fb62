/*
 * Checks the two halves of deleting an item: confirmItemDeletion, which refuses or asks and only
 * reports the decision, and deleteItemRows, which clears the item from its tables without asking.
 * The parameterized test scripts the answers, runs the confirmation and deletes only when it
 * returned true, as a caller has to. The plain tests call the deletion directly to check its
 * reach, its all-or-nothing behaviour and what a later item under the same number inherits. Nearly
 * all start from item 5 having a row in each table of one shared list.
 */
#include "items/item_deletion.h"
#include "items_fixture.h"
#include "pricing/promotion_sources.h"
#include "support/builders.h"

#include <gtest/gtest.h>

#include <functional>

namespace kx
{
namespace
{

// Serves both to seed the rows and to check that they are gone, so a table missing here is neither
// filled nor verified. Each one must accept a row that gives nothing but Item_Number.
const QStringList kItemTables = {
    QStringLiteral("Inventory_Promotion"),
    QStringLiteral("Inventory_Specials"),
    QStringLiteral("Inventory_Components"),
    QStringLiteral("Inventory_Xref"),
    QStringLiteral("Inventory_History"),
    QStringLiteral("Inventory"),
    QStringLiteral("Inventory_QtyDiscounts"),
    QStringLiteral("Inventory_ExpandPrice"),
    QStringLiteral("Inventory_Futures"),
    QStringLiteral("Inventory_UPC_Alias"),
    QStringLiteral("Inventory_CalculationFormulas"),
    QStringLiteral("Inventory_DepositState"),
    QStringLiteral("Inventory_ExcludeState"),
    QStringLiteral("Inventory_ExcludeZip"),
    QStringLiteral("Inventory_Message"),
    QStringLiteral("Inventory_OpenPromo"),
    QStringLiteral("Inventory_Prebooks"),
    QStringLiteral("Inventory_PM_Money"),
    QStringLiteral("Inventory_Salesman"),
    QStringLiteral("Inventory_SpecialsX"),
    QStringLiteral("Inventory_Stamped"),
    QStringLiteral("Inventory_Substututes"),
    QStringLiteral("Inventory_GL"),
    QStringLiteral("Cust_SpecialsX"),
};

// A table name cannot be bound as a parameter, so it is put into the text; callers pass only names
// fixed in this file. The item number is bound.
int rowsOf(test::TestWorld& w, const QString& table, std::int32_t item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Item_Number = :i").arg(table),
                {{QStringLiteral(":i"), item}})
        .toInt();
}

// Item 5 with a row in every table that hangs on an item (its special long ended), and item 9 naming
// it as its substitute.
void itemEverywhere(test::TestWorld& w)
{
    // In Inventory_Components item 5 is the owner here, not the component, so this row does not
    // set off the component refusal.
    for (const QString& t : kItemTables)
        w.main().insert(t, {{QStringLiteral("Item_Number"), 5}});
    // A special without an end date counts as current and would add a question to every case, so
    // the seeded one gets a date well before the test's day of 10 June 2024.
    w.main().execute(QStringLiteral("UPDATE Inventory_Specials SET End_Date = :d"),
                     {{QStringLiteral(":d"), QDate(2024, 1, 31)}});
    test::addItem(w, 9);
    // This row belongs to item 9 and mentions 5 only as the substitute, so a deletion by
    // Item_Number alone would miss it.
    w.main().insert(QStringLiteral("Inventory_Substututes"),
                    {{QStringLiteral("Item_Number"), 9}, {QStringLiteral("Item_Number_Substitute"), 5}});
}

// One path through the confirmation. The number of titles is also the number of boxes expected, so
// an extra or a missing question fails the case.
struct Case {
    const char* name;
    // May be empty, in which case the seeded rows are used as they are.
    std::function<void(test::TestWorld&)> setup;
    // Handed straight to the confirmation, which is why no case has to store a stock level.
    double onHand;
    std::vector<Answer> answers;
    std::vector<const char*> titles; // of every box shown, in order
    const char* lastText;            // the start of the last box's text
    bool deleted;
};

class ItemDeletion : public ::testing::TestWithParam<Case>
{
};

TEST_P(ItemDeletion, AsksInOrderAndDeletesOnlyOnYes)
{
    const Case& c = GetParam();
    test::TestWorld w;
    itemEverywhere(w);
    // Has to follow the seeding: several setups update rows of item 5, and an UPDATE that finds no
    // row changes nothing.
    if (c.setup) c.setup(w);
    for (Answer a : c.answers)
        w.ui.answer(a);
    // The day is passed in, so the cases about specials do not depend on when the test runs.
    const bool ok = items::confirmItemDeletion(w.main(), w.ui, 5, c.onHand, QDate(2024, 6, 10));
    if (ok) items::deleteItemRows(w.main(), 5);
    EXPECT_EQ(ok, c.deleted);
    const auto shown = w.ui.messages();
    // Stops the test on a mismatch, because the loop below indexes titles by box and the last text
    // is read from back().
    ASSERT_EQ(shown.size(), c.titles.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].title, QString::fromLatin1(c.titles[i])) << i;
    EXPECT_TRUE(shown.back().text.startsWith(QString::fromLatin1(c.lastText)))
        << shown.back().text.toStdString();
    // Every Yes/No box must default to No, so that a reflexive Enter keeps the item.
    for (const auto& s : shown) {
        if (s.buttons == Buttons::YesNo) {
            EXPECT_EQ(s.defaultAnswer, Answer::No);
        }
    }
    // Two tables are enough to tell deleted from kept; the full list is checked in
    // ItemDeletionRows.
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory"), 5), c.deleted ? 0 : 1);
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory_GL"), 5), c.deleted ? 0 : 1);
    EXPECT_EQ(w.ui.unscripted(), 0);
}

void onOrder(test::TestWorld& w)
{
    test::addOrderLine(w.main(), 1, 1, 5, 1);
}
void withYtd(test::TestWorld& w)
{
    w.main().execute(QStringLiteral("UPDATE Inventory_History SET Sales_YTD = 3 WHERE Item_Number = 5"));
}
// Makes item 5 a part of item 40 and adds year-to-date sales, so that questions come before the
// refusal.
void component(test::TestWorld& w)
{
    withYtd(w);
    w.main().insert(QStringLiteral("Inventory_Components"),
                    {{QStringLiteral("Item_Number"), 40}, {QStringLiteral("Component_Number"), 5}});
}
// The end day itself still counts: with the day at 10 June, an end on the 10th asks and one on the
// 9th does not. A null date stands for a special without an end, which asks too.
void specialEnding(const QDate& d, test::TestWorld& w)
{
    w.main().execute(QStringLiteral("UPDATE Inventory_Specials SET End_Date = :d WHERE Item_Number = 5"),
                     {{QStringLiteral(":d"), d}});
}

const char* const kConfirm = "Confirm Item Delete";
const char* const kRefused = "Item Delete Not Allowed";

// Together the cases fix the order of the steps. A pending order line refuses before anything is
// asked; year-to-date sales are asked about before stock on hand; the component refusal follows
// both; the final question comes last. A No ends the run at once, so NoAtYtdEnds shows one box
// although 2 are on hand.
INSTANTIATE_TEST_SUITE_P(
    Steps, ItemDeletion,
    ::testing::Values(
        Case{"OrderLineRefusesFirst",
             [](test::TestWorld& w) {
                 // Sales and a stock of 4 would each raise a question, so a single refusal box
                 // proves that the order check runs ahead of them.
                 onOrder(w);
                 withYtd(w);
             },
             4,
             {},
             {kRefused},
             "There are orders pending which contain this item.\r\nItem can not be deleted!",
             false},
        Case{"PendingRouteTransferRefuses",
             [](test::TestWorld& w) {
                 w.main().insert(QStringLiteral("Route_Transfers"),
                                 {{QStringLiteral("Item_Number"), 5}, {QStringLiteral("Qty"), 2.0}});
             },
             0,
             {},
             {kRefused},
             "There are route transfers pending which contain this item.\r\nItem can not be deleted!",
             false},
        Case{"NothingToWarnAboutAsksOnce",
             {},
             0,
             {Answer::Yes},
             {kConfirm},
             "Are you sure that you want to delete this item?",
             true},
        Case{"NoAtTheLastQuestionKeepsEverything", {}, 0, {Answer::No}, {kConfirm}, "Are you sure", false},
        Case{"YtdThenOnHandThenFinal",
             withYtd,
             2,
             {Answer::Yes, Answer::Yes, Answer::Yes},
             {kConfirm, kConfirm, kConfirm},
             "Are you sure",
             true},
        Case{"NoAtYtdEnds",
             withYtd,
             2,
             {Answer::No},
             {kConfirm},
             "This item has YTD sales activity.\r\nDo you still want to delete this item?",
             false},
        Case{"NoAtOnHandEnds",
             {},
             2,
             {Answer::No},
             {kConfirm},
             "This item has an on hand inventory level > 0.",
             false},
        Case{"ComponentRefusedAfterTheQuestions",
             component,
             2,
             {Answer::Yes, Answer::Yes},
             {kConfirm, kConfirm, kRefused},
             "This item is a component of item #40\r\nThis item can not be deleted!",
             false},
        Case{"SpecialEndingTodayAsks",
             [](test::TestWorld& w) { specialEnding(QDate(2024, 6, 10), w); },
             0,
             {Answer::Yes, Answer::Yes},
             {kConfirm, kConfirm},
             "Are you sure",
             true},
        Case{"NoAtCurrentSpecialEnds",
             [](test::TestWorld& w) { specialEnding(QDate(2024, 7, 1), w); },
             0,
             {Answer::No},
             {kConfirm},
             "This item is part of a current special.",
             false},
        Case{"SpecialWithoutEndCounts",
             [](test::TestWorld& w) { specialEnding(QDate(), w); },
             0,
             {Answer::No},
             {kConfirm},
             "This item is part of a current special.",
             false},
        Case{"PastSpecialAsksNothing",
             [](test::TestWorld& w) { specialEnding(QDate(2024, 6, 9), w); },
             0,
             {Answer::Yes},
             {kConfirm},
             "Are you sure",
             true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(ItemDeletionRows, SuccessLeavesNoRowOfTheItemAnywhere)
{
    test::TestWorld w;
    itemEverywhere(w);
    // Item 6 is the bystander: its accounts row must survive a deletion that empties the same
    // table of item 5.
    test::addItem(w, 6);
    w.main().insert(QStringLiteral("Inventory_GL"), {{QStringLiteral("Item_Number"), 6}});
    items::deleteItemRows(w.main(), 5);
    for (const QString& t : kItemTables)
        EXPECT_EQ(rowsOf(w, t, 5), 0) << t.toStdString();
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Substututes "
                                         "WHERE Item_Number_Substitute = 5"))
                  .toInt(),
              0);
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory_GL"), 6), 1) << "another item's accounts stay";
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory"), 9), 1);
    // The next higher item is preferred, so 6 follows 5. Above 10 there is none, and the result
    // falls back to the highest one below, 9.
    EXPECT_EQ(items::itemAfterDeletion(w.main(), 5), 6);
    EXPECT_EQ(items::itemAfterDeletion(w.main(), 10), 9);
}

TEST(ItemDeletionRows, AFailingStatementLeavesEveryRow)
{
    test::TestWorld w;
    itemEverywhere(w);
    // The fifteenth table cleared is the messages'; without it that statement fails.
    w.main().execute(QStringLiteral("DROP TABLE Inventory_Message"));
    // Fourteen tables have been cleared when the statement fails, so finding their rows again
    // shows that the deletion is undone as a whole.
    EXPECT_THROW(items::deleteItemRows(w.main(), 5), Error);
    for (const QString& t : kItemTables) {
        // The dropped table cannot be queried, so it is left out of the count.
        if (t != QLatin1String("Inventory_Message")) {
            EXPECT_EQ(rowsOf(w, t, 5), 1) << t.toStdString();
        }
    }
}

// A customer's promotion assignment goes with the item: a new item under the same number whose
// promotion reuses the old number gives that customer nothing.
TEST(ItemDeletionRows, AReaddedItemGivesTheOldCustomersNoPromotion)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
    // Used before and after the deletion with identical values, so the customer's assignment is
    // the only difference between the two lookups. The far end date keeps the promotion running
    // whenever the test is run.
    const auto promotion = [&w] {
        w.main().insert(QStringLiteral("Inventory_SpecialsX"),
                        {{QStringLiteral("Item_Number"), 5}, {QStringLiteral("Promotion_Number"), 7},
                         {QStringLiteral("Begin_Date"), QDate(2024, 1, 1)},
                         {QStringLiteral("End_Date"), QDate(2099, 12, 31)},
                         {QStringLiteral("Promo_Amt"), 0.25}});
    };
    test::addItem(w, 5);
    promotion();
    w.main().insert(QStringLiteral("Cust_SpecialsX"), {{QStringLiteral("C_Number"), 120},
                                                       {QStringLiteral("Item_Number"), 5},
                                                       {QStringLiteral("Promotion_Number"), 7}});
    pricing::PricingCustomer customer;
    customer.C_Number = 120;
    // Proves that the assignment takes effect at first; without it the final check could pass on a
    // setup that never gave a promotion.
    ASSERT_TRUE(pricing::loadLinePromotions(w.main(), customer, 5).customerPromotion);

    items::deleteItemRows(w.main(), 5);
    test::addItem(w, 5);
    promotion();
    EXPECT_EQ(rowsOf(w, QStringLiteral("Cust_SpecialsX"), 5), 0);
    EXPECT_FALSE(pricing::loadLinePromotions(w.main(), customer, 5).customerPromotion);
}

} // namespace
} // namespace kx
