#pragma once

#include "common/ui/window_registry.h"

namespace kx::customers
{

// The customer windows the main menu opens: the customer screen (button "&Customers") and the
// tax codes by city and state.
void registerCustomerWindows(common::WindowRegistry& registry);

// The customer reports window and the equipment windows.
void registerReportAndEquipmentWindows(common::WindowRegistry& registry);

} // namespace kx::customers
