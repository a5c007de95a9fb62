#pragma once

#include "accounting/qb_bill_reports.h"
#include "session/session.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::accounting
{

// "Updated PO - QB Bills": with fromWhere "PO" the report of the posted purchase orders and their
// bills, otherwise ("QB") the three bill reports. It stays open after a print for the next one.
class PO_QB_Reports : public QDialog
{
    Q_OBJECT
public:
    PO_QB_Reports(Session& session, const QString& fromWhere, QWidget* parent = nullptr);

    const QString fromWhere;

    QGroupBox *Frame2 = nullptr, *Frame1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void print();

    Session& m_session;
};

} // namespace kx::accounting
