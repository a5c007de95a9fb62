#pragma once

#include "common/ui/window_registry.h"

namespace kx::maintenance
{

// The clearing menu "Clear" and its four run windows (wkclear, moclear, qtclear, yrclear), by their
// window names. The clearing menu opens the daily update window "UpdateChoose" once an area has
// registered it.
void registerMaintenanceWindows(common::WindowRegistry& registry);

} // namespace kx::maintenance
