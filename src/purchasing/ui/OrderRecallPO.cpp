/*
 * Runs a modal list of orders and hands back the order number and customer of the row accepted.
 * The list widget and m_rows are filled together in fill(), so a list row number indexes m_rows
 * directly. Each move to a row reads that order's details from the main database into the labels.
 * The sort button refills both in the other order, and m_choice stays empty until OK stores a row.
 */
#include "purchasing/ui/OrderRecallPO.h"

#include "platform/ui/named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

std::optional<DirectBillingChoice> OrderRecallPO::choose(Session& session, QWidget* parent)
{
    // The dialog lives for this one call; the choice is copied out before it is destroyed.
    OrderRecallPO dialog(session, parent);
    session.interaction().exec(dialog);
    return dialog.choice();
}

OrderRecallPO::OrderRecallPO(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("OrderRecallPO"));
    setWindowTitle(QStringLiteral("PO - Direct Billing"));
    DBList1 = named(new QListWidget(this), "DBList1");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command3 = named(new QPushButton(this), "Command3");
    auto* details = new QFormLayout;
    auto detail = [&](QLabel*& label, const char* name, const char* caption) {
        label = named(new QLabel(this), name);
        details->addRow(QString::fromLatin1(caption), label);
    };
    detail(lblOrder, "lblOrder", "Order Number:");
    detail(lblCustomer, "lblCustomer", "Customer Number:");
    detail(lblSalesman, "lblSalesman", "Salesman:");
    detail(lblOrderDate, "lblOrderDate", "Order Date:");
    detail(lblInvoice, "lblInvoice", "Invoice Number:");
    detail(lblInvoiceDate, "lblInvoiceDate", "Invoice Date:");
    detail(lblInvoiceAmount, "lblInvoiceAmount", "Invoice Amount:");
    auto* left = new QVBoxLayout;
    left->addWidget(DBList1);
    left->addWidget(new QLabel(QStringLiteral("* Indicates Invoiced Order"), this));
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(details);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command3, Command2})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // With no current row, OK does nothing and the dialog stays open. The choice is stored before
    // accept(), as choose() reads it once exec returns.
    connect(Command1, &QPushButton::clicked, this, [this] {
        const int row = DBList1->currentRow();
        if (row < 0 || row >= int(m_rows.size())) return;
        m_choice = DirectBillingChoice{m_rows[std::size_t(row)].order, m_rows[std::size_t(row)].customer};
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // m_sortByOrder tells the order now shown, so passing it as byCustomer flips the list: shown
    // by order number it is true, and fill(true) sorts by customer.
    connect(Command3, &QPushButton::clicked, this, [this] {
        fill(m_sortByOrder, false);
        DBList1->setFocus();
        showOrderInfo();
    });
    // A click on the row that is already current sends no currentRowChanged, so itemClicked is
    // connected too.
    connect(DBList1, &QListWidget::itemClicked, this, [this] { showOrderInfo(); });
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showOrderInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, Command1, &QPushButton::click);

    // This runs after the connections, so selecting the last row also fills the labels. A setting
    // of 1 opens by customer, any other value by order number.
    fill(session.settings.orderRecallSort == 1, true);
    const bool any = !m_rows.empty();
    Command1->setEnabled(any);
    Command3->setEnabled(any);
}

void OrderRecallPO::fill(bool byCustomer, bool lastRow)
{
    // The caption names the order the next press gives, not the one shown.
    m_sortByOrder = !byCustomer;
    Command3->setText(byCustomer ? QStringLiteral("&Sort by Order Number")
                                 : QStringLiteral("&Sort by Customer"));
    m_rows = directBillingOrders(m_session.mainDb(), byCustomer);
    DBList1->clear();
    for (const DirectBillingRow& r : m_rows)
        DBList1->addItem(r.Expr1);
    // With five rows, lastRow selects index 4; an empty list keeps no current row.
    if (!m_rows.empty()) DBList1->setCurrentRow(lastRow ? int(m_rows.size()) - 1 : 0);
}

void OrderRecallPO::showOrderInfo()
{
    const int row = DBList1->currentRow();
    // The current row is -1 while the list is empty; the labels then keep their text.
    if (row < 0 || row >= int(m_rows.size())) return;
    const DirectBillingDetails d = directBillingDetails(m_session.mainDb(), m_rows[std::size_t(row)].order);
    lblOrder->setText(d.order);
    lblCustomer->setText(d.customer);
    lblSalesman->setText(d.salesman);
    lblOrderDate->setText(d.orderDate);
    lblInvoice->setText(d.invoiceNumber);
    lblInvoiceDate->setText(d.invoiceDate);
    lblInvoiceAmount->setText(d.invoiceAmount);
}

} // namespace kx::purchasing
