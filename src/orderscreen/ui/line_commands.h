#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

class frmOrderEntry;

// The order screen's "Chan&ge Line" (line 0: the header), "Delete &Line", "Line Item Detail Information"
// and "&Delete This Order" ("mnuChangeLine", "mnuDeleteLine", "mnuLineDetail", "mnuDelete").
void addLineCommands(ScreenCommands& commands);

void changeLine(frmOrderEntry& screen);
void deleteLine(frmOrderEntry& screen);
void lineDetail(frmOrderEntry& screen);
void deleteThisOrder(frmOrderEntry& screen);
// "Open Stock Promotion" ("mnuOpenPromo"): the open-stock promotion of a line the user names.
void openStockPromotion(frmOrderEntry& screen);

} // namespace kx::orderscreen
