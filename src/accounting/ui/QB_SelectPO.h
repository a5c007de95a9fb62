#pragma once

#include "session/session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::accounting
{

// "QB Select Updated PO": posted purchase orders listed by vendor and/or number; "OK" makes the bill of
// the chosen one from its amounts as posted. The window stays open for the next order.
class QB_SelectPO : public QDialog
{
    Q_OBJECT
public:
    QB_SelectPO(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;

private:
    void getPO();
    void ok();

    Session& m_session;
};

} // namespace kx::accounting
