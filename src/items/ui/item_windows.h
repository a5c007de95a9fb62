#pragma once

#include "common/ui/window_registry.h"

namespace kx::items
{

// The item area's windows: the item screen (the main menu's items button, "Command2", and by its
// name "InvMaint") and item creation ("ItemAdd").
void registerItemWindows(common::WindowRegistry& registry);

} // namespace kx::items
