#pragma once

#include "common/ui/window_registry.h"

namespace kx::receivables
{

// The receivables screen and the windows of its buttons and entries ("AcctRec/<name>").
void registerReceivableWindows(common::WindowRegistry& registry);

} // namespace kx::receivables
