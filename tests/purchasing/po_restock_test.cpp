/*
 * Checks two ways of filling a purchase order with lines: copying the sales lines of a customer's
 * order as a direct shipment, and restocking a transfer PO from stock levels. The tests put
 * customers, items, orders and stock straight into the main database, call the purchasing function
 * on the PO that StockWorld has just opened, then read PO_Header, PO_Detail and the recorded
 * messages back. RestockWorld builds on StockWorld with stock and pending sales. The last test
 * covers the report settings of the restock list.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "po_fixture.h"
#include "purchasing/direct_billing.h"
#include "purchasing/new_po.h"
#include "purchasing/po_restock.h"

namespace kx
{
namespace
{

using namespace purchasing;

// A new PO 1235 of vendor 12 on screen.
struct StockWorld : test::POWorld {
    POScreenState state;
    // EXPECT_EQ does not stop a test, so a PO that fails to open is reported here first and then
    // again by the checks that count on PO 1235.
    StockWorld() { EXPECT_EQ(startNewPO(*session, state, 12, regularPO), NewPOOutcome::Created); }
    // Reads the table rather than the screen state, sorted by line number, so that checks can
    // compare by position whatever the order of the inserts.
    std::vector<db::Row> lines()
    {
        return main().rows(
            QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1235 ORDER BY Line_Number"));
    }
};

TEST(DirectShip, SalesLinesBecomePOLinesOfTheirNumbersAndPrices)
{
    StockWorld w;
    test::addCustomer(w.main(), 7, QStringLiteral("ZETA MART"));
    test::addOrder(w.main(), 1042, 7, {{QStringLiteral("Invoice_Number"), 5001}}); // invoiced
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("CaseCount"), 6}});
    test::addItem(w.main(), 200, QStringLiteral("CHIPS"), {{QStringLiteral("CaseCount"), 12}});
    const struct {
        int line, item;
        double quantity, price;
    } sales[] = {{5, 100, 3, 4.25}, {1, 100, 2, 9.5}, {2, 200, 7, 1.75}, {3, 4711, 1, 1}};
    for (const auto& s : sales)
        test::addOrderLine(
            w.main(), 1042, s.line, s.item, 0,
            {{QStringLiteral("Quantity_Ordered"), s.quantity}, {QStringLiteral("Price"), s.price}});

    EXPECT_EQ(createDirectShip(*w.session, w.state, {1042, 7}), 3);

    const auto h = w.header(1235);
    // The PO still belongs to vendor 12; the customer's number, 7, goes into BillTo_Vendor.
    EXPECT_EQ(h->value(QStringLiteral("Primary_Vendor")).toInt(), 12);
    EXPECT_EQ(h->value(QStringLiteral("BillTo_Vendor")).toInt(), 7);
    EXPECT_EQ(h->value(QStringLiteral("Promo_Code")).toString(), QStringLiteral("DIRECT"));
    EXPECT_EQ(h->value(QStringLiteral("PO_Type")).toInt(), 1);
    EXPECT_EQ(w.state.currentPOType, directShipPO);
    EXPECT_EQ(w.state.DirectOrder, 0);
    EXPECT_EQ(w.state.DirectCustomer, 0);
    const auto lines = w.lines();
    // ASSERT and not EXPECT: the loop below indexes three rows and would read past the end of a
    // shorter result.
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        int line, item;
        double quantity, price;
    } want[] = {{1, 100, 2, 9.5}, {2, 200, 7, 1.75}, {5, 100, 3, 4.25}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].value(QStringLiteral("Line_Number")).toInt(), want[i].line);
        EXPECT_EQ(lines[i].value(QStringLiteral("Item_Number")).toInt(), want[i].item);
        EXPECT_DOUBLE_EQ(lines[i].value(QStringLiteral("Quantity_Ordered")).toDouble(), want[i].quantity);
        EXPECT_DOUBLE_EQ(lines[i].value(QStringLiteral("Price")).toDouble(), want[i].price);
        // Pack is 1 although the items have case counts of 6 and 12: the sales quantity is carried
        // over unconverted.
        EXPECT_EQ(lines[i].value(QStringLiteral("Pack")).toInt(), 1);
    }
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Item Not Found: 4711"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Direct PO"));
}

// With nothing to copy the call returns 0, yet the customer is written to the header, so a count
// of 0 does not mean an untouched PO.
TEST(DirectShip, AnOrderWithoutLinesStillMarksTheHeader)
{
    StockWorld w;
    test::addOrder(w.main(), 1043, 8);
    EXPECT_EQ(createDirectShip(*w.session, w.state, {1043, 8}), 0);
    EXPECT_EQ(w.header(1235)->value(QStringLiteral("BillTo_Vendor")).toInt(), 8);
    EXPECT_TRUE(w.lines().empty());
}

// Items of a transfer PO with the given stock; sales lines of 5 coded "M", "D" and "U", which take
// nothing, and, when `plain`, one without a code, which does.
struct RestockWorld : StockWorld {
    // Fields in `stock` win over the defaults given here. The default Vendor_ItemNumber of 0 is
    // what lets an item be restocked; the test of the second run overrides it with 3.
    void addStock(int item, const db::Row& stock)
    {
        test::addItem(main(), item, QStringLiteral("ITEM %1").arg(item),
                      test::withFields({{QStringLiteral("Vendor_ItemNumber"), 0},
                                        {QStringLiteral("NetCost"), 1.5},
                                        {QStringLiteral("Retail1"), 2.99}},
                                       stock));
    }
    void addPending(int item, bool plain)
    {
        test::addOrder(main(), 900 + item, 7);
        int line = 0;
        for (const char* code : {"", "M", "D", "U"})
            if (plain || *code != '\0')
                test::addOrderLine(main(), 900 + item, ++line, item, 0,
                                   {{QStringLiteral("Quantity_Ordered"), 5},
                                    {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)}});
    }
};

// Available is on hand less pending sales. Below the reorder level, the line takes stock-to less
// available, at most the backstock. First case: 2 - 5 = -3 is below 4, so 10 - (-3) = 13, and 20
// in backstock covers it; with 6 in backstock the line gets 6. In the third case 9 - 5 = 4 only
// equals the reorder level, so no line is added.
TEST(Restock, QuantityBringsAvailableStockToTheStockToLevelAsFarAsBackstockAllows)
{
    const struct {
        const char* what;
        double onHand, units, reorder, stockTo;
        bool pending;
        double want;               // 0: no line
        const char* more = nullptr; // the code of one more pending line of 5
    } cases[] = {
        {"short, backstock enough", 2, 20, 4, 10, true, 13},
        {"short, backstock caps", 2, 6, 4, 10, true, 6},
        {"available equals reorder", 9, 20, 4, 10, true, 0},
        {"no backstock", 0, 0, 4, 10, false, 0},
        {"negative backstock", 0, -3, 4, 10, false, 0},
        {"stock-to below available", 2, 20, 4, 0, false, 0},
        {"coded lines do not count", 3, 20, 4, 10, false, 7},
        {"codes compare as stored: a lower-case u is pending", 3, 20, 4, 10, false, 12, "u"},
    };
    for (const auto& c : cases) {
        RestockWorld w;
        // The field names mislead here: the backstock is read from Inventory_UnitsOnHand and the
        // stock-to level from received_units.
        w.addStock(100, {{QStringLiteral("Inventory_OnHand"), c.onHand},
                         {QStringLiteral("Inventory_UnitsOnHand"), c.units},
                         {QStringLiteral("Reorder_Level"), c.reorder},
                         {QStringLiteral("received_units"), c.stockTo}});
        w.addPending(100, c.pending);
        if (c.more)
            test::addOrderLine(w.main(), 1000, 9, 100, 0,
                               {{QStringLiteral("Quantity_Ordered"), 5},
                                {QStringLiteral("Delivery_Code"), QString::fromLatin1(c.more)}});
        // Checked apart from the restock, so that a wrong quantity can be traced either to the
        // pending sales or to the calculation after them.
        EXPECT_DOUBLE_EQ(pendingSales(w.main(), 100), (c.pending ? 5 : 0) + (c.more ? 5 : 0)) << c.what;
        EXPECT_EQ(restockTransferPO(w.main(), w.state), c.want != 0 ? 1 : 0) << c.what;
        const auto lines = w.lines();
        ASSERT_EQ(lines.size(), c.want != 0 ? 1u : 0u) << c.what;
        if (lines.empty()) continue;
        const db::Row& l = lines[0];
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Quantity_Ordered")).toDouble(), c.want) << c.what;
        // Recd equals the ordered quantity at once, and Cost and Price below both come from the
        // item's NetCost of 1.5.
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Recd")).toDouble(), c.want) << c.what;
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Cost")).toDouble(), 1.5) << c.what;
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Price")).toDouble(), 1.5) << c.what;
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Retail")).toDouble(), 2.99) << c.what;
        EXPECT_EQ(l.value(QStringLiteral("Pack")).toInt(), 1) << c.what;
        EXPECT_EQ(l.value(QStringLiteral("Line_Number")).toInt(), 1) << c.what;
    }
}

TEST(Restock, ASecondRunAddsNothingAndItemsWithAVendorItemNumberStayOut)
{
    RestockWorld w;
    const db::Row shortStock{{QStringLiteral("Inventory_OnHand"), 1},
                             {QStringLiteral("Inventory_UnitsOnHand"), 20},
                             {QStringLiteral("Reorder_Level"), 4},
                             {QStringLiteral("received_units"), 10}};
    w.addStock(100, shortStock);
    w.addStock(101, shortStock);
    w.addStock(102, test::withFields(shortStock, {{QStringLiteral("Vendor_ItemNumber"), 3}}));
    EXPECT_EQ(restockTransferPO(w.main(), w.state), 2);
    EXPECT_EQ(w.state.lastLine, 2);
    // Run again on the same PO, the restock returns 0 and leaves the two lines as they were.
    EXPECT_EQ(restockTransferPO(w.main(), w.state), 0);
    EXPECT_EQ(w.lines().size(), 2u);
    // Two lines of 10 - 1 = 9 pieces each; item 102 adds nothing because its vendor item number is
    // not 0.
    EXPECT_DOUBLE_EQ(restockPieces(w.main(), 1235), 18);
}

TEST(Restock, TheListCarriesTheReceivedPieces)
{
    RestockWorld w;
    report::ReportControl control = common::reportControl(*w.session);
    // A PO without lines has to print a total of 0 rather than an empty formula.
    printRestockList(*w.session, control, 1235);
    EXPECT_EQ(control.formula(0), QStringLiteral("poTotal=0"));
    EXPECT_EQ(control.selectionFormula(), QStringLiteral("{PO_Detail.PO_Number} = 1235"));
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("reorder_2locPO.rpt"));
    w.addReceived(1235, 1, 100, 2.5, 1, 1);
    w.addReceived(1235, 2, 100, 4, 1, 1);
    // The same control is used again, so the new total, 2.5 + 4 = 6.5, must replace formula 0 of
    // the first print.
    printRestockList(*w.session, control, 1235);
    EXPECT_EQ(control.formula(0), QStringLiteral("poTotal=6.5"));
}

} // namespace
} // namespace kx
