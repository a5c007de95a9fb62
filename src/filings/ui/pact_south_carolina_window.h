#pragma once

#include "filings/ui/tennessee_window.h"

namespace kx::filings
{

// The South Carolina PACT window: the Tennessee window under its own caption. It reads the Tennessee
// set-up and writes the Tennessee files under their Tennessee names.
class frmSpecialReports_PACT_SC : public frmSpecialReportsTenn
{
    Q_OBJECT
public:
    explicit frmSpecialReports_PACT_SC(Session& session, QWidget* parent = nullptr)
        : frmSpecialReportsTenn(session, parent, QStringLiteral("frmSpecialReports_PACT_SC"),
                                QStringLiteral("PACT ACT - State of South Carolina"))
    {
    }
};

} // namespace kx::filings
