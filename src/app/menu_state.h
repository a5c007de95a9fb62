#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::app {

// What start-up decides about the main window's elements, by element name. The window applies it
// once the load has run; tests read it without a window.
struct MenuState {
    struct ProgramEntry {
        QString text;
        int itemData = 0;
    };

    QHash<QString, bool> enabled;
    QHash<QString, bool> visible;
    QHash<QString, QString> captions;
    std::vector<ProgramEntry> programs; // Combo1
    int programIndex = -1;
    bool commandButtonsDisabled = false; // start-up failed in its guarded phase
    QStringList hiddenWindows;           // windows start-up loads without showing them
    QString serverRoleWarning;           // shown on the main window's status line while it is open
    // Locks applied in order once the load has run: each disables every command button and every
    // menu entry whose name is not in its list.
    std::vector<QStringList> locks;

    void enable(const QString& name, bool on) { enabled.insert(name, on); }
    void show(const QString& name, bool on) { visible.insert(name, on); }
    // An element start-up has not touched keeps its design state, given here.
    bool isEnabled(const QString& name, bool design = true) const { return enabled.value(name, design); }
    bool isVisible(const QString& name, bool design = true) const { return visible.value(name, design); }
};

} // namespace kx::app
