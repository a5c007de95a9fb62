/*
 * Registers the two menu entries for other tax reports, the first of which picks its window class
 * from a setting.
 */
#include "filings/ui/other_tax_windows.h"

#include "filings/ui/frmOtherTaxReports.h"
#include "filings/ui/frmOtherTaxReportsNew.h"

namespace kx::filings
{

void registerOtherTaxWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuOther"), [](QWidget* parent, Session& session) {
        // Tested inside the opener, so the setting is read at each opening and not once at
        // registration.
        if (session.settings.otpTaxModel == 2)
            return common::showModal<frmOtherTaxReportsNew>(parent, session);
        return common::showModal<frmOtherTaxReports>(parent, session);
    });
    registry.add(QStringLiteral("mnuOther2"), common::showModal<frmOtherTaxReports2>);
}

} // namespace kx::filings
