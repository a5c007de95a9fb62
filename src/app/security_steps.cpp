#include "app/security_steps.h"

#include "admin/permissions.h"
#include "app/main_menu_elements.h"
#include "platform/files.h"

namespace kx::app
{

namespace
{
std::vector<admin::FormControl> mainMenuControls()
{
    std::vector<admin::FormControl> controls;
    for (const MainMenuElement& e : mainMenuElements()) {
        const admin::ControlKind kind = e.kind == ElementKind::Button ? admin::ControlKind::Button
                                        : e.kind == ElementKind::Menu ? admin::ControlKind::MenuEntry
                                                                      : admin::ControlKind::Other;
        controls.push_back({e.name, kind, e.caption, e.parent});
    }
    return controls;
}
} // namespace

void signOnAndLevels(Session& session, MenuState& menu, const Tolerate& tolerate)
{
    Settings& s = session.settings;
    if (!s.securityOn) {
        s.orderIdleTimeout = 0;
        return;
    }
    s.signedOnSecurityLevel = -3;
    tolerate([&] {
        if (session.signOnWindow) session.signOnWindow(session);
    });
    if (s.signedOnSecurityLevel < 0) s.lockItemFields = true;
    tolerate([&] { applyLevel(s.signedOnSecurityLevel, menu); });
}

void enablePriceFileEntries(const Settings& s, MenuState& menu)
{
    if (files::fileExists(s.dataFolder, QStringLiteral("getPrices.inf")))
        menu.enable(QStringLiteral("mnuUpdatePrice"), true);
    if (files::fileExists(s.dataFolder, QStringLiteral("createPrices.inf")))
        menu.enable(QStringLiteral("mnuCreatePrice"), true);
}

void resetLastPromotion(Settings& s)
{
    s.lastPromoNumber = 0;
    s.lastPromoBeginDate = QDate::currentDate();
    s.lastPromoEndDate = QDate::currentDate();
    s.lastPromoDescription.clear();
    s.lastPromoAmount = Currency();
    s.lastPromoCostAmount = Currency();
}

QStringList versionLockKeeps()
{
    return {
        QStringLiteral("mnuFile"),    QStringLiteral("mnuFileExit"),     QStringLiteral("mnuUtil"),
        QStringLiteral("mnuConfig"),  QStringLiteral("mnuSetupOptions"), QStringLiteral("mnuUpdateVersion"),
        QStringLiteral("mnuSupport"), QStringLiteral("mnuSetup"),        QStringLiteral("mnuWorkSetup")};
}

void versionCheck(Session& session, MenuState& menu)
{
    const Settings& s = session.settings;
    // The revision is not compared.
    if (KX_VERSION_MAJOR == s.dbVersionMajor && KX_VERSION_MINOR == s.dbVersionMinor) return;
    session.interaction().message(
        QStringLiteral("Application Version %1.%2 does not match Database Version %3.%4\r\n"
                       "Please update this Workstation to the Latest Version from Server")
            .arg(KX_VERSION_MAJOR)
            .arg(KX_VERSION_MINOR)
            .arg(s.dbVersionMajor)
            .arg(s.dbVersionMinor),
        QStringLiteral("Version Mismatch"), Buttons::Ok, Icon::None);
    menu.locks.push_back(versionLockKeeps());
}

void applyLastRestrictions(Session& session, MenuState& menu, const Tolerate& tolerate)
{
    const Settings& s = session.settings;
    if (admin::permissionsApply(s)) {
        tolerate([&] {
            for (const admin::PermissionEffect& e :
                 admin::setFormPermissions(session, QStringLiteral("MainMenu"), mainMenuControls()))
                if (e.kind == admin::PermissionEffect::Disable) menu.enable(e.name, false);
        });
        menu.enable(QStringLiteral("mnuSetupOptions"), false);
    }
    if (s.markupFlags.isEmpty()) menu.enable(QStringLiteral("mnuMU"), false);
    if (!s.taxCodesMenu) menu.enable(QStringLiteral("mnuTaxC"), false);
}

} // namespace kx::app
