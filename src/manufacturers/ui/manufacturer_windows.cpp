#include "manufacturers/ui/manufacturer_windows.h"

#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"

namespace kx::manufacturers
{

void registerManufacturerWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("Tracking_Razezezu_TOB"), common::showModal<Tracking_Razezezu_TOB>);
    registry.addDialog<QString, bool>(
        QStringLiteral("Tracking_Razezezu"),
        [&registry](QWidget* parent, Session& session, const QString& programText) -> std::optional<bool> {
            Tracking_Razezezu window(session, &registry, parent, programText);
            session.interaction().exec(window);
            return std::nullopt;
        });
}

} // namespace kx::manufacturers
