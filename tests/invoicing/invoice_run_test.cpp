/*
 * Drives whole invoice runs, from the first question to the saved invoice, its e-invoice file and
 * the cleared order screen. A fixture builds a world with one order, and each run goes through a
 * set of stage hooks that tests fill to watch, change or break a step. Questions come before the
 * number is taken from a counter file; what follows belongs to one transaction, so a failure there
 * loses the number but leaves no invoice. The e-invoice file is recorded with the invoice and gets
 * its final name after the commit, which the tests with killed child processes check from both
 * sides.
 */
#include "common/counters.h"
#include "common/ui/window_registry.h"
#include "counter/ui/frmchangeDue.h"
#include "counter/ui/oSubtotal_pos.h"
#include "einvoice/einvoice_hook.h"
#include "invoicing/einvoice_stage.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_numbers.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_run.h"
#include "orders/order_lines.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_windows.h"
#include "orderscreen/ui/selectBalance.h"
#include "platform/files.h"
#include "platform/report_fixture.h"
#include "support/builders.h"
#include "support/einvoice_folders.h"
#include "support/file_bytes.h"
#include "support/kill_points.h"
#include "support/test_world.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>

namespace kx::invoicing
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::einvoice;
using namespace kx::orders;
using namespace kx::orderscreen;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Serves as invoice date and, through run(), as today's date, so the date check has nothing to ask
// unless a test moves one of them.
const QDate kInvoiceDate(2026, 12, 17);

QString counterFile(const test::TestWorld& w, common::Counter c)
{
    return common::counterPath(w.dataFolder(), c);
}

// A world with order 700 of customer 120 on screen, and counters at 1000 (invoices) and 50 (receivables).
struct InvoiceFixture {
    test::TestWorld w;
    OrderContext context;
    OrderScreenConfig config;
    // Hooks called at fixed points of a run. A run completes with none of them set, so a test
    // fills just those it needs.
    InvoiceStages stages;
    std::unique_ptr<InvoiceContext> last; // the context of the last run, for what it handed on

    InvoiceFixture()
    {
        // The counter files hold the last number used as text, padded with blanks to seven
        // characters. The next invoice is therefore 1001 and the next receivable 51.
        writeCounter(w, common::Counter::Invoice, "1000   ");
        writeCounter(w, common::Counter::AR, "50     ");
        customer(120, 0);
        OrderHeader h;
        h.Order_Number = 700;
        h.C_Number = 120;
        h.S_Number = 3;
        // Different values for the codes, so that a value written to the wrong column of the
        // invoice is noticed.
        h.TaxCode = 4;
        h.countyCode = 5;
        h.cityCode = 6;
        h.C_Truck = QStringLiteral("12");
        h.Message = QStringLiteral("LEAVE AT BACK");
        h.Bundles = 2;
        // The header exists twice from here on, in the database and in the context. Tests of
        // failed runs compare both with their state before.
        OrderRepository(w.main()).create(h);
        context.order.header = h;
        context.order.currentOrder = 700;
        context.order.currentCustomer = 120;
        context.order.invoiceDate = kInvoiceDate;
        // Has to come last: it reads the customer stored above, by the number just put into the
        // context.
        loadCustomer();
    }
    void customer(int number, int statementAccount)
    {
        test::addCustomer(w.main(), number, QStringLiteral("SHOP"),
                          {{QStringLiteral("C_StatementAccount"), statementAccount}});
    }
    // The context keeps a snapshot of the customer row. A test that updates the Customer table
    // must call this again, or the run still sees the old values.
    void loadCustomer()
    {
        context.customerContext.row = w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                                                     {{QStringLiteral(":c"), context.order.currentCustomer}});
    }
    void line(int lineNumber, double ordered, double shipped, const char* section = "")
    {
        test::addOrderLine(w.main(), 700, lineNumber, 10 + lineNumber, shipped,
                           {{QStringLiteral("Quantity_Ordered"), ordered},
                            {QStringLiteral("Section"), QString::fromLatin1(section)}});
    }
    // Each run gets a new InvoiceContext over the same order context, so changes to the order
    // carry over from one run to the next, while `last` shows the latest run alone.
    InvoiceOutcome run()
    {
        last = std::make_unique<InvoiceContext>(*w.session, config, context);
        last->today = kInvoiceDate;
        return InvoiceRun(*last, stages).run();
    }
    int invoices() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(); }
    // Gives an empty row for an unknown invoice, so a test that expects zeros should first make
    // sure that the row is there.
    db::Row invoice(int number)
    {
        return w.main()
            .first(QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Number = :n"), {{QStringLiteral(":n"), number}})
            .value_or(db::Row{});
    }
    double number(const db::Row& r, const char* field) { return r.value(QString::fromLatin1(field)).toDouble(); }
};

// The fixture is a plain struct apart from the test class, so that tests with several cases can
// also build a fresh world for each of them.
class InvoiceRunTest : public ::testing::Test, public InvoiceFixture
{
};

// Every question comes in its place with its exact text; Cancel at any of them writes nothing and takes
// no number, OK goes on to the invoice.
TEST_F(InvoiceRunTest, QuestionsAskInTheirOrderAndCancelWritesNothing)
{
    struct Case {
        const char* proves;
        // Applied to a new fixture before the run, to bring up this one question.
        std::function<void(InvoiceFixture&)> arrange;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"print confirmation", [](InvoiceFixture& t) { t.w.session->settings.confirmPrintInvoice = true; },
         "OK to Print Invoice ?", "Print Invoice"},
        {"system date against invoice date",
         [](InvoiceFixture& t) {
             t.w.session->settings.invoiceDateCheck = true;
             // One day before the fixture's today, so the two dates differ.
             t.context.order.invoiceDate = QDate(2026, 12, 16);
         },
         "SYSTEM DATE: 12/17/2026 does not match INVOICE DATE: 12/16/2026\r\n\r\nOK to Print Invoice ?",
         "Print Invoice"},
        {"unprinted pick list",
         [](InvoiceFixture& t) {
             t.w.session->settings.confirmPrintPicklisted = true;
             // A stored 0 brings the question; a NULL does not, as the next test shows.
             t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Picklist_Printed = 0"));
         },
         "No 'PICK LIST' was printed for this order.  OK to Print Invoice ?", "Print Invoice - PICK LIST WARNING"},
        {"section labels not printed with a section line",
         [](InvoiceFixture& t) {
             t.w.session->settings.sectionLabelCheck = true;
             t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Labels_Printed = 0"));
             // The warning needs a line with a section as well as the unprinted labels.
             t.line(1, 1, 1, "X");
         },
         "No 'SECTION LABELS' were printed for this order.  OK to Print Invoice ?",
         "Print Invoice - SECTION LABEL WARNING"},
        {"confirmation summary: a line added while confirming is a new item, 0 of 0 is zero shipped",
         [](InvoiceFixture& t) {
             // The four lines fall under different heads: 5 shipped of 0 ordered is a new item and
             // not an excess, 0 of 0 is zero shipped, 3 of 2 exceeds, and 4 of 4 is in order. The
             // sums are 0+0+2+4 = 6 ordered and 5+0+3+4 = 12 shipped.
             t.context.order.ORDER_CONFIRMATION_MODE = true;
             t.line(1, 0, 5);
             t.line(2, 0, 0);
             t.line(3, 2, 3);
             t.line(4, 4, 4);
         },
         "Invoice Confirmation Descrepancies\r\n\r\nTotal Line Items:  4\r\n\r\n"
         "Total 'ZERO SHIPPED' Lines:  1\r\nTotal 'SHIPPED EXCEEDS ORDERED' Lines:  1\r\n"
         "Total 'NEW ITEM' Lines Added:  1\r\n\r\nTotal Ordered: 6\r\nTotal Shipped: 12\r\n\r\nOK to Print Invoice ?",
         "Invoice Confirmation"},
    };
    for (const Case& c : cases) {
        for (Answer a : {Answer::Cancel, Answer::Ok}) {
            SCOPED_TRACE(testing::Message() << c.proves << (a == Answer::Ok ? " / OK" : " / Cancel"));
            // A world of its own for each answer, so the counter starts at 1000 and the invoice
            // count at 0 each time.
            InvoiceFixture t;
            c.arrange(t);
            // Answers are queued before the run, as the question comes up inside it.
            t.w.ui.answer(a);
            const InvoiceOutcome outcome = t.run();
            ASSERT_FALSE(t.w.ui.messages().empty());
            EXPECT_EQ(t.w.ui.messages()[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(t.w.ui.messages()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(t.w.ui.messages()[0].buttons, Buttons::OkCancel);
            if (a == Answer::Cancel) {
                EXPECT_EQ(outcome, InvoiceOutcome::Stopped);
                EXPECT_EQ(t.invoices(), 0);
                // The counter file is unchanged to the byte: a cancelled invoice must not leave a
                // gap in the numbers.
                EXPECT_EQ(counterBytes(t.w, common::Counter::Invoice), QByteArray("1000   "));
            } else {
                EXPECT_EQ(outcome, InvoiceOutcome::Invoiced);
                EXPECT_EQ(t.invoices(), 1);
            }
        }
    }
}

TEST_F(InvoiceRunTest, FlagsNeverSetAndMatchingDatesAskNothing)
{
    Settings& s = w.session->settings;
    s.invoiceDateCheck = s.confirmPrintPicklisted = s.sectionLabelCheck = true;
    // NULL means that printing was not recorded either way, and with every check switched on it
    // still asks nothing.
    w.main().execute(QStringLiteral("UPDATE Order_Header SET Picklist_Printed = NULL, Labels_Printed = NULL"));
    line(1, 1, 1, "X");
    context.order.ORDER_CONFIRMATION_MODE = true; // every line shipped as ordered
    bool linesRefreshed = false;
    // The lines are refreshed even when the confirmation finds nothing to report.
    stages.refreshLines = [&](InvoiceContext&, db::Database&) { linesRefreshed = true; };
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_TRUE(linesRefreshed);
}

TEST_F(InvoiceRunTest, AnUnchangedInvoicedOrderIsReprintedUnderItsNumber)
{
    // The order already carries an invoice number and invoiceChanges is not set; together these
    // make the run a reprint.
    context.order.header.Invoice_Number = 900;
    bool printedReprint = false;
    stages.print = [&](InvoiceContext& c, db::Database&) { printedReprint = c.reprintOnly; };
    // A failure placed in the hook itself, as a reprint must not reach the totals.
    stages.totals = [](InvoiceContext&, db::Database&) { ADD_FAILURE() << "no invoice is made on a reprint"; };
    EXPECT_EQ(run(), InvoiceOutcome::Reprinted);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Reprinting invoice with no changes"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice Changes=False"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::Ok);
    EXPECT_TRUE(printedReprint);
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1000   "));
    // Neither counter moves, since a reprint makes no invoice and no receivable entry.
    EXPECT_EQ(counterBytes(w, common::Counter::AR), QByteArray("50     "));
}

TEST_F(InvoiceRunTest, TheInvoiceRowCarriesTheHeaderAndZeroTotals)
{
    std::int32_t seenNumber = 0;
    // Shows that the number is already taken when the totals are worked out, and that what the
    // stage puts on the invoice row is saved with it.
    stages.totals = [&](InvoiceContext& c, db::Database&) {
        seenNumber = c.newInvoiceNumber;
        c.invoice.set(QStringLiteral("Invoice_Total"), 42.5);
    };
    // The reference set here appears in the saved row, so the dialog stage has to run before the
    // row is written.
    stages.entriesDialog = [](InvoiceContext& c, db::Database&) { c.order.order.tReference = QStringLiteral("PO 77"); };
    config.bundleFlag = true;
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(seenNumber, 1001);
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1001   "));
    const db::Row r = invoice(1001);
    // Most of the values expected below are either plain codes or 0, and the zeros would say
    // nothing about a row that does not exist.
    ASSERT_GT(r.size(), 0);
    EXPECT_EQ(r.value(QStringLiteral("Invoice_Date")).toDate(), kInvoiceDate);
    EXPECT_EQ(r.value(QStringLiteral("Control_Date")).toDate(), kInvoiceDate);
    // The route number 12 comes from the header's C_Truck text. The fields that nothing in this
    // run fills have to be stored as 0.
    const std::pair<const char*, double> expected[] = {
        {"Invoice_Order_Number", 700}, {"C_Number", 120}, {"S_Number", 3},   {"SalesTax_Code", 4},
        {"CountyTax_Code", 5},         {"CityTax_Code", 6}, {"Route_Number", 12}, {"Invoice_Type", 0},
        {"Invoice_Total", 42.5},       {"Sales07", 0},     {"Cartons09", 0},  {"Invoice_ChangedTo", 0},
        {"OK_Updated", 0},             {"Invoice_Deleted", 0}};
    for (const auto& [field, value] : expected) EXPECT_EQ(number(r, field), value) << field;
    EXPECT_EQ(r.value(QStringLiteral("reference")).toString(), QStringLiteral("PO 77"));
    EXPECT_EQ(context.order.tBundles, 2);
    EXPECT_EQ(context.order.tMessage, QStringLiteral("LEAVE AT BACK"));
    EXPECT_EQ(last->earlierInvoiceNumber, 0);
    // A costs row is written when invoiceCostsEnabled is set, which the re-invoicing test does.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Costs")).toInt(), 0);
}

TEST_F(InvoiceRunTest, InvoiceNumbersComeFromTheSharedCounter)
{
    std::int32_t myInvoiceCounter = 0;
    // The number is handed over in three places that must agree: the return value, the caller's
    // variable and the counter file.
    EXPECT_EQ(getInvoiceNumber(*w.session, myInvoiceCounter), 1001L);
    EXPECT_EQ(myInvoiceCounter, 1001);
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1001   "));
    std::int32_t myARCounter = 0;
    EXPECT_EQ(getPNumber(*w.session, myARCounter), 51L);
    EXPECT_EQ(counterBytes(w, common::Counter::AR), QByteArray("51     "));
    EXPECT_TRUE(w.ui.messages().empty());
}

// A counter file another workstation holds: the silent retries, then the box with the count; Cancel
// leaves the number variable as it was, and the invoice run stops with nothing written.
TEST_F(InvoiceRunTest, ACounterHeldElsewhereAsksAfterTheSilentRetriesAndCancelMakesNoInvoice)
{
    struct Case {
        common::Counter counter;
        // Invoice and receivable numbers are taken by functions of the same shape, so one case
        // body serves both; they differ in the retry count shown in the title.
        std::function<std::optional<long>(Session&, std::int32_t&)> take;
        const char* title;
    };
    const Case cases[] = {{common::Counter::Invoice, getInvoiceNumber, "Error Assigning Invoice Number Retries=6"},
                          {common::Counter::AR, getPNumber, "Error Assigning AR Number Retries=4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        w.ui.clear();
        // The test itself holds the file, as another workstation would. The lock ends with each
        // pass of the loop.
        auto held = files::ExclusiveLock::tryLockAsNamed(counterFile(w, c.counter));
        ASSERT_TRUE(held);
        // Retry with the file still held leads to a second box, and Cancel there gives up; hence
        // two messages.
        w.ui.answer(Answer::Retry);
        w.ui.answer(Answer::Cancel);
        // An arbitrary start value, to show that a failed attempt does not touch the caller's
        // variable.
        std::int32_t counter = 17;
        EXPECT_EQ(c.take(*w.session, counter), std::nullopt);
        EXPECT_EQ(counter, 17);
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::RetryCancel);
    }

    w.ui.clear();
    // Held once more, now to see what a whole run does when it gets no number.
    auto held = files::ExclusiveLock::tryLockAsNamed(counterFile(w, common::Counter::Invoice));
    w.ui.answer(Answer::Cancel);
    EXPECT_EQ(run(), InvoiceOutcome::Stopped);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("No invoice number was assigned. The invoice was not created."));
    EXPECT_EQ(invoices(), 0);
    // With the file released the next run gets 1001, so the stopped run used up no number.
    held.reset();
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(invoice(1001).value(QStringLiteral("Invoice_Number")).toInt(), 1001);
}

TEST_F(InvoiceRunTest, TheReceivableGoesToTheChainAccountWithTheCustomersReference)
{
    struct Case {
        const char* proves;
        int statementAccount;
        const char* reference;
        ReceivableAccount expected;
    };
    // Makes 500 a real customer. 999 is left unknown, for the case that falls back to the customer
    // itself.
    customer(500, 0);
    // An entry put on a chain account is marked "Ref 120", so the customer can be found on the
    // shared account. Otherwise the entry stays on 120, and a reference is taken over from a web
    // order alone, cut to ten characters.
    const Case cases[] = {
        {"chain account 500", 500, "", {500, QStringLiteral("Ref 120")}},
        {"chain account is the customer itself", 120, "", {120, {}}},
        {"chain account that is no customer", 999, "WEB123", {120, {}}},
        {"web reference in lower case, 14 characters", 0, "web-order-4711", {120, QStringLiteral("web-order-")}},
        {"plain reference", 0, "PHONE", {120, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(receivableAccount(w.main(), 120, c.statementAccount, QString::fromLatin1(c.reference)), c.expected)
            << c.proves;

    w.main().execute(QStringLiteral("UPDATE Customer SET C_StatementAccount = 500 WHERE C_Number = 120"));
    // The run reads the chain account from the context's copy of the customer, which is older than
    // the update above.
    loadCustomer();
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(last->arCustomerNumber, 500);
    EXPECT_EQ(last->arReference, QStringLiteral("Ref 120"));
    // Just the receivable moves to account 500; the invoice row remains the customer's own.
    EXPECT_EQ(number(invoice(1001), "C_Number"), 120);
}

TEST_F(InvoiceRunTest, TheRouteNumberIsTheNumericCodeOrTheRoutesTrackingNumber)
{
    w.main().insert(QStringLiteral("routes"), {{QStringLiteral("Route_Number"), QStringLiteral("NORTH")},
                                               {QStringLiteral("Route_Tracking_ID"), 7}});
    // Digits are used as they are. Other text is trimmed and looked up in the routes table, so "
    // NORTH " gives 7; a blank or unknown code gives 0.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"NORTH", 7}, {" NORTH ", 7}, {"   ", 0}, {"", 0}, {"SOUTH", 0}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(invoiceRouteNumber(w.main(), QString::fromLatin1(code)), expected) << '"' << code << '"';
}

TEST_F(InvoiceRunTest, ReInvoicingAChangedOrderRetiresTheEarlierInvoice)
{
    // The earlier invoice 900, a cash invoice with amounts, taxes, stamps and cartons.
    db::Row earlier = newInvoiceRow(900, context.order.header, QDate(2026, 12, 10), 12);
    // The same nonzero value in every field, so that afterwards a 0 marks a field that was cleared
    // and a 9 one that was kept.
    for (const char* field : {"Invoice_Total", "Invoice_SalesTax", "stax_state", "Sales01", "Cost01", "Retail01",
                              "Delivery_Charge", "Cig20tax", "Taxes01", "Cig20", "Cartons03", "Points"})
        earlier.set(QString::fromLatin1(field), 9);
    earlier.set(QStringLiteral("Invoice_Type"), 1);
    saveInvoiceRows(w.main(), earlier, std::nullopt, QDate(2026, 12, 10));
    // Recalled for change twice.
    for (int i = 0; i < 2; ++i)
        w.main().insert(QStringLiteral("Invoices_Changed"),
                        {{QStringLiteral("Order_Number"), 700}, {QStringLiteral("Invoice_Number"), 900},
                         {QStringLiteral("final_invoice_number"), 0}});
    // With invoiceChanges set the order is invoiced anew; without it, an order that has a number
    // would be reprinted.
    context.order.header.Invoice_Number = 900;
    context.order.invoiceChanges = true;
    w.session->settings.invoiceCostsEnabled = true;
    std::optional<std::int32_t> typeSeen;
    stages.earlierReceivable = [&](InvoiceContext& c, db::Database&) { typeSeen = c.earlierInvoiceType; };

    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    const db::Row r = invoice(900);
    // The retired invoice stays in the table with its money cleared, so that the sale is not
    // counted twice.
    for (const char* field : {"Invoice_Total", "Invoice_SalesTax", "stax_state", "Sales01", "Cost01", "Retail01",
                              "Delivery_Charge", "Cig20tax"})
        EXPECT_EQ(number(r, field), 0) << field;
    // Stamps, cartons, points and this tax field are not among the cleared ones.
    for (const char* field : {"Taxes01", "Cig20", "Cartons03", "Points"}) EXPECT_EQ(number(r, field), 9) << field;
    EXPECT_EQ(number(r, "Invoice_Type"), 1);
    // Links the retired invoice to the one that replaces it.
    EXPECT_EQ(number(r, "Invoice_ChangedTo"), 1001);
    EXPECT_EQ(typeSeen, 1);
    EXPECT_EQ(last->earlierInvoiceNumber, 900);
    // Both open change records get the final number, not just the latest.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed WHERE final_invoice_number = 1001"))
                  .toInt(),
              2);
    const auto costs = w.main().rows(QStringLiteral("SELECT * FROM Invoices_Costs"));
    // One costs row, for the new invoice: the earlier one was saved without costs above.
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].value(QStringLiteral("Invoice_Number")).toInt(), 1001);
    EXPECT_EQ(costs[0].value(QStringLiteral("Invoice_Date")).toDate(), kInvoiceDate);
}

TEST_F(InvoiceRunTest, AnEarlierInvoiceAlreadyPostedChangesNoRowAndStillRunsTheReceivableStage)
{
    context.order.header.Invoice_Number = 900;
    context.order.invoiceChanges = true;
    // The expectation inside the hook proves something only if the hook is called, so the call is
    // recorded.
    bool ran = false;
    stages.earlierReceivable = [&](InvoiceContext& c, db::Database&) {
        ran = true;
        // There is no Invoices row 900 in this test, so its type is unknown and the stage is told
        // so instead of being given a default.
        EXPECT_EQ(c.earlierInvoiceType, std::nullopt);
    };
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_TRUE(ran);
    EXPECT_EQ(invoices(), 1);
}

// A failure anywhere after the number is taken undoes the whole invoice: the number is used up, the
// order stays as it was, in the database and on the screen.
TEST_F(InvoiceRunTest, AFailureAfterTheNumberLeavesNoInvoiceAndTheOrderAsItWas)
{
    const OrderHeader before = context.order.header;
    // Changes both copies of the header, the stored one and the one on screen, before it fails.
    // The run has to bring both back, and a rollback of the database alone would leave 1001 on the
    // screen.
    stages.receivableEntry = [](InvoiceContext& c, db::Database& db) {
        c.order.order.header.Invoice_Number = c.newInvoiceNumber;
        OrderRepository(db).save(c.order.order.header);
        throw Error(3260, QStringLiteral("locked"));
    };
    EXPECT_THROW(run(), Error);
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(OrderRepository(w.main()).load(700), before);
    EXPECT_EQ(context.order.header, before);
    // The counter is a file outside the transaction, so the number is not returned.
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1001   "));

    // With the fault removed the same order can be invoiced at once; it gets 1002, as 1001 is
    // spent.
    stages.receivableEntry = {};
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(number(invoice(1002), "Invoice_Order_Number"), 700);
}

// A receivable step that takes no number abandons the invoice the same way, without an error.
TEST_F(InvoiceRunTest, AnAbandonedInvoiceIsUndoneAndStops)
{
    const OrderHeader before = context.order.header;
    stages.receivableEntry = [](InvoiceContext& c, db::Database& db) {
        c.order.order.header.Invoice_Number = c.newInvoiceNumber;
        OrderRepository(db).save(c.order.order.header);
        // A flag in place of an exception: the run undoes the same changes but ends as Stopped,
        // and the print stage is not reached.
        c.abandoned = true;
    };
    bool printed = false;
    stages.print = [&](InvoiceContext&, db::Database&) { printed = true; };
    EXPECT_EQ(run(), InvoiceOutcome::Stopped);
    EXPECT_FALSE(printed);
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(OrderRepository(w.main()).load(700), before);
    EXPECT_EQ(context.order.header, before);
}

// The payment screen asks once the number is taken, over the total the totals stage works out. Closed
// without OK it lets the invoice go on unpaid, as it always has; a payment taken for a total that the
// invoice no longer has undoes the invoice, and the payment with it.
TEST_F(InvoiceRunTest, ThePaymentScreenClosedOrPaidForAnotherTotal)
{
    struct Case {
        const char* proves;
        bool paid;
        double savedTotal; // what the totals stage gives in the transaction; the screen saw 10
    };
    const Case cases[] = {
        {"closed without OK", false, 10},
        {"paid, and the total changed", true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // Each case needs its own world, because a completed run changes the order.
        InvoiceFixture t;
        // Brings up the payment screen for this run.
        t.w.session->settings.cashBundles = true;
        const OrderHeader before = t.context.order.header;
        int totalsRun = 0;
        t.stages.totals = [&](InvoiceContext& ic, db::Database&) {
            // The totals stage runs twice, first for the amount shown on the payment screen and
            // again inside the transaction. The counter is incremented first, so the first call
            // gives 10 and the later one the case's total.
            ic.invoice.set(QStringLiteral("Invoice_Total"), ++totalsRun == 1 ? 10.0 : c.savedTotal);
        };
        std::optional<PaymentScreenInput> asked;
        t.stages.paymentScreen = [&](InvoiceContext&,
                                     const PaymentScreenInput& in) -> std::optional<PaymentResult> {
            asked = in;
            // An empty result stands for a screen closed without OK.
            if (!c.paid) return std::nullopt;
            PaymentResult r;
            r.cashInvoice = true;
            // Pays the 10 that the screen was given. In the second case the saved total is 12 and
            // no longer fits the payment.
            r.total_cash = in.invoice_total;
            r.tMessage = QStringLiteral(" CASH: $10.00 By: JD");
            return r;
        };
        if (c.paid) {
            EXPECT_THROW(t.run(), Error);
            EXPECT_EQ(t.invoices(), 0);
            EXPECT_EQ(OrderRepository(t.w.main()).load(700), before);
            EXPECT_EQ(t.context.order.header, before);
        } else {
            EXPECT_EQ(t.run(), InvoiceOutcome::Invoiced);
            EXPECT_EQ(t.invoices(), 1);
            // The header's message is kept, as there is no payment text to put in its place.
            EXPECT_EQ(t.context.order.header.Message, QStringLiteral("LEAVE AT BACK"));
        }
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->invoice_total, Currency::fromDouble(10));
        // The number is already known to the payment screen, so a payment can be recorded with its
        // invoice.
        EXPECT_EQ(asked->invoiceNumber, 1001);
        // No payment is left in the log in either case: one was not made and the other was undone
        // with its invoice.
        EXPECT_EQ(t.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Log")).toInt(), 0);
    }
}

TEST_F(InvoiceRunTest, AChangedInvoiceUpdateFailureIsShownAndTheInvoiceStays)
{
    w.main().insert(QStringLiteral("Invoices_Changed"),
                    {{QStringLiteral("Order_Number"), 700}, {QStringLiteral("final_invoice_number"), 0}});
    // The condition holds for every row, so each update of this table fails.
    test::failWrites(w.main(), QStringLiteral("Invoices_Changed"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    // This update is not part of what the invoice depends on: its failure is told to the user, and
    // the invoice is neither undone nor stopped.
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Invoice Changed Update Error:")));
    EXPECT_EQ(invoices(), 1);
}

TEST_F(InvoiceRunTest, ACounterSaleNeedsACompletedTender)
{
    config.pricingOption = QStringLiteral("pos");
    config.allowCash = true;
    // No tender stage is set yet. The run treats this as a sale without a tender and stops with a
    // message.
    EXPECT_EQ(run(), InvoiceOutcome::Stopped);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Invoice"));

    bool complete = false;
    // The flag is read at each call, so one hook serves both an unfinished tender and a completed
    // one.
    stages.tender = [&](InvoiceContext&) -> std::optional<Tender> {
        if (!complete) return std::nullopt;
        Tender t;
        // The tender's type becomes the invoice's type, and for type 3 the invoice takes its
        // reference from POS_Ref3. The text in POS_Ref4 is there to show that it is not used.
        t.POS_invoiceType = 3;
        t.POS_Ref3 = QStringLiteral("CARD 9");
        t.POS_Ref4 = QStringLiteral("OTHER");
        return t;
    };
    EXPECT_EQ(run(), InvoiceOutcome::Stopped);
    EXPECT_EQ(invoices(), 0);
    // The tender is asked for before the number is taken, so the two stopped runs leave the
    // counter at 1000.
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1000   "));

    complete = true;
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    const db::Row r = invoice(1001);
    EXPECT_EQ(number(r, "Invoice_Type"), 3);
    EXPECT_EQ(r.value(QStringLiteral("reference")).toString(), QStringLiteral("CARD 9"));
    EXPECT_TRUE(context.order.cashInvoice); // not on house charge
}

TEST_F(InvoiceRunTest, TheCashDecisionAndTheWebReference)
{
    config.allowCash = true;
    w.session->settings.posWorkstation = -1;
    // Fourteen characters; the invoice keeps the first ten, "webshop-00".
    context.order.header.Reference = QStringLiteral("webshop-000123");
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    const db::Row r = invoice(1001);
    EXPECT_EQ(number(r, "Invoice_Type"), 1);
    EXPECT_EQ(r.value(QStringLiteral("reference")).toString(), QStringLiteral("webshop-00"));

    config.allowCash = false;
    // A cash flag left over from before must not decide: with cash not allowed the run resets it
    // and stores type 0. No hook here writes 1001 into the header, so this second run makes
    // invoice 1002 and not a reprint.
    context.order.cashInvoice = true;
    EXPECT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_FALSE(context.order.cashInvoice);
    EXPECT_EQ(number(invoice(1002), "Invoice_Type"), 0);
}

// F8 on the screen: the questions in their order, Cancel leaves the order on screen with the command
// enabled again and nothing written; the completed run clears the screen.
TEST_F(InvoiceRunTest, PrintInvoiceOnTheScreenAsksThenInvoicesAndClears)
{
    w.session->settings.confirmPrintInvoice = true;
    w.session->settings.confirmPrintPicklisted = true;
    w.main().execute(QStringLiteral("UPDATE Order_Header SET Picklist_Printed = 0"));
    common::WindowRegistry registry;
    frmOrderEntry window(*w.session, &registry);
    // The window gets the fixture's order and customer directly, in place of a recall by number.
    window.context().order = context.order;
    window.context().customerContext.row = context.customerContext.row;
    // The menu entry and the button start the same command and are enabled through the layout,
    // which takes effect on the controls with applyLayout().
    for (const char* name : {"mnuInvoice", "Command8"}) window.layout().enable(QString::fromLatin1(name), true);
    window.applyLayout();
    QAction* mnuInvoice = window.entry(QStringLiteral("mnuInvoice"));
    ASSERT_TRUE(mnuInvoice->isEnabled());
    EXPECT_EQ(mnuInvoice->shortcut(), QKeySequence(Qt::Key_F8));

    // Passes the first question and cancels the second, so the test also shows that the second
    // comes after the first.
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    mnuInvoice->trigger();
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("OK to Print Invoice ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Invoice"));
    EXPECT_EQ(w.ui.messages()[1].text,
              QStringLiteral("No 'PICK LIST' was printed for this order.  OK to Print Invoice ?"));
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(counterBytes(w, common::Counter::Invoice), QByteArray("1000   "));
    EXPECT_EQ(window.context().order.currentOrder, 700);
    EXPECT_TRUE(mnuInvoice->isEnabled());
    EXPECT_TRUE(window.controls().Command8->isEnabled());

    // Empties the message list, so the count below is that of the second attempt.
    w.ui.clear();
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Ok);
    // The button this time, to show that it leads through the same questions as the menu entry.
    window.controls().Command8->click();
    EXPECT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(invoices(), 1);
    // Order number 0 is the cleared screen, where there is nothing to invoice and both commands
    // are disabled.
    EXPECT_EQ(window.context().order.currentOrder, 0);
    EXPECT_FALSE(mnuInvoice->isEnabled());
    EXPECT_FALSE(window.controls().Command8->isEnabled());
}

// F8 on a counter sale opens the tender screen over the order screen: Esc there stops the invoice;
// a completed tender lets it through with its type, and "Transaction Totals" follows the printing.
TEST_F(InvoiceRunTest, TheScreenTakesTheCounterTenderThenShowsTheChangeDue)
{
    // Has to be stored before a window is made, since the window reads its configuration from this
    // table; the lambda below checks that it did.
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("POS")}});
    w.main().execute(QStringLiteral("UPDATE Customer SET POS_CashC = -1"));
    line(1, 1, 1);
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 15"));
    loadCustomer();
    common::WindowRegistry registry;
    // Makes the order windows known to the registry that the order screen is given, so that it can
    // open the tender screen.
    registerOrderWindows(registry);
    // Each call works on a new window with a copy of the fixture's order, so the stopped attempt
    // leaves nothing behind for the next. The result is 700 if the order stayed on screen and 0 if
    // it was invoiced and cleared.
    const auto pressF8 = [&] {
        frmOrderEntry window(*w.session, &registry);
        EXPECT_EQ(window.config().pricingOption, QStringLiteral("POS"));
        window.context().order = context.order;
        window.context().customerContext.row = context.customerContext.row;
        window.layout().enable(QStringLiteral("mnuInvoice"), true);
        window.applyLayout();
        window.entry(QStringLiteral("mnuInvoice"))->trigger();
        return window.context().order.currentOrder;
    };
    // Plays the user for the next dialog; its return value is the dialog's result, and 0 is a
    // rejected one.
    w.ui.onDialog([](QObject& dialog) {
        auto* tender = qobject_cast<oSubtotal_pos*>(&dialog);
        EXPECT_NE(tender, nullptr);
        if (tender) tender->reject();
        return 0;
    });
    EXPECT_EQ(pressF8(), 700);
    EXPECT_EQ(invoices(), 0);

    QStringList changeDue;
    w.ui.onDialog([](QObject& dialog) {
        auto* tender = qobject_cast<oSubtotal_pos*>(&dialog);
        EXPECT_NE(tender, nullptr);
        if (!tender) return 0;
        EXPECT_EQ(tender->Label3->text(), QStringLiteral("15.00"));
        tender->mnuCash->trigger();
        // The amount is keyed without a decimal point: 2000 is 20.00, which against 15.00 leaves
        // 5.00 in change.
        tender->Text1->setText(QStringLiteral("2000"));
        tender->Command1->click();
        return tender->result() ? 1 : 0;
    });
    // Queued behind the tender handler, so it answers the dialog that follows it. The values are
    // collected here because the dialog is not there any more when they are compared.
    w.ui.onDialog([&](QObject& dialog) {
        auto* totals = qobject_cast<frmchangeDue*>(&dialog);
        EXPECT_NE(totals, nullptr);
        if (totals) {
            EXPECT_EQ(totals->windowTitle(), QStringLiteral("Transaction Totals"));
            for (QLabel* value : totals->Label2) changeDue << value->text();
        }
        return 1;
    });
    EXPECT_EQ(pressF8(), 0);
    EXPECT_EQ(number(invoice(1001), "Invoice_Type"), 1);
    // In the order of the labels: the total of 15, the 20 handed over, the change of 5 and a last
    // value of zero.
    EXPECT_EQ(changeDue, (QStringList{QStringLiteral("$15.00"), QStringLiteral("$20.00"), QStringLiteral("$5.00"),
                                      QStringLiteral("$.00")}));
}

// The order of the fixture invoiced with "Print &Invoice" (F8) on a fresh order screen; the order on
// screen afterwards.
std::int32_t pressF8(InvoiceFixture& f, common::WindowRegistry& registry, std::int32_t* verifyCount = nullptr)
{
    frmOrderEntry window(*f.w.session, &registry);
    window.context().order = f.context.order;
    window.context().customerContext.row = f.context.customerContext.row;
    window.layout().enable(QStringLiteral("mnuInvoice"), true);
    window.applyLayout();
    window.entry(QStringLiteral("mnuInvoice"))->trigger();
    // Read while the window still exists; the pointer is optional because other tests have no use
    // for the count.
    if (verifyCount) *verifyCount = window.order().verifyInvoiceCount;
    return window.context().order.currentOrder;
}

// With option 5117 the user picks the open entries that make up the balance before the invoice prints,
// with no write transaction open, and the invoice prints the balance picked.
TEST_F(InvoiceRunTest, TheBalancePickedBeforePrintingIsTheBalancePrinted)
{
    w.setOnlyRow(QStringLiteral("Settings"),
                 {{QStringLiteral("Invoice_FileName"), QStringLiteral("INVOICE")}});
    QFile::copy(QStringLiteral(":/reports/invoicing/INVOICE.rpt"),
                w.dataFolder() + QStringLiteral("INVOICE.rpt"));
    // The result of the copy above is not looked at, so the file is checked here, before a missing
    // report could look like a fault of the balance.
    ASSERT_TRUE(QFile::exists(w.dataFolder() + QStringLiteral("INVOICE.rpt")));
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    // Two settings work together: one prints the balance, the other lets the user choose what goes
    // into it.
    w.session->settings.printBalanceOnInvoice = true;
    w.session->settings.promptBalanceOnInvoice = true;
    line(1, 2, 2);
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 12.70, Sales_Category = 1"));
    // The open amount is what is left after Applied: 200 less 56.81 is 143.19, and the second
    // entry is open with its full 100.
    const struct {
        int invoice;
        const char* date;
        double amount, applied;
    } open[] = {{990, "2026-11-20", 200, 56.81}, {991, "2026-12-01", 100, 0}};
    for (const auto& r : open)
        test::addReceivable(w.main(),
                        {{QStringLiteral("C_Number"), 120},
                         {QStringLiteral("Invoice_Number"), r.invoice},
                         {QStringLiteral("AR_Date"), QString::fromLatin1(r.date)},
                         {QStringLiteral("Amount"), r.amount},
                         {QStringLiteral("Applied"), r.applied}});
    QStringList rows;
    w.ui.onDialog([&](QObject& dialog) {
        auto* choice = qobject_cast<selectBalance*>(&dialog);
        EXPECT_NE(choice, nullptr);
        if (!choice) return 0;
        // The dialog can stay open for as long as the user likes, and a write transaction held
        // meanwhile could keep other workstations from writing.
        EXPECT_EQ(db::openWriteTransactions(), 0);
        for (int i = 0; i < choice->List1->count(); ++i)
            rows << choice->List1->item(i)->text();
        // The entries come up selected, so taking out the first leaves the 100.00 of invoice 991
        // as the balance to print.
        choice->List1->item(0)->setSelected(false);
        choice->Command1->click();
        return choice->result();
    });
    common::WindowRegistry registry;
    EXPECT_EQ(pressF8(*this, registry), 0);
    EXPECT_EQ(invoices(), 1);
    // The new invoice's own entry is not offered.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Invoice: 000990  Date: 11/20/2026  Amount:     $143.19"),
                                 QStringLiteral("Invoice: 000991  Date: 12/01/2026  Amount:     $100.00")}));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
    // The pattern allows any number of blanks between the words and the amount, since their
    // distance depends on the layout.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Previous Balance +\\$100\\.00"))))
        << text.toStdString();
}

// With option 5085 every invoice made with F8 is followed by the invoice total verification, which
// tells of an earlier invoice whose order changed since; without it nothing is verified.
TEST(InvoiceVerifyAfterInvoice, EveryInvoiceOfTheScreenIsFollowedByTheTotalVerification)
{
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check);
        InvoiceFixture f;
        OrderHeader earlier;
        // A second order with an invoice of its own. The order being invoiced, 700, has nothing to
        // do with the discrepancy.
        earlier.Order_Number = 701;
        earlier.C_Number = 120;
        earlier.Invoice_Number = 900;
        OrderRepository(f.w.main()).create(earlier);
        // Invoiced for 12 at 2.00; the line now ships 10.
        f.w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 900},
                                                       {QStringLiteral("Invoice_Order_Number"), 701},
                                                       {QStringLiteral("C_Number"), 120},
                                                       {QStringLiteral("Invoice_Total"), 24.0}});
        // Ten pieces at 2.00 come to 20, while the invoice was stored with 24; that difference is
        // what the verification has to report.
        test::addOrderLine(f.w.main(), 701, 1, 11, 10.0,
                           {{QStringLiteral("Sales_Category"), 1},
                            {QStringLiteral("Quantity_Ordered"), 12.0},
                            {QStringLiteral("Price"), 2.0}});
        f.line(1, 1, 1);
        f.w.session->settings.invoiceDiscrepancyCheck = check;
        common::WindowRegistry registry;
        // A start value that no check expects, so a count that was not filled in cannot pass for
        // 0.
        std::int32_t count = -1;
        EXPECT_EQ(pressF8(f, registry, &count), 0);
        // The seeded invoice 900 and the new one.
        EXPECT_EQ(f.invoices(), 2);
        EXPECT_EQ(count, check ? 1 : 0);
        std::vector<QString> verified;
        // Sorted out by title, so other messages of the run do not disturb the count.
        for (const auto& m : f.w.ui.messages())
            if (m.title == QStringLiteral("Invoice Verify")) verified.push_back(m.text);
        // Ends the test on a wrong count, because the text of verified[0] is read below.
        ASSERT_EQ(verified.size(), check ? 1u : 0u);
        if (check) {
            EXPECT_EQ(verified[0],
                      QStringLiteral("INVOICE DISCREPANCY FOUND\r\n\r\nInvoice Number: 900  PRINTED "
                                     "AMOUNT: 24\r\nInvoice Number: 900  CALCULATED AMOUNT: 20\r\n"
                                     "Order Number: 701"));
        }
    }
}

// The customer's e-invoice file is written while the invoice is made and named for its partner only
// once the invoice is saved; an invoice that fails leaves no file at all.
TEST_F(InvoiceRunTest, TheEInvoiceFileIsNamedOnlyOnceTheInvoiceIsSaved)
{
    const QString folder = w.root() + QStringLiteral("edi/");
    ASSERT_TRUE(QDir().mkpath(folder));
    w.session->settings.eInvoicePath = folder;
    // C_Field03 of the customer holds the e-invoice format; it has to be set before the row is
    // loaded into the context.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Field03 = 2 WHERE C_Number = 120"));
    loadCustomer();
    line(1, 2, 2);
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Sales_Category = 3, Pack = 24"));
    addEInvoiceStages(stages, EdiSetup{});
    QStringList duringThePass;
    bool fail = true;
    // Looks into the folder in the middle of the run, hidden files included, and then fails while
    // the work file is there. That is the moment at which a leftover would be easiest to produce.
    stages.totals = [&](InvoiceContext&, db::Database&) {
        duringThePass = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        if (fail) throw Error(err::DiskFull, QStringLiteral("disk full"));
    };
    EXPECT_THROW(run(), Error);
    // Under a hidden name of the working file's.
    ASSERT_EQ(duringThePass.size(), 1);
    EXPECT_TRUE(duringThePass[0].startsWith(QStringLiteral(".000120_000700.tmp.")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The record of the pending file belongs to the invoice's transaction and is gone with it.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EInvoice_Pending")).toInt(), 0);
    EXPECT_EQ(invoices(), 0);

    fail = false;
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Made up of customer, invoice date and invoice number. The number is 1002, as the failed run
    // used 1001.
    ASSERT_EQ(files, QStringList{QStringLiteral("000120_20261217_001002.txt")});
    // Lists hidden files too and finds the same single name, so the work file was renamed and not
    // copied.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EInvoice_Pending")).toInt(), 0);
    QFile f(folder + files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = f.readAll().split('\n');
    ASSERT_EQ(records.size(), 4); // D, E, one F and the empty rest after the last CR LF
    EXPECT_TRUE(records[2].startsWith("F"));
    EXPECT_TRUE(records[2].contains("0000011000000")); // item 11, then the price
}

// Every file in the folder, hidden ones too.
QStringList allFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An invoice of format `format` (1 to 6) for order 700's two lines, in a fixture's e-invoice folder.
struct EInvoiceCase {
    InvoiceFixture t;
    // Built from paths of `t`, as `folder` is from `edi`; the three have to be declared in this
    // order.
    QString edi;
    QString folder; // where the format's files go
    // 1 to 6, or 8101: the X12 partner of test::EInvoiceFolders, whose files go into its group folder.
    explicit EInvoiceCase(int format)
        : edi(t.w.root() + QStringLiteral("edi/")),
          folder(format == 1      ? t.w.dataFolder() + QStringLiteral("einvoices/")
                 : format == 8101 ? edi + QStringLiteral("PARTNER/")
                                  : edi)
    {
        // The partner's setup is written into the world first and then adjusted, as the update
        // needs the settings row to be there.
        if (format == 8101) {
            test::EInvoiceFolders partner(t.w);
            t.w.main().execute(
                QStringLiteral("UPDATE EDI810_Settings SET ElementEnd = '*', SegmentEnd = '~', "
                               "D_ID = 'D77'"));
        }
        // The folder that the setting names has to exist before a run: the program does not make
        // it.
        QDir().mkpath(edi);
        t.w.session->settings.eInvoicePath = edi;
        t.w.main().execute(QStringLiteral("UPDATE Customer SET C_Field03 = :f WHERE C_Number = 120"),
                           {{QStringLiteral(":f"), format}});
        t.loadCustomer();
        t.line(1, 2, 2);
        t.line(2, 1, 1);
        t.w.main().execute(
            QStringLiteral("UPDATE Order_Detail SET Sales_Category = 3, Pack = 24, Price = 5"));
        addEInvoiceStages(t.stages, EdiSetup{});
    }
    int pending()
    {
        return t.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EInvoice_Pending")).toInt();
    }
    // A run that ends with its invoice's commit, as one killed there: what it held goes with it.
    void endWithTheCommit()
    {
        // Without its finishing hook the run ends right after the commit, and the file stays
        // recorded as pending.
        t.stages.eInvoiceFinish = {};
        ASSERT_EQ(t.run(), InvoiceOutcome::Invoiced);
        // Also destroys the remaining hooks and with them whatever they held for this invoice, as
        // the end of a process would.
        t.stages = {};
    }
    // What the next run does once its invoice is saved: the files left to be made.
    void nextRunsFinish()
    {
        // New stages that know nothing of the earlier run, so the file has to be made from what
        // the database recorded.
        InvoiceStages next;
        addEInvoiceStages(next, EdiSetup{});
        InvoiceContext c(*t.w.session, t.config, t.context);
        next.eInvoiceFinish(c, t.w.main());
    }
};

// An invoice run killed at its e-invoice file's last rename, after its invoice has committed (its own
// process, ended there): the invoice stands with its file's whole text recorded, the next run makes the
// file as the run would have, and no work file stays.
TEST(InvoiceEInvoice, ARunKilledAtItsFilesRenameLeavesItToTheNextRun)
{
    for (int format : {1, 2, 3, 4, 5, 6, 8101}) {
        SCOPED_TRACE(format);
        // An undisturbed run of the same format, whose file is the model for the one made after
        // the kill.
        EInvoiceCase whole(format);
        ASSERT_EQ(whole.t.run(), InvoiceOutcome::Invoiced);
        QStringList made = allFiles(whole.folder);
        ASSERT_EQ(made.size(), 1);
        // The interchange's name and text carry the minute it was made.
        const auto sameFile = [&](const QString& left) {
            return format == 8101 ? left.endsWith(QStringLiteral("_000120_001001.XEI")) : left == made[0];
        };

        EInvoiceCase killed(format);
        killed.t.w.session->closeMainDb(); // the child makes its own connection
        // The run happens in a child process that ends at the rename to the final name. The exit
        // status proves that it got that far and was stopped there, and did not end in some other
        // way.
        ASSERT_EQ(test::runInChild([&] {
                      test::killAtRename(1, format == 8101 ? QByteArray("_000120_001001.XEI")
                                                           : QFile::encodeName(made[0]));
                      killed.t.run();
                  }),
                  test::kKilledStatus);
        EXPECT_EQ(killed.t.invoices(), 1);
        // Invoice and pending record were committed together, so the one cannot exist without the
        // other at this point.
        EXPECT_EQ(killed.pending(), 1);
        const QString recorded =
            killed.t.w.main().scalar(QStringLiteral("SELECT File_Text FROM EInvoice_Pending")).toString();
        for (const QString& left : allFiles(killed.folder))
            EXPECT_FALSE(sameFile(left)) << left.toStdString();
        // A server lets go of a killed client's hold a moment after the process has gone.
        QElapsedTimer waited;
        waited.start();
        // Tries until the dead client's hold is released, for at most 15 seconds. Going on
        // earlier, the next step could find the file still held and leave it alone.
        while (!holdPendingEInvoice(killed.t.w.main(), 1001) && waited.elapsed() < 15000)
            QThread::msleep(20);
        killed.nextRunsFinish();
        EXPECT_EQ(killed.pending(), 0);
        const QStringList left = allFiles(killed.folder);
        ASSERT_EQ(left.size(), 1);
        EXPECT_TRUE(sameFile(left[0])) << left[0].toStdString();
        // The recorded text is the source of the file: the bytes, read as code page 1252, must
        // give it back exactly.
        EXPECT_EQ(files::fromCp1252(test::fileBytes(killed.folder + left[0])), recorded);
        if (format != 8101) {
            // Left out for the interchange, whose text contains the minute of its making and may
            // differ between the two runs.
            EXPECT_EQ(test::fileBytes(killed.folder + made[0]), test::fileBytes(whole.folder + made[0]));
        }
        // From here on the name found on disk counts, since that of an interchange cannot be
        // foretold from the other run.
        made = left;
        // Made again by a second workstation that read the row before it went: the same file, no fault.
        const QString group = format == 8101 ? QStringLiteral("PARTNER") : QString();
        const PendingEInvoice again{
            1001,  120,     double(format),
            group, made[0], files::fromCp1252(test::fileBytes(killed.folder + made[0]))};
        // Making a file that is already there with the same content is a success, and the empty
        // result says that there was no fault.
        EXPECT_EQ(makeEInvoiceFile(EInvoiceFolders{killed.edi, killed.t.w.dataFolder()}, again),
                  std::nullopt);
        EXPECT_TRUE(killed.t.w.ui.messages().empty());
    }
}

// An invoice run killed at each of its e-invoice file's records (a write half done) is an invoice that was
// never made: nothing of it is left recorded or named, and the next run of the order leaves its own file
// and no work file of the killed one.
TEST(InvoiceEInvoice, ARunKilledAtARecordLeavesNoInvoiceAndTheNextRunNoWorkFile)
{
    for (int format : {1, 2, 3, 4, 5, 6}) {
        // Stops at the first and at the second record, so both a file just begun and one with a
        // complete record before the break are covered.
        for (int record : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("format %1, record %2").arg(format).arg(record).toStdString());
            EInvoiceCase c(format);
            c.t.w.session->closeMainDb();
            // The trigger matches paths that begin with the folder and a dot, which are the hidden
            // work files; writes to the database or the counters do not set it off.
            ASSERT_EQ(test::runInChild([&] {
                          // The hidden work files in the format's folder.
                          test::killAtWrite(record, QFile::encodeName(c.folder + u'.'));
                          c.t.run();
                      }),
                      test::kKilledStatus);
            EXPECT_EQ(c.t.invoices(), 0);
            EXPECT_EQ(c.pending(), 0);
            // A killed process cannot tidy up, so its hidden file is expected here; the next run
            // has to clear it away.
            ASSERT_EQ(allFiles(c.folder).size(), 1); // the dead work file alone
            EXPECT_TRUE(allFiles(c.folder)[0].startsWith(u'.'));
            ASSERT_EQ(c.t.run(), InvoiceOutcome::Invoiced);
            // The killed run had already taken 1001 from the counter.
            EXPECT_EQ(c.t.number(c.t.invoice(1002), "Invoice_Order_Number"), 700);
            const QStringList left = allFiles(c.folder);
            ASSERT_EQ(left.size(), 1);
            EXPECT_FALSE(left[0].startsWith(u'.')) << left[0].toStdString();
        }
    }
}

// A file that cannot be made stays recorded: it is told once at the runs after, again at every start,
// and made once it can be.
TEST(InvoiceEInvoice, AFileThatCannotBeMadeIsToldAndMadeLater)
{
    EInvoiceCase c(4);
    c.endWithTheCommit();
    Settings& s = c.t.w.session->settings;
    const QString blocker = c.t.w.root() + QStringLiteral("blocker");
    // A plain file where a folder should be. A path below it cannot be opened or made, which gives
    // a fault that lasts until the setting is changed.
    files::writeLinesAsNamed(blocker, {QStringLiteral("a file, no folder")});
    s.eInvoicePath = blocker + QStringLiteral("/edi/");
    // Counts the messages about this file so far and checks the wording of each, so the numbers
    // below add up over the whole test.
    const auto told = [&] {
        int n = 0;
        for (const auto& m : c.t.w.ui.messages())
            if (m.title == QLatin1String("E-Invoice") &&
                m.text.startsWith(QStringLiteral("The e-invoice file ") + blocker +
                                  QStringLiteral("/edi/"))) {
                EXPECT_TRUE(m.text.contains(QStringLiteral(" of invoice 1001 could not be made: ")));
                EXPECT_TRUE(
                    m.text.endsWith(QStringLiteral("\nThe invoice itself was recorded; its file is made at "
                                                   "the next invoice or the next start.")));
                ++n;
            }
        return n;
    };
    // Two runs in a row, one message: the second finds the same fault and does not repeat it.
    c.nextRunsFinish();
    c.nextRunsFinish();
    EXPECT_EQ(told(), 1);
    // Asking with Again tells the fault once more, and the file is still pending afterwards.
    makePendingEInvoiceFiles(*c.t.w.session, TellPending::Again); // a start
    EXPECT_EQ(told(), 2);
    EXPECT_EQ(c.pending(), 1);
    // Nothing but the folder changes; the recorded text is enough to make the file, without
    // another message.
    s.eInvoicePath = c.edi;
    c.nextRunsFinish();
    EXPECT_EQ(told(), 2);
    EXPECT_EQ(c.pending(), 0);
    EXPECT_EQ(allFiles(c.edi), QStringList{QStringLiteral("000120_001001.ord")});
}

// An invoice retired before its file was made (reopened, invoiced again, its order deleted) leaves no
// file to be made.
TEST(InvoiceEInvoice, ARetiredInvoicesFileIsMadeNoMore)
{
    EInvoiceCase c(4);
    c.endWithTheCommit();
    ASSERT_EQ(c.pending(), 1);
    // Named by format, customer, invoice number and date. With no file on disk yet, what has to go
    // is the pending record, or the next run would make a file for an invoice that no longer
    // counts.
    eInvoiceDelete(*c.t.w.session, EInvoiceFile{4, 120, 1001, kInvoiceDate});
    EXPECT_EQ(c.pending(), 0);
    c.nextRunsFinish();
    EXPECT_TRUE(QDir(c.edi).entryList(QDir::Files).isEmpty());
}

// The e-invoice folder the option names is never made: missing (a share that is not mounted leaves only
// its empty mount point) it stops the invoice in words before its number is taken, as a folder that
// cannot be opened does. Only the folders under it and under the data folder that the formats keep
// their files in (a partner's group folder, format 1's "einvoices") are made, for the program's group.
TEST(InvoiceEInvoice, OnlyTheFormatsOwnSubFoldersAreMadeAndAFolderMissingSpendsNoNumber)
{
    for (int format : {1, 8101}) {
        SCOPED_TRACE(format);
        EInvoiceCase c(format);
        // Takes away just the folder the format keeps its files in; for the partner the e-invoice
        // folder above it remains.
        ASSERT_TRUE(QDir(c.folder).removeRecursively());
        ASSERT_EQ(c.t.run(), InvoiceOutcome::Invoiced);
        EXPECT_EQ(allFiles(c.folder).size(), 1);
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(c.folder).constData(), &st), 0);
        // Owner and group may do everything and others nothing, so the workstations of the
        // program's group can share the folder.
        EXPECT_EQ(st.st_mode & 0777, 0770u);
    }
    struct Case {
        const char* proves;
        int format;
        // Puts a file in the place of the "einvoices" folder, the one fault here that does not
        // come from the path in the setting.
        bool fileAtEinvoices; // format 1's folder is a file
        QString eInvoicePath; // below the test's root; "" keeps the case's own
        QString says;         // after "Cannot open the e-invoice folder <folder>: "
    };
    const QString missing = QStringLiteral("EDI Path Not Found. The e-invoice folder (option 103) is not "
                                           "there, and the program does not make it: mount its share or "
                                           "make the folder, then try again.");
    const Case cases[] = {
        {"an empty mount point's folder is not made", 4, false, QStringLiteral("mnt/EINVOICE/"), missing},
        {"nor for an interchange", 8101, false, QStringLiteral("mnt/EINVOICE/"), missing},
        {"a folder under a file", 4, false, QStringLiteral("blocker/EINVOICE/"), missing},
        {"format 1's folder cannot be made", 1, true, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.proves);
        EInvoiceCase c(k.format);
        const QString root = c.t.w.root();
        // The mount point exists and is empty, so the folder below it could be created; the run
        // must refuse all the same.
        QDir().mkpath(root + QStringLiteral("mnt"));
        files::writeLinesAsNamed(root + QStringLiteral("blocker"), {QStringLiteral("a file, no folder")});
        if (k.fileAtEinvoices)
            files::writeLinesAsNamed(c.t.w.dataFolder() + QStringLiteral("einvoices"),
                              {QStringLiteral("no folder")});
        if (!k.eInvoicePath.isEmpty()) c.t.w.session->settings.eInvoicePath = root + k.eInvoicePath;
        const QString folder = k.format == 1 ? c.t.w.dataFolder() + QStringLiteral("einvoices/")
                                             : c.t.w.session->settings.eInvoicePath;
        // Caught by hand and not with EXPECT_THROW, because the text of the error is examined;
        // getting past run() is itself a failure.
        try {
            c.t.run();
            ADD_FAILURE() << "invoiced";
        } catch (const Error& e) {
            const QString head =
                QStringLiteral("Cannot open the e-invoice folder ") + folder + QStringLiteral(": ");
            // With an empty `says` this checks the beginning alone, as for format 1 the reason
            // after the colon is not fixed by the test.
            EXPECT_TRUE(e.description().startsWith(head + k.says)) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(QStringLiteral("\r\n\r\nThe invoice was not created.")));
        }
        EXPECT_EQ(c.t.invoices(), 0);
        // The folder is tried before the number is taken, so the counter still stands at 1000.
        EXPECT_EQ(counterBytes(c.t.w, common::Counter::Invoice), QByteArray("1000   "));
        EXPECT_EQ(c.pending(), 0);
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("mnt/EINVOICE")));
    }
}

// A credit with a delivery charge and a scheduled service charge: the files carry the delivery charge
// the totals worked out although the credit did not take it, and the service charge as a service
// charge (format 6's SER record; format 2 has no record for it).
TEST_F(InvoiceRunTest, ECreditsFilesCarryTheDeliveryChargeAndTheServiceChargeAsSuch)
{
    for (const int format : {2, 6}) {
        SCOPED_TRACE(format);
        InvoiceFixture t;
        const QString folder = t.w.root() + QStringLiteral("edi/");
        ASSERT_TRUE(QDir().mkpath(folder));
        Settings& s = t.w.session->settings;
        s.eInvoicePath = folder;
        s.serviceChargeSchedule = QStringLiteral("100,2.50,1:");
        // The same schedule as in the setting's text, a limit of 100 and a charge of 2.50, put
        // into the configuration that the fixture hands to the run.
        t.config.serviceChargeLimit[0] = Currency::fromDouble(100);
        t.config.serviceChargeAmount[0] = Currency::fromDouble(2.50);
        t.config.serviceChargeActive[0] = 1;
        t.w.main().execute(QStringLiteral("UPDATE Customer SET C_Field03 = :f WHERE C_Number = 120"),
                           {{QStringLiteral(":f"), format}});
        t.loadCustomer();
        t.context.order.header.Delivery_Charge = true;
        t.context.order.header.Delivery_Amount = Currency::fromDouble(7.50);
        t.context.order.header.Other_Charge = true;
        // A return of two pieces at 5.00 makes the order a credit of 10.00.
        t.line(1, -2, -2);
        t.w.main().execute(QStringLiteral("UPDATE Order_Detail SET Sales_Category = 3, Pack = 24, Price = 5"));
        addInvoiceMoneyStages(t.stages);
        addEInvoiceStages(t.stages, EdiSetup{});
        ASSERT_EQ(t.run(), InvoiceOutcome::Invoiced);
        EXPECT_EQ(t.number(t.invoice(1001), "Delivery_Charge"), 0); // not put on the credit
        // The credit of 10.00 less the service charge of 2.50. Had the delivery charge of 7.50
        // been taken as well, the total would be 0.
        EXPECT_EQ(t.number(t.invoice(1001), "Invoice_Total"), -7.5);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile f(folder + files[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        if (format == 2) {
            // The amount is written in cents, filled with zeros to nine digits: 7.50 becomes
            // 000000750.
            EXPECT_TRUE(text.contains(QStringLiteral("GSER          DELIVERY CHARGE000000750"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("OTHER TAX"))) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("CDELDELIVERY CHARGE          000000750"))) << text.toStdString();
            // The name is filled with blanks to 25 characters, 14 for the words and 11 more, so
            // that the amount starts in the same column as for the delivery charge.
            EXPECT_TRUE(text.contains(QStringLiteral("CSERSERVICE CHARGE") + QString(11, QLatin1Char(' ')) +
                                      QStringLiteral("000000250")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("COTH"))) << text.toStdString();
        }
    }
}

// Within a category the file lists the lines as the screen does: by description when it is so sorted.
TEST_F(InvoiceRunTest, TheEInvoiceListsACategorysLinesAsTheScreenDoes)
{
    for (const bool sortByLine : {true, false}) {
        SCOPED_TRACE(sortByLine);
        InvoiceFixture t;
        const QString folder = t.w.root() + QStringLiteral("edi/");
        ASSERT_TRUE(QDir().mkpath(folder));
        t.w.session->settings.eInvoicePath = folder;
        ASSERT_TRUE(QDir().mkpath(t.w.dataFolder() + QStringLiteral("einvoices")));
        t.w.main().execute(QStringLiteral("UPDATE Customer SET C_Field03 = 1 WHERE C_Number = 120"));
        t.loadCustomer();
        t.line(1, 1, 1);
        t.line(2, 1, 1);
        t.line(3, 1, 1);
        // The descriptions are out of alphabetical order on purpose: line order and description
        // order must give different files.
        for (const auto& [n, text] : {std::pair{1, "ZEBRA GUM"}, {2, "APPLE CHIPS"}, {3, "MINTS"}})
            t.w.main().execute(QStringLiteral("UPDATE Order_Detail SET Sales_Category = 3, Pack = 1, Price = 1, "
                                              "Description = :d WHERE Line_Number = :n"),
                               {{QStringLiteral(":d"), QString::fromLatin1(text)}, {QStringLiteral(":n"), n}});
        // Sets the order of the lines as on the screen. The e-invoice has to follow it instead of
        // using an order of its own.
        setOrderDetail(t.context, t.w.session->settings, LineView::All, sortByLine);
        addEInvoiceStages(t.stages, EdiSetup{});
        ASSERT_EQ(t.run(), InvoiceOutcome::Invoiced);
        const QStringList files = QDir(t.w.dataFolder() + QStringLiteral("einvoices/")).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile f(t.w.dataFolder() + QStringLiteral("einvoices/") + files[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList items;
        // The first four characters of a record are the item number in its quotes, as in "11",
        // which is enough to tell the order of the lines.
        for (const QByteArray& record : f.readAll().split('\n'))
            if (!record.trimmed().isEmpty()) items << QString::fromLatin1(record.left(4));
        // By line the items run 11, 12, 13. By description APPLE comes first, then MINTS and
        // ZEBRA, which gives 12, 13, 11.
        EXPECT_EQ(items, sortByLine ? (QStringList{QStringLiteral("\"11\""), QStringLiteral("\"12\""), QStringLiteral("\"13\"")})
                                    : (QStringList{QStringLiteral("\"12\""), QStringLiteral("\"13\""), QStringLiteral("\"11\"")}));
    }
}

} // namespace
} // namespace kx::invoicing
