/*
 * Checks who may change an invoiced order and what is held meanwhile. checkApplied looks up the
 * invoice's receivable entry, then either refuses with a message or allows the change, and for an
 * entry under the customer's own number it also takes an AR_Lock row and the order's record lock.
 * The OrderContext carries these holds between calls, and unlockAR or clear() gives them back.
 * Second database handles and a helper process stand in for other workstations.
 */
#include "orders/order_context.h"
#include "orders/receivable_guard.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <QThread>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

class ReceivableGuardTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    OrderContext context;

    void SetUp() override
    {
        customer(7, 0);
        customer(8, 90); // its receivables are carried by statement account 90
        context.order.currentOrder = 500;
        context.order.currentCustomer = 7;
    }
    void customer(int number, int statementAccount)
    {
        test::addCustomer(w.main(), number, QStringLiteral("SHOP"),
                          {{QStringLiteral("C_StatementAccount"), statementAccount}});
    }
    void entry(int invoice, int customer, double applied)
    {
        test::addReceivable(w.main(),
                        {{QStringLiteral("Invoice_Number"), invoice}, {QStringLiteral("C_Number"), customer},
                         {QStringLiteral("Amount"), 100.0}, {QStringLiteral("Applied"), applied}});
    }
    // Counts rows, not live locks: a row can outlive the process that wrote it, as the test with
    // the killed helper shows.
    int lockRows(int customer)
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Lock WHERE C_Number = :c"),
                               {{QStringLiteral(":c"), customer}})
            .toInt();
    }
    // Whether another workstation could hold the order now.
    bool orderFree()
    {
        auto other = db::Database::open(w.mainDbPath());
        try {
            other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("500"));
            return true;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::RecordLocked);
            return false;
        }
    }
};

TEST_F(ReceivableGuardTest, TheInvoiceEntryDecidesWhetherTheOrderMayChangeAndWhatIsHeld)
{
    struct Case {
        const char* proves;
        int customer;
        int entryCustomer; // 0: no entry
        double applied;
        bool ok;
        const char* title; // of the refusal, or empty
        // Covers both holds at once: one AR_Lock row for the order's customer and the record lock
        // on order 500. The row is looked up under the customer, 8 in the statement account cases,
        // not under 90.
        bool locks;
    };
    const Case cases[] = {
        {"own entry, nothing applied: the customer and the order are held", 7, 7, 0, true, "", true},
        {"own entry with a payment", 7, 7, 12.5, false, "CHANGES NOT ALLOWED", false},
        {"entry of the statement account, nothing applied: allowed, nothing held", 8, 90, 0, true, "", false},
        {"entry of the statement account with a payment", 8, 90, 3, false, "CHANGES NOT ALLOWED", false},
        {"no entry anywhere", 7, 0, 0, false, "Receivable/Order Discrepancy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        w.ui.clear();
        // Drops the holds of the preceding case. The first case locks customer 7 and the second
        // expects no row for 7 and a free order, so without this the second would fail. It also
        // resets the order fields, which is why they are set again below.
        context.clear();
        context.order.currentOrder = 500;
        context.order.currentCustomer = c.customer;
        if (c.entryCustomer != 0) entry(4321, c.entryCustomer, c.applied);
        EXPECT_EQ(checkApplied(w.main(), w.ui, context, 4321), c.ok);
        const auto shown = w.ui.messages();
        if (*c.title) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, QString::fromLatin1(c.title));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(lockRows(c.customer), c.locks ? 1 : 0);
        EXPECT_EQ(orderFree(), !c.locks);
        // A refusal because of a payment or a missing entry leaves noEdit alone; the refusal for a
        // lock held by someone else sets it, as the next test shows.
        EXPECT_FALSE(context.order.noEdit);
    }
    w.ui.clear();
    entry(77, 7, 1);
    context.order.currentCustomer = 7;
    checkApplied(w.main(), w.ui, context, 77);
    EXPECT_EQ(w.ui.messages().at(0).text,
              QStringLiteral("A payment has been applied to this invoice. No changes are allowed."));
    w.ui.clear();
    checkApplied(w.main(), w.ui, context, 78);
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("ERROR - Invoice Number Not Found in receivables"));
    EXPECT_EQ(w.ui.messages().at(0).buttons, Buttons::YesNo);
}

TEST_F(ReceivableGuardTest, AnotherProcessHoldingTheReceivablesRefusesUntilItIsKilled)
{
    entry(4321, 7, 0);
    // A separate process is needed so that it can be killed without running any cleanup. It
    // reports "ready" on its output, and waiting for that line keeps checkApplied from getting to
    // the lock first.
    QProcess holder;
    holder.start(test::helperProgram(), {QStringLiteral("hold-receivables"), w.mainDbPath(), QStringLiteral("7")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    EXPECT_EQ(lockRows(7), 1);

    EXPECT_FALSE(checkApplied(w.main(), w.ui, context, 4321));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Customer Receivables for this customer are locked by "
                                                      "another user.  No changes are allowed."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("RECORD LOCKED - CHANGES NOT ALLOWED"));
    EXPECT_TRUE(context.order.noEdit);
    EXPECT_TRUE(orderFree());
    EXPECT_EQ(lockRows(7), 1); // the other user's row is left alone

    holder.kill(); // no chance to clean up: its row stays, its lock dies with it
    holder.waitForFinished(5000);
    bool ok = false;
    // The lock may be freed a little after the process ends, so this tries up to 100 times with 50
    // ms pauses, about five seconds in all. Messages are cleared each time because refused tries
    // add their own.
    for (int i = 0; i < 100 && !ok; ++i) {
        w.ui.clear();
        ok = checkApplied(w.main(), w.ui, context, 4321);
        if (!ok) QThread::msleep(50);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(lockRows(7), 1); // the row left behind is ours now
    unlockAR(context);
    EXPECT_EQ(lockRows(7), 0);
    EXPECT_FALSE(context.order.noEdit);
}

TEST_F(ReceivableGuardTest, TakingIsOneStepAndReleaseGivesBackOnlyOurOwnLock)
{
    auto other = db::Database::open(w.mainDbPath());
    // Customer 8 is taken by the other handle while the order below belongs to customer 7, so the
    // release can be seen to remove one row and spare the other.
    auto theirs = ReceivableLock::tryTake(*other, 8);
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(ReceivableLock::tryTake(w.main(), 8)); // a second taker gets nothing, even at once

    entry(4321, 7, 0);
    ASSERT_TRUE(checkApplied(w.main(), w.ui, context, 4321));
    // Both flags are set by hand to show that unlockAR resets them along with giving back the
    // lock.
    context.order.hasBeenInvoiced = true;
    context.order.noEdit = true;
    unlockAR(context);
    EXPECT_EQ(lockRows(7), 0);
    EXPECT_EQ(lockRows(8), 1); // another user's lock stays
    EXPECT_FALSE(context.order.noEdit);
    EXPECT_FALSE(context.order.hasBeenInvoiced);

    // Holding nothing, the release touches no row and still clears noEdit.
    context.order.noEdit = true;
    unlockAR(context);
    EXPECT_EQ(lockRows(8), 1);
    EXPECT_FALSE(context.order.noEdit);

    theirs->release();
    EXPECT_EQ(lockRows(8), 0);
    EXPECT_TRUE(ReceivableLock::tryTake(w.main(), 8));
}

TEST_F(ReceivableGuardTest, TheOrderIsHeldUntilTheResetAndAnotherWorkstationGets3260)
{
    holdOrder(w.main(), context);
    holdOrder(w.main(), context); // already held: kept
    EXPECT_FALSE(orderFree());
    auto other = db::Database::open(w.mainDbPath());
    OrderContext elsewhere;
    elsewhere.order.currentOrder = 500;
    elsewhere.order.currentCustomer = 7;
    try {
        // Must throw, since the first context still holds order 500 through the main handle;
        // reaching the next line is the failure.
        holdOrder(*other, elsewhere);
        ADD_FAILURE() << "held twice";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::RecordLocked);
    }
    // The order held elsewhere: the guard's own hold fails and no receivable lock stays.
    entry(4321, 7, 0);
    EXPECT_THROW(checkApplied(*other, w.ui, elsewhere, 4321), Error);
    EXPECT_EQ(lockRows(7), 0);
    // Clearing the context is enough to let the order go; no separate release call is made.
    context.clear();
    EXPECT_TRUE(orderFree());
}

} // namespace
} // namespace kx::orders
