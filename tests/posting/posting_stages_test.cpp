/*
 * Runs whole daily updates on a test database and checks what the posting stages leave behind:
 * stock, item statistics, sales histories, tax totals, tax stamps, the picker log, shipping
 * references and picking files. A typical test seeds items, orders and invoices through the
 * fixture, sets the options it needs, calls post() and reads the tables back with SQL. Options
 * have to be set before post(), because the update is loaded there from the session. Cases can
 * share one run when each has its own item and order. Two tests work without the fixture and call
 * queueEpickFiles and epickKey directly.
 */
#include "data/catalogue.h"
#include "posting/daily_update.h"
#include "posting/posting_orders.h"
#include "posting/posting_stages.h"
#include "posting/posting_tables.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

namespace kx::posting
{
namespace
{

using Fields = std::initializer_list<std::pair<QString, QVariant>>;

// GoogleTest makes a new fixture, and so a new TestWorld, for each test. The date is read once
// when the fixture is made; the default invoice date and the date given to the run both come from
// it, so they agree even if midnight passes during a test.
class PostingStagesTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    const QDate today = QDate::currentDate();

    void SetUp() override
    {
        Settings& s = w.session->settings;
        s.lastOfficeCopyInvoice = 999999;
        s.validationBypass = true;
        // Seeded tax codes go: the tests count their own.
        w.main().execute(QStringLiteral("DELETE FROM TaxRates"));
    }

    // Merges a helper's defaults with a test's changes. The changes are set last, so a field named
    // in both ends with the test's value.
    static db::Row row(Fields base, Fields changes)
    {
        db::Row r;
        for (const auto& [name, value] : base)
            r.set(name, value);
        for (const auto& [name, value] : changes)
            r.set(name, value);
        return r;
    }
    // Adds the stock row together with its Inventory_History row, where the statistics are posted.
    // Stock is given as full cases and loose units; pack is the number of units in a case. The
    // changes apply to the stock row only.
    void item(int number, int pack, double cases, double loose, Fields changes = {})
    {
        w.main().insert(QStringLiteral("Inventory"), row({{QStringLiteral("Item_Number"), number},
                                                          {QStringLiteral("Pack"), pack},
                                                          {QStringLiteral("Inventory_Onhand"), cases},
                                                          {QStringLiteral("Inventory_UnitsOnhand"), loose},
                                                          {QStringLiteral("Unsaleable_Onhand"), 0},
                                                          {QStringLiteral("Unsaleable_UnitsOnhand"), 0}},
                                                         changes));
        w.main().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), number}});
    }
    // An order with its header, dated 5 March 2024, and its invoice of the same number for customer 7.
    void order(int number, Fields header = {}, Fields invoice = {})
    {
        // The order number, the invoice number and Invoice_Order_Number are all the same, which
        // lets the tests use one number for both. The tax codes 1, 4 and 9 differ from each other,
        // so an amount posted under the wrong level's code shows up. A test that needs another
        // customer or salesperson has to change it in the invoice fields.
        test::addOrder(w.main(), number, 7,
                       row({{QStringLiteral("Order_Date"), QStringLiteral("2024-03-05")},
                            {QStringLiteral("Picker_ID"), 12},
                            {QStringLiteral("UPS_Reference"), QStringLiteral("1Z99")},
                            {QStringLiteral("Order_Type"), 0}},
                           header));
        w.main().insert(QStringLiteral("Invoices"),
                        row({{QStringLiteral("Invoice_Number"), number},
                             {QStringLiteral("Invoice_Date"), today.toString(Qt::ISODate)},
                             {QStringLiteral("Invoice_Order_Number"), number},
                             {QStringLiteral("C_Number"), 7},
                             {QStringLiteral("S_Number"), 3},
                             {QStringLiteral("SalesTax_Code"), 1},
                             {QStringLiteral("CountyTax_Code"), 4},
                             {QStringLiteral("CityTax_Code"), 9},
                             {QStringLiteral("Invoice_ChangedTo"), 0},
                             {QStringLiteral("Invoice_Deleted"), 0},
                             {QStringLiteral("OK_Updated"), 0}},
                            invoice));
    }
    // A positive quantity is a sale and a negative one a return. Credit_ReturnToStock defaults to
    // 0, so a return goes to the unsaleable stock unless the test sets the flag.
    void line(int order, int number, int item, double quantity, Fields changes = {})
    {
        test::addOrderLine(w.main(), order, number, item, quantity,
                           row({{QStringLiteral("Sales_Category"), 2},
                                {QStringLiteral("Price"), 2.5},
                                {QStringLiteral("Cost"), 2.0},
                                {QStringLiteral("Credit_ReturnToStock"), 0}},
                               changes));
    }
    // Posts today's invoices and requires the run to end as Done. The Yes is given first because
    // the update asks for a confirmation. ASSERT macros return from this helper only: after a
    // failure here the calling test continues and checks data that was never posted, so look at
    // the first failure reported.
    void post(PostingStages stages = PostingStages::standard())
    {
        w.ui.answer(Answer::Yes);
        auto update = DailyUpdate::load(*w.session, std::move(stages), PostingPhases{});
        // When load returns null, the last message shown to the user becomes the failure text,
        // which tells why the update did not start.
        ASSERT_NE(update, nullptr) << (w.ui.messages().empty() ? QString() : w.ui.messages().back().text).toStdString();
        ASSERT_EQ(update->run({today.toString(QStringLiteral("MM/dd/yyyy"))}), RunEnd::Done);
    }
    double value(const QString& sql) { return w.main().scalar(sql).toDouble(); }
    double stock(int item, const char* field)
    {
        return value(QStringLiteral("SELECT %1 FROM Inventory WHERE Item_Number = %2")
                         .arg(QLatin1String(field))
                         .arg(item));
    }
    double history(int item, const char* field)
    {
        return value(QStringLiteral("SELECT %1 FROM Inventory_History WHERE Item_Number = %2")
                         .arg(QLatin1String(field))
                         .arg(item));
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // Has to be called before post(): it creates the log's database file and turns the option on.
    // The log is a database of its own, so count(), which asks the main one, cannot see it.
    void makePickLog()
    {
        data::createSideDatabase(data::SideDatabase{pickLogFileName(), {pickLogTable()}, true},
                                 w.dataFolder() + pickLogFileName());
        w.session->settings.pickLogEnabled = true;
    }
    // Opens the log's file with a connection of its own for each call, so the rows are those on
    // file at that moment. They come sorted by invoice number, and tests rely on that when they
    // index them.
    std::vector<db::Row> pickLog()
    {
        auto db = db::Database::open(w.dataFolder() + pickLogFileName());
        return db->rows(QStringLiteral("SELECT * FROM Pick_Log ORDER BY Invoice_Number"));
    }
};

// Order type 3 and the delivery codes D and m leave stock alone but still count 4 in Week01 and
// Month_Sales. A return adds to the saleable columns when its flag is set and to the unsaleable
// ones when the flag is 0 or empty. A return of 3 cases lowers Week01 by 3 either way, while
// Month_Returns rises only for goods that go back to stock.
TEST_F(PostingStagesTest, StockIsRelievedWithCaseOpeningAndReturnsGoBack)
{
    // The four After values are columns of Inventory, the rest columns of Inventory_History.
    // brokenUnits is checked against two of them, Broken_Units_YTD and Units_Week01, which agree
    // because the item has a single line.
    struct Case {
        const char* proves;
        int pack;
        double cases, loose;
        QString code;
        double quantity;
        QVariant toStock;
        int orderType;
        double casesAfter, looseAfter, unsaleableAfter, unsaleableUnitsAfter;
        double week01, monthSales, monthReturns, brokenUnits;
    };
    // A set flag is stored as -1. The default-made QVariant is null, which leaves the column
    // without a value instead of at 0.
    const QVariant yes = -1, no = 0, empty;
    // In the first case 3 loose less 5 is -2, so one case of 12 is opened, leaving 4 cases and 10
    // loose. In the second, 24 units take exactly two cases and nothing stays loose. With a pack
    // of 200, a shortage of 1 opens no case and the loose count goes to -1. A sale in units counts
    // only as broken units; Week01 and Month_Sales stay at 0.
    const Case cases[] = {
        {"5 units with 3 loose open one case", 12, 5, 3, "U", 5, no, 0, 4, 10, 0, 0, 0, 0, 0, 5},
        {"24 units with none loose open two cases", 12, 5, 0, "U", 24, no, 0, 3, 0, 0, 0, 0, 0, 0, 24},
        {"1 unit of pack 200 opens none", 200, 5, 0, "U", 1, no, 0, 5, -1, 0, 0, 0, 0, 0, 1},
        {"loose units that cover the sale", 12, 5, 8, "U", 3, no, 0, 5, 5, 0, 0, 0, 0, 0, 3},
        {"cases", 12, 5, 2, "", 4, no, 0, 1, 2, 0, 0, 4, 4, 0, 0},
        {"stock may go below zero", 12, 1, 0, "", 3, no, 0, -2, 0, 0, 0, 3, 3, 0, 0},
        {"direct ship changes only the statistics", 12, 5, 2, "", 4, no, 3, 5, 2, 0, 0, 4, 4, 0, 0},
        {"delivered line", 12, 5, 2, "D", 4, no, 0, 5, 2, 0, 0, 4, 4, 0, 0},
        {"mailed line", 12, 5, 2, "m", 4, no, 0, 5, 2, 0, 0, 4, 4, 0, 0},
        {"return to stock", 12, 5, 2, "", -3, yes, 0, 8, 2, 0, 0, -3, 0, 3, 0},
        {"return not to stock", 12, 5, 2, "", -3, no, 0, 5, 2, 3, 0, -3, 0, 0, 0},
        {"empty return flag goes to unsaleable", 12, 5, 2, "", -3, empty, 0, 5, 2, 3, 0, -3, 0, 0, 0},
        {"units returned to stock", 12, 5, 2, "U", -4, yes, 0, 5, 6, 0, 0, 0, 0, 0, -4},
        {"units returned not to stock", 12, 5, 2, "U", -4, no, 0, 5, 2, 0, 4, 0, 0, 0, -4},
    };
    // Each case gets an item and an order of the same number, from 101 up, so all of them post in
    // one run without touching each other's stock.
    int n = 100;
    for (const Case& c : cases) {
        ++n;
        item(n, c.pack, c.cases, c.loose);
        order(n, {{QStringLiteral("Order_Type"), c.orderType}});
        line(
            n, 1, n, c.quantity,
            {{QStringLiteral("Delivery_Code"), c.code}, {QStringLiteral("Credit_ReturnToStock"), c.toStock}});
    }
    post();
    // The count starts again from 100 and follows the same order as the seeding loop, which is
    // what ties a case to its item.
    n = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        ++n;
        EXPECT_DOUBLE_EQ(stock(n, "Inventory_Onhand"), c.casesAfter);
        EXPECT_DOUBLE_EQ(stock(n, "Inventory_UnitsOnhand"), c.looseAfter);
        EXPECT_DOUBLE_EQ(stock(n, "Unsaleable_Onhand"), c.unsaleableAfter);
        EXPECT_DOUBLE_EQ(stock(n, "Unsaleable_UnitsOnhand"), c.unsaleableUnitsAfter);
        EXPECT_DOUBLE_EQ(history(n, "Week01"), c.week01);
        EXPECT_DOUBLE_EQ(history(n, "Month_Sales"), c.monthSales);
        EXPECT_DOUBLE_EQ(history(n, "Month_Returns"), c.monthReturns);
        EXPECT_DOUBLE_EQ(history(n, "Broken_Units_YTD"), c.brokenUnits);
        EXPECT_DOUBLE_EQ(history(n, "Units_Week01"), c.brokenUnits);
    }
    // Without average costing no line logs a movement.
    EXPECT_EQ(count(QStringLiteral("Receiving_Updated")), 0);
}

// Fractional quantities make sales and costs of more than four places; the item's history keeps them
// to four places, half away from zero, on both engines (as a server's NUMERIC(19,4) does), while the
// units, a Double, keep every digit.
TEST_F(PostingStagesTest, FractionalQuantitiesPostTheSameAmountsOnBothEngines)
{
    const struct {
        double quantity, price, cost;
    } lines[] = {
        {0.333, 1.2345, 0.7777}, {1.7, 0.4567, 0.3333}, {2.25, 3.3333, 1.1111}, {-0.125, 1.2345, 0.7777}};
    // All four lines sell the same item, so their amounts add up in a single history row.
    item(601, 12, 10, 0);
    order(1);
    int n = 0;
    for (const auto& l : lines)
        line(1, ++n, 601, l.quantity, {{QStringLiteral("Price"), l.price}, {QStringLiteral("Cost"), l.cost}});
    post();
    // Without rounding, the sales are 0.4110885 + 0.77639 + 7.499925 - 0.1543125 = 8.533091, and
    // the costs 0.2589741 + 0.56661 + 2.499975 - 0.0972125 = 3.2283466, held as 3.2283. The cost
    // also shows where rounding takes place: four costs rounded to four places first would add up
    // to 3.2284.
    const struct {
        const char* field;
        double stored;
    } held[] = {{"Sales_MTD", 8.5331},
                {"Sales_YTD", 8.5331},
                {"Cost_MTD", 3.2283},
                {"Cost_YTD", 3.2283},
                {"Units_Ytd", 0.333 + 1.7 + 2.25 - 0.125}};
    // EXPECT_EQ compares the doubles exactly, without the small tolerance of EXPECT_DOUBLE_EQ. The
    // expected units are therefore written as a sum in line order, since adding doubles in another
    // order can change the last bit.
    for (const auto& h : held)
        EXPECT_EQ(history(601, h.field), h.stored) << h.field;
}

// Item 501 sells 4 at 2.5 - 0.5, which is 8.0, and costs 4 at 2.0 - 0.25, which is 7.0. For item
// 502 the allowance of 9.0 exceeds the price, so its sales are 0 and not -13.0, while its cost
// stays at 2 times 2.0.
TEST_F(PostingStagesTest, ItemStatisticsTakeThePriceAndCostLessTheAllowanceNeverBelowNothing)
{
    item(501, 12, 10, 0);
    item(502, 12, 10, 0);
    order(1);
    line(1, 1, 501, 4,
         {{QStringLiteral("OffInvoice_Amount"), 0.5}, {QStringLiteral("OffInvoice_Cost"), 0.25}});
    line(1, 2, 502, 2,
         {{QStringLiteral("OffInvoice_Amount"), 9.0}, {QStringLiteral("OffInvoice_Cost"), 0.0}});
    line(1, 3, 999, 2); // no such item: only its tracking row
    post();
    EXPECT_DOUBLE_EQ(history(501, "Sales_MTD"), 8.0);
    EXPECT_DOUBLE_EQ(history(501, "Sales_YTD"), 8.0);
    EXPECT_DOUBLE_EQ(history(501, "Cost_YTD"), 7.0);
    EXPECT_DOUBLE_EQ(history(501, "Units_Ytd"), 4.0);
    EXPECT_DOUBLE_EQ(history(502, "Sales_MTD"), 0.0);
    EXPECT_DOUBLE_EQ(history(502, "Cost_MTD"), 4.0);
    EXPECT_EQ(count(QStringLiteral("Inventory"), QStringLiteral("Item_Number = 999")), 0);
    // The line for the unknown item 999 is tracked like the other two, and the check before this
    // one shows that no stock row was made up for it.
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 3);
}

// Of the four returns, two log a movement: the cases of item 601 and the units of item 603 whose
// flag is 0. The return to stock of item 602 logs none, and neither does the line with an empty
// flag, although an empty flag otherwise sends goods to the unsaleable stock just as 0 does.
TEST_F(PostingStagesTest, UnderAverageCostingAnUnsaleableReturnIsLoggedAsAMovement)
{
    w.session->settings.useAvgCost = true;
    w.session->settings.signedOnUserNumber = 42;
    item(601, 12, 5, 0);
    item(602, 12, 5, 0);
    item(603, 12, 5, 0);
    order(1);
    line(1, 1, 601, -3,
         {{QStringLiteral("BaseCost"), 1.5},
          {QStringLiteral("NetCost"), 1.25},
          {QStringLiteral("AvgCost"), 1.4},
          {QStringLiteral("Invoice_Cost"), 1.6},
          {QStringLiteral("OffInvoice_Cost"), 0.5}});
    line(1, 2, 602, -3, {{QStringLiteral("Credit_ReturnToStock"), -1}});
    line(1, 3, 603, -2, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    line(1, 4, 603, -2, {{QStringLiteral("Credit_ReturnToStock"), QVariant()}}); // empty flag: no row
    post();
    // Sorted by BrokenUnitsRecd, the unit return with -2 comes before the case return, so moves[0]
    // belongs to item 603 and moves[1] to item 601.
    const auto moves =
        w.main().rows(QStringLiteral("SELECT * FROM Receiving_Updated ORDER BY BrokenUnitsRecd"));
    ASSERT_EQ(moves.size(), 2u);
    const db::Row& m = moves[1];
    EXPECT_EQ(m.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("M"));
    EXPECT_EQ(m.value(QStringLiteral("Item_Number")).toInt(), 601);
    EXPECT_EQ(m.value(QStringLiteral("PO_Number")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("Reference")).toString(), QStringLiteral("RETURN: UNSALEABLE"));
    // The movement keeps the sign of the return, -3, although the same line raises
    // Unsaleable_Onhand by 3.
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("Units_Received")).toDouble(), -3.0);
    EXPECT_NE(m.value(QStringLiteral("Entered_As_Units")).toInt(), 0);
    // The costs are logged as they stand on the line. The allowance of 0.5 does not bring BaseCost
    // down to 1.0.
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("BaseCost")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("AvgCost")).toDouble(), 1.4);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("Invoice_Cost")).toDouble(), 1.6);
    EXPECT_EQ(m.value(QStringLiteral("UserNumber")).toInt(), 42);
    EXPECT_EQ(m.value(QStringLiteral("Date_Received")).toString().left(10), today.toString(Qt::ISODate));
    EXPECT_DOUBLE_EQ(moves[0].value(QStringLiteral("BrokenUnitsRecd")).toDouble(), -2.0);
    EXPECT_EQ(moves[0].value(QStringLiteral("Item_Number")).toInt(), 603);
    EXPECT_DOUBLE_EQ(stock(601, "Unsaleable_Onhand"), 3.0);
    // An unsaleable return lowers the week's figure but is not counted in Month_Returns; the
    // return to stock of item 602 is, with 3.
    EXPECT_DOUBLE_EQ(history(601, "Month_Returns"), 0.0);
    EXPECT_DOUBLE_EQ(history(601, "Week01"), -3.0);
    EXPECT_DOUBLE_EQ(stock(602, "Inventory_Onhand"), 8.0);
    EXPECT_DOUBLE_EQ(history(602, "Month_Returns"), 3.0);
}

// Three orders cover the picker log's cases: one with sales and a return, one shipped direct and
// one without lines. Posting removes the headers and details of all three, so what is left of them
// is read from the log and from Invoices_UPS_Reference.
TEST_F(PostingStagesTest, ThePostedOrderGoesWithItsPickerLogAndShippingReference)
{
    makePickLog();
    w.session->settings.upsReferenceFields = true;
    item(701, 12, 10, 0);
    order(1234);
    line(1234, 1, 701, 2);
    line(1234, 2, 701, 1);
    line(1234, 3, 701, -1);
    order(1300, {{QStringLiteral("Order_Type"), 3}}); // direct ship: nothing picked
    line(1300, 1, 701, 5);
    order(1400); // no lines: no picker-log row
    // Seeds an earlier reference for invoice 1400, to show that posting adds its own row and
    // leaves this one in place.
    w.main().insert(
        QStringLiteral("Invoices_UPS_Reference"),
        {{QStringLiteral("Invoice_Number"), 1400}, {QStringLiteral("UPS_Reference"), QStringLiteral("old")}});
    post();
    const auto log = pickLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].value(QStringLiteral("Invoice_Number")).toInt(), 1234);
    EXPECT_EQ(log[0].value(QStringLiteral("Order_Number")).toInt(), 1234);
    EXPECT_EQ(log[0].value(QStringLiteral("Picker_ID")).toInt(), 12);
    EXPECT_EQ(log[0].value(QStringLiteral("C_Number")).toInt(), 7);
    EXPECT_EQ(log[0].value(QStringLiteral("Order_Date")).toString().left(10), QStringLiteral("2024-03-05"));
    // The order has three lines, but the return of 1 was not picked, so two count.
    EXPECT_EQ(log[0].value(QStringLiteral("Lines_Picked")).toInt(), 2);
    EXPECT_EQ(log[0].value(QStringLiteral("Pick_Errors")).toInt(), 0);
    // The direct-ship order still gets a log row, with 0 lines picked in spite of its line of 5.
    EXPECT_EQ(log[1].value(QStringLiteral("Lines_Picked")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("Order_Header")), 0);
    EXPECT_EQ(count(QStringLiteral("Order_Detail")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices_UPS_Reference"),
                    QStringLiteral("Invoice_Number = 1234 AND C_Number = 7 "
                                   "AND UPS_Reference = '1Z99'")),
              1);
    EXPECT_EQ(count(QStringLiteral("Invoices_UPS_Reference"), QStringLiteral("Invoice_Number = 1400")), 2);
    // One new row for each of the three invoices, including the one without lines, plus the seeded
    // one.
    EXPECT_EQ(count(QStringLiteral("Invoices_UPS_Reference")), 4);
}

TEST_F(PostingStagesTest, WithoutTheOptionsNoPickerLogAndNoShippingReference)
{
    item(701, 12, 10, 0);
    order(1234);
    line(1234, 1, 701, 2);
    post();
    // makePickLog() was not called, so the file could exist only if the run had created it.
    EXPECT_FALSE(QFile::exists(w.dataFolder() + pickLogFileName()));
    EXPECT_EQ(count(QStringLiteral("Invoices_UPS_Reference")), 0);
    EXPECT_EQ(count(QStringLiteral("Order_Header")), 0);
}

// Files are matched by name through the order's key, 001234.20240305, made of the order number and
// the order date that order() sets by default.
TEST_F(PostingStagesTest, PickingFilesOfThePostedOrderGoAndOthersStay)
{
    const QString folder = w.root() + QStringLiteral("epick/");
    QDir().mkpath(folder);
    w.session->settings.ePickPath = folder;
    // These names have the key with a dot on both sides. Neither letter case nor the ending (ORD,
    // idx, RTN) keeps a file from being removed.
    const QStringList gone{QStringLiteral("ORDER.001234.20240305.1.ORD"),
                           QStringLiteral("order.001234.20240305.1.idx"),
                           QStringLiteral("X.001234.20240305.RTN")};
    // Near misses: 012340 is another order number though it contains 1234, 20240306 is another
    // day, and the last name ends with the date, so no dot follows the key.
    const QStringList stay{QStringLiteral("ORDER.012340.20240305.1.ORD"),
                           QStringLiteral("ORDER.001234.20240306.1.ORD"),
                           QStringLiteral("ORDER.001234.20240305")};
    // The files stay empty, because only their names count. Each one is closed when f goes out of
    // scope, before the run tries to remove it.
    for (const QString& name : gone + stay) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    order(1234);
    post();
    QStringList left = QDir(folder).entryList(QDir::Files);
    QStringList expected = stay;
    // Both lists are sorted, as the order in which the folder lists its files need not be the
    // order written above.
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString& name : gone)
        EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    EXPECT_EQ(w.ui.messages().size(), 1u); // only the confirmation
}

// Invoice 3 is marked deleted and is counted as well, so three invoices give three messages.
// post() requires the run to end as Done and no invoice is left afterwards, so a folder that
// cannot be found does not hold up the posting.
TEST_F(PostingStagesTest, AMissingPickingFolderIsToldOncePerInvoiceAndTheRunCompletes)
{
    w.session->settings.ePickPath = w.root() + QStringLiteral("nowhere/");
    order(1);
    order(2);
    order(3, {}, {{QStringLiteral("Invoice_Deleted"), -1}});
    post();
    int told = 0;
    // Messages are picked out by title, because the confirmation answered in post() is in the same
    // list.
    for (const auto& m : w.ui.messages())
        if (m.title == QLatin1String("UPDATE - Delete ePick File")) {
            ++told;
            EXPECT_EQ(m.text, QStringLiteral("76 Path not found"));
        }
    EXPECT_EQ(told, 3);
    EXPECT_EQ(count(QStringLiteral("Invoices")), 0);
}

// A picking file the run listed goes after the commit only while its name still leads to the file
// listed: the e-pick folder exchanged for a link out, or another file put at its name, is left; after a
// stop between the commit and the removal the next open removes it.
TEST(EpickFiles, ThePickingFileListedGoesAfterTheCommitAndNothingElse)
{
    // Each moment needs a world of its own, as the pass before has already removed or exchanged
    // its file.
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        test::TestWorld w;
        const QString folder = w.root() + QStringLiteral("epick/");
        const QString file = folder + QStringLiteral("ORDER.001234.20240305.1.ORD");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Closed before the removal, since Windows can refuse to delete a file that is still open.
        f.close();
        test::RemovalMoment at(moment, file, w.root() + QStringLiteral("outside/"));
        at.run([&] {
            {
                // The files are queued inside the transaction, so the list is kept or dropped
                // together with the rest of its writes. applyOutbox() does the removing and
                // belongs after the commit; the inner block ends the transaction object before
                // that call. An empty result from queueEpickFiles means it had nothing to report.
                db::Transaction tx(w.main());
                EXPECT_TRUE(queueEpickFiles(w.main(), folder, {QStringLiteral("001234.20240305")}).isEmpty());
                tx.commit();
            }
            w.main().applyOutbox();
        });
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
    }
}

// The number is padded with zeros to six digits and a longer one is kept whole: 1234 gives 001234,
// while 12345678 is not cut. A missing date becomes 30 December 1899, the day that a date value of
// zero stands for in OLE Automation, so the key keeps its shape.
TEST(EpickKey, OrderNumberOfSixDigitsOrMoreAndTheOrderDate)
{
    EXPECT_EQ(posting::epickKey(1234, QDate(2024, 3, 5)), QStringLiteral("001234.20240305"));
    EXPECT_EQ(posting::epickKey(12345678, QDate(2024, 3, 5)), QStringLiteral("12345678.20240305"));
    EXPECT_EQ(posting::epickKey(0, QDate()), QStringLiteral("000000.18991230"));
}

// In category 1 the two invoices of customer 7 bring 6.0 + 4.0 = 10, and under OKL pricing the
// cigarette discount of 2.5 is added, giving 12.5. The cost takes no discount: 4.0 + 3.0 = 7. In
// category 3 the negative invoice lowers the total, 7.0 - 2.0 = 5.
TEST_F(PostingStagesTest, SalesHistoriesGrowByCategoryWithTheCigaretteDiscountUnderOkl)
{
    struct Case {
        const char* proves;
        QString pricing;
        double category1Sales;
    };
    const Case cases[] = {{"CTL reads as OKL", QStringLiteral("CTL"), 12.5},
                          {"other pricing", QStringLiteral("STD"), 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // Both cases run in the same world and use order numbers 1 to 3 again, so the histories
        // and whatever the previous pass left of invoices and orders are cleared first.
        for (const char* t : {"Cust_Sales_History", "Salesman_Sales_History", "Invoices", "Order_Header"})
            w.main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The pricing option is written to the Settings table, unlike the options that other tests
        // set on the session.
        w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), c.pricing}});
        // The customer's rows start at 1 and the salesperson's at 0. Posting has to add to what is
        // there: the category 1 cost ends at 1 + 7 = 8 for the customer and at 7 for the
        // salesperson.
        for (int k = 1; k <= 12; ++k) {
            w.main().insert(QStringLiteral("Cust_Sales_History"), {{QStringLiteral("C_Number"), 7},
                                                                   {QStringLiteral("Sales_Category"), k},
                                                                   {QStringLiteral("Sales_MTD"), 1},
                                                                   {QStringLiteral("Sales_YTD"), 1},
                                                                   {QStringLiteral("Cost_MTD"), 1},
                                                                   {QStringLiteral("Cost_YTD"), 1}});
            w.main().insert(QStringLiteral("Salesman_Sales_History"), {{QStringLiteral("S_Number"), 3},
                                                                       {QStringLiteral("Sales_Category"), k},
                                                                       {QStringLiteral("Sales_WTD"), 0},
                                                                       {QStringLiteral("Sales_MTD"), 0},
                                                                       {QStringLiteral("Sales_YTD"), 0},
                                                                       {QStringLiteral("Cost_WTD"), 0},
                                                                       {QStringLiteral("Cost_MTD"), 0},
                                                                       {QStringLiteral("Cost_YTD"), 0}});
        }
        order(1, {},
              {{QStringLiteral("Sales01"), 6.0},
               {QStringLiteral("Cost01"), 4.0},
               {QStringLiteral("Sales03"), 7.0},
               {QStringLiteral("Cost03"), 5.0},
               {QStringLiteral("Invoice_CigDiscount"), 2.5}});
        order(2, {},
              {{QStringLiteral("Sales01"), 4.0},
               {QStringLiteral("Cost01"), 3.0},
               {QStringLiteral("Sales03"), -2.0},
               {QStringLiteral("Cost03"), -1.0}});
        // Another customer and salesperson without any history rows post without them.
        order(3, {},
              {{QStringLiteral("C_Number"), 8},
               {QStringLiteral("S_Number"), 9},
               {QStringLiteral("Sales01"), 9.0}});
        post();
        const auto cust = [&](int k, const char* f) {
            return value(
                QStringLiteral("SELECT %1 FROM Cust_Sales_History WHERE C_Number = 7 AND Sales_Category = %2")
                    .arg(QLatin1String(f))
                    .arg(k));
        };
        const auto rep = [&](int k, const char* f) {
            return value(
                QStringLiteral(
                    "SELECT %1 FROM Salesman_Sales_History WHERE S_Number = 3 AND Sales_Category = %2")
                    .arg(QLatin1String(f))
                    .arg(k));
        };
        EXPECT_DOUBLE_EQ(cust(1, "Sales_MTD"), 1 + c.category1Sales);
        EXPECT_DOUBLE_EQ(cust(1, "Sales_YTD"), 1 + c.category1Sales);
        EXPECT_DOUBLE_EQ(cust(1, "Cost_YTD"), 8.0);
        EXPECT_DOUBLE_EQ(cust(3, "Sales_MTD"), 6.0);
        EXPECT_DOUBLE_EQ(cust(3, "Cost_MTD"), 5.0);
        // No invoice has sales in category 2, so its row keeps the starting 1.
        EXPECT_DOUBLE_EQ(cust(2, "Sales_MTD"), 1.0);
        // The salesperson's history has a week column too, and it takes the same amounts as the
        // month and the year.
        for (const char* f : {"Sales_WTD", "Sales_MTD", "Sales_YTD"})
            EXPECT_DOUBLE_EQ(rep(1, f), c.category1Sales) << f;
        for (const char* f : {"Cost_WTD", "Cost_MTD", "Cost_YTD"})
            EXPECT_DOUBLE_EQ(rep(1, f), 7.0) << f;
        EXPECT_DOUBLE_EQ(rep(3, "Sales_YTD"), 5.0);
        // Still twelve rows each: order 3 posts for customer 8 and salesperson 9 without creating
        // history rows for them.
        EXPECT_EQ(count(QStringLiteral("Cust_Sales_History")), 12);
        EXPECT_EQ(count(QStringLiteral("Salesman_Sales_History")), 12);
    }
}

// Only Invoice_SalesTax is posted, to the row of the invoice's SalesTax_Code. Code 1 ends at 1.0 +
// 3.75 - 1.25 = 3.5; adding the county and city parts again would make it 5.0.
TEST_F(PostingStagesTest, TheWholeSalesTaxGoesToTheStateCodesTotals)
{
    // Code 4 is the default county code and has to stay at 1.0. Code 0 is where the invoice with
    // an empty state code lands, at 1.0 + 0.5 = 1.5.
    for (const int code : {0, 1, 4})
        w.main().insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), code},
                                                     {QStringLiteral("TaxMTD"), 1.0},
                                                     {QStringLiteral("TaxQTD"), 1.0},
                                                     {QStringLiteral("TaxYTD"), 1.0}});
    // State, county and city parts together, on code 1; a credit lowers the totals.
    order(1, {},
          {{QStringLiteral("Invoice_SalesTax"), 3.75},
           {QStringLiteral("CountyTax"), 1.0},
           {QStringLiteral("CityTax"), 0.5}});
    order(2, {}, {{QStringLiteral("Invoice_SalesTax"), -1.25}});
    order(3, {},
          {{QStringLiteral("Invoice_SalesTax"), 2.0}, {QStringLiteral("SalesTax_Code"), 77}}); // no row
    order(4, {}, {{QStringLiteral("Invoice_SalesTax"), 0.5}, {QStringLiteral("SalesTax_Code"), QVariant()}});
    post();
    for (const char* f : {"TaxMTD", "TaxQTD", "TaxYTD"}) {
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT %1 FROM TaxRates WHERE TaxCode = 1").arg(QLatin1String(f))), 3.5);
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT %1 FROM TaxRates WHERE TaxCode = 4").arg(QLatin1String(f))), 1.0);
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT %1 FROM TaxRates WHERE TaxCode = 0").arg(QLatin1String(f))), 1.5);
    }
    // Code 77 gets no new row, so the 2.0 of order 3 appears in none of these totals.
    EXPECT_EQ(count(QStringLiteral("TaxRates")), 3);
}

// A stamp item has Vendor_ItemNumber 99, a Section that names the tax level, a Location equal to
// the invoice's code for that level, and the Cig_Pack that goes with the invoice's Cig20 or Cig25.
// The default codes 1, 4 and 9 lead to items 901, 902 and 903. Order 1 takes its 12.0 from all
// three of them, not once in total.
TEST_F(PostingStagesTest, StampsOfPostedInvoicesOnlyComeOffTheMatchingStampItems)
{
    w.session->settings.nyRatesOnlyForNy = true;
    // The items start at 100, so a stock of 88 reads directly as 12 stamps used.
    const auto stamp = [&](int number, const char* section, int location, int pack) {
        item(number, 1, 100, 0,
             {{QStringLiteral("Vendor_ItemNumber"), 99},
              {QStringLiteral("Section"), QLatin1String(section)},
              {QStringLiteral("Location"), location},
              {QStringLiteral("Cig_Pack"), pack}});
    };
    stamp(901, "STATE", 1, 20);
    stamp(902, "county", 4, 20); // any letter case
    stamp(903, "CITY", 9, 20);
    stamp(904, "STATE", 1, 10);
    stamp(905, "STATE", 2, 20); // another code
    stamp(906, "STATE", 1, 20); // a second match: the first keeps it
    stamp(907, "CITY", 9, 25);
    item(908, 1, 100, 0,
         {{QStringLiteral("Section"), QStringLiteral("STATE")},
          {QStringLiteral("Location"), 1},
          {QStringLiteral("Cig_Pack"), 20}}); // not a stamp item
    // Cig25 finds item 907 alone, as no state or county item here has a Cig_Pack of 25. Order 1
    // takes 2.13 off and order 3 puts it back. Order 2 has no city code and may not touch it; if
    // it did, the item would end at 102.13.
    order(1, {}, {{QStringLiteral("Cig20"), 12.0}, {QStringLiteral("Cig25"), 2.125}});
    order(2, {}, {{QStringLiteral("Cig25"), -2.125}, {QStringLiteral("CityTax_Code"), QVariant()}});
    order(3, {}, {{QStringLiteral("Cig25"), -2.125}});
    // Neither the invoice changed to another number nor the deleted one may use stamps. Their 50.0
    // would show at once on items 901 to 903, which have to end at exactly 88.
    order(4, {}, {{QStringLiteral("Cig20"), 50.0}, {QStringLiteral("Invoice_ChangedTo"), 9}});
    order(5, {}, {{QStringLiteral("Cig20"), 50.0}, {QStringLiteral("Invoice_Deleted"), -1}});
    post();
    EXPECT_DOUBLE_EQ(stock(901, "Inventory_Onhand"), 88.0);
    EXPECT_DOUBLE_EQ(stock(902, "Inventory_Onhand"), 88.0);
    EXPECT_DOUBLE_EQ(stock(903, "Inventory_Onhand"), 88.0);
    EXPECT_DOUBLE_EQ(stock(904, "Inventory_Onhand"), 100.0);
    EXPECT_DOUBLE_EQ(stock(905, "Inventory_Onhand"), 100.0);
    EXPECT_DOUBLE_EQ(stock(906, "Inventory_Onhand"), 100.0);
    EXPECT_DOUBLE_EQ(stock(908, "Inventory_Onhand"), 100.0);
    // 2.125 off as 2.13; -2.125 back as 2.13, on the invoice without a city code not at all.
    EXPECT_NEAR(stock(907, "Inventory_Onhand"), 100.0 - 2.13 + 2.13, 1e-9);
}

// Item 901 and order 1 match on level, code and pack just as in the test before, where 12.0 came
// off. The difference is nyRatesOnlyForNy, which is not set here.
TEST_F(PostingStagesTest, StampsStayWithoutTheOption)
{
    item(901, 1, 100, 0,
         {{QStringLiteral("Vendor_ItemNumber"), 99},
          {QStringLiteral("Section"), QStringLiteral("STATE")},
          {QStringLiteral("Location"), 1},
          {QStringLiteral("Cig_Pack"), 20}});
    order(1, {}, {{QStringLiteral("Cig20"), 12.0}});
    post();
    EXPECT_DOUBLE_EQ(stock(901, "Inventory_Onhand"), 100.0);
}

// A failure in any stage, after its own writes, leaves every table and the picking files as before.
TEST_F(PostingStagesTest, AFailureInAnyStageLeavesTheDataAsBefore)
{
    // The options are switched on so that the stages wrapped below have something to write. With
    // an option off, its stage could fail without leaving anything to undo.
    makePickLog();
    Settings& s = w.session->settings;
    s.useAvgCost = true;
    s.upsReferenceFields = true;
    s.nyRatesOnlyForNy = true;
    const QString folder = w.root() + QStringLiteral("epick/");
    QDir().mkpath(folder);
    s.ePickPath = folder;
    // The number is padded to six digits, so order 1 gives ORDER.000001.20240305.1.ORD, which fits
    // the key made from the default order date.
    for (const int order : {1, 2}) {
        QFile f(folder + QStringLiteral("ORDER.%1.20240305.1.ORD").arg(order, 6, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w.main().insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 1},
                                                 {QStringLiteral("TaxMTD"), 0.0},
                                                 {QStringLiteral("TaxQTD"), 0.0},
                                                 {QStringLiteral("TaxYTD"), 0.0}});
    w.main().insert(QStringLiteral("Cust_Sales_History"),
                    {{QStringLiteral("C_Number"), 7}, {QStringLiteral("Sales_Category"), 2}});
    test::putSalesHistory(w.main(), 3, 2, {});
    item(801, 12, 10, 3);
    item(802, 1, 100, 0,
         {{QStringLiteral("Vendor_ItemNumber"), 99},
          {QStringLiteral("Section"), QStringLiteral("STATE")},
          {QStringLiteral("Location"), 1},
          {QStringLiteral("Cig_Pack"), 20}});
    // Both orders give the stages the same kind of work. The 5 units of the first line are more
    // than the 3 loose ones in stock, so a case has to be opened, and the 2 cases returned on the
    // second line go to the unsaleable stock and log a movement under average costing.
    for (const int n : {1, 2}) {
        order(n, {},
              {{QStringLiteral("Sales02"), 5.0},
               {QStringLiteral("Invoice_SalesTax"), 0.4},
               {QStringLiteral("Cig20"), 3.0}});
        line(n, 1, 801, 5, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        line(n, 2, 801, -2);
    }
    const QStringList tables{QStringLiteral("Inventory"),          QStringLiteral("Inventory_History"),
                             QStringLiteral("Receiving_Updated"),  QStringLiteral("Order_Header"),
                             QStringLiteral("Order_Detail"),       QStringLiteral("Invoices_UPS_Reference"),
                             QStringLiteral("Cust_Sales_History"), QStringLiteral("Salesman_Sales_History"),
                             QStringLiteral("TaxRates"),           QStringLiteral("Invoices"),
                             QStringLiteral("Item_Tracking")};
    // Turns the state into one list of strings, so that two moments compare in a single check. The
    // rows are sorted because a SELECT without ORDER BY promises no order. The picker log is in
    // another database and the picking files are on disk, so neither is covered by the tables; the
    // log's row count and the file names are added after the sort.
    const auto snapshot = [&] {
        QStringList all;
        for (const QString& t : tables)
            for (const db::Row& r : w.main().rows(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList values;
                for (const QString& name : r.names())
                    values << r.value(name).toString();
                all << t + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        all.sort();
        all << QString::number(pickLog().size()) << QDir(folder).entryList(QDir::Files, QDir::Name);
        return all;
    };
    const QStringList before = snapshot();
    // Lets the real stage do its work and throws only afterwards, and only for invoice 2. An error
    // thrown before the work would not show that the stage's own writes are undone, and since
    // invoice 1 does not fail, its changes are put to the test as well. The stage is captured by
    // copy because the returned lambda outlives the parameter.
    const auto failing = [](auto stage) {
        return [stage](PostingRun& run, InvoicePosting& invoice) {
            stage(run, invoice);
            if (invoice.copies.invoiceNumber.toInt() == 2) throw Error(3022, QStringLiteral("injected"));
        };
    };
    struct Case {
        const char* stage;
        std::function<void(PostingStages&)> fail;
    };
    const Case cases[] = {
        {"line stock",
         [](PostingStages& st) {
             // lineStock takes the PostedLine as a third argument, so the two-argument wrapper
             // does not fit. It throws at the first line posted for invoice 2, with that invoice's
             // other line still to come.
             st.lineStock = [](PostingRun& run, InvoicePosting& invoice, const PostedLine& line) {
                 postLineStock(run, invoice, line);
                 if (invoice.copies.invoiceNumber.toInt() == 2) throw Error(3022, QStringLiteral("injected"));
             };
         }},
        {"picker log", [&](PostingStages& st) { st.pickerLog = failing(postPickerLog); }},
        {"order removal", [&](PostingStages& st) { st.removeOrder = failing(removePostedOrder); }},
        {"sales history", [&](PostingStages& st) { st.salesHistory = failing(postSalesHistory); }},
        {"tax totals", [&](PostingStages& st) { st.taxTotals = failing(postTaxTotals); }},
        {"tax stamps", [&](PostingStages& st) { st.taxStamps = failing(relieveTaxStamps); }},
        {"picking files", [&](PostingStages& st) { st.epickFiles = failing(deleteOrderEpickFiles); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        PostingStages stages = PostingStages::standard();
        c.fail(stages);
        // Given again on each pass, because each pass loads a new update that asks for its own
        // confirmation.
        w.ui.answer(Answer::Yes);
        {
            // The inner block destroys the update before snapshot() reads, so that whatever it
            // still holds is released by then.
            auto update = DailyUpdate::load(*w.session, stages, PostingPhases{});
            ASSERT_NE(update, nullptr);
            // The error has to come out of run() itself; being turned into a RunEnd value would
            // not be enough.
            EXPECT_THROW(update->run({today.toString(QStringLiteral("MM/dd/yyyy"))}), Error);
        }
        EXPECT_EQ(snapshot(), before);
    }
    // And without a failure every one of them has work to do.
    post();
    // Guards the comparisons above: if the seeded data gave the run nothing to do, they would pass
    // without proving anything.
    EXPECT_NE(snapshot(), before);
    EXPECT_EQ(pickLog().size(), 2u);
    // One movement for each order's return of 2 cases; the lines in units are sales and log none.
    EXPECT_EQ(count(QStringLiteral("Receiving_Updated")), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0);
}

} // namespace
} // namespace kx::posting
