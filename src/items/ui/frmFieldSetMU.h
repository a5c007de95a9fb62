#pragma once

#include "items/field_dup_markup.h"
#include "items/ui/field_dup_screen.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Inventory Field Duplication - Item Level Markup Fields": sets the markup levels of every item that
// meets the conditions, or, with its calculation option, prices the items from their own levels.
class frmFieldSetMU : public QDialog
{
    Q_OBJECT
public:
    frmFieldSetMU(Session& session, QWidget* parent = nullptr);

    ItemSelection selection() const;
    MarkupSetRun setRun() const;
    bool holdsItemFile() const { return m_hold.held(); }

    QGroupBox *Frame2 = nullptr, *Frame7 = nullptr;
    std::array<QCheckBox*, markupLevelCount> Check1{};
    std::array<QLineEdit*, markupLevelCount> Text1{};
    std::array<QCheckBox*, markupLevelCount> chkPCT{};
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label7 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QAction *mnuIL = nullptr, *mnuRestore = nullptr;
    DupConditionBoxes conditions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();
    void displaySelections();
    bool calculating() const;
    QString refusal(bool forRun) const;
    void showProgress(QLabel* label, const QString& text, long long count);
    void runJob();

    Session& m_session;
    bool m_rollbackOn = false;
    db::RecordLock m_hold;
    std::map<QLineEdit*, DupBox> m_leaveRules;
};

} // namespace kx::items
