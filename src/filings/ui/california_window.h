/*
 * Declares a dialog that holds its setup and the outcome of its latest run, both open to callers
 * by reference.
 */
#pragma once

#include "filings/california_report.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The California cigarette tax filing: the period and OK write the receipt and disbursement
// schedules into one file.
class frmSpecialReportsCA : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsCA(Session& session, QWidget* parent = nullptr);

    const pact::CaliforniaSetup& setup() const { return m_setup; }
    // Default-constructed until the first run; a held reference shows the new outcome after the
    // next one.
    const pact::RunOutcome& lastRun() const { return m_last; }

    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void run();

    // Held by reference, so the session must outlive the dialog.
    Session& m_session;
    pact::CaliforniaSetup m_setup;
    pact::RunOutcome m_last;
    // Empty until the constructor has made the widgets it is built on.
    std::optional<pact::StatusFrame> m_status;
};

} // namespace kx::filings
