#pragma once

#include "common/ui/window_registry.h"

namespace kx::counter
{

// "POS / Register Closeout" of the main menu, and the workstation's raw label target for the item
// screen's shelf labels.
void registerCounterWindows(common::WindowRegistry& registry);

} // namespace kx::counter
