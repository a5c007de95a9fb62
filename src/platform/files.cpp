#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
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

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.exists()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(path));
    return fromCp1252(f.readAll());
}

namespace {
Error writeFailure(int e, const QString& path)
{
    if (e == ENOSPC || e == EDQUOT || e == EFBIG) return Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(path));
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

} // namespace

bool openGroupFile(QFile& file, QIODevice::OpenMode mode)
{
    const bool existed = QFileInfo::exists(file.fileName());
    // Made for the owner alone first, so no other account ever opens it.
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    if (!existed) ::fchmod(file.handle(), kGroupFileMode);
    return true;
}

void keepNewFilesFromOthers()
{
    // Files are made 0666 and folders 0777 before the mask: these come out 0660 and 0770.
    ::umask(0777 & ~kGroupFolderMode);
}

void makeGroupOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {
    };
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return; // a link's target is not ours
    if (!S_ISDIR(st.st_mode)) {
        ::chmod(name.constData(), kGroupFileMode);
        return;
    }
    // A folder keeps its set-group-ID bit, which gives what is made in it the folder's group.
    ::chmod(name.constData(), (st.st_mode & S_ISGID) | kGroupFolderMode);
    for (const QString& entry :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        makeGroupOnly(path + QLatin1Char('/') + entry);
}

bool makeFolder(const QString& path)
{
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString p = clean; !QFileInfo::exists(p) && QFileInfo(p).absolutePath() != p; p = QFileInfo(p).absolutePath())
        missing.prepend(p);
    const bool made = QDir().mkpath(clean);
    // Only the folders made here: a parent that was there keeps its mode.
    for (const QString& p : missing) {
        const QByteArray name = QFile::encodeName(p);
        struct stat st {
        };
        if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            ::chmod(name.constData(), (st.st_mode & S_ISGID) | kGroupFolderMode);
    }
    return made && QFileInfo(clean).isDir();
}

bool copyFile(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to)) return false;
    ::chmod(QFile::encodeName(to).constData(), kGroupFileMode);
    return true;
}

bool writeNewFile(const QString& to, const QByteArray& bytes)
{
    QFile out(to);
    if (!openGroupFile(out, QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    if (out.write(bytes) == bytes.size() && out.flush()) return true;
    out.close();
    out.remove();
    return false;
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
        if (fd < 0) continue;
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
    const mode_t mode =
        access == Access::OwnerOnly       ? 0600
        : access == Access::OwnerAndGroup ? 0640
        : ::fstatat(folder, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            ? (st.st_mode & 07777)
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

void replaceFile(const QString& path, const QByteArray& bytes, Access access)
{
    const QFileInfo info(path);
    const int folder = openFolderOf(info.absolutePath());
    if (folder < 0) throw writeFailure(errno, path);
    try {
        replaceAt(folder, info.fileName(), path, bytes, access);
    } catch (...) {
        ::close(folder);
        throw;
    }
    ::close(folder);
}

OpenFolder::OpenFolder(const QString& path) : m_fd(openFolderOf(path)), m_path(withSlash(path))
{
    if (m_fd >= 0) return;
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR)
        throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
    throw writeFailure(e, path);
}

OpenFolder& OpenFolder::operator=(OpenFolder&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = o.m_fd;
        m_path = std::move(o.m_path);
        o.m_fd = -1;
    }
    return *this;
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0) ::close(m_fd);
}

OpenFolder OpenFolder::inner(const QString& name, bool make) const
{
    const QString path = m_path + name;
    const QString shown = QString(name).replace(QChar(u'\0'), QLatin1Char('?'));
    if (!isNamePart(name) || name.isEmpty())
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" is . or .. or holds /, \\ or a NUL character, "
                                   "which would lead it out of the folder %2.")
                        .arg(shown, m_path));
    const QByteArray part = QFile::encodeName(name);
    const bool made = make && ::mkdirat(m_fd, part.constData(), kGroupFolderMode) == 0;
    const int fd = ::openat(m_fd, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        struct stat st;
        const bool there = ::fstatat(m_fd, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (there && S_ISLNK(st.st_mode))
            throw Error(err::BadFileName,
                        QStringLiteral("Bad file name: \"%1\" in the folder %2 is a link, which is not "
                                       "followed out of the folder.")
                            .arg(shown, m_path));
        if (!there) throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
        throw writeFailure(e, path);
    }
    struct stat st;
    // Made here: the program's group, whatever the umask, and the set-group-ID bit kept.
    if (made && ::fstat(fd, &st) == 0) ::fchmod(fd, (st.st_mode & S_ISGID) | kGroupFolderMode);
    return OpenFolder(fd, withSlash(path));
}

bool OpenFolder::holds(const QString& name) const
{
    struct stat st;
    return ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISLNK(st.st_mode);
}

void replaceFileIn(const OpenFolder& folder, const QString& name, const QByteArray& bytes, Access access)
{
    replaceAt(folder.fd(), name, folder.path() + name, bytes, access);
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

void writeLines(const QString& path, const QStringList& lines, Access access)
{
    replaceFile(path, lineBytes(lines), access);
}

void appendLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!openGroupFile(f, QIODevice::WriteOnly | QIODevice::Append))
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied"));
    QByteArray out;
    for (const QString& line : lines)
        out += toCp1252(line) + "\r\n";
    if (f.write(out) != out.size() || !f.flush()) throw Error(err::DiskFull, QStringLiteral("Disk full"));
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

std::optional<ExclusiveLock> ExclusiveLock::tryLock(const QString& path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    // A file made here is for the program's group, whatever the umask: first for the owner alone.
    int fd = create ? ::open(name.constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0600) : -1;
    if (fd >= 0)
        ::fchmod(fd, kGroupFileMode);
    else if (!create || errno == EEXIST)
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        throw Error(e == ENOENT ? err::FileNotFoundBasic : err::PermissionDenied,
                    QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e))));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return ExclusiveLock(fd);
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
