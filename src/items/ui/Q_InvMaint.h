#pragma once

#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "items/quick_grid_jobs.h"
#include "session/session.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx::items
{

class frmFieldSet;

// "Quick Inventory Maintenance": the items as a grid of 56 fields, narrowed by the selection fields,
// sorted by sort number, description or a selected column, edited in place under the cell rules
// and, with "Activate Pricing Formula", re-priced by the formula boxes. The window reads its
// controls and hands them to the grid model, which checks, prices and saves.
class Q_InvMaint : public QDialog
{
    Q_OBJECT
public:
    explicit Q_InvMaint(Session& session, QWidget* parent = nullptr);
    ~Q_InvMaint() override;

    bool fromMain = false;
    // Where the promotion set-up and the label port are found; without it those entries stay off.
    void setRegistry(const common::WindowRegistry* registry);
    QuickGridSelection selection; // as the last refresh read it

    // Reads the selection fields (after clearing the description start), then the rows.
    void refreshRecords();
    // Reads the rows again for the current selection and sort.
    void refreshData();
    void hideSelectedColumns();
    void unhideAllColumns();
    void togglePricingColumns();
    void selectAllRecords();
    void clearSelections();
    void toggleFormulaPricing();
    // "&Delete Selected Records": one question for all, then each item's checks and its deletion.
    void deleteSelected();
    // "&Multiple Item Promotion Setup": the same markdown for every selected item.
    void multipleItemPromotion();
    // "All Displayed Items" / "Selected Items Only".
    void printShelfLabels(bool selectedOnly);
    // "Field Duplication Criteria": the dialog, made once and kept while the grid is open.
    frmFieldSet& fieldSet();
    // "Duplicate Fields to Current Row": the checked criteria into the current row's item.
    void duplicateFieldsToCurrentRow();

    QMenuBar* menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuTools = nullptr, *mnuOptions = nullptr, *mnuShelfLabels = nullptr;
    QAction *mnuExit = nullptr, *mnuActivate = nullptr, *mnuPromotion = nullptr, *mnuPricingColumns = nullptr,
            *mnuLabelsAll = nullptr, *mnuLabelsSelected = nullptr, *mnuHideColumns = nullptr,
            *mnuUnhideColumns = nullptr, *mnuSelectAll = nullptr, *mnuClearSelections = nullptr,
            *mnuHideFormulas = nullptr, *mnuViewFormulas = nullptr, *mnuFieldSet = nullptr,
            *mnuSetFields = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QLineEdit* Text10 = nullptr;
    QPushButton *Command1 = nullptr, *cmdDelete = nullptr, *cmdOK = nullptr;
    QRadioButton *optNumber = nullptr, *optAlpha = nullptr, *Option1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QuickGridModel* data1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // The formula boxes: Text1 price 1, Text2 retail 1, Text3 base cost, Text4 net cost, Text5 unit
    // price, Text6 to Text8 prices 2 to 4.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;

    void done(int result) override;

private:
    void build();
    void loadSelections();
    void getSelections();
    void showWeight();
    std::vector<int> selectedColumns() const;
    // The items of the selected rows, top to bottom.
    std::vector<std::int32_t> selectedItems() const;
    std::vector<ShelfLabelItem> labelItems(const std::vector<int>& rows) const;
    QuickGridPricing pricing() const;

    Session& m_session;
    const common::WindowRegistry* m_registry = nullptr;
    std::unique_ptr<frmFieldSet> m_fieldSet;
    std::optional<std::array<int, 31>> m_pricingColumns;
    std::shared_ptr<sheet::Sheet> m_sheet; // while formula pricing has been activated
    bool m_refreshing = false;
};

} // namespace kx::items
