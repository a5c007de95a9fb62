#include "admin/ui/admin_windows.h"

#include "admin/distributor_info.h"
#include "admin/ui/About.h"
#include "admin/ui/Distrib.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/users.h"
#include "admin/ui/workstation.h"
#include "app/ui/MainMenu.h"

namespace kx::admin {

namespace {
template <typename Window> void showModal(app::MainMenu& main)
{
    Window window(main.session(), &main);
    main.session().interaction().exec(window);
}
} // namespace

void registerAdminWindows(app::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuUsers"), showModal<users>);
    registry.add(QStringLiteral("mnuWorkSetup"), showModal<workstation>);
    registry.add(QStringLiteral("mnuAbout"), showModal<About>);
    registry.add(QStringLiteral("mnuSetupOptions"), [](app::MainMenu& main) {
        showModal<frmOptions>(main);
        // The process-wide settings were read at start-up and are not read again.
        main.session().interaction().message(
            QStringLiteral("You must exit and restart the application for changes to take effect."),
            QStringLiteral("Change Options"), Buttons::Ok);
    });
    registry.add(QStringLiteral("mnuSetupDist"), [](app::MainMenu& main) {
        showModal<Distrib>(main);
        // The block is refreshed from the stored row; the distributor settings keep their start-up
        // values until the program starts again. A failure here never blocks the window's closing.
        try {
            const auto info = loadDistributorInfo(main.session().mainDb());
            if (!info) return;
            auto value = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
            main.showDistributorBlock(app::DistributorRow{value(info->name), value(info->addr1), value(info->addr2),
                                                          value(info->city), value(info->state), value(info->zip),
                                                          value(info->phone), value(info->logo)});
        } catch (const Error&) {
        }
    });
}

} // namespace kx::admin
