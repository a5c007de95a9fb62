#pragma once

#include "items/quick_grid_jobs.h"
#include "items/ui/variant_grid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kx::items
{

// "Quick Inventory Maintenance - MSA / NACS Reporting Fields": the items' manufacturer reporting
// fields, typed over cell by cell or set on the selected rows at once through the batch panel.
class Q_InvMaintMSA : public VariantGrid
{
    Q_OBJECT
public:
    explicit Q_InvMaintMSA(Session& session, QWidget* parent = nullptr);

    // The last code each picker answered; emptied before it opens.
    QString msaCode, nacsCode;

    void selectAll();
    void lookupMsaCode();
    void lookupNacsCode();
    // "Update": the ticked fields into every selected row, after the panel's checks and a question.
    void updateSelected();
    // The panel as it stands: a value for each ticked field.
    ReportingFieldsEntry panelEntry() const;

    QMenu* mnuTools = nullptr;
    QAction *mnuHideColumns = nullptr, *mnuUnhideColumns = nullptr;
    QPushButton* Command3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr;
    QComboBox *cboProject = nullptr, *Combo3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;

private:
    void buildPanel();
};

} // namespace kx::items
