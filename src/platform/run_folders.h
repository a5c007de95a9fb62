#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kx::files
{

// A private temporary folder of this run, "<prefix>-<process id>-XXXXXX" in the temporary folder, which
// goes with the object. It is named by its process, so that one left behind by a run that was killed can
// be told for whose it was: what killed runs of the same prefix left is removed first. Check isValid().
std::unique_ptr<QTemporaryDir> makeRunFolder(const QString& prefix);

// Removes the folders "<prefix>-<process id>-..." in `temp` whose process is gone. Folders of live
// processes (also one that took a dead run's number), of other accounts, and anything but a plain
// folder are left alone.
void removeFoldersOfKilledRuns(const QString& temp, const QString& prefix);

} // namespace kx::files
