#pragma once

#include "db/db.h"
#include "session/session.h"

#include <QDialog>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kx::orderimport
{

// "Trade Show Template Manager": the entries of a show and vendor on the first page (six columns
// editable, rows deletable), the items to offer on the second, added with the offer of its frame.
class tradeShow : public QDialog
{
    Q_OBJECT
public:
    explicit tradeShow(Session& session, QWidget* parent = nullptr);

    bool getList();             // the template grid; false when no show is chosen
    void pageChanged(int page); // SSTab1_Click
    void getSelections();       // Command2_Click
    void selectAll();           // Command4_Click
    void addSelected();         // cmdAdd_Click
    void deleteSelectedEntries();
    void printReport(bool orderForm);

    QTabWidget* SSTab1 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr,
              *Combo6 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text10 = nullptr;
    QGroupBox *Frame3 = nullptr, *Frame6 = nullptr;
    QPushButton *cmdAdd = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr,
                *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QAction *mnuOrderForm = nullptr, *mnuTradeList = nullptr;

private:
    void cellChanged(int row, int column);
    std::int32_t chosenShow() const;
    std::int32_t chosenVendor() const;

    Session& m_session;
    std::vector<db::Row> m_entries;
    std::vector<db::Row> m_items;
    bool m_filling = false;
};

} // namespace kx::orderimport
