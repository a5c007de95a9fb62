#pragma once

#include "purchasing/direct_billing.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx::purchasing
{

// "PO - Direct Billing": picks the sales order a direct-ship PO is made for, from every order.
class OrderRecallPO : public QDialog
{
    Q_OBJECT
public:
    // The order picked with OK; nothing after Cancel or the close box.
    static std::optional<DirectBillingChoice> choose(Session& session, QWidget* parent = nullptr);

    explicit OrderRecallPO(Session& session, QWidget* parent = nullptr);
    std::optional<DirectBillingChoice> choice() const { return m_choice; }

    QListWidget* DBList1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr; // OK, Cancel, sort
    QLabel *lblOrder = nullptr, *lblCustomer = nullptr, *lblSalesman = nullptr, *lblOrderDate = nullptr,
           *lblInvoice = nullptr, *lblInvoiceDate = nullptr, *lblInvoiceAmount = nullptr;

private:
    void fill(bool byCustomer, bool lastRow);
    void showOrderInfo();

    Session& m_session;
    bool m_sortByOrder = true;
    std::vector<DirectBillingRow> m_rows;
    std::optional<DirectBillingChoice> m_choice;
};

} // namespace kx::purchasing
