#include "customers/ui/customer_windows.h"

#include "customers/ui/CustMain.h"
#include "customers/ui/customerSet.h"

namespace kx::customers
{

using common::AfterWindow;

void registerCustomerWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    const common::WindowRegistry::Handler customers = [&registry](QWidget* parent, Session& session) {
        CustMain window(session, &registry, parent);
        if (session.settings.lockCustomerKeyFields) window.lockKeyFields();
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("CustMain"), customers);
    const common::WindowRegistry::Handler taxCodes = [](QWidget* parent, Session& session) {
        customerSet window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("customerSet"), taxCodes);
    registry.add(QStringLiteral("mnuTaxC"), taxCodes);
    registerReportAndEquipmentWindows(registry);
}

} // namespace kx::customers
