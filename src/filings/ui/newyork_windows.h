#pragma once

#include "common/ui/window_registry.h"

namespace kx::filings
{

// The New York reports window (with its "Other Reports" button enabled, as Special Reporting opens it)
// and the Jenkins Act window, under their window names.
void registerNewYorkWindows(common::WindowRegistry& registry);

} // namespace kx::filings
