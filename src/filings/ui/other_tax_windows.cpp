#include "filings/ui/other_tax_windows.h"

#include "filings/ui/frmOtherTaxReports.h"

namespace kx::filings
{

void registerOtherTaxWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuOther"), [](QWidget* parent, Session& session) {
        if (session.settings.otpTaxModel == 2) {
            session.interaction().message(
                QStringLiteral("The Expanded OTP reports are not available in this version yet."),
                QStringLiteral("Other Tax Reports"));
            return common::AfterWindow::Nothing;
        }
        return common::showModal<frmOtherTaxReports>(parent, session);
    });
}

} // namespace kx::filings
