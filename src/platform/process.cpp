#include "platform/process.h"

#include "platform/error.h"

#include <QFileInfo>
#include <QProcess>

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

} // namespace kx
