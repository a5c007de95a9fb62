#pragma once

#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// What the order screen does with pre-books and the automatic item once an order is started or
// recalled: the offer of the customer's due pre-books ("prebookCheck") and the automatic item of a
// new order ("addItem_Auto").
void addPrebookCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
