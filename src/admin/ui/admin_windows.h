#pragma once

#include "app/ui/window_registry.h"

namespace kx::admin {

// The set-up, user and security windows the main menu opens.
void registerAdminWindows(app::WindowRegistry& registry);

} // namespace kx::admin
