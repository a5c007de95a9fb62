#include "admin/ui/admin_windows.h"

#include "admin/ui/About.h"
#include "admin/ui/Distrib.h"
#include "admin/permission_list.h"
#include "admin/support_utilities.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/frmTrouble.h"
#include "admin/ui/supportUtil.h"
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

// The support utilities: the window, then the tool it handed over. The tools of other areas open
// through the registry once their areas register them.
AfterWindow showSupport(const common::WindowRegistry& registry, QWidget* parent, Session& session)
{
    supportUtil window(session, &registry, parent);
    session.interaction().exec(window);
    const SupportDispatch tool = supportDispatch(session.settings, window.supportApp, window.supportPW);
    switch (tool.kind) {
    case SupportDispatch::Kind::Nothing: break;
    case SupportDispatch::Kind::PermissionList: askCreatePermissionList(session); break;
    case SupportDispatch::Kind::Window:
        // A tool that offers the backup choice is told whether the password opened it.
        if (const auto withChoice = registry.dialog<bool, bool>(tool.target)) {
            withChoice(parent, session, tool.backupChoice);
            break;
        }
        if (const auto handler = registry.handler(tool.target)) return handler(parent, session);
        break;
    case SupportDispatch::Kind::LaunchProgram:
        if (launchSupport(session, tool.target)) return AfterWindow::CloseProgram;
        break;
    }
    return AfterWindow::Nothing;
}
} // namespace

void registerAdminWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuUsers"), showModal<users>);
    registry.add(QStringLiteral("mnuWorkSetup"), showModal<workstation>);
    registry.add(QStringLiteral("mnuAbout"), showModal<About>);
    registry.add(QStringLiteral("mnuTrouble"), showModal<frmTrouble>);
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("mnuSupport"), [&registry](QWidget* parent, Session& session) {
        return showSupport(registry, parent, session);
    });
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
