#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <sys/stat.h>

namespace kx::files {

// Shared folders held open and walked part by part, and their listings.

// The mode of every file the program makes, whatever the umask: for the program's account and its group
// only (the workstations' users are that group's members), never for the machine's other accounts.
inline constexpr unsigned kGroupFileMode = 0660;
// The mode of every folder the program makes: its account and group make, read and open files there.
inline constexpr unsigned kGroupFolderMode = 0770;

namespace detail
{
struct FolderRoot;
}
// A folder held open, so that files are made in the folder that was opened, whatever is put under
// its name or its parents' names meanwhile. A folder the workstations' accounts share (the data folder,
// the remote and e-invoice folders) is reached only through one: every account of the group can put a
// link, a named pipe or a file at any name there, so its files and sub-folders are opened relative to
// the folder held, walked part by part through descriptors. A link on the way is followed only while
// it leads within the folder first opened (its root); one leading out is refused.
class OpenFolder
{
public:
    // The folder as named: links in its own path are followed, since the folder a site names may be
    // one. kx::Error 76 when it is not there, 75 when it cannot be opened.
    explicit OpenFolder(const QString& path);
    OpenFolder(OpenFolder&& o) noexcept;
    OpenFolder& operator=(OpenFolder&& o) noexcept;
    ~OpenFolder();
    // The folder of that name inside this one (one part: a partner's group folder, "einvoices"),
    // made when missing and `make` says so, as makeFolder makes folders. A link there is followed
    // while it leads within the root: kx::Error 52 when it leads out and when the name is no name
    // part; 76 when it is missing, 75 when it is no folder or cannot be opened or made.
    OpenFolder inner(const QString& name, bool make = false) const;
    // The folder `relative` ("EXPORT", "Remote/PREBOOKS") below this one, part by part as inner
    // walks one; "" is this folder again.
    OpenFolder under(const QString& relative, bool make = false) const;
    // The folder `path`: walked from `root` (a shared folder as configured) when it lies beneath it, as
    // under walks; any other opened as named.
    // A path that holds a ".." part is refused (52) when a root is given: it names its folder by the
    // parts below the root.
    static OpenFolder reach(const QString& path, const QString& root, bool make = false);
    // Whether the folder holds something other than a link under that name.
    bool holds(const QString& name) const;
    // The names of the regular files in it (not links, folders, pipes or devices), hidden ones left
    // out unless asked for, in the folder's own order.
    QStringList fileNames(bool hidden = false) const;
    // The folder's path as it was named, with its "/".
    const QString& path() const { return m_path; }
    int fd() const { return m_fd; }
    // The mode of a file made here: the program's group's (kGroupFileMode), whatever the umask and
    // whatever mode a file planted at the name had.
    unsigned newFileMode() const;
    const std::shared_ptr<const detail::FolderRoot>& root() const { return m_root; }

private:
    OpenFolder(int fd, QString path, std::shared_ptr<const detail::FolderRoot> root)
        : m_fd(fd), m_path(std::move(path)), m_root(std::move(root))
    {
    }
    int m_fd = -1;
    QString m_path;
    std::shared_ptr<const detail::FolderRoot> m_root;
};

// Names in the order a folder's listing shows them: without regard to letter case, names that differ
// only in case in their own order.
void sortAsListed(QStringList& names);

// The regular files of a shared folder (no links, pipes, folders or devices, no hidden files), listed
// through the folder held open as OpenFolder::reach reaches it: those whose names match one of the
// wildcard `patterns` ("*.csv"; none: every file) without regard to letter case, sorted by name
// without regard to letter case, as QDir sorts them with QDir::Name | QDir::IgnoreCase. Empty when
// the folder is not there or cannot be opened (a sub-folder linked out of the root included).
QStringList regularFiles(const QString& folder, const QStringList& patterns, const QString& root);
QStringList regularFilesAsNamed(const QString& folder, const QStringList& patterns = {});

// The folders a shared folder holds, as a folder list offers them: its own sub-folders and each link
// that leads to a folder within its root (followed as OpenFolder::inner follows it), not a link
// leading out or nowhere, nor anything that is no folder (a named pipe is never opened), nor a hidden
// one. Sorted by name without regard to letter case. Empty when the folder cannot be read.
QStringList subFolders(const OpenFolder& folder);

// The folder holding `path` and the file's name in it. A path beneath `root` (a shared folder as
// configured) is walked from the root part by part as OpenFolder::under walks; any other path (one
// the user chose, a folder only this account writes) is taken from its own folder, opened as named.
struct PlaceOf {
    OpenFolder folder;
    QString name;
};
// With a root, a path that holds a ".." part is refused (52), as OpenFolder::reach refuses it.
PlaceOf placeOf(const QString& path, const QString& root);
// A path the user chose or of a folder only this account writes: its own folder, opened as named.
PlaceOf placeOfAsNamed(const QString& path);

// Takes the name out of the folder held by the descriptor `folder`: an unlink follows no link, so
// whatever holds the name by now goes, a link itself and never what it leads to (`folderToo`: only
// an empty folder, as rmdir takes one). Every removal from a held folder goes through here. False, with
// errno set, when nothing went (ENOENT: nothing held the name).
bool removeName(int folder, const char* name, bool folderToo = false);
bool removeName(int folder, const QString& name);
// Takes the name away only while it still leads to the file `held` tells of (the same device and
// inode, the name looked at without following a link): a removal after a read or a write through a
// descriptor, which leaves whatever was put at the name since.
bool removeNameOf(int folder, const char* name, const struct stat& held);

} // namespace kx::files
