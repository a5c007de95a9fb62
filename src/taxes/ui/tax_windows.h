#pragma once

#include "common/ui/window_registry.h"

namespace kx::taxes
{

// The windows of the tax set-up, by main-menu entry and by window name. "Ta&x Codes" opens the
// expanded model's window when option 213 is 2, else the legacy window "taxcodes" when an area has
// registered it.
void registerTaxWindows(common::WindowRegistry& registry);

// Whether "Ta&x Codes" has a window to open under the settings.
bool taxCodesWindowAvailable(const common::WindowRegistry& registry, int otpTaxModel);

} // namespace kx::taxes
