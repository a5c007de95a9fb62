#include "purchasing/ui/purchasing_windows.h"

#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/receiveMetro.h"
#include "purchasing/ui/receiveOpticon.h"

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

    // The receive screens answer whether the file of the mode was written now; the openers read it
    // only then.
    registry.addDialog<QString, bool>(
        QStringLiteral("receiveMetro"),
        [&registry](QWidget* parent, Session& session, const QString& fromWhere) -> std::optional<bool> {
            return receiveMetro::receive(session, parent, fromWhere, &registry);
        });
    registry.addDialog<common::OpticonReceiveInput, bool>(
        QStringLiteral("receiveOpticon"),
        [&registry](QWidget* parent, Session& session, const common::OpticonReceiveInput& input)
            -> std::optional<bool> { return receiveOpticon::receive(session, parent, input, &registry); });
    // The main menu's UPC entries open the Metrologic screen whatever the workstation's handheld.
    for (const auto& [entry, mode] :
         {std::pair{"mnuUpUPC", "MAINUPC"}, std::pair{"mnuConf", "MAINUPCCONFIRM"}})
        registry.add(QString::fromLatin1(entry),
                     [&registry, mode = QString::fromLatin1(mode)](QWidget* parent, Session& session) {
                         receiveMetro::receive(session, parent, mode, &registry);
                         return common::AfterWindow::Nothing;
                     });
}

} // namespace kx::purchasing
