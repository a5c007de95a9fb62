#pragma once

#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// The order screen's pick-list commands: "&Print Picklist" for the order on screen and "&Print
// Picklist(s)" for one or all routes ("mnuPick", "mnuPicklist"); the ePick administrator ("mnuEpick");
// the recalled order's picking return offered and applied ("verifyEPicK_RTN", "processEPICK_RTN").
void addPickingCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
