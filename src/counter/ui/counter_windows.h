#pragma once

#include "common/ui/window_registry.h"

namespace kx::counter
{

// "POS / Register Closeout" of the main menu.
void registerCounterWindows(common::WindowRegistry& registry);

} // namespace kx::counter
