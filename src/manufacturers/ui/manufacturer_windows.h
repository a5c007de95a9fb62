#pragma once

#include "common/ui/window_registry.h"

namespace kx::manufacturers
{

// The manufacturer files' windows, by the names the main menu's "Generate Manufacturer File" opens them:
// "Tracking_Razezezu_TOB" for its entry "RAZEZEZU: COMBINED 'TOB'", and "Tracking_Razezezu" as a dialog
// given the program text chosen (kept, for the programs whose files other windows write, with the
// registry it was registered in).
void registerManufacturerWindows(common::WindowRegistry& registry);

} // namespace kx::manufacturers
