#include "filings/ui/newyork_windows.h"

#include "filings/ui/frmSpecialReportsJENKINS.h"
#include "filings/ui/frmSpecialReportsNYS.h"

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
