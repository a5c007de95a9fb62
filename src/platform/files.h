#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace kx::files {

// The mode of every file the program makes, whatever the umask: for the program's account and its group
// only (the workstations' users are that group's members), never for the machine's other accounts.
inline constexpr unsigned kGroupFileMode = 0660;
// The mode of every folder the program makes: its account and group make, read and open files there.
inline constexpr unsigned kGroupFolderMode = 0770;
// Every file and folder the process makes from now on is for the program's account and group alone,
// whatever umask it was started with: files kGroupFileMode, folders kGroupFolderMode (a umask of 027
// would keep the group from making files in a folder of ours). Called once at start-up.
void keepNewFilesFromOthers();
// Gives a file, or a folder with all it holds, to the program's account and group only (files
// kGroupFileMode, folders kGroupFolderMode, a folder's set-group-ID bit kept), whatever the umask or
// the source of a copy made it; symbolic links are left alone. Walked through descriptors, each mode
// changed on the file opened (never by name), so a link put in place of a file or folder meanwhile is
// not followed; only this account's own files and folders are changed. A path beneath `root` is
// reached as placeOf reaches it.
void makeGroupOnly(const QString& path, const QString& root = {});
// Makes the folder and its missing parents as QDir::mkpath does, each folder it makes
// kGroupFolderMode. False when the folder is not there afterwards. The parts of a path beneath `root`
// (a shared folder as configured) are made and opened as OpenFolder::under makes them, following no
// link out of the root.
bool makeFolder(const QString& path, const QString& root = {});
// Copies a file as QFile::copy does (false when `to` exists or the copy fails); the copy is
// kGroupFileMode whatever the source's mode. The source is opened as openToRead opens it (a link out,
// a pipe or anything but a regular file is not copied) and the copy made as a new file that follows
// no link, both found as placeOf finds them.
bool copyFile(const QString& from, const QString& to, const QString& root = {});
// Writes the bytes as a new file, as copyFile makes its copy (false when `to` exists or the write
// fails, and no part-written file left): the copy of what a reader has already taken in.
bool writeNewFile(const QString& to, const QByteArray& bytes, const QString& root = {});

// Folder text with exactly one "/" at its end ("" stays "").
QString withSlash(const QString& folder);

// Whether a value of a record or an option may stand as one part of a file's or folder's name: it is
// not "." or ".." (blanks around them aside) and holds no "/", "\\" or NUL, any of which could lead the
// name out of its folder. Dots inside a name ("ACME..EAST") lead nowhere.
bool isNamePart(const QString& text);
// The box text that refuses such a value as it is saved; nullopt when it may be saved. `what` names the
// field as the user knows it ("EDI Group/Folder").
std::optional<QString> namePartRefusal(const QString& what, const QString& text);
// The path of `name` in `folder` (withSlash(folder) + name) for a name the program makes from values of
// records or options: kx::Error 52 (BadFileName) when the name is not a name part, or when the path,
// symbolic links resolved, does not lie inside the folder. Every such name is joined through here, so
// a value stored before it was checked, or a link in the folder, cannot write or delete elsewhere.
// A writer that makes its file as a new one renamed over the name (replaceFile, OpenFolder) replaces a
// link at the name rather than following it: for its names that link leads nowhere, so that a link
// planted there cannot stop the writing either.
enum class LinkAtName { Followed, Replaced };
QString pathInFolder(const QString& folder, const QString& name, LinkAtName link = LinkAtName::Followed);
// The full path as the system reads it: from the current folder when relative, each symbolic link
// replaced by where it points, whether that is there or not (a dangling link leads where a file
// written through it would be made), and ".." taken after the links before it, as the system takes
// it. The part that does not exist is kept as written; "" for a loop of links, which leads nowhere.
QString resolvedPath(const QString& path);
// Whether `path` (a full path, or one from the current folder), resolved, is `folder` or lies beneath it.
bool liesInside(const QString& folder, const QString& path);

// Calls `take` with each name in the folder (hidden ones too, "." and ".." left out) as the folder
// lists them, in the file system's own bytes (QFile::decodeName makes the name): read straight from
// the folder, since a data folder holds hundreds of report files and a listing through QDir looks at
// each file's details. `take` returns false to stop. False when the folder cannot be read.
bool forEachName(const QString& folder, const std::function<bool(QByteArrayView name)>& take);

// A normal file of that name in the folder, found without regard to letter case. Folders, hidden
// files and anything that is not a regular file are not found. Returns the file's real path.
std::optional<QString> findFile(const QString& folder, const QString& name);
inline bool fileExists(const QString& folder, const QString& name) { return findFile(folder, name).has_value(); }
// A folder's names read once, for many look-ups over a folder taken as unchanged meanwhile (one load of
// a screen's settings files): the same answers as forEachName and findFile gave at the reading, for
// the cost of one listing.
class FolderNames
{
public:
    explicit FolderNames(const QString& folder);
    const QString& folder() const { return m_folder; }
    void forEachName(const std::function<bool(QByteArrayView name)>& take) const;
    std::optional<QString> findFile(const QString& name) const;
    bool fileExists(const QString& name) const { return findFile(name).has_value(); }

private:
    struct Name {
        qsizetype end; // where it ends in m_bytes
        bool ascii;    // of plain ASCII bytes only
    };
    QByteArrayView nameAt(std::size_t i) const;
    QString m_folder;
    QByteArray m_bytes; // the names one after the other
    std::vector<Name> m_names;
};

// The same for a full path: the real path of the file when one matches.
std::optional<QString> resolvePath(const QString& path);

// Single-byte Windows-1252 text, as the exchange files are written.
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

// Reads a text file (Windows-1252), opened as openToRead opens it. Fails with 53 when it is missing,
// 75 when it cannot be read or is no regular file, 52 when it is a link leading out of its folder.
QString readText(const QString& path, const QString& root = {});
// Who may read a file written anew: the program's account and its group (kGroupFileMode; a file that is
// there keeps its mode), only the account that runs the program, or that account with read access for
// its group (others sharing a folder with the program, such as the picking devices' account).
enum class Access { Default, OwnerOnly, OwnerAndGroup };
// Replaces a file's contents as a whole: the bytes go into a new file in the same folder, which is
// synced and then renamed over the old one. A failure (61 disk full, 75 any other) leaves the old
// file as it was and no part-written file behind.
// The file's folder is found as placeOf finds it. A file that is there keeps its mode only when it is
// this account's own regular file, and then only its 0777 part.
void replaceFile(const QString& path, const QByteArray& bytes, Access access = Access::Default,
                 const QString& root = {});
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
QStringList regularFiles(const QString& folder, const QStringList& patterns = {}, const QString& root = {});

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
PlaceOf placeOf(const QString& path, const QString& root = {});

// A regular file of a folder, opened for reading: opened relative to the folder without following a
// link at its name (one leading within the folder's root is followed as the folder walks follow it)
// and without waiting (a named pipe is never waited on), and taken only when it is a regular file.
// What is read, copied or handed on goes through this one descriptor, whatever takes the name since.
class ReadFile
{
public:
    ReadFile(ReadFile&& o) noexcept;
    ReadFile& operator=(ReadFile&& o) noexcept;
    ~ReadFile();
    // kx::Error 53 when there is nothing of that name; 52 when it is a link that leads out of the
    // root or nowhere; 75 when it is no regular file (in words: "a named pipe") or cannot be read.
    static ReadFile open(const OpenFolder& folder, const QString& name);
    // The same, nullopt instead of 53; `writable` opens it for writing too (for a lock that must hold
    // on every file system), which changes nothing of the file.
    static std::optional<ReadFile> openIfThere(const OpenFolder& folder, const QString& name,
                                               bool writable = false);
    int fd() const { return m_fd; }
    const QString& path() const { return m_path; }
    qint64 size() const;
    QByteArray readAll() const;
    // A name of the opened file itself, for a reader that opens files by name (the Jet reader's helper,
    // which inherits the descriptor): "/proc/self/fd/<n>".
    QString descriptorPath() const;
    // Keeps the descriptor across the start of another program (it is closed on exec otherwise).
    void passToChildren() const;

private:
    ReadFile(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    QString m_path;
};
// Removes the regular file `path` of a shared folder, its folder found as placeOf finds it: a link, a
// pipe or a folder at the name is left, and a sub-folder linked out of the root is not walked into.
// False when there was no such file or it could not be removed.
bool removeRegularFile(const QString& path, const QString& root = {});

// Opens `path` as ReadFile::open does, its folder found as placeOf finds it.
ReadFile openToRead(const QString& path, const QString& root = {});
std::optional<ReadFile> openToReadIfThere(const QString& path, const QString& root = {});

// The path without links of the regular file `path` (reached as openToRead reaches it, a link leading out
// of its folder refused), for an engine that opens files by name and refuses links on its way itself
// (SQLite): the file is looked at through a descriptor that never opens it, since closing one that did
// would drop the engine's own locks on it. kx::Error as ReadFile::open.
QString linkFreePath(const QString& path, const QString& root = {});

// A file of a folder updated in place (a counter): opened for reading and writing relative to the
// folder, following no link, waiting on nothing, and only when it is a regular file; made with the
// folder's mode when missing and `create` says so. kx::Error 53 when missing, 52 for a link, 75 for
// anything else.
int openInPlace(const OpenFolder& folder, const QString& name, bool create);

// Makes the file whole under its name only while nothing holds the name (a link included, which is
// neither followed nor replaced): written under a private name of the folder first, then linked in.
// False when the name is taken; kx::Error 61 or 75 when it cannot be written.
bool linkNewFile(const OpenFolder& folder, const QString& name, const QByteArray& bytes, unsigned mode);

// A file written in pieces that takes its name only when finished: the pieces go into a hidden new
// file of the folder (made following no link, for the owner alone while written), which finish()
// syncs and renames over the name, replacing whatever held it, a link included. Dropped unfinished, it
// leaves no file behind and the name as it was. Its mode is as replaceFile gives it.
class FileWriter
{
public:
    FileWriter(const OpenFolder& folder, const QString& name, unsigned mode);
    FileWriter(const QString& path, const QString& root = {});
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();
    // kx::Error 61 disk full, 75 any other failure.
    void write(const QByteArray& bytes);
    // Gives the work file its mode and writes it to the disk, for a set of files that are all made
    // whole before any takes its name; finish() does it when not done.
    void sync();
    void finish();
    const QString& path() const { return m_shown; }
    // The work file's descriptor, for a writer that places its pieces itself (pwrite, seek) instead of
    // through write(), which gathers what it is given.
    int fd() const { return m_fd; }

private:
    void start(unsigned mode);
    void flush();
    QByteArray m_buffer;
    int m_folder = -1;
    int m_fd = -1;
    QString m_name;
    QString m_shown;
    QByteArray m_temp;
    unsigned m_mode = 0;
    bool m_synced = false;
};

// Replaces the file `name` of the folder as replaceFile does, the work file made in the opened folder
// without following a link and renamed over the name.
void replaceFileIn(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                   Access access = Access::Default);
// A file made anew in an opened folder and kept open to be written on (one invoice's working file):
// made under a fresh hidden name for `name` ("." + name + "." + six characters drawn) that follows no
// link, kGroupFileMode, and locked while it is open, so no other writer's clearing takes it. It shows
// under a name only when publish() renames it there, whole. Written and read back through its own
// descriptor, so a link or another file put under either name meanwhile is neither written nor read.
// kx::Error 61 or 75 when it cannot be.
class NewFile
{
public:
    NewFile(const OpenFolder& folder, const QString& name);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();
    void append(const QByteArray& bytes);
    // All that was written.
    QByteArray contents() const;
    // Gives the file the name as its last step: synced, renamed over whatever holds the name (a link is
    // replaced, never followed), the folder synced; then closed. kx::Error 61 or 75 when it cannot be,
    // and the file stays under its hidden name.
    void publish(const QString& name);
    // Takes the hidden name away while it is still this file's and closes it.
    void remove();
    // Where it is to show: the folder and the name it was made for (or was given).
    QString path() const;

private:
    int m_folder = -1; // its own copy of the folder's descriptor
    int m_fd = -1;
    QString m_folderPath;
    QString m_name;
    QByteArray m_work; // its hidden name
};
// Removes every work file (".name.XXXXXX") of the folder whose writer has gone, killed halfway: a work
// file that is still being written is left alone. One this account may not open (another account's,
// made for its owner alone), and so cannot be tried for its writer's lock, is taken as gone only when
// nothing was written to it for kDeadWorkFileAgeSeconds.
void clearDeadWorkFiles(const OpenFolder& folder);
// How long such a work file must have gone unwritten before it counts as a killed writer's: a writer
// holds its work file only while it writes that one file (a job's output, a transfer), so one
// untouched for a day has no writer any more.
inline constexpr int kDeadWorkFileAgeSeconds = 24 * 60 * 60;

// Lines each ending in CR LF (Windows-1252), as writeLines writes them.
QByteArray lineBytes(const QStringList& lines);
// Writes lines each ending in CR LF (Windows-1252), replacing the file as replaceFile does.
void writeLines(const QString& path, const QStringList& lines, Access access = Access::Default,
                const QString& root = {});

// Appends lines each ending in CR LF (Windows-1252), creating the file when missing: 70 when it
// cannot be opened, 61 when the lines cannot all be written. Its folder is found as placeOf finds it.
void appendLines(const QString& path, const QStringList& lines, const QString& root = {});
// Appends the bytes in one write through a descriptor opened relative to the folder: a link at the
// name is not followed (52), a pipe or anything but a regular file is not written (75) and nothing
// waits; a file it makes has the folder's mode for new files (OpenFolder::newFileMode).
// `endLastLine`: a file whose last line lacks its end gets one (CR LF) first, so no line runs into the
// next.
void appendBytes(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                 bool endLastLine = false);

// Comma-separated items as the data folder's list files hold them: an item ends at a comma or a
// line end; double quotes around an item are removed and protect commas inside it. Items are trimmed.
// Blank lines give nothing, unless every line end is to end an item, as in record files that are
// read a fixed number of fields at a time: there a blank line is one empty item.
enum class LineEnds { SkipBlank, EndItem };
QStringList commaItems(const QString& text, LineEnds lineEnds = LineEnds::SkipBlank);

// An exclusive, non-blocking lock on a whole file, held until destroyed. Uses flock, so it belongs to
// this descriptor alone and dies with the process.
class ExclusiveLock {
public:
    // nullopt when another holder has it; throws kx::Error when the file cannot be opened (53 when
    // missing). Opened as openInPlace opens it, its folder found as placeOf finds it.
    static std::optional<ExclusiveLock> tryLock(const QString& path, bool create = true,
                                                const QString& root = {});
    static std::optional<ExclusiveLock> tryLock(const OpenFolder& folder, const QString& name,
                                                bool create = true);
    ExclusiveLock(ExclusiveLock&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    ExclusiveLock& operator=(ExclusiveLock&& o) noexcept;
    ~ExclusiveLock();
    int fd() const { return m_fd; }

private:
    explicit ExclusiveLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace kx::files
