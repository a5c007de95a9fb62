#pragma once

#include "orderscreen/ui/screen_commands.h"

#include <QString>

namespace kx::orderscreen
{

class frmOrderEntry;

// Order confirmation on the order screen: "Recall with Confirmation" ("mnuRecallConfirm") and
// "Confirm Order From Wand" ("mnuReceiveConfirm").
void addConfirmationCommands(ScreenCommands& commands);

// The lines the screen shows rebuilt for the current view (after each confirmed quantity too).
void refreshConfirmedItems(frmOrderEntry& screen);

// The Telxon order import of the remote-order window's first ".csv" file with the route chosen there:
// the check in its validation window, the orders, the offer to delete the file.
void processTelxonData(frmOrderEntry& screen, const QString& route);

} // namespace kx::orderscreen
