#include "platform/file_read.h"

#include "platform/files_detail.h"
#include "platform/files_names.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::files {

namespace detail
{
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
} // namespace detail

using namespace detail;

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

bool removeAfterRead(const QString& path, const QString& root,
                     const std::function<bool(const QByteArray& bytes)>& isTheFileRead)
{
    try {
        const PlaceOf at = placeOf(path, root);
        const std::optional<ReadFile> file = ReadFile::openIfThere(at.folder, at.name);
        struct stat held;
        if (!file || ::fstat(file->fd(), &held) != 0 || !isTheFileRead(file->readAll())) return false;
        return removeNameOf(at.folder.fd(), QFile::encodeName(at.name).constData(), held);
    } catch (const Error&) {
        return false;
    }
}

} // namespace kx::files
