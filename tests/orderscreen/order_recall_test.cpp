/*
 * Recalls orders against a seeded database and checks the outcome returned, the state left in the
 * order context and the rows left in the invoice, receivable and change tables. The add helpers
 * build an order with its invoice and receivable entry, answers are queued, and recall() then runs
 * recallOrderSetup. A recalled order, and where needed the customer's receivables, stay held
 * through the context until it is cleared, which the tests probe from a second connection or
 * process. The remaining tests cover the reprint guard, the recall list, return marker files and
 * the confirmation question.
 */
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_reopen.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/order_recall.h"
#include "platform/ui/qt_interaction.h"
#include "support/builders.h"
#include "support/keyboard.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace kx::orderscreen
{

using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Shared by orders, invoices and receivable entries, and spelled out again in expected texts such
// as 3/15/2024 and the 20240315 of the marker files; changing it means changing those too.
const QDate kInvoiceDate(2024, 3, 15);

class OrderRecallTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // Declared after the world so that it is destroyed first: a context still holding an order
    // lets go while the database is there.
    OrderContext context;
    // Invoice numbers handed to the removeEInvoice callback, in call order. recall() does not
    // empty it, so it gathers over a whole test.
    std::vector<std::int32_t> eInvoicesRemoved;

    void SetUp() override
    {
        addCustomer(5, "CORNER MARKET");
        w.session->settings.askChangeInvoiced = true;
        // Lies between the order's own date, 3/15, and the 3/21 that recall() gives as today, so a
        // mix-up of the three shows. A licence expiring on 3/20 still counts as valid, which it
        // would not if compared with 3/21.
        context.order.invoiceDate = QDate(2024, 3, 20);
    }
    void addCustomer(int number, const char* name, db::Row extra = {})
    {
        test::addCustomer(w.main(), number, QString::fromLatin1(name),
                          test::withFields({{QStringLiteral("C_Phone"), QStringLiteral("555-0100")}}, extra));
    }
    // An invoice of 0 stands for an order not invoiced. The order helper writes the header only;
    // the matching invoice and receivable rows have to be added separately, which lets a test
    // leave one of them out.
    void addOrder(int order, int customer, int invoice, const QString& upsReference = {})
    {
        OrderHeader h;
        h.Order_Number = order;
        h.C_Number = customer;
        h.Order_Date = kInvoiceDate;
        h.Invoice_Number = invoice;
        h.S_Number = 1;
        h.S_Name = QStringLiteral("ANNE");
        h.UPS_Reference = upsReference;
        OrderRepository(w.main()).create(h);
    }
    // Type 0 is a charge invoice and 1 a cash invoice. arAccount is the account carrying the
    // receivable, which need not be the customer: the left-over test puts one on chain account 90.
    // The costs row lets a test see whether it goes together with its invoice.
    void addInvoice(int invoice, int order, int customer, int type, double total, int arAccount)
    {
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), invoice},
                                                     {QStringLiteral("Invoice_Date"), kInvoiceDate},
                                                     {QStringLiteral("C_Number"), customer},
                                                     {QStringLiteral("Invoice_Order_Number"), order},
                                                     {QStringLiteral("Invoice_Type"), type},
                                                     {QStringLiteral("Invoice_Total"), total},
                                                     {QStringLiteral("Invoice_Deposit"), 1.5},
                                                     {QStringLiteral("AR_C_Number"), arAccount}});
        w.main().insert(QStringLiteral("Invoices_Costs"), {{QStringLiteral("Invoice_Number"), invoice},
                                                           {QStringLiteral("Invoice_Date"), kInvoiceDate}});
    }
    void addEntry(int invoice, int customer, double amount, double applied)
    {
        // Static, so numbering runs on through all tests in the process: unique within a database,
        // but no test may count on a particular P_Number.
        static int pNumber = 0;
        w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), ++pNumber},
                                                             {QStringLiteral("Invoice_Number"), invoice},
                                                             {QStringLiteral("C_Number"), customer},
                                                             {QStringLiteral("AR_Date"), kInvoiceDate},
                                                             {QStringLiteral("Amount"), amount},
                                                             {QStringLiteral("Applied"), applied}});
    }
    int count(const QString& sql, const db::Params& p = {}) { return w.main().scalar(sql, p).toInt(); }
    int rowsOf(const char* table, int invoice)
    {
        // A bound parameter cannot stand for a table name, so the name goes into the text and only
        // the invoice number is bound.
        return count(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Invoice_Number = :i").arg(QLatin1String(table)),
            {{QStringLiteral(":i"), invoice}});
    }
    // Without ui the scripted answers are used; passing one lets a test go through message boxes
    // instead.
    RecallOutcome recall(int order, int customer, Interaction* ui = nullptr)
    {
        // Gives back whatever an earlier recall held, so a test can recall the same order several
        // times.
        context.clear();
        context.order.currentOrder = order;
        context.order.currentCustomer = customer;
        context.order.recallOrder = true;
        RecallEnvironment env{w.main(), ui ? *ui : w.ui, w.session->settings, QString(), QString()};
        // Fixed so that the Date_Changed written by a reopen can be compared with 2024-03-21 on
        // whatever day the test runs.
        env.today = QDate(2024, 3, 21);
        env.removeEInvoice = [this](double, std::int32_t, std::int32_t invoice, const QDate&) {
            eInvoicesRemoved.push_back(invoice);
        };
        return recallOrderSetup(env, context);
    }
    // Dereferences the result unchecked, so the order must exist.
    OrderHeader header(int order) { return *OrderRepository(w.main()).load(order); }
    // Tries the order's lock from a second connection, the way another user would meet it. True
    // means refused as locked; getting the lock, or an error of another number, gives false.
    bool heldElsewhere(int order)
    {
        auto other = db::Database::open(w.mainDbPath());
        try {
            other->lockRecord(QStringLiteral("Order_Header"), QString::number(order));
            return false;
        } catch (const Error& e) {
            return e.number() == err::RecordLocked;
        }
    }
};

TEST_F(OrderRecallTest, ANeverInvoicedOrderWithoutLinesIsEditableWithNothingCounted)
{
    addOrder(1042, 5, 0);
    const RecallOutcome out = recall(1042, 5);
    EXPECT_EQ(out.end, RecallOutcome::Editable);
    EXPECT_EQ(context.order.lastLine, 0);
    EXPECT_EQ(context.totals.runningTotal, Currency());
    // CLabel[9] shows the invoice state across these tests: 0 for an order not invoiced, -1 for
    // one just reopened, and the number itself, such as 5000, for one left invoiced.
    EXPECT_EQ(out.labels.CLabel[9], QStringLiteral("0"));
    EXPECT_EQ(out.labels.CLabel[0], QStringLiteral("CORNER MARKET : 5"));
    EXPECT_TRUE(context.order.recallMode);
    EXPECT_TRUE(heldElsewhere(1042));
    EXPECT_TRUE(w.ui.messages().empty());
    // Clearing the context is what releases the order; until then the other connection is refused.
    context.clear();
    EXPECT_FALSE(heldElsewhere(1042));
}

// Each case gets its own customer and an order of the same number, from 101 on, so nothing stored
// for one case reaches the next.
TEST_F(OrderRecallTest, RestrictingLicenceLevelsAndTheMinimumPriceBasisComeBackWithTheOrder)
{
    struct Case {
        const char* proves;
        int cigLevel, otherLevel;
        const char* cigExpiry;
        const char* otherExpiry;
        const char* ups;
        int cigCat, otherCat;
        const char* message; // the one message shown, or empty
        // The minimum price label expected back; nullopt where the order's reference names no
        // basis.
        std::optional<QString> minimum;
    };
    // Here level 107 sets the barred category to 7 and 101 sets the cigarette one to 1, both once
    // the date has passed. Level 2 bars nothing and shows nothing, even with a licence that ended
    // in 2020.
    const Case cases[] = {
        {"other licence 107 expired bars category 7", 0, 107, "", "2024-03-01", "", 0, 7,
         "'Other' License is past expiration date - Sales of Category 7 items not allowed.", std::nullopt},
        {"cigarette licence 101 expired bars cigarettes", 101, 0, "2024-03-19", "", "", 1, 0,
         "CIGT License is past expiration date. Sales of Cigarettes Not Allowed.", std::nullopt},
        {"expiry on the invoice date has not expired", 101, 107, "2024-03-20", "2024-03-20", "", 0, 0, "",
         std::nullopt},
        {"warning levels say nothing at a recall", 2, 2, "2020-01-01", "2020-01-01", "", 0, 0, "",
         std::nullopt},
        {"UNFAIR=0 is delivered minimum pricing", 0, 0, "", "", "UNFAIR=0", 0, 0, "", QStringLiteral("MIN")},
        {"UNFAIR=1 is the alternate basis", 0, 0, "", "", "UNFAIR=1", 0, 0, "", QStringLiteral("MIN=ALT")},
    };
    int customer = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        ++customer;
        // A blank expiry is stored as null rather than as text, so the customer has no expiry date
        // at all.
        addCustomer(
            customer, "SHOP",
            {{QStringLiteral("ExpDate_CigtTax"), *c.cigExpiry ? QVariant(c.cigExpiry) : QVariant()},
             {QStringLiteral("ExpDate_OtherTax"), *c.otherExpiry ? QVariant(c.otherExpiry) : QVariant()}});
        addOrder(customer, customer, 0, QString::fromLatin1(c.ups));
        w.session->settings.cigLicenseCheck = static_cast<std::int16_t>(c.cigLevel);
        w.session->settings.otherLicenseCheck = static_cast<std::int16_t>(c.otherLevel);
        // Drops the previous case's messages, since the checks below count what this recall alone
        // has shown.
        w.ui.clear();
        const RecallOutcome out = recall(customer, customer);
        EXPECT_EQ(out.end, RecallOutcome::Editable);
        EXPECT_EQ(context.customerContext.cigLicenseCat, c.cigCat);
        EXPECT_EQ(context.customerContext.otherLicenseCat, c.otherCat);
        const auto shown = w.ui.messages();
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(out.labels.minimumPrice, c.minimum);
        // The number kept in the context mirrors the label: MIN gives 0, MIN=ALT gives 1 and no
        // label gives -1. The -1 is needed because 0 is already a basis of its own.
        EXPECT_EQ(context.customerContext.unfairOptions, c.minimum ? (*c.minimum == "MIN" ? 0 : 1) : -1);
    }
}

// Follows one Yes through everything a reopen touches: the change record, the receivable entry,
// the invoice with its costs, the order header, the context and the callback for the e-invoice.
TEST_F(OrderRecallTest, YesReopensTheChargeInvoiceAndRecordsIt)
{
    w.session->settings.invoiceCostsEnabled = true;
    addOrder(1042, 5, 5000);
    addInvoice(5000, 1042, 5, 0, 123.45, 5);
    addEntry(5000, 5, 123.45, 0);
    addEntry(4999, 5, 10, 0); // another invoice of the customer stays
    w.ui.answer(Answer::Yes);

    const RecallOutcome out = recall(1042, 5);
    EXPECT_EQ(out.end, RecallOutcome::Editable);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Recall Invoiced Order"));
    EXPECT_TRUE(
        shown[0].text.startsWith(QStringLiteral("This order was previously invoiced. Do you wish to make "
                                                "changes ?\r\n\r\nIf 'YES'")));
    EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[1].text, QStringLiteral("Previous Invoice record has been deleted.\r\n\r\n"
                                            "A new invoice for this order will need to be printed."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Change Invoice"));

    const auto changed = w.main().rows(QStringLiteral("SELECT * FROM Invoices_Changed"));
    ASSERT_EQ(changed.size(), 1u);
    const db::Row& row = changed[0];
    // 0 marks an invoice reopened on request; the left-over test expects 1 for an invoice removed
    // by the clean-up.
    EXPECT_EQ(row.value(QStringLiteral("Reference_Code")).toInt(), 0);
    EXPECT_EQ(row.value(QStringLiteral("Invoice_Number")).toInt(), 5000);
    EXPECT_EQ(row.value(QStringLiteral("Order_Number")).toInt(), 1042);
    // Stays 0 until the order is invoiced again and invoiceChangedUpdate fills in the new number.
    EXPECT_EQ(row.value(QStringLiteral("Final_Invoice_Number")).toInt(), 0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("Original_Invoice_Amount")).toDouble(), 123.45);
    EXPECT_EQ(row.value(QStringLiteral("Date_Changed")).toString(), QStringLiteral("2024-03-21"));
    EXPECT_EQ(rowsOf("Cust_Receivables", 5000), 0);
    EXPECT_EQ(rowsOf("Cust_Receivables", 4999), 1);
    EXPECT_EQ(rowsOf("Invoices", 5000), 0);
    EXPECT_EQ(rowsOf("Invoices_Costs", 5000), 0);
    // The number moves within the header: Invoice_Number goes back to 0, so the order counts as
    // not invoiced, while Original_Invoice_Number remembers 5000.
    EXPECT_EQ(header(1042).Invoice_Number, 0);
    EXPECT_EQ(header(1042).Original_Invoice_Number, 5000);
    EXPECT_EQ(out.labels.CLabel[9], QStringLiteral("-1"));
    EXPECT_EQ(out.labels.CLabel[10], QStringLiteral("3/15/2024"));
    EXPECT_EQ(out.cashInvoice, false);
    EXPECT_TRUE(context.order.invoiceChanges);
    EXPECT_TRUE(context.order.hasBeenInvoiced);
    EXPECT_EQ(context.order.previousInvoiceNumber, 5000);
    // Called once, and with the old number, though the header no longer carries it.
    EXPECT_EQ(eInvoicesRemoved, std::vector<std::int32_t>{5000});
    // The customer's receivables stay held until the reset.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 1);
    context.clear();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 0);
}

// The scripted answers never press a key, so they cannot show which button Enter reaches. This one
// goes through Qt's message box and proves that a stray Enter keeps the invoice.
TEST_F(OrderRecallTest, EnterAtTheReopenQuestionKeepsTheInvoiceAndItsReceivable)
{
    addOrder(1042, 5, 2006);
    addInvoice(2006, 1042, 5, 0, 80, 5);
    addEntry(2006, 5, 80, 0);
    QtInteraction keyboard;
    // Arranged before the recall, because the modal box blocks inside that call and the test gets
    // no turn until it has closed.
    test::pressInNextModal(Qt::Key_Return);
    const RecallOutcome out = recall(1042, 5, &keyboard);
    EXPECT_EQ(out.end, RecallOutcome::ReadOnly);
    EXPECT_EQ(header(1042).Invoice_Number, 2006);
    EXPECT_EQ(rowsOf("Invoices", 2006), 1);
    EXPECT_EQ(rowsOf("Cust_Receivables", 2006), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed")), 0);
}

TEST_F(OrderRecallTest, NoOrNoQuestionLeavesTheInvoiceAndShowsTheOrderReadOnly)
{
    struct Case {
        const char* proves;
        bool ask;
        int type; // invoice type
    };
    const Case cases[] = {{"No to the question", true, 0},
                          {"the question switched off", false, 0},
                          {"a cash invoice answered No", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // The cases share order 1042 and invoice 5000, so the rows of the previous case have to go
        // before they are inserted again.
        w.main().execute(QStringLiteral("DELETE FROM Order_Header"));
        w.main().execute(QStringLiteral("DELETE FROM Invoices"));
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        w.session->settings.askChangeInvoiced = c.ask;
        addOrder(1042, 5, 5000);
        // Only the charge invoice has an account and a receivable entry; the cash invoice gets
        // account 0 and no entry, hence the 0 rows expected for it below.
        addInvoice(5000, 1042, 5, c.type, 50, c.type == 0 ? 5 : 0);
        if (c.type == 0) addEntry(5000, 5, 50, 0);
        w.ui.clear();
        w.ui.answer(Answer::No);
        const RecallOutcome out = recall(1042, 5);
        EXPECT_EQ(out.end, RecallOutcome::ReadOnly);
        EXPECT_TRUE(out.noChangesPanel);
        EXPECT_EQ(out.cashInvoice, c.type != 0);
        // The message count tells the two ways to read-only apart: one question answered No, or
        // none asked because the setting is off.
        EXPECT_EQ(w.ui.messages().size(), c.ask ? 1u : 0u);
        EXPECT_EQ(header(1042).Invoice_Number, 5000);
        EXPECT_EQ(rowsOf("Invoices", 5000), 1);
        EXPECT_EQ(rowsOf("Cust_Receivables", 5000), c.type == 0 ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed")), 0);
        EXPECT_FALSE(context.order.invoiceChanges);
        EXPECT_EQ(out.labels.CLabel[9], QStringLiteral("5000"));
        for (const auto& [name, on] : out.commands)
            if (name == QLatin1String("mnuChangeLine")) { EXPECT_FALSE(on); }
    }
}

TEST_F(OrderRecallTest, ReopenedTwiceAndInvoicedAgainBothRowsCarryTheNewNumber)
{
    addOrder(1042, 5, 4990);
    // Each pass invoices the order and reopens it. The reopen sets the header's number back to 0,
    // so the second pass must write 4991 before there is anything to reopen.
    for (int invoice : {4990, 4991}) {
        // As invoicing leaves it: the header, the invoice and its receivable entry.
        w.main().execute(
            QStringLiteral("UPDATE Order_Header SET Invoice_Number = :i WHERE Order_Number = 1042"),
            {{QStringLiteral(":i"), invoice}});
        // Amounts derive from the number, 4990 giving 49.90 and 4991 giving 49.91, so the two
        // invoices differ in amount as well.
        addInvoice(invoice, 1042, 5, 0, invoice / 100.0, 5);
        addEntry(invoice, 5, invoice / 100.0, 0);
        w.ui.answer(Answer::Yes);
        ASSERT_EQ(recall(1042, 5).end, RecallOutcome::Editable);
    }
    const auto changed = w.main().rows(QStringLiteral(
        "SELECT Invoice_Number, Final_Invoice_Number FROM Invoices_Changed WHERE Order_Number = 1042 "
        "ORDER BY Invoice_Number"));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].value(QStringLiteral("Invoice_Number")).toInt(), 4990);
    EXPECT_EQ(changed[1].value(QStringLiteral("Invoice_Number")).toInt(), 4991);
    for (const db::Row& r : changed)
        EXPECT_EQ(r.value(QStringLiteral("Final_Invoice_Number")).toInt(), 0);
    // The header remembers only the latest reopened invoice; the earlier 4990 survives in
    // Invoices_Changed alone.
    EXPECT_EQ(header(1042).Original_Invoice_Number, 4991);

    HeldMessages told;
    // A single new invoice closes both change rows, so each replaced number can be traced to 5001.
    // Messages are collected in told, and a normal update leaves it empty.
    invoiceChangedUpdate(w.main(), told, 1042, 5001);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed WHERE Order_Number = 1042 AND "
                                   "Final_Invoice_Number = 5001")),
              2);
}

TEST_F(OrderRecallTest, ACashInvoiceTakesItsCashBundleRowsAlong)
{
    w.session->settings.cashBundles = true;
    addOrder(1042, 5, 5000);
    addInvoice(5000, 1042, 5, 1, 80, 0);
    // Three of the four rows differ from the target in exactly one key: invoice 5001, batch A, or
    // P_Number 7. Only the row with batch $, P_Number 0 and invoice 5000 may go, leaving 3; a
    // delete that ignored one of the keys would take another row along.
    for (const auto& [batch, pNumber, invoice] : {std::tuple{"$", 0, 5000}, std::tuple{"$", 0, 5001},
                                                  std::tuple{"A", 0, 5000}, std::tuple{"$", 7, 5000}})
        w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("Batch"), QString::fromLatin1(batch)},
                                                   {QStringLiteral("P_Number"), pNumber},
                                                   {QStringLiteral("invoice_number"), invoice},
                                                   {QStringLiteral("C_Number"), 5}});
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Editable);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Log")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Log WHERE Batch = '$' AND P_Number = 0 AND "
                                   "invoice_number = 5000")),
              0);
    EXPECT_FALSE(context.order.hasBeenInvoiced); // a cash invoice holds no receivables
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 0);
}

// The reopen must be all or nothing. A partial one could leave a customer without the receivable
// while the order still shows its invoice.
TEST_F(OrderRecallTest, AFailureMidwayThroughAReopenLeavesEverythingAsItWas)
{
    addOrder(1042, 5, 5000);
    addInvoice(5000, 1042, 5, 0, 99, 5);
    addEntry(5000, 5, 99, 0);
    // The header is written after the changed-invoice row and the receivable entry's removal.
    test::failWrites(w.main(), QStringLiteral("Order_Header"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Order_Number = 1042"));
    w.ui.answer(Answer::Yes);
    const RecallOutcome out = recall(1042, 5);
    EXPECT_EQ(out.end, RecallOutcome::Ended);
    const auto shown = w.ui.messages();
    // The reopen question comes first, then the error.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Order Recall Error"));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Undefined Error: ")));
    EXPECT_EQ(header(1042).Invoice_Number, 5000);
    EXPECT_EQ(header(1042).Original_Invoice_Number, 0);
    EXPECT_EQ(rowsOf("Invoices", 5000), 1);
    EXPECT_EQ(rowsOf("Invoices_Costs", 5000), 1);
    EXPECT_EQ(rowsOf("Cust_Receivables", 5000), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed")), 0);
    // A rollback cannot undo what a callback has done, so it must not have been called for a
    // reopen that failed.
    EXPECT_TRUE(eInvoicesRemoved.empty());
    // The screen is cleared and gives back the order and the customer's receivables.
    EXPECT_EQ(context.order.currentOrder, 0);
    EXPECT_FALSE(heldElsewhere(1042));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 0);
}

// The header says 0, not invoiced, yet two invoices still name the order. Invoice 6002 goes, with
// its costs and receivable entry. Invoice 6001 has 10 of its 40 applied, so removing it would
// leave that payment without its invoice; it stays and the user is told its number.
TEST_F(OrderRecallTest, LeftOverInvoicesGoExceptTheOneWithAnAppliedPaymentWhichIsNamed)
{
    w.session->settings.invoiceCostsEnabled = true;
    addCustomer(90, "CHAIN OFFICE");
    addOrder(1042, 5, 0);
    addInvoice(6001, 1042, 5, 0, 40, 90); // carried by the chain account, with a payment applied
    addEntry(6001, 90, 40, 10);
    addInvoice(6002, 1042, 5, 0, 60, 0);
    addEntry(6002, 5, 60, 0);

    // No answer is queued: the clean-up informs the user and does not ask, unlike the reopening of
    // an invoice the header still carries.
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Editable);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("An Existing Invoice Record was found for this order and will be "
                             "deleted.\r\nMake sure to print a new invoice and dispose of previous "
                             "copies."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Existing Invoice Validation"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("Invoice 6001 of 3/15/2024")));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("a payment has been applied")));
    EXPECT_FALSE(shown[1].text.contains(QStringLiteral("6002")));

    EXPECT_EQ(rowsOf("Invoices", 6001), 1);
    EXPECT_EQ(rowsOf("Cust_Receivables", 6001), 1);
    EXPECT_EQ(rowsOf("Invoices", 6002), 0);
    EXPECT_EQ(rowsOf("Invoices_Costs", 6002), 0);
    EXPECT_EQ(rowsOf("Cust_Receivables", 6002), 0);
    const auto changed = w.main().rows(QStringLiteral("SELECT * FROM Invoices_Changed"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].value(QStringLiteral("Invoice_Number")).toInt(), 6002);
    // 1 tells a left-over removed by the clean-up from a reopened invoice, which is recorded with
    // 0.
    EXPECT_EQ(changed[0].value(QStringLiteral("Reference_Code")).toInt(), 1);
    EXPECT_DOUBLE_EQ(changed[0].value(QStringLiteral("Original_Invoice_Amount")).toDouble(), 60);
}

// Only the entry of 6003 refuses to be deleted, yet 6002 must stay as well: the clean-up of all
// left-overs stands or falls together, and no change row remains for an invoice that is still
// there.
TEST_F(OrderRecallTest, AFailingLeftOverCleanUpKeepsEveryInvoice)
{
    addOrder(1042, 5, 0);
    addInvoice(6002, 1042, 5, 0, 60, 0);
    addEntry(6002, 5, 60, 0);
    addInvoice(6003, 1042, 5, 0, 70, 0);
    addEntry(6003, 5, 70, 0);
    test::failWrites(w.main(), QStringLiteral("Cust_Receivables"), QStringLiteral("DELETE"),
                     QStringLiteral("OLD.Invoice_Number = 6003"));
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Ended);
    EXPECT_EQ(rowsOf("Invoices", 6002), 1);
    EXPECT_EQ(rowsOf("Cust_Receivables", 6002), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices_Changed")), 0);
}

TEST_F(OrderRecallTest, TheInvoiceMissingOrTheReceivablesInUseEndTheRecall)
{
    // The header names invoice 5000, but no such row exists in Invoices yet; it is added for the
    // second half.
    addOrder(1042, 5, 5000);
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Ended);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invoice Record Not Found"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Recall Error"));
    // A recall that ends early must also give the order back, or others would stay locked out of
    // an order nobody has open.
    EXPECT_FALSE(heldElsewhere(1042));

    addInvoice(5000, 1042, 5, 0, 10, 5);
    addEntry(5000, 5, 10, 0);
    auto other = db::Database::open(w.mainDbPath());
    // Takes the customer's receivables over a second connection. The lock must stay in a named
    // variable, as it has to last through the recall below.
    auto theirs = ReceivableLock::tryTake(*other, 5);
    ASSERT_TRUE(theirs);
    w.ui.clear();
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Ended);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("RECORD LOCKED - CHANGES NOT ALLOWED"));
    // Exactly one row: the refused recall has neither added its own nor removed the one it ran
    // into.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 1); // the other user's row stays
    EXPECT_EQ(header(1042).Invoice_Number, 5000);
}

// Uses a separate process, so the refusal cannot come from state shared in memory; the hold has to
// be visible through the database file both open.
TEST_F(OrderRecallTest, ASecondProcessRecallingTheHeldOrderIsToldItIsLockedAndTheFirstKeepsIt)
{
    addOrder(1042, 5, 0);
    ASSERT_EQ(recall(1042, 5).end, RecallOutcome::Editable);

    QProcess second;
    second.start(test::helperProgram(), {QStringLiteral("recall-order"), w.mainDbPath(),
                                         QStringLiteral("1042"), QStringLiteral("5")});
    // The helper must end by itself within 20 seconds; a recall that waited for the lock instead
    // of refusing would fail here.
    ASSERT_TRUE(second.waitForFinished(20000));
    const QString said = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QStringLiteral("title Order Record Locked"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("cleared"))) << said.toStdString();
    // The refused attempt clears its own context only; the first still has the order on screen and
    // still holds it.
    EXPECT_EQ(context.order.currentOrder, 1042);
    EXPECT_TRUE(heldElsewhere(1042));
}

TEST_F(OrderRecallTest, PiecesCountByTheQuantityModeAndLeaveOutCreditsAndEarlierDeliveries)
{
    addOrder(1042, 5, 0);
    const struct {
        int line;
        double ordered, shipped;
        const char* code;
    } lines[] = {{1, 3, 2.5, ""}, {2, 4, 4, "d"}, {3, -2, -2, ""}, {4, 1, 1, "X"}};
    for (const auto& l : lines)
        w.main().insert(QStringLiteral("Order_Detail"),
                        {{QStringLiteral("Order_Number"), 1042},
                         {QStringLiteral("Line_Number"), l.line},
                         {QStringLiteral("Quantity_Ordered"), l.ordered},
                         {QStringLiteral("Quantity_Shipped"), l.shipped},
                         {QStringLiteral("Delivery_Code"), QString::fromLatin1(l.code)}});
    EXPECT_DOUBLE_EQ(getPieces(w.main(), 1042, 0), 4);   // ordered 3 + 1
    EXPECT_DOUBLE_EQ(getPieces(w.main(), 1042, 1), 3.5); // shipped 2.5 + 1
    // Mode 2 rounds each shipped quantity up before adding: 2.5 becomes 3, plus 1 makes 4.
    EXPECT_DOUBLE_EQ(getPieces(w.main(), 1042, 2), 4);   // 2.5 counts as 3
    // An order without lines, even one that does not exist, has 0 pieces and raises no error.
    EXPECT_DOUBLE_EQ(getPieces(w.main(), 1043, 2), 0);
    EXPECT_EQ(recall(1042, 5).end, RecallOutcome::Editable);
    // The last line is 4 although two lines are left out of the pieces: new lines must number on
    // from the lines stored, not from those counted.
    EXPECT_EQ(context.order.lastLine, 4);
    // The running total comes from the piece count. Counting shipped pieces as they are, mode 1,
    // would have given 3.5.
    EXPECT_EQ(context.totals.runningTotal, Currency::fromNumber(4));
}

// Needs no database, as the guard reads only the context. A reprint is due when the order was
// recalled, has changes and shows an invoice number, either the -1 of a reopened order or the
// header's own. Taking away one of the three gives false, as the other cases show.
TEST(ChangedInvoiceGuard, OnlyARecalledOrderWithChangesAndAnInvoiceNumberShownMustBePrintedAgain)
{
    struct Case {
        const char* proves;
        bool recallMode, invoiceChanges, reopened;
        int invoiceNumber;
        bool mustReprint;
    };
    const Case cases[] = {
        {"reopened and changed: -1 is shown", true, true, true, 0, true},
        {"reopened, nothing changed yet", true, false, true, 0, false},
        {"read-only invoiced order changed in the grid", true, true, false, 5000, true},
        {"never invoiced", true, true, false, 0, false},
        {"a new order", false, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        OrderContext context;
        context.order.currentOrder = 1042;
        context.order.recallMode = c.recallMode;
        context.order.invoiceChanges = c.invoiceChanges;
        context.order.invoiceReopened = c.reopened;
        context.order.header.Invoice_Number = c.invoiceNumber;
        EXPECT_EQ(mustReprintBeforeLeaving(context), c.mustReprint);
    }
}

// ---- The recall dialog's data.

TEST_F(OrderRecallTest, TheListMarksInvoicedOrdersAndTypedNumbersRoundToAnOrder)
{
    addCustomer(6, "ABLE FOODS");
    addOrder(1042, 5, 5000);
    addOrder(1043, 6, 0);
    // The last argument picks the sort: true by order number, so rows[0] is 1042; false by
    // customer name, where ABLE FOODS puts 1043 first.
    auto rows = recallList(w.main(), false, true);
    ASSERT_EQ(rows.size(), 2u);
    // The star follows the invoice number in the order header alone; the row in Invoices is not
    // inserted until further down.
    EXPECT_EQ(rows[0].text, QStringLiteral("1042 : CORNER MARKET *"));
    EXPECT_EQ(rows[1].text, QStringLiteral("1043 : ABLE FOODS "));
    EXPECT_EQ(recallList(w.main(), false, false)[0].Order_Number, 1043); // by customer name
    EXPECT_EQ(recallList(w.main(), true, true).size(), 1u);

    struct Case {
        const char* typed;
        // The position in rows, not the order number; nullopt when the entry is refused.
        std::optional<std::size_t> found;
        const char* title;
    };
    // 1042.6 rounds to 1043 and so finds index 1; cutting off the decimals would have found 1042
    // at index 0. Text and an unknown number are told apart by their titles.
    const Case cases[] = {{"1042.6", 1, ""},
                          {"1042", 0, ""},
                          {"abc", std::nullopt, "Invalid Number"},
                          {"9999", std::nullopt, "Invalid Order Number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.ui.clear();
        EXPECT_EQ(findTypedOrder(w.ui, rows, QString::fromLatin1(c.typed)), c.found);
        if (*c.title) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(w.ui.messages()[0].text,
                      QString::fromLatin1(std::string_view(c.title) == "Invalid Number"
                                              ? "Non-Numeric Order Number Was Entered"
                                              : "Order Number Not Found"));
        } else {
            EXPECT_TRUE(w.ui.messages().empty());
        }
    }

    addInvoice(5000, 1042, 5, 0, 12.5, 5);
    const RecallDetails d = recallDetails(w.main(), rows[0]);
    EXPECT_EQ(d.salesman, QStringLiteral("1 - ANNE"));
    EXPECT_EQ(d.orderDate, QStringLiteral("03/15/2024"));
    EXPECT_EQ(d.invoiceNumber, QStringLiteral("5000"));
    EXPECT_EQ(d.invoiceDate, QStringLiteral("03/15/2024"));
    EXPECT_EQ(d.invoiceAmount, QStringLiteral("$12.50"));
    EXPECT_EQ(d.orderType, QStringLiteral("REGULAR ORDER"));
    // With the invoice row gone the header still names 5000, so the date reads N/A. An order that
    // was never invoiced, rows[1], shows a blank instead, which keeps the two situations apart.
    w.main().execute(QStringLiteral("DELETE FROM Invoices"));
    EXPECT_EQ(recallDetails(w.main(), rows[0]).invoiceDate, QStringLiteral("N/A"));
    EXPECT_TRUE(recallDetails(w.main(), rows[1]).invoiceDate.isEmpty());
}

TEST_F(OrderRecallTest, TheReturnMarkerMatchesTheOrderAndDateInAnyLetterCase)
{
    const QString folder = w.root() + QStringLiteral("epick/");
    QDir().mkpath(folder);
    // Opening for writing creates the files. The first name matches 1042, padded to 001042, and
    // the date 20240315, in spite of its lower case ending and the extra part. The second has the
    // right order but the next day's date. The third contains the digits 1042 inside 010420, which
    // a plain text search would wrongly accept.
    for (const char* name : {"5.001042.20240315.1.rtn", "7.001042.20240316.RTN", "5.010420.20240315.RTN"})
        QFile(folder + QString::fromLatin1(name)).open(QIODevice::WriteOnly);
    EXPECT_EQ(ePickReturnFiles(folder, 1042, kInvoiceDate),
              QStringList{QStringLiteral("5.001042.20240315.1.rtn")});
    // A folder without a match gives an empty list, whereas a missing folder raises PathNotFound,
    // so a wrong path is not mistaken for an order without returns.
    EXPECT_TRUE(ePickReturnFiles(folder, 1043, kInvoiceDate).isEmpty());
    try {
        ePickReturnFiles(folder + QStringLiteral("missing/"), 1042, kInvoiceDate);
        ADD_FAILURE() << "a missing folder went unnoticed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
}

// confirmRecall turns the mode into a zero or a reset flag and lets the user withdraw it. ZeroAll
// answered No ends with both flags off, while Yes keeps the one flag its mode stands for.
TEST_F(OrderRecallTest, ANoToTheConfirmationQuestionTakesItsFlagBack)
{
    struct Case {
        ConfirmationMode mode;
        Answer answer;
        bool zero, reset;
        bool asked;
    };
    const Case cases[] = {{ConfirmationMode::ZeroAll, Answer::No, false, false, true},
                          {ConfirmationMode::ZeroUnconfirmed, Answer::Yes, true, false, true},
                          {ConfirmationMode::ResetShipped, Answer::Yes, false, true, true},
                          {ConfirmationMode::NoAction, Answer::Yes, false, false, false}};
    for (const Case& c : cases) {
        w.ui.clear();
        // Queued only where a question is expected, since NoAction must return without asking and
        // would leave the answer unused.
        if (c.asked) w.ui.answer(c.answer);
        const RecallConfirmation r = confirmRecall(w.ui, c.mode);
        EXPECT_EQ(r.zero, c.zero);
        EXPECT_EQ(r.reset, c.reset);
        EXPECT_EQ(w.ui.messages().size(), c.asked ? 1u : 0u);
        // Enter keeps the quantities as they are.
        if (c.asked) { EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No); }
    }
}

} // namespace
} // namespace kx::orderscreen
