#pragma once

#include "common/ui/window_registry.h"

namespace kx::orderscreen
{

// The order area's windows: the order screen "frmOrderEntry" (the main menu's order-entry button).
void registerOrderWindows(common::WindowRegistry& registry);

} // namespace kx::orderscreen
