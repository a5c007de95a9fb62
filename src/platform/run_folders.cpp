#include "platform/run_folders.h"

#include "platform/folder_walk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The mark's name in a run folder.
constexpr char kMark[] = ".kestrix-run";

// The mark's text for a run folder of that name.
std::string markText(const std::string& folderName)
{
    return "Kestrix run folder " + folderName + "\n";
}

// Whether the opened folder holds the mark that names it: a plain file of this account, read through
// the folder's descriptor without following a link.
bool holdsItsMark(int folder, const std::string& folderName)
{
    const int fd = ::openat(folder, kMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string wanted = markText(folderName);
    struct stat st;
    std::string text(wanted.size() + 1, '\0'); // one more, so a longer mark is told
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        n = ::read(fd, text.data(), text.size());
    ::close(fd);
    return n == ssize_t(wanted.size()) && text.compare(0, wanted.size(), wanted) == 0;
}

// Empties the opened folder through its descriptor: every name is looked up in the folder itself, never
// walked to from the temporary folder again, so a link put in place of a folder meanwhile is removed as
// the link it is, and what it leads to stays. `keep` (the run's mark) stays.
void emptyFolder(int folder, const char* keep = nullptr)
{
    for (const std::string& name : namesIn(folder)) {
        if (keep && name == keep) continue;
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            files::removeName(folder, name.c_str()); // a folder put there meanwhile is refused
            continue;
        }
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) continue;
        emptyFolder(inner);
        ::close(inner);
        files::removeName(folder, name.c_str(), true); // only while empty
    }
}

} // namespace

std::unique_ptr<QTemporaryDir> makeRunFolder(const QString& prefix)
{
    removeFoldersOfKilledRuns(QDir::tempPath(), prefix);
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::tempPath() +
        QStringLiteral("/%1-%2-XXXXXX").arg(prefix).arg(QCoreApplication::applicationPid()));
    if (folder->isValid()) markRunFolder(folder->path());
    return folder;
}

bool markRunFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const int dir = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return false;
    const int fd = ::openat(dir, kMark, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dir);
    if (fd < 0) return false;
    const std::string text = markText(QFile::encodeName(QFileInfo(folder).fileName()).toStdString());
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    return ::close(fd) == 0 && written;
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
        // Only a folder a run of this program made under this name: one of this account's own that
        // another account renamed to a dead run's name holds no mark naming it, and an older version's
        // run folder none at all; both are left as they are.
        if (::fstat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            holdsItsMark(run, entry)) {
            // The mark goes last, so a clean-up killed halfway leaves a folder the next one still takes.
            emptyFolder(run, kMark);
            files::removeName(run, kMark);
            // Its name goes while it still leads to it, and only when empty.
            struct stat named;
            if (::fstatat(folder, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == st.st_dev && named.st_ino == st.st_ino)
                files::removeName(folder, entry.c_str(), true);
        }
        ::close(run);
    }
    ::close(folder);
}

} // namespace kx::files
