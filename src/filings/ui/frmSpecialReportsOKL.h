/*
 * Declares the window for the Oklahoma report, which keeps its OklahomaState for as long as it is
 * open and lets callers read it.
 */
#pragma once

#include "filings/oklahoma_report.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The Oklahoma tobacco report: the period and "GO" write the report file.
class frmSpecialReportsOKL : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsOKL(Session& session, QWidget* parent = nullptr);

    // Refers to the window's own member, so the reference must not be kept beyond the window's
    // life.
    const OklahomaState& state() const { return m_state; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction* mnuDetail = nullptr;

private:
    void run();

    // Held by reference: the session has to outlive the window.
    Session& m_session;
    OklahomaState m_state;
    // Starts empty and must be given a value before it is dereferenced.
    std::optional<StatusLabel> m_status;
};

} // namespace kx::filings
