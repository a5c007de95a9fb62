#pragma once

#include "common/ui/window_registry.h"

namespace kx::manufacturers
{

// The manufacturer files' windows, by the names the main menu's "Generate Manufacturer File" opens them:
// "Tracking_Razezezu_TOB" for its entry "RAZEZEZU: COMBINED 'TOB'"; "Tracking" for the manufacturer
// programs of `Diskette_Programs` and "Tracking_Razezezu" for the RAZEZEZU programs, each a dialog given
// the program text chosen (the RAZEZEZU window kept, for the programs whose files other windows write,
// with the registry it was registered in).
void registerManufacturerWindows(common::WindowRegistry& registry);

} // namespace kx::manufacturers
