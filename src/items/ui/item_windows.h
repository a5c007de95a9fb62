#pragma once

#include "common/ui/window_registry.h"

namespace kx::items
{

// The item area's windows: the item screen "InvMaint" (the main menu's items button) and item
// creation "ItemAdd".
void registerItemWindows(common::WindowRegistry& registry);

} // namespace kx::items
