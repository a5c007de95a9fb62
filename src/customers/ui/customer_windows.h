#pragma once

#include "common/ui/window_registry.h"
#include "session/session.h"

namespace kx::customers
{

// The handler of a window that needs nothing but the session: shown modally, nothing read back.
template <typename Window> common::AfterWindow showModal(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return common::AfterWindow::Nothing;
}

// The customer windows: those the main menu opens (the customer screen behind "&Customers", the tax
// codes by city and state, the quick customer grid, the classes of trade), the customer screen's own
// (bill-to, category flags) and the customer and class selection lists of the report screens.
void registerCustomerWindows(common::WindowRegistry& registry);

// The routes, delivery charges and delivery types from the main menu, the order routes from the order
// screen and the route confirmation of a new order.
void registerRouteWindows(common::WindowRegistry& registry);

// The salesperson window from the main menu, the customer sales window of the customer screen, the
// salesperson picker of the record selection and the support tools of the sales history.
void registerSalespeopleWindows(common::WindowRegistry& registry);

// The customer reports window and the equipment windows.
void registerReportAndEquipmentWindows(common::WindowRegistry& registry);

} // namespace kx::customers
