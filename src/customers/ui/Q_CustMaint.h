#pragma once

#include "customers/quick_customer_grid.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx::customers
{

// "Quick Customer Maintenance": the customers as a grid, edited in place. The View menu chooses all,
// active or inactive customers; the sort options order them by name, salesperson or a selected
// column; F9 hides the selected columns until the window is opened again.
class Q_CustMaint : public QDialog
{
    Q_OBJECT
public:
    explicit Q_CustMaint(Session& session, QWidget* parent = nullptr);

    bool fromMain = false;

    // Reads the customers again with the chosen view and sort.
    void refreshData();
    // The sort fields of the chosen option ("C_Name", "C_Salesman, C_Name", "C_Truck, C_Name").
    QString sortFields() const;
    void hideSelectedColumns();

    QMenuBar* menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuView = nullptr;
    QAction *mnuFileExit = nullptr, *mnuAll = nullptr, *mnuActive = nullptr, *mnuInactive = nullptr,
            *mnuHideCol = nullptr;
    QTableView* DBGrid1 = nullptr;
    QuickCustomerModel* data1 = nullptr;
    QGroupBox* fraSort = nullptr;
    QRadioButton *optAlpha = nullptr, *optNumber = nullptr, *Option5 = nullptr;
    QPushButton* cmdOK = nullptr;

    void done(int result) override;

private:
    void build();
    void chooseView(QAction* entry);
    std::vector<int> selectedColumns() const;

    Session& m_session;
    CustomerView m_view = CustomerView::All;
    bool m_refreshing = false;
};

} // namespace kx::customers
