#pragma once

#include "reportengine/report.h"
#include "reports/comparative_reports.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kx::reports
{

// "Comparative Reporting": the posted invoices of a span of months of one year against those of a
// span of another, for every salesperson or one, through the comparison report. It stays open after
// a run and keeps nothing once closed.
class compareSelect : public QDialog
{
    Q_OBJECT
public:
    explicit compareSelect(Session& session, QWidget* parent = nullptr);

    // "Process": the comparison of the chosen periods, run; the window stays open.
    void process();
    Comparison comparison() const;

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr,
              *Combo6 = nullptr, *Combo7 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    report::ReportControl& CrystalReport1() { return m_report; }

private:
    std::optional<long> salesperson() const;

    Session& m_session;
    report::ReportControl m_report;
};

} // namespace kx::reports
