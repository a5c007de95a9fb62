#include "db/engine_files_p.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::db::detail
{

namespace
{

// What the engine keeps beside a database, by the suffix of its name.
constexpr const char* kBeside[] = {"-journal", "-wal", "-shm"};

QString kindOf(mode_t mode, bool leadsNowhere)
{
    if (S_ISLNK(mode))
        return leadsNowhere ? QStringLiteral("a link that leads nowhere") : QStringLiteral("a link");
    return S_ISFIFO(mode)                   ? QStringLiteral("a named pipe")
           : S_ISDIR(mode)                  ? QStringLiteral("a folder")
           : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
           : S_ISSOCK(mode)                 ? QStringLiteral("a socket")
                                            : QStringLiteral("no plain file");
}

// One rule for every file of a database, whoever finds it: the file named, and what it is.
Error refusalOf(const QString& file, mode_t mode, bool leadsNowhere)
{
    for (const char* suffix : kBeside) {
        if (!file.endsWith(QLatin1String(suffix))) continue;
        const QString database = file.left(file.size() - qsizetype(qstrlen(suffix)));
        return Error(err::PathFileAccess,
                     QStringLiteral("Path/File access error: the database '%1' cannot be opened: the file "
                                    "beside it, '%2', is %3. The database engine keeps only files of its "
                                    "own there and opens nothing else; remove it and open the database "
                                    "again.")
                         .arg(database, file, kindOf(mode, leadsNowhere)));
    }
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: the database '%1' cannot be opened: it is %2, "
                                "not a file.")
                     .arg(file, kindOf(mode, leadsNowhere)));
}

struct Refused {
    bool set = false;
    QByteArray path;
    mode_t mode = 0;
    bool leadsNowhere = false;
};
thread_local Refused t_refused;

void remember(const char* path, mode_t mode)
{
    t_refused.set = true;
    t_refused.path = QByteArray(path);
    t_refused.mode = mode;
    struct stat target;
    t_refused.leadsNowhere = S_ISLNK(mode) && ::stat(path, &target) != 0;
}

using OpenCall = int (*)(const char*, int, int);
OpenCall g_engineOpen = nullptr;

// Every open the engine's own layer makes. The engine opens the files of its databases without
// O_NOFOLLOW (the log and journal) and without O_NONBLOCK (a journal's first byte read to see whether a
// crashed writer left it): a link would be followed, a named pipe would hold the open until a writer
// came. Here each is opened following no link and not waiting, and kept only when it is a regular file;
// then it is made blocking again, as the engine expects it.
int openRegularFile(const char* path, int flags, int mode)
{
    const int fd = g_engineOpen(path, flags | O_NONBLOCK | O_NOFOLLOW, mode);
    if (fd < 0) {
        const int error = errno;
        struct stat st;
        if (error == ELOOP && ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) remember(path, st.st_mode);
        errno = error;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The engine opens a database's folder to make a new file's name last, and the system's random
    // source and empty device: those are what they are.
    const bool folderRead = S_ISDIR(st.st_mode) && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
    const bool engineDevice = S_ISCHR(st.st_mode) && (qstrcmp(path, "/dev/urandom") == 0 ||
                                                      qstrcmp(path, "/dev/null") == 0);
    if (!S_ISREG(st.st_mode) && !folderRead && !engineDevice) {
        ::close(fd);
        remember(path, st.st_mode);
        errno = EACCES;
        return -1;
    }
    if (!(flags & O_NONBLOCK)) {
        const int now = ::fcntl(fd, F_GETFL);
        if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

sqlite3_vfs* engineVfs()
{
    static sqlite3_vfs* const real = sqlite3_vfs_find("unix");
    return real;
}

// Refuses a database whose path holds a link when the engine walks it: the path it is given has none
// (linkFreePath), so a link there was put in since, by another account of the shared folder, and
// leads where the program must not write.
int refuseLinkedPath(sqlite3_vfs*, const char* name, int n, char* out)
{
    // The engine's own walk, on its own file layer (whose state, pAppData included, is its own).
    const int rc = engineVfs()->xFullPathname(engineVfs(), name, n, out);
    return rc == SQLITE_OK_SYMLINK ? SQLITE_CANTOPEN : rc;
}

// The engine asks whether a journal or a log is there by a look that follows a link: one leading
// nowhere would pass unseen until the engine came to make the file. Found here, it is opened, and
// refused as any link is.
int seeLinks(sqlite3_vfs*, const char* name, int flags, int* out)
{
    struct stat st;
    if (flags == SQLITE_ACCESS_EXISTS && ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode)) {
        *out = 1;
        return SQLITE_OK;
    }
    return engineVfs()->xAccess(engineVfs(), name, flags, out);
}

} // namespace

const char* noLinksVfs()
{
    static sqlite3_vfs vfs = [] {
        // The engine's layer makes every open of a file through its table of system calls, which its
        // layers of this process share: the rule holds for each file of a database however the engine
        // comes to open it (the shared memory of a log is opened outside the layer's open).
        sqlite3_vfs* real = engineVfs();
        g_engineOpen = reinterpret_cast<OpenCall>(real->xGetSystemCall(real, "open"));
        real->xSetSystemCall(real, "open", reinterpret_cast<sqlite3_syscall_ptr>(openRegularFile));
        sqlite3_vfs v = *real;
        v.pNext = nullptr;
        v.zName = "kx-no-links";
        v.xFullPathname = refuseLinkedPath;
        v.xAccess = seeLinks;
        return v;
    }();
    [[maybe_unused]] static const int registered = sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
}

std::optional<Error> besideFileRefusal(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (const char* suffix : kBeside) {
        const QByteArray beside = name + suffix;
        struct stat st;
        if (::lstat(beside.constData(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        struct stat target;
        return refusalOf(QFile::decodeName(beside), st.st_mode,
                         S_ISLNK(st.st_mode) && ::stat(beside.constData(), &target) != 0);
    }
    return std::nullopt;
}

std::optional<Error> takeRefusedOpen()
{
    if (!t_refused.set) return std::nullopt;
    t_refused.set = false;
    return refusalOf(QFile::decodeName(t_refused.path), t_refused.mode, t_refused.leadsNowhere);
}

} // namespace kx::db::detail
