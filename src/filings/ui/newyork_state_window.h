#pragma once

#include "filings/newyork/newyork_schedules.h"
#include "filings/newyork/newyork_window_data.h"
#include "filings/ui/newyork_file_window.h"
#include "reportengine/report.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::filings
{

// "Special (Custom) Reports", the New York reports window. It opens on its file panel, which writes
// the monthly New York cigarette sales file; "Other Reports" turns it to its report panel for the
// rest of its life: the report list with the user's own reports, the selections and the reporting
// period of the Schedule F file.
class frmSpecialReportsNYS : public NySalesFileWindow
{
    Q_OBJECT
public:
    explicit frmSpecialReportsNYS(Session& session, QWidget* parent = nullptr);

    const std::vector<UserReport>& userReports() const { return m_userReports; }
    const ScheduleFInfo& scheduleFInfo() const { return m_scheduleF; }
    NyTaxLevel taxLevel() const;
    // What "Print Report" would print with the report panel as it stands.
    NyScheduleChoice scheduleChoice() const;
    // Prints go to the window's report control unless a stand-in takes them.
    void runReportsWith(ReportRunner runner) { m_runner = std::move(runner); }
    const report::ReportControl& reportControl() const { return m_report; }

    QPushButton* Command1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text6 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo7 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text3 = nullptr;

private:
    void loadTaxCode(NyTaxLevel level);
    void reportChosen(int position);
    void periodChosen(int position);
    void printReport();
    void writeScheduleF();

    std::vector<UserReport> m_userReports;
    ScheduleFInfo m_scheduleF;
    report::ReportControl m_report;
    ReportRunner m_runner;
};

} // namespace kx::filings
