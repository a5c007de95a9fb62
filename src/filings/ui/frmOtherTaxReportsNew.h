#pragma once

#include "filings/pact/other_tax_expanded.h"
#include "reportengine/report.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Other Tax Reporting (Expanded OTP)": the other-tax reports of a period by other-tobacco type and
// state, county and city tax code under the expanded model, printed through the definition the report
// list names.
class frmOtherTaxReportsNew : public QDialog
{
    Q_OBJECT
public:
    explicit frmOtherTaxReportsNew(Session& session, QWidget* parent = nullptr);

    ExpandedChoice choice() const;
    void runReportsWith(ReportRunner runner) { m_runner = std::move(runner); }

    QLabel* Label1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo9 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuClear = nullptr;

private:
    void stateChosen();
    void ok();

    Session& m_session;
    report::ReportControl m_report;
    ReportRunner m_runner;
};

} // namespace kx::filings
