#pragma once

#include "app/menu_state.h"

#include <span>
#include <vector>

namespace kx::app
{

// The main window's menu entries in its order: parent menu, caption, name, whether the entry opens a
// submenu (an empty caption is a separator).
struct MenuEntryDef {
    const char* parent;
    const char* caption;
    const char* name;
    bool submenu;
};
std::span<const MenuEntryDef> menuEntryDefs();

// The main window's controls and menu entries as start-up needs them without the window: kind,
// caption, the element that holds it, and the level tag of the window's design (the lowest user
// level that may use it; elements without a tag count as 0).
enum class ElementKind { Button, Menu, Frame, Shape, Control };
struct MainMenuElement {
    QString name;
    ElementKind kind;
    QString caption;
    QString parent; // the frame or menu that holds it; empty at the top
    int tag = 0;
    bool designEnabled = true;
};
const std::vector<MainMenuElement>& mainMenuElements();
const MainMenuElement* mainMenuElement(const QString& name);

// The level step: every element whose tag is above the level is disabled (shapes cannot be).
// Nothing is enabled.
void applyLevel(double level, MenuState& menu);

// Whether the user can reach an element once the window has applied the state: it and everything
// that holds it enabled, and no lock took it.
bool usable(const MenuState& menu, const QString& name);

} // namespace kx::app
