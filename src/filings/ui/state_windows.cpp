#include "filings/ui/state_windows.h"

#include "filings/ui/frmSpecialReportsFL.h"
#include "filings/ui/frmSpecialReportsMA.h"
#include "filings/ui/frmSpecialReportsOH.h"
#include "filings/ui/frmSpecialReportsTX.h"
#include "session/session.h"

namespace kx::filings
{

void registerStateWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmSpecialReportsFL"), common::showModal<frmSpecialReportsFL>);
    registry.add(QStringLiteral("frmSpecialReportsTX"), common::showModal<frmSpecialReportsTX>);
    registry.add(QStringLiteral("frmSpecialReportsOH"), common::showModal<frmSpecialReportsOH>);
    registry.add(QStringLiteral("frmSpecialReportsMA"), common::showModal<frmSpecialReportsMA>);
}

} // namespace kx::filings
