#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

class TableGridModel;

// "Validation Fix - Inventory": every item's stock, broken units and average cost beside their history
// copy ("IH"), the discrepancies or all items; an item's purchase-order receipts; and the discrepancies
// set back from the copy.
class validationInv : public QDialog
{
    Q_OBJECT
public:
    explicit validationInv(Session& session, QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr; // "Descrepancies"
    QRadioButton* Option2 = nullptr; // "All Items"
    QPushButton* Command2 = nullptr; // "Refresh"
    QPushButton* Command3 = nullptr; // "View Receipts"
    QPushButton* Command4 = nullptr; // "Set Values From IH"
    QPushButton* Command1 = nullptr; // "Exit"
    QLabel* Label1 = nullptr;        // "Status:"
    QTableView* DBGrid1 = nullptr;

    TableGridModel& grid() { return *m_grid; }
    void loadItems();

private:
    void viewReceipts();
    void setFromHistory();

    Session& m_session;
    TableGridModel* m_grid = nullptr;
};

// "PO Receipts Log": the receipt rows of one item.
class validationInvPO : public QDialog
{
    Q_OBJECT
public:
    validationInvPO(Session& session, long item, const QString& description, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // "OK"
    TableGridModel& grid() { return *m_grid; }

private:
    TableGridModel* m_grid = nullptr;
};

} // namespace kx::maintenance
