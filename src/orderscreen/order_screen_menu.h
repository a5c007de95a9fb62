#pragma once

#include <QString>
#include <vector>

namespace kx::orderscreen
{

// The order screen's menu, in order, as the window builds it: each top menu, then its entries, with
// submenus followed by their own entries. Separators carry a name too, so every element can be found.
struct OrderMenuEntry {
    enum Kind { Top, Entry, Submenu, Separator };
    Kind kind = Entry;
    QString parent; // empty for a top menu
    QString name;
    QString caption;
    QString key;            // as QKeySequence reads it ("F2", "Ctrl+S", "Shift+F11"); empty for none
    bool checkable = false; // entries that carry a check mark
};
const std::vector<OrderMenuEntry>& orderMenuEntries();

// The window's command buttons with their captions. The buttons of the button bar and "&Main Menu"
// run the same procedure as their menu entry (`sameAs`).
struct OrderButton {
    QString name;
    QString caption;
    QString sameAs; // the menu entry whose procedure the button runs, or empty
};
const std::vector<OrderButton>& orderButtons();

// The menu entries and buttons that the screen's own code answers; the others run the screen's
// command files' commands or open another part's window (windowOf).
bool answeredByTheScreen(const QString& name);

// The window of another part that an element's procedure opens, by its registered name; the element
// stays disabled until that window is registered. Empty for the others.
QString windowNeeded(const QString& name);

// The registered name of the window of another part that an element opens in place of a command of the
// screen ("mnuReview": the route window "routeModify"); empty for the others.
QString windowOf(const QString& name);

} // namespace kx::orderscreen
