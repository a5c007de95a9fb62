#pragma once

#include "common/ui/window_registry.h"

namespace kx::filings
{

// The main menu's "Other Tax Reports": the five-level window, or under the expanded model (option 213
// is 2) the expanded one; beside it "Other Tax Reports (Class of Trade)", the class-of-trade variant.
void registerOtherTaxWindows(common::WindowRegistry& registry);

} // namespace kx::filings
