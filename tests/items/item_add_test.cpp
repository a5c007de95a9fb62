/*
 * Checks how free item numbers are offered, where the search starts, and how a new item is
 * written. The number search is tested both on a plain list and on the Inventory table. The tests
 * of adding an item look at the outcome and at the two tables it writes, Inventory and
 * Inventory_History, which must change together or not at all.
 */
#include "items/item_add.h"
#include "items_fixture.h"

namespace kx
{
namespace
{

// Both ends are included, so range(21, 30) has ten numbers; from above to gives an empty list.
std::vector<std::int32_t> range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> out;
    for (std::int32_t n = from; n <= to; ++n)
        out.push_back(n);
    return out;
}

TEST(FreeItemNumbers, GapsFirstThenAboveTheHighestAtMostTen)
{
    // The search begins just after start and stops at ten numbers or at 999999. In the first case
    // the gaps 103 and 104 come first, then 106 to 113 fill up the ten.
    const struct {
        const char* proves;
        std::vector<std::int32_t> items;
        std::int32_t start;
        bool mod10;
        std::vector<std::int32_t> listed;
    } cases[] = {
        {"gaps before numbers above",
         {101, 102, 105},
         100,
         false,
         {103, 104, 106, 107, 108, 109, 110, 111, 112, 113}},
        {"start above every item", {5, 9}, 20, false, range(21, 30)},
        {"never above 999999", {}, 999995, false, range(999996, 999999)},
        {"nothing at the top", {999999}, 999999, false, {}},
        {"empty table", {}, 0, false, range(1, 10)},
        {"negative start lists from 1", {3}, -5, false, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"the start itself is never offered", {1, 2}, 2, false, range(3, 12)},
        {"gap below the start is skipped", {10, 20}, 15, false, {16, 17, 18, 19, 21, 22, 23, 24, 25, 26}},
        // With the check digit on, only 18 and 26 pass in the gap 11..29; every number tried counts.
        {"check digit in gaps only", {10, 30}, 10, true, {18}},
        {"check digit not above the highest", {1}, 1, true, range(2, 11)},
    };
    // The check digit case tries 11 to 20 and finds only 18. Those ten tries use up the limit, so
    // 26 is not reached and nothing above 30 is offered. Numbers above the highest item skip the
    // digit test, which is why 2 to 11 are all listed in the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        EXPECT_EQ(items::freeItemNumbers(c.items, c.start, c.mod10), c.listed);
        // The same expectation is then put to the overload that reads the table, in a fresh world
        // that holds only this case's items.
        test::TestWorld w;
        for (std::int32_t n : c.items)
            test::addItem(w, n);
        EXPECT_EQ(items::freeItemNumbers(w.main(), c.start, c.mod10), c.listed);
    }
}

TEST(ItemAddStart, RefreshAndTheSettingsRow)
{
    test::TestWorld w;
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("CustAdd_RangeEnd"), 100}});
    EXPECT_EQ(items::itemAddStartNumber(w.main()), 100);
    // An empty field and a missing Settings row both give 0, so the search then starts from number
    // 1.
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("CustAdd_RangeEnd"), QVariant()}});
    EXPECT_EQ(items::itemAddStartNumber(w.main()), 0);
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    EXPECT_EQ(items::itemAddStartNumber(w.main()), 0);

    EXPECT_EQ(items::refreshStart(QStringLiteral("abc")).boxText, QStringLiteral("0"));
    EXPECT_EQ(items::refreshStart(QStringLiteral("abc")).popStart, 0);
    // The fraction is dropped, and a value too large for 32 bits, such as 1E12, is capped at
    // 2147483647 and does not wrap round.
    EXPECT_EQ(items::refreshStart(QStringLiteral("12.5")).popStart, 12);
    EXPECT_EQ(items::refreshStart(QStringLiteral("1E12")).popStart, 2147483647);
}

TEST(AddNewItem, WritesTheStartingValuesAndTheHistoryRow)
{
    // Every case adds item 123 under other settings; vendorItem and sequence are the two columns
    // that depend on them.
    const struct {
        const char* proves;
        std::int32_t labelMode;
        bool sequenceOnAdd;
        QVariant vendorItem;
        QVariant sequence;
    } cases[] = {
        {"plain", 0, false, 0, 0},
        {"retail labels set the vendor item number", 2, false, 1, 0},
        {"option 205 sets the sort number", 0, true, 0, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        test::TestWorld w;
        Settings s;
        s.retailLabelMode = c.labelMode;
        s.itemSequenceOnAdd = c.sequenceOnAdd;
        // Six characters are allowed and the leading zeros fall away, giving item 123. The date is
        // passed in, so the stored Points_StartDate can be compared with a fixed text.
        const auto out = items::addNewItem(w.main(), s, QStringLiteral("000123"), QDate(2026, 5, 1));
        EXPECT_EQ(out.kind, items::ItemAddOutcome::Created);
        EXPECT_EQ(out.itemNumber, 123);
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = 123"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("Price_Class")).toInt(), 50);
        // Yes/no columns are compared with 0 because any other value counts as yes.
        EXPECT_NE(row->value(QStringLiteral("ShortOrderForm")).toInt(), 0);
        EXPECT_EQ(row->value(QStringLiteral("NACS_Unit")).toString(), QStringLiteral("E"));
        for (const char* empty : {"Section", "Section2", "NACS", "Brand_Family"}) {
            // These columns must hold an empty string, not NULL; toString() alone would not tell
            // the two apart.
            EXPECT_FALSE(row->isNull(QString::fromLatin1(empty))) << empty;
            EXPECT_EQ(row->value(QString::fromLatin1(empty)).toString(), QString()) << empty;
        }
        EXPECT_NE(row->value(QStringLiteral("Pricebook_Include")).toInt(), 0);
        EXPECT_EQ(row->value(QStringLiteral("Points_StartDate")).toString(), QStringLiteral("2026-05-01"));
        EXPECT_EQ(row->value(QStringLiteral("Vendor_ItemNumber")).toInt(), c.vendorItem.toInt());
        EXPECT_EQ(row->value(QStringLiteral("Sequence")).toInt(), c.sequence.toInt());
        EXPECT_EQ(
            w.main()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number = 123"))
                .toInt(),
            1);
    }
}

// One entry for each refusal. 1234567 has seven characters, one too many. A taken number comes
// back in itemNumber along with Duplicate. The counts at the end show only the item added by the
// test itself.
TEST(AddNewItem, RefusesLongTakenAndEmptyEntriesWithoutWriting)
{
    test::TestWorld w;
    test::addItem(w, 55);
    Settings s;
    EXPECT_EQ(items::addNewItem(w.main(), s, QStringLiteral("1234567"), QDate::currentDate()).kind,
              items::ItemAddOutcome::TooLong);
    EXPECT_EQ(items::addNewItem(w.main(), s, QString(), QDate::currentDate()).kind,
              items::ItemAddOutcome::Empty);
    const auto taken = items::addNewItem(w.main(), s, QStringLiteral("55"), QDate::currentDate());
    EXPECT_EQ(taken.kind, items::ItemAddOutcome::Duplicate);
    EXPECT_EQ(taken.itemNumber, 55);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt(), 0);
}

TEST(AddNewItem, AFailedHistoryRowLeavesNoItem)
{
    test::TestWorld w;
    // Lets the item row be written but refuses its history row. The error reaches the caller, and
    // the item must be gone again.
    test::failWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 77"));
    EXPECT_THROW(items::addNewItem(w.main(), Settings{}, QStringLiteral("77"), QDate::currentDate()), Error);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 0);
}

// A history row without an item does not block the number: adding succeeds, and the old sales
// figure of 500 is reset to 0 so that the new item does not inherit it.
TEST(AddNewItem, ALeftoverHistoryRowStartsAfresh)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Inventory_History"),
                    {{QStringLiteral("Item_Number"), 77}, {QStringLiteral("Sales_YTD"), 500}});
    EXPECT_EQ(items::addNewItem(w.main(), Settings{}, QStringLiteral("77"), QDate::currentDate()).kind,
              items::ItemAddOutcome::Created);
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Sales_YTD FROM Inventory_History WHERE Item_Number = 77"))
                  .toDouble(),
              0);
}

} // namespace
} // namespace kx
