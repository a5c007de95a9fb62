/*
 * Checks how a received purchase order turns into stock movements, average costs, a posted header
 * and, if wanted, a back-order. Each test builds a small database, adds received lines and posts
 * them either at once through postInventory or in two steps, with leaveForDailyUpdate marking the
 * PO and postWaitingPurchaseOrders posting it later. The results are read back from the item,
 * movement, log and header tables. Since posting removes the open PO, anything to be learned from
 * it has to be read beforehand. The helper functions for costs, codes, references and returns are
 * also tested on their own.
 */
#include "po_fixture.h"
#include "purchasing/po_posting.h"

namespace kx
{
namespace
{

using namespace purchasing;

// A PO world with item 100 (pack 24, category 3, average cost 20.000) and PO 1234 of vendor 12 dated
// 3/5/2004 with the given terms.
struct PostingWorld : test::POWorld {
    explicit PostingWorld(const QString& terms = QStringLiteral("NET 30"))
    {
        item(100);
        addPO(1234, poReleased);
        setHeader({{QStringLiteral("Terms"), terms}});
    }
    // Fields in more replace the defaults of the same name, so a test can change a single one,
    // such as the sales category. The default stock of 10 cases and 12 units at pack 24 counts as
    // 10.5 cases.
    void item(long number, const db::Row& more = {})
    {
        test::addItem(main(), int(number), QStringLiteral("ITEM %1").arg(number),
                      test::withFields({{QStringLiteral("Pack"), 24},
                                        {QStringLiteral("Sales_Category"), 3},
                                        {QStringLiteral("AvgCost"), 20.0},
                                        {QStringLiteral("Inventory_Onhand"), 10},
                                        {QStringLiteral("Inventory_UnitsOnhand"), 12}},
                                       more));
    }
    // Overwrites only the named columns of an existing header. The PO therefore has to be added
    // first, as the constructor does for 1234.
    void setHeader(const db::Row& values, long po = 1234)
    {
        main().update(QStringLiteral("PO_Header"), {{QStringLiteral("PO_Number"), qlonglong(po)}}, values);
    }
    QVariant itemField(long number, const char* field)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the item
        // number is bound.
        return main().scalar(
            QStringLiteral("SELECT %1 FROM Inventory WHERE Item_Number = :i").arg(QLatin1String(field)),
            {{QStringLiteral(":i"), qlonglong(number)}});
    }
    std::vector<db::Row> movements()
    {
        // Sorted by item number, so the row of a higher-numbered item comes last whatever line it
        // was on.
        return main().rows(QStringLiteral("SELECT * FROM Receiving_Updated ORDER BY Item_Number"));
    }
    // Empty until the PO has been posted, since the row is written by the posting itself.
    std::optional<db::Row> posted(long po = 1234)
    {
        return main().first(QStringLiteral("SELECT * FROM PO_Header_Updated WHERE PO_Number = :p"),
                            {{QStringLiteral(":p"), qlonglong(po)}});
    }
    // An empty result means success, so tests assert false for a posting that should go through.
    // Without arguments it posts on 3/9/2004 and creates no back-order.
    std::optional<PostingFailure> post(const PostRequest& r = {QDate(2004, 3, 9)},
                                       const std::optional<Backorder>& bo = std::nullopt)
    {
        return postInventory(main(), session->settings, 1234, r, bo);
    }
    // Returns a reference, so a change made here is seen by the next post().
    Settings& settings() { return session->settings; }
};

TEST(POPosting, AverageCostIsKeptPerCaseOverTheStockOnHand)
{
    const struct {
        double onHand, units, recd, cost;
        bool inUnits;
        double after;
        double weighed;
    } cases[] = {{10, 12, 5, 22.00, false, 20.645, 10.5},
                 {10, 12, 12, 1.00, true, 20.182, 10.5},
                 {-3, 0, 5, 22.00, false, 22.000, 0}};
    for (const auto& c : cases) {
        const AverageCost a =
            averageCost(c.onHand, c.units, 24, Currency::fromNumber(20), c.cost, c.recd, c.inUnits);
        EXPECT_TRUE(a.recomputed);
        EXPECT_DOUBLE_EQ(a.after.toDouble(), c.after) << c.onHand << " " << c.recd;
        EXPECT_DOUBLE_EQ(a.casesOnHand, c.weighed);
    }
    // A return that brings the cases to zero leaves the average as it was.
    EXPECT_FALSE(averageCost(2, 0, 24, Currency::fromNumber(20), 20, -2, false).recomputed);
    // A pack of 0 cannot turn units into cases, so it is an error and not a silent result.
    EXPECT_THROW(averageCost(2, 0, 0, Currency::fromNumber(20), 20, 1, false), Error);
}

TEST(POPosting, CodesReferencesAndSalespeople)
{
    const struct {
        const char* terms;
        bool twoLocations;
        const char* code;
    } codes[] = {{"bonded", false, "B"},
                 {"BONDED", true, "P"},
                 {" Transfer ", false, "T"},
                 {"salesman transfer", false, "ST"},
                 {"NET 30", false, "P"}};
    for (const auto& c : codes)
        EXPECT_EQ(movementCode(QString::fromLatin1(c.terms), c.twoLocations), QLatin1String(c.code))
            << c.terms;
    // An invoice number of "1" does not identify a receipt, so the PO number and date take its
    // place; another number is used as it is, without its outer spaces.
    EXPECT_EQ(receiptReference(QStringLiteral("1"), 1234, QDate(2004, 3, 5)),
              QStringLiteral("1234:03/05/2004"));
    EXPECT_EQ(receiptReference(QStringLiteral(" INV77 "), 1234, QDate(2004, 3, 5)), QStringLiteral("INV77"));
    const struct {
        const char* broker;
        std::optional<int> salesman;
    } brokers[] = {
        {"SALESMAN=7", 7}, {" SALESMAN=30 ", 30}, {"SALESMAN=45", {}}, {"SALESMAN=0", {}}, {"SALESMAN=", {}}};
    for (const auto& b : brokers)
        EXPECT_EQ(salesmanFromBroker(QString::fromLatin1(b.broker)), b.salesman) << b.broker;
}

TEST(POPosting, EachKindOfPOMovesStockAndLogsItsCode)
{
    const struct {
        const char* terms;
        bool twoLocations;
        int location;
        bool manual;
        const char* delivery;
        const char* code;
        double onHand, units; // after 2 received of pack 6 (12)
    } cases[] = {
        {"NET 30", false, 0, false, "U", "P", 10, 24}, {"NET 30", false, 0, false, "", "P", 22, 12},
        {"NET 30", false, 0, true, "", "M", 22, 12},   {"bonded", false, 0, false, "", "B", 10, 24},
        {"BONDED", true, 0, false, "", "P", 10, 24},   {"BONDED", true, 2, false, "", "P", 22, 12},
        {"NET 30", true, 1, false, "", "P", 10, 24},   {"TRANSFER", false, 0, false, "", "T", 22, 0}};
    for (const auto& c : cases) {
        PostingWorld w(QString::fromLatin1(c.terms));
        w.settings().twoLocationInventory = c.twoLocations;
        w.addReceived(1234, 1, 100, 2, 6, 1.5,
                      {{QStringLiteral("Delivery_Code"), QString::fromLatin1(c.delivery)}});
        // The manual mark changes the logged code to M but not where the stock goes.
        ASSERT_FALSE(w.post({QDate(2004, 3, 9), c.location, c.manual})) << c.terms;
        EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), c.onHand) << c.terms << c.location;
        EXPECT_EQ(w.itemField(100, "Inventory_UnitsOnhand").toDouble(), c.units) << c.terms << c.location;
        const auto rows = w.movements();
        ASSERT_EQ(rows.size(), 1u);
        const db::Row& m = rows[0];
        EXPECT_EQ(m.value(QStringLiteral("Receiving_Code")).toString(), QLatin1String(c.code)) << c.terms;
        const bool units = QLatin1String(c.delivery) == QLatin1String("U");
        // A unit receipt is logged in BrokenUnitsRecd and leaves Units_Received null; other
        // receipts do the reverse.
        EXPECT_EQ(m.value(QStringLiteral("BrokenUnitsRecd")).toDouble(), units ? 12 : 0);
        EXPECT_EQ(m.value(QStringLiteral("Units_Received")).isNull(), units);
        EXPECT_NE(m.value(QStringLiteral("Entered_As_Units")).toInt(), 0);
        // The reference carries the date of the PO, 3/5, while Date_Received carries the posting
        // date, 3/9.
        EXPECT_EQ(m.value(QStringLiteral("Reference")).toString(), QStringLiteral("1234:03/05/2004"));
        EXPECT_EQ(m.value(QStringLiteral("Date_Received")).toString(), QStringLiteral("2004-03-09"));
        // A successful posting removes both the open header and its lines.
        EXPECT_EQ(w.count("PO_Header"), 0);
        EXPECT_EQ(w.count("PO_Detail"), 0);
    }
}

TEST(POPosting, AverageCostingWritesTheItemTheRowAndTheReceiptLog)
{
    PostingWorld w;
    w.settings().useAvgCost = true;
    w.settings().poReceiptsConfirmLog = true;
    // Same figures as in the averageCost test: 10.5 cases at 20 plus 5 at 22 make 20.645.
    w.addReceived(1234, 1, 100, 5, 1, 22.00);
    w.addReceived(1234, 2, 100, 0, 1, 22.00);
    ASSERT_FALSE(w.post());
    EXPECT_DOUBLE_EQ(w.itemField(100, "AvgCost").toDouble(), 20.645);
    // The last received date is today's date, not the posting date of 2004 handed to post(). Only
    // the date part is compared.
    EXPECT_EQ(w.itemField(100, "Date_LastRecd").toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));
    const auto rows = w.movements();
    ASSERT_EQ(rows.size(), 1u); // the line received 0 writes nothing
    // The movement row keeps the old average, the cases it was weighed over and the new average,
    // so the calculation can be repeated from the row alone.
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("Current_AvgCost")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("OnHand_At_AvgCost")).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("New_AVG_Cost")).toDouble(), 20.645);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("AvgCost")).toDouble(), 20.645);
    const auto log = w.main().rows(QStringLiteral("SELECT * FROM PO_Receipts_Confirm"));
    ASSERT_EQ(log.size(), 1u);
    // The log holds the stock as it was before the receipt, so these must be 10 and 12 and not the
    // updated counts.
    EXPECT_EQ(log[0].value(QStringLiteral("Onhand_Before_Post")).toDouble(), 10);
    EXPECT_EQ(log[0].value(QStringLiteral("OnhandUnits_Before_Post")).toDouble(), 12);
    EXPECT_EQ(log[0].value(QStringLiteral("PO_Received")).toDouble(), 5);
    EXPECT_EQ(log[0].value(QStringLiteral("Receipts_Type")).toString(), QStringLiteral("P"));
    EXPECT_EQ(log[0].value(QStringLiteral("Line_Number")).toInt(), 1);
    EXPECT_FALSE(log[0].value(QStringLiteral("Control_Time")).isNull());
}

TEST(POPosting, ThePostedPOTotalsPurchasesByCategory)
{
    PostingWorld w;
    w.setHeader({{QStringLiteral("PO_DeliveryCharge"), 5.0},
                 {QStringLiteral("PO_MiscCharge"), 1.25},
                 {QStringLiteral("Invoice_Number"), QStringLiteral("INV-9")},
                 {QStringLiteral("PO_MiscCharge2"), 7.0}});
    // In cents the lines come to 10.01 and 20.00, together 30.01. The delivery charge of 5.00 and
    // the first miscellaneous charge of 1.25 bring the total to 36.26. PO_MiscCharge2 is carried
    // over to the posted header but not added.
    w.addReceived(1234, 1, 100, 1, 1, 10.005);
    w.addReceived(1234, 2, 100, 1, 1, 20.004);
    ASSERT_FALSE(w.post());
    auto p = w.posted();
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("PO_Total")).toDouble(), 30.01 + 6.25);
    // Item 100 is in category 3, so its purchases go to column 03, without the charges.
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("Purchases03")).toDouble(), 30.01);
    for (const char* f : {"Purchases01", "Purchases02", "Purchases04", "Purchases12", "GL_Special_Purchases"})
        EXPECT_EQ(p->value(QString::fromLatin1(f)).toDouble(), 0) << f;
    EXPECT_EQ(p->value(QStringLiteral("PO_MiscCharge2")).toDouble(), 7);
    EXPECT_EQ(p->value(QStringLiteral("Posting_Date")).toString(), QStringLiteral("2004-03-09"));
    EXPECT_EQ(w.movements()[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("INV-9"));

    // Category 0 counts in the total only; a GL special line in its own sum.
    PostingWorld g;
    g.item(101, {{QStringLiteral("Sales_Category"), 0}});
    g.item(199, {{QStringLiteral("Vendor_ItemNumber"), 99}});
    // The account name has spaces around it, and the line still counts as a special one.
    g.main().insert(QStringLiteral("Inventory_GL"),
                    {{QStringLiteral("Item_Number"), 199},
                     {QStringLiteral("GL_AccountName_PURCHASES"), QStringLiteral(" STAMPS ")}});
    g.addReceived(1234, 1, 101, 1, 1, 4);
    g.addReceived(1234, 2, 199, 1, 1, 3);
    ASSERT_FALSE(g.post());
    p = g.posted();
    // 4 for the category 0 line and 3 for the special line. The special item keeps the default
    // category 3, yet Purchases03 stays 0, so its amount is not counted twice.
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("PO_Total")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("GL_Special_Purchases")).toDouble(), 3);
    EXPECT_EQ(p->value(QStringLiteral("GL_Special_ItemNumber")).toInt(), 199);
    EXPECT_EQ(p->value(QStringLiteral("Purchases03")).toDouble(), 0);
}

TEST(POPosting, ALineExtendsFromItsCostAsEachRoadTakesIt)
{
    // 1,000 units of an item at 10 a case of 12. The post command takes the unit cost as money of four
    // places (0.8333) and extends it to 833.30; a direct shipment and the daily update extend the cost as
    // stored (833.33). The movement row keeps the unit cost as money on every road.
    enum Road { PostCommand, DirectShip, DailyUpdate };
    const struct {
        Road road;
        double total;
    } cases[] = {{PostCommand, 833.30}, {DirectShip, 833.33}, {DailyUpdate, 833.33}};
    for (const auto& c : cases) {
        PostingWorld w;
        // A direct shipment goes through the same post() as the ordinary command; the PO type
        // alone selects the other way of extending the cost.
        w.setHeader({{QStringLiteral("PO_Type"), qlonglong(c.road == DirectShip ? directShipPO : 0)}});
        w.addReceived(1234, 1, 100, 1000, 1, 10.0 / 12, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        if (c.road == DailyUpdate) {
            leaveForDailyUpdate(w.main(), 1234, {QDate(2004, 3, 9)}, std::nullopt);
            ASSERT_TRUE(postWaitingPurchaseOrders(w.main(), w.settings(), QDate(2004, 3, 10)).empty());
        } else {
            ASSERT_FALSE(w.post()) << c.road;
        }
        const auto p = w.posted();
        ASSERT_TRUE(p) << c.road;
        EXPECT_DOUBLE_EQ(p->value(QStringLiteral("PO_Total")).toDouble(), c.total) << c.road;
        EXPECT_DOUBLE_EQ(p->value(QStringLiteral("Purchases03")).toDouble(), c.total) << c.road;
        ASSERT_EQ(w.movements().size(), 1u) << c.road;
        EXPECT_DOUBLE_EQ(w.movements()[0].value(QStringLiteral("PO_Unit_Cost")).toDouble(), 0.8333) << c.road;
    }
}

TEST(POPosting, AFailureLeavesEverythingAsItWasAndAPostingAfterwardsPostsOnce)
{
    const struct {
        const char* what;
        std::function<void(PostingWorld&)> breakIt;
        const char* text;
    } cases[] = {
        {"category 13",
         [](PostingWorld& w) {
             // The sales category picks one of the numbered purchase columns, and 13 falls outside
             // them.
             w.main().update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 113}},
                             {{QStringLiteral("Sales_Category"), 13}});
         },
         "Posting Error 1\r\n\r\nSubscript out of range"},
        {"missing item", [](PostingWorld& w) { w.addReceived(1234, 3, 555, 1, 1, 1); },
         "Item Error ... item 555 not found."},
        {"posted row",
         [](PostingWorld& w) {
             w.setHeader({{QStringLiteral("PO_Message"), QStringLiteral("FAIL")}});
             // Rejects the insert of the posted header only while the copied message reads FAIL,
             // so a test can lift the fault by changing the message.
             test::failWrites(w.main(), QStringLiteral("PO_Header_Updated"), QStringLiteral("INSERT"),
                              QStringLiteral("NEW.PO_Message = 'FAIL'"));
         },
         nullptr},
    };
    for (const auto& c : cases) {
        PostingWorld w;
        w.settings().useAvgCost = true;
        w.settings().poReceiptsConfirmLog = true;
        w.item(113);
        w.addReceived(1234, 1, 100, 5, 1, 22.00);
        w.addReceived(1234, 2, 113, 1, 1, 2.00, {{QStringLiteral("Quantity_Ordered"), 3}});
        c.breakIt(w);
        const auto failure = w.post({QDate(2004, 3, 9)}, Backorder{1300, 2});
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->title, QStringLiteral("Posting Error"));
        if (c.text) { EXPECT_EQ(failure->text, QLatin1String(c.text)); }
        EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), 10) << c.what;
        EXPECT_DOUBLE_EQ(w.itemField(100, "AvgCost").toDouble(), 20) << c.what;
        EXPECT_EQ(w.count("Receiving_Updated"), 0) << c.what;
        EXPECT_EQ(w.count("PO_Receipts_Confirm"), 0) << c.what;
        EXPECT_EQ(w.count("PO_Header_Updated"), 0) << c.what;
        EXPECT_FALSE(w.header(1300)) << c.what;
        EXPECT_TRUE(w.header(1234)) << c.what;
        // At least 2, because the missing item case adds a third line.
        EXPECT_GE(w.count("PO_Detail"), 2) << c.what;
    }
    PostingWorld w;
    w.addReceived(1234, 1, 100, 5, 1, 22.00);
    w.setHeader({{QStringLiteral("PO_Message"), QStringLiteral("FAIL")}});
    test::failWrites(w.main(), QStringLiteral("PO_Header_Updated"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.PO_Message = 'FAIL'"));
    ASSERT_TRUE(w.post());
    // The trigger no longer matches, so the same PO can be posted again.
    w.setHeader({{QStringLiteral("PO_Message"), QStringLiteral("OK")}});
    ASSERT_FALSE(w.post());
    EXPECT_EQ(w.count("PO_Header_Updated"), 1);
    EXPECT_EQ(w.count("Receiving_Updated"), 1);
    // 10 + 5 = 15; a leftover from the failed attempt would have made it 20.
    EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), 15);
}

TEST(POPosting, ASalesmanTransferMovesStockToTheTruckOnBothRoads)
{
    for (const bool deferred : {false, true}) {
        PostingWorld w(QStringLiteral("SALESMAN TRANSFER"));
        w.main().update(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12}},
                        {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=7")}});
        w.addReceived(1234, 1, 100, 2, 1, 1);
        w.addReceived(1234, 2, 100, 3, 1, 1, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        if (deferred) {
            // Only marks the PO as posted; stock and movements wait for postWaitingPurchaseOrders.
            leaveForDailyUpdate(w.main(), 1234, {QDate(2004, 3, 9)}, std::nullopt);
            EXPECT_EQ(w.header(1234)->value(QStringLiteral("PO_Status")).toInt(), poPosted);
            EXPECT_TRUE(postWaitingPurchaseOrders(w.main(), w.settings(), QDate(2004, 3, 10)).empty());
        } else {
            ASSERT_FALSE(w.post());
        }
        EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), 8);
        EXPECT_EQ(w.itemField(100, "Inventory_UnitsOnhand").toDouble(), 9);
        const auto truck =
            w.main().first(QStringLiteral("SELECT * FROM Inventory_Salesman WHERE S_Number = 7"));
        ASSERT_TRUE(truck);
        EXPECT_EQ(truck->value(QStringLiteral("OnHand")).toDouble(), 2);
        EXPECT_EQ(truck->value(QStringLiteral("OnHandUnits")).toDouble(), 3);
        for (const db::Row& m : w.movements())
            EXPECT_EQ(m.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("T"));
        // A deferred PO is logged under the date of the daily update, not the date on which it was
        // marked.
        EXPECT_EQ(w.movements()[0].value(QStringLiteral("Date_Received")).toString(),
                  deferred ? QStringLiteral("2004-03-10") : QStringLiteral("2004-03-09"));
    }
    PostingWorld w(QStringLiteral("SALESMAN TRANSFER"));
    w.main().update(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12}},
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=45")}});
    w.addReceived(1234, 1, 100, 2, 1, 1);
    const auto refused = w.post();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains(QStringLiteral("\"SALESMAN=45\""))) << refused->text.toStdString();
    // The refused PO keeps its line, so it can be posted once the broker entry is corrected.
    EXPECT_EQ(w.count("PO_Detail"), 1);
}

TEST(POPosting, TheDailyUpdateKeepsTheMarkAndLocationAndLeavesOtherPOs)
{
    PostingWorld w(QStringLiteral("BONDED"));
    w.settings().twoLocationInventory = true;
    w.addReceived(1234, 1, 100, 2, 1, 10.005);
    w.addReceived(1234, 2, 100, 1, 1, 20.004);
    w.addReceived(1234, 3, 777, 1, 1, 1); // no longer on file: moves nothing, still recorded
    // Location 2 and the manual mark are stored with the PO, as the later update receives neither
    // as an argument.
    leaveForDailyUpdate(w.main(), 1234, {QDate(2004, 3, 9), 2, true}, std::nullopt);
    // Released but never marked for the update, so it has to stay open with its stock unposted.
    w.addPO(1240, poReleased);
    w.addReceived(1240, 1, 100, 1, 1, 1);
    EXPECT_TRUE(postWaitingPurchaseOrders(w.main(), w.settings(), QDate(2004, 3, 10)).empty());
    // The two lines of item 100 add 2 + 1 to the 10 on hand. Location 2 wins over the BONDED
    // terms, so the units stay at 12.
    EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), 13);
    EXPECT_EQ(w.itemField(100, "Inventory_UnitsOnhand").toDouble(), 12);
    const auto rows = w.movements();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("M"));
    // Item 777 sorts last and has no item record to make it a special line, so the flag is 0.
    EXPECT_EQ(rows[2].value(QStringLiteral("GL_Special")).toInt(), 0);
    const auto p = w.posted();
    ASSERT_TRUE(p);
    // 2 at 10.005 make 20.01, 1 at 20.004 makes 20.00, and the line without an item still adds its
    // 1.00.
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("PO_Total")).toDouble(), 20.01 + 20.00 + 1);
    EXPECT_EQ(p->value(QStringLiteral("Posting_Date")).toString(), QStringLiteral("2004-03-10"));
    EXPECT_FALSE(w.header(1234));
    EXPECT_TRUE(w.header(1240));
}

TEST(POPosting, BackOrdersTakeWhatIsStillOutstanding)
{
    PostingWorld w;
    w.addPO(1200, poReleased);
    w.setHeader({{QStringLiteral("Orig_PO_Number"), 1200},
                 {QStringLiteral("PO_Message"), QStringLiteral("RUSH")},
                 {QStringLiteral("Terms"), QStringLiteral("NET 30")}});
    // Damaged and short pieces are not ordered again: 10 - 6 - 1 - 1 leaves 2.
    w.addReceived(1234, 1, 100, 6, 1, 1,
                  {{QStringLiteral("Quantity_Ordered"), 10},
                   {QStringLiteral("Recd_Damaged"), 1},
                   {QStringLiteral("Recd_Short"), 1}});
    w.addReceived(1234, 2, 100, 4, 1, 1);
    w.addReceived(1234, 3, 100, 1, 1, 1,
                  {{QStringLiteral("Quantity_Ordered"), 5}, {QStringLiteral("Backorder"), -1}});
    // The survey has to run before the posting, which removes the lines it reads.
    const POSurvey survey = surveyPO(w.main(), 1234);
    EXPECT_TRUE(survey.received);
    EXPECT_TRUE(survey.shortShipped);
    // Choice 2 takes every line with something outstanding, marked or not; choice 1 further down
    // takes only lines marked in Backorder.
    ASSERT_FALSE(w.post({QDate(2004, 3, 9)}, Backorder{1300, 2}));
    const auto h = w.header(1300);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("Orig_PO_Number")).toInt(), 1200); // the first PO of the chain
    EXPECT_EQ(h->value(QStringLiteral("PO_Status")).toInt(), poReleased);
    EXPECT_EQ(h->value(QStringLiteral("PO_Message")).toString(), QStringLiteral("RUSH"));
    const auto lines =
        w.main().rows(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1300 ORDER BY Line_Number"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 2);
    EXPECT_EQ(lines[1].value(QStringLiteral("Line_Number")).toInt(), 2);
    EXPECT_EQ(lines[1].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);

    // Only the marked lines; a PO split from none points back to itself.
    PostingWorld m;
    m.addReceived(1234, 1, 100, 6, 1, 1, {{QStringLiteral("Quantity_Ordered"), 10}});
    m.addReceived(1234, 2, 100, 1, 1, 1,
                  {{QStringLiteral("Quantity_Ordered"), 5}, {QStringLiteral("Backorder"), -1}});
    ASSERT_FALSE(m.post({QDate(2004, 3, 9)}, Backorder{1300, 1}));
    EXPECT_EQ(m.header(1300)->value(QStringLiteral("Orig_PO_Number")).toInt(), 1234);
    const auto marked = m.main().rows(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1300"));
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);
}

TEST(POPosting, ABackOrderOfAUnitLineStaysInUnits)
{
    PostingWorld w;
    // 12 of 24 units are outstanding. The delivery code has to be copied along with the quantity
    // and the unit cost of 0.50, or the 12 would later be received as cases.
    w.addReceived(1234, 1, 100, 12, 1, 0.5,
                  {{QStringLiteral("Quantity_Ordered"), 24},
                   {QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    ASSERT_FALSE(w.post({QDate(2004, 3, 9)}, Backorder{1300, 2}));
    const auto line = w.main().first(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1300"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(line->value(QStringLiteral("Cost")).toDouble(), 0.5);
    // Received and posted, the back-order adds its 12 units to the units on hand, not 12 cases.
    w.main().execute(QStringLiteral("UPDATE PO_Detail SET Recd = 12 WHERE PO_Number = 1300"));
    ASSERT_FALSE(postInventory(w.main(), w.settings(), 1300, {QDate(2004, 3, 10)}));
    EXPECT_EQ(w.itemField(100, "Inventory_Onhand").toDouble(), 10);
    // The opening 12 units, the 12 of the first receipt and the 12 of the back-order make 36.
    EXPECT_EQ(w.itemField(100, "Inventory_UnitsOnhand").toDouble(), 12 + 12 + 12);
}

TEST(POPosting, AReturnIsRefusedBelowZeroAndToZeroAtAnotherCost)
{
    const struct {
        double onHand, recd, cost;
        const char* delivery;
        const char* refusal; // nullptr: accepted
    } cases[] = {{2, -3, 20.65, "", "Cannot Receive to Less Than Zero"},
                 {2, -2, 20.645, "", "If posting to zero, PO Cost must = Item Avg Cost"},
                 {2, -2, 20.65, "", nullptr},
                 {0, -5, 1, "U", nullptr}};
    for (const auto& c : cases) {
        PostingWorld w;
        w.main().update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 100}},
                        {{QStringLiteral("Inventory_Onhand"), c.onHand}, {QStringLiteral("AvgCost"), 20.65}});
        w.addReceived(1234, 1, 100, c.recd, 1, c.cost,
                      {{QStringLiteral("Delivery_Code"), QString::fromLatin1(c.delivery)},
                       {QStringLiteral("Description"), QStringLiteral("COLA")}});
        // True lets the posting go ahead, and an accepted return shows no message.
        EXPECT_EQ(creditConfirmAVG(w.ui, w.main(), 1234), c.refusal == nullptr) << c.recd;
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), c.refusal ? 1u : 0u);
        if (!c.refusal) continue;
        EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Line: 1 100 COLA\r\n\r\nReceived / Cost : ")));
        EXPECT_TRUE(shown[0].text.endsWith(QLatin1String(c.refusal)));
    }
    PostingWorld w;
    w.main().update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 100}},
                    {{QStringLiteral("Inventory_Onhand"), 0}});
    w.addReceived(1234, 1, 100, -1, 1, 0.5);
    w.addReceived(1234, 2, 100, -1, 1, 0.5);
    EXPECT_FALSE(creditConfirmAVG(w.ui, w.main(), 1234));
    // The check does not stop at the first bad line; each of the two gets its own message.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    // Amounts below one dollar are shown without a leading zero.
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral(" / $.50\r\n")));
}

} // namespace
} // namespace kx
