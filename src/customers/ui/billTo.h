#pragma once

#include "customers/bill_to.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx::customers
{

// "Customer Bill To:": the customer's one bill-to address. Add is offered only while the customer
// has none; the typed address is stored when the window closes.
class billTo : public QDialog
{
    Q_OBJECT
public:
    billTo(Session& session, long customer, const QString& customerName, QWidget* parent = nullptr);

    QGroupBox *Frame2 = nullptr, *Frame1 = nullptr;
    std::array<QLineEdit*, 6> Text1{}; // name, c/o, address, city, state, zip
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    void done(int result) override;

private:
    void build();
    void showAddress(const std::optional<BillTo>& address);
    void add();
    void remove();

    Session& m_session;
    long m_customer;
    QString m_name;
    bool m_hasRow = false;
};

} // namespace kx::customers
