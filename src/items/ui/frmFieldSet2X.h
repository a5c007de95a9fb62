#pragma once

#include "items/field_dup_markup.h"
#include "items/ui/field_dup_screen.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Inventory Field Duplication - Expanded Prices": sets prices 1 to 4 and the expanded prices 10 to 19
// of every item that meets the conditions. It keeps no roll-back set.
class frmFieldSet2X : public QDialog
{
    Q_OBJECT
public:
    frmFieldSet2X(Session& session, QWidget* parent = nullptr);

    ExpandedSetRun setRun() const;

    std::array<QCheckBox*, expandedRowCount> Check1{};
    std::array<QLineEdit*, expandedRowCount> Text1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction* mnuAdjust = nullptr;
    DupConditionBoxes conditions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();

    Session& m_session;
    std::map<QLineEdit*, DupBox> m_leaveRules;
};

} // namespace kx::items
