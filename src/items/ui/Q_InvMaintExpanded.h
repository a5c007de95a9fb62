#pragma once

#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx::items
{

// "Quick Inventory Maintenance - EXPANDED PRICES": the items that have an expanded-price row, with
// price levels 1 to 4 and 10 to 19 and the costs typed over side by side. Only the class rule and
// the price-change date apply; each cell is written at once to its own table.
class Q_InvMaintExpanded : public QDialog
{
    Q_OBJECT
public:
    explicit Q_InvMaintExpanded(Session& session, QWidget* parent = nullptr);

    bool fromMain = false;
    QuickGridSelection selection;
    // Where the record selection is found; without it "Select Category/Class" only re-reads.
    void setRegistry(const common::WindowRegistry* registry) { m_registry = registry; }

    void selectCategoryClass();
    void refreshData();
    void clearSelections();

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *cmdOK = nullptr;
    QGroupBox* fraSort = nullptr;
    QRadioButton *optNumber = nullptr, *optAlpha = nullptr;
    QLabel *Text9 = nullptr, *Label2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QuickGridModel* data1 = nullptr;

    void done(int result) override;

private:
    void build();

    Session& m_session;
    const common::WindowRegistry* m_registry = nullptr;
};

} // namespace kx::items
