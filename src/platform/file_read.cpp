/*
 * Opens, reads, renames and removes regular files beneath a root folder, working through folder
 * descriptors so that a name is checked and used in the same folder. Reads go through openRegular,
 * which hands its descriptor to a ReadFile. ReadFile::identity then packs root, place below it,
 * device and inode into a FileRead. That record can outlive the open file: removeFileRead and
 * renameFileRead walk to the place again and compare it with what was read.
 */
#include "platform/file_read.h"

#include "platform/files_detail.h"
#include "platform/files_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::files {

namespace detail
{
// Gives a descriptor the caller must close, or -1 with errno ENOENT when the open finds nothing at
// the name; other failures of the open are thrown. `shown` is filled in before the first check
// because the error messages use it.
int openRegular(const OpenFolder& folder, const QString& name, int flags, bool followInside, QString& shown,
                QByteArray* place)
{
    const FolderRoot* root = folder.root().get();
    shown = folder.path() + name;
    if (!isNamePart(name) || name.isEmpty()) throw badNameError(name, folder.path());
    const QByteArray here = realPathOf(folder.fd());
    const Reached r =
        walkBeneath(*root, folder.fd(), here.isEmpty() ? root->real : here, {QFile::encodeName(name)},
                    followInside ? LastPart::FollowLink : LastPart::AsNamed, false, shown, folder.path());
    // An empty name after the walk means it ended at a folder with no last part left to open, so
    // it is reported as a folder. The walk's descriptor belongs to this function and is closed on
    // each way out.
    if (r.name.isEmpty()) {
        ::close(r.dir);
        throw notAFileError(shown, S_IFDIR);
    }
    // O_NOFOLLOW refuses a link put at the name since the walk. O_NONBLOCK keeps the open from
    // hanging on a pipe that has no writer, and O_NOCTTY keeps a terminal from becoming the
    // controlling one; neither kind of file gets past the S_ISREG check below.
    const int fd =
        ::openat(r.dir, r.name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Kept at once, since the fstatat and close calls that follow may overwrite errno.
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
    // The place is where the walk ended, after any link it followed, so it can differ from folder
    // and name as handed over.
    if (place) *place = beneath(r.dirReal, r.name);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const mode_t mode = st.st_mode;
        ::close(fd);
        throw notAFileError(shown, mode);
    }
    // A regular file: its reads and writes wait for the disk as any file's do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
} // namespace detail

using namespace detail;

// Resolves a path to the system's own name for the regular file it leads to. The file is opened as
// a path only, which needs no permission to read it, and the name is then asked of that descriptor
// rather than put together from text.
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
    // With O_PATH, O_NOFOLLOW does not fail on a link but opens the link itself. The S_ISLNK test
    // further down is therefore what refuses one.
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
    // Asked while the descriptor is still open, because the name is looked up through it.
    const QByteArray real = got && S_ISREG(st.st_mode) ? realPathOf(fd) : QByteArray();
    ::close(fd); // a descriptor of the path alone: closing it drops no lock
    if (got && S_ISLNK(st.st_mode)) throw linkAtNameError(at.name, at.folder.path());
    if (!got || !S_ISREG(st.st_mode)) throw notAFileError(shown, got ? st.st_mode : 0);
    if (real.isEmpty()) throw writeFailure(ENOENT, shown);
    return QFile::decodeName(real);
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
ReadFile::ReadFile(ReadFile&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)), m_root(std::move(o.m_root)),
      m_place(std::move(o.m_place)), m_link(o.m_link)
{
}

ReadFile& ReadFile::operator=(ReadFile&& o) noexcept
{
    // Without this test, moving a file onto itself would close the descriptor it is meant to keep.
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
        m_root = std::move(o.m_root);
        m_place = std::move(o.m_place);
        m_link = o.m_link;
    }
    return *this;
}

ReadFile::~ReadFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

// Nothing is returned only when openRegular reports ENOENT; a folder, a pipe or a refused open is
// thrown as an Error, so callers cannot take it for a missing file.
std::optional<ReadFile> ReadFile::openIfThere(const OpenFolder& folder, const QString& name, bool writable)
{
    QString shown;
    QByteArray place;
    // A link at the name (one within the root is followed) is looked at before and after the open: the
    // name handed over is that link, while it stayed the same link all along.
    const QByteArray named = QFile::encodeName(name);
    struct stat before = {}, after = {};
    const bool link = isNamePart(name) && !name.isEmpty() &&
                      ::fstatat(folder.fd(), named.constData(), &before, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(before.st_mode);
    const int fd = openRegular(folder, name, writable ? O_RDWR : O_RDONLY, true, shown, &place);
    if (fd < 0) return std::nullopt;
    ReadFile file(fd, shown);
    file.m_root = folder.root();
    file.m_place = place;
    // For a link, both place and identity become the link's own instead of its target's. A later
    // removal by identity() thus looks for the link that was named, not for the file it led to.
    if (link) {
        const QByteArray here = realPathOf(folder.fd());
        // Device and inode together tell one file from another; the inode alone may recur on
        // another file system.
        const bool same = ::fstatat(folder.fd(), named.constData(), &after, AT_SYMLINK_NOFOLLOW) == 0 &&
                          after.st_dev == before.st_dev && after.st_ino == before.st_ino;
        // A link exchanged meanwhile tells no name: nothing is removed for it.
        file.m_place = same && !here.isEmpty() ? beneath(here, named) : QByteArray();
        file.m_link = std::pair{quint64(before.st_dev), quint64(before.st_ino)};
    }
    return file;
}

ReadFile ReadFile::open(const OpenFolder& folder, const QString& name)
{
    auto file = openIfThere(folder, name);
    if (!file)
        throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(folder.path() + name));
    return std::move(*file);
}

// A closed file, or one whose state cannot be read, counts as 0 bytes; no error is thrown.
qint64 ReadFile::size() const
{
    struct stat st;
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
}

// Reads from offset 0 with pread, which leaves the descriptor's own position alone, so it can be
// called repeatedly and gives the whole content each time.
QByteArray ReadFile::readAll() const
{
    QByteArray bytes;
    bytes.resize(qsizetype(size()));
    qsizetype done = 0;
    for (;;) {
        // The size is only a first guess, and the end is known when a read returns 0. A 10-byte
        // file fills its buffer, grows it to 65546, reads 0 and is cut back to 10; a file that
        // grew meanwhile is read on.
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

// The path works only while this file is open. In another process "self" means that process, so a
// child can use it only if it inherited the descriptor, which takes passToChildren before the
// child starts.
QString ReadFile::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

void ReadFile::passToChildren() const
{
    ::fcntl(m_fd, F_SETFD, ::fcntl(m_fd, F_GETFD) & ~FD_CLOEXEC);
}

namespace
{
// The file `st` tells of, found at `real` beneath the root `rootReal` (both as the system names them);
// below stays "" when `real` is not beneath it, which no removal takes.
FileRead readAt(const QByteArray& rootReal, const QByteArray& real, const struct stat& st)
{
    FileRead file;
    file.root = withSlash(QFile::decodeName(rootReal));
    // With root "/srv/data" and real "/srv/data/a/b.txt", the root's 9 characters and the slash
    // are skipped, leaving "a/b.txt". The root "/" already ends in its slash, so just 1 character
    // is skipped there.
    if (!rootReal.isEmpty() && real != rootReal && within(real, rootReal))
        file.below = QFile::decodeName(real.mid(rootReal == "/" ? 1 : rootReal.size() + 1));
    file.device = quint64(st.st_dev);
    file.inode = quint64(st.st_ino);
    return file;
}
} // namespace

// Gives an empty record when the file is closed, has no root or cannot be examined. Device and
// inode come from the open descriptor, except when the file was reached by a link.
FileRead ReadFile::identity() const
{
    struct stat st = {};
    if (m_fd < 0 || !m_root || ::fstat(m_fd, &st) != 0) return {};
    if (m_link) {
        st.st_dev = dev_t(m_link->first);
        st.st_ino = ino_t(m_link->second);
    }
    return readAt(m_root->real, m_place, st);
}

// Builds the same record as identity() without opening the file. Links are not followed, so a link
// at the name gives nothing, as does anything else that is not a regular file.
std::optional<FileRead> fileReadOf(const OpenFolder& folder, const QString& name)
{
    if (!isNamePart(name) || name.isEmpty() || !folder.root()) return std::nullopt;
    struct stat st;
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    const QByteArray here = realPathOf(folder.fd());
    const QByteArray real = here.isEmpty() ? QByteArray() : beneath(here, QFile::encodeName(name));
    return readAt(folder.root()->real, real, st);
}

// Here the file's own folder serves as root: "/a/b/c.txt" gives the root "/a/b/" and "c.txt" below
// it. A bad descriptor gives an empty record, which folderOfRead refuses because its only part is
// empty.
FileRead fileReadAsNamed(const QString& path, int fd)
{
    struct stat st = {};
    FileRead file;
    if (fd < 0 || ::fstat(fd, &st) != 0) return file;
    struct stat named = {};
    // A removal or rename compares what stands at the name itself, so for a link the link's device
    // and inode are recorded, not those of the open target.
    if (::lstat(QFile::encodeName(path).constData(), &named) == 0 && S_ISLNK(named.st_mode)) st = named;
    const QFileInfo full(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    file.root = withSlash(full.path());
    file.below = full.fileName();
    file.device = quint64(st.st_dev);
    file.inode = quint64(st.st_ino);
    return file;
}

namespace
{
// The folder holding the file read, walked from its root part by part through descriptors following no
// link at all (the walk that found the file went through none: one put on the way since leads
// elsewhere), and the file's name in it. -1 with `why` told when it cannot be reached.
int folderOfRead(const FileRead& file, QByteArray& name, RemovalOfRead& why)
{
    const QList<QByteArray> parts = QFile::encodeName(file.below).split('/');
    why = RemovalOfRead::Other;
    // An empty part, "." or ".." is refused before anything is opened, since ".." would climb out
    // of the root.
    for (const QByteArray& part : parts)
        if (part.isEmpty() || part == "." || part == "..") return -1;
    if (file.root.isEmpty()) return -1;
    int cur = ::open(QFile::encodeName(file.root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cur < 0) {
        why = errno == ENOENT || errno == ENOTDIR ? RemovalOfRead::Gone : RemovalOfRead::Failed;
        return -1;
    }
    // Stops before the last part: "a/b/c.txt" opens a, then b, and leaves "c.txt" as the name.
    // Each folder is closed once the next is opened from it, so one descriptor remains, which the
    // caller must close.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(cur, parts[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int e = errno;
        ::close(cur);
        if (next < 0) {
            errno = e;
            // A missing folder means the file is gone. ELOOP or ENOTDIR means that a link or
            // something else now stands where a folder was, so the way leads elsewhere; other
            // errors count as failures.
            why = e == ENOENT                  ? RemovalOfRead::Gone
                  : e == ELOOP || e == ENOTDIR ? RemovalOfRead::Other
                                               : RemovalOfRead::Failed;
            return -1;
        }
        cur = next;
    }
    name = parts.last();
    return cur;
}
} // namespace

// Walks to the file's folder again and hands removeNameOf the recorded device and inode. ESTALE
// from there is told as Other, ENOENT as Gone.
RemovalOfRead removeFileRead(const FileRead& file)
{
    QByteArray name;
    RemovalOfRead why = RemovalOfRead::Other;
    const int folder = folderOfRead(file, name, why);
    if (folder < 0) return why;
    struct stat held = {};
    held.st_dev = dev_t(file.device);
    held.st_ino = ino_t(file.inode);
    const bool removed = removeNameOf(folder, name.constData(), held);
    // Closing the folder may change errno, which decides the result below and is also left set for
    // the caller.
    const int e = errno;
    ::close(folder);
    errno = e;
    if (removed) return RemovalOfRead::Removed;
    return e == ENOENT ? RemovalOfRead::Gone : e == ESTALE ? RemovalOfRead::Other : RemovalOfRead::Failed;
}

// `done` is the past participle that completes the sentence, as in "was not renamed".
QString notTheFileReadText(const QString& path, const QString& done)
{
    return QStringLiteral("%1 was not %2: its name, or a folder on its way, leads to another file than the "
                          "one read, which is left as it is.")
        .arg(path, done);
}

// Renames within the same folder, and only while the name still holds the recorded device and
// inode. Each failure is thrown as error 75, with a text of its own when the name or its way now
// leads to another file.
void renameFileRead(const FileRead& file, const QString& newName)
{
    const QString shown = file.path();
    const auto failed = [&] {
        return Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(shown));
    };
    const auto elsewhere = [&] {
        return Error(err::PathFileAccess, notTheFileReadText(shown, QStringLiteral("renamed")));
    };
    if (!isNamePart(newName) || newName.isEmpty()) throw badNameError(newName, withSlash(QFileInfo(shown).path()));
    QByteArray name;
    RemovalOfRead why = RemovalOfRead::Other;
    const int folder = folderOfRead(file, name, why);
    if (folder < 0) throw why == RemovalOfRead::Other ? elsewhere() : failed();
    const QByteArray target = QFile::encodeName(newName);
    struct stat st;
    const bool there = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there || st.st_dev != dev_t(file.device) || st.st_ino != ino_t(file.inode)) {
        ::close(folder);
        throw there ? elsewhere() : failed();
    }
    // Never over what holds the new name (as a rename by name refuses a name taken).
    int done = ::renameat2(folder, name.constData(), folder, target.constData(), RENAME_NOREPLACE);
    // EINVAL can mean that the file system does not know RENAME_NOREPLACE. A plain rename would
    // replace an existing target, so it is tried only after the new name is found to be free.
    if (done != 0 && errno == EINVAL &&
        ::fstatat(folder, target.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        done = ::renameat(folder, name.constData(), folder, target.constData());
    ::close(folder);
    if (done != 0) throw failed();
}

// Gives false, not an error, when the place cannot be reached or the name holds no regular file.
// Links and folders are left alone by this check.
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
    return removeName(at->folder.fd(), name.constData());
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
        // A missing folder counts as a missing file here; other errors still reach the caller.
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

QString readTextAsNamed(const QString& path)
{
    return readText(path, QString());
}

bool removeRegularFileAsNamed(const QString& path)
{
    return removeRegularFile(path, QString());
}

ReadFile openToReadAsNamed(const QString& path)
{
    return openToRead(path, QString());
}

std::optional<ReadFile> openToReadIfThereAsNamed(const QString& path)
{
    return openToReadIfThere(path, QString());
}

QString linkFreePathAsNamed(const QString& path)
{
    return linkFreePath(path, QString());
}

// The content is read and shown to the callback before anything is removed, and false from it
// leaves the file in place. An Error on the way also gives false; other exceptions pass through.
bool removeAfterRead(const QString& path, const QString& root,
                     const std::function<bool(const QByteArray& bytes)>& isTheFileRead)
{
    try {
        const PlaceOf at = placeOf(path, root);
        const std::optional<ReadFile> file = ReadFile::openIfThere(at.folder, at.name);
        struct stat held;
        if (!file || ::fstat(file->fd(), &held) != 0 || !isTheFileRead(file->readAll())) return false;
        // The file is still open here, so its inode number cannot have been given to a new file,
        // and comparing with `held` stays meaningful.
        return removeNameOf(at.folder.fd(), QFile::encodeName(at.name).constData(), held);
    } catch (const Error&) {
        return false;
    }
}

} // namespace kx::files
