#pragma once

#include "session/session.h"

#include <functional>

namespace kx::app
{

// What the opener sets in the update prompt (vistaSelect) before showing it.
struct UpdatePromptSetup {
    int selectedOption = 3; // 1 Program Files folder, 2 C:\KESTRIX, 3 assigned while unpacking
    bool option2Enabled = true;
    bool destinationShown = true; // Frame1
    bool fileNameShown = false;   // Frame2
    QString fileName;             // Text1
    QString destination;          // Text2
    QString note;                 // Label2
};

// The prompt's answer. Anything but OK (Cancel, the close box) leaves `ok` false.
struct UpdatePromptResult {
    bool ok = false;
    bool programFilesChosen = false; // Option1 selected
    QString fileName;                // Text1 at OK
};

using UpdatePrompt = std::function<UpdatePromptResult(const UpdatePromptSetup&)>;

// The installation folders the prompt knows by name, compared without regard to case.
inline QString programFilesFolder()
{
    return QStringLiteral("C:\\PROGRAM FILES\\KESTRIX");
}
inline QString plainFolder()
{
    return QStringLiteral("C:\\KESTRIX");
}

// Utilities > "Update to latest version from server" and "Update other files from server": after
// the user's Yes and the prompt's OK, start the package from the data folder without waiting.
// `currentFolder` is the process's current folder. Returns true when a package was started, and the
// program is then to close so that its files can be replaced. A package that cannot be started is
// reported ("Error") and false returned.
bool updateToLatestVersion(Session& session, const QString& currentFolder, const UpdatePrompt& prompt);
bool updateOtherFiles(Session& session, const QString& currentFolder, const UpdatePrompt& prompt);

// The outside loader of the handheld programs: data folder "UC.EXE" with the program file, "/L" and
// "/COMPORT=" and the cradle's port.
struct LoaderCommand {
    QString program;
    QStringList arguments;
};
LoaderCommand wandLoaderCommand(const Settings& s, const QString& programFileBase);
// Reads the program's base name from the Settings row and starts the loader without waiting; a
// loader that is not in the data folder is reported ("Error") and nothing started.
void loadWandInventoryProgram(Session& session);
void loadWandOrderEntryProgram(Session& session);

} // namespace kx::app
