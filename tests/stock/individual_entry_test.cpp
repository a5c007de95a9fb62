/*
 * Checks stock entry against a fresh test database for each case: a mode and two typed texts go
 * into updateQty or zeroQty, and the item's fields, its month receipts and its movement rows are
 * read back. The mode builders start from onHand and switch on one flag each, and StockWorld
 * supplies item 100 with known figures, so expected values can be worked out by hand. The later
 * tests cover two processes writing at once, finding an item from typed or scanned text, the
 * pattern handed to the picker, pending order quantities and the figures shown for a mode.
 */
#include "stock/individual_entry.h"
#include "stock_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// Fixed so that it can be told apart from the current date: entries are expected to carry this
// date, while zeroing rows are expected to carry today's.
const QDate kOptionsDate(2026, 3, 2);

// The base mode for full units. The other builders copy it, so the date and user number checked in
// the movement rows are the same for them.
EntryMode onHand()
{
    EntryMode m;
    m.receiveDate = kOptionsDate;
    m.userNumber = 6;
    return m;
}
// In this mode the first quantity text is the number of broken units; the second one stays "0" in
// these tests.
EntryMode broken()
{
    EntryMode m = onHand();
    m.brokenUnits = true;
    return m;
}
EntryMode counted()
{
    EntryMode m = onHand();
    m.countedFlag = true;
    return m;
}
// Takes both texts of updateQty: the first is full units, the second broken units.
EntryMode units()
{
    EntryMode m = onHand();
    m.unitMode = true;
    return m;
}

// Item 100 starts with a pack of 20 at a base cost of 30, so one broken unit is expected at 30 /
// 20 = 1.5. BaseCost, NetCost and AvgCost all differ, which lets a row that used the wrong cost
// show up. The on-hand, broken and counted figures differ too, so a change to the wrong field is
// noticed.
struct StockWorld : test::TestWorld {
    // The passed fields are laid over the defaults, so a test names just the figures it depends
    // on.
    StockWorld(const db::Row& fields = {})
    {
        test::addStockItem(*this, 100,
                           test::withFields({{QStringLiteral("Pack"), 20},
                                             {QStringLiteral("BaseCost"), 30},
                                             {QStringLiteral("NetCost"), 10},
                                             {QStringLiteral("AvgCost"), 4},
                                             {QStringLiteral("Inventory_Onhand"), 50},
                                             {QStringLiteral("Inventory_UnitsOnhand"), 8},
                                             {QStringLiteral("Inventory_Counted"), 1}},
                                            fields));
    }
    double field(const char* name) { return test::itemNumber(*this, 100, name); }
};

// An entry is added to the present figure and does not replace it: 12 on 50 gives 62, and 7
// counted on 1 gives 8. Month receipts follow full on-hand units, negative ones included, but not
// broken or counted units. With two quantities, each part that is not zero gets its own movement
// row, full units first; with both zero nothing is written.
TEST(IndividualEntry, EntriesChangeTheFieldOfTheirModeAndRecordIt)
{
    // q and r are the two texts as typed; the four numbers after them are the state expected once
    // the entry is posted. For "units 2 and 4" that is 50 + 2 = 52 on hand, 8 + 4 = 12 broken
    // units and 2 in receipts.
    const struct {
        const char* name;
        EntryMode mode;
        const char* q;
        const char* r;
        double onHand, units, counted, receipts;
        // rows: Units_Received or BrokenUnitsRecd, reference, Entered_As_Units, CountedFlag, BaseCost
        std::vector<std::tuple<double, double, const char*, int, int, double>> rows;
    } cases[] = {
        {"on hand 12", onHand(), "12", "0", 62, 8, 1, 12, {{12, 0, "Individual Entry", -1, 0, 30}}},
        {"on hand -3", onHand(), "-3", "0", 47, 8, 1, -3, {{-3, 0, "Individual Entry", -1, 0, 30}}},
        {"on hand 2.5", onHand(), "2.5", "0", 52.5, 8, 1, 2.5, {{2.5, 0, "Individual Entry", -1, 0, 30}}},
        {"broken 5", broken(), "5", "0", 50, 13, 1, 0, {{0, 5, "Broken Unit Entry", -1, 0, 1.5}}},
        {"counted 7", counted(), "7", "0", 50, 8, 8, 0, {{7, 0, "Individual Entry", -1, -1, 30}}},
        {"units 2 and 4",
         units(),
         "2",
         "4",
         52,
         12,
         1,
         2,
         {{2, 0, "Individual Entry", 0, 0, 30}, {0, 4, "Broken Unit Entry", -1, 0, 1.5}}},
        {"units 0 and 4", units(), "0", "4", 50, 12, 1, 0, {{0, 4, "Broken Unit Entry", -1, 0, 1.5}}},
        {"nothing", onHand(), "0", "0", 50, 8, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the figures start at 50, 8 and 1 again and no rows are left
        // from the case before.
        StockWorld w;
        // An empty result means the entry was posted; a refusal would come back as a value.
        EXPECT_FALSE(updateQty(w.main(), c.mode, 100, QString::fromLatin1(c.q), QString::fromLatin1(c.r)));
        EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), c.onHand);
        EXPECT_DOUBLE_EQ(w.field("Inventory_UnitsOnhand"), c.units);
        EXPECT_DOUBLE_EQ(w.field("Inventory_Counted"), c.counted);
        EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), c.receipts);
        const auto rows = test::movements(w);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& [full, brokenUnits, reference, asUnits, countedFlag, base] = c.rows[i];
            const db::Row& r = rows[i];
            // Entries carry the code M, and zeroing carries Z, so the two kinds of movement stay
            // distinguishable in the same table.
            EXPECT_EQ(r.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("M"));
            EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Units_Received")).toDouble(), full);
            EXPECT_DOUBLE_EQ(r.value(QStringLiteral("BrokenUnitsRecd")).toDouble(), brokenUnits);
            EXPECT_EQ(r.value(QStringLiteral("Reference")).toString(), QString::fromLatin1(reference));
            EXPECT_EQ(r.value(QStringLiteral("Entered_As_Units")).toInt(), asUnits);
            EXPECT_EQ(r.value(QStringLiteral("CountedFlag")).toInt(), countedFlag);
            EXPECT_DOUBLE_EQ(r.value(QStringLiteral("BaseCost")).toDouble(), base);
            EXPECT_EQ(r.value(QStringLiteral("Date_Received")).toString(),
                      kOptionsDate.toString(Qt::ISODate));
            EXPECT_EQ(r.value(QStringLiteral("UserNumber")).toInt(), 6);
        }
    }
}

// A refusal has to come before the first write: on hand, broken units, count and movement rows are
// compared with the starting state. The result carries the message to show and tells which input
// box it concerns.
TEST(IndividualEntry, RefusedEntriesChangeNothing)
{
    // The two modes reach the same refusal by different routes: here the broken units arrive in
    // the second text, in countedBroken they arrive in the first. That is why brokenUnitsBox is
    // true for one and false for the other.
    EntryMode countedUnits = units();
    countedUnits.countedFlag = true;
    EntryMode countedBroken = broken();
    countedBroken.countedFlag = true;
    const QString countText =
        QStringLiteral("A count is kept in full units: broken units cannot be counted.");
    const struct {
        const char* name;
        EntryMode mode;
        const char* q;
        const char* r;
        QString text;
        bool brokenBox;
    } cases[] = {
        {"quantity", onHand(), "12a", "0", QStringLiteral("Non-numeric entry"), false},
        {"broken units first", units(), "x", "y", QStringLiteral("Non-numeric Broken Unit entry"), true},
        {"counted broken units", countedUnits, "2", "4", countText, true},
        {"counted in broken units", countedBroken, "5", "0", countText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StockWorld w;
        const auto refused =
            updateQty(w.main(), c.mode, 100, QString::fromLatin1(c.q), QString::fromLatin1(c.r));
        // Asserted, not just expected, since the lines below dereference the result.
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->notice.text, c.text);
        EXPECT_EQ(refused->notice.title, QStringLiteral("Invalid Quantity"));
        EXPECT_EQ(refused->brokenUnitsBox, c.brokenBox);
        EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), 50);
        EXPECT_DOUBLE_EQ(w.field("Inventory_UnitsOnhand"), 8);
        EXPECT_DOUBLE_EQ(w.field("Inventory_Counted"), 1);
        EXPECT_TRUE(test::movements(w).empty());
    }
}

// The counterpart to the refused case with 2 and 4: counting in unit mode is accepted as long as
// the broken quantity is zero. The 3 goes to the count, 1 + 3 = 4, and neither on hand nor
// receipts move.
TEST(IndividualEntry, ACountedFullUnitEntryInUnitModeChangesOnlyTheCount)
{
    StockWorld w;
    EntryMode m = units();
    m.countedFlag = true;
    EXPECT_FALSE(updateQty(w.main(), m, 100, QStringLiteral("3"), QStringLiteral("0")));
    EXPECT_DOUBLE_EQ(w.field("Inventory_Counted"), 4);
    EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), 50);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 0);
}

// Zeroing writes a negative row for what it removes, with full units rounded to two decimals:
// 7.456 on hand becomes a row of -7.46, while the field itself is set to exactly 0. A figure that
// is already zero gives no row, and clearing a count gives none either. Unlike a negative entry,
// zeroing leaves month receipts alone.
TEST(IndividualEntry, ZeroingRecordsWhatWasOnHand)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Pack 10 and base cost 20 make a broken unit cost 20 / 10 = 2. In unit mode full units,
    // broken units and the count are cleared together, with one row for 5 full units and one for 3
    // broken ones; the other modes clear a single figure.
    const struct {
        const char* name;
        EntryMode mode;
        double onHand, units;
        double afterOnHand, afterUnits, afterCounted;
        // Units_Received or BrokenUnitsRecd, BaseCost
        std::vector<std::tuple<double, double, double>> rows;
    } cases[] = {
        {"on hand 7.456", onHand(), 7.456, 3, 0, 3, 2, {{-7.46, 0, 20}}},
        {"units 5 and 3", units(), 5, 3, 0, 0, 0, {{-5, 0, 20}, {0, -3, 2}}},
        {"broken units", broken(), 5, 3, 5, 0, 2, {{0, -3, 2}}},
        {"counted", counted(), 5, 3, 5, 3, 0, {}},
        {"nothing on hand", onHand(), 0, 3, 0, 3, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StockWorld w({{QStringLiteral("Pack"), 10},
                      {QStringLiteral("BaseCost"), 20},
                      {QStringLiteral("Inventory_Onhand"), c.onHand},
                      {QStringLiteral("Inventory_UnitsOnhand"), c.units},
                      {QStringLiteral("Inventory_Counted"), 2}});
        zeroQty(w.main(), c.mode, 100);
        EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), c.afterOnHand);
        EXPECT_DOUBLE_EQ(w.field("Inventory_UnitsOnhand"), c.afterUnits);
        EXPECT_DOUBLE_EQ(w.field("Inventory_Counted"), c.afterCounted);
        EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 0);
        const auto rows = test::movements(w);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& [full, brokenUnits, base] = c.rows[i];
            EXPECT_EQ(rows[i].value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("Z"));
            EXPECT_DOUBLE_EQ(rows[i].value(QStringLiteral("Units_Received")).toDouble(), full);
            EXPECT_DOUBLE_EQ(rows[i].value(QStringLiteral("BrokenUnitsRecd")).toDouble(), brokenUnits);
            EXPECT_DOUBLE_EQ(rows[i].value(QStringLiteral("BaseCost")).toDouble(), base);
            // The date is the current one, although the mode passed in holds kOptionsDate.
            EXPECT_EQ(rows[i].value(QStringLiteral("Date_Received")).toString(), today);
            EXPECT_EQ(rows[i].value(QStringLiteral("CountedFlag")).toInt(), 0);
        }
    }
}

// The item's figures and the movement row stand or fall together. If the row cannot be inserted,
// the error reaches the caller and the on-hand change and month receipts must not remain.
TEST(IndividualEntry, AFailedMovementRowLeavesTheItemAsItWas)
{
    StockWorld w;
    // The condition 1 = 1 holds for any row, so each insert into the movement table fails while
    // the item's own table stays writable.
    test::failWrites(w.main(), QStringLiteral("Receiving_Updated"), QStringLiteral("INSERT"),
                     QStringLiteral("1 = 1"));
    EXPECT_THROW(updateQty(w.main(), onHand(), 100, QStringLiteral("12"), QStringLiteral("0")), Error);
    EXPECT_THROW(zeroQty(w.main(), onHand(), 100), Error);
    EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), 50);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 0);
}

// Guards against lost updates. If a process read the on-hand figure, added to it and wrote it back
// without regard to the other one, some entries would vanish from the total although their rows
// exist.
TEST(IndividualEntry, EntriesOfTwoWorkstationsAddUp)
{
    StockWorld w;
    // QProcess cannot be copied or moved, so the vector holds pointers to it.
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 2; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(), {QStringLiteral("enter-stock"), w.mainDbPath(),
                                                    QStringLiteral("100"), QStringLiteral("200")});
    }
    // Waiting starts after both processes have been launched; waiting inside the first loop would
    // run them one after the other and never let them compete.
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString()
                                    << p->readAllStandardError().toStdString();
    }
    // 50 at the start plus 400 units from the two helpers, 200 each, with 400 movement rows to
    // match. Checking the field, the receipts and the row count shows that none of the three fell
    // behind.
    EXPECT_DOUBLE_EQ(w.field("Inventory_Onhand"), 450);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 400);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Receiving_Updated")).toInt(), 400);
}

// The typed text can match an item number, a UPC or a case UPC. Longer codes are also tried in a
// cut form that depends on the trim mode, and the items are set up so that different cuts of the
// same scan lead to different items.
TEST(IndividualEntry, LookupFindsByNumberUpcOrCaseUpc)
{
    test::TestWorld w;
    test::addItem(w.main(), 123456, QStringLiteral("NUMBER"));
    test::addItem(w.main(), 2, QStringLiteral("UPC"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("654321")}});
    test::addItem(w.main(), 3, QStringLiteral("CASE"), {{QStringLiteral("CaseUPC"), QStringLiteral("777")}});
    test::addItem(w.main(), 4, QStringLiteral("SCAN"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("1234567890")}});
    test::addItem(w.main(), 5, QStringLiteral("LAST TEN"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("2345678901")}});
    test::addItem(w.main(), 6, QStringLiteral("WHOLE"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("99988877766")}});
    test::addItem(w.main(), 7, QStringLiteral("CASE SCAN"),
                  {{QStringLiteral("CaseUPC"), QStringLiteral("5556667778")}});
    const items::Notice notFound{QStringLiteral("Item number not found."), QStringLiteral("Invalid Item")};
    const items::Notice notNumeric{QStringLiteral("Non-numeric data was entered"),
                                   QStringLiteral("Invalid Entry")};
    // found holds either the item number or the notice to show, so a case can expect success or a
    // particular failure. The scan 012345678901 gives 1234567890 with trim 1, which is item 4, but
    // 2345678901 with trim 0, which is item 5. With trim 1, 99988877766 is cut to 9988877766 and
    // matches nothing unless the code is also looked up as scanned. A decimal point or a minus
    // sign makes the entry non-numeric.
    const struct {
        const char* entry;
        int trim;
        bool asScanned;
        std::variant<std::int32_t, items::Notice> found;
    } cases[] = {
        {"123456", 1, false, 123456},        {"654321", 1, false, 2},       {"777", 1, false, 3},
        {"888", 1, false, notFound},         {"012345678901", 1, false, 4}, // characters 2 to 11
        {"012345678901", 0, false, 5},                                      // its last ten
        {"99988877766", 2, false, 6},                                       // whole
        {"99988877766", 1, false, notFound}, {"99988877766", 1, true, 6},   // as scanned (option 5144)
        {"999888777661", 2, true, 6}, // as scanned less its last character
        {"15556667778", 0, false, 7}, // the cut code as case UPC
        {"1.5", 1, false, notNumeric},       {"-12", 1, false, notNumeric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " trim " + std::to_string(c.trim));
        Settings s;
        s.upcTrimMode = c.trim;
        s.upcNumberLookup = c.asScanned;
        EXPECT_EQ(findEntryItem(w.main(), s, QString::fromLatin1(c.entry)), c.found);
    }
}

// An empty optional means the text is a number and belongs to the item lookup. Otherwise the text
// is trimmed, blank text becomes the pattern for everything, and a single quote is doubled, as SQL
// requires inside a quoted string.
TEST(IndividualEntry, AnEntryThatIsNoNumberGoesToThePicker)
{
    EXPECT_EQ(alphaPatternFor(QString()), QStringLiteral("*"));
    EXPECT_EQ(alphaPatternFor(QStringLiteral("  ")), QStringLiteral("*"));
    EXPECT_EQ(alphaPatternFor(QStringLiteral(" o'brien ")), QStringLiteral("o''brien"));
    EXPECT_EQ(alphaPatternFor(QStringLiteral("123")), std::nullopt);
}

// Full units come to 5 - 1 = 4: the credit marked as returning to stock lowers the figure, while
// the credit of -6 without that mark and the direct shipment of 9 are left out. The line with
// delivery code U counts as 2 broken units, and the line for item 101 does not belong to this
// item.
TEST(IndividualEntry, PendingCountsOpenLinesAndCreditsBackToStock)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    const auto line = [&](int n, double ordered, const db::Row& more) {
        test::addOrderLine(w.main(), 1, n, 100, 0,
                           test::withFields({{QStringLiteral("Quantity_Ordered"), ordered}}, more));
    };
    line(1, 5, {});
    line(2, 2, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    line(3, -1, {{QStringLiteral("Credit_ReturnToStock"), -1}});
    line(4, -6, {{QStringLiteral("Credit_ReturnToStock"), 0}});
    line(5, 9, {{QStringLiteral("DirectShip"), -1}});
    test::addOrderLine(w.main(), 1, 6, 101, 0, {{QStringLiteral("Quantity_Ordered"), 3}});
    const Pending p = getPending(w.main(), 100);
    EXPECT_DOUBLE_EQ(p.fullUnits, 4);
    EXPECT_DOUBLE_EQ(p.brokenUnits, 2);
    // An item with no order lines must give zero, although an SQL sum over no rows is null.
    const Pending none = getPending(w.main(), 555);
    EXPECT_DOUBLE_EQ(none.fullUnits, 0);
}

// Available stock is on hand less pending, 10 - 4 = 6. The broken group is hidden when there are
// no broken units on hand or pending, unless the mode itself works in broken units. A count hides
// the pending figures and shows the counted quantity, in unit mode as well.
TEST(IndividualEntry, DisplayShowsTheFiguresOfTheMode)
{
    EntryItem item;
    item.onHand = 10;
    item.counted = 3;
    item.unitsOnHand = 0;
    const Pending pending{4, 0};
    const ItemDisplay shown = itemDisplay(item, pending, onHand());
    EXPECT_EQ(shown.quantityCaption, QStringLiteral("Current On-Hand Qty:"));
    EXPECT_DOUBLE_EQ(shown.quantity, 10);
    EXPECT_DOUBLE_EQ(shown.fullAvailable, 6);
    EXPECT_TRUE(shown.showFullPending);
    EXPECT_FALSE(shown.showBrokenGroup) << "no broken units on hand or pending in full units";
    EXPECT_TRUE(itemDisplay(item, pending, broken()).showBrokenGroup);

    const ItemDisplay count = itemDisplay(item, pending, counted());
    EXPECT_EQ(count.quantityCaption, QStringLiteral("Current Counted Qty:"));
    EXPECT_DOUBLE_EQ(count.quantity, 3);
    EXPECT_FALSE(count.showFullPending);
    EntryMode countedUnits = units();
    countedUnits.countedFlag = true;
    EXPECT_DOUBLE_EQ(itemDisplay(item, pending, countedUnits).quantity, 3)
        << "a count shows the counted quantity";
    EntryMode twoLocations = units();
    twoLocations.twoLocations = true;
    EXPECT_EQ(itemDisplay(item, pending, twoLocations).quantityCaption, QStringLiteral("Pick On-Hand Qty:"));
}

} // namespace
} // namespace kx::stock
