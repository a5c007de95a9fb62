#pragma once

#include "customers/routes.h"
#include "session/session.h"

#include <QDialog>
#include <set>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Delivery Charges": the break points invoicing applies, kept in the grid (the last, empty row adds
// one; Delete removes the selected rows), and the default charge for every account with "SET".
class deliveryCharge : public QDialog
{
    Q_OBJECT
public:
    explicit deliveryCharge(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr; // "Code 0 = $$ Amount"
    QLineEdit* Text1 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;

private:
    void reread();
    void cellChanged(int row);
    void removeSelected(const std::set<int>& rows);

    Session& m_session;
    std::vector<DeliveryChargeRow> m_rows; // as read, one per grid row before the empty one
    bool m_filling = false;
};

} // namespace kx::customers
