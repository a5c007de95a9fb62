#pragma once

#include "common/ui/window_registry.h"

namespace kx::picking
{

// The picking area's windows that others open: the label-count prompt of the item screen's pricing
// labels, with the price-label definitions to choose from.
void registerPickingWindows(common::WindowRegistry& registry);

} // namespace kx::picking
