#pragma once

#include "filings/nevada_report.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The Nevada cigarette reports CT-04 (sales) and CT-05 (receipts): the period, the report type and
// "GO" write the file. Without tax codes in the set-up "GO" stays off until the window is opened again.
class frmSpecialReportsNV : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsNV(Session& session, QWidget* parent = nullptr);

    const NevadaState& state() const { return m_state; }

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

    Session& m_session;
    NevadaState m_state;
    std::optional<StatusLabel> m_status;
};

} // namespace kx::filings
