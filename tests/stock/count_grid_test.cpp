/*
 * Drives the count grid from filling to posting against a test stock database. A fill copies the
 * selected stock items into a separate work database, quantities are entered there, and a posting
 * adds them to the stock fields and writes movement rows, taking case counts and stock as they are
 * at that moment. The work table is state shared between the calls, so a test fills first, then
 * enters, then posts. Clearing stock to zero and transferring counted stock to on hand skip the
 * grid and work on the main database directly.
 */
#include "common/work_database.h"
#include "platform/error.h"
#include "session/session.h"
#include "stock/count_grid.h"
#include "stock_fixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// The base class sets up the session, and base classes are constructed before members, so the work
// database can be opened from it in a member initializer.
struct CountGridWorld : test::TestWorld {
    std::unique_ptr<db::Database> work = common::openWorkDatabase(*session);
    void item(int number, const db::Row& fields = {}) { test::addStockItem(*this, number, fields); }
    // The item number doubles as the line number, so two lines for one item need different orders.
    // The true flag is stored as -1, as the I_Inactive values below are.
    void line(int order, int item, double qty, const char* code = "", bool direct = false)
    {
        main().insert(QStringLiteral("Order_Detail"),
                      {{QStringLiteral("Order_Number"), order},
                       {QStringLiteral("Line_Number"), item},
                       {QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Quantity_Ordered"), qty},
                       {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                       {QStringLiteral("DirectShip"), direct ? -1 : 0}});
    }
    // Refills the work table and returns its item numbers in Sequence order. The rows stay behind,
    // so a test can read further columns of the same fill afterwards.
    std::vector<int> listed(const CountSelection& s)
    {
        fillCountGrid(main(), *work, s);
        std::vector<int> out;
        for (const CountRow& r : countRows(*work, CountSort::Sequence))
            out.push_back(r.item);
        return out;
    }
    double field(int item, const char* name) { return test::itemNumber(*this, item, name); }
};

TEST(CountGrid, TheFillSelectsByCodesAndShowsWhatIsPending)
{
    CountGridWorld x;
    const auto seq = [](int s, int cat, const char* description, bool inactive = false) {
        return db::Row{{QStringLiteral("Sequence"), s},
                       {QStringLiteral("Sales_Category"), cat},
                       {QStringLiteral("Description"), QString::fromLatin1(description)},
                       {QStringLiteral("I_Inactive"), inactive ? -1 : 0}};
    };
    x.item(1, seq(10, 1, "COLA"));
    x.item(2, seq(20, 2, "O'KEEFE CHIPS"));
    x.item(3, seq(30, 5, "OKRA"));
    // Inactive, so it must stay out of a list until includeInactive is set, even when its category
    // matches.
    x.item(4, seq(40, 5, "GUM", true));
    // Item 2 gets two lines that must not count as pending, one for its delivery code and one for
    // its direct-ship flag. Item 3 gets two ordinary lines that must be summed.
    x.line(1, 2, 3, "U");
    x.line(2, 2, 4, "", true);
    x.line(3, 3, 10);
    x.line(4, 3, 5);
    EXPECT_EQ(x.listed({}), (std::vector<int>{1, 2, 3}));
    // Reads what the unfiltered fill just above left in the work table, so no other fill may come
    // between.
    const auto rows = countRows(*x.work, CountSort::Sequence);
    // An item without order lines shows an empty text, which differs from the "0" of an item whose
    // lines are all left out of the sum.
    EXPECT_EQ(rows[0].pending, QString()) << "no order line";
    EXPECT_EQ(rows[1].pending, QStringLiteral("0")) << "only broken-unit and direct-ship lines";
    // 10 from order 3 plus 5 from order 4.
    EXPECT_EQ(rows[2].pending, QStringLiteral("15"));

    CountSelection s;
    s.category = 5; // a code, not a list position: categories 1, 2 and 5 exist
    EXPECT_EQ(x.listed(s), std::vector<int>{3});
    s.includeInactive = true;
    EXPECT_EQ(x.listed(s), (std::vector<int>{3, 4}));
    CountSelection pattern;
    // The apostrophe must reach the query as plain data and not end a string in it. Case is
    // ignored, as the stored description is in capitals.
    pattern.pattern = QStringLiteral("o'k");
    EXPECT_EQ(x.listed(pattern), std::vector<int>{2});
    // Finds OKRA but not O'KEEFE, so the apostrophe in a description is not skipped when matching.
    pattern.pattern = QStringLiteral("ok");
    EXPECT_EQ(x.listed(pattern), std::vector<int>{3});
    CountSelection range;
    // Both ends belong to the range: the items at exactly 20 and 30 are listed.
    range.sortFrom = 20;
    range.sortTo = 30;
    EXPECT_EQ(x.listed(range), (std::vector<int>{2, 3}));

    // Box texts that give no usable bound open the range: an empty start becomes 0, and an end of
    // zero or one that is not a number becomes 9999999.
    EXPECT_EQ(sortFromText(QString()), QStringLiteral("0"));
    EXPECT_EQ(sortToText(QStringLiteral("0")), QStringLiteral("9999999"));
    EXPECT_EQ(sortToText(QStringLiteral("x")), QStringLiteral("9999999"));
    EXPECT_FALSE(countDate(QStringLiteral("13/45/2024")));
    // The month comes first, so 3/5 is the fifth of March.
    EXPECT_EQ(countDate(QStringLiteral("3/5/2024")), QDate(2024, 3, 5));
}

TEST(CountGrid, PostingAddsTheEntriesWithTheItemsCurrentCaseCount)
{
    CountGridWorld x;
    x.item(100, {{QStringLiteral("CaseCount"), 6},
                 {QStringLiteral("Inventory_Onhand"), 10},
                 {QStringLiteral("BaseCost"), 20},
                 {QStringLiteral("Sequence"), 1}});
    fillCountGrid(x.main(), *x.work, {});
    // Changes the case count between fill and posting. The posting has to use 12, not the 6 that
    // was there when the grid was filled.
    x.main().execute(QStringLiteral("UPDATE Inventory SET CaseCount = 12"));
    enterCountQuantity(*x.work, 100, 2);
    EXPECT_TRUE(hasCountEntries(*x.work));
    const QDate date(2024, 3, 5);
    EXPECT_EQ(postCountEntries(x.main(), *x.work, CountMode::OnHand, true, date, QStringLiteral("PO 7"), 12),
              1);
    // 2 cases of 12 make 24, and 10 + 24 = 34. The case count from the time of the fill would give
    // 22.
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 34);
    EXPECT_EQ(test::monthReceipts(x, 100), 24);
    auto rows = test::movements(x);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Units_Received")).toDouble(), 24);
    // The entry was made in cases, so the row is not flagged as units, although Units_Received
    // holds the converted 24.
    EXPECT_EQ(rows[0].value(QStringLiteral("Entered_As_Units")).toInt(), 0);
    EXPECT_EQ(rows[0].value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("M"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("PO 7"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Date_Received")).toString().left(10),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(rows[0].value(QStringLiteral("BaseCost")).toDouble(), 20);

    // A count changes the counted stock alone: no receipts.
    EXPECT_EQ(postCountEntries(x.main(), *x.work, CountMode::Counted, false, date, {}, 12), 1);
    // The first posting left the entry of 2 in the work table, so this one finds it again. It is
    // taken as units this time, hence 2 and not 24.
    EXPECT_EQ(x.field(100, "Inventory_Counted"), 2);
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 34);
    EXPECT_EQ(test::monthReceipts(x, 100), 24);
    rows = test::movements(x);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[1].value(QStringLiteral("CountedFlag")).toInt(), 0);

    // Entering 0 takes the entry back: nothing counts as entered any more, and a posting handles
    // no item.
    enterCountQuantity(*x.work, 100, 0);
    EXPECT_FALSE(hasCountEntries(*x.work));
    EXPECT_EQ(postCountEntries(x.main(), *x.work, CountMode::OnHand, false, date, {}, 12), 0);
}

TEST(CountGrid, AFailedPostingLeavesStockAndEntriesAndTwoGridsAddUp)
{
    CountGridWorld x;
    // 120 items with 5 each give the total of 600 that must still stand after the failure.
    for (int n = 1; n <= 120; ++n)
        x.item(n, {{QStringLiteral("Sequence"), n}, {QStringLiteral("Inventory_Onhand"), 5}});
    fillCountGrid(x.main(), *x.work, {});
    for (int n = 1; n <= 120; ++n)
        enterCountQuantity(*x.work, n, 1);
    // Makes the movement insert fail for item 100 alone, so the other items' entries are valid and
    // would show up if part of the posting were kept.
    test::failWrites(x.main(), QStringLiteral("Receiving_Updated"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 100"));
    EXPECT_THROW(postCountEntries(x.main(), *x.work, CountMode::OnHand, false, QDate::currentDate(), {}, 1),
                 Error);
    EXPECT_EQ(x.main().scalar(QStringLiteral("SELECT SUM(Inventory_Onhand) FROM Inventory")).toDouble(), 600);
    EXPECT_EQ(x.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Receiving_Updated")).toInt(), 0);
    // The entries survive the failure as well, so the same count can be posted again without
    // typing it in anew.
    EXPECT_EQ(x.work->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Tmp WHERE Qty = 1")).toInt(),
              120);

    // Two grids filled before either posts: each adds its +1 to what is stored, not to what it showed.
    CountGridWorld y;
    y.item(7, {{QStringLiteral("Sequence"), 7}, {QStringLiteral("Inventory_Onhand"), 5}});
    // A second work database beside the first stands for another grid on the same stock. It starts
    // without tables, so the grid's table is created before the fill.
    auto other =
        db::Database::create(QFileInfo(y.session->settings.tempDbPath).path() + QStringLiteral("/temp2.mdb"));
    other->createTable(common::inventoryTmpTable());
    fillCountGrid(y.main(), *y.work, {});
    fillCountGrid(y.main(), *other, {});
    enterCountQuantity(*y.work, 7, 1);
    enterCountQuantity(*other, 7, 1);
    postCountEntries(y.main(), *y.work, CountMode::OnHand, false, QDate::currentDate(), {}, 1);
    postCountEntries(y.main(), *other, CountMode::OnHand, false, QDate::currentDate(), {}, 2);
    // 5 + 1 + 1 = 7. Had the second posting written its shown 5 plus 1, the first one's unit would
    // be lost and the result would be 6.
    EXPECT_EQ(y.field(7, "Inventory_Onhand"), 7);
}

TEST(CountGrid, ZeroingRecordsWhatWasOnHandAndChecksItsBoxesFirst)
{
    CountGridWorld x;
    // A pack of 10 at a base cost of 20 makes a broken unit cost 2. Item 200 has a pack of 0,
    // which must not be divided by.
    x.item(100, {{QStringLiteral("Sequence"), 1},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("BaseCost"), 20},
                 {QStringLiteral("Inventory_Onhand"), 5},
                 {QStringLiteral("Inventory_UnitsOnHand"), 3},
                 {QStringLiteral("Inventory_Counted"), 4}});
    x.item(200, {{QStringLiteral("Sequence"), 2},
                 {QStringLiteral("Pack"), 0},
                 {QStringLiteral("BaseCost"), 20},
                 {QStringLiteral("Inventory_UnitsOnHand"), 2}});
    ZeroRequest r;
    // The checks run in a fixed order, boxes, then category, then location, and the first failure
    // is the one told. Each step below mends one fault to reach the next.
    r.onHand = r.counted = false;
    EXPECT_EQ(checkZeroRequest(r)->text,
              QStringLiteral("No selections for inventory clearing have been made."));
    r.counted = true;
    EXPECT_EQ(checkZeroRequest(r)->text,
              QStringLiteral("Please select a Sales Category (or All Sales Categories)."));
    r.categoryIndex = 1;
    r.location = QStringLiteral("A1");
    EXPECT_EQ(checkZeroRequest(r)->text, QStringLiteral("Non-Numeric Location"));
    EXPECT_EQ(checkZeroRequest(r)->title, QStringLiteral("Invalid Entry"));
    // The word is accepted in lower case in place of a number. An empty result means that the
    // request may go ahead.
    r.location = QStringLiteral("all");
    ASSERT_FALSE(checkZeroRequest(r));

    r.onHand = false; // counted only: no row
    zeroInventory(x.main(), r, 12);
    EXPECT_EQ(x.field(100, "Inventory_Counted"), 0);
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 5);
    EXPECT_TRUE(test::movements(x).empty());

    r.onHand = true;
    zeroInventory(x.main(), r, 12);
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 0);
    EXPECT_EQ(x.field(100, "Inventory_UnitsOnHand"), 0);
    const auto rows = test::movements(x);
    // One full-case row for item 100 and one broken-unit row for each item. Item 200 has no full
    // cases on hand and so gets no row for them.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Units_Received")).toDouble(), -5);
    EXPECT_EQ(rows[0].value(QStringLiteral("BaseCost")).toDouble(), 20);
    EXPECT_EQ(rows[0].value(QStringLiteral("Date_Received")).toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));
    // The broken units are -3 and -2. They are summed because the order of the two rows is left
    // open, and the loop below tells them apart by item number for the same reason.
    EXPECT_EQ(rows[1].value(QStringLiteral("BrokenUnitsRecd")).toDouble() +
                  rows[2].value(QStringLiteral("BrokenUnitsRecd")).toDouble(),
              -5);
    for (const db::Row& row : {rows[1], rows[2]}) {
        const bool packOfTen = row.value(QStringLiteral("Item_Number")).toInt() == 100;
        EXPECT_EQ(row.value(QStringLiteral("BaseCost")).toDouble(), packOfTen ? 2.0 : 0.0)
            << "no pack, no cost";
        EXPECT_EQ(row.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("Z"));
    }
}

TEST(CountGrid, TheTransferSetsOnHandToCountedWithATRow)
{
    CountGridWorld x;
    // Item 100 has stock but a count of zero, and item 200 already agrees with its count, so at
    // most item 100 can change.
    x.item(100, {{QStringLiteral("Sequence"), 1},
                 {QStringLiteral("Inventory_Onhand"), 8},
                 {QStringLiteral("Inventory_Counted"), 0},
                 {QStringLiteral("Inventory_UnitsOnHand"), 3}});
    x.item(200, {{QStringLiteral("Sequence"), 2},
                 {QStringLiteral("Inventory_Onhand"), 4},
                 {QStringLiteral("Inventory_Counted"), 4}});
    TransferRequest r;
    r.date = QDate(2024, 3, 5);
    r.reference = QStringLiteral("COUNT");
    // Item 100 is left out for its zero count and item 200 has no difference to record, which
    // leaves nothing to do.
    EXPECT_EQ(transferCounted(x.main(), r), 0) << "only counted quantities above zero by default";
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 8);
    r.countedOnly = false;
    // Spaces and case around the word are ignored, so this selects every vendor.
    r.vendor = QStringLiteral(" all ");
    EXPECT_EQ(transferCounted(x.main(), r), 1);
    EXPECT_EQ(x.field(100, "Inventory_Onhand"), 0);
    // Broken units are not part of the transfer and keep their value.
    EXPECT_EQ(x.field(100, "Inventory_UnitsOnHand"), 3);
    const auto rows = test::movements(x, "Receiving_Log");
    ASSERT_EQ(rows.size(), 1u);
    // The row holds the difference, counted less on hand: 0 - 8 = -8.
    EXPECT_EQ(rows[0].value(QStringLiteral("Units_Received")).toDouble(), -8);
    EXPECT_EQ(rows[0].value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("T"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("COUNT"));
    // On hand now equals counted for both items, so there is no difference left to write.
    EXPECT_EQ(transferCounted(x.main(), r), 0) << "a second run writes nothing";
    // Text that is not wholly a number falls back to "All" and is not cut down to its leading
    // digits.
    EXPECT_EQ(vendorBoxText(QStringLiteral("12x")), QStringLiteral("All"));
    EXPECT_EQ(vendorBoxText(QStringLiteral("12")), QStringLiteral("12"));
}

} // namespace
// More entries than one statement takes: each item gets its own case count, costs and sums, an item
// deleted since the fill posts nothing, and an empty field counts from 0.
TEST(CountGrid, APostingOfManyEntriesAddsEachItemsOwnQuantities)
{
    // One way of posting, run on a fresh world so that no stock carries over between the ways.
    struct Case {
        const char* name;
        CountMode mode;
        bool cases, units;
        const char* field; // the stock field the entries add to
        bool receipts;     // whether the month's receipts grow too
        // With 2, the second row is written just for items that have broken units entered.
        int rowsPerItem;   // movements of an item
    };
    const Case table[] = {
        {"on hand in cases", CountMode::OnHand, true, false, "Inventory_Onhand", true, 1},
        {"counted in units", CountMode::Counted, false, false, "Inventory_Counted", false, 1},
        {"full and broken units", CountMode::OnHand, false, true, "Inventory_Onhand", true, 2},
    };
    constexpr int kItems = 900, kGone = 450;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        CountGridWorld x;
        std::vector<QVariantList> items, history;
        for (int n = 1; n <= kItems; ++n) {
            // Every seventh item's stock fields empty.
            const QVariant stock = n % 7 ? QVariant(double(n % 5)) : QVariant(QMetaType::fromType<double>());
            // The values follow the column list below. Case count, stock and cost each vary with n
            // in their own rhythm, so a value taken from a neighbouring item shows up.
            items.push_back(
                {n, QStringLiteral("ITEM %1").arg(n), n, n % 4 + 1, stock, stock, stock, 2.0 * n, 6});
            history.push_back({n, n % 7 ? QVariant(1.0) : QVariant(QMetaType::fromType<double>())});
        }
        x.main().insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Sequence"), QStringLiteral("CaseCount"),
                             QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_Counted"),
                             QStringLiteral("Inventory_UnitsOnHand"), QStringLiteral("BaseCost"),
                             QStringLiteral("Pack")},
                            items);
        x.main().insertMany(QStringLiteral("Inventory_History"),
                            {QStringLiteral("Item_Number"), QStringLiteral("month_receipts")}, history);
        fillCountGrid(x.main(), *x.work, {});
        // Full quantities run from 1 to 3. The broken quantity is 1 for odd items and 0 for even
        // ones.
        for (int n = 1; n <= kItems; ++n)
            if (c.units)
                enterUnitQuantities(*x.work, n, n % 3 + 1, n % 2);
            else
                enterCountQuantity(*x.work, n, n % 3 + 1);
        // Deleted after the fill, so its entry is still in the work table when the posting runs.
        x.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = :n"),
                         {{QStringLiteral(":n"), kGone}});
        const int posted = c.units ? postUnitCountEntries(x.main(), *x.work, c.mode, QDate(2024, 3, 5),
                                                          QStringLiteral("C"), 3)
                                   : postCountEntries(x.main(), *x.work, c.mode, c.cases, QDate(2024, 3, 5),
                                                      QStringLiteral("C"), 3);
        // The result counts items, not rows: it is 899 for broken units too, although odd items
        // then get two movements.
        EXPECT_EQ(posted, kItems - 1);
        int movements = 0;
        for (int n = 1; n <= kItems; n += 13) {
            if (n == kGone) continue;
            const double was = n % 7 ? n % 5 : 0;
            // Item 27 in cases: entry 27 % 3 + 1 = 1, case count 27 % 4 + 1 = 4, so 4 is added to
            // 27 % 5 = 2 and gives 6. Item 14 starts empty and gets 3 * 3 = 9.
            const double added = (n % 3 + 1) * (c.cases ? n % 4 + 1 : 1);
            EXPECT_EQ(x.field(n, c.field), was + added) << n;
            // Receipts grow by the full quantity alone; broken units do not enter them.
            EXPECT_EQ(test::monthReceipts(x, n), (n % 7 ? 1 : 0) + (c.receipts ? added : 0)) << n;
            if (c.units) {
                EXPECT_EQ(x.field(n, "Inventory_UnitsOnHand"), was + n % 2) << n;
            }
        }
        for (const db::Row& r : test::movements(x)) {
            const int n = r.value(QStringLiteral("Item_Number")).toInt();
            // A row with a broken quantity is checked as a broken-unit row, and one where it is
            // empty or zero as a full row.
            if (!r.value(QStringLiteral("BrokenUnitsRecd")).isNull() &&
                r.value(QStringLiteral("BrokenUnitsRecd")).toDouble() != 0) {
                EXPECT_EQ(r.value(QStringLiteral("BrokenUnitsRecd")).toDouble(), n % 2) << n;
                // The cost of one unit is the base cost 2n shared over the pack of 6. That is
                // often not a finite decimal, hence the tolerance.
                EXPECT_NEAR(r.value(QStringLiteral("BaseCost")).toDouble(), 2.0 * n / 6, 1e-4) << n;
            } else {
                EXPECT_EQ(r.value(QStringLiteral("Units_Received")).toDouble(),
                          (n % 3 + 1) * (c.cases ? n % 4 + 1 : 1))
                    << n;
                EXPECT_EQ(r.value(QStringLiteral("BaseCost")).toDouble(), 2.0 * n) << n;
            }
            EXPECT_NE(n, kGone);
            ++movements;
        }
        // With broken units it is 899 + 450 = 1349. The deleted item 450 is even, so all 450 odd
        // items still have their second row.
        EXPECT_EQ(movements, c.rowsPerItem == 1 ? kItems - 1 : kItems - 1 + kItems / 2)
            << "a broken-unit row for every odd item";
    }
}

} // namespace kx::stock
