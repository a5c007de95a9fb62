#pragma once

#include "filings/pact/other_tax_export.h"
#include "filings/pact/other_tax_reports.h"
#include "reportengine/report.h"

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
    // The class-of-trade variant has no "Credits Only", no export and no PACT presets; its class-of-trade
    // list stays hidden.
    enum class Variant { FiveLevel, ClassOfTrade };
    explicit frmOtherTaxReports(Session& session, QWidget* parent = nullptr,
                                Variant variant = Variant::FiveLevel);

    // What "OK" would work with, the controls as they stand.
    OtherTaxChoice choice() const;
    const OtherTaxLists& lists() const { return m_lists; }
    void runReportsWith(ReportRunner runner) { m_runner = std::move(runner); }
    // The export's output file comes from the file dialog unless a stand-in names it.
    void chooseExportFileWith(ExportFileChooser chooser) { m_chooser = std::move(chooser); }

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
    QComboBox* Combo9 = nullptr; // the class-of-trade variant's
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void loadTaxCodes(OtherTaxScope scope);
    void reportChosen();
    void ok();
    void exportFile(const QString& format);
    std::optional<QString> exportFileDialog();

    Session& m_session;
    Variant m_variant;
    OtherTaxLists m_lists;
    report::ReportControl m_report;
    ReportRunner m_runner;
    ExportFileChooser m_chooser;
    std::map<long, QString> m_stateTaxCodeText;
};

// "Other Tax Reporting": the five-level window without credits, exports or PACT presets, with a hidden
// class-of-trade list.
class frmOtherTaxReports2 : public frmOtherTaxReports
{
    Q_OBJECT
public:
    explicit frmOtherTaxReports2(Session& session, QWidget* parent = nullptr);
};

} // namespace kx::filings
