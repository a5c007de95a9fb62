#pragma once

#include "common/ui/window_registry.h"

namespace kx::manufacturers
{

// The manufacturer files' windows, by the names the main menu's "Generate Manufacturer File" opens them:
// "Tracking_Razezezu_TOB" for its entry "RAZEZEZU: COMBINED 'TOB'"; "Tracking", given the program's
// text, for the manufacturer programs of `Diskette_Programs`.
void registerManufacturerWindows(common::WindowRegistry& registry);

} // namespace kx::manufacturers
