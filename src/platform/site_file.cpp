/*
 * A name is first resolved to the spelling the folder holds, then opened relative to the folder's
 * descriptor, and only then judged by owner, mode and link count. The judgement uses the opened
 * descriptor, not the name, so a file swapped in under the same name meanwhile does not change
 * what was examined. A SiteFile owns its descriptor and passes it on by moving. Each refusal is
 * worded for the person who has to put it right.
 */
#include "platform/site_file.h"

#include "platform/error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kx::files
{

QString accountName(uid_t uid)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    // The entry's strings lie in this buffer, so the name is copied before returning. When the
    // lookup finds nothing or fails, the bare number is given, as in "account 1234".
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(found->pw_name)).arg(uid);
    return QStringLiteral("account %1").arg(uid);
}

std::optional<QString> siteFileRefusal(const QString& shown, const struct stat& file, uid_t folderOwner)
{
    const uid_t self = ::geteuid();
    // Permission bits only, as four octal digits: 0100664 is shown as "0664".
    const QString mode = QStringLiteral("%1").arg(file.st_mode & 07777, 4, 8, QLatin1Char('0'));
    // The tests run from owner to mode to link count, and the first that fails gives the reason.
    if (file.st_uid != self && file.st_uid != 0 && file.st_uid != folderOwner)
        return QStringLiteral("%1 is not used: it belongs to %2, not to this account (%3), to root or to "
                              "the folder's owner (%4), so another account may have put it there.")
            .arg(shown, accountName(file.st_uid), accountName(self), accountName(folderOwner));
    // Mode 0664 has the group's write bit and is refused; 0644 has neither bit and passes.
    if (file.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 is not used: it belongs to %2, but accounts other than its owner may "
                              "change it (mode %3). Take the write permission of its group and others "
                              "away (chmod go-w).")
            .arg(shown, accountName(file.st_uid), mode);
    // An open file whose last name was removed counts 0 links and is refused as well.
    if (file.st_nlink != 1)
        return QStringLiteral("%1 is not used: it belongs to %2, but it has %3 names (hard links), so "
                              "it may be another file than the one put there.")
            .arg(shown, accountName(file.st_uid))
            .arg(file.st_nlink);
    return std::nullopt;
}

namespace
{
QString kindOfNonFile(mode_t mode)
{
    return S_ISDIR(mode)                    ? QStringLiteral("a folder")
           : S_ISFIFO(mode)                 ? QStringLiteral("a named pipe")
           : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
           : S_ISSOCK(mode)                 ? QStringLiteral("a socket")
                                            : QStringLiteral("no plain file");
}

// The name as the folder holds it: as written when there (whatever it is), else the first of the
// names that differ from it only in letter case, hidden ones left out; "" when there is none.
QByteArray nameAsHeld(int folder, const QString& name)
{
    const QByteArray written = QFile::encodeName(name);
    struct stat st;
    // A link counts as present here without being followed, so the caller can report it as a link
    // rather than as missing.
    if (::fstatat(folder, written.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return written;
    // The listing gets a descriptor of its own, because closedir closes the one it was given and
    // reading moves its position; the folder's descriptor is left alone.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        // When fdopendir fails it has not taken the descriptor over.
        if (listed >= 0) ::close(listed);
        return {};
    }
    QByteArray match;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const QByteArray found(entry->d_name);
        // The order of a listing is not fixed, so the smallest name in byte order is kept: for
        // "setup.ini", "SETUP.ini" wins over "Setup.ini" every time.
        if (QFile::decodeName(found).compare(name, Qt::CaseInsensitive) == 0 &&
            (match.isEmpty() || found < match))
            match = found;
    }
    ::closedir(listing);
    return match;
}
} // namespace

// The source is left with -1, so its destructor closes nothing.
SiteFile::SiteFile(SiteFile&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)) {}

SiteFile& SiteFile::operator=(SiteFile&& o) noexcept
{
    // Without this test a self-move would close the descriptor and keep its number.
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
    }
    return *this;
}

SiteFile::~SiteFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<SiteFile> SiteFile::openIfThere(const OpenFolder& folder, const QString& name)
{
    if (name.isEmpty() || !isNamePart(name))
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" is no plain name of the folder %2.")
                        .arg(name, folder.path()));
    const QByteArray found = nameAsHeld(folder.fd(), name);
    if (found.isEmpty()) return std::nullopt;
    const QString shown = folder.path() + QFile::decodeName(found);
    // O_NOFOLLOW makes a link fail with ELOOP; O_NONBLOCK keeps a named pipe without a writer from
    // holding up the open; O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd =
        ::openat(folder.fd(), found.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since the fstatat below may overwrite errno.
        const int e = errno;
        struct stat st;
        const bool there = ::fstatat(folder.fd(), found.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        // ELOOP: a link at the name when it was opened, whatever holds the name by now.
        if (e == ELOOP || (there && S_ISLNK(st.st_mode)))
            throw Error(err::BadFileName,
                        QStringLiteral("Bad file name: %1 is a link, which is not followed.").arg(shown));
        // The name vanished between lookup and open, which counts as never having been there.
        if (!there && e == ENOENT) return std::nullopt;
        if (there && !S_ISREG(st.st_mode))
            throw Error(err::PathFileAccess,
                        QStringLiteral("Path/File access error: %1 is not a file: it is %2.")
                            .arg(shown, kindOfNonFile(st.st_mode)));
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                             .arg(shown, QString::fromLocal8Bit(std::strerror(e))));
    }
    // Takes the descriptor before the checks, so each throw below closes it.
    SiteFile file(fd, shown);
    struct stat st;
    struct stat dir;
    if (::fstat(fd, &st) != 0 || ::fstat(folder.fd(), &dir) != 0)
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                             .arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
    // Opening without blocking succeeds for a folder or a named pipe, so the kind must be tested
    // here too.
    if (!S_ISREG(st.st_mode))
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 is not a file: it is %2.")
                                             .arg(shown, kindOfNonFile(st.st_mode)));
    if (const auto refusal = siteFileRefusal(shown, st, dir.st_uid))
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: ") + *refusal);
    // A regular file: its reads wait for the disk as any file's do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

SiteFile SiteFile::open(const OpenFolder& folder, const QString& name)
{
    auto file = openIfThere(folder, name);
    if (!file)
        throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(folder.path() + name));
    // The move is spelled out because a SiteFile cannot be copied.
    return std::move(*file);
}

QByteArray SiteFile::readAll() const
{
    QByteArray bytes;
    char buffer[64 * 1024];
    for (off_t at = 0;;) {
        // Reading at an explicit offset leaves the descriptor's own position alone, so a second
        // call starts at byte 0 again. A file of 150000 bytes comes as 65536, 65536 and 18928,
        // then 0 for the end.
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        // Interrupted by a signal before any byte was read: the same offset is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                                 .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
        if (n == 0) break;
        bytes.append(buffer, n);
        at += n;
    }
    return bytes;
}

} // namespace kx::files
