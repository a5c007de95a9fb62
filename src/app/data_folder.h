#pragma once

#include "app/menu_state.h"
#include "session/settings.h"

namespace kx::app {

// File names of the two update packages looked for in the data folder.
inline QString versionPackageName() { return QStringLiteral("KestrixUpdate.run"); }
inline QString otherFilesPackageName() { return QStringLiteral("KestrixFiles.run"); }

// Program folder paths (appPath, tempDbPath) and the folder defaults that need only the data folder.
void setProgramPaths(Settings& s, const QString& programFolder);
void setFolderDefaults(Settings& s);
// The main and side database paths of the data folder.
void deriveDatabasePaths(Settings& s);
// Presence of the side databases, menu.txt and the update packages. Returns true when the
// inventory-status database is there (its patches are then run by the caller).
bool testSideDatabases(Settings& s, MenuState& menu);
// The flag files; dolphin.inf is looked for in workingFolder.
void testFlagFiles(Settings& s, MenuState& menu, const QString& workingFolder);
// Start values of the settings no option row sets (those of the option-defaults step).
void assignStartValues(Settings& s);

} // namespace kx::app
