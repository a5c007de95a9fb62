/*
 * Takes a payment on account in two ways: by calling receivePaymentOnAccount with a prepared order
 * context, and through the menu entry of an order window. The fixture seeds two customers, the
 * receivables counter and one invoice entry. A handler registered with onDialog plays the user
 * inside the payment window, so it and the queued answers must be in place before the call that
 * opens the window. The outcome is then read back from the database, the receipt's formulas and
 * the recorded print jobs.
 */
#include "common/counters.h"
#include "common/session_report.h"
#include "common/ui/window_registry.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/batch_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "reportengine/report.h"
#include "receivables/receivables.h"
#include "receivables/ui/AR_PaymentOrders.h"
#include "receivables/ui/amount_box.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orders;
using namespace kx::receivables;
namespace
{

class OrderPaymentWiringTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // Used by the direct calls only; the menu test works on the context inside its own window.
    OrderContext context;

    void SetUp() override
    {
        test::addCustomer(w.main(), 900, QStringLiteral("CHAIN HQ"));
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
        // The next entry posted takes the number after this one, 1001, which is where the first
        // test starts looking.
        test::writeCounter(w, common::Counter::AR, "1000   ");
        // The entry belongs to 900 and none to 120, so the number of rows the payment window lists
        // tells which account it opened: 1 for the chain, 0 for the customer.
        w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 1},
                                                             {QStringLiteral("Invoice_Number"), 5000},
                                                             {QStringLiteral("C_Number"), 900},
                                                             {QStringLiteral("AR_Type"), QStringLiteral("I")},
                                                             {QStringLiteral("AR_Date"), QDate(2024, 3, 1)},
                                                             {QStringLiteral("Amount"), 75.0},
                                                             {QStringLiteral("Applied"), 0}});
        context.order.currentCustomer = 120;
        context.order.invoiceDate = QDate(2024, 3, 15);
    }
    // Takes the payment of the amount with CASH chosen from the list and the receipt printed once.
    void payCash(const QString& amount, QString* caption = nullptr, int* listed = nullptr)
    {
        // Captured by value because payCash returns before the window opens; a reference to amount
        // could by then point at a destroyed temporary. The two out pointers are copied too, so
        // what they point at must outlive the dialog.
        w.ui.onDialog([=](QObject& d) {
            auto& window = dynamic_cast<AR_PaymentOrders&>(d);
            if (caption) *caption = window.Frame2->title();
            if (listed) *listed = window.DBGrid1->rowCount();
            window.Combo1->setCurrentIndex(1);
            // Setting the index from code does not emit activated in Qt, so the signal a user's
            // choice would give is sent by hand.
            emit window.Combo1->activated(1);
            window.txtAmount->setEntry(amount);
            window.cmdOK->click();
            return window.result();
        });
        for (Answer a : {Answer::Yes, Answer::Yes, Answer::Yes})
            w.ui.answer(a);
    }
    // With pNumber left at 0 nothing is bound, so the statement must then do without :n.
    int field(const QString& sql, int pNumber = 0) const
    {
        // A bare {} cannot be an operand of ?:, so the empty parameter set needs a name.
        const db::Params none;
        return w.session->mainDb()
            .scalar(sql, pNumber ? db::Params{{QStringLiteral(":n"), pNumber}} : none)
            .toInt();
    }
};

// The chain account takes the payment and names itself in the caption; the block and the receipt stay
// with the order's customer. A chain number no customer carries leaves the payment with the customer.
TEST_F(OrderPaymentWiringTest, APaymentGoesToTheChainAccountWhenOneExists)
{
    struct Case {
        int statement;
        int account;
        const char* caption;
        int listed;
    };
    // Each case posts one entry, so n follows the counter: 1001 for the chain, 1002 for the
    // customer.
    int n = 1001;
    for (const Case& c : {Case{900, 900, "Customer Balance (Chain Account 900 CHAIN HQ)", 1},
                          Case{777, 120, "Customer Balance:", 0}}) {
        context.customerContext.row =
            db::Row{{QStringLiteral("C_Number"), 120}, {QStringLiteral("C_StatementAccount"), c.statement}};
        report::ReportControl receipt = common::reportControl(*w.session);
        QString caption;
        // No row count is -1, so a window that never opened cannot pass for the second case's 0
        // rows.
        int listed = -1;
        payCash(QStringLiteral("40"), &caption, &listed);
        receivePaymentOnAccount(*w.session, context, receipt, nullptr);

        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(listed, c.listed);
        // The payment log row is looked up under the same P_Number as the receivable entry, which
        // ties the two together.
        const auto entry = receivableEntry(w.main(), n);
        ASSERT_TRUE(entry) << c.statement;
        EXPECT_EQ(entry->cNumber, c.account);
        EXPECT_EQ(entry->ref, QStringLiteral("*CASH"));
        EXPECT_EQ(entry->date, QDate(2024, 3, 15));
        EXPECT_EQ(field(QStringLiteral("SELECT Media_Type FROM POS_PaymentLog WHERE P_Number = :n"), n), 1);
        EXPECT_EQ(field(QStringLiteral("SELECT C_Number FROM POS_PaymentLog WHERE P_Number = :n"), n),
                  c.account);
        EXPECT_EQ(receipt.selectionFormula(), QStringLiteral("{customer.c_number} = 120"));
        EXPECT_EQ(receipt.formula(2), QStringLiteral("pRef='*CASH'"));
        ++n;
    }
    // One receipt for each of the two cases.
    EXPECT_EQ(w.printers.jobs().size(), 2u);
}

// "Receive Payment On Account" opens the payment window over the screen for the order on it.
TEST_F(OrderPaymentWiringTest, TheMenuEntryOpensThePaymentWindow)
{
    w.session->settings.paymentsAllowed = true;
    OrderHeader h;
    h.Order_Number = 1043;
    h.C_Number = 120;
    h.Order_Date = QDate(2024, 3, 15);
    // Stored before the recall dialog opens, and the only order there, so row 0 of its list is
    // 1043.
    OrderRepository(w.main()).create(h);
    common::WindowRegistry registry;
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    QAction* pay = window.entry(QStringLiteral("mnuPay"));
    EXPECT_FALSE(pay->isEnabled()); // no order yet
    w.ui.onDialog([](QObject& d) {
        auto& recall = dynamic_cast<OrderRecall&>(d);
        recall.DBList1->setCurrentRow(0);
        recall.Command1->click();
        return recall.result();
    });
    window.entry(QStringLiteral("mnuRecall"))->trigger();
    ASSERT_EQ(window.context().order.currentOrder, 1043);
    ASSERT_TRUE(pay->isEnabled());

    QString title, customer;
    QWidget* over = nullptr;
    // References are enough here, unlike in payCash: trigger() runs the handler while these locals
    // still exist.
    w.ui.onDialog([&](QObject& d) {
        auto& payment = dynamic_cast<AR_PaymentOrders&>(d);
        title = payment.windowTitle();
        customer = payment.Label1->text();
        over = payment.parentWidget();
        return 0;
    });
    pay->trigger();
    EXPECT_EQ(title, QStringLiteral("Order Entry:  Receive Payment"));
    EXPECT_EQ(customer, QStringLiteral("CORNER MARKET"));
    EXPECT_EQ(over, &window);
    // The handler returned without clicking OK, so merely opening the window must not post a
    // credit. The seeded entry is of type 'I' and is not counted.
    EXPECT_EQ(field(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE AR_Type = 'C'")), 0);
}

} // namespace
} // namespace kx::orderscreen
