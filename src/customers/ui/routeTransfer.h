#pragma once

#include "customers/route_stock.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Inventory: Transfer Route Inventory": pending transfer lines of one salesperson's truck, typed or
// scanned item by item or loaded from the truck's route sales, and their posting onto the truck.
class routeTransfer : public QDialog
{
    Q_OBJECT
public:
    explicit routeTransfer(Session& session, QWidget* parent = nullptr);

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr; // "Select Salesperson/Route"
    QLineEdit* Text1 = nullptr;      // item number, UPC or description
    QPushButton* Command2 = nullptr; // "&OK"
    QLabel* lblAutoScan = nullptr;
    QLabel *lblItem = nullptr, *lblDescription = nullptr, *lblSize = nullptr, *lblUnit = nullptr;
    QLineEdit* Text2 = nullptr;                           // quantity
    QPushButton *Command3 = nullptr, *Command4 = nullptr; // "Add", "Cancel"
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr; // post, new route, exit
    QAction *mnuExit = nullptr, *mnuEdit = nullptr, *mnuDelete = nullptr, *mnuPrintCurrent = nullptr,
            *mnuPrintAll = nullptr, *mnuClear = nullptr, *mnuTools = nullptr, *mnuLoad = nullptr,
            *mnuAutoScan = nullptr;

    int salesperson() const { return m_salesperson; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseSalesperson();
    void startupTransfer();
    void findItem();
    void getNum(const QString& code);
    void showItem(const TransferItem& item);
    void addQuantity();
    void addLine(std::int32_t item, const TransferQuantity& q);
    void resetItem();
    void loadFromSales();
    void deleteSelected();
    void clearEntries();
    void resetSalesman();
    void printPending(int which);
    void post();
    void reloadGrid();
    void cellEdited(int row, int column);
    void setEntering(bool entering);
    QString entryText() const;

    Session& m_session;
    std::vector<SalespersonEntry> m_entries;
    int m_salesperson = 0;
    std::int32_t m_lastLine = 0;
    std::optional<TransferItem> m_item;                            // on show
    std::vector<std::pair<std::int32_t, std::int32_t>> m_gridKeys; // item and line of each grid row
    bool m_filling = false;
};

} // namespace kx::customers
