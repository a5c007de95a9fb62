#include "platform/run_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::files
{

std::unique_ptr<QTemporaryDir> makeRunFolder(const QString& prefix)
{
    removeFoldersOfKilledRuns(QDir::tempPath(), prefix);
    return std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/%1-%2-XXXXXX")
                                                                  .arg(prefix)
                                                                  .arg(QCoreApplication::applicationPid()));
}

void removeFoldersOfKilledRuns(const QString& temp, const QString& prefix)
{
    const QRegularExpression named(
        QStringLiteral("^%1-(\\d+)-[^/]+$").arg(QRegularExpression::escape(prefix)));
    const QDir dir(temp);
    for (const QString& name : dir.entryList({prefix + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden)) {
        const auto m = named.match(name);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > 0x7fffffff || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const QString path = dir.filePath(name);
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        QDir(path).removeRecursively();
    }
}

} // namespace kx::files
