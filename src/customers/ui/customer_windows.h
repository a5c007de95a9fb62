#pragma once

#include "common/ui/window_registry.h"

namespace kx::customers
{

// The customer windows: those the main menu opens (the customer screen behind "&Customers", the tax
// codes by city and state, the quick customer grid, the classes of trade), the customer screen's own
// (bill-to, category flags) and the customer and class selection lists of the report screens.
void registerCustomerWindows(common::WindowRegistry& registry);

// The customer reports window and the equipment windows.
void registerReportAndEquipmentWindows(common::WindowRegistry& registry);

} // namespace kx::customers
