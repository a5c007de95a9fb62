#pragma once

#include "customers/routes.h"
#include "session/session.h"

#include <QDialog>
#include <set>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Delivery Type Definitions": the delivery types, changed and deleted in the grid and added below it.
class DeliveryTypes : public QDialog
{
    Q_OBJECT
public:
    explicit DeliveryTypes(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton *Command3 = nullptr, *Command1 = nullptr;

private:
    void reread();
    void add();
    void cellChanged(int row, int column);
    void removeSelected(const std::set<int>& rows);

    Session& m_session;
    std::vector<DeliveryType> m_types; // one per grid row, as read
    bool m_filling = false;
};

} // namespace kx::customers
