/*
 * Supplies the Oklahoma captions and the run step to the shared state report window, whose GO
 * button calls run().
 */
#include "filings/ui/oklahoma_window.h"

#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::filings
{

frmSpecialReportsOKL::frmSpecialReportsOKL(Session& session, QWidget* parent)
    : pact::StateReportWindow(session, parent, QStringLiteral("frmSpecialReportsOKL"),
                              QStringLiteral("OKLAHOMA Tobacco Reporting"),
                              {QStringLiteral("CIGARETTE STICKS REPORT")}, QStringLiteral("&GO"))
{
    // "Create Detail Log" has no action: the Oklahoma run writes no detail log.
}

void frmSpecialReportsOKL::run()
{
    const auto period = pact::takePeriod(m_session.interaction(), Text1, Text2);
    // No period means no run; takePeriod has already put the focus on the box it reported as bad.
    if (!period) return;
    // The run finishes before its notes are listed, and m_state carries over to the next GO in the
    // same window.
    pact::listNotes(m_session, pact::goOklahoma(m_session, m_state, *period, m_status.text()).notes);
}

} // namespace kx::filings
