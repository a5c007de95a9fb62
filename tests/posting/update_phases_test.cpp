/*
 * Checks the phases of the daily update against small sets of rows: validation, stock check,
 * restatement of average costs, clearing of logs and the summary. A shared fixture supplies a test
 * world and short helpers that insert orders, invoices, receivable entries, customers, items and
 * order lines. Some tests call a phase directly on the database, while others load a DailyUpdate
 * and run it, with the answer to its question set beforehand. Tests that loop over cases on the
 * same world either empty the main tables before each case or rely on what the previous pass left.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "posting/daily_update.h"
#include "posting/update_costs.h"
#include "posting/update_logs.h"
#include "posting/update_summary.h"
#include "posting/update_validation.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>

namespace kx::posting
{
namespace
{

// Dates are stored as ISO text, such as 2026-12-05, whereas the run takes its cut-off as
// MM/dd/yyyy; the fixture's todayText is in that second form.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Fixture of all tests below. GoogleTest builds a new object for each test, so rows and settings
// do not carry over from one test to the next, only between the cases within one test. The day is
// read once, so that the rows and the cut-off text agree even if midnight passes during the test.
class UpdatePhasesTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));

    void SetUp() override { w.session->settings.lastOfficeCopyInvoice = 999999; }

    // Empties the six tables that the helpers below fill. Posted and log tables are not among
    // them, so a test that counts rows there sees what earlier cases of the same test left.
    void clear()
    {
        for (const char* t :
             {"Invoices", "Order_Header", "Order_Detail", "Cust_Receivables", "Customer", "Inventory"})
            w.main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // An invoice number of 0 makes an order that has not been invoiced.
    void order(int number, int invoice)
    {
        w.main().insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), number},
                                                         {QStringLiteral("Invoice_Number"), invoice}});
    }
    // A live charge invoice of customer 7 for 125.51, made from order number * 10.
    void invoice(int number, const QDate& date,
                 std::initializer_list<std::pair<QString, QVariant>> changes = {})
    {
        db::Row r{{QStringLiteral("Invoice_Number"), number},
                  {QStringLiteral("Invoice_Date"), iso(date)},
                  {QStringLiteral("Invoice_Order_Number"), number * 10},
                  {QStringLiteral("C_Number"), 7},
                  {QStringLiteral("Invoice_Total"), 125.51},
                  {QStringLiteral("Invoice_Type"), 0},
                  {QStringLiteral("Invoice_ChangedTo"), 0},
                  {QStringLiteral("Invoice_Deleted"), 0},
                  {QStringLiteral("OK_Updated"), 0}};
        // The changes go in after the defaults, so a test can override a default, such as the
        // order number, or add a field that is not listed above, such as Cost03.
        for (const auto& [name, value] : changes)
            r.set(name, value);
        w.main().insert(QStringLiteral("Invoices"), r);
    }
    // The entry is of type I. Account, invoice number and date are what validation looks a live
    // invoice's entry up by; the amount is compared afterwards.
    void entry(int pNumber, int account, int invoice, const QDate& date, double amount)
    {
        w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), pNumber},
                                                             {QStringLiteral("C_Number"), account},
                                                             {QStringLiteral("Invoice_Number"), invoice},
                                                             {QStringLiteral("AR_Type"), QStringLiteral("I")},
                                                             {QStringLiteral("AR_Date"), iso(date)},
                                                             {QStringLiteral("Amount"), amount}});
    }
    // A chain of 0 means that the customer's entries stand under its own number. Another value is
    // the account they stand under instead.
    void customer(int number, int chain)
    {
        w.main().insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), number},
                                                     {QStringLiteral("C_StatementAccount"), chain}});
    }
    // Order 10 invoiced as 1 on today, with its receivable entry: everything agrees.
    void agreeing()
    {
        customer(7, 0);
        order(10, 1);
        invoice(1, today);
        entry(501, 7, 1, today, 125.51);
    }
    // Stock is whole cases in onHand plus loose units. With a pack of 12, 10 cases and 5 units are
    // 10 + 5/12 cases.
    void item(int number, int pack, double onHand, double units, double avgCost)
    {
        test::addItem(w.main(), number, QStringLiteral("Cola 12oz"),
                      {{QStringLiteral("Pack"), pack},
                       {QStringLiteral("Inventory_Onhand"), onHand},
                       {QStringLiteral("Inventory_UnitsOnhand"), units},
                       {QStringLiteral("AvgCost"), avgCost}});
    }
    // Code U marks a quantity in single units, an empty code one in cases. The default category 3
    // ties the line to the invoice fields Cost03 and Retail03, which the restatement tests read.
    void line(int orderNumber, int lineNumber, int itemNumber, double quantity, const QString& code,
              std::initializer_list<std::pair<QString, QVariant>> changes = {})
    {
        db::Row r{{QStringLiteral("Order_Number"), orderNumber},
                  {QStringLiteral("Line_Number"), lineNumber},
                  {QStringLiteral("Item_Number"), itemNumber},
                  {QStringLiteral("Description"), QStringLiteral("Cola 12oz")},
                  {QStringLiteral("Quantity_Shipped"), quantity},
                  {QStringLiteral("Delivery_Code"), code},
                  {QStringLiteral("Sales_Category"), 3}};
        for (const auto& [name, value] : changes)
            r.set(name, value);
        w.main().insert(QStringLiteral("Order_Detail"), r);
    }
    // The default condition is true for each row, so the statement stays valid when the caller
    // wants the whole table.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // For single numbers. A Null reads as 0 here, so an expected 0 would not tell the two apart.
    double value(const QString& sql) { return w.main().scalar(sql).toDouble(); }
};

// Each case builds its rows from empty tables and compares the complete list of lines. An extra
// line, a missing one or another order of the lines fails as much as a wrong wording does.
TEST_F(UpdatePhasesTest, ValidationFindsEachDisagreementInItsWords)
{
    struct Case {
        const char* proves;
        // Kept as a function because the rows may be inserted only when the loop reaches the case,
        // after the tables are emptied.
        std::function<void()> setUp;
        QStringList lines;
    };
    const QDate tomorrow = today.addDays(1);
    const Case cases[] = {
        {"everything agrees", [&] { agreeing(); }, {}},
        {"amounts differ by a cent",
         [&] {
             customer(7, 0);
             order(10, 1);
             invoice(1, today);
             // One cent below the invoice's 125.51. The line names the receivable amount first and
             // drops the trailing zero, hence 125.5 <> 125.51.
             entry(501, 7, 1, today, 125.5);
         },
         {QStringLiteral(
             "Invoice Number: 1 amount does not match accounts receivable amount. 125.5 <> 125.51")}},
        {"cash invoice with an entry",
         [&] {
             agreeing();
             // Type 1 is a cash invoice, which must have no receivable entry. The rows agree in
             // all other respects, so only this line may come.
             w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Type = 1"));
         },
         {QStringLiteral("CASH Invoice Number: 1 found in accounts receivable for customer: 7")}},
        {"charge invoice without an entry",
         [&] {
             customer(7, 0);
             order(10, 1);
             invoice(1, today);
         },
         {QStringLiteral("Invoice Number: 1 was not found in accounts receivable for customer: 7")}},
        {"entry of another date",
         [&] {
             customer(7, 0);
             order(10, 1);
             invoice(1, today);
             // The amount, account and number fit, but the entry is a day early. It does not count
             // as the invoice's entry, and the line is the same as with no entry at all.
             entry(501, 7, 1, today.addDays(-1), 125.51);
         },
         {QStringLiteral("Invoice Number: 1 was not found in accounts receivable for customer: 7")}},
        {"two entries",
         [&] {
             agreeing();
             // The second entry has an amount of 3, which differs from 125.51. Only the duplicate
             // is reported, with no line about amounts.
             entry(502, 7, 1, today, 3);
         },
         {QStringLiteral("Invoice Number: 1 has more than one entry in accounts receivable.")}},
        {"entry on the chain account",
         [&] {
             customer(7, 900);
             order(10, 1);
             invoice(1, today);
             // The entry stands under account 900 and not under customer 7. It is accepted because
             // the customer row names 900 as its chain account.
             entry(501, 900, 1, today, 125.51);
         },
         {}},
        {"customer not on file: account 0 counts",
         [&] {
             order(10, 1);
             invoice(1, today);
             // No customer row is inserted, so there is no chain account to read and the entry is
             // looked for under account 0.
             entry(501, 0, 1, today, 125.51);
         },
         {}},
        {"invoiced order without an invoice, invoice without an order",
         [&] {
             customer(7, 0);
             // Order 20 names invoice 9, which does not exist, and invoice 1 names order 10 (1 *
             // 10), which does not exist either. The order's line is expected before the
             // invoice's.
             order(20, 9);
             invoice(1, today);
             entry(501, 7, 1, today, 125.51);
         },
         {QStringLiteral("Order Number: 20 has no associated invoice. Invoice=9"),
          QStringLiteral("Invoice Number: 1 has no associated order number: 10")}},
        {"two live invoices of one order",
         [&] {
             customer(7, 0);
             order(10, 1);
             invoice(1, today);
             // By default invoice 2 would belong to order 20; the change gives it order 10 as
             // well. Both invoices have matching entries, so the doubled order is the only line.
             invoice(2, today, {{QStringLiteral("Invoice_Order_Number"), 10}});
             entry(501, 7, 1, today, 125.51);
             entry(502, 7, 2, today, 125.51);
         },
         {QStringLiteral("Order Number: 10 has more than one associated invoice.")}},
        {"deleted and changed invoices still in receivables",
         [&] {
             customer(7, 0);
             // Invoice 1 is both deleted and changed, and only the deletion is reported. Its entry
             // is found although it is three days older than the invoice. Neither invoice has an
             // order row, and for these two that brings no line.
             invoice(1, today,
                     {{QStringLiteral("Invoice_Deleted"), -1}, {QStringLiteral("Invoice_ChangedTo"), 4}});
             invoice(2, today, {{QStringLiteral("Invoice_ChangedTo"), 4}});
             entry(501, 7, 1, today.addDays(-3), 125.51);
             entry(502, 7, 2, today, 125.51);
         },
         {QStringLiteral("Deleted Invoice Number: 1 found in accounts receivable for customer: 7"),
          QStringLiteral(
              "Invoice Number: 2 found in accounts receivable for customer: 7\r\n even though it was "
              "changed to invoice: 4")}},
        {"an invoice after the cut-off is not compared; its order still is",
         [&] {
             customer(7, 0);
             order(10, 1);
             // Dated after the cut-off and of the cash type with an entry, this invoice would
             // bring the CASH line if it were compared. Order 10 still finds it, so no line about
             // a missing invoice comes either.
             invoice(1, tomorrow, {{QStringLiteral("Invoice_Type"), 1}});
             entry(501, 7, 1, today, 125.51);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        clear();
        c.setUp();
        EXPECT_EQ(validateInvoices(w.main(), today).lines, c.lines);
    }
}

// Whatever the validation ends with, the invoice must still be in Invoices and none in
// Invoices_Updated. The last case finds nothing wrong but asks for validation only, so it ends
// with Ready and posts nothing either.
TEST_F(UpdatePhasesTest, TheRunPostsNothingWhileTheValidationFindsLinesOrFails)
{
    struct Case {
        const char* proves;
        std::function<void()> setUp;
        bool validateOnly;
        RunEnd end;
        // Left empty where only the title of the last box is checked.
        QString text;
        QString title;
    };
    const Case cases[] = {
        {"a discrepancy",
         [&] {
             agreeing();
             w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Amount = 125.5"));
         },
         false, RunEnd::Discrepancies,
         QStringLiteral("Discrepancies were encountered during the 'Validation Phase'\r\n\r\n"
                        "Update could not proceed. Please call for assistance"),
         QStringLiteral("Validation Error(s)")},
        {"an empty field the check needs",
         [&] {
             agreeing();
             // The check cannot compare a Null total. The run ends as it does for a discrepancy,
             // and a box of its own, checked after the loop, names the field and the invoice.
             w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Total = NULL"));
         },
         false, RunEnd::Discrepancies, QString(), QStringLiteral("Validation Error(s)")},
        {"validate only, all agrees", [&] { agreeing(); }, true, RunEnd::Ready,
         QStringLiteral("Validation Complete - No Discrepancies were encountered."),
         QStringLiteral("Validation Test")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        clear();
        c.setUp();
        // Drops the boxes of the previous case, so that the last one shown belongs to this run.
        w.ui.clear();
        w.ui.answer(Answer::Yes);
        {
            auto update = DailyUpdate::load(*w.session);
            // Stops the test when loading yields null, since the next step uses the pointer.
            ASSERT_NE(update, nullptr);
            DailyUpdate::Request request{todayText, c.validateOnly};
            EXPECT_EQ(update->run(request), c.end);
        }
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty());
        if (!c.text.isEmpty()) { EXPECT_EQ(shown.back().text, c.text); }
        EXPECT_EQ(shown.back().title, c.title);
        EXPECT_EQ(count(QStringLiteral("Invoices")), 1);
        EXPECT_EQ(count(QStringLiteral("Invoices_Updated")), 0);
    }
    // The empty field was told before the run's own box.
    clear();
    agreeing();
    w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Total = NULL"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    auto update = DailyUpdate::load(*w.session);
    update->run({todayText});
    const auto shown = w.ui.messages();
    // Three boxes in all: the middle one tells of the empty field, and the last is the run's own,
    // whose title the loop above has checked. The size is asserted because the next lines index
    // into the list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Error: 94"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("Invoice_Total of invoice 1")));
}

// Compares what invoiced orders up to the cut-off ship with the stock on hand. Case and unit lines
// of one item are added up separately, and an item is listed only if the stock is below the sum.
TEST_F(UpdatePhasesTest, StockCheckComparesCasesAndUnitsInCases)
{
    struct Case {
        const char* proves;
        double onHand, units;
        QStringList lines;
    };
    const Case cases[] = {
        {"one unit short", 10, 5, {QStringLiteral("Item: 17 Cola 12oz - Sales= 10/6  On Hand= 10.42")}},
        {"covered exactly", 10, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        clear();
        order(10, 1);
        invoice(1, today);
        order(20, 2); // invoiced after the cut-off: not counted
        invoice(2, today.addDays(1));
        order(30, 0); // not invoiced: not counted
        item(17, 12, c.onHand, c.units, 24);
        line(10, 1, 17, 10, QString());
        line(10, 2, 17, 6, QStringLiteral("U"));
        // These 50 cases, like those of order 30, would exceed the stock in both cases of the test
        // if they were counted.
        line(20, 1, 17, 50, QString());
        line(30, 1, 17, 50, QString());
        EXPECT_EQ(checkStock(w.main(), today).shortItems, c.lines);
    }
    // From the menu, all stock sufficing is said.
    clear();
    // Clears earlier boxes, as exactly one is expected. With the tables emptied there is no item
    // that could be short.
    w.ui.clear();
    auto update = DailyUpdate::load(*w.session);
    EXPECT_TRUE(update->confirmInventory().isEmpty());
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Inventory Confirmation Complete"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Inventory Confirmation OK"));
}

// A line whose AvgCostCompare differs from the item's current average gets the new average, and
// its Cost moves by the same difference. The difference times the quantity is added to the
// invoice's Cost and Retail totals of the line's category.
TEST_F(UpdatePhasesTest, RestatementMovesLineCostsAndInvoiceTotalsToTheCurrentAverage)
{
    order(10, 1);
    invoice(1, today, {{QStringLiteral("Cost03"), 100.0}, {QStringLiteral("Retail03"), 90.0}});
    item(17, 12, 0, 0, 25.10);
    item(18, 12, 0, 0, 24.50);
    const auto was = [](double v) {
        return std::pair<QString, QVariant>(QStringLiteral("AvgCostCompare"), v);
    };
    line(10, 1, 17, 2, QString(),
         {{QStringLiteral("Cost"), 24.50}, {QStringLiteral("AvgCost"), 24.00}, was(24.00)});
    line(10, 2, 18, 0, QStringLiteral("U"),
         {{QStringLiteral("Cost"), 2.0}, {QStringLiteral("AvgCost"), 2.0}, was(24.0)});
    // Cost and AvgCost of 9.0 are far from the item's 25.10, but AvgCostCompare equals it. That
    // comparison decides, so the line must stay as it is.
    line(10, 3, 17, 5, QString(),
         {{QStringLiteral("Cost"), 9.0}, {QStringLiteral("AvgCost"), 9.0}, was(25.10)});
    restateAverageCosts(w.main(), today, {});
    const auto l = [&](int n) {
        return w.main()
            .first(
                QStringLiteral("SELECT Cost, AvgCost, New_AVG_Cost FROM Order_Detail WHERE Line_Number = %1")
                    .arg(n))
            .value();
    };
    // The average rises from 24.00 to 25.10, that is by 1.10, and the cost follows from 24.50 to
    // 25.60.
    EXPECT_DOUBLE_EQ(l(1).value(QStringLiteral("Cost")).toDouble(), 25.60);
    EXPECT_DOUBLE_EQ(l(1).value(QStringLiteral("AvgCost")).toDouble(), 25.10);
    EXPECT_DOUBLE_EQ(l(1).value(QStringLiteral("New_AVG_Cost")).toDouble(), 25.10);
    // The new average per case over the pack, 24.50 / 12 = 2.04167, kept to three decimals.
    EXPECT_DOUBLE_EQ(l(2).value(QStringLiteral("AvgCost")).toDouble(), 2.042);
    EXPECT_DOUBLE_EQ(l(3).value(QStringLiteral("Cost")).toDouble(), 9.0); // its average is current
    // Two cases at 1.10 more add 2.20: 100.00 becomes 102.20, and Retail03 goes from 90.00 to
    // 92.20.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Cost03 FROM Invoices")), 102.20);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Retail03 FROM Invoices")), 92.20);
    // The view lists each item concerned once.
    EXPECT_EQ(averageCostDiscrepancies(w.main(), today),
              (QStringList{QStringLiteral("17 Cola 12oz Entered Avg: 24.000 New Avg: 25.100"),
                           QStringLiteral("18 Cola 12oz Entered Avg: 24.000 New Avg: 24.500")}));
}

TEST_F(UpdatePhasesTest, RestatementOfManyInvoicesMovesEachAsAloneAndARefusalWritesNone)
{
    // More invoices and lines than one read or write takes. Invoice n (order n * 10): a case line of
    // item 17 in category 1 + n % 12 restated by 1.10 a case, a unit line of item 18 in category 3 to
    // 24.50 / 12, and a line of item 17 whose average is current.
    constexpr int kInvoices = 1200;
    // Quantities run through 1 to 5 and categories through 1 to 12, so neighbouring invoices move
    // by different amounts in different fields. Invoice 2 has quantity 3 and category 3; invoice
    // 12 has quantity 3 and category 1.
    const auto quantity = [](int n) { return double(1 + n % 5); };
    const auto category = [](int n) { return 1 + n % 12; };
    // Builds a field name with a two-digit category: Cost and 3 give Cost03.
    const auto field = [](const char* prefix, int k) {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
    };
    const struct {
        const char* proves;
        // Invoices have total fields for the categories 1 to 12 only, so there is none that 13
        // could go to.
        int badCategory; // on the last invoice's case line; 0: none
    } cases[] = {{"every line and total restated", 0}, {"a category out of range: nothing written", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        clear();
        item(17, 12, 0, 0, 25.10);
        item(18, 12, 0, 0, 24.50);
        // The order of these names must match the order in which the values are put into each
        // invoice row below; the same list later serves to read the totals back.
        QStringList invoiceFields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date")};
        for (const char* prefix : {"Cost", "Retail"})
            for (int k = 1; k <= 12; ++k)
                invoiceFields << field(prefix, k);
        std::vector<QVariantList> headers, invoices, lines;
        for (int n = 1; n <= kInvoices; ++n) {
            headers.push_back({n * 10, n});
            QVariantList totals{n, iso(today)};
            // Each total starts at its own value, Cost01 at 101 and Retail01 at 91, so an amount
            // added to the wrong field shows up.
            for (const int base : {100, 90})
                for (int k = 1; k <= 12; ++k)
                    totals << double(base + k);
            invoices.push_back(totals);
            // The bad category sits on the very last invoice. Anything written for the 1199 before
            // it would therefore be seen in the checks below.
            const int cat = n == kInvoices && c.badCategory ? c.badCategory : category(n);
            lines.push_back({n * 10, 1, 17, quantity(n), QString(), cat, 24.50, 24.00, 24.00});
            lines.push_back({n * 10, 2, 18, 2.0, QStringLiteral("U"), 3, 2.0, 2.0, 24.0});
            lines.push_back({n * 10, 3, 17, 5.0, QString(), 3, 9.0, 9.0, 25.10});
        }
        {
            // The setup is committed and its transaction closed before the restatement starts, so
            // undoing a refused restatement cannot take the test rows with it.
            db::Transaction tx(w.main());
            w.main().insertMany(QStringLiteral("Order_Header"),
                                {QStringLiteral("Order_Number"), QStringLiteral("Invoice_Number")}, headers);
            w.main().insertMany(QStringLiteral("Invoices"), invoiceFields, invoices);
            w.main().insertMany(QStringLiteral("Order_Detail"),
                                {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                                 QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"),
                                 QStringLiteral("Delivery_Code"), QStringLiteral("Sales_Category"),
                                 QStringLiteral("Cost"), QStringLiteral("AvgCost"),
                                 QStringLiteral("AvgCostCompare")},
                                lines);
            tx.commit();
        }
        if (c.badCategory) {
            try {
                restateAverageCosts(w.main(), today, {});
                // Reached only if nothing was thrown; without it a restatement that accepted the
                // category would slip past the catch.
                ADD_FAILURE() << "restated despite the category";
            } catch (const Error& e) {
                // The number is checked so that some other error does not pass for the refusal of
                // the category.
                EXPECT_EQ(e.number(), 9);
            }
        } else {
            restateAverageCosts(w.main(), today, {});
        }
        const bool restated = c.badCategory == 0;
        int seen = 0;
        for (const db::Row& r : w.main().rows(QStringLiteral(
                 "SELECT Order_Number, Line_Number, Cost, AvgCost, New_AVG_Cost FROM Order_Detail"))) {
            const int lineNumber = r.value(QStringLiteral("Line_Number")).toInt();
            const double expected[][2] = {{24.50, 24.00}, {25.60, 25.10}, {2.0, 2.0}, {2.042, 2.042},
                                          {9.0, 9.0}, {9.0, 9.0}};
            const auto& [cost, avg] = expected[(lineNumber - 1) * 2 + (restated && lineNumber < 3)];
            SCOPED_TRACE(QStringLiteral("order %1 line %2")
                             .arg(r.value(QStringLiteral("Order_Number")).toInt())
                             .arg(lineNumber)
                             .toStdString());
            EXPECT_NEAR(r.value(QStringLiteral("Cost")).toDouble(), cost, 1e-9);
            EXPECT_NEAR(r.value(QStringLiteral("AvgCost")).toDouble(), avg, 1e-9);
            if (restated && lineNumber < 3) {
                EXPECT_NEAR(r.value(QStringLiteral("New_AVG_Cost")).toDouble(), avg, 1e-9);
            }
            ++seen;
        }
        // An empty result would pass the loop without a single check, so the rows are counted: 3 *
        // 1200 = 3600.
        EXPECT_EQ(seen, 3 * kInvoices);
        seen = 0;
        const QString totals = invoiceFields.join(QStringLiteral(", "));
        for (const db::Row& r : w.main().rows(QStringLiteral("SELECT %1 FROM Invoices").arg(totals))) {
            const int n = r.value(QStringLiteral("Invoice_Number")).toInt();
            SCOPED_TRACE(QStringLiteral("invoice %1").arg(n).toStdString());
            for (int k = 1; k <= 12; ++k) {
                double moved = 0;
                if (restated && k == category(n)) moved += 1.10 * quantity(n);
                if (restated && k == 3) moved += 0.084; // (2.042 - 2.0) * 2
                // Compared with a tolerance, because sums of doubles such as 1.10 times a quantity
                // need not be exact to the last bit.
                EXPECT_NEAR(r.value(field("Cost", k)).toDouble(), 100 + k + moved, 1e-9);
                EXPECT_NEAR(r.value(field("Retail", k)).toDouble(), 90 + k + moved, 1e-9);
            }
            ++seen;
        }
        EXPECT_EQ(seen, kInvoices);
    }
}

// The restatement and the posting must stand or fall together. If new costs stayed after a failed
// posting, lines and invoice totals would be changed for invoices that were never posted.
TEST_F(UpdatePhasesTest, APostingFailureAfterTheRestatementLeavesEveryCostAsBefore)
{
    w.session->settings.validationBypass = true;
    w.session->settings.useAvgCost = true;
    // Item 17 has nothing on hand while the line ships 2 cases, so this setting goes with rows
    // that would not cover the sales.
    w.session->settings.skipAvgCostStockCheck = true;
    order(10, 1);
    invoice(1, today, {{QStringLiteral("Cost03"), 100.0}, {QStringLiteral("Retail03"), 90.0}});
    item(17, 12, 0, 0, 25.10);
    line(10, 1, 17, 2, QString(),
         {{QStringLiteral("Cost"), 24.50},
          {QStringLiteral("AvgCost"), 24.00},
          {QStringLiteral("AvgCostCompare"), 24.00}});
    PostingStages stages = PostingStages::standard();
    // Replaces one of the standard stages with one that throws, which makes the posting fail at a
    // known point after the costs were restated. The other stages stay as they are.
    stages.taxTotals = [](PostingRun&, InvoicePosting&) { throw Error(3022, QStringLiteral("duplicate")); };
    w.ui.answer(Answer::Yes);
    {
        auto update = DailyUpdate::load(*w.session, stages);
        ASSERT_NE(update, nullptr);
        // The run hands the error on to its caller instead of turning it into an end value.
        EXPECT_THROW(update->run({todayText}), Error);
    }
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Cost FROM Order_Detail")), 24.50);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT AvgCost FROM Order_Detail")), 24.00);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Cost03 FROM Invoices")), 100.0);
}

// Movements and journal entries dated up to the cut-off leave their logs, and later ones stay. The
// receiving log is cleared in each run, the journal and the payment log only when the request asks
// for it.
TEST_F(UpdatePhasesTest, LogsAreClearedThroughTheCutOff)
{
    w.session->settings.validationBypass = true;
    const QDate tomorrow = today.addDays(1);
    const auto movement = [&](int item, const QDate& date, bool counted) {
        w.main().insert(QStringLiteral("Receiving_Log"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Receiving_Code"), QStringLiteral("P")},
                         {QStringLiteral("Date_Received"), iso(date)},
                         {QStringLiteral("Units_Received"), 4.0},
                         {QStringLiteral("AvgCost"), 12.5},
                         {QStringLiteral("CountedFlag"), counted ? -1 : 0}});
    };
    movement(1, today, false);
    movement(2, tomorrow, false);
    // A counted movement is removed from the log like the first one but does not appear in
    // Receiving_Updated, which is why one posted row is expected and not two.
    movement(3, today, true);
    const auto journal = [&](int p, const QDate& date) {
        w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), p},
                                                   {QStringLiteral("C_Number"), 7},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("C")},
                                                   {QStringLiteral("AR_Ref"), QStringLiteral("CHECK 12")},
                                                   {QStringLiteral("AR_Date"), iso(date)},
                                                   {QStringLiteral("Amount"), -50.0},
                                                   {QStringLiteral("Batch"), QStringLiteral("1")},
                                                   {QStringLiteral("Deleted"), 0},
                                                   {QStringLiteral("invoice_number"), 0},
                                                   {QStringLiteral("QB_Transfer"), 0}});
    };
    journal(801, today);
    journal(802, tomorrow);
    // Carries the number of journal entry 801, which is dated within the cut-off as well.
    w.main().insert(QStringLiteral("POS_PaymentLog"),
                    {{QStringLiteral("P_Number"), 801}, {QStringLiteral("Control_Date"), iso(today)}});
    // Both passes work on the same rows, so the order matters: the pass that keeps the payment log
    // comes first, as clearing it would leave nothing to be kept. The second pass finds the
    // receiving log already cleared and must not post movement 1 again.
    for (bool paymentLog : {false, true}) {
        SCOPED_TRACE(paymentLog ? "payment log cleared" : "payment log kept");
        w.ui.answer(Answer::Yes);
        auto update = DailyUpdate::load(*w.session);
        DailyUpdate::Request request{todayText};
        request.paymentLog = paymentLog;
        EXPECT_EQ(update->run(request), RunEnd::Done);
        db::Database& db = update->db();
        const auto n = [&](const QString& sql) { return db.scalar(sql).toInt(); };
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM Receiving_Log")), 1);
        EXPECT_EQ(n(QStringLiteral("SELECT Item_Number FROM Receiving_Log")), 2);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM Receiving_Updated")), 1);
        EXPECT_EQ(n(QStringLiteral("SELECT Item_Number FROM Receiving_Updated")), 1);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT AvgCost FROM Receiving_Updated")).toDouble(), 12.5);
        // Kept: both journal entries and the payment row remain, and nothing is posted. Cleared:
        // only tomorrow's entry 802 remains, the payment row is gone and entry 801 is in
        // AR_Updated.
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM AR_Log")), paymentLog ? 1 : 2);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POS_PaymentLog")), paymentLog ? 0 : 1);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM AR_Updated")), paymentLog ? 1 : 0);
    }
    // The posted entry must carry its fields over unchanged, including the sign of the amount.
    const auto posted = w.main().first(QStringLiteral("SELECT * FROM AR_Updated")).value();
    EXPECT_EQ(posted.value(QStringLiteral("P_Number")).toInt(), 801);
    EXPECT_EQ(posted.value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("CHECK 12"));
    EXPECT_DOUBLE_EQ(posted.value(QStringLiteral("Amount")).toDouble(), -50.0);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT P_Number FROM AR_Log")).toInt(), 802);
}

// The log has no key: the posted movements take their numbers in the order of day and item (then the
// other fields), whatever order the log's rows were entered in and each engine would scan them in; rows
// that tie on day and item go in the same order on both engines where the next field differs by a Null
// (a server puts Nulls last) or by punctuation and letter case (its case-blind text orders them its own
// way): Nulls first, then by the characters' bytes.
TEST_F(UpdatePhasesTest, PostedMovementsAreNumberedByDayAndItemOnBothEngines)
{
    const QDate before = today.addDays(-3);
    // Entered out of order on purpose. Items 3 and 4 have several rows on the same day, so their
    // place depends on the reference alone; items 5 and 7 are three days older and must come first
    // despite their higher numbers.
    const struct {
        int item;
        QDate date;
        const char* reference; // nullptr: Null
    } entered[] = {
        {9, today, "A"},    {3, today, "B"},   {7, before, "C"}, {4, today, "a-1"}, {3, today, "A"},
        {4, today, "A_1"},  {5, before, "D"},  {4, today, nullptr}, {1, today, "E"}, {4, today, "A-1"},
    };
    for (const auto& m : entered)
        w.main().insert(QStringLiteral("Receiving_Log"),
                        {{QStringLiteral("Item_Number"), m.item},
                         {QStringLiteral("Receiving_Code"), QStringLiteral("P")},
                         {QStringLiteral("Date_Received"), iso(m.date)},
                         {QStringLiteral("Reference"), m.reference ? QVariant(QLatin1String(m.reference))
                                                                   : QVariant()},
                         {QStringLiteral("CountedFlag"), 0}});
    {
        // The phase is called directly here, so the test opens and commits the transaction around
        // it.
        db::Transaction tx(w.main());
        clearReceivingLog(w.main(), today);
        tx.commit();
    }
    // Reads the rows back by Movement_ID and joins item and reference into short marks. A Null
    // reference turns into empty text, so that row shows as a bare 4.
    QStringList numbered;
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT Item_Number, Reference FROM Receiving_Updated "
                                      "ORDER BY Movement_ID")))
        numbered << r.value(QStringLiteral("Item_Number")).toString() +
                        r.value(QStringLiteral("Reference")).toString();
    // The older day comes first with 5 and 7, then today's items 1, 3, 4 and 9. Within item 4 the
    // Null leads; by bytes the hyphen comes before the underscore and capital A before small a,
    // hence A-1, A_1, a-1.
    EXPECT_EQ(numbered.join(QLatin1Char(' ')), QStringLiteral("5D 7C 1E 3A 3B 4 4A-1 4A_1 4a-1 9A"));
}

// The summary has 17 lines: the heading, 12 sales categories, then sales tax, deposits, delivery
// charges and other charges. The dialog shows only the first 15 of them.
TEST_F(UpdatePhasesTest, SummaryLinesAndTheDialogWithoutTheReport)
{
    PostingTotals none;
    // The date goes into the heading just as it is passed in, with no reformatting.
    const QStringList empty = updateSummaryLines(none, QStringLiteral("12-5-26"));
    ASSERT_EQ(empty.size(), 17);
    EXPECT_EQ(empty[0], QStringLiteral("Update Summary for 12-5-26  Invoices Updated: 0"));
    // Starts at 1 because the heading at index 0 has no amount.
    for (int n = 1; n < 17; ++n)
        EXPECT_TRUE(empty[n].endsWith(QStringLiteral(": $0.00"))) << n;
    EXPECT_EQ(empty[13], QStringLiteral("Sales Tax: $0.00"));
    EXPECT_EQ(empty[16], QStringLiteral("Other Charges: $0.00"));
    PostingTotals some;
    some.invoices = 2;
    some.sales[0] = Currency::fromDouble(1234.5);
    some.sales[1] = Currency::fromDouble(10);
    some.cigDiscount = Currency::fromDouble(5.25);
    const QStringList lines = updateSummaryLines(some, QStringLiteral("12/05/2026"));
    // The cigarDiscount amount is counted into category 1: 1234.50 + 5.25 = 1239.75. These text
    // lines have no thousands separators, unlike the printed report.
    EXPECT_EQ(lines[1], QStringLiteral("Sales Category 01: $1239.75"));
    EXPECT_EQ(lines[2], QStringLiteral("Sales Category 02: $10.00"));

    // A run without the report file shows the text in the dialog: fifteen lines, ending with deposits.
    QFile::remove(w.dataFolder() + dailyUpdateSummaryReport());
    w.session->settings.validationBypass = true;
    w.ui.answer(Answer::Yes);
    QString shown;
    auto update = DailyUpdate::load(*w.session);
    DailyUpdate::Request request{todayText};
    // Takes the place of the dialog and keeps the text. If it were never called, the text would
    // stay empty and the split below would give one part instead of 15.
    request.summaryDialog = [&](const QString& text) { shown = text; };
    EXPECT_EQ(update->run(request), RunEnd::Done);
    // The parts are separated by a blank line, so one CR LF alone does not split them.
    const QStringList parts = shown.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 15);
    EXPECT_EQ(parts[0],
              QStringLiteral("Update Summary for ") + todayText + QStringLiteral("  Invoices Updated: 0"));
    EXPECT_EQ(parts[14], QStringLiteral("Deposits: $0.00"));
}

// The counterpart of the dialog test: the report file is left in the data folder, so the call
// returns true and exactly one job, a preview, reaches the printers.
TEST_F(UpdatePhasesTest, SummaryPrintsThroughTheReportWhenTheDataFolderHasIt)
{
    const QStringList lines = updateSummaryLines(PostingTotals{}, todayText);
    EXPECT_TRUE(printUpdateSummary(*w.session, w.main(), lines));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
}

// The default definition prints the run's first line and each amount handed over in dollars with
// thousands separators, under its caption.
TEST_F(UpdatePhasesTest, TheDefaultSummaryReportPrintsEveryAmountWithThousandsSeparators)
{
    // The amounts cover what formatting has to deal with: thousands, a million, a negative, cents,
    // and categories left at zero.
    PostingTotals totals;
    totals.invoices = 3;
    totals.sales[0] = Currency::fromDouble(1234.5);
    totals.cigDiscount = Currency::fromDouble(1000);
    totals.sales[1] = Currency::fromDouble(10);
    totals.sales[11] = Currency::fromDouble(-1500.25);
    totals.salesTax = Currency::fromDouble(12345.67);
    totals.deposit = Currency::fromDouble(999.99);
    totals.deliveryCharge = Currency::fromDouble(1000000);
    const QStringList lines = updateSummaryLines(totals, QStringLiteral("12/05/2026"));
    const QStringList amounts = updateSummaryAmounts(totals);
    // One amount for each summary line except the heading, 17 - 1 = 16.
    ASSERT_EQ(amounts.size(), 16);
    // Here too the discount is part of category 1: 1234.5 + 1000 = 2234.5. The amount is handed
    // over as a plain number, and the report adds the dollar sign, the separator and the second
    // decimal.
    EXPECT_EQ(amounts[0], QStringLiteral("sales01=2234.5"));
    report::ReportControl r = common::reportControl(*w.session);
    r.setReportFileName(w.dataFolder() + dailyUpdateSummaryReport());
    // Formulas 0 to 16 carry the text lines as l01 to l17, each in single quotes as a string.
    for (int n = 0; n < lines.size(); ++n)
        r.setFormula(n, QStringLiteral("l%1='").arg(n + 1, 2, 10, QLatin1Char('0')) + lines[n] +
                            QLatin1Char('\''));
    // The amounts continue at index 17, right after the text lines. Starting again at 0 would
    // overwrite those.
    for (int n = 0; n < amounts.size(); ++n)
        r.setFormula(static_cast<int>(lines.size()) + n, amounts[n]);
    const QStringList page = r.prepare()->pageText(0);
    const struct {
        const char* caption;
        const char* amount;
    } cases[] = {{"Sales Category 01:", "$2,234.50"}, {"Sales Category 02:", "$10.00"},
                 {"Sales Category 03:", "$0.00"},     {"Sales Category 12:", "-$1,500.25"},
                 {"Sales Tax:", "$12,345.67"},        {"Deposits:", "$999.99"},
                 {"Delivery Charges:", "$1,000,000.00"}, {"Other Charges:", "$0.00"}};
    for (const auto& c : cases) {
        const QStringList found = page.filter(QString::fromLatin1(c.caption));
        // Exactly one line of the page may hold the caption; a second one would mean that the
        // amount is printed twice. On failure the whole page is written out.
        ASSERT_EQ(found.size(), 1) << c.caption << "\n" << page.join(u'\n').toStdString();
        EXPECT_TRUE(found[0].contains(QString::fromLatin1(c.amount))) << found[0].toStdString();
    }
    EXPECT_EQ(page.filter(QStringLiteral("Update Summary for 12/05/2026  Invoices Updated: 3")).size(), 1);
}

} // namespace
} // namespace kx::posting
