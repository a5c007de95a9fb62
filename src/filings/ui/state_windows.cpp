/*
 * Registers the state filing windows, each under a key spelled like its class name. Nothing is
 * built here: the registry receives a showModal instantiation for each class, to be called when a
 * window is opened. A new state window needs its header included above and one more line below.
 */
#include "filings/ui/state_windows.h"

#include "filings/ui/alabama_window.h"
#include "filings/ui/california_window.h"
#include "filings/ui/florida_window.h"
#include "filings/ui/massachusetts_window.h"
#include "filings/ui/ohio_window.h"
#include "filings/ui/nevada_window.h"
#include "filings/ui/oklahoma_window.h"
#include "filings/ui/texas_window.h"
#include "filings/ui/pact_iowa_window.h"
#include "filings/ui/pact_south_carolina_window.h"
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
    // The constructors of the Iowa, Ohio, Oklahoma and South Carolina windows use this same text
    // as object name, so a rename has to touch both places.
    registry.add(QStringLiteral("frmSpecialReports_PACT_IA"), common::showModal<frmSpecialReports_PACT_IA>);
    // Declared by way of pact_south_carolina_window.h, whose class derives from this one.
    registry.add(QStringLiteral("frmSpecialReportsTenn"), common::showModal<frmSpecialReportsTenn>);
    registry.add(QStringLiteral("frmSpecialReports_PACT_SC"), common::showModal<frmSpecialReports_PACT_SC>);
    registry.add(QStringLiteral("frmSpecialReportsCA"), common::showModal<frmSpecialReportsCA>);
}

} // namespace kx::filings
