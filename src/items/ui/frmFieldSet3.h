#pragma once

#include "items/field_dup_misc.h"
#include "items/ui/field_dup_screen.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Inventory Field Duplication - Miscellaneous": sets pack, size, category, class, tax, location, vendor
// and message fields of every item that meets the conditions, after the selection display and a
// confirmation, keeping a roll-back set first.
class frmFieldSet3 : public QDialog
{
    Q_OBJECT
public:
    frmFieldSet3(Session& session, QWidget* parent = nullptr);

    MiscSetRun setRun() const;
    bool holdsItemFile() const { return m_hold.held(); }

    DupConditionBoxes conditions;
    QLineEdit *Text7 = nullptr, *txtLocation = nullptr; // "Section = ", "Location = "
    // "Set These Fields": one check box per MiscRow; the value control is a box or a list.
    std::array<QCheckBox*, miscRowCount> Check1{};
    std::array<QWidget*, miscRowCount> value{};
    QComboBox* Combo8 = nullptr;  // "Taxable:" True/False, without the prepaid-tax option
    QComboBox* Combo12 = nullptr; // "Taxable:" S/A/N, with it
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label40 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QAction* mnuRestore = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();
    void displaySelections();
    bool showSelection(bool displayOnly);
    void showProgress(const QString& text, long long count);
    QString listRefusal() const;

    Session& m_session;
    bool m_rollbackOn = false;
    db::RecordLock m_hold; // from load to the display's OK
    std::map<QLineEdit*, DupBox> m_leaveRules;
    std::map<QLineEdit*, MiscRow> m_valueRules;
    std::map<MiscRow, common::CodeList> m_codes; // the lists whose entries carry a stored code
};

} // namespace kx::items
