/*
 * Builds the Nevada window on the shared state report window and, for each run, turns the two date
 * boxes and the chosen report type into one goNevada() call, whose notes are then listed.
 */
#include "filings/ui/nevada_window.h"

#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::filings
{

frmSpecialReportsNV::frmSpecialReportsNV(Session& session, QWidget* parent)
    : pact::StateReportWindow(session, parent, QStringLiteral("frmSpecialReportsNV"),
                              QStringLiteral("NEVADA Cigarette Reporting"), pact::nevadaReportTypes(),
                              QStringLiteral("&GO"))
{
    // "Create Detail Log" has no action: neither run writes a detail log.
}

void frmSpecialReportsNV::run()
{
    const auto period = pact::takePeriod(m_session.interaction(), Text1, Text2);
    if (!period) return;
    const int type = Combo1->currentIndex();
    // An empty list gives -1, which must not reach the cast below; that cast needs list positions
    // to match the NevadaReport values.
    if (type < 0) return;
    bool codesMissing = false;
    const pact::RunOutcome outcome = pact::goNevada(m_session, m_state, static_cast<pact::NevadaReport>(type),
                                                    *period, codesMissing, m_status.text());
    if (codesMissing) Command3->setEnabled(false);
    pact::listNotes(m_session, outcome.notes);
}

} // namespace kx::filings
