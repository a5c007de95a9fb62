#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) &&
           !text.contains(QLatin1String("..")) && !text.contains(QChar(u'\0'));
}

std::optional<QString> namePartRefusal(const QString& what, const QString& text)
{
    if (isNamePart(text)) return std::nullopt;
    return QStringLiteral("The %1 \"%2\" may not hold /, \\, .. or a NUL character: it becomes part of a "
                          "file's name, which must stay in its folder.")
        .arg(what, QString(text).replace(QChar(u'\0'), QLatin1Char('?')));
}

QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0) return QDir::cleanPath(path);
        rest = existing.mid(cut) + rest;
        existing = existing.left(cut);
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

bool liesInside(const QString& folder, const QString& path)
{
    const QString base = resolvedPath(QDir(folder).absolutePath());
    const QString target = resolvedPath(QFileInfo(path).absoluteFilePath());
    return target == base || target.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

QString pathInFolder(const QString& folder, const QString& name)
{
    const QString path = withSlash(folder) + name;
    const QString shown = QString(name).replace(QChar(u'\0'), QLatin1Char('?'));
    if (!isNamePart(name))
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" holds /, \\, .. or a NUL character, which would "
                                   "lead it out of the folder %2.")
                        .arg(shown, folder));
    if (!liesInside(folder, path))
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" leads out of the folder %2 (to %3).")
                        .arg(shown, folder, resolvedPath(path)));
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
// Removes the work files of the file that writers killed halfway left behind. A writer holds its work
// file locked from making it until it has taken the file's name, and the lock dies with the writer:
// a work file that can be locked has no writer any more. One still locked is left alone.
void removeDeadWorkFiles(const QString& folder, const QString& name)
{
    // Read by name, not by a wildcard pattern: the file's name may hold wildcard characters. Every
    // write of a file looks, so the names are read without each one's details.
    // A work file of replaceFile is "." + the file's name + "." + the six characters mkstemp draws.
    const QByteArray head = QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.'));
    std::vector<QByteArray> left;
    forEachName(folder, [&](QByteArrayView found) {
        if (found.size() == head.size() + 6 && found.startsWith(head)) left.push_back(found.toByteArray());
        return true;
    });
    const QByteArray inFolder = QFile::encodeName(folder) + '/';
    for (const QByteArray& candidate : left) {
        const QByteArray path = inFolder + candidate;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held, named;
        // Locked, it is removed only while its name still leads to it: a writer that finished meanwhile
        // has given it the file's own name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino && S_ISREG(named.st_mode))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Makes this writer's work file, locked until the writer closes it; a file that another writer's
// clearing took away between its making and its lock is made anew.
int makeWorkFile(QByteArray& temp, const QByteArray& pattern)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        temp = pattern;
        const int fd = ::mkstemp(temp.data()); // created 0600, so nobody reads a half-written file
        if (fd < 0) return -1;
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    errno = EAGAIN;
    return -1;
}
} // namespace

void replaceFile(const QString& path, const QByteArray& bytes, Access access)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    removeDeadWorkFiles(folder, info.fileName());
    QByteArray temp;
    const int fd = makeWorkFile(
        temp, QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (fd < 0) throw writeFailure(errno, path);
    auto fail = [&](int e) {
        ::unlink(temp.constData());
        ::close(fd);
        return writeFailure(e, path);
    };
    struct stat st;
    const mode_t mode = access == Access::OwnerOnly                             ? 0600
                        : access == Access::OwnerAndGroup                       ? 0640
                        : ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777)
                                                                                : kGroupFileMode;
    if (::fchmod(fd, mode) != 0) throw fail(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw fail(n < 0 ? errno : ENOSPC);
        done += n;
    }
    if (::fsync(fd) != 0) throw fail(errno);
    // The lock is held until the work file has the file's name, so no clearing takes it before.
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) throw fail(errno);
    if (::close(fd) != 0) throw writeFailure(errno, path);
    // The new name must reach the disk too, or a crash could bring the old file back.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
