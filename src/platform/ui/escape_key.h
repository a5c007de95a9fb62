#pragma once

#include <QList>

class QDialog;
class QWidget;

namespace kx
{

class Interaction;

// Escape never saves and never closes a window by itself. A window with no cancel button (the
// customer, item and order screens) drops the key once its controls have passed it on; a control that
// takes Escape itself (a grid's cell editor, an open list) still gets it first. A dialog with a
// "Cancel" button keeps the dialog's own handling, where Escape is Cancel.
void ignoreEscape(QWidget& window);

// The other windows without a cancel button (pickers, set-up lists, report windows) close on Escape as
// on Cancel, by the dialog's own handling. One whose entry boxes wait for one of its buttons (a set-up
// list's "Add" line) holds unsaved changes while any of `entries` differs from what it showed when the
// window was first shown; then Escape, once the window's controls have passed it on, first asks
// whether to close without them ("No" keeps the window as it is). What the window stores as it is
// edited (a grid's cells) is never asked about: it is stored already.
void askEscapeWhileUnsaved(QDialog& window, Interaction& ui, const QList<QWidget*>& entries);

// Whether the window holds typed entries it has not stored (as askEscapeWhileUnsaved counts them).
bool holdsUnsavedEntries(const QWidget& window);

// What such a window's "Exit" button does: closes it, after the same question as Escape while it
// holds unsaved entries, so Alt+E loses nothing that Escape would have asked about.
void exitAskingWhileUnsaved(QDialog& window, Interaction& ui);

} // namespace kx
