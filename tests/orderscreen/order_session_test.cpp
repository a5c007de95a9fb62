/*
 * Drives orders through OrderSession without opening the order screen. One test follows an order
 * from creation through pricing, invoicing and PDF printing to the daily update, one checks which
 * deposit a line takes, and one invoices a whole route. SessionWorld gives them number counters,
 * one customer and two priced items. The first and the last test also check that no frmOrderEntry
 * window exists afterwards.
 */
#include "common/counters.h"
#include "invoicing/batch_invoicing.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/report_fixture.h"
#include "posting/daily_update.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::posting;

namespace
{

struct SessionWorld {
    test::TestWorld w;
    const QDate today = QDate::currentDate();

    SessionWorld()
    {
        // A counter holds the last number given out, as text padded with blanks. The next number
        // is one higher, hence order 501 and invoice 1001 in the first test.
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::writeCounter(w, common::Counter::Invoice, "1000   ");
        test::writeCounter(w, common::Counter::AR, "50     ");
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
        for (const auto& [number, price] : {std::pair{11, 5.00}, std::pair{12, 2.50}})
            test::addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 7},
                           {QStringLiteral("Pack"), 1},
                           {QStringLiteral("CaseCount"), 10},
                           {QStringLiteral("Price1"), price},
                           {QStringLiteral("BaseCost"), 1.00},
                           {QStringLiteral("NetCost"), 1.00}});
    }
    db::Row row(const QString& sql, int key)
    {
        // A missing row comes back as an empty Row, so callers test size() to learn whether it
        // exists.
        return w.main().first(sql, {{QStringLiteral(":k"), key}}).value_or(db::Row{});
    }
    bool screenOpen() const
    {
        // Needs a running QApplication. topLevelWidgets also lists hidden windows, so a screen
        // that was created but not shown is found too.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmOrderEntry*>(top)) return true;
        return false;
    }
};

} // namespace

// The whole life of an order with no window: made for a customer, lines added by item number and
// quantity and priced, invoiced and printed to PDF, then posted by the daily update.
TEST(OrderSession, AnOrderIsMadePricedInvoicedPrintedAndPostedWithoutAWindow)
{
    SessionWorld s;
    test::TestWorld& w = s.w;
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Invoice_FileName"), QStringLiteral("INVOICE")}});
    // The setting names the report without its extension: INVOICE leads to INVOICE.rpt in the data
    // folder. A missing report stops the test here instead of showing up later as a printing
    // failure.
    ASSERT_TRUE(QFile::exists(w.dataFolder() + QStringLiteral("INVOICE.rpt")));
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));

    OrderSession order(*w.session, {}, w.root());
    ASSERT_NE(order.lookups(), nullptr);
    order.context().order.invoiceDate = s.today;
    // newOrder returns an optional holding a variant, so both the presence of a value and its
    // Created kind are checked before the order number is read from the context.
    const auto made = order.newOrder(s.row(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :k"), 120), {});
    ASSERT_TRUE(made && std::holds_alternative<Created>(*made));
    const std::int32_t number = order.context().order.currentOrder;
    EXPECT_EQ(number, 501);

    EXPECT_EQ(order.addLine(11, 3).result, LineResult::Added);
    EXPECT_EQ(order.addLine(12, 2).result, LineResult::Added);
    const db::Row line =
        s.row(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :k AND Item_Number = 11"), number);
    // addLine was given only an item number and a quantity, so the 5.00 comes from the item's
    // Price1.
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Price")).toDouble(), 5.00);

    EXPECT_EQ(order.invoice(), InvoiceOutcome::Invoiced);
    const db::Row invoice = s.row(QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Order_Number = :k"), number);
    ASSERT_NE(invoice.size(), 0);
    EXPECT_EQ(invoice.value(QStringLiteral("Invoice_Number")).toInt(), 1001);
    // Three of item 11 at 5.00 and two of item 12 at 2.50: 15.00 + 5.00 = 20.00.
    EXPECT_DOUBLE_EQ(invoice.value(QStringLiteral("Invoice_Total")).toDouble(), 20.00);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    const QString printed = test::pdfText(w.printers.jobs()[0].spoolFile);
    EXPECT_TRUE(printed.contains(QStringLiteral("CORNER MARKET"))) << printed.toStdString();
    EXPECT_FALSE(s.screenOpen());

    // The daily update takes the database to itself: the session lets go of the order first.
    order.release();
    w.session->settings.lastOfficeCopyInvoice = 999999;
    w.ui.answer(Answer::Yes);
    auto update = DailyUpdate::load(*w.session);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->run({s.today.toString(QStringLiteral("MM/dd/yyyy"))}), RunEnd::Done);
    update.reset();
    // Posting leaves the invoice in Invoices_Updated and removes the order header, so the first
    // row has to exist and the second has to be gone.
    EXPECT_FALSE(s.row(QStringLiteral("SELECT * FROM Invoices_Updated WHERE Invoice_Number = :k"), 1001).size() == 0);
    EXPECT_TRUE(s.row(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :k"), number).size() == 0);
}

// A route batch runs from an order session made for it, with the order screen closed.
// With deposits by state, a line takes the deposit of the item's row that matches the customer, and
// the item's own deposit without one.
TEST(OrderSession, ALineTakesTheDepositOfTheCustomersState)
{
    SessionWorld s;
    test::TestWorld& w = s.w;
    w.session->settings.stateDeposits = true;
    w.main().execute(QStringLiteral("UPDATE Customer SET C_State = 'NY' WHERE C_Number = 120"));
    // Both items get 0.05, and item 11 alone has a row for NY with 0.10, so item 12 shows the
    // fallback in the same order. The customer's state is set before the customer row is read and
    // handed to newOrder.
    w.main().execute(QStringLiteral("UPDATE Inventory SET DepositAmount = 0.05"));
    w.main().insert(QStringLiteral("Inventory_DepositState"),
                    {{QStringLiteral("Item_Number"), 11},
                     {QStringLiteral("C_State"), QStringLiteral("NY")},
                     {QStringLiteral("C_SalesTaxCode"), 0},
                     {QStringLiteral("DepositAmount"), 0.10}});
    OrderSession order(*w.session, {}, w.root());
    order.context().order.invoiceDate = s.today;
    const auto made =
        order.newOrder(s.row(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :k"), 120), {});
    ASSERT_TRUE(made && std::holds_alternative<Created>(*made));
    const std::int32_t number = order.context().order.currentOrder;
    EXPECT_EQ(order.addLine(11, 1).result, LineResult::Added);
    EXPECT_EQ(order.addLine(12, 1).result, LineResult::Added);
    const auto deposit = [&](int item) {
        // row() binds a single key, used here for the order number, so the item number is put into
        // the text through arg().
        return s
            .row(QStringLiteral("SELECT DepositAmount FROM Order_Detail WHERE Order_Number = :k AND "
                                "Item_Number = %1")
                     .arg(item),
                 number)
            .value(QStringLiteral("DepositAmount"))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(deposit(11), 0.10);
    EXPECT_DOUBLE_EQ(deposit(12), 0.05);
}

TEST(OrderSession, BatchInvoicingRunsWithTheOrderScreenClosed)
{
    SessionWorld s;
    test::TestWorld& w = s.w;
    // The orders are written straight to the tables and share truck 7, with stops 1 and 2, so one
    // route choice covers both.
    for (int number : {1, 2}) {
        OrderHeader h;
        h.Order_Number = number;
        h.C_Number = 120;
        h.C_Truck = QStringLiteral("7");
        h.C_Stop = number;
        OrderRepository(w.main()).create(h);
        test::addOrderLine(w.main(), number, 1, 11, 2.0,
                           {{QStringLiteral("Quantity_Ordered"), 2.0}, {QStringLiteral("Price"), 5.0},
                            {QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Taxable"), 0}});
    }
    OrderSession order(*w.session, {}, w.root());
    order.context().order.invoiceDate = s.today;
    BatchScreen none;
    // Takes the place of the route dialog and answers at once with truck 7; the other members of
    // BatchScreen keep their defaults.
    none.routeChoose = [](const RouteDialogInput&) {
        return std::optional<RouteSelection>(RouteSelection{QStringLiteral("7"), {}, false, false});
    };
    batchInvoiceByRoute(*w.session, order.config(), order.context(), order.invoiceRunStages(), none);
    EXPECT_FALSE(s.screenOpen());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(), 2);
    // The count alone would not show which orders were invoiced, so each header is also checked
    // for an invoice number.
    for (int number : {1, 2})
        EXPECT_NE(s.row(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :k"), number)
                      .value(QStringLiteral("Invoice_Number"))
                      .toInt(),
                  0);
}

} // namespace kx::orderscreen
