/*
 * Checks how an invoice turns into an entry in Cust_Receivables and how the entries of an earlier
 * invoice are taken away again. The fixture seeds Invoices, Cust_Receivables and AR_Log with bare
 * rows, hands an input record to the code under test and reads the tables back. Re-invoicing
 * follows one order: work out the earlier invoice's key, remove what it matches, then enter the
 * new invoice. Two tests need no database, one for the choice of reference and one for the fields
 * put on the order header. The last test runs the totals and receivable steps twice over a stored
 * order.
 */
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_receivable.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

Currency money(double v)
{
    return Currency::fromDouble(v);
}

class InvoiceReceivableTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // A reference into `w`, so `w` must stay declared above it: members are initialised in the
    // order of their declaration.
    db::Database& db = w.main();
    // The last receivable number handed out. enter() increments before it returns, so the first
    // entry of a test is number 501, well above the small numbers that entry() is given.
    std::int32_t nextP = 500;

    // Type 0 plays the charge invoice and 1 the cash invoice in these tests. AR_C_Number is the
    // account the receivable was put on, which need not be the order's customer.
    void invoice(int number, int type, int account)
    {
        db.insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), number},
                                               {QStringLiteral("Invoice_Type"), type},
                                               {QStringLiteral("AR_C_Number"), account}});
    }
    // The amount is the same for each seeded entry, since the tests tell entries apart by account
    // and invoice number; the P_Number decides where an entry stands in entries().
    void entry(int pNumber, int invoice, int account)
    {
        db.insert(QStringLiteral("Cust_Receivables"),
                  {{QStringLiteral("P_Number"), pNumber}, {QStringLiteral("Invoice_Number"), invoice},
                   {QStringLiteral("C_Number"), account}, {QStringLiteral("AR_Type"), QStringLiteral("I")},
                   {QStringLiteral("Amount"), 50.0}});
    }
    // Account and amount are fixed, so what decides whether a removal takes the row is the batch
    // and the invoice number.
    void payment(const char* batch, int pNumber, int invoice)
    {
        db.insert(QStringLiteral("AR_Log"),
                  {{QStringLiteral("P_Number"), pNumber}, {QStringLiteral("C_Number"), 7},
                   {QStringLiteral("Batch"), QString::fromLatin1(batch)}, {QStringLiteral("Invoice_Number"), invoice},
                   {QStringLiteral("AR_Type"), QStringLiteral("*")}, {QStringLiteral("Amount"), -20.0}});
    }
    // Receivable entries as "account:invoice", by entry number.
    QStringList entries()
    {
        QStringList out;
        // The sort makes the whole list comparable at once: seeded entries keep the order of their
        // numbers, and one made by enter() comes after them.
        for (const db::Row& r : db.rows(QStringLiteral("SELECT C_Number, Invoice_Number FROM Cust_Receivables "
                                                       "ORDER BY P_Number")))
            out << r.value(QStringLiteral("C_Number")).toString() + QLatin1Char(':')
                       + r.value(QStringLiteral("Invoice_Number")).toString();
        return out;
    }
    int logRows()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Log")).toInt();
    }
    // The receivable number is fetched through a callback that returns an optional, so a source
    // can also say that it has none. This one succeeds each time; the test for a missing number
    // passes its own.
    ReceivableOutcome enter(const InvoiceReceivableInput& in)
    {
        return enterInvoiceReceivable(db, in, [this]() -> std::optional<std::int32_t> { return ++nextP; });
    }
    // A plain charge invoice of 123.45. The flags for cash, bundles and counter sale keep their
    // defaults, so a test sets just what it is about.
    InvoiceReceivableInput charge(int newInvoice, int account)
    {
        InvoiceReceivableInput in;
        in.newInvoiceNumber = newInvoice;
        in.arCustomerNumber = account;
        in.invoiceDate = QDate(2026, 12, 17);
        in.invoiceTotal = money(123.45);
        return in;
    }
};

TEST_F(InvoiceReceivableTest, AChargeInvoiceGetsOneEntryOnItsReceivableAccount)
{
    InvoiceReceivableInput in = charge(1001, 90); // the customer's statement account
    in.arReference = QStringLiteral("Ref 7");
    EXPECT_EQ(enter(in), ReceivableOutcome::Entry);
    const auto rows = db.rows(QStringLiteral("SELECT * FROM Cust_Receivables"));
    // An assertion that ends the test, because rows[0] below must not be read from an empty
    // result.
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& e = rows[0];
    EXPECT_EQ(e.value(QStringLiteral("P_Number")).toInt(), 501);
    EXPECT_EQ(e.value(QStringLiteral("C_Number")).toInt(), 90);
    EXPECT_EQ(e.value(QStringLiteral("Invoice_Number")).toInt(), 1001);
    EXPECT_EQ(e.value(QStringLiteral("AR_Type")).toString(), QStringLiteral("I"));
    EXPECT_EQ(e.value(QStringLiteral("AR_Date")).toString(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(e.value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("Ref 7"));
    EXPECT_EQ(Currency::fromVariant(e.value(QStringLiteral("Amount"))), money(123.45));
    EXPECT_EQ(Currency::fromVariant(e.value(QStringLiteral("Applied"))), Currency());
}

TEST_F(InvoiceReceivableTest, CounterSalesAndCashInvoices)
{
    // The cash flag alone decides between Cash and Entry here. Bundles on a cash invoice outside
    // the counter also rewrite the stored type to 1, and the counter flag decides whether the
    // amount paid there reaches Applied.
    struct Case {
        const char* proves;
        bool cash;
        bool bundles;
        bool pos;
        ReceivableOutcome outcome;
        // The Invoices row starts out as type 0, so a 1 shows that the call changed it.
        int typeAfter;
        const char* applied; // of the entry, or empty for none
    };
    const Case cases[] = {
        {"a counter sale paid in full gets no entry", true, false, true, ReceivableOutcome::Cash, 0, ""},
        {"made cash on the payment screen: stored as a cash invoice", true, true, false, ReceivableOutcome::Cash,
         1, ""},
        {"a house charge keeps what was paid at the counter", false, false, true, ReceivableOutcome::Entry, 0,
         "40.25"},
        {"an office charge invoice leaves Applied alone", false, true, false, ReceivableOutcome::Entry, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // The cases share one database. The queries below have no WHERE clause and rely on there
        // being one invoice and at most one entry.
        db.execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        db.execute(QStringLiteral("DELETE FROM Invoices"));
        invoice(1001, 0, 7);
        InvoiceReceivableInput in = charge(1001, 7);
        in.cashInvoice = c.cash;
        in.cashBundles = c.bundles;
        in.pos = c.pos;
        // Given in every case, so the office charge invoice proves that the amount is ignored
        // without the counter flag and not merely absent.
        in.POS_fHouseApplied = 40.25;
        EXPECT_EQ(enter(in), c.outcome);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Invoice_Type FROM Invoices")).toInt(), c.typeAfter);
        const auto applied = db.first(QStringLiteral("SELECT Applied FROM Cust_Receivables"));
        // An entry must exist exactly when the expected text is not empty: "0" stands for an entry
        // with nothing applied, "" for no entry.
        EXPECT_EQ(applied.has_value(), c.applied[0] != 0);
        if (applied) {
            EXPECT_EQ(Currency::fromVariant(applied->value(QStringLiteral("Applied"))),
                      *Currency::parse(QString::fromLatin1(c.applied)));
        }
    }
}

TEST_F(InvoiceReceivableTest, ReinvoicingReplacesOnlyTheEarlierInvoicesOwnEntry)
{
    invoice(1001, 0, 7);
    entry(1, 1001, 7);
    entry(2, 1001, 8); // another account's entry under the same number
    entry(3, 990, 7);
    // The stored row has type 0 and account 7, so the key stands for invoice 1001 on account 7.
    // Entry 1 matches both; entry 2 has another account and entry 3 another invoice, so both stay.
    // The new entry is number 501 and is listed last.
    removeInvoiceReceivables(db, invoiceReceivableKey(db, 1001, 7), false);
    EXPECT_EQ(enter(charge(1002, 7)), ReceivableOutcome::Entry);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("8:1001"), QStringLiteral("7:990"), QStringLiteral("7:1002")}));
}

TEST_F(InvoiceReceivableTest, TheEarlierInvoiceIsFoundOnItsOwnAccount)
{
    struct Case {
        const char* proves;
        int type;           // -1: its Invoices row is gone
        int invoiceAccount; // AR_C_Number of its row
        bool bundles;
        // What is left of the entries for accounts 7, 8 and 90, in the order they are seeded.
        QStringList entriesLeft;
        int logLeft;
    };
    const Case cases[] = {
        {"a charge invoice on the statement account", 0, 90, true,
         {QStringLiteral("7:1001"), QStringLiteral("8:1001")}, 3},
        {"a row that is gone: the order's account now", -1, 0, true,
         {QStringLiteral("8:1001"), QStringLiteral("90:1001")}, 3},
        {"a cash invoice with bundles: its \"$\" payments", 1, 7, true,
         {QStringLiteral("7:1001"), QStringLiteral("8:1001"), QStringLiteral("90:1001")}, 2},
        {"a cash invoice without bundles: nothing", 1, 7, false,
         {QStringLiteral("7:1001"), QStringLiteral("8:1001"), QStringLiteral("90:1001")}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // A table name cannot be bound as a query parameter, so it is joined into the text; the
        // names come from this fixed list.
        for (const char* table : {"Invoices", "Cust_Receivables", "AR_Log"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        if (c.type >= 0) invoice(1001, c.type, c.invoiceAccount);
        entry(1, 1001, 7);
        entry(2, 1001, 8);
        entry(3, 1001, 90);
        payment("$", 0, 1001);
        payment("$", 0, 1002); // another invoice's
        payment("A", 0, 1001); // not taken with bundles
        // Account 7 is a fallback, used when the Invoices row is gone. In the first case the row
        // names account 90, so the entry of 90 goes and that of 7 stays. For a cash invoice no
        // entry is touched: with bundles the one "$" payment of 1001 goes, which leaves two of
        // three log rows.
        const InvoiceReceivableKey key = invoiceReceivableKey(db, 1001, 7);
        removeInvoiceReceivables(db, key, c.bundles);
        EXPECT_EQ(entries(), c.entriesLeft);
        EXPECT_EQ(logRows(), c.logLeft);
    }
}

TEST_F(InvoiceReceivableTest, NoReceivableNumberWritesNoEntry)
{
    // With no number to be had the result is NoNumber and not Cash, so a caller can tell an
    // invoice that failed to get its entry from one that needs none.
    EXPECT_EQ(enterInvoiceReceivable(db, charge(1001, 7), [] { return std::optional<std::int32_t>(); }),
              ReceivableOutcome::NoNumber);
    EXPECT_TRUE(entries().isEmpty());
}

TEST(InvoiceReceivable, ReferenceFallsBackToTheEnteredThenTheOrdersReference)
{
    // The first text that is not blank wins, in the order header, entered, order; a text of spaces
    // counts as blank. The order's reference is cut to ten characters, as "WEB-12345678-X" gives
    // "WEB-123456". With all three empty the result is empty.
    struct Case {
        const char* header;
        const char* entered;
        const char* order;
        const char* reference;
    };
    const Case cases[] = {
        {"Ref 7", "PO 55", "WEB-12345678", "Ref 7"},
        {"  ", "PO 55", "WEB-12345678", "PO 55"},
        {"", " ", "WEB-12345678-X", "WEB-123456"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(settleReceivableReference(QString::fromLatin1(c.header), QString::fromLatin1(c.entered),
                                            QString::fromLatin1(c.order)),
                  QString::fromLatin1(c.reference));
    }
}

TEST(OrderCompletion, HeaderFieldsInTheirOrder)
{
    OrderCompletion base;
    base.newInvoiceNumber = 1002;
    base.eInvoice = 3;
    base.tempUser = 12;
    base.workstationId = 4;
    base.shippedPieces = 40;
    base.tMessage = QStringLiteral("THANK YOU");
    base.tBundles = 2;
    base.overrideDeliveryCharge = true;
    base.overrideDeliveryAmount = money(7.50);

    // `set` changes a copy of the base values before the call and `check` reads the header after
    // it, so a case states just its difference from the base.
    struct Case {
        const char* proves;
        std::function<void(OrderCompletion&)> set;
        std::function<void(const OrderHeader&)> check;
    };
    const Case cases[] = {
        {"always written",
         [](OrderCompletion&) {},
         [](const OrderHeader& h) {
             EXPECT_EQ(h.Invoice_Number, 1002);
             EXPECT_EQ(h.eInvoice, 3);
             EXPECT_EQ(h.OrderCheckedBy_ID, 12);
             EXPECT_EQ(h.Workstation_ID, 4);
             EXPECT_EQ(h.Total_Pieces, 40);
             EXPECT_EQ(h.Message, QStringLiteral("THANK YOU"));
             EXPECT_EQ(h.Bundles, 2);
             EXPECT_TRUE(h.Delivery_Charge);
             EXPECT_EQ(h.Delivery_Amount, money(7.50));
             // creditsMemo is off in the base values, so the memo that the header came with is
             // kept.
             EXPECT_EQ(h.OC_Memo, QStringLiteral("MEMO"));
             EXPECT_EQ(h.UPS_Reference, QString());
         }},
        {"credits memo without credits says 0",
         [](OrderCompletion& c) { c.creditsMemo = true; },
         [](const OrderHeader& h) { EXPECT_EQ(h.OC_Memo, QStringLiteral("CREDITS= 0")); }},
        {"credits memo without sign",
         [](OrderCompletion& c) {
             c.creditsMemo = true;
             // The quantity of credits is negative, but the memo shows it without its sign, as
             // 3.5.
             c.creditQuantity = -3.5;
         },
         [](const OrderHeader& h) { EXPECT_EQ(h.OC_Memo, QStringLiteral("CREDITS= 3.5")); }},
        {"deal pieces take POS_Other and keep the memo out",
         [](OrderCompletion& c) {
             // The credits memo is asked for, yet the deal pieces suppress it. The bundle count 6
             // goes into POS_ChangeDue and the deal count 2 into POS_Other, two fields that a
             // counter sale uses for money.
             c.creditsMemo = true;
             c.sectionName = QStringLiteral("BND");
             c.tBundles_X = 6;
             c.tDeals_X = 2;
         },
         [](const OrderHeader& h) {
             EXPECT_EQ(h.POS_ChangeDue, 6);
             EXPECT_EQ(h.POS_Other, 2);
             EXPECT_EQ(h.OC_Memo, QStringLiteral("MEMO"));
         }},
        {"the counter tender replaces the section values",
         [](OrderCompletion& c) {
             c.sectionName = QStringLiteral("BND");
             c.tBundles_X = 6;
             c.tDeals_X = 2;
             // The section name and counts are those of the case before. With a counter sale the
             // tender has the last word, so the change of 4.5 stands in place of 6 and the other
             // tender of 1 in place of 2.
             c.pos = true;
             c.POS_fCash = 50;
             c.POS_ChangeDue = 4.5;
             c.POS_fCheck = 10;
             c.POS_fCredit = 11;
             c.POS_fOther = 1;
             c.POS_fHouse = 3;
         },
         [](const OrderHeader& h) {
             // Cash is stored net of the change: 50 handed over less 4.5 given back is 45.5.
             EXPECT_EQ(h.POS_Cash, 45.5);
             EXPECT_EQ(h.POS_Check, 10);
             EXPECT_EQ(h.POS_Credit, 11);
             EXPECT_EQ(h.POS_Other, 1);
             EXPECT_EQ(h.POS_House, 3);
             EXPECT_EQ(h.POS_ChangeDue, 4.5);
         }},
        {"UPS reference keeps its last 30 characters",
         [](OrderCompletion& c) {
             c.upsReferenceClass = 77;
             // The text has 25 characters and " Qty= 12" adds 8. Of these 33 the last 30 are kept,
             // which drops "GRO" from the front.
             c.upsReferenceText = QStringLiteral("GROUND SHIPMENT REFERENCE");
             c.upsReferenceQuantity = 12;
         },
         [](const OrderHeader& h) { EXPECT_EQ(h.UPS_Reference, QStringLiteral("UND SHIPMENT REFERENCE Qty= 12")); }},
        {"no UPS class, no reference",
         [](OrderCompletion& c) {
             c.upsReferenceText = QStringLiteral("UPS");
             c.upsReferenceQuantity = 12;
         },
         [](const OrderHeader& h) { EXPECT_EQ(h.UPS_Reference, QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // A copy for each case, so that what one sets does not reach the next.
        OrderCompletion completion = base;
        c.set(completion);
        OrderHeader h;
        h.OC_Memo = QStringLiteral("MEMO");
        completeOrderHeader(h, completion);
        c.check(h);
    }
}

} // namespace
} // namespace kx::invoicing

namespace kx::invoicing
{
namespace
{

// The totals and receivable steps of a run over an order in the database: a charge invoice, then the
// order changed and invoiced again.
TEST(InvoiceMoneySteps, AChargeOrderInvoicedAndReinvoicedKeepsOneEntryForItsTotal)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // Makes the run write the returned quantity into OC_Memo, which is checked after the first
    // invoice.
    w.session->settings.creditsMemo = true;
    OrderHeader h;
    h.Order_Number = 500;
    h.C_Number = 7;
    // Fourteen characters, so the entry's AR_Ref has to show the cut to ten.
    h.Reference = QStringLiteral("PO-778899-LONG");
    OrderRepository(db).create(h);
    const auto addLine = [&db](int number, int category, double shipped, double price) {
        OrderLine l;
        l.Order_Number = 500;
        l.Line_Number = number;
        l.Sales_Category = static_cast<std::int16_t>(category);
        l.Quantity_Shipped = shipped;
        l.Price = money(price);
        l.Taxable = true;
        db.insert(QStringLiteral("Order_Detail"), orderLineRow(l));
    };
    addLine(1, 2, 4, 12.50);  // 50.00
    addLine(2, 5, -1, 10.00); // -10.00
    OrderScreenConfig config;
    OrderContext order;
    order.order.currentOrder = 500;
    // The context holds its own copy of the header beside the stored one, and the receivable step
    // is expected to bring the stored one up to date.
    order.order.header = h;
    order.order.invoiceDate = QDate(2026, 12, 17);
    order.order.overrideDeliveryCharge = true;
    order.order.overrideDeliveryAmount = money(2.50);
    OrderTaxRates rates;
    rates.currentTaxRate = 0.05;
    // Captured by reference, so the numbers run on from one invoice to the next: 41, then 42.
    std::int32_t p = 40;
    // One pass in the order the steps need: the totals fill the invoice row and return their
    // figures, and the receivable step takes the amount from those figures. The row and the
    // returned total are compared, as a difference would bill one sum and record another.
    const auto invoiceOnce = [&](std::int32_t number) {
        db::Row invoice;
        const InvoiceTotals t = runInvoiceTotals(*w.session, config, order, db, rates, 90, invoice, nullptr);
        EXPECT_EQ(invoice.value(QStringLiteral("Invoice_Total")).toDouble(), t.charges.invoiceTotal.toDouble());
        return runInvoiceReceivable(*w.session, config, order, db, {number, 90, QString(), 0, 12}, t,
                                    [&p] { return std::optional<std::int32_t>(++p); });
    };

    EXPECT_EQ(invoiceOnce(1001), ReceivableOutcome::Entry);
    auto entry = db.first(QStringLiteral("SELECT * FROM Cust_Receivables"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(Currency::fromVariant(entry->value(QStringLiteral("Amount"))), money(44.50)); // 40 + 2 + 2.50
    // The order belongs to customer 7, but the entry goes on the account handed to the step.
    EXPECT_EQ(entry->value(QStringLiteral("C_Number")).toInt(), 90);
    EXPECT_EQ(entry->value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("PO-778899-"));
    const OrderHeader saved = *OrderRepository(db).load(500);
    EXPECT_EQ(saved.Invoice_Number, 1001);
    // Four pieces and not three: the returned piece is not taken off the count and appears in the
    // memo as a credit.
    EXPECT_EQ(saved.Total_Pieces, 4);
    EXPECT_EQ(saved.OC_Memo, QStringLiteral("CREDITS= 1"));
    EXPECT_EQ(saved.OrderCheckedBy_ID, 12);

    db.execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 2 WHERE Line_Number = 1"));
    // This test stores no Invoices row for 1001 itself, so the account given here has to be the
    // one the first entry was made on. Without the removal two entries would be left below.
    removeInvoiceReceivables(db, invoiceReceivableKey(db, 1001, 90), false);
    EXPECT_EQ(invoiceOnce(1002), ReceivableOutcome::Entry);
    const auto rows = db.rows(QStringLiteral("SELECT Invoice_Number, Amount FROM Cust_Receivables"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Invoice_Number")).toInt(), 1002);
    EXPECT_EQ(Currency::fromVariant(rows[0].value(QStringLiteral("Amount"))), money(18.25)); // 15 + .75 + 2.50
}

} // namespace
} // namespace kx::invoicing
