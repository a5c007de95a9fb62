#include "items/ui/item_windows.h"

#include "items/ui/InvMaint.h"
#include "items/ui/ItemAdd.h"

namespace kx::items
{

using common::AfterWindow;

void registerItemWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    auto showItems = [&registry](QWidget* parent, Session& session) {
        InvMaint window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("InvMaint"), showItems);
    registry.add(QStringLiteral("ItemAdd"), [](QWidget* parent, Session& session) {
        ItemAdd window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::items
