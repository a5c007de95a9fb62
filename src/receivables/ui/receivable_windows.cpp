#include "receivables/ui/receivable_windows.h"

#include "receivables/ui/AcctRec.h"

namespace kx::receivables
{

using common::AfterWindow;

void registerReceivableWindows(common::WindowRegistry& registry)
{
    // The receivables screen; the windows of other areas that its entries open are registered as
    // "AcctRec/<name>".
    registry.add(QStringLiteral("AcctRec"), [&registry](QWidget* parent, Session& session) {
        AcctRec window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::receivables
