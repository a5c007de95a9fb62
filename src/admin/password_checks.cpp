/*
 * Decides whether a typed password is accepted and, for the authorization and override windows,
 * tells the user the outcome. A manager entry is tried against the site's own password, which the
 * caller reads with siteManagerPassword and passes in, and then against the installation's stored
 * hash. The settings are taken as changeable because a correct entry may renew an outdated hash in
 * them.
 */
#include "admin/password_checks.h"

#include "admin/installation_secrets.h"
#include "admin/password_hash.h"
#include "admin/user_table.h"
#include "platform/files.h"

namespace kx::admin
{

namespace
{
const QString kVerify = QStringLiteral("Verify Password");

// An empty entry is refused before anything is compared.
bool refusedAsEmpty(Interaction& ui, const QString& entry)
{
    if (!entry.isEmpty()) return false;
    ui.message(QStringLiteral("Invalid entry - Length = 0 characters"), kVerify, Buttons::Ok, Icon::None);
    return true;
}

void sayRefused(Interaction& ui)
{
    ui.message(QStringLiteral("Invalid password"), kVerify, Buttons::Ok, Icon::None);
}
} // namespace

std::optional<QString> siteManagerPassword(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, QStringLiteral("mgr.inf"));
    if (!path) return std::nullopt;
    QString text;
    try {
        text = files::readText(*path, dataFolder);
    } catch (const Error&) {
        return QString(); // unreadable: like an empty file, it opens nothing
    }
    // Only the first line counts, and the carriage return is dropped so that a Windows line ending
    // does not become part of the password. A first line of 1234,abc gives 1234.
    const QStringList items =
        files::commaItems(text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
    return items.isEmpty() ? QString() : items.first();
}

bool managerPasswordAccepted(Settings& s, const std::optional<QString>& sitePassword,
                             const QString& entry)
{
    // An empty site password is passed over, since the plain comparison below would otherwise
    // accept an empty entry.
    if (sitePassword && !sitePassword->isEmpty()) {
        // A hashed line may be made the way user passwords are (upper-cased first) or from the
        // password as it is typed.
        if (isSecretHash(*sitePassword)) {
            if (secretHashMatches(*sitePassword, entry) || secretHashMatches(*sitePassword, entry.toUpper()))
                return true;
        } else if (*sitePassword == entry) {
            return true;
        }
    }
    // The site's password is an addition, not a replacement: the installation's manager password
    // opens even where mgr.inf holds another.
    return secretMatches(s, Secret::ManagerPassword, entry);
}

bool authorizationAccepted(Session& session, const QString& fromWhere,
                           const std::optional<QString>& sitePassword, const QString& entry)
{
    Interaction& ui = session.interaction();
    if (refusedAsEmpty(ui, entry)) return false;
    // The two codes do not stand in for each other: for "sales" the manager password is refused,
    // and elsewhere the unlock code is.
    const bool accepted = fromWhere == QLatin1String("sales")
                              ? secretMatches(session.settings, Secret::SalesEditUnlockCode, entry)
                              : managerPasswordAccepted(session.settings, sitePassword, entry);
    if (!accepted) sayRefused(ui);
    return accepted;
}

bool managerOverrideAccepted(Session& session, const std::optional<QString>& sitePassword,
                             const QString& entry)
{
    Interaction& ui = session.interaction();
    if (refusedAsEmpty(ui, entry)) return false;
    if (!managerPasswordAccepted(session.settings, sitePassword, entry)) {
        sayRefused(ui);
        return false;
    }
    ui.message(QStringLiteral("Manager Override Successful"), QStringLiteral("Manager Override*"),
               Buttons::Ok, Icon::None);
    return true;
}

bool supportPasswordAccepted(Settings& s, const QString& entered)
{
    // Letter case does not count here, because secretMatches upper-cases this entry. Spaces do, so
    // the entry should come through supportPasswordEntry.
    return secretMatches(s, Secret::SupportPassword, entered);
}

CodeChangeGuard installationCodesGuard(const Settings& s)
{
    // The signed-on level is looked at only while security is on; with it off, even a high level
    // still leads to the support password.
    if (!s.securityOn) return CodeChangeGuard::SupportPassword;
    return s.signedOnSecurityLevel >= superAdministratorLevel ? CodeChangeGuard::Open
                                                              : CodeChangeGuard::Closed;
}

} // namespace kx::admin
