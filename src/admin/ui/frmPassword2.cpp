#include "admin/ui/frmPassword2.h"

#include "admin/password_checks.h"

namespace kx::admin
{

frmPassword2::frmPassword2(Session& session, QWidget* parent)
    : PasswordWindow(session, QStringLiteral("frmPassword2"), QStringLiteral("Manager Override"), 5, parent)
{
}

bool frmPassword2::accepts(const QString& entry)
{
    m_granted = managerOverrideAccepted(m_session, m_sitePassword, entry);
    return m_granted;
}

} // namespace kx::admin
