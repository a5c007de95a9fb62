#pragma once

#include "common/ui/window_registry.h"

namespace kx::pricing
{

// The pricing rules' set-up windows of the main menu's Edit menu.
void registerPricingWindows(common::WindowRegistry& registry);

} // namespace kx::pricing
