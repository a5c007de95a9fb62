#include "platform/folder_walk.h"

#include "platform/files_detail.h"
#include "platform/files_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx::files {

namespace detail
{
FolderRoot::~FolderRoot()
{
    if (fd >= 0) ::close(fd);
}

Error writeFailure(int e, const QString& path)
{
    if (e == ENOSPC || e == EDQUOT || e == EFBIG) return Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(path));
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

// The path the system gives the opened folder; "" when it cannot tell.
QByteArray realPathOf(int fd)
{
    char buffer[PATH_MAX + 1];
    const QByteArray proc = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
    const ssize_t n = ::readlink(proc.constData(), buffer, sizeof buffer - 1);
    return n > 0 ? QByteArray(buffer, qsizetype(n)) : QByteArray();
}

bool within(const QByteArray& path, const QByteArray& folder)
{
    if (folder.isEmpty()) return false;
    if (folder == "/") return path.startsWith('/');
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == '/');
}

QString shownName(const QString& name)
{
    return QString(name).replace(QChar(u'\0'), QLatin1Char('?'));
}

Error badNameError(const QString& name, const QString& folder)
{
    return Error(err::BadFileName, QStringLiteral("Bad file name: \"%1\" is . or .. or holds /, \\ or a NUL "
                                                  "character, which would lead it out of the folder %2.")
                                       .arg(shownName(name), folder));
}

// A link on the way that leads out of the folder walked from, or round a loop of links.
Error linkOutError(const QString& name, const QString& folder, const QByteArray& to)
{
    return Error(err::BadFileName, QStringLiteral("Bad file name: \"%1\" leads out of the folder %2 (%3).")
                                       .arg(shownName(name), folder,
                                            to.isEmpty() ? QStringLiteral("through a loop of links")
                                                         : QStringLiteral("to ") + QFile::decodeName(to)));
}

// A link at the name of a file that is written or updated where it is: no link is followed there.
Error linkAtNameError(const QString& name, const QString& folder)
{
    return Error(err::BadFileName,
                 QStringLiteral("Bad file name: \"%1\" in the folder %2 is a link, which is "
                                "not followed.")
                     .arg(shownName(name), folder));
}

QString kindOf(mode_t mode)
{
    return S_ISDIR(mode)                    ? QStringLiteral("a folder")
           : S_ISFIFO(mode)                 ? QStringLiteral("a named pipe")
           : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
           : S_ISSOCK(mode)                 ? QStringLiteral("a socket")
           : S_ISLNK(mode)                  ? QStringLiteral("a link")
                                            : QStringLiteral("no plain file");
}

Error notAFileError(const QString& path, mode_t mode)
{
    return Error(
        err::PathFileAccess,
        QStringLiteral("Path/File access error: %1 is not a file: it is %2.").arg(path, kindOf(mode)));
}

QList<QByteArray> bytesParts(const QByteArray& path)
{
    QList<QByteArray> parts;
    for (const QByteArray& p : path.split('/'))
        if (!p.isEmpty() && p != ".") parts << p;
    return parts;
}


// Walks `parts` from the folder `from` (beneath `root`) through descriptors, each part opened without
// following a link. A link is read and its target walked in its place while it stays within the root
// (an absolute target within the root's real or named path is walked from the root); one leading
// out, or more than 40 on the way, is refused. Folders on the way are made when `make` says so.
Reached walkBeneath(const FolderRoot& root, int from, QByteArray fromReal, QList<QByteArray> parts,
                    LastPart last, bool make, const QString& shown, const QString& folderShown)
{
    int cur = ::fcntl(from, F_DUPFD_CLOEXEC, 0);
    if (cur < 0) throw writeFailure(errno, shown);
    QByteArray curReal = fromReal;
    int links = 0;
    auto fail = [&](Error e) -> Error {
        ::close(cur);
        return e;
    };
    auto followLink = [&](const QByteArray& target) {
        if (++links > 40) throw fail(linkOutError(shown, folderShown, {}));
        if (!target.startsWith('/')) {
            parts = bytesParts(target) + parts;
            return;
        }
        const QByteArray clean = QFile::encodeName(QDir::cleanPath(QFile::decodeName(target)));
        const QByteArray* base = within(clean, root.real)    ? &root.real
                                 : within(clean, root.named) ? &root.named
                                                             : nullptr;
        if (!base) throw fail(linkOutError(shown, folderShown, target));
        const int top = ::fcntl(root.fd, F_DUPFD_CLOEXEC, 0);
        if (top < 0) throw fail(writeFailure(errno, shown));
        ::close(cur);
        cur = top;
        curReal = root.real;
        parts = bytesParts(clean.mid(base->size())) + parts;
    };
    char buffer[PATH_MAX + 1];
    while (!parts.isEmpty()) {
        const QByteArray part = parts.takeFirst();
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            if (curReal == root.real) {
                // Out of the root by name: only a way that comes straight back in (".." then the root's
                // own name) is walked on, from the root itself; nothing outside is looked at.
                QByteArray outside = root.real.left(std::max<qsizetype>(root.real.lastIndexOf('/'), 1));
                while (!parts.isEmpty() && !within(outside, root.real)) {
                    const QByteArray next = parts.takeFirst();
                    if (next.isEmpty() || next == ".") continue;
                    if (next == "..")
                        outside = outside.left(std::max<qsizetype>(outside.lastIndexOf('/'), 1));
                    else
                        outside = beneath(outside, next);
                }
                if (!within(outside, root.real)) throw fail(linkOutError(shown, folderShown, outside));
                const int top = ::fcntl(root.fd, F_DUPFD_CLOEXEC, 0);
                if (top < 0) throw fail(writeFailure(errno, shown));
                ::close(cur);
                cur = top;
                curReal = root.real;
                parts = bytesParts(outside.mid(root.real.size())) + parts;
                continue;
            }
            const int up = ::openat(cur, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (up < 0) throw fail(writeFailure(errno, shown));
            const QByteArray upReal = realPathOf(up);
            ::close(cur);
            cur = up;
            if (!within(upReal, root.real)) throw fail(linkOutError(shown, folderShown, upReal));
            curReal = upReal;
            continue;
        }
        if (parts.isEmpty() && last != LastPart::Folder) {
            if (last == LastPart::AsNamed) return {cur, curReal, part};
            const ssize_t n = ::readlinkat(cur, part.constData(), buffer, sizeof buffer - 1);
            // Not a link (or not there): the caller opens it following no link, so one put there
            // since is refused rather than followed.
            if (n < 0) return {cur, curReal, part};
            followLink(QByteArray(buffer, qsizetype(n)));
            if (parts.isEmpty()) return {cur, curReal, {}}; // a link to the root itself
            continue;
        }
        const bool made = make && ::mkdirat(cur, part.constData(), kGroupFolderMode) == 0;
        const int next = ::openat(cur, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            struct stat st;
            // Made here: the program's group, whatever the umask, and the set-group-ID bit kept.
            if (made && ::fstat(next, &st) == 0) ::fchmod(next, (st.st_mode & S_ISGID) | kGroupFolderMode);
            ::close(cur);
            cur = next;
            curReal = beneath(curReal, part);
            continue;
        }
        const int e = errno;
        const ssize_t n = ::readlinkat(cur, part.constData(), buffer, sizeof buffer - 1);
        if (n >= 0) {
            followLink(QByteArray(buffer, qsizetype(n)));
            continue;
        }
        if (e == ENOENT)
            throw fail(Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(shown)));
        throw fail(writeFailure(e == ENOTDIR ? ENOTDIR : e, shown));
    }
    return {cur, curReal, {}};
}

std::shared_ptr<const FolderRoot> rootFor(int fd, const QString& path)
{
    auto root = std::make_shared<FolderRoot>();
    root->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    root->real = realPathOf(fd);
    root->named = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (root->real.isEmpty()) root->real = root->named;
    return root;
}
} // namespace detail

using namespace detail;

namespace
{
// A path of a shared folder names its file by the parts below the folder: ".." there would lead out
// of it by name (".." means the parent only where the system walks a path itself, as resolvedPath
// takes it; here it means nothing and is refused).
void refuseParentParts(const QString& path, const QString& root)
{
    const QString head = withSlash(root);
    const QString below = path.startsWith(head) ? path.mid(head.size()) : path;
    if (!below.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return;
    throw Error(err::BadFileName, QStringLiteral("Bad file name: \"%1\" holds .., which would lead it out of "
                                                 "the folder %2.")
                                      .arg(shownName(path), root));
}

// The folder of a full path, opened for making files in (links in its own path followed).
int openFolderOf(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
} // namespace

OpenFolder::OpenFolder(const QString& path) : m_fd(openFolderOf(path)), m_path(withSlash(path))
{
    if (m_fd >= 0) {
        m_root = rootFor(m_fd, path);
        return;
    }
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR)
        throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
    throw writeFailure(e, path);
}

OpenFolder::OpenFolder(OpenFolder&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)), m_root(std::move(o.m_root))
{
}

OpenFolder& OpenFolder::operator=(OpenFolder&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
        m_root = std::move(o.m_root);
    }
    return *this;
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0) ::close(m_fd);
}

OpenFolder OpenFolder::inner(const QString& name, bool make) const
{
    if (!isNamePart(name) || name.isEmpty()) throw badNameError(name, m_path);
    return under(name, make);
}

OpenFolder OpenFolder::under(const QString& relative, bool make) const
{
    const QString path = m_path + relative;
    const QByteArray here = realPathOf(m_fd);
    const Reached r =
        walkBeneath(*m_root, m_fd, here.isEmpty() ? m_root->real : here,
                    bytesParts(QFile::encodeName(relative)), LastPart::Folder, make, path, m_path);
    return OpenFolder(r.dir, withSlash(path), m_root);
}

OpenFolder OpenFolder::reach(const QString& path, const QString& root, bool make)
{
    if (!root.isEmpty()) {
        refuseParentParts(path, root);
        const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (full == base) return OpenFolder(root);
        if (full.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/')))
            return OpenFolder(root).under(full.mid(base.size() + (base == QLatin1String("/") ? 0 : 1)), make);
    }
    return OpenFolder(path);
}

bool OpenFolder::holds(const QString& name) const
{
    struct stat st;
    return ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISLNK(st.st_mode);
}

namespace
{
// The names in a held folder that `take` takes (each looked at without following a link), through a
// listing of its own (a descriptor shared with another listing may have had its offset run to the end).
template<typename Take>
QStringList namesWhere(int folder, bool hidden, Take take)
{
    QStringList names;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        if (listed >= 0) ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.' &&
            (!hidden || !std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")))
            continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (take(name, st)) names << name;
    }
    ::closedir(listing);
    return names;
}
} // namespace

QStringList OpenFolder::fileNames(bool hidden) const
{
    return namesWhere(m_fd, hidden, [](const QString&, const struct stat& st) { return S_ISREG(st.st_mode); });
}

unsigned OpenFolder::newFileMode() const
{
    return kGroupFileMode;
}

void sortAsListed(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList regularFiles(const QString& folder, const QStringList& patterns, const QString& root)
{
    if (folder.isEmpty()) return {};
    QStringList names;
    try {
        names = OpenFolder::reach(folder, root).fileNames();
    } catch (const Error&) {
        return {};
    }
    if (!patterns.isEmpty()) {
        std::vector<QRegularExpression> matchers;
        for (const QString& p : patterns)
            matchers.emplace_back(QRegularExpression::wildcardToRegularExpression(p),
                                  QRegularExpression::CaseInsensitiveOption);
        names.removeIf([&](const QString& name) {
            return std::none_of(matchers.begin(), matchers.end(),
                                [&](const QRegularExpression& m) { return m.match(name).hasMatch(); });
        });
    }
    sortAsListed(names);
    return names;
}

QStringList subFolders(const OpenFolder& folder)
{
    QStringList names = namesWhere(folder.fd(), false, [&](const QString& name, const struct stat& st) {
        if (!S_ISLNK(st.st_mode)) return S_ISDIR(st.st_mode);
        // Walked as every walk follows a link: a folder within the root is listed, any other not.
        try {
            folder.inner(name);
            return true;
        } catch (const Error&) {
            return false;
        }
    });
    sortAsListed(names);
    return names;
}

PlaceOf placeOf(const QString& path, const QString& root)
{
    if (!root.isEmpty()) refuseParentParts(path, root);
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString name = QFileInfo(full).fileName();
    if (!root.isEmpty()) {
        const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        const QString head = base == QLatin1String("/") ? base : base + QLatin1Char('/');
        if (full.startsWith(head)) {
            const QString middle = QFileInfo(full.mid(head.size())).path();
            OpenFolder top(root);
            if (middle == QLatin1String(".")) return {std::move(top), name};
            OpenFolder folder = top.under(middle);
            return {std::move(folder), name};
        }
    }
    return {OpenFolder(QFileInfo(full).path()), name};
}

bool removeName(int folder, const char* name, bool folderToo)
{
    return ::unlinkat(folder, name, folderToo ? AT_REMOVEDIR : 0) == 0;
}

bool removeName(int folder, const QString& name)
{
    return removeName(folder, QFile::encodeName(name).constData());
}

bool removeNameOf(int folder, const char* name, const struct stat& held)
{
    struct stat named;
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        errno = ESTALE;
        return false;
    }
    return removeName(folder, name);
}

QStringList regularFilesAsNamed(const QString& folder, const QStringList& patterns)
{
    return regularFiles(folder, patterns, QString());
}

PlaceOf placeOfAsNamed(const QString& path)
{
    return placeOf(path, QString());
}

} // namespace kx::files
