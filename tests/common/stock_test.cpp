/*
 * Checks three stock helpers: rebuilding each item's counted quantity from the stock on the
 * routes, copying MSA descriptions into the work rows of a second database, and clearing the
 * selection arrays. The database tests first drop and recreate the tables they use, then fill them
 * through the small insert helpers, run the helper under test and read the result back with plain
 * SQL.
 */
#include "common/stock.h"

#include "common_test.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// The item and route-stock tables belong to other areas; the fixture makes the fields read here.
void createStockTables(db::Database& main)
{
    // The catalogue's item table holds other fields; the fixture makes its own.
    main.execute(QStringLiteral("DROP TABLE IF EXISTS Inventory"));
    main.execute(QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER PRIMARY KEY, Description TEXT, "
                                "MSA_Description TEXT, Inventory_Counted REAL)"));
    // This table has no key, so one item can have a row for each salesman, which the rebuild has
    // to add up.
    main.execute(QStringLiteral("DROP TABLE IF EXISTS Inventory_Salesman"));
    main.execute(QStringLiteral(
        "CREATE TABLE Inventory_Salesman (Salesman INTEGER, Item_Number INTEGER, OnHand REAL)"));
}

// The counted and msa values are variants so that a test can store NULL; leaving msa out gives an
// empty variant.
void addItem(db::Database& main, int item, const QVariant& counted, const QVariant& msa = {})
{
    main.execute(QStringLiteral("INSERT INTO Inventory (Item_Number, Description, MSA_Description, "
                                "Inventory_Counted) VALUES (:i, :d, :m, :c)"),
                 {{QStringLiteral(":i"), item},
                  {QStringLiteral(":d"), QStringLiteral("ITEM %1").arg(item)},
                  {QStringLiteral(":m"), msa},
                  {QStringLiteral(":c"), counted}});
}

void addTruckStock(db::Database& main, int salesman, int item, double onHand)
{
    main.execute(
        QStringLiteral("INSERT INTO Inventory_Salesman (Salesman, Item_Number, OnHand) VALUES (:s, :i, :o)"),
        {{QStringLiteral(":s"), salesman}, {QStringLiteral(":i"), item}, {QStringLiteral(":o"), onHand}});
}

double counted(db::Database& main, int item)
{
    return main
        .scalar(QStringLiteral("SELECT Inventory_Counted FROM Inventory WHERE Item_Number = :i"),
                {{QStringLiteral(":i"), item}})
        .toDouble();
}

TEST(Stock, CountedQuantitiesBecomeThePositiveRouteStock)
{
    test::TestWorld world;
    db::Database& main = world.main();
    createStockTables(main);
    // Negative stock is dropped row by row, not netted against the total: item 1 with 5 and -2
    // becomes 5, not 3, and item 2 with -3 and 3 becomes 3, not 0. Item 5 adds 2 + 2 + 2 to 6.
    // Item 4 has no route rows, so its old 9 must go to 0 instead of staying.
    const struct {
        int item;
        double before;
        std::vector<double> trucks;
        double after;
    } cases[] = {
        {1, 7, {5, -2}, 5}, {2, 0, {-3, 3}, 3},   {3, 4, {0, -4}, 0},
        {4, 9, {}, 0},      {5, 0, {2, 2, 2}, 6}, {6, 1, {0.5}, 0.5},
    };
    for (const auto& c : cases) {
        addItem(main, c.item, c.before);
        // Salesman numbers start again at 1 for each item, so each figure in trucks lands on a
        // different route.
        int salesman = 0;
        for (double onHand : c.trucks)
            addTruckStock(main, ++salesman, c.item, onHand);
    }
    // Such a row has no item to update and must not make the rebuild fail.
    addTruckStock(main, 1, 99, 4); // stock of an item the item table no longer has
    rebuildCountedFromRoutes(main);
    for (const auto& c : cases)
        EXPECT_EQ(counted(main, c.item), c.after) << c.item;

    // No route stock at all: every item goes to 0.
    main.execute(QStringLiteral("DELETE FROM Inventory_Salesman"));
    // The counted quantities still hold the first run's results, such as 5 for item 1, so this
    // shows that a second run replaces them.
    rebuildCountedFromRoutes(main);
    EXPECT_EQ(
        main.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Inventory_Counted <> 0")).toInt(),
        0);
}

TEST(Stock, AFailedLoadLeavesTheCountedQuantitiesAsTheyWere)
{
    test::TestWorld world;
    db::Database& main = world.main();
    main.execute(QStringLiteral("DROP TABLE IF EXISTS Inventory"));
    main.execute(
        QStringLiteral("CREATE TABLE Inventory (Item_Number INTEGER PRIMARY KEY, Inventory_Counted REAL)"));
    // The quantity has to differ from 0, or a clearing that was never undone would look the same
    // as the untouched value.
    main.execute(QStringLiteral("INSERT INTO Inventory VALUES (1, 12)"));
    main.execute(QStringLiteral("DROP TABLE IF EXISTS Inventory_Salesman"));
    // No Inventory_Salesman table: the load fails after clearing, and the clearing is undone.
    EXPECT_NE(errorOf([&] { rebuildCountedFromRoutes(main); }), 0);
    EXPECT_EQ(counted(main, 1), 12);
}

TEST(Stock, WorkRowsTakeTheItemsMsaDescriptions)
{
    test::TestWorld world;
    db::Database& main = world.main();
    createStockTables(main);
    // The four items cover a description with leading spaces, one of spaces only, a NULL one and a
    // plain one.
    addItem(main, 1, 0, QStringLiteral("  MSA ONE"));
    addItem(main, 2, 0, QStringLiteral("   "));
    addItem(main, 3, 0, QVariant());
    addItem(main, 4, 0, QStringLiteral("MSA FOUR"));
    // The work rows live in a database of their own, apart from the item table, which is why
    // useMsaDescriptions takes both.
    auto temp = db::Database::create(world.programFolder() + QStringLiteral("temp.mdb"));
    temp->execute(
        QStringLiteral("CREATE TABLE Inventory_Tmp (Item_Number INTEGER, Description TEXT, Qty REAL)"));
    // A row changes only when its item exists and has a description that is not blank. Item 4
    // stands in two rows and both must change, while the unknown item 7 and the row without an
    // item number keep their text.
    const struct {
        QVariant item;
        const char* before;
        const char* after;
    } rows[] = {
        {1, "GRID ONE", "  MSA ONE"}, // untrimmed
        {2, "GRID TWO", "GRID TWO"},  // blank MSA description
        {3, "GRID THREE", "GRID THREE"},
        {7, "NO SUCH ITEM", "NO SUCH ITEM"},
        {4, "GRID FOUR", "MSA FOUR"},
        {4, "GRID FOUR AGAIN", "MSA FOUR"},
        {QVariant(), "NO ITEM NUMBER", "NO ITEM NUMBER"},
    };
    for (const auto& r : rows)
        temp->execute(
            QStringLiteral("INSERT INTO Inventory_Tmp (Item_Number, Description) VALUES (:i, :d)"),
            {{QStringLiteral(":i"), r.item}, {QStringLiteral(":d"), QString::fromLatin1(r.before)}});
    useMsaDescriptions(main, *temp);
    // Rows were inserted one by one into a new table, so rowid order is insertion order and result
    // i belongs to rows[i].
    const auto after = temp->rows(QStringLiteral("SELECT Description FROM Inventory_Tmp ORDER BY rowid"));
    // This has to stop the test on a mismatch, because the loop below uses the result's index on
    // the rows array.
    ASSERT_EQ(after.size(), std::size(rows));
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].value(QStringLiteral("Description")).toString(),
                  QString::fromLatin1(rows[i].after))
            << i;
}

TEST(Stock, ClearTrackingArraysKeepsEntryZero)
{
    SelectionFlags f;
    // Entries start out nonzero everywhere, so a cleared entry can be told from one that was left
    // alone.
    f.selectedMonths.fill(1);
    f.selectedCodes.fill(-1);
    f.selectedValues.fill(3);
    clearTrackingArrays(f);
    EXPECT_EQ(f.selectedMonths[0], 1);
    EXPECT_EQ(f.selectedCodes[0], -1);
    EXPECT_EQ(f.selectedValues[0], 3);
    // Each array is walked by its own size, from entry 1, so the three need not be equally long.
    for (std::size_t i = 1; i < f.selectedMonths.size(); ++i)
        EXPECT_EQ(f.selectedMonths[i], 0);
    for (std::size_t i = 1; i < f.selectedCodes.size(); ++i)
        EXPECT_EQ(f.selectedCodes[i], 0);
    for (std::size_t i = 1; i < f.selectedValues.size(); ++i)
        EXPECT_EQ(f.selectedValues[i], 0);
}

} // namespace
} // namespace kx::common
