#pragma once

#include "common/ui/window_registry.h"

namespace kx::filings
{

// The state report windows the Special Reporting entry opens, by the names its chooser gives them.
void registerStateWindows(common::WindowRegistry& registry);

} // namespace kx::filings
