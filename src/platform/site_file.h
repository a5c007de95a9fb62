#pragma once

#include "platform/files.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

struct stat;

namespace kx::files
{

// A file of a shared folder that decides what this account does: a program it starts, the connection
// file that names its server. Every account of the workstations' group may put a file at any name of
// the folder, so such a file is taken only when no other account can have put it there or changed it
// since: a regular file of one name (no hard link to it elsewhere) owned by this account, by root or
// by the account that owns the folder (the one that set the site up), that nobody else may write (no
// write bit for its group or others). The folder itself may be the group's to write: a file put in
// place of this one since belongs to whoever put it, and its descriptor is what is looked at.
class SiteFile
{
public:
    SiteFile(SiteFile&& o) noexcept;
    SiteFile& operator=(SiteFile&& o) noexcept;
    ~SiteFile();
    // The file `name` (one part; matched without regard to letter case when not there as written)
    // opened for reading relative to the folder, following no link and waiting on nothing. kx::Error 53
    // when there is nothing of that name; 52 when the name is no name part or the file is a link,
    // which is never followed; 75 when it is no regular file (in words: "a named pipe"); 70 when
    // another account may have put it there or may change it, in words naming the file, its owner and
    // its mode.
    static SiteFile open(const OpenFolder& folder, const QString& name);
    // The same, nullopt instead of 53.
    static std::optional<SiteFile> openIfThere(const OpenFolder& folder, const QString& name);
    int fd() const { return m_fd; }
    // The folder's path and the name as found.
    const QString& path() const { return m_path; }
    QByteArray readAll() const;

private:
    SiteFile(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    QString m_path;
};

// Why a file with these details, in a folder owned by `folderOwner`, may not be taken as the site's
// own (the words of SiteFile's refusal, naming `shown`); nullopt when it may.
std::optional<QString> siteFileRefusal(const QString& shown, const struct stat& file, uid_t folderOwner);

// The name of an account as the system knows it, with its number: "nobody (65534)".
QString accountName(uid_t uid);

} // namespace kx::files
