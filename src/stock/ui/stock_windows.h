#pragma once

#include "common/ui/window_registry.h"

namespace kx::stock
{

// The stock windows: "In&ventory Control" ("I_QAdjOpt") opens the count options, which lead to the count
// grid, the handheld count import of the workstation's terminal or the individual entries ("IndInv");
// "Inventory Main Menu" ("mnuInvMain") offers the count options and the raw wand import.
void registerStockWindows(common::WindowRegistry& registry);

} // namespace kx::stock
