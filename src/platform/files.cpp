#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>

#include "platform/error.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx::files {

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

bool isNamePart(const QString& text)
{
    // A name of dots alone is the folder itself or its parent; blanks around it are trimmed where a
    // group becomes a folder.
    const QString bare = text.trimmed();
    return bare != QLatin1String(".") && bare != QLatin1String("..") && !text.contains(QLatin1Char('/')) &&
           !text.contains(QLatin1Char('\\')) && !text.contains(QChar(u'\0'));
}

std::optional<QString> namePartRefusal(const QString& what, const QString& text)
{
    if (isNamePart(text)) return std::nullopt;
    return QStringLiteral("The %1 \"%2\" may not be . or .. nor hold /, \\ or a NUL character: it becomes "
                          "part of a file's name, which must stay in its folder.")
        .arg(what, QString(text).replace(QChar(u'\0'), QLatin1Char('?')));
}

namespace
{
QStringList partsOf(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}
} // namespace

QString resolvedPath(const QString& path)
{
    // The system's own walk: each part looked at as it is reached, a link's target read in its place.
    QStringList pending = partsOf(QFileInfo(path).absoluteFilePath());
    QString done;      // resolved so far, "" being the root
    bool gone = false; // a part is missing: what follows is kept as written
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            done.truncate(std::max<qsizetype>(done.lastIndexOf(QLatin1Char('/')), 0));
            continue;
        }
        const QString next = done + QLatin1Char('/') + part;
        struct stat st;
        if (gone || ::lstat(QFile::encodeName(next).constData(), &st) != 0) {
            gone = true;
            done = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        // The system gives up after 40 links; so does this walk.
        if (++links > 40) return {};
        QByteArray target(std::max<qsizetype>(st.st_size, 255) + 1, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(next).constData(), target.data(), target.size());
        if (n <= 0 || n >= target.size()) return {};
        const QString to = QFile::decodeName(target.left(n));
        if (to.startsWith(QLatin1Char('/'))) done.clear();
        pending = partsOf(to) + pending;
    }
    return done.isEmpty() ? QStringLiteral("/") : done;
}

bool liesInside(const QString& folder, const QString& path)
{
    const QString base = resolvedPath(QDir(folder).absolutePath());
    const QString target = resolvedPath(QFileInfo(path).absoluteFilePath());
    if (base.isEmpty() || target.isEmpty()) return false;
    return target == base || target.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

QString pathInFolder(const QString& folder, const QString& name, LinkAtName link)
{
    const QString path = withSlash(folder) + name;
    const QString shown = QString(name).replace(QChar(u'\0'), QLatin1Char('?'));
    if (!isNamePart(name))
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" is . or .. or holds /, \\ or a NUL character, "
                                   "which would lead it out of the folder %2.")
                        .arg(shown, folder));
    // A name part names a file of the folder itself: only a link there could lead elsewhere.
    if (link == LinkAtName::Followed && !liesInside(folder, path)) {
        const QString to = resolvedPath(path);
        throw Error(err::BadFileName, QStringLiteral("Bad file name: \"%1\" leads out of the folder %2 (%3).")
                                          .arg(shown, folder,
                                               to.isEmpty() ? QStringLiteral("through a loop of links")
                                                            : QStringLiteral("to ") + to));
    }
    return path;
}

namespace {
bool isNormalFile(const QFileInfo& fi) { return fi.isFile() && !fi.isHidden() && !fi.fileName().startsWith('.'); }
} // namespace

bool forEachName(const QString& folder, const std::function<bool(QByteArrayView name)>& take)
{
    DIR* listing = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!listing) return false;
    while (const dirent* entry = ::readdir(listing)) {
        const char* found = entry->d_name;
        if (std::strcmp(found, ".") == 0 || std::strcmp(found, "..") == 0) continue;
        if (!take(QByteArrayView(found, qsizetype(std::strlen(found))))) break;
    }
    ::closedir(listing);
    return true;
}

std::optional<QString> findFile(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    // The exact name first: the common case costs one stat.
    const QFileInfo exact(QDir(base), name);
    if (isNormalFile(exact)) return exact.filePath();
    const QDir dir(base);
    if (!dir.exists()) return std::nullopt;
    // Hidden files are left out, as in a listing of files.
    const QByteArray wanted = QFile::encodeName(name);
    std::optional<QString> match;
    forEachName(base, [&](QByteArrayView found) {
        if (found.startsWith('.')) return true;
        // Names of plain ASCII letters match only at the same length.
        if (found.size() != wanted.size() &&
            std::all_of(found.begin(), found.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return true;
        const QString candidate = QFile::decodeName(found.toByteArray());
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) return true;
        // Of names that differ only in case, the first in the order of the names.
        const QFileInfo fi(dir, candidate);
        if (isNormalFile(fi) && (!match || fi.filePath() < *match)) match = fi.filePath();
        return true;
    });
    return match;
}

namespace
{
bool plainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

FolderNames::FolderNames(const QString& folder) : m_folder(folder.isEmpty() ? QStringLiteral(".") : folder)
{
    if (!QDir(m_folder).exists()) return;
    files::forEachName(m_folder, [this](QByteArrayView found) {
        m_bytes.append(found);
        m_names.push_back({m_bytes.size(), plainAscii(found)});
        return true;
    });
}

QByteArrayView FolderNames::nameAt(std::size_t i) const
{
    const qsizetype start = i == 0 ? 0 : m_names[i - 1].end;
    return QByteArrayView(m_bytes.constData() + start, m_names[i].end - start);
}

void FolderNames::forEachName(const std::function<bool(QByteArrayView name)>& take) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (!take(nameAt(i))) break;
}

std::optional<QString> FolderNames::findFile(const QString& name) const
{
    // As findFile does, over the names read.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
    const QDir dir(m_folder);
    const QFileInfo exact(dir, name);
    if (isNormalFile(exact)) return exact.filePath();
    const QByteArray wanted = QFile::encodeName(name);
    const bool asciiWanted = plainAscii(wanted);
    std::optional<QString> match;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const QByteArrayView found = nameAt(i);
        // Hidden files are left out; names of plain ASCII letters match only at the same length, and
        // against a plain ASCII name their bytes are compared without making a name of them.
        if (found.startsWith('.') || (m_names[i].ascii && found.size() != wanted.size())) continue;
        if (m_names[i].ascii && asciiWanted &&
            qstrnicmp(found.data(), wanted.constData(), wanted.size()) != 0)
            continue;
        const QString candidate = QFile::decodeName(found.toByteArray());
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Of names that differ only in case, the first in the order of the names.
        const QFileInfo fi(dir, candidate);
        if (isNormalFile(fi) && (!match || fi.filePath() < *match)) match = fi.filePath();
    }
    return match;
}

std::optional<QString> resolvePath(const QString& path)
{
    const QFileInfo fi(path);
    return findFile(fi.path(), fi.fileName());
}

namespace {
// Windows-1252 in 0x80..0x9F; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) out += QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : b);
        else out += QChar(b);
    }
    return out;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) mapped = static_cast<char>(0x80 + i);
        out += mapped;
    }
    return out;
}

namespace {
Error writeFailure(int e, const QString& path)
{
    if (e == ENOSPC || e == EDQUOT || e == EFBIG) return Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(path));
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

} // namespace

void keepNewFilesFromOthers()
{
    // Files are made 0666 and folders 0777 before the mask: these come out 0660 and 0770.
    ::umask(0777 & ~kGroupFolderMode);
}

namespace
{
// Whether a name is the work file of `name` (any file's when `name` is empty): "." + the file's name +
// "." + six drawn characters.
bool isWorkFileOf(QByteArrayView found, const QByteArray& head)
{
    if (!head.isEmpty()) return found.size() == head.size() + 6 && found.startsWith(head);
    // "." + at least one character + "." + six letters or digits.
    if (found.size() < 9 || found[0] != '.' || found[found.size() - 7] != '.') return false;
    return std::all_of(found.end() - 6, found.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A work file this account may not open (another account's made for its owner alone: a stream still
// being written, or any work file of an older version) cannot be tried for its writer's lock: it goes
// only when nothing was written to it for kDeadWorkFileAgeSeconds. Judged by the name's own details
// (a link is not followed, and is no work file); taking the name away needs only the folder's write
// right.
void removeIfLongUnwritten(int folder, const QByteArray& candidate)
{
    struct stat st;
    if (::fstatat(folder, candidate.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return;
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return;
    // A time ahead of this workstation's clock (another one's, set ahead) counts as just written.
    if (now.tv_sec - st.st_mtim.tv_sec < kDeadWorkFileAgeSeconds) return;
    ::unlinkat(folder, candidate.constData(), 0);
}

// Removes the work files that writers killed halfway left behind: those of the file `name`, or every
// one in the folder when `name` is empty. A writer holds its work file locked from making it until it
// has taken the file's name, and the lock dies with the writer: a work file that can be locked has no
// writer any more. One still locked is left alone.
void removeDeadWorkFiles(int folder, const QString& name)
{
    // Read by name, not by a wildcard pattern: the file's name may hold wildcard characters. Every
    // write of a file looks, so the names are read without each one's details.
    const QByteArray head =
        name.isEmpty() ? QByteArray() : QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.'));
    std::vector<QByteArray> left;
    // A listing of its own: a copy of the folder's descriptor would share its read offset, which the
    // previous listing left at the end.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        if (listed >= 0) ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArrayView found(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (isWorkFileOf(found, head)) left.push_back(found.toByteArray());
    }
    ::closedir(listing);
    for (const QByteArray& candidate : left) {
        const int fd =
            ::openat(folder, candidate.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM) removeIfLongUnwritten(folder, candidate);
            continue;
        }
        struct stat held, named;
        // Locked, it is removed only while its name still leads to it: a writer that finished meanwhile
        // has given it the file's own name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(folder, candidate.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino && S_ISREG(named.st_mode))
            ::unlinkat(folder, candidate.constData(), 0);
        ::close(fd);
    }
}

// A fresh name for a work file: "." + the file's name + "." + six characters drawn, as mkstemp draws.
QByteArray workFileName(const QString& name)
{
    static constexpr char kDrawn[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temp = QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.'));
    for (int i = 0; i < 6; ++i)
        temp += kDrawn[QRandomGenerator::system()->bounded(int(sizeof kDrawn) - 1)];
    return temp;
}

// Makes this writer's work file in the folder, locked until the writer closes it: a new file under a
// fresh name (a link there is not followed, a name taken is drawn again), created for the owner alone
// so nobody reads it half written. One that another writer's clearing took away between its making
// and its lock is made anew.
int makeWorkFile(int folder, const QString& name, QByteArray& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = workFileName(name);
        const int fd =
            ::openat(folder, temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Writes all the bytes at the descriptor's offset; 0 when done, else the errno.
int writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// The folder of a full path, opened for making files in (links in its own path followed).
int openFolderOf(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void replaceAt(int folder, const QString& name, const QString& shown, const QByteArray& bytes, Access access)
{
    removeDeadWorkFiles(folder, name);
    QByteArray temp;
    const int fd = makeWorkFile(folder, name, temp);
    if (fd < 0) throw writeFailure(errno, shown);
    auto fail = [&](int e) {
        ::unlinkat(folder, temp.constData(), 0);
        ::close(fd);
        return writeFailure(e, shown);
    };
    // A regular file of the name keeps its mode; a link there is no file of ours, and its target's
    // mode is not looked at.
    const QByteArray final = QFile::encodeName(name);
    struct stat st;
    // Only a file of this account tells the mode, and only its permission bits: another account's file
    // planted at the name (0666, or with set-ID bits) lends ours nothing.
    const mode_t mode = access == Access::OwnerOnly       ? 0600
                        : access == Access::OwnerAndGroup ? 0640
                        : ::fstatat(folder, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                            ? (st.st_mode & 0777)
                            : kGroupFileMode;
    if (::fchmod(fd, mode) != 0) throw fail(errno);
    if (const int e = writeAll(fd, bytes)) throw fail(e);
    if (::fsync(fd) != 0) throw fail(errno);
    // The lock is held until the work file has the file's name, so no clearing takes it before. The
    // rename puts the file in place of whatever holds the name, a link included, and follows nothing.
    if (::renameat(folder, temp.constData(), folder, final.constData()) != 0) throw fail(errno);
    if (::close(fd) != 0) throw writeFailure(errno, shown);
    // The new name must reach the disk too, or a crash could bring the old file back.
    ::fsync(folder);
}
} // namespace

namespace detail
{
// The folder a walk started from, as opened: only where its links lead within it are they followed.
struct FolderRoot {
    int fd = -1;
    QByteArray real;  // as the system names it now
    QByteArray named; // as it was named, absolute and clean (a link itself, perhaps)
    ~FolderRoot()
    {
        if (fd >= 0) ::close(fd);
    }
};
} // namespace detail

namespace
{
using detail::FolderRoot;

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

// Where a walk beneath a root got to: the folder holding the last part (owned), its real path, and the
// last part itself ("" when the walk ended at a folder).
struct Reached {
    int dir = -1;
    QByteArray dirReal;
    QByteArray name;
};

enum class LastPart { Folder, FollowLink, AsNamed };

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
                        outside += (outside.endsWith('/') ? "" : "/") + next;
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
            curReal += (curReal.endsWith('/') ? "" : "/") + part;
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

namespace
{
// Opens the name in the folder following no link (one within the root followed by the walk) and waiting
// on nothing, and only as a regular file; -1 with errno ENOENT when there is none. `flags` are the
// access flags.
int openRegular(const OpenFolder& folder, const QString& name, int flags, bool followInside, QString& shown)
{
    const FolderRoot* root = folder.root().get();
    shown = folder.path() + name;
    if (!isNamePart(name) || name.isEmpty()) throw badNameError(name, folder.path());
    const QByteArray here = realPathOf(folder.fd());
    const Reached r =
        walkBeneath(*root, folder.fd(), here.isEmpty() ? root->real : here, {QFile::encodeName(name)},
                    followInside ? LastPart::FollowLink : LastPart::AsNamed, false, shown, folder.path());
    if (r.name.isEmpty()) {
        ::close(r.dir);
        throw notAFileError(shown, S_IFDIR);
    }
    const int fd =
        ::openat(r.dir, r.name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int e = errno;
    struct stat st;
    if (fd < 0) {
        const bool link =
            ::fstatat(r.dir, r.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        const bool there = link || ::fstatat(r.dir, r.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        ::close(r.dir);
        if (link) throw linkAtNameError(name, folder.path());
        if (e == ENOENT) {
            errno = ENOENT;
            return -1;
        }
        // A pipe opened to write without a reader, a folder opened to write.
        if (there && !S_ISREG(st.st_mode)) throw notAFileError(shown, st.st_mode);
        throw writeFailure(e, shown);
    }
    ::close(r.dir);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const mode_t mode = st.st_mode;
        ::close(fd);
        throw notAFileError(shown, mode);
    }
    // A regular file: its reads and writes wait for the disk as any file's do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

QString linkFreePath(const QString& path, const QString& root)
{
    const PlaceOf at = placeOf(path, root);
    const QString shown = at.folder.path() + at.name;
    if (!isNamePart(at.name) || at.name.isEmpty()) throw badNameError(at.name, at.folder.path());
    const FolderRoot* top = at.folder.root().get();
    const QByteArray here = realPathOf(at.folder.fd());
    const Reached r =
        walkBeneath(*top, at.folder.fd(), here.isEmpty() ? top->real : here, {QFile::encodeName(at.name)},
                    LastPart::FollowLink, false, shown, at.folder.path());
    const int fd =
        r.name.isEmpty() ? -1 : ::openat(r.dir, r.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const int e = errno;
    ::close(r.dir);
    if (r.name.isEmpty()) throw notAFileError(shown, S_IFDIR);
    if (fd < 0) {
        if (e == ENOENT) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(shown));
        throw writeFailure(e, shown);
    }
    struct stat st;
    const bool got = ::fstat(fd, &st) == 0;
    const QByteArray real = got && S_ISREG(st.st_mode) ? realPathOf(fd) : QByteArray();
    ::close(fd); // a descriptor of the path alone: closing it drops no lock
    if (got && S_ISLNK(st.st_mode)) throw linkAtNameError(at.name, at.folder.path());
    if (!got || !S_ISREG(st.st_mode)) throw notAFileError(shown, got ? st.st_mode : 0);
    if (real.isEmpty()) throw writeFailure(ENOENT, shown);
    return QFile::decodeName(real);
}

ReadFile::ReadFile(ReadFile&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)) {}

ReadFile& ReadFile::operator=(ReadFile&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
    }
    return *this;
}

ReadFile::~ReadFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<ReadFile> ReadFile::openIfThere(const OpenFolder& folder, const QString& name, bool writable)
{
    QString shown;
    const int fd = openRegular(folder, name, writable ? O_RDWR : O_RDONLY, true, shown);
    if (fd < 0) return std::nullopt;
    return ReadFile(fd, shown);
}

ReadFile ReadFile::open(const OpenFolder& folder, const QString& name)
{
    auto file = openIfThere(folder, name);
    if (!file)
        throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(folder.path() + name));
    return std::move(*file);
}

qint64 ReadFile::size() const
{
    struct stat st;
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
}

QByteArray ReadFile::readAll() const
{
    QByteArray bytes;
    bytes.resize(qsizetype(size()));
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(done + 64 * 1024);
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                                 .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

QString ReadFile::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

void ReadFile::passToChildren() const
{
    ::fcntl(m_fd, F_SETFD, ::fcntl(m_fd, F_GETFD) & ~FD_CLOEXEC);
}

bool removeRegularFile(const QString& path, const QString& root)
{
    std::optional<PlaceOf> at;
    try {
        at.emplace(placeOf(path, root));
    } catch (const Error&) {
        return false;
    }
    const QByteArray name = QFile::encodeName(at->name);
    struct stat st;
    if (name.isEmpty() || ::fstatat(at->folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    // Whatever holds the name by now, the name itself goes: an unlink follows no link.
    return ::unlinkat(at->folder.fd(), name.constData(), 0) == 0;
}

ReadFile openToRead(const QString& path, const QString& root)
{
    const PlaceOf at = placeOf(path, root);
    return ReadFile::open(at.folder, at.name);
}

std::optional<ReadFile> openToReadIfThere(const QString& path, const QString& root)
{
    std::optional<PlaceOf> at;
    try {
        at.emplace(placeOf(path, root));
    } catch (const Error& e) {
        if (e.number() == err::PathNotFound) return std::nullopt;
        throw;
    }
    return ReadFile::openIfThere(at->folder, at->name);
}

QString readText(const QString& path, const QString& root)
{
    const std::optional<ReadFile> file = openToReadIfThere(path, root);
    if (!file) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    return fromCp1252(file->readAll());
}

namespace
{
// Opens the name to write where it is, following no link there (not even one within the folder: what
// is written in place is the file of that name) and waiting on nothing; makes it with the folder's
// mode when missing and `create` says so. -1 with ENOENT when missing.
int openToWriteInPlace(const OpenFolder& folder, const QString& name, int flags, bool create, QString& shown)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = openRegular(folder, name, flags, false, shown);
        if (fd >= 0 || !create) return fd;
        // Missing: made as a new file, for the owner alone until it has the folder's mode.
        const QByteArray part = QFile::encodeName(name);
        const int made =
            ::openat(folder.fd(), part.constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made >= 0) {
            ::fchmod(made, folder.newFileMode());
            return made;
        }
        if (errno != EEXIST) throw writeFailure(errno, shown);
        // Another made it (or put something there) meanwhile: looked at again.
    }
    throw writeFailure(EAGAIN, shown);
}
} // namespace

int openInPlace(const OpenFolder& folder, const QString& name, bool create)
{
    QString shown;
    const int fd = openToWriteInPlace(folder, name, O_RDWR, create, shown);
    if (fd < 0) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(shown));
    return fd;
}

void appendBytes(const OpenFolder& folder, const QString& name, const QByteArray& bytes, bool endLastLine)
{
    QString shown;
    int fd = -1;
    try {
        fd = openToWriteInPlace(folder, name, (endLastLine ? O_RDWR : O_WRONLY) | O_APPEND, true, shown);
    } catch (const Error& e) {
        if (e.number() == err::BadFileName || e.number() == err::PathFileAccess) throw;
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: %1").arg(folder.path() + name));
    }
    QByteArray out = bytes;
    struct stat st;
    char last = '\n';
    if (endLastLine && ::fstat(fd, &st) == 0 && st.st_size > 0 &&
        ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        out.prepend("\r\n");
    const int e = writeAll(fd, out);
    ::close(fd);
    if (e) throw Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(shown));
}

void appendLines(const QString& path, const QStringList& lines, const QString& root)
{
    std::optional<PlaceOf> at;
    try {
        at.emplace(placeOf(path, root));
    } catch (const Error& e) {
        if (e.number() == err::BadFileName) throw;
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: %1").arg(path));
    }
    appendBytes(at->folder, at->name, lineBytes(lines));
}

void replaceFile(const QString& path, const QByteArray& bytes, Access access, const QString& root)
{
    std::optional<PlaceOf> found;
    try {
        found.emplace(placeOf(path, root));
    } catch (const Error& e) {
        if (e.number() == err::PathNotFound) throw writeFailure(ENOENT, path);
        throw;
    }
    const PlaceOf& at = *found;
    replaceAt(at.folder.fd(), at.name, path, bytes, access);
}

void replaceFileIn(const OpenFolder& folder, const QString& name, const QByteArray& bytes, Access access)
{
    replaceAt(folder.fd(), name, folder.path() + name, bytes, access);
}

void writeLines(const QString& path, const QStringList& lines, Access access, const QString& root)
{
    replaceFile(path, lineBytes(lines), access, root);
}

bool linkNewFile(const OpenFolder& folder, const QString& name, const QByteArray& bytes, unsigned mode)
{
    const QString shown = folder.path() + name;
    if (!isNamePart(name) || name.isEmpty()) throw badNameError(name, folder.path());
    QByteArray temp;
    const int fd = makeWorkFile(folder.fd(), name, temp);
    if (fd < 0) throw writeFailure(errno, shown);
    int e = writeAll(fd, bytes);
    if (!e && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) e = errno;
    const int rc =
        e ? -1 : ::linkat(folder.fd(), temp.constData(), folder.fd(), QFile::encodeName(name).constData(), 0);
    if (!e && rc != 0 && errno != EEXIST) e = errno;
    ::unlinkat(folder.fd(), temp.constData(), 0);
    ::close(fd);
    if (e) throw writeFailure(e, shown);
    return rc == 0;
}

FileWriter::FileWriter(const OpenFolder& folder, const QString& name, unsigned mode)
    : m_folder(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0)), m_name(name), m_shown(folder.path() + name)
{
    start(mode);
}

FileWriter::FileWriter(const QString& path, const QString& root) : m_shown(path)
{
    const PlaceOf at = placeOf(path, root);
    m_folder = ::fcntl(at.folder.fd(), F_DUPFD_CLOEXEC, 0);
    m_name = at.name;
    start(at.folder.newFileMode());
}

void FileWriter::start(unsigned mode)
{
    if (m_folder < 0) throw writeFailure(errno, m_shown);
    if (!isNamePart(m_name) || m_name.isEmpty()) {
        ::close(m_folder);
        throw badNameError(m_name, QFileInfo(m_shown).path());
    }
    removeDeadWorkFiles(m_folder, m_name);
    m_fd = makeWorkFile(m_folder, m_name, m_temp);
    if (m_fd < 0) {
        const int e = errno;
        ::close(m_folder);
        throw writeFailure(e, m_shown);
    }
    // As replaceFile: this account's own file of the name lends its permission bits.
    struct stat st;
    const QByteArray final = QFile::encodeName(m_name);
    const mode_t kept = ::fstatat(m_folder, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                            ? (st.st_mode & 0777)
                            : mode_t(mode);
    m_mode = kept;
}

FileWriter::~FileWriter()
{
    if (m_fd >= 0) {
        ::unlinkat(m_folder, m_temp.constData(), 0);
        ::close(m_fd);
    }
    if (m_folder >= 0) ::close(m_folder);
}

void FileWriter::write(const QByteArray& bytes)
{
    if (m_fd < 0) throw writeFailure(EBADF, m_shown);
    // Gathered, so that a file of many short lines costs few writes.
    m_buffer += bytes;
    if (m_buffer.size() >= 64 * 1024) flush();
}

void FileWriter::flush()
{
    if (m_buffer.isEmpty()) return;
    const int e = writeAll(m_fd, m_buffer);
    m_buffer.clear();
    if (e) throw writeFailure(e, m_shown);
}

void FileWriter::sync()
{
    if (m_fd < 0) throw writeFailure(EBADF, m_shown);
    flush();
    if (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0) throw writeFailure(errno, m_shown);
    m_synced = true;
}

void FileWriter::finish()
{
    if (m_fd < 0) throw writeFailure(EBADF, m_shown);
    if (!m_synced) {
        try {
            flush();
        } catch (...) {
            ::unlinkat(m_folder, m_temp.constData(), 0);
            ::close(m_fd);
            m_fd = -1;
            throw;
        }
    }
    int e = m_synced || (::fchmod(m_fd, m_mode) == 0 && ::fsync(m_fd) == 0) ? 0 : errno;
    if (!e && ::renameat(m_folder, m_temp.constData(), m_folder, QFile::encodeName(m_name).constData()) != 0)
        e = errno;
    if (e) {
        ::unlinkat(m_folder, m_temp.constData(), 0);
        ::close(m_fd);
        m_fd = -1;
        throw writeFailure(e, m_shown);
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    ::fsync(m_folder);
    if (closed != 0) throw writeFailure(errno, m_shown);
}

namespace
{
// Gives the opened file or folder to the account's group, as makeGroupOnly says; a folder's own
// entries are walked from its descriptor.
void groupOnlyAt(int dir, const char* name, int depth)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return; // a link (not ours to change), or gone
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))) {
        ::close(fd);
        return;
    }
    if (S_ISREG(st.st_mode)) {
        ::fchmod(fd, kGroupFileMode);
        ::close(fd);
        return;
    }
    // A folder keeps its set-group-ID bit, which gives what is made in it the folder's group.
    ::fchmod(fd, (st.st_mode & S_ISGID) | kGroupFolderMode);
    if (depth < 64) {
        std::vector<QByteArray> names;
        const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed)) {
            while (const dirent* entry = ::readdir(listing))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.emplace_back(entry->d_name);
            ::closedir(listing);
        } else if (listed >= 0) {
            ::close(listed);
        }
        for (const QByteArray& n : names)
            groupOnlyAt(fd, n.constData(), depth + 1);
    }
    ::close(fd);
}
} // namespace

void makeGroupOnly(const QString& path, const QString& root)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean == QLatin1String("/")) return;
    try {
        const PlaceOf at = placeOf(clean, root);
        groupOnlyAt(at.folder.fd(), QFile::encodeName(at.name).constData(), 0);
    } catch (const Error&) {
        // A folder on the way that is missing or leads out: nothing of ours to change there.
    }
}

bool makeFolder(const QString& path, const QString& root)
{
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString top = clean;
    QString rest;
    if (!root.isEmpty()) {
        const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (clean == base || clean.startsWith(base + QLatin1Char('/'))) {
            top = base;
            rest = clean.mid(base.size() + 1);
        }
    }
    if (rest.isEmpty()) {
        // No shared folder above it: the nearest folder that is there, as named, then part by part.
        QStringList missing;
        while (!QFileInfo::exists(top) && QFileInfo(top).absolutePath() != top) {
            missing.prepend(QFileInfo(top).fileName());
            top = QFileInfo(top).absolutePath();
        }
        rest = missing.join(QLatin1Char('/'));
    }
    try {
        OpenFolder from(top);
        if (!rest.isEmpty()) from.under(rest, true);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool copyFile(const QString& from, const QString& to, const QString& root)
{
    std::optional<ReadFile> source;
    try {
        source = openToReadIfThere(from, root);
    } catch (const Error&) {
        return false;
    }
    if (!source) return false;
    return writeNewFile(to, source->readAll(), root);
}

bool writeNewFile(const QString& to, const QByteArray& bytes, const QString& root)
{
    std::optional<PlaceOf> at;
    try {
        at.emplace(placeOf(to, root));
    } catch (const Error&) {
        return false;
    }
    const QByteArray name = QFile::encodeName(at->name);
    const int fd = ::openat(at->folder.fd(), name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes) == 0 && ::fchmod(fd, kGroupFileMode) == 0 && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written) return true;
    ::unlinkat(at->folder.fd(), name.constData(), 0);
    return false;
}

std::optional<ExclusiveLock> ExclusiveLock::tryLock(const OpenFolder& folder, const QString& name,
                                                    bool create)
{
    QString shown;
    const int fd = openToWriteInPlace(folder, name, O_RDWR, create, shown);
    if (fd < 0)
        throw Error(err::FileNotFoundBasic,
                    QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(ENOENT))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return ExclusiveLock(fd);
}

std::optional<ExclusiveLock> ExclusiveLock::tryLock(const QString& path, bool create, const QString& root)
{
    std::optional<PlaceOf> at;
    try {
        at.emplace(placeOf(path, root));
    } catch (const Error& e) {
        if (e.number() == err::PathNotFound)
            throw Error(err::FileNotFoundBasic,
                        QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(ENOENT))));
        throw;
    }
    return tryLock(at->folder, at->name, create);
}

NewFile::NewFile(const OpenFolder& folder, const QString& name)
    : m_folder(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0)), m_folderPath(folder.path()), m_name(name)
{
    if (m_folder < 0) throw writeFailure(errno, path());
    removeDeadWorkFiles(m_folder, name);
    m_fd = makeWorkFile(m_folder, name, m_work);
    int e = m_fd < 0 ? errno : 0;
    // For the group from the start: another workstation's clearing must be able to open it.
    if (!e && ::fchmod(m_fd, kGroupFileMode) != 0) e = errno;
    if (!e) return;
    if (m_fd >= 0) {
        ::unlinkat(m_folder, m_work.constData(), 0);
        ::close(m_fd);
    }
    ::close(m_folder);
    throw writeFailure(e, path());
}

NewFile::~NewFile()
{
    if (m_fd >= 0) ::close(m_fd);
    if (m_folder >= 0) ::close(m_folder);
}

QString NewFile::path() const
{
    return m_folderPath + m_name;
}

void NewFile::append(const QByteArray& bytes)
{
    if (m_fd < 0) throw writeFailure(EBADF, path());
    if (const int e = writeAll(m_fd, bytes)) throw writeFailure(e, path());
}

QByteArray NewFile::contents() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) throw writeFailure(m_fd < 0 ? EBADF : errno, path());
    QByteArray bytes(qsizetype(st.st_size), '\0');
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw writeFailure(errno, path());
        if (n == 0) {
            bytes.truncate(done);
            break;
        }
        done += n;
    }
    return bytes;
}

void NewFile::publish(const QString& name)
{
    if (m_fd < 0) throw writeFailure(EBADF, path());
    const QString shown = m_folderPath + name;
    // Whole on the disk before the name shows it, and the name there too before the file counts as made.
    if (::fsync(m_fd) != 0) throw writeFailure(errno, shown);
    if (::renameat(m_folder, m_work.constData(), m_folder, QFile::encodeName(name).constData()) != 0)
        throw writeFailure(errno, shown);
    ::fsync(m_folder);
    m_name = name;
    ::close(m_fd);
    m_fd = -1;
}

void NewFile::remove()
{
    if (m_fd < 0) return;
    struct stat held, named;
    if (::fstat(m_fd, &held) == 0 &&
        ::fstatat(m_folder, m_work.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlinkat(m_folder, m_work.constData(), 0);
    ::close(m_fd);
    m_fd = -1;
}

void clearDeadWorkFiles(const OpenFolder& folder)
{
    removeDeadWorkFiles(folder.fd(), QString());
}

QByteArray lineBytes(const QStringList& lines)
{
    QByteArray data;
    for (const QString& l : lines) data += toCp1252(l) + "\r\n";
    return data;
}

QStringList commaItems(const QString& text, LineEnds lineEnds)
{
    QStringList items;
    QString current;
    bool inQuotes = false, quoted = false, any = false;
    auto flush = [&] {
        items << (quoted ? current : current.trimmed());
        current.clear();
        quoted = false;
        any = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) inQuotes = false;
            else current += c;
            continue;
        }
        if (c == QLatin1Char('"') && current.trimmed().isEmpty()) {
            inQuotes = quoted = any = true;
            current.clear();
        } else if (c == QLatin1Char(',')) {
            flush();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (any || !current.isEmpty() || lineEnds == LineEnds::EndItem) flush();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (!quoted) {
            current += c;
            any = true;
        }
    }
    if (any || !current.isEmpty()) flush();
    for (QString& s : items) s = s.trimmed();
    return items;
}

ExclusiveLock& ExclusiveLock::operator=(ExclusiveLock&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = o.m_fd;
        o.m_fd = -1;
    }
    return *this;
}

ExclusiveLock::~ExclusiveLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace kx::files
