#pragma once

class QApplication;

namespace kx
{

// Applies beforeWindow() to every window the program shows, also those shown without Interaction
// (a window opened from a menu, a dialog's own exec()). Progress displays, menus and tool tips pass.
void installWindowGuard(QApplication& app);

} // namespace kx
