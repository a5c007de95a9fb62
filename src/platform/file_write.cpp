#include "platform/file_write.h"

#include "platform/file_read.h"
#include "platform/files_detail.h"
#include "platform/files_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx::files {

using namespace detail;

void keepNewFilesFromOthers()
{
    // Files are made 0666 and folders 0777 before the mask: these come out 0660 and 0770.
    ::umask(0777 & ~kGroupFolderMode);
}

namespace
{
constexpr char kDrawn[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype kDrawnLength = 6;
constexpr qsizetype kMarkLength = 4;

bool drawnCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The mark that ends this program's work file names: made from the rest of the name (the final name
// and the characters drawn), so that a hidden file another program keeps ("." + a name + "." + six
// letters, as a backup tool or an upload might name one) is not taken for one of ours.
QByteArray markOf(QByteArrayView rest)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray("kx work file ") + rest.toByteArray(),
                                                       QCryptographicHash::Sha256);
    QByteArray mark;
    for (qsizetype i = 0; i < kMarkLength; ++i)
        mark += kDrawn[static_cast<unsigned char>(digest[i]) % (int(sizeof kDrawn) - 1)];
    return mark;
}

// Whether a name is one of this program's work files: "." + the final name + "." + six drawn
// characters + the mark made from all before it.
bool isMarkedWorkFile(QByteArrayView found)
{
    const qsizetype tail = kDrawnLength + kMarkLength;
    if (found.size() < tail + 3 || found[0] != '.' || found[found.size() - tail - 1] != '.') return false;
    if (!std::all_of(found.end() - tail, found.end(), drawnCharacter)) return false;
    return markOf(found.first(found.size() - kMarkLength)) == found.last(kMarkLength).toByteArray();
}

// Whether a name is the work file of the file whose work names begin `head` ("." + its name + "."):
// one of ours, or of a version that drew six characters and marked nothing.
bool isWorkFileOf(QByteArrayView found, const QByteArray& head)
{
    if (!found.startsWith(head)) return false;
    if (found.size() == head.size() + kDrawnLength)
        return std::all_of(found.end() - kDrawnLength, found.end(), drawnCharacter);
    return found.size() == head.size() + kDrawnLength + kMarkLength && isMarkedWorkFile(found);
}

// Removes the work files that writers killed halfway left behind: those of the file `name`, or every
// one of this program's in the folder when `name` is empty. A writer holds its work file locked from
// making it until it has taken the file's name, and the lock dies with the writer: a work file that
// can be locked has no writer any more. One still locked is left alone, and so is one this account
// may not open, whose lock it cannot try: a writer makes its work file for every workstation of the
// group to open, so that one is no work file of a writer of this group. Nothing goes by its age: a
// workstation's clock tells nothing of another's writer.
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
        if (head.isEmpty() ? isMarkedWorkFile(found) : isWorkFileOf(found, head))
            left.push_back(found.toByteArray());
    }
    ::closedir(listing);
    for (const QByteArray& candidate : left) {
        const int fd =
            ::openat(folder, candidate.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held;
        // Locked, it is removed only while its name still leads to it: a writer that finished meanwhile
        // has given it the file's own name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode))
            removeNameOf(folder, candidate.constData(), held);
        ::close(fd);
    }
}

// A fresh name for a work file: "." + the file's name + "." + six characters drawn, as mkstemp draws,
// and the mark that tells it for this program's.
QByteArray workFileName(const QString& name)
{
    QByteArray temp = QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.'));
    for (int i = 0; i < kDrawnLength; ++i)
        temp += kDrawn[QRandomGenerator::system()->bounded(int(sizeof kDrawn) - 1)];
    return temp + markOf(temp);
}

// Makes this writer's work file in the folder, locked until the writer closes it: a new file under a
// fresh name (a link there is not followed, a name taken is drawn again), given `mode` (the file's own
// once whole) as soon as it is locked, so that a writer on any workstation of the group can open it to
// try that lock. One that another writer's clearing took away between its making and its lock is made
// anew.
int makeWorkFile(int folder, const QString& name, QByteArray& temp, mode_t mode)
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
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            if (::fchmod(fd, mode) == 0) return fd;
            const int e = errno;
            removeNameOf(folder, temp.constData(), st);
            ::close(fd);
            errno = e;
            return -1;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Gives the work file held open by `fd` the name `final` by a rename in the folder, only while its own
// name still leads to the file written: a link or another file put at the work name meanwhile is not
// what was written, and never takes the name. 0 when done, else the errno (ESTALE: swapped).
int renameWorkFile(int folder, const QByteArray& temp, int fd, const QByteArray& final)
{
    struct stat held, named;
    if (::fstat(fd, &held) != 0) return errno;
    if (::fstatat(folder, temp.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return ESTALE;
    return ::renameat(folder, temp.constData(), folder, final.constData()) == 0 ? 0 : errno;
}

// The words for a work file whose name was taken by something else while it was written.
Error swappedError(int e, const QString& shown)
{
    if (e != ESTALE) return writeFailure(e, shown);
    return Error(
        err::PathFileAccess,
        QStringLiteral("Path/File access error: %1 was not written: its work file's name was given to "
                       "another file while it was written, so it keeps what it held.")
            .arg(shown));
}

// Takes the work name away only while it still leads to the work file: what another put there stays.
void dropWorkFile(int folder, const QByteArray& temp, int fd)
{
    struct stat held;
    if (::fstat(fd, &held) == 0) removeNameOf(folder, temp.constData(), held);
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

void replaceAt(int folder, const QString& name, const QString& shown, const QByteArray& bytes, Access access)
{
    removeDeadWorkFiles(folder, name);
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
    QByteArray temp;
    const int fd = makeWorkFile(folder, name, temp, mode);
    if (fd < 0) throw writeFailure(errno, shown);
    auto fail = [&](int e) {
        dropWorkFile(folder, temp, fd);
        ::close(fd);
        return swappedError(e, shown);
    };
    if (const int e = writeAll(fd, bytes)) throw fail(e);
    if (::fsync(fd) != 0) throw fail(errno);
    // The lock is held until the work file has the file's name, so no clearing takes it before. The
    // rename puts the file in place of whatever holds the name, a link included, and follows nothing.
    if (const int e = renameWorkFile(folder, temp, fd, final)) throw fail(e);
    if (::close(fd) != 0) throw writeFailure(errno, shown);
    // The new name must reach the disk too, or a crash could bring the old file back.
    ::fsync(folder);
}
} // namespace

namespace
{
// A file written where it is, or copied out, must be the file of that name alone: a hard link another
// account made to a file elsewhere (this account's own, say) shares that file's contents and mode.
void refuseOtherNames(int fd, const QString& shown)
{
    // A file made whole under a private name and linked in (a counter seeded, linkNewFile) has two
    // names for the moment until the private one goes: looked at again for a short while, since a
    // hard link planted at the name stays.
    for (int look = 0; look < 20; ++look) {
        struct stat st;
        if (::fstat(fd, &st) != 0) break;
        if (st.st_nlink == 1) return;
        const struct timespec pause = {0, 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    throw Error(err::PathFileAccess,
                QStringLiteral("Path/File access error: %1 is not used: it is one of several names of one "
                               "file (a hard link).")
                    .arg(shown));
}

// Opens the name to write where it is, following no link there (not even one within the folder: what
// is written in place is the file of that name) and waiting on nothing; makes it with the folder's
// mode when missing and `create` says so. -1 with ENOENT when missing.
int openToWriteInPlace(const OpenFolder& folder, const QString& name, int flags, bool create, QString& shown)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = openRegular(folder, name, flags, false, shown);
        if (fd >= 0) {
            refuseOtherNames(fd, shown);
            return fd;
        }
        if (!create) return fd;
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
    const int fd = makeWorkFile(folder.fd(), name, temp, mode);
    if (fd < 0) throw writeFailure(errno, shown);
    int e = writeAll(fd, bytes);
    if (!e && ::fsync(fd) != 0) e = errno;
    const int rc =
        e ? -1 : ::linkat(folder.fd(), temp.constData(), folder.fd(), QFile::encodeName(name).constData(), 0);
    if (!e && rc != 0 && errno != EEXIST) e = errno;
    dropWorkFile(folder.fd(), temp, fd);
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
    // As replaceFile: this account's own file of the name lends its permission bits.
    struct stat st;
    const QByteArray final = QFile::encodeName(m_name);
    m_mode = ::fstatat(m_folder, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                     st.st_uid == ::geteuid()
                 ? (st.st_mode & 0777)
                 : mode_t(mode);
    m_fd = makeWorkFile(m_folder, m_name, m_temp, m_mode);
    if (m_fd < 0) {
        const int e = errno;
        ::close(m_folder);
        throw writeFailure(e, m_shown);
    }
}

FileWriter::~FileWriter()
{
    if (m_fd >= 0) {
        dropWorkFile(m_folder, m_temp, m_fd);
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
            dropWorkFile(m_folder, m_temp, m_fd);
            ::close(m_fd);
            m_fd = -1;
            throw;
        }
    }
    int e = m_synced || (::fchmod(m_fd, m_mode) == 0 && ::fsync(m_fd) == 0) ? 0 : errno;
    if (!e) e = renameWorkFile(m_folder, m_temp, m_fd, QFile::encodeName(m_name));
    if (e) {
        dropWorkFile(m_folder, m_temp, m_fd);
        ::close(m_fd);
        m_fd = -1;
        throw swappedError(e, m_shown);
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
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ||
        (S_ISREG(st.st_mode) && st.st_nlink != 1)) {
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
    struct stat st;
    if (!source || ::fstat(source->fd(), &st) != 0 || st.st_nlink != 1) return false;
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
    removeName(at->folder.fd(), name.constData());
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
    // For the group from the start: another workstation's clearing must be able to open it.
    m_fd = makeWorkFile(m_folder, name, m_work, kGroupFileMode);
    if (m_fd >= 0) return;
    const int e = errno;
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
    if (const int e = renameWorkFile(m_folder, m_work, m_fd, QFile::encodeName(name)))
        throw swappedError(e, shown);
    ::fsync(m_folder);
    m_name = name;
    ::close(m_fd);
    m_fd = -1;
}

void NewFile::remove()
{
    if (m_fd < 0) return;
    dropWorkFile(m_folder, m_work, m_fd);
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

void makeGroupOnlyAsNamed(const QString& path)
{
    makeGroupOnly(path, QString());
}

bool makeFolderAsNamed(const QString& path)
{
    return makeFolder(path, QString());
}

bool copyFileAsNamed(const QString& from, const QString& to)
{
    return copyFile(from, to, QString());
}

bool writeNewFileAsNamed(const QString& to, const QByteArray& bytes)
{
    return writeNewFile(to, bytes, QString());
}

void replaceFileAsNamed(const QString& path, const QByteArray& bytes, Access access)
{
    replaceFile(path, bytes, access, QString());
}

void writeLinesAsNamed(const QString& path, const QStringList& lines, Access access)
{
    writeLines(path, lines, access, QString());
}

void appendLinesAsNamed(const QString& path, const QStringList& lines)
{
    appendLines(path, lines, QString());
}

std::unique_ptr<FileWriter> FileWriter::asNamed(const QString& path)
{
    return std::make_unique<FileWriter>(path, QString());
}

std::optional<ExclusiveLock> ExclusiveLock::tryLockAsNamed(const QString& path, bool create)
{
    return tryLock(path, create, QString());
}

} // namespace kx::files
