#pragma once

#include "filings/oklahoma_report.h"
#include "filings/ui/pact_window_parts.h"

namespace kx::filings
{

// The Oklahoma tobacco report: the period and "GO" write the report file.
class frmSpecialReportsOKL : public pact::StateReportWindow
{
    Q_OBJECT
public:
    explicit frmSpecialReportsOKL(Session& session, QWidget* parent = nullptr);

    const pact::OklahomaState& state() const { return m_state; }

private:
    void run() override;

    pact::OklahomaState m_state;
};

} // namespace kx::filings
