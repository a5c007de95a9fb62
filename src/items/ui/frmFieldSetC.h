#pragma once

#include "common/ui/window_registry.h"
#include "items/field_dup_customer.h"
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

// "Customer Field Duplication": sets delivery, finance, tax and status fields of every customer that
// meets the conditions, after a confirmation, keeping a roll-back set first. The customer file is held
// from load until the first confirmed run.
class frmFieldSetC : public QDialog
{
    Q_OBJECT
public:
    // `registry` opens the customer area's tax-code screen; without one its menu entry is disabled.
    frmFieldSetC(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr);

    CustomerSetRun setRun() const;
    bool holdsCustomerFile() const { return m_hold.held(); }

    // "Where These Conditions Are Met"
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLineEdit *Text2 = nullptr, *Text4 = nullptr;
    // "Set These Fields", in CustomerRow order: a No/Yes or letter list, or a box.
    std::array<QCheckBox*, customerRowCount> Check1{};
    std::array<QWidget*, customerRowCount> value{};
    QLabel *Label4 = nullptr, *Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;
    QAction *mnuRestore = nullptr, *mnuTax = nullptr;

private:
    void load();
    void stateChosen();
    void resetCombo();
    void okClicked();
    void showProgress(const QString& text, long long count);

    Session& m_session;
    const common::WindowRegistry* m_registry;
    bool m_rollbackOn = false;
    bool m_byState = false; // the expanded tax tables: counties and cities of the chosen state
    db::RecordLock m_hold;
    common::CodeList m_salespeople, m_states, m_counties, m_cities, m_taxCodes;
};

} // namespace kx::items
