#include "filings/ui/state_windows.h"

#include "filings/ui/frmSpecialReportsAL.h"
#include "filings/ui/frmSpecialReportsCA.h"
#include "filings/ui/frmSpecialReportsFL.h"
#include "filings/ui/frmSpecialReportsMA.h"
#include "filings/ui/frmSpecialReportsOH.h"
#include "filings/ui/frmSpecialReportsNV.h"
#include "filings/ui/frmSpecialReportsOKL.h"
#include "filings/ui/frmSpecialReportsTX.h"
#include "filings/ui/frmSpecialReports_PACT_IA.h"
#include "filings/ui/frmSpecialReports_PACT_SC.h"
#include "session/session.h"

namespace kx::filings
{

void registerStateWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmSpecialReportsFL"), common::showModal<frmSpecialReportsFL>);
    registry.add(QStringLiteral("frmSpecialReportsTX"), common::showModal<frmSpecialReportsTX>);
    registry.add(QStringLiteral("frmSpecialReportsOH"), common::showModal<frmSpecialReportsOH>);
    registry.add(QStringLiteral("frmSpecialReportsMA"), common::showModal<frmSpecialReportsMA>);
    registry.add(QStringLiteral("frmSpecialReportsOKL"), common::showModal<frmSpecialReportsOKL>);
    registry.add(QStringLiteral("frmSpecialReportsNV"), common::showModal<frmSpecialReportsNV>);
    registry.add(QStringLiteral("frmSpecialReportsAL"), common::showModal<frmSpecialReportsAL>);
    registry.add(QStringLiteral("frmSpecialReports_PACT_IA"), common::showModal<frmSpecialReports_PACT_IA>);
    registry.add(QStringLiteral("frmSpecialReportsTenn"), common::showModal<frmSpecialReportsTenn>);
    registry.add(QStringLiteral("frmSpecialReports_PACT_SC"), common::showModal<frmSpecialReports_PACT_SC>);
    registry.add(QStringLiteral("frmSpecialReportsCA"), common::showModal<frmSpecialReportsCA>);
}

} // namespace kx::filings
