#pragma once

#include "common/stock.h"
#include "common/ui/window_registry.h"
#include "reports/saved_selections.h"
#include "reports/ui/selection_screen.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
namespace common
{
class WindowRegistry;
}
} // namespace kx

namespace kx::reports
{

// "Data Selection", the newer record-selection screen of the report windows: a date range, vendor and
// vendor group, customer, salesman, sales category, price class, other-tax level, sort numbers, item
// flags, class of trade, state, route and the customer's tax codes. The report window keeps it while
// it is open, so the choices last from one showing to the next. The multiple-selection, saved-settings
// and sort-number windows open through the window registry, and their buttons stay disabled until one
// is registered.
class frmDataSel_new : public SelectionScreen
{
    Q_OBJECT
public:
    frmDataSel_new(Session& session, QWidget* parent = nullptr, const common::WindowRegistry* windows = nullptr);

    QRadioButton *OptAllRecords, *optSelect;
    QCheckBox *Check1, *Check2;
    QLineEdit *txtFromDate, *txtToDate, *txtFromSeq, *txtToSeq;
    QComboBox *Combo11, *Combo3, *Combo7, *Combo4, *Combo5, *Combo6, *Combo10;
    QGroupBox* Frame4 = nullptr;
    QRadioButton *Option4, *Option5, *Option6;
    QComboBox* Combo15 = nullptr;
    QPushButton *Command1, *Command2, *Command3, *cmdSeq, *cmdReturn;
    QLabel *Label18, *Label17, *Label6, *Label3;
    QComboBox *Combo9, *Combo1, *Combo8, *Combo12, *Combo13, *Combo14;
    QMenu* mnuOptions = nullptr;
    QAction *mnuScat, *mnuPCat, *mnuOT;

    // Set by the opener: the vendor-group frame may show.
    bool vendorGroupOK = false;
    // Set by the opener: the price-class field a saved price-class setting is written against
    // ("{cust_pricing.price_class}=" for the customer reports); empty: the item's price class.
    QString trackingSelectionSql;
    // Written by the saved-settings window: conditions loaded from saved files, their texts and the
    // file's name.
    QString loadScat, loadPcat, loadOTP, loadDisplaySC, loadDisplayPC, loadDisplayOTP, loadFileName;
    // The saved-settings window's kind ("sc", "pc", "ot").
    QString fromWhere;
    // The codes of the multiple selections, handed to the multiple-selection window and set from its
    // answer.
    common::SelectionFlags selectionFlags;

    ReportSelection selection() const override;
    // The six values "Return Using Selected Criteria" last wrote ("all" values until then).
    const ReportSelectionSettings& settings() const { return m_settings; }

    void allRecords();
    void selectSpecific();
    // Checks a date box as the focus leaves it; false (after the message) when it holds no date.
    bool checkDate(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void taxCodeChosen();
    void loadLocal(bool county);
    void resetCombo();
    void returnSelected();
    common::WindowRegistry::Dialog<common::MultipleSelectionRequest, common::CodeSet> multipleDialog() const;
    void multiple(QComboBox* list, common::MultipleKind kind);
    void savedSettings(int kind);
    common::WindowRegistry::Dialog<SavedSettingsRequest, LoadedSelection> savedSettingsDialog() const;
    void checkStoredFolder();
    bool hasWindow(const char* name) const;

    Session& m_session;
    const common::WindowRegistry* m_windows;
    ReportSelectionSettings m_settings;
};

} // namespace kx::reports
