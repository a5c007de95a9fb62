#include "platform/run_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx::files
{

namespace
{

// Whether the process has ended: none has the number, or the one that has it is a zombie, which
// kill(pid, 0) still finds until its parent waits for it. A process of another account is found too.
bool processGone(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    const QByteArray path =
        QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/stat");
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ::kill(pid, 0) != 0 && errno == ESRCH; // no /proc: what kill says holds
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) return false;
    // "pid (name) state ...": the name may hold spaces and parentheses, the state follows the last ')'.
    const std::string line(buffer, static_cast<std::size_t>(n));
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    const char state = line[close + 2];
    return state == 'Z' || state == 'X';
}

// The names in the opened folder but "." and "..".
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listed = ::dup(folder); // the listing takes the descriptor it is given
    if (listed < 0) return names;
    DIR* listing = ::fdopendir(listed);
    if (!listing) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

// Empties the opened folder through its descriptor: every name is looked up in the folder itself, never
// walked to from the temporary folder again, so a link put in place of a folder meanwhile is removed as
// the link it is, and what it leads to stays.
void emptyFolder(int folder)
{
    for (const std::string& name : namesIn(folder)) {
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            ::unlinkat(folder, name.c_str(), 0); // a folder put there meanwhile is refused
            continue;
        }
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) continue;
        emptyFolder(inner);
        ::close(inner);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR); // only while empty
    }
}

} // namespace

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
    const int folder = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    for (const std::string& entry : namesIn(folder)) {
        const auto m = named.match(QFile::decodeName(QByteArray::fromStdString(entry)));
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > 0x7fffffff || pid == ::getpid()) continue;
        if (!processGone(static_cast<pid_t>(pid))) continue;
        // Opened once, not followed when it is a link, and checked as opened: what is removed is the
        // folder looked at, whatever is put under its name meanwhile.
        const int run = ::openat(folder, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (run < 0) continue;
        struct stat st;
        if (::fstat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
            emptyFolder(run);
            // Its name goes while it still leads to it, and only when empty.
            struct stat named;
            if (::fstatat(folder, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == st.st_dev && named.st_ino == st.st_ino)
                ::unlinkat(folder, entry.c_str(), AT_REMOVEDIR);
        }
        ::close(run);
    }
    ::close(folder);
}

} // namespace kx::files
