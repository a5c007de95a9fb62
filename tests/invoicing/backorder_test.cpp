/*
 * Checks how a short-shipped order yields a new open order for the rest, first by calling
 * createBackorder directly and then through a whole invoice run. BackorderWorld writes the
 * counters, one customer and one order to the test database and puts the same order into an
 * OrderContext. A test adds its lines, queues the answers for the message boxes, makes the call
 * and then reads the database and the recorded messages. Answers have to be queued before the
 * call, because the questions come up while it runs.
 */
#include "common/counters.h"
#include "invoicing/backorder.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_run.h"
#include "orders/order_repository.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

const QDate kToday(2026, 12, 17);

// Order 700 of customer 120 on screen; the order counter stands at 40.
struct BackorderWorld {
    test::TestWorld w;
    OrderContext context;
    OrderScreenConfig config;

    explicit BackorderWorld(std::int32_t orderNumber = 700, const char* status = "")
    {
        // The counter holds the last number used, so 40 makes the next order number 41. The values
        // are padded with blanks to seven characters.
        writeCounter(w, common::Counter::Order, "40     ");
        writeCounter(w, common::Counter::Invoice, "1000   ");
        writeCounter(w, common::Counter::AR, "50     ");
        test::addCustomer(w.main(), 120, QStringLiteral("SHOP"),
                          {{QStringLiteral("C_Status"), QString::fromLatin1(status)}});
        OrderHeader h;
        // The codes differ from one another (3, 4, 5, 6, 9), so a value copied into the wrong
        // header field shows up in the checks.
        h.Order_Number = orderNumber;
        h.C_Number = 120;
        h.S_Number = 3;
        h.S_Name = QStringLiteral("PAT");
        h.C_Truck = QStringLiteral("12");
        h.TaxCode = 4;
        h.TaxRate = 0.06;
        h.countyCode = 5;
        h.cityCode = 6;
        h.OrderTakenBy_ID = 9;
        h.Message = QStringLiteral("KEEP");
        OrderRepository(w.main()).create(h);
        context.order.header = h;
        context.order.currentOrder = orderNumber;
        context.order.currentCustomer = 120;
        context.order.invoiceDate = kToday;
        // Read back after the insert so that the row carries C_Status, which decides whether a
        // backorder is offered at all.
        context.customerContext.row =
            w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
    void line(int number, double ordered, double shipped, double price = 2.5)
    {
        test::addOrderLine(w.main(), context.order.currentOrder, number, 100 + number, shipped,
                           {{QStringLiteral("Quantity_Ordered"), ordered},
                            {QStringLiteral("Price"), price},
                            {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(number)}});
    }
    std::vector<db::Row> lines(int order)
    {
        return w.main().rows(
            QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o ORDER BY Line_Number"),
            {{QStringLiteral(":o"), order}});
    }
    int orders() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(); }
};

TEST(Backorder, TheReferenceIsTheSourceOrderZeroFilledToSixDigitsAndNeverCut)
{
    EXPECT_EQ(backorderReference(12), QStringLiteral("BO:000012"));
    EXPECT_EQ(backorderReference(4512), QStringLiteral("BO:004512"));
    EXPECT_EQ(backorderReference(1234567), QStringLiteral("BO:1234567"));
}

// The short lines only, renumbered from 1, short by what was not shipped, at the source's price; the
// header copies the order's customer, salesperson, route and taxes.
TEST(Backorder, ShortLinesBecomeANewOpenOrder)
{
    BackorderWorld b(12);
    b.line(2, 10, 6, 3.75);
    b.line(3, 5, 5);
    b.line(5, 2, 0, 1.10);
    b.line(6, 0, 0);
    b.line(7, 1, 4);
    b.w.ui.answer(Answer::Yes);
    const auto number = createBackorder(*b.w.session, b.context, kToday);
    ASSERT_EQ(number, std::optional<std::int32_t>(41));
    ASSERT_EQ(b.w.ui.messages().size(), 2u);
    EXPECT_EQ(b.w.ui.messages()[0].text, QStringLiteral("Backorder Items Where Shipped < Ordered ?"));
    EXPECT_EQ(b.w.ui.messages()[0].title, QStringLiteral("Print Invoice - Backorder"));
    EXPECT_EQ(b.w.ui.messages()[1].text, QStringLiteral("Backorder: 41 was created."));
    EXPECT_EQ(b.w.ui.messages()[1].title, QStringLiteral("Backorder Created"));

    const auto header = OrderRepository(b.w.main()).load(41);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Reference, QStringLiteral("BO:000012"));
    EXPECT_EQ(header->C_Number, 120);
    EXPECT_EQ(header->S_Number, 3);
    EXPECT_EQ(header->S_Name, QStringLiteral("PAT"));
    EXPECT_EQ(header->C_Truck, QStringLiteral("12"));
    EXPECT_EQ(header->TaxCode, 4);
    EXPECT_DOUBLE_EQ(header->TaxRate, 0.06);
    EXPECT_EQ(header->countyCode, 5);
    EXPECT_EQ(header->cityCode, 6);
    EXPECT_EQ(header->OrderTakenBy_ID, 9);
    EXPECT_EQ(header->Order_Date, kToday);
    EXPECT_EQ(header->Order_Type, RegularOrder);
    EXPECT_EQ(header->Invoice_Number, 0);
    EXPECT_EQ(header->Message, QString());

    const auto lines = b.lines(41);
    ASSERT_EQ(lines.size(), 2u);
    // Columns are line number, quantity, price and item number. The quantity is checked as both
    // ordered and shipped, since a new backorder line starts with the two equal.
    const double expected[][4] = {{1, 4, 3.75, 102}, {2, 2, 1.10, 105}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].value(QStringLiteral("Line_Number")).toInt(), expected[i][0]);
        EXPECT_DOUBLE_EQ(lines[i].value(QStringLiteral("Quantity_Ordered")).toDouble(), expected[i][1]);
        EXPECT_DOUBLE_EQ(lines[i].value(QStringLiteral("Quantity_Shipped")).toDouble(), expected[i][1]);
        EXPECT_NEAR(lines[i].value(QStringLiteral("Price")).toDouble(), expected[i][2], 1e-9);
        EXPECT_EQ(lines[i].value(QStringLiteral("Item_Number")).toInt(), expected[i][3]);
    }
    // The source order is left as it was.
    EXPECT_EQ(b.lines(12).size(), 5u);
}

TEST(Backorder, NothingIsAskedOrMadeWithoutShortLinesForANoBackorderCustomerOrOnNo)
{
    struct Case {
        const char* proves;
        const char* status;
        bool shortLine;
        std::optional<Answer> answer;
        std::size_t questions;
    };
    const Case cases[] = {
        {"every line shipped in full", "", false, std::nullopt, 0},
        {"status NBO in lower case", "nbo", true, std::nullopt, 0},
        {"the user says No", "", true, Answer::No, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        BackorderWorld b(700, c.status);
        b.line(1, 4, 4);
        if (c.shortLine) b.line(2, 4, 1);
        if (c.answer) b.w.ui.answer(*c.answer);
        EXPECT_FALSE(createBackorder(*b.w.session, b.context, kToday));
        EXPECT_EQ(b.w.ui.messages().size(), c.questions);
        EXPECT_EQ(b.orders(), 1);
    }
}

TEST(Backorder, NoOrderNumberMeansNoBackorder)
{
    BackorderWorld b;
    b.line(1, 4, 1);
    // 9999999 is the largest number of seven digits, and the call then gets no order number. The
    // user has already said Yes, yet the result is empty and the source order remains the only
    // one.
    writeCounter(b.w, common::Counter::Order, "9999999");
    b.w.ui.answer(Answer::Yes);
    b.w.ui.answer(Answer::Ok);
    EXPECT_FALSE(createBackorder(*b.w.session, b.context, kToday));
    EXPECT_EQ(b.orders(), 1);
}

// The backorder belongs to a new invoice: it comes once the invoice is saved, never on a reprint of an
// unchanged invoice or when the counter tender was not completed.
TEST(Backorder, TheInvoiceRunMakesItOnlyForANewInvoice)
{
    struct Case {
        const char* proves;
        bool reprint;
        bool counterSale;
        int backorders;
    };
    const Case cases[] = {
        {"a new invoice", false, false, 1},
        {"a reprint without changes", true, false, 0},
        {"a cancelled counter tender", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        BackorderWorld b;
        // The tests above call createBackorder directly without setting this; the run is tested
        // with the setting on.
        b.w.session->settings.createBackorders = true;
        // Four pieces are short in each case, so the outcome depends on the reprint and tender
        // flags alone.
        b.line(1, 10, 6);
        // A number above zero in the context marks the order as invoiced already; with no changes
        // flagged, the run treats it as a plain reprint.
        if (c.reprint) b.context.order.header.Invoice_Number = 900;
        if (c.counterSale) b.config.pricingOption = QStringLiteral("pos");
        InvoiceStages stages;
        // Set in all three cases, yet the first one still gets its backorder: the tender matters
        // only under the pos pricing option.
        stages.tender = [](InvoiceContext&) -> std::optional<Tender> { return std::nullopt; }; // cancelled
        addInvoiceMoneyStages(stages);
        addBackorderStage(stages);
        b.w.ui.answer(c.reprint ? Answer::Ok : Answer::Yes); // the reprint notice or the backorder question
        InvoiceContext invoice(*b.w.session, b.config, b.context);
        invoice.today = kToday;
        InvoiceRun(invoice, stages).run();
        EXPECT_EQ(b.orders(), 1 + c.backorders);
        bool asked = false;
        for (const auto& m : b.w.ui.messages())
            asked = asked || m.title == QLatin1String("Print Invoice - Backorder");
        EXPECT_EQ(asked, c.backorders == 1);
    }
}

} // namespace
} // namespace kx::invoicing
