#pragma once

#include "session/session.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kx::accounting
{

// "SET QB_BILL FIELDS  FROM UPDATED PO (For Compare)": the bills from a start date on take their
// posted order's category amounts as compare fields, from the grid's current row to the end of the
// list, and the differences are listed.
class qbBillSetFromPO : public QDialog
{
    Q_OBJECT
public:
    qbBillSetFromPO(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;

private:
    void refresh();
    void update();

    Session& m_session;
    std::vector<std::int32_t> m_references; // the listed bills, in list order
    int m_current = 0;                      // the list's current row; the list's end after an update
};

} // namespace kx::accounting
