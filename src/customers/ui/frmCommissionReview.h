#pragma once

#include "customers/commission.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Commission Review / Suspend": the work rows of the running commission run that are not paid,
// suspended or restored by selection before the report prints.
class frmCommissionReview : public QDialog
{
    Q_OBJECT
public:
    frmCommissionReview(Session& session, db::Database& commission, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command1 = nullptr;

private:
    void reread();
    void changeStatus(int status);

    Session& m_session;
    db::Database& m_commission;
    std::vector<ReviewRow> m_rows;
};

} // namespace kx::customers
