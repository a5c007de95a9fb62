#pragma once

#include <QString>
#include <QStringList>

namespace kx
{
namespace files
{
class OpenFolder;
}

// Starts an outside program as a process of its own and returns without waiting for it. The
// arguments go to the program as they are; no shell sees them. Throws kx::Error 53 "File not found"
// when the program does not exist, 75 when it cannot be started (not executable, ...). For a program
// of the system or one the user chose; a program of a shared folder is started by startSiteProgram.
void startProgram(const QString& program, const QStringList& arguments = {});

// Starts the program `name` of a shared folder held open (the data folder) without waiting for it, in
// `workingFolder` ("": this process's own): only a file files::SiteFile takes as the site's own (this
// account's, root's or the folder owner's, writable by nobody else, no link), and that very file,
// whatever is put under its name meanwhile: it is started through its descriptor, which the program
// keeps open, so a script is read by its interpreter as "/proc/self/fd/<n>" (its $0). kx::Error as
// startProgram's when missing, as SiteFile::open (52, 75, 70 naming the file and its owner), 75 when it
// cannot be started.
void startSiteProgram(const files::OpenFolder& folder, const QString& name, const QStringList& arguments,
                      const QString& workingFolder);

} // namespace kx
