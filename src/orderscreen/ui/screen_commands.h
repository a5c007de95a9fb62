#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace kx::orderscreen
{

class frmOrderEntry;

// What a menu entry, button or window of the order screen runs when the screen itself answers it, by
// the element's name ("mnuChangeLine", "Command4", "custOrderMessage", ...). Each command file of the
// screen adds its own; windows of other areas are opened through the window registry instead.
using ScreenCommand = std::function<void(frmOrderEntry&)>;
using ScreenCommands = QHash<QString, ScreenCommand>;

} // namespace kx::orderscreen
