#pragma once

#include "filings/other_tax_reports.h"
#include "platform/report.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Other Tax Reporting (Original - 5 OTP Levels)": the other-tax reports of a period by level and
// state tax code under the five-level model, printed through the definition the report list names,
// or the export file when the definition names an export.
class frmOtherTaxReports : public QDialog
{
    Q_OBJECT
public:
    explicit frmOtherTaxReports(Session& session, QWidget* parent = nullptr);

    // What "OK" would work with, the controls as they stand.
    OtherTaxChoice choice() const;
    const OtherTaxLists& lists() const { return m_lists; }
    void runReportsWith(ReportRunner runner) { m_runner = std::move(runner); }

    QLabel* Label1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void loadTaxCodes(OtherTaxScope scope);
    void reportChosen();
    void ok();

    Session& m_session;
    OtherTaxLists m_lists;
    report::ReportControl m_report;
    ReportRunner m_runner;
};

} // namespace kx::filings
