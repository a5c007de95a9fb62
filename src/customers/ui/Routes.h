#pragma once

#include "customers/routes.h"
#include "session/session.h"

#include <QDialog>
#include <set>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Route Definitions": the delivery routes, changed and deleted in the grid and added below it, and
// the renumbering of the stops of the route in the grid's current row.
class Routes : public QDialog
{
    Q_OBJECT
public:
    explicit Routes(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr; // add
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame2 = nullptr; // resequence
    QComboBox* Combo1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void reread();
    void add();
    void resequence();
    void cellChanged(int row, int column);
    void removeSelected(const std::set<int>& rows);

    Session& m_session;
    std::vector<RouteEntry> m_routes; // one per grid row, as read
    bool m_filling = false;
};

} // namespace kx::customers
