#pragma once

#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// The order screen's order imports: "Receive / Create Orders from Wand" ("mnuWand"), "Process Remote
// Orders" ("mnuRemote"), the PO files ("mnuPO") and the pre-books ("mnuPreBook").
void addImportCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
