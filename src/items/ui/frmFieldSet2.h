#pragma once

#include "items/field_dup.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_run.h"
#include "items/ui/field_dup_screen.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::items
{

// "Inventory Field Duplication - Price": sets chosen prices and costs on every item that meets the
// conditions, or moves them by an amount or a percentage, after the selection display and a confirmation,
// keeping a roll-back set first.
class frmFieldSet2 : public QDialog
{
    Q_OBJECT
public:
    frmFieldSet2(Session& session, QWidget* parent = nullptr);

    // The conditions and the ticked rows as the run takes them.
    ItemSelection selection() const;
    PriceSetRun setRun() const;
    PriceAdjustRun adjustRun() const;
    bool holdsItemFile() const { return m_hold.held(); }
    bool rollbackOn() const { return m_rollbackOn; }

    // "Where These Conditions Are Met"
    QLineEdit *txtStartSeq = nullptr, *txtEndSeq = nullptr, *txtPack = nullptr, *txtPrice01 = nullptr,
              *txtRetail01 = nullptr, *txtDescription = nullptr;
    QComboBox *cboSalesCat = nullptr, *cboPriceClass = nullptr, *cboVendor = nullptr;
    // "SET These Fields": one check box and entry box per row, in PriceRow order.
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, priceRowCount> Check1{};
    std::array<QLineEdit*, priceRowCount> Text1{};
    QRadioButton *optUnitPrice = nullptr, *optUnitUpcharge = nullptr;
    // The ADJ frame, shown in ADJUST mode.
    QGroupBox *Frame3 = nullptr, *Frame4 = nullptr;
    QRadioButton *optAdjPct = nullptr, *optAdjDollar = nullptr, *optMarkup = nullptr, *optGP = nullptr;
    QLineEdit *txtAdjBefore = nullptr, *txtAdjAfter = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QAction *mnuAdjust = nullptr, *mnuRetailPack = nullptr, *mnuRoundUp = nullptr, *mnuReserved = nullptr,
            *mnuRestore = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();
    void displaySelections();
    bool showSelection(bool displayOnly);
    void setMode(bool adjust);
    void restoreFromRollback();
    void showProgress(const QString& text, long long count);
    bool isAdjust() const;
    QString refusal(bool forRun) const;

    Session& m_session;
    bool m_rollbackOn = false;
    DupConditionBoxes m_conditions;
    db::RecordLock m_hold; // the item file held against other mass updates, from load to the display's OK
    std::map<QLineEdit*, DupBox> m_leaveRules;
};

} // namespace kx::items
