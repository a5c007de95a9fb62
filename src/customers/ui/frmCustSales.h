#pragma once

#include "session/session.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::customers
{

// "Customer Sales History": a customer's sales, cost and profit per category for the month or the year
// to date. Writes nothing.
class frmCustSales : public QDialog
{
    Q_OBJECT
public:
    frmCustSales(Session& session, long customer, const QString& name, QWidget* parent = nullptr);

    QLabel* Label6 = nullptr;
    QRadioButton *Option2 = nullptr, *Option3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void reread();

    Session& m_session;
    long m_customer;
};

} // namespace kx::customers
