/*
 * Registers the tax set-up's windows in the window registry, under window names and main-menu
 * entries, through one template that builds a window and runs it modally. The "mnuTaxCodes" entry
 * differs: its handler chooses between two windows when it runs, by the option in the session's
 * settings. taxCodesWindowAvailable applies the same test without opening anything, so the two
 * must change together.
 */
#include "taxes/ui/tax_windows.h"

#include "session/session.h"
#include "taxes/ui/OTP_Convert.h"
#include "taxes/ui/otherTaxes.h"
#include "taxes/ui/otherTaxesReports.h"
#include "taxes/ui/taxCodesNew.h"
#include "taxes/ui/taxcodes.h"

namespace kx::taxes
{

using common::AfterWindow;

namespace
{
// Window is built on the stack and destroyed on return, so exec has to finish before then.
template <typename Window> AfterWindow showModal(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

const QString legacyWindow = QStringLiteral("taxcodes");
} // namespace

bool taxCodesWindowAvailable(const common::WindowRegistry& registry, int otpTaxModel)
{
    return otpTaxModel == 2 || static_cast<bool>(registry.handler(legacyWindow));
}

void registerTaxWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("otherTaxes"), showModal<otherTaxes>);
    registry.add(QStringLiteral("mnuOT"), showModal<otherTaxes>);
    registry.add(QStringLiteral("otherTaxesReports"), showModal<otherTaxesReports>);
    registry.add(QStringLiteral("mnuOTDef"), showModal<otherTaxesReports>);
    registry.add(QStringLiteral("taxCodesNew"), showModal<taxCodesNew>);
    registry.add(legacyWindow, showModal<taxcodes>);
    registry.add(QStringLiteral("OTP_Convert"), showModal<OTP_Convert>);
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("mnuTaxCodes"), [&registry](QWidget* parent, Session& session) {
        if (session.settings.otpTaxModel == 2) return showModal<taxCodesNew>(parent, session);
        // Looked up on each call, so the handler registered at that moment is the one used.
        if (const auto legacy = registry.handler(legacyWindow)) return legacy(parent, session);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::taxes
