#pragma once

#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// The order screen's quantity entry windows: "Quick Item Entry" ("mnuQuick", the record selection
// then the grid), "Input Screen 01" to "Input Screen 10" ("mnu01" to "mnu10") and "&Modify Input
// Screens" ("mnuToolInput").
void addQuickEntryCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
