#pragma once

#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace kx::items
{

// A reduced quick maintenance window over one of the variant grids: the selection only through the
// record selection ("Select Category/Class"), its sorts, clearing the grid's selection and closing.
// Each committed cell passes the grid's own rules and is written at once to its own table.
class VariantGrid : public QDialog
{
    Q_OBJECT
public:
    // `mode` is the record selection's `fromWhere` for this grid.
    VariantGrid(Session& session, const QuickGridVariant& grid, const QString& mode, QWidget* parent = nullptr);

    bool fromMain = false;
    QuickGridSelection selection;
    // Where the record selection is found; without it "Select Category/Class" only re-reads.
    void setRegistry(const common::WindowRegistry* registry) { m_registry = registry; }

    void selectCategoryClass();
    // Reads the rows under the chosen sort; requery() reads them again in the order they came.
    void refreshData();
    void requery();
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

protected:
    // The settings' column flags (Text06), by this grid's positions.
    void applyColumnFlags();
    // Another sort option; "by Column Select" sorts by the first selected column and re-sorts as soon
    // as a column is selected.
    void addSort(QRadioButton* option, QuickGridSort sort);
    // Stores a cell still being typed in.
    void commitEditedCell();

    Session& m_session;
    QVBoxLayout* m_outer = nullptr;   // menu, command row, grid, notes row
    QHBoxLayout* m_commandRow = nullptr;
    QHBoxLayout* m_sortRow = nullptr; // inside fraSort

private:
    void build();
    std::optional<QuickGridSort> chosenSort() const;

    const QuickGridVariant& m_grid;
    QString m_mode;
    const common::WindowRegistry* m_registry = nullptr;
    std::vector<std::pair<QRadioButton*, QuickGridSort>> m_sorts;
    QString m_order;
    bool m_refreshing = false;
};

// "Quick Inventory Maintenance - EXPANDED PRICES": the items that have an expanded-price row, price
// levels 1 to 4 and 10 to 19 beside the costs.
class Q_InvMaintExpanded : public VariantGrid
{
    Q_OBJECT
public:
    explicit Q_InvMaintExpanded(Session& session, QWidget* parent = nullptr);
};

// "Quick Inventory Maintenance - ITEM MARKUP FIELDS": the six item markups and their percent flags.
class Q_InvMaintMU : public VariantGrid
{
    Q_OBJECT
public:
    explicit Q_InvMaintMU(Session& session, QWidget* parent = nullptr);
    // The rows are read once more as the window goes.
    void done(int result) override;
};

} // namespace kx::items
