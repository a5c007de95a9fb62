#pragma once

#include "filings/nevada_report.h"
#include "filings/ui/pact_window_parts.h"

namespace kx::filings
{

// The Nevada cigarette reports CT-04 (sales) and CT-05 (receipts): the period, the report type and
// "GO" write the file. Without tax codes in the set-up "GO" stays off until the window is opened again.
class frmSpecialReportsNV : public pact::StateReportWindow
{
    Q_OBJECT
public:
    explicit frmSpecialReportsNV(Session& session, QWidget* parent = nullptr);

    const pact::NevadaState& state() const { return m_state; }

private:
    void run() override;

    pact::NevadaState m_state;
};

} // namespace kx::filings
