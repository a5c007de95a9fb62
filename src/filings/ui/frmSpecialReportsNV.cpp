/*
 * Builds the Nevada report window from the shared state window layout and runs the chosen report.
 * The constructor copies the laid-out controls into the public members, and run() takes the period
 * and the report type from them and hands both to goNevada() with the state kept in m_state.
 */
#include "filings/ui/frmSpecialReportsNV.h"

#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::filings
{

frmSpecialReportsNV::frmSpecialReportsNV(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsNV"));
    const StateWindowControls c = layOutStateWindow(*this, QStringLiteral("NEVADA Cigarette Reporting"),
                                                    nevadaReportTypes(), QStringLiteral("&GO"));
    Frame1 = c.Frame1;
    Label1 = c.Label1;
    Text1 = c.Text1;
    Label2 = c.Label2;
    Text2 = c.Text2;
    Label6 = c.Label6;
    Combo1 = c.Combo1;
    Label5 = c.Label5;
    Command3 = c.Command3;
    Command2 = c.Command2;
    mnuOpt = c.mnuOpt;
    mnuDetail = c.mnuDetail; // neither run writes a detail log
    // Needs Label5 to be assigned first, and run() uses m_status without testing it.
    m_status.emplace(Label5);
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
}

void frmSpecialReportsNV::run()
{
    const auto period = takePeriod(m_session.interaction(), Text1, Text2);
    if (!period) return;
    // The index becomes the NevadaReport value directly, so the order of nevadaReportTypes() must
    // match the enum.
    const int type = Combo1->currentIndex();
    if (type < 0) return;
    bool codesMissing = false;
    goNevada(m_session, m_state, static_cast<NevadaReport>(type), *period, codesMissing, m_status->text());
    if (codesMissing) Command3->setEnabled(false);
}

} // namespace kx::filings
