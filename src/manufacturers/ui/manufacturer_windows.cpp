#include "manufacturers/ui/manufacturer_windows.h"

#include "manufacturers/ui/Tracking.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"

namespace kx::manufacturers
{

void registerManufacturerWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("Tracking_Razezezu_TOB"), common::showModal<Tracking_Razezezu_TOB>);
    registry.addDialog<QString, common::AfterWindow>(
        QStringLiteral("Tracking"),
        [](QWidget* parent, Session& session, const QString& program) -> std::optional<common::AfterWindow> {
            Tracking window(session, program, parent);
            session.interaction().exec(window);
            return common::AfterWindow::Nothing;
        });
}

} // namespace kx::manufacturers
