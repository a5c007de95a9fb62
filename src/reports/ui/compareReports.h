#pragma once

#include "reportengine/report.h"
#include "session/session.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kx::reports
{

// "Compare Reports": two periods of this year or the two before and a list of reports, the item and
// the category sales comparison. "Print" prints the chosen comparison or, with "Create Export File",
// writes its rows as a CSV file in the data folder; with "Select A Report" still chosen it does nothing.
class compareReports : public QDialog
{
    Q_OBJECT
public:
    explicit compareReports(Session& session, QWidget* parent = nullptr);

    void print();

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    report::ReportControl& CrystalReport1() { return m_report; }

private:
    Session& m_session;
    report::ReportControl m_report;
};

} // namespace kx::reports
