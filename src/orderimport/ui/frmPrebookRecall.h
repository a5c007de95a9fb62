#pragma once

#include "orderimport/prebook_recall.h"
#include "session/session.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::orderimport
{

// "Prebook Recall / Edit / Delete": every pre-book, sorted four ways; read-only until "Change", then
// the changeable cells are saved as they are left; "Delete" takes the pending ones among the rows
// passed over or selected.
class frmPrebookRecall : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrebookRecall(Session& session, QWidget* parent = nullptr);

    void setData();
    void change();       // Command4
    void deleteChosen(); // Command2

    QTableWidget* DBGrid1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command4 = nullptr;

private:
    void rowChanged(int row);
    void cellChanged(int row, int column);

    Session& m_session;
    std::vector<db::Row> m_rows;
    bool m_changeable = false;
    bool m_filling = false;
};

} // namespace kx::orderimport
