#include "manufacturers/ui/manufacturer_windows.h"

#include "manufacturers/ui/Tracking_Razezezu_TOB.h"

namespace kx::manufacturers
{

void registerManufacturerWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("Tracking_Razezezu_TOB"), common::showModal<Tracking_Razezezu_TOB>);
}

} // namespace kx::manufacturers
