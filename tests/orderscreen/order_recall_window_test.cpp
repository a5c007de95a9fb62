#include "common/ui/window_registry.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "support/test_world.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

class OrderRecallWindowTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    common::WindowRegistry registry;

    void SetUp() override
    {
        w.session->settings.askChangeInvoiced = true;
        w.main().insert(
            QStringLiteral("Customer"),
            {{QStringLiteral("C_Number"), 5}, {QStringLiteral("C_Name"), QStringLiteral("CORNER MARKET")}});
        addOrder(1042, 5000);
        addOrder(1043, 0);
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 5000},
                                                     {QStringLiteral("Invoice_Date"), QDate(2024, 3, 15)},
                                                     {QStringLiteral("C_Number"), 5},
                                                     {QStringLiteral("Invoice_Order_Number"), 1042},
                                                     {QStringLiteral("Invoice_Type"), 0},
                                                     {QStringLiteral("Invoice_Total"), 75.0},
                                                     {QStringLiteral("AR_C_Number"), 5}});
        w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 1},
                                                             {QStringLiteral("Invoice_Number"), 5000},
                                                             {QStringLiteral("C_Number"), 5},
                                                             {QStringLiteral("AR_Date"), QDate(2024, 3, 15)},
                                                             {QStringLiteral("Amount"), 75.0},
                                                             {QStringLiteral("Applied"), 0}});
    }
    void addOrder(int order, int invoice)
    {
        OrderHeader h;
        h.Order_Number = order;
        h.C_Number = 5;
        h.Order_Date = QDate(2024, 3, 15);
        h.Invoice_Number = invoice;
        OrderRepository(w.main()).create(h);
    }
    // The recall dialog answers with what the body does to it.
    void onRecall(std::function<void(OrderRecall&)> body)
    {
        w.ui.onDialog([body](QObject& d) {
            auto& dialog = dynamic_cast<OrderRecall&>(d);
            body(dialog);
            return dialog.result();
        });
    }
};

TEST_F(OrderRecallWindowTest, RecallReopensTheInvoiceAndTheScreenKeepsTheOrderUntilItIsInvoicedAgain)
{
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    QAction* recall = window.entry(QStringLiteral("mnuRecall"));
    ASSERT_TRUE(recall->isEnabled());
    EXPECT_TRUE(window.controls().Command7->isEnabled());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuRecallConfirm"))->isEnabled()); // option 5104 is off

    QStringList listed;
    onRecall([&](OrderRecall& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Recall"));
        for (int i = 0; i < d.DBList1->count(); ++i)
            listed << d.DBList1->item(i)->text();
        d.DBList1->setCurrentRow(0);
        EXPECT_EQ(d.lblInvoiceAmount->text(), QStringLiteral("$75.00"));
        d.Command1->click();
    });
    w.ui.answer(Answer::Yes);
    recall->trigger();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1042 : CORNER MARKET *"),
                                   QStringLiteral("1043 : CORNER MARKET ")}));
    EXPECT_EQ(window.context().order.currentOrder, 1042);
    EXPECT_EQ(window.controls().CLabel[7]->text(), QStringLiteral("1042"));
    EXPECT_EQ(window.controls().CLabel[9]->text(), QStringLiteral("-1"));
    EXPECT_EQ(window.controls().CLabel[10]->text(), QStringLiteral("3/15/2024"));
    EXPECT_EQ(window.controls().Label1[4]->text(), QStringLiteral("Count: 0"));
    EXPECT_TRUE(window.controls().OInput->isEnabled());
    EXPECT_FALSE(window.layout().isVisible(QStringLiteral("FrameNoChanges")));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Change Invoice"));

    // The reopened invoice must be printed again before the screen lets go of the order.
    w.ui.clear();
    recall->trigger();
    window.clearScreen();
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made"));
    EXPECT_EQ(window.context().order.currentOrder, 1042);
}

TEST_F(OrderRecallWindowTest, ATypedNumberRoundsToTheOrderAndNoLeavesTheInvoicedOrderReadOnly)
{
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    onRecall([](OrderRecall& d) {
        d.switchMode();
        EXPECT_TRUE(d.Frame3->isVisibleTo(&d));
        EXPECT_EQ(d.Label9->text(), QStringLiteral("F5 : Select Order From List"));
        d.Text1->setText(QStringLiteral("1042.6"));
        d.Command1->click();
    });
    window.controls().Command7->click();
    EXPECT_EQ(window.context().order.currentOrder, 1043);
    EXPECT_EQ(window.controls().CLabel[9]->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.controls().OInput->isEnabled());

    onRecall([](OrderRecall& d) {
        d.switchMode();
        d.Text1->setText(QStringLiteral("1042"));
        d.Command1->click();
    });
    w.ui.clear();
    w.ui.answer(Answer::No);
    window.controls().Command7->click();
    EXPECT_EQ(window.context().order.currentOrder, 1042);
    EXPECT_TRUE(window.layout().isVisible(QStringLiteral("FrameNoChanges")));
    EXPECT_FALSE(window.controls().OInput->isEnabled());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuChangeLine"))->isEnabled());
    EXPECT_EQ(window.controls().CLabel[9]->text(), QStringLiteral("5000"));

    // Cancel leaves the screen cleared.
    onRecall([](OrderRecall& d) { d.Command2->click(); });
    window.controls().Command7->click();
    EXPECT_EQ(window.context().order.currentOrder, 0);
}

TEST_F(OrderRecallWindowTest, PrintPicklistPrintsTheRecalledOrdersPickListMarksItAndClearsTheScreen)
{
    w.setOnlyRow(QStringLiteral("Settings"),
                 {{QStringLiteral("Picklist_FileName"), QStringLiteral("Custom")}});
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    QAction* pick = window.entry(QStringLiteral("mnuPick"));
    EXPECT_FALSE(pick->isEnabled());
    onRecall([](OrderRecall& d) {
        d.switchMode();
        d.Text1->setText(QStringLiteral("1043"));
        d.Command1->click();
    });
    window.controls().Command7->click();
    ASSERT_EQ(window.context().order.currentOrder, 1043);
    ASSERT_TRUE(pick->isEnabled());
    w.printers.clearJobs();
    EXPECT_EQ(pick->shortcut(), QKeySequence(Qt::Key_F9));
    pick->trigger();
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs().at(0).documentName, QStringLiteral("Picklist 1043"));
    EXPECT_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT Picklist_Printed FROM Order_Header WHERE Order_Number = 1043"))
            .toInt(),
        -1);
    EXPECT_EQ(window.context().order.currentOrder, 0);
    EXPECT_FALSE(pick->isEnabled());
}

} // namespace
} // namespace kx::orderscreen
