/*
 * Runs invoicing over many orders at once, by route and for handheld orders, and covers what
 * surrounds it: the route dialog, the check of printed totals, office copies, balance printing and
 * payments on account. BatchFixture holds the world, context, configuration and stages the tests
 * share. Its screen() takes the place of the route dialog by handing out routeAnswers in turn and
 * keeping each input in routeInputs. A batch test stores its orders first, queues the route
 * answers, runs the batch and then reads the orders, the messages and the marker file.
 */
#include "common/counters.h"
#include "common/session_report.h"
#include "invoicing/batch_invoicing.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_verify.h"
#include "invoicing/office_copies.h"
#include "invoicing/ui/routeChoose.h"
#include "orders/order_repository.h"
#include "orders/receivable_guard.h"
#include "orderscreen/balance_commands.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::orderscreen;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

struct OrderSpec {
    int number;
    const char* route;
    int stop;
    bool wand;
    bool picklisted;
    bool confirmed;
    int invoice;
};

struct BatchFixture : ::testing::Test {
    test::TestWorld w;
    OrderContext context;
    OrderScreenConfig config;
    InvoiceStages stages;
    // Used up from the front, one for each opening of the dialog. A test must queue as many as it
    // causes, because screen() calls front() without looking whether the list is empty. An empty
    // optional stands for Cancel.
    std::vector<std::optional<RouteSelection>> routeAnswers;
    std::vector<RouteDialogInput> routeInputs;

    BatchFixture()
    {
        // The first invoice made in a test gets number 1001.
        writeCounter(w, common::Counter::Invoice, "1000   ");
        writeCounter(w, common::Counter::AR, "50     ");
        // User 5 appears later in OrderCheckedBy_ID as 905 after a route batch and as 805 after a
        // handheld run.
        w.session->settings.signedOnUserNumber = 5;
        test::addCustomer(w.main(), 120, QStringLiteral("SHOP"));
        context.order.invoiceDate = QDate(2026, 12, 17);
        addInvoiceMoneyStages(stages);
    }
    void order(const OrderSpec& s)
    {
        OrderHeader h;
        h.Order_Number = s.number;
        h.C_Number = 120;
        h.C_Truck = QString::fromUtf8(s.route);
        h.C_Stop = s.stop;
        h.Wand_Order = s.wand;
        h.Invoice_Number = s.invoice;
        OrderRepository(w.main()).create(h);
        // These two flags are written by a separate update after the insert; true is stored as -1,
        // false as 0.
        w.main().execute(QStringLiteral("UPDATE Order_Header SET Picklist_Printed = :p, Confirmed = :c WHERE Order_Number = :o"),
                         {{QStringLiteral(":p"), s.picklisted ? -1 : 0}, {QStringLiteral(":c"), s.confirmed ? -1 : 0},
                          {QStringLiteral(":o"), s.number}});
    }
    void line(int order, double shipped, double price, int category = 3)
    {
        const int n = w.main()
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = :o"),
                                  {{QStringLiteral(":o"), order}})
                          .toInt();
        // Ordered equals shipped, and there is no tax or off-invoice amount, so the plain total of
        // a line is shipped times price: 12 at 2 makes 24.
        test::addOrderLine(w.main(), order, n + 1, 11, shipped,
                           {{QStringLiteral("Quantity_Ordered"), shipped},
                            {QStringLiteral("Price"), price},
                            {QStringLiteral("OffInvoice_Amount"), 0},
                            {QStringLiteral("Sales_Category"), category},
                            {QStringLiteral("Taxable"), 0}});
    }
    BatchScreen screen()
    {
        BatchScreen b;
        // The lambda keeps a pointer to the fixture, so the screen must not be used after the test
        // ends. Each input is kept before the answer is given, which lets a test prove that the
        // dialog did not open.
        b.routeChoose = [this](const RouteDialogInput& in) {
            routeInputs.push_back(in);
            auto a = routeAnswers.front();
            routeAnswers.erase(routeAnswers.begin());
            return a;
        };
        return b;
    }
    QString marker() const { return w.dataFolder() + batchInvoicingMarker(); }
    std::vector<QString> titles()
    {
        std::vector<QString> out;
        for (const auto& m : w.ui.messages()) out.push_back(m.title);
        return out;
    }
    QString lastText() { return w.ui.messages().back().text; }
    double field(int order, const char* name)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT %1 FROM Order_Header WHERE Order_Number = :o").arg(QLatin1String(name)),
                    {{QStringLiteral(":o"), order}})
            .toDouble();
    }
};

TEST_F(BatchFixture, RefusalsBeforeTheRouteDialog)
{
    config.pricingOption = QStringLiteral("POS");
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    EXPECT_EQ(lastText(), QStringLiteral("Batch Invoicing Not Available When in 'POS' Mode"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Batch Invoice Printing"));
    // The refusal must leave no marker, or the next batch would be told that one is in progress.
    EXPECT_FALSE(QFile::exists(marker()));

    config.pricingOption.clear();
    // A marker file that already exists stands for a batch running elsewhere. That batch owns it,
    // so the refusal leaves it in place.
    w.touch(batchInvoicingMarker());
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    EXPECT_EQ(lastText(), QStringLiteral("Only one batch can be processed at a time."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Batch Invoice In Progress"));
    EXPECT_TRUE(routeInputs.empty());
    EXPECT_TRUE(QFile::exists(marker()));
}

TEST_F(BatchFixture, TheMarkerGoesOnCancelOnNothingFoundAndAfterTheRun)
{
    // First Cancel, then a route that no order has. Both ways out remove the marker; a leftover
    // one would block the later batches.
    routeAnswers = {std::nullopt, RouteSelection{QStringLiteral("9"), {}, false, false}};
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    EXPECT_FALSE(QFile::exists(marker()));
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    EXPECT_EQ(lastText(), QStringLiteral("No orders were found from the selected route(s) that needed to be invoiced."));
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(BatchFixture, TheRouteSelectionTakesTheRightOrdersInStopOrder)
{
    // Route 7, both switches: only 1 and 4 qualify (stop order 4 before 1); route O'NEIL is bound.
    const OrderSpec specs[] = {
        {1, "7", 20, false, true, true, 0},  {2, "7", 5, false, true, false, 0}, {3, "7", 6, false, false, true, 0},
        {4, "7", 10, false, true, true, 0},  {5, "7", 1, true, true, true, 0},   {6, "7", 2, false, true, true, 900},
        {7, "8", 3, false, true, true, 0},   {8, "O'NEIL", 1, false, false, false, 0},
    };
    for (const OrderSpec& s : specs) order(s);
    const auto numbers = [](const std::vector<BatchOrder>& v) {
        std::vector<int> out;
        for (const BatchOrder& o : v) out.push_back(o.order);
        return out;
    };
    // Order 2 is not confirmed, 3 has no picklist, 5 is a handheld order, 6 already has invoice
    // 900, and 7 and 8 are on other routes. Of the two left, order 4 has stop 10 and order 1 has
    // stop 20.
    EXPECT_EQ(numbers(routeBatchOrders(w.main(), {QStringLiteral("7"), {}, true, true}, false)), (std::vector<int>{4, 1}));
    EXPECT_EQ(numbers(routeBatchOrders(w.main(), {QStringLiteral("O'NEIL"), {}, false, false}, false)),
              (std::vector<int>{8}));
    // With no route and the last argument true, all routes count. Orders 5 and 6 still stay out,
    // and the result follows the order number, not the stop: order 1 comes first with stop 20.
    EXPECT_EQ(numbers(routeBatchOrders(w.main(), {std::nullopt, {}, false, false}, true)),
              (std::vector<int>{1, 2, 3, 4, 7, 8}));
    EXPECT_EQ(numbers(wandOrders(w.main())), (std::vector<int>{5}));
}

TEST_F(BatchFixture, ARouteBatchInvoicesEachOrderSkipsALockedOneAndStampsTheUser)
{
    order({1, "7", 1, false, false, false, 0});
    order({2, "7", 2, false, false, false, 0});
    order({3, "7", 3, false, false, false, 0});
    for (int o : {1, 2, 3}) line(o, 2, 5);
    // Another workstation holds order 2.
    auto other = db::Database::open(w.mainDbPath());
    // The lock is taken over a second connection and lasts to the end of the test. held is
    // declared after other and is therefore destroyed before it.
    OrderLock held(*other, 2);
    routeAnswers = {RouteSelection{QStringLiteral("7"), {}, false, false}};
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    EXPECT_NE(field(1, "Invoice_Number"), 0);
    EXPECT_EQ(field(2, "Invoice_Number"), 0);
    EXPECT_NE(field(3, "Invoice_Number"), 0);
    EXPECT_EQ(field(1, "OrderCheckedBy_ID"), 905);
    EXPECT_EQ(field(3, "OrderCheckedBy_ID"), 905);
    const auto t = titles();
    // The title is searched among all messages since the closing message comes after it. The
    // locked order is passed over, the batch goes on to order 3, and the count names the two
    // invoices made.
    EXPECT_NE(std::find(t.begin(), t.end(), QStringLiteral("Order Record Locked")), t.end());
    EXPECT_EQ(lastText(), QStringLiteral("Route Auto Invoicing Process Complete.\rNumber of invoices processed: 2"));
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(BatchFixture, HandheldOrdersAreInvoicedWithTheirOwnStamp)
{
    config.pricingOption = QStringLiteral("POS"); // allowed for the handheld run
    autoInvoiceWandOrders(*w.session, config, context, stages, screen());
    EXPECT_EQ(lastText(), QStringLiteral("No Wand Orders were found that needed to be invoiced."));
    config.pricingOption.clear();
    // The route is empty: a handheld order is picked by its wand flag, without the route dialog,
    // so no route answer is queued.
    order({5, "", 0, true, false, false, 0});
    line(5, 1, 3);
    autoInvoiceWandOrders(*w.session, config, context, stages, screen());
    EXPECT_EQ(field(5, "OrderCheckedBy_ID"), 805);
    EXPECT_EQ(lastText(), QStringLiteral("Wand Auto Invoicing Process Complete.\rNumber of invoices processed: 1"));
}

TEST_F(BatchFixture, TheRouteDialogAsksForARouteAndAnswersTheSwitches)
{
    Settings& s = w.session->settings;
    RouteDialogInput in;
    in.routes = QStringList{QStringLiteral("7: NORTH"), QStringLiteral("O'NEIL: WEST")};
    routeChoose d(w.ui, s, in);
    d.cmdOK->click();
    EXPECT_EQ(lastText(), QStringLiteral("Please select a route"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Selection"));
    EXPECT_FALSE(d.result());
    // The menu entry writes straight to the session settings, before OK; the result then repeats
    // it as picklistedOnly.
    d.mnuPicked->trigger();
    EXPECT_TRUE(s.routePicklistedOnly);
    // Index 2 gives the second route, so one entry stands ahead of the routes in the list. The
    // result keeps only the code before the colon: "O'NEIL: WEST" becomes O'NEIL.
    d.Combo1->setCurrentIndex(2);
    d.Text1->setText(QStringLiteral("  A1 "));
    d.cmdOK->click();
    ASSERT_TRUE(d.result());
    EXPECT_EQ(d.result()->hazMatRoute(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(d.result()->section, QStringLiteral("A1"));
    EXPECT_TRUE(d.result()->picklistedOnly);
    EXPECT_FALSE(d.result()->confirmedOnly);
}

TEST_F(BatchFixture, VerificationRecomputesWithTheInvoicesOwnRules)
{
    order({1, "7", 1, false, false, false, 0});
    line(1, 12, 2);
    order({2, "7", 2, false, false, false, 0});
    // 3 times 1.005 is 3.015, so a recomputation that did not round to cents would differ from the
    // stored total.
    line(2, 3, 1.005); // the line rounds to cents on the invoice
    routeAnswers = {RouteSelection{QStringLiteral("7"), {}, false, false}};
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    const InvoiceTotalsOptions options = InvoiceTotalsOptions::of(w.session->settings, config);
    EXPECT_EQ(invoiceDiscrepanciesCurrentOrders(*w.session, options), 0);
    EXPECT_EQ(lastText(), QStringLiteral("No Discrepancies Found"));

    // The order is changed behind the invoice: 10 at 2 now makes 20 against the 24 printed, a
    // difference of 4. Order 2 stays untouched and must not be reported.
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 10 WHERE Order_Number = 1"));
    const auto found = invoiceDiscrepancies(w.main(), options);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].printed - found[0].calculated, Currency::fromNumber(4));
    EXPECT_EQ(discrepancyText(found[0]),
              QStringLiteral("INVOICE DISCREPANCY FOUND\r\n\r\nInvoice Number: 1001  PRINTED AMOUNT: 24\r\n"
                             "Invoice Number: 1001  CALCULATED AMOUNT: 20\r\nOrder Number: 1"));
    EXPECT_EQ(invoiceDiscrepanciesCurrentOrders(*w.session, options), 1);
    EXPECT_EQ(lastText(), QStringLiteral("INVOICE DISCREPANCIES FOUND (1)"));
    EXPECT_EQ(w.ui.messages().back().icon, Icon::Critical);
}

TEST_F(BatchFixture, AnOklInvoiceWithACigaretteDiscountIsNotReported)
{
    config.pricingOption = QStringLiteral("OKL");
    order({1, "7", 1, false, false, false, 0});
    line(1, 2, 30, 1);
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price_Reference = 32"));
    routeAnswers = {RouteSelection{QStringLiteral("7"), {}, false, false}};
    batchInvoiceByRoute(*w.session, config, context, stages, screen());
    // Without a discount on the invoice the last check would prove nothing, so the test stops here
    // if it is 0.
    ASSERT_NE(w.main().scalar(QStringLiteral("SELECT Invoice_CigDiscount FROM Invoices")).toDouble(), 0);
    EXPECT_TRUE(invoiceDiscrepancies(w.main(), InvoiceTotalsOptions::of(w.session->settings, config)).empty());
}

TEST_F(BatchFixture, OfficeCopiesRecordTheHighestInvoiceOnlyAfterTheReport)
{
    // Row 215 keeps the highest invoice number already copied. It is replaced so that the test
    // starts from 17 whatever the test database held.
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 215"));
    w.main().insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), 215}, {QStringLiteral("Option_Value"), QStringLiteral("17")}});
    order({1, "7", 1, false, false, false, 1005});
    order({2, "7", 2, false, false, false, 1009});
    config.invoiceReport = QStringLiteral("INV1");
    w.session->settings.officeCopyReport = QStringLiteral("OFFICE");
    EXPECT_EQ(officeCopyReportName(config.invoiceReport, w.session->settings.officeCopyReport),
              QStringLiteral("INV1_OFFICE.rpt"));
    const auto row215 = [&] {
        return w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 215")).toString();
    };
    report::ReportControl report = common::reportControl(*w.session);
    // The report file does not exist yet, so printing fails and the row must stay at 17. Had it
    // moved on, invoices 1005 and 1009 would be recorded as copied though nothing was printed.
    EXPECT_FALSE(printOfficeCopies(*w.session, config, report));
    EXPECT_EQ(row215(), QStringLiteral("17"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Format: INV1_OFFICE.rpt Error: 20507"));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Invoice format not found or printer error.\r\n\r\n")));

    w.touch(QStringLiteral("INV1_OFFICE.rpt"), QStringLiteral("[Report]\nTitle=Office Copies\nTable=Order_Header\n\n"
                                                              "[Column]\nHeading=Invoice\n"
                                                              "Field={Order_Header.Invoice_Number}\nWidth=10\n"));
    EXPECT_TRUE(printOfficeCopies(*w.session, config, report));
    EXPECT_EQ(row215(), QStringLiteral("1009"));
}

TEST(BalanceCommands, TheBalanceEntriesToggleAndMoveTheMark)
{
    OrderScreenLayout l;
    OrderDisplay d;
    const auto marked = [&d](const char* entry) { return displayMark(d, QString::fromLatin1(entry)); };
    chooseBalancePrint(l, d, true);
    EXPECT_TRUE(marked("mnuBalDetail"));
    EXPECT_EQ(l.captions.value(QStringLiteral("Label9")), QStringLiteral("PRINT-Detail"));
    // Choosing the other entry moves the mark; choosing the marked one again, as the next step
    // does, clears both and hides the label.
    chooseBalancePrint(l, d, false);
    EXPECT_FALSE(marked("mnuBalDetail"));
    EXPECT_TRUE(marked("mnuBalSum"));
    EXPECT_EQ(l.captions.value(QStringLiteral("Label9")), QStringLiteral("PRINT-Summary"));
    EXPECT_TRUE(l.isVisible(QStringLiteral("Label9")));
    chooseBalancePrint(l, d, false);
    EXPECT_FALSE(marked("mnuBalSum"));
    EXPECT_FALSE(marked("mnuBalDetail"));
    EXPECT_FALSE(l.isVisible(QStringLiteral("Label9")));
}

TEST_F(BatchFixture, PaymentOnAccountPostsToTheStatementAccountWhenItExists)
{
    test::addCustomer(w.main(), 500, QStringLiteral("CHAIN HQ"));
    struct Case {
        int statement;
        int posting;
        const char* caption;
    };
    // 0 means no statement account, and 777 names a customer that is not stored, so both post to
    // customer 120. Only 500 exists, and the caption then names it.
    for (const Case& c : {Case{0, 120, "Customer Balance:"}, Case{777, 120, "Customer Balance:"},
                          Case{500, 500, "Customer Balance (Chain Account 500 CHAIN HQ)"}}) {
        context.order.currentCustomer = 120;
        context.customerContext.row = db::Row{{QStringLiteral("C_Number"), 120}, {QStringLiteral("C_StatementAccount"), c.statement}};
        const PaymentOnAccountInput in = paymentOnAccount(w.main(), context);
        EXPECT_EQ(in.postingAccount, c.posting) << c.statement;
        EXPECT_EQ(in.Frame2, QString::fromLatin1(c.caption));
    }
}

} // namespace
} // namespace kx::invoicing
