/*
 * Ties the names of the route windows to the handlers that open them. registerRouteWindows adds
 * each name to the registry, and a handler runs later, when its window is asked for. Most windows
 * open through the showModal template, while routeConfirm has a handler of its own, since it takes
 * a value from its opener and hands one back.
 */
#include "customers/ui/DeliveryTypes.h"
#include "customers/ui/Routes.h"
#include "customers/ui/customer_windows.h"
#include "customers/ui/deliveryCharge.h"
#include "customers/ui/routeConfirm.h"
#include "customers/ui/routeInv.h"
#include "customers/ui/routeModify.h"
#include "customers/ui/routeSet.h"
#include "customers/ui/routeTransfer.h"
#include "customers/ui/routeUpdateFile2.h"

namespace kx::customers
{

using common::AfterWindow;

namespace
{
// The new-order customer selection lends its strRouteConfirm property: the customer's route going in,
// the chosen one coming out. Closed without "O&K", the window leaves it as it was.
AfterWindow confirmRouteOfOpener(QWidget* parent, Session& session)
{
    // Without a parent, or with the property unset, the window starts from an empty route.
    const char* const property = "strRouteConfirm";
    const QString route = parent ? parent->property(property).toString() : QString();
    const auto chosen = confirmRoute(parent, session, route);
    // The result travels through the property alone, as the return value is the same whether or
    // not a route was chosen.
    if (chosen && parent) parent->setProperty(property, *chosen);
    return AfterWindow::Nothing;
}
} // namespace

void registerRouteWindows(common::WindowRegistry& registry)
{
    for (const char* name : {"Routes", "mnuRoutes"})
        registry.add(QString::fromLatin1(name), showModal<Routes>);
    for (const char* name : {"deliveryCharge", "mnuDelCharge"})
        registry.add(QString::fromLatin1(name), showModal<deliveryCharge>);
    for (const char* name : {"DeliveryTypes", "mnuDelType"})
        registry.add(QString::fromLatin1(name), showModal<DeliveryTypes>);
    registry.add(QStringLiteral("routeModify"), showModal<routeModify>);
    for (const char* name : {"routeTransfer", "mnuRCreate"})
        registry.add(QString::fromLatin1(name), showModal<routeTransfer>);
    for (const char* name : {"routeInv", "mnuRReport"})
        registry.add(QString::fromLatin1(name), showModal<routeInv>);
    for (const char* name : {"routeUpdateFile2", "mnuCRU"})
        registry.add(QString::fromLatin1(name), showModal<routeUpdateFile2>);
    registry.add(QStringLiteral("routeSet"), showModal<routeSet>);
    registry.add(QStringLiteral("routeConfirm"), confirmRouteOfOpener);
}

} // namespace kx::customers
