#pragma once

#include "common/ui/window_registry.h"

namespace kx::stock
{

// The stock windows: the individual entries "IndInv" (today, on-hand stock, updates allowed unless
// option 227 turns them off), which "In&ventory Control" ("I_QAdjOpt") opens until the count options
// window is there to choose; and the count import of the workstation's handheld ("WandInv", or the
// Dolphin's "WandInvDolphin"), which the main menu's "Receive Inventory from Wand" ("mnuWandInv")
// opens until then.
void registerStockWindows(common::WindowRegistry& registry);

} // namespace kx::stock
