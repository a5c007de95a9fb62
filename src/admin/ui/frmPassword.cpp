#include "admin/ui/frmPassword.h"

#include "admin/password_checks.h"

namespace kx::admin
{

frmPassword::frmPassword(Session& session, QWidget* parent)
    : PasswordWindow(session, QStringLiteral("frmPassword"), QStringLiteral("Authorization"), 10, parent)
{
}

bool frmPassword::accepts(const QString& entry)
{
    m_accepted = authorizationAccepted(m_session, fromWhere, m_sitePassword, entry);
    return m_accepted;
}

} // namespace kx::admin
