#pragma once

#include "items/quick_grid.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx::items
{

// "Quick Inventory (On Hand) View": the selected items with on hand, pending and available, under
// the quick grid's selection fields, an item status list and its three sorts. Nothing is edited.
class Q_InvQtyMaint : public QDialog
{
    Q_OBJECT
public:
    explicit Q_InvQtyMaint(Session& session, QWidget* parent = nullptr);

    QuickGridSelection selection; // as the last refresh read it

    // Reads the selection fields (after clearing the description start), then the rows.
    void refreshRecords();
    void refreshData();
    void hideSelectedColumns();
    void unhideAllColumns();

    QMenuBar* menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuTools = nullptr;
    QAction *mnuExit = nullptr, *mnuHideColumns = nullptr, *mnuUnhideColumns = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLineEdit* Text10 = nullptr;
    QPushButton *Command1 = nullptr, *cmdOK = nullptr;
    QRadioButton *optNumber = nullptr, *optAlpha = nullptr, *Option1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QuickGridModel* data1 = nullptr;

private:
    void build();
    void showColumns();
    void loadSelections();
    void getSelections();
    std::vector<int> selectedColumns() const;

    Session& m_session;
    bool m_refreshing = false;
};

} // namespace kx::items
