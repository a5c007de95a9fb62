#pragma once

#include "common/ui/window_registry.h"

namespace kx::pricing
{

// The pricing windows of the main menu and of the customer and item screens.
void registerPricingWindows(common::WindowRegistry& registry);

} // namespace kx::pricing
