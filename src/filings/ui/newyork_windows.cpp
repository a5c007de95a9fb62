/*
 * Puts two window openers into the registry under string keys; the New York window has its own
 * opener because a button must be enabled between construction and exec().
 */
#include "filings/ui/newyork_windows.h"

#include "filings/ui/jenkins_act_window.h"
#include "filings/ui/newyork_state_window.h"

#include <QPushButton>

namespace kx::filings
{

void registerNewYorkWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmSpecialReportsNYS"), [](QWidget* parent, Session& session) {
        frmSpecialReportsNYS window(session, parent);
        window.Command1->setEnabled(true);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("frmSpecialReportsJENKINS"), common::showModal<frmSpecialReportsJENKINS>);
}

} // namespace kx::filings
