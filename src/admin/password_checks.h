#pragma once

#include "session/session.h"

#include <optional>

namespace kx::admin
{

// The site's own manager password from the data folder's "mgr.inf": the first field of its first
// line (up to a comma, quotes removed), the password itself or its salted hash (an Argon2id hash in
// quotes: its limits are written with commas). nullopt without the file; an empty file gives an empty
// password, which no entry matches.
std::optional<QString> siteManagerPassword(const QString& dataFolder);

// The manager password test: the site's password (letter case counting) or the installation's
// managerPassword.
bool managerPasswordAccepted(Settings& s, const std::optional<QString>& sitePassword,
                             const QString& entry);

// "Authorization" OK: "sales" unlocks the salesperson's sales figures with salesEditUnlockCode, any
// other opener asks for a manager. Says why an entry is refused; true when the window may close.
bool authorizationAccepted(Session& session, const QString& fromWhere,
                           const std::optional<QString>& sitePassword, const QString& entry);
// "Manager Override" OK: the manager password test, and "Manager Override Successful" when it holds.
bool managerOverrideAccepted(Session& session, const std::optional<QString>& sitePassword,
                             const QString& entry);

// The support password box's answer: what was typed, trimmed.
inline QString supportPasswordEntry(const QString& typed)
{
    return typed.trimmed();
}
// An opener's test of that answer against the support password.
bool supportPasswordAccepted(Settings& s, const QString& entered);

// Who may change the installation's codes. With sign-on security on, a signed-on super administrator
// and nobody else; with it off nobody signs on, and whoever gives the support password may.
enum class CodeChangeGuard { Open, SupportPassword, Closed };
CodeChangeGuard installationCodesGuard(const Settings& s);

} // namespace kx::admin
