#pragma once

#include "common/ui/window_registry.h"

namespace kx::orderscreen
{

class frmOrderEntry;

// The order screen's "Chan&ge Line" (line 0: the header), "Delete &Line", "Line Item Detail Information"
// and "&Delete This Order", registered as "frmOrderEntry/mnuChangeLine", "frmOrderEntry/mnuDeleteLine",
// "frmOrderEntry/mnuLineDetail" and "frmOrderEntry/mnuDelete"; each runs on the screen it is opened over.
void registerLineCommands(common::WindowRegistry& registry);

void changeLine(frmOrderEntry& screen);
void deleteLine(frmOrderEntry& screen);
void lineDetail(frmOrderEntry& screen);
void deleteThisOrder(frmOrderEntry& screen);

} // namespace kx::orderscreen
