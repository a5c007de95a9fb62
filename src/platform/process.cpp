#include "platform/process.h"

#include "platform/error.h"
#include "platform/site_file.h"

#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace kx
{

void startProgram(const QString& program, const QStringList& arguments)
{
    const QFileInfo file(program);
    if (!file.isFile()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached())
        throw Error(err::PathFileAccess,
                    QStringLiteral("Path/File access error: %1").arg(process.errorString()));
}

void startSiteProgram(const files::OpenFolder& folder, const QString& name, const QStringList& arguments,
                      const QString& workingFolder)
{
    auto found = files::SiteFile::openIfThere(folder, name);
    if (!found) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found"));
    const files::SiteFile program = std::move(*found);
    // A copy of the descriptor that the started program inherits: the system starts the file it names
    // through /proc/self/fd, and an interpreter reads a script through the same name, so it must stay
    // open across the start. Only this copy, for the moment of the start, is open to children.
    const int inherited = ::fcntl(program.fd(), F_DUPFD, 3);
    if (inherited < 0)
        throw Error(err::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 cannot be started.").arg(program.path()));
    QProcess process;
    process.setProgram(QStringLiteral("/proc/self/fd/%1").arg(inherited));
    process.setArguments(arguments);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    const bool started = process.startDetached();
    ::close(inherited);
    if (!started)
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 cannot be started: %2")
                                             .arg(program.path(), process.errorString()));
}

} // namespace kx
