#pragma once

#include "customers/route_stock.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::customers
{

// "Salesman / Route Inventory Maintenance": the stock on one truck or on all, each item's restock
// level on its truck, and the route stock listing and valuation.
class routeInv : public QDialog
{
    Q_OBJECT
public:
    explicit routeInv(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;  // by salesperson, by item
    QPushButton *Command1 = nullptr, *Command2 = nullptr; // "Refresh", "Exit"
    QTableWidget* DBGrid1 = nullptr;
    QAction *mnuListing = nullptr, *mnuValuation = nullptr;

    void reLoad();

private:
    void levelEdited(int row, int column);
    void printReport(const QString& file);
    int chosenSalesperson() const;

    Session& m_session;
    std::vector<db::Row> m_rows;
    bool m_filling = false;
};

} // namespace kx::customers
