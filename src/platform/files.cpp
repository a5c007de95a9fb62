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

namespace kx::files {

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

namespace {
bool isNormalFile(const QFileInfo& fi) { return fi.isFile() && !fi.isHidden() && !fi.fileName().startsWith('.'); }
} // namespace

std::optional<QString> findFile(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    // The exact name first: the common case costs one stat.
    const QFileInfo exact(QDir(base), name);
    if (isNormalFile(exact)) return exact.filePath();
    const QDir dir(base);
    if (!dir.exists()) return std::nullopt;
    // Names only, read straight from the folder: a data folder holds hundreds of report files, and a
    // file's details cost a look at the disk each. Hidden files are left out, as in a listing of files.
    DIR* listing = ::opendir(QFile::encodeName(base).constData());
    if (!listing) return std::nullopt;
    const QByteArray wanted = QFile::encodeName(name);
    std::optional<QString> match;
    while (const dirent* entry = ::readdir(listing)) {
        const char* found = entry->d_name;
        if (found[0] == '.') continue;
        const qsizetype length = qsizetype(std::strlen(found));
        // Names of plain ASCII letters match only at the same length.
        if (length != wanted.size() &&
            std::all_of(found, found + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            continue;
        const QString candidate = QFile::decodeName(QByteArray(found, length));
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Of names that differ only in case, the first in the order of the names.
        const QFileInfo fi(dir, candidate);
        if (isNormalFile(fi) && (!match || fi.filePath() < *match)) match = fi.filePath();
    }
    ::closedir(listing);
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

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

void replaceFile(const QString& path, const QByteArray& bytes, Access access)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data()); // created 0600, so nobody reads a half-written file
    if (fd < 0) throw writeFailure(errno, path);
    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(temp.constData());
        return writeFailure(e, path);
    };
    struct stat st;
    const mode_t mode = access == Access::OwnerOnly        ? 0600
                        : access == Access::OwnerAndGroup ? 0640
                        : ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777)
                                                                                 : newFileMode();
    if (::fchmod(fd, mode) != 0) throw fail(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw fail(n < 0 ? errno : ENOSPC);
        done += n;
    }
    if (::fsync(fd) != 0) throw fail(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        throw writeFailure(e, path);
    }
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        throw writeFailure(e, path);
    }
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
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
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
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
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
