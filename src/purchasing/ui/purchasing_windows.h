#pragma once

#include "common/ui/window_registry.h"

namespace kx::purchasing
{

// The purchase-order screen "frmPOEntry" (the main menu's "&Purchase Orders").
void registerPurchasingWindows(common::WindowRegistry& registry);

} // namespace kx::purchasing
