/*
 * Opens the New York sales file window in its Jenkins form and exposes the inherited m_prefix as
 * Text3.
 */
#include "filings/ui/jenkins_act_window.h"

namespace kx::filings
{

frmSpecialReportsJENKINS::frmSpecialReportsJENKINS(Session& session, QWidget* parent)
    : NySalesFileWindow(session, NySalesWindow::Jenkins, parent)
{
    setObjectName(QStringLiteral("frmSpecialReportsJENKINS"));
    Text3 = m_prefix;
}

} // namespace kx::filings
