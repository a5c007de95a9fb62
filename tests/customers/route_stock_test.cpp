/*
 * Tests the stock carried on each truck and the transfers that fill it, from reading an entry to
 * listing what a truck holds. Pending lines sit in Route_Transfers under a salesperson and a line
 * number. Posting takes their quantities off Inventory, adds them to Inventory_Salesman, records
 * the movement in Receiving_Updated and removes the lines. The items must exist before their lines
 * are posted, because one unknown item stops the whole posting. Tests that need a database build a
 * TestWorld of their own, so line numbers and stock start afresh.
 */
#include "customer_fixture.h"
#include "customers/route_stock.h"
#include "platform/error.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using namespace customers;

// The fixed default date lets the posting test expect an exact reference and received date.
void addLine(test::TestWorld& w, int salesperson, int line, int item, double full, double units,
             const QDate& date = QDate(2014, 1, 15))
{
    addTransferLine(w.main(), salesperson, line, item, {full, units}, date);
}

// Reads one column from the first row of a query. With no row it gives -999, so a missing record
// is not mistaken for a stock of 0 or for a negative stock such as the -3 expected below.
double field(test::TestWorld& w, const QString& sql, const char* name)
{
    const auto r = w.main().first(sql);
    return r ? r->value(QString::fromLatin1(name)).toDouble() : -999;
}

// A C suffix multiplies by the case size and a U suffix counts units, while the unit found with
// the item can override the suffix. Empty text stands for a quantity of 1.
TEST(RouteTransfer, QuantityTextWithSuffixesAndTheFoundUnit)
{
    const struct {
        const char* text;
        TransferUnit found;
        double full, units;
    } cases[] = {
        {"2C", TransferUnit::AsTyped, 100, 0}, {"2c", TransferUnit::AsTyped, 100, 0},
        {"3U", TransferUnit::AsTyped, 0, 3},   {"", TransferUnit::AsTyped, 1, 0},
        {"2C", TransferUnit::Unit, 0, 2}, // a retail UPC reads units whatever the suffix
        {"2", TransferUnit::Case, 100, 0},     {"1.005", TransferUnit::AsTyped, 1.01, 0},
    };
    for (const auto& c : cases) {
        // The 50 is the case size, so 2C gives 2 x 50 = 100. The entry 1.005 must give 1.01,
        // although a double holds it slightly below that value and simple rounding to two places
        // would give 1.00.
        const auto q = transferQuantity(QString::fromLatin1(c.text), c.found, 50);
        ASSERT_TRUE(q) << c.text;
        EXPECT_DOUBLE_EQ(q->full, c.full) << c.text;
        EXPECT_DOUBLE_EQ(q->units, c.units) << c.text;
    }
    // These fail for different reasons: no number at all, an unknown suffix, and a suffix with no
    // number before it.
    for (const char* bad : {"ABC", "2X", "U"})
        EXPECT_FALSE(transferQuantity(QString::fromLatin1(bad), TransferUnit::AsTyped, 50)) << bad;
}

// The number is tried as an item number first and as a code after that. The unit returned is what
// transferQuantity takes as its second argument, so an item found by its case UPC has a plain
// quantity read as cases.
TEST(RouteTransfer, ItemsFoundByNumberAndCodes)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("CaseUPC"), 55555}});
    test::addItem(w.main(), 200, QStringLiteral("GUM"), {{QStringLiteral("RetailUPC"), 1234567890}});
    test::addItem(w.main(), 300, QStringLiteral("CHIPS"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("2345678901")}});
    const struct {
        const char* code;
        // Selects which digits of a long code are compared. Mode 0 takes the last ten of
        // 991234567890. Mode 1 first drops the final 5 of 012345678905 and then takes the last
        // ten. Both arrive at 1234567890.
        int trimMode;
        int item;
        TransferUnit unit;
    } cases[] = {
        {"100", 0, 100, TransferUnit::AsTyped},
        {"55555", 0, 100, TransferUnit::Case},        // no item 55555: its case UPC
        {"991234567890", 0, 200, TransferUnit::Unit}, // the last ten digits
        {"012345678905", 1, 200, TransferUnit::Unit}, // the ten before the check digit
        {"2345678901", 2, 300, TransferUnit::AsTyped},
    };
    for (const auto& c : cases) {
        const auto found = findTransferItem(w.main(), QString::fromLatin1(c.code), c.trimMode);
        ASSERT_TRUE(found) << c.code;
        EXPECT_EQ(found->number, c.item) << c.code;
        EXPECT_EQ(found->unit, c.unit) << c.code;
    }
    EXPECT_FALSE(findTransferItem(w.main(), QStringLiteral("777"), 0));
}

TEST(RouteTransfer, TheTransferVendorAndTheNextLine)
{
    test::TestWorld w;
    // The vendor is tied to salesperson 3 by the broker text, not by its own number 9.
    test::addVendor(w.main(), 9, QStringLiteral("TRUCK 3"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=3")}});
    EXPECT_TRUE(hasTransferVendor(w.main(), 3));
    EXPECT_FALSE(hasTransferVendor(w.main(), 4));
    for (int line = 1; line <= 4; ++line)
        addLine(w, 3, line, 100, 1, 0);
    // A higher line number under another salesperson must not count: the last line for 3 is still
    // 4.
    addLine(w, 2, 9, 100, 1, 0);
    EXPECT_EQ(lastTransferLine(w.main(), 3), 4);
    deleteTransferLines(w.main(), 3, {{100, 3}, {100, 4}});
    EXPECT_EQ(lastTransferLine(w.main(), 3), 2);
    EXPECT_EQ(lastTransferLine(w.main(), 5), 0);
    // Clearing salesperson 3 also removes this line of salesperson 0. Of the four lines then
    // present, only the one for 2 is left.
    addLine(w, 0, 1, 100, 1, 0);
    clearTransfers(w.main(), 3);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Route_Transfers")).toInt(), 1); // 2's
}

TEST(RouteTransfer, LinesLoadedFromTheTrucksSales)
{
    test::TestWorld w;
    const QDate day(2024, 3, 5);
    // A sale given without a date falls on the day being loaded, because a default QDate is not
    // valid.
    const auto sale = [&](int item, double shipped, int truck, const char* code = "", QDate on = {}) {
        test::addTrackedSale(w.main(), item, shipped, on.isValid() ? on : day,
                             {{QStringLiteral("WarehouseID"), truck},
                              {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)}});
    };
    // Sales of one item are gathered into one line: 2 + 3 make a quantity of 5, and the sale with
    // code U goes into the units as 1.
    sale(100, 2, 3);
    sale(100, 1, 3, "U");
    sale(100, 3, 3);
    sale(200, 4, 3);
    sale(200, 8, 0);                     // posted by the daily update
    sale(300, 6, 2);                     // another truck
    sale(300, 6, 3, "", day.addDays(1)); // after the range
    sale(400, -2, 3);                    // a return
    // The 4 is the last line already used, so the two new lines become 5 and 6. The result is the
    // last number now in use.
    EXPECT_EQ(loadTransferFromSales(w.main(), 3, day, day, 4, day), 6);
    const auto lines = pendingTransfers(w.main(), 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Line_Number")).toInt(), 5);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 100);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Qty")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Qty_Units")).toDouble(), 1);
    EXPECT_EQ(lines[1].value(QStringLiteral("Item_Number")).toInt(), 200);
    EXPECT_DOUBLE_EQ(lines[1].value(QStringLiteral("Qty")).toDouble(), 4);
    // With no sales in the range, the last line number passed in comes back unchanged.
    EXPECT_EQ(loadTransferFromSales(w.main(), 3, day.addDays(5), day.addDays(6), 6, day), 6);
}

// Follows the quantities through each table that posting touches, then posts again to show that
// the truck's stock adds up.
TEST(RouteTransfer, PostingMovesStockOntoTheTruck)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"),
                  {{QStringLiteral("Inventory_Onhand"), 20}, {QStringLiteral("Inventory_UnitsOnHand"), 10}});
    test::addItem(w.main(), 200, QStringLiteral("GUM"), {{QStringLiteral("Inventory_Onhand"), 1}});
    // Takes 5 and 2 from a stock of 20 and 10, which leaves the 15 and 8 checked below.
    addLine(w, 3, 1, 100, 5, 2);
    addLine(w, 3, 2, 200, 4, 0);
    addLine(w, 3, 3, 200, 0, 0); // nothing to move: only deleted
    addLine(w, 2, 1, 100, 1, 0); // another truck's line stays
    const TransferPosting posted = postInventory(w.main(), 3);
    EXPECT_FALSE(posted.missingItem);
    // The line with no quantity is removed but not counted, and the movement total further down is
    // 2 for the same reason.
    EXPECT_EQ(posted.linesPosted, 2);
    const QString item100 = QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = 100");
    EXPECT_DOUBLE_EQ(field(w, item100, "Inventory_Onhand"), 15);
    EXPECT_DOUBLE_EQ(field(w, item100, "Inventory_UnitsOnHand"), 8);
    // Posting may take the stock below zero: 1 - 4 = -3.
    EXPECT_DOUBLE_EQ(
        field(w, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = 200"), "Inventory_Onhand"), -3);
    const auto truck =
        w.main().rows(QStringLiteral("SELECT * FROM Inventory_Salesman WHERE Item_Number = 100"));
    ASSERT_EQ(truck.size(), 1u);
    EXPECT_EQ(truck[0].value(QStringLiteral("S_Number")).toInt(), 3);
    EXPECT_DOUBLE_EQ(truck[0].value(QStringLiteral("OnHand")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(truck[0].value(QStringLiteral("OnHandUnits")).toDouble(), 2);
    // A truck row created by posting starts with a restock level of 0; saveRestockLevel sets it
    // later.
    EXPECT_DOUBLE_EQ(truck[0].value(QStringLiteral("Reorder_Level")).toDouble(), 0);
    const auto moves = w.main().rows(
        QStringLiteral("SELECT * FROM Receiving_Updated WHERE Item_Number = 100 AND Receiving_Code = 'T'"));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].value(QStringLiteral("Units_Received")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(moves[0].value(QStringLiteral("BrokenUnitsRecd")).toDouble(), 2);
    EXPECT_EQ(moves[0].value(QStringLiteral("PO_Number")).toInt(), 0);
    // The reference joins the salesperson in two digits with the date of the line.
    EXPECT_EQ(moves[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("03:01/15/2014"));
    EXPECT_TRUE(
        moves[0].value(QStringLiteral("Date_Received")).toString().startsWith(QStringLiteral("2014-01-15")));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Receiving_Updated")).toInt(), 2);
    EXPECT_TRUE(pendingTransfers(w.main(), 3).empty());
    EXPECT_EQ(pendingTransfers(w.main(), 2).size(), 1u);

    addLine(w, 3, 4, 100, 1, 1); // the same pair again adds to its row
    postInventory(w.main(), 3);
    // The first posting left 5 on the truck and this one brings 1 more, in the same row.
    EXPECT_DOUBLE_EQ(
        field(w, QStringLiteral("SELECT * FROM Inventory_Salesman WHERE Item_Number = 100"), "OnHand"), 6);
}

TEST(RouteTransfer, AMissingItemPostsNothing)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Inventory_Onhand"), 20}});
    test::addItem(w.main(), 300, QStringLiteral("CHIPS"), {{QStringLiteral("Inventory_Onhand"), 20}});
    addLine(w, 3, 1, 100, 5, 0);
    addLine(w, 3, 2, 200, 5, 0); // item 200 was deleted after its line was entered
    addLine(w, 3, 3, 300, 5, 0);
    const TransferPosting posted = postInventory(w.main(), 3);
    ASSERT_TRUE(posted.missingItem);
    EXPECT_EQ(*posted.missingItem, 200);
    EXPECT_EQ(pendingTransfers(w.main(), 3).size(), 3u);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Salesman")).toInt(), 0);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Receiving_Updated")).toInt(), 0);
    EXPECT_DOUBLE_EQ(
        field(w, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = 100"), "Inventory_Onhand"), 20);
    const auto messages = postingErrorMessages(200);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, QStringLiteral("Item Error ... item 200 not found."));
    EXPECT_EQ(messages[1].first, QStringLiteral("Posting Error 1\r\n\r\n"));
}

TEST(RouteTransfer, ASecondWorkstationCannotPostTheSameTruck)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    addLine(w, 3, 1, 100, 5, 0);
    // A second connection to the same database file plays the other workstation.
    auto other = db::Database::open(w.mainDbPath());
    // The lock is for record 3 of Route_Transfers, keyed by salesperson. It is kept in a variable
    // so that it lasts through both postings below.
    const db::RecordLock held = other->lockRecord(QStringLiteral("Route_Transfers"), QStringLiteral("3"));
    try {
        postInventory(w.main(), 3);
        // Reached only if no error is thrown, which would mean that the lock was ignored.
        FAIL() << "posted under another workstation's lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3260);
    }
    EXPECT_EQ(pendingTransfers(w.main(), 3).size(), 1u);
    // Truck 4 has no lines, so 0 is posted; what matters is that the lock on truck 3 raises no
    // error here.
    EXPECT_EQ(postInventory(w.main(), 4).linesPosted, 0); // another truck is free
}

TEST(RouteStockList, RowsBySalespersonOrByItem)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    test::addItem(w.main(), 200, QStringLiteral("APPLES"));
    addToTruck(w.main(), 2, 100, 1, 0);
    addToTruck(w.main(), 1, 100, 2, 0);
    addToTruck(w.main(), 2, 200, 3, 0);
    // This row must not appear in either list, since its item has no Inventory record.
    addToTruck(w.main(), 2, 999, 4, 0); // its item was deleted
    const auto items = [](const std::vector<db::Row>& rows) {
        QStringList out;
        for (const db::Row& r : rows)
            out << r.value(QStringLiteral("S_Number")).toString() + QLatin1Char('/') +
                       r.value(QStringLiteral("Item_Number")).toString();
        return out.join(QLatin1Char(' '));
    };
    // Salesperson 0 stands for all. Within salesperson 2, item 200 comes before 100 because APPLES
    // sorts before COLA, so the order goes by description and not by item number.
    EXPECT_EQ(items(routeStock(w.main(), 0, false)), QStringLiteral("1/100 2/200 2/100"));
    EXPECT_EQ(items(routeStock(w.main(), 2, true)), QStringLiteral("2/200 2/100"));
    saveRestockLevel(w.main(), 2, 100, 12);
    EXPECT_DOUBLE_EQ(field(w,
                           QStringLiteral("SELECT * FROM Inventory_Salesman WHERE S_Number = 2 AND "
                                          "Item_Number = 100"),
                           "Reorder_Level"),
                     12);
    // For all salespersons the report gets no condition; otherwise the formula names the one
    // chosen.
    EXPECT_EQ(routeStockSelection(0), QString());
    EXPECT_EQ(routeStockSelection(2), QStringLiteral("{Inventory_Salesman.S_Number}= 2"));
}

TEST(RouteStockList, SalespersonEntriesCarryTheirNumbers)
{
    test::TestWorld w;
    // The table is emptied first, so the count of three is the two rows below plus the entry for
    // all.
    w.main().execute(QStringLiteral("DELETE FROM Salesman"));
    // Salesperson 7 is inserted before 3 and has blanks around the name. The entries must still
    // come in number order, with the name trimmed and the number in two digits.
    w.main().insert(QStringLiteral("Salesman"),
                    {{QStringLiteral("S_Number"), 7}, {QStringLiteral("S_Desc"), QStringLiteral(" BOB  ")}});
    w.main().insert(QStringLiteral("Salesman"),
                    {{QStringLiteral("S_Number"), 3}, {QStringLiteral("S_Desc"), QStringLiteral("ANN")}});
    const auto entries = routeSalespersonEntries(w.main(), QStringLiteral("All Salesmen"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, QStringLiteral("All Salesmen"));
    // The first entry carries 0, the number that routeStock and routeStockSelection take to mean
    // everyone.
    EXPECT_EQ(entries[0].number, 0);
    EXPECT_EQ(entries[1].text, QStringLiteral("03 : ANN"));
    EXPECT_EQ(entries[1].number, 3);
    EXPECT_EQ(entries[2].text, QStringLiteral("07 : BOB"));
}

} // namespace
} // namespace kx
