#pragma once

#include "common/ui/window_registry.h"

namespace kx::accounting
{

// The payment journal and its history, opened from the receivables screen's Reports menu.
void registerAccountingWindows(common::WindowRegistry& registry);

} // namespace kx::accounting
