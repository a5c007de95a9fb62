#pragma once

#include "filings/tennessee_report.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The Tennessee retail accountability file for a period; with "Other Reports" > "Create W2W Export
// File" ticked, OK writes the W2W export instead.
class frmSpecialReportsTenn : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsTenn(Session& session, QWidget* parent = nullptr);

    const pact::TennesseeSetup& setup() const { return m_setup; }
    const pact::RunOutcome& lastRun() const { return m_last; }

    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOther = nullptr;
    QAction* mnuExport = nullptr;

protected:
    // The same window under another caption and name (the South Carolina copy).
    frmSpecialReportsTenn(Session& session, QWidget* parent, const QString& name, const QString& caption);

private:
    void run();

    Session& m_session;
    pact::TennesseeSetup m_setup;
    pact::RunOutcome m_last;
    std::optional<pact::StatusFrame> m_status;
};

} // namespace kx::filings
