#pragma once

#include "common/ui/window_registry.h"

namespace kx::admin {

// The set-up, user and security windows the main menu opens.
void registerAdminWindows(common::WindowRegistry& registry);

} // namespace kx::admin
