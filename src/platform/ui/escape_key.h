#pragma once

class QWidget;

namespace kx
{

// Escape never saves and never closes a window by itself. A window with no cancel button (the
// customer, item and order screens) drops the key once its controls have passed it on; a control that
// takes Escape itself (a grid's cell editor, an open list) still gets it first. A dialog with a
// "Cancel" button keeps the dialog's own handling, where Escape is Cancel.
void ignoreEscape(QWidget& window);

} // namespace kx
