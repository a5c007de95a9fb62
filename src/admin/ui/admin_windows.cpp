#include "admin/ui/admin_windows.h"

#include "admin/ui/About.h"
#include "admin/ui/Distrib.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/receipt_lines.h"
#include "admin/ui/users.h"
#include "admin/ui/workstation.h"
#include "session/session.h"

namespace kx::admin {

using common::AfterWindow;

namespace {
template <typename Window> AfterWindow showModal(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}
} // namespace

void registerAdminWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuUsers"), showModal<users>);
    registry.add(QStringLiteral("mnuWorkSetup"), showModal<workstation>);
    registry.add(QStringLiteral("mnuAbout"), showModal<About>);
    registry.add(QStringLiteral("mnuReceiptLines"), showModal<receipt_lines>);
    registry.add(QStringLiteral("mnuSetupOptions"), [](QWidget* parent, Session& session) {
        showModal<frmOptions>(parent, session);
        // The process-wide settings were read at start-up and are not read again.
        session.interaction().message(
            QStringLiteral("You must exit and restart the application for changes to take effect."),
            QStringLiteral("Change Options"), Buttons::Ok);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("mnuSetupDist"), [](QWidget* parent, Session& session) {
        showModal<Distrib>(parent, session);
        return AfterWindow::DistributorChanged;
    });
}

} // namespace kx::admin
