/*
 * Checks the direct billing order picker through its widgets, against orders, customers and
 * invoices inserted into the test database. The list is filled while the dialog is built, so the
 * rows must be inserted before it. Selecting a row fills the labels, and the pick button turns
 * that row into the choice the caller reads back as order and customer numbers.
 */
#include "po_fixture.h"
#include "purchasing/ui/OrderRecallPO.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

TEST(DirectBilling, WithNoOrderOnlyCancelIsLeft)
{
    test::POWorld w;
    OrderRecallPO dialog(*w.session);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PO - Direct Billing"));
    EXPECT_EQ(dialog.DBList1->count(), 0);
    EXPECT_FALSE(dialog.Command1->isEnabled());
    EXPECT_FALSE(dialog.Command3->isEnabled());
    // choose() creates its own dialog, so the handler that clicks Cancel has to be registered
    // before the call. With nothing picked, choose() gives a result that tests as false.
    w.ui.onDialog([](QObject& d) {
        static_cast<OrderRecallPO&>(d).Command2->click();
        return 0;
    });
    EXPECT_FALSE(OrderRecallPO::choose(*w.session));
}

TEST(DirectBilling, AnInvoicedOrderIsMarkedAndCanBePicked)
{
    test::POWorld w;
    test::addCustomer(w.main(), 7, QStringLiteral("ZETA MART"));
    test::addCustomer(w.main(), 8, QStringLiteral("CORNER MARKET"));
    test::addOrder(w.main(), 1042, 7,
                   {{QStringLiteral("Invoice_Number"), 5001},
                    {QStringLiteral("Order_Date"), QStringLiteral("2024-03-15")},
                    {QStringLiteral("S_Number"), 3},
                    {QStringLiteral("S_Name"), QStringLiteral("PAT")}});
    test::addOrder(w.main(), 1043, 8, {{QStringLiteral("Invoice_Number"), 0}});
    w.main().insert(QStringLiteral("Invoices"),
                    {{QStringLiteral("Invoice_Number"), 5001},
                     {QStringLiteral("Invoice_Date"), QStringLiteral("2024-03-16")},
                     {QStringLiteral("Invoice_Total"), 12.5}});
    OrderRecallPO dialog(*w.session);
    ASSERT_EQ(dialog.DBList1->count(), 2);
    // The trailing asterisk comes from a non-zero invoice number: 5001 on order 1042, against 0 on
    // 1043.
    EXPECT_EQ(dialog.DBList1->item(0)->text(), QStringLiteral("1042 : ZETA MART *"));
    EXPECT_EQ(dialog.DBList1->item(1)->text(), QStringLiteral("1043 : CORNER MARKET "));
    EXPECT_EQ(dialog.DBList1->currentRow(), 1);
    dialog.Command3->click(); // by customer
    EXPECT_EQ(dialog.DBList1->item(0)->text(), QStringLiteral("1043 : CORNER MARKET "));
    // Sorting by customer puts CORNER MARKET before ZETA MART, so order 1042 moves from row 0 to
    // row 1.
    dialog.DBList1->setCurrentRow(1);
    EXPECT_EQ(dialog.lblSalesman->text(), QStringLiteral("3 - PAT"));
    EXPECT_EQ(dialog.lblOrderDate->text(), QStringLiteral("03/15/2024"));
    EXPECT_EQ(dialog.lblInvoiceDate->text(), QStringLiteral("03/16/2024"));
    EXPECT_EQ(dialog.lblInvoiceAmount->text(), QStringLiteral("$12.50"));
    dialog.Command1->click();
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->order, 1042);
    EXPECT_EQ(dialog.choice()->customer, 7);
}

} // namespace
} // namespace kx
