#include "purchasing/ui/purchasing_windows.h"

#include "purchasing/ui/frmPOEntry.h"

namespace kx::purchasing
{

void registerPurchasingWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("frmPOEntry"), [&registry](QWidget* parent, Session& session) {
        frmPOEntry window(session, &registry, parent);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::purchasing
