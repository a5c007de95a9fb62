#include "manufacturers/ui/manufacturer_windows.h"

#include "manufacturers/ui/Tracking.h"
#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"

#include <memory>

namespace kx::manufacturers
{

namespace
{

// A window that shows the program chosen: a dialog given the program's text, with nothing to give back.
template <typename Window, typename Make>
void addProgramWindow(common::WindowRegistry& registry, const QString& name, Make make)
{
    registry.addDialog<QString, bool>(
        name, [make](QWidget* parent, Session& session, const QString& programText) -> std::optional<bool> {
            const std::unique_ptr<Window> window = make(parent, session, programText);
            session.interaction().exec(*window);
            return std::nullopt;
        });
}

} // namespace

void registerManufacturerWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("Tracking_Razezezu_TOB"), common::showModal<Tracking_Razezezu_TOB>);
    addProgramWindow<Tracking>(registry, QStringLiteral("Tracking"),
                               [](QWidget* parent, Session& session, const QString& programText) {
                                   return std::make_unique<Tracking>(session, programText, parent);
                               });
    addProgramWindow<Tracking_Razezezu>(
        registry, QStringLiteral("Tracking_Razezezu"),
        [&registry](QWidget* parent, Session& session, const QString& programText) {
            return std::make_unique<Tracking_Razezezu>(session, &registry, parent, programText);
        });
}

} // namespace kx::manufacturers
