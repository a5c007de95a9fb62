#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QFile;

namespace kx::files {

// The mode of every file the program makes, whatever the umask: for the program's account and its group
// only (the workstations' users are that group's members), never for the machine's other accounts.
inline constexpr unsigned kGroupFileMode = 0660;
// Opens the file as QFile::open does; a file this call creates gets kGroupFileMode.
bool openGroupFile(QFile& file, QIODevice::OpenMode mode);
// The mode of every folder the program makes: its account and group make, read and open files there.
inline constexpr unsigned kGroupFolderMode = 0770;
// Every file and folder the process makes from now on is for the program's account and group alone,
// whatever umask it was started with: files kGroupFileMode, folders kGroupFolderMode (a umask of 027
// would keep the group from making files in a folder of ours). Called once at start-up.
void keepNewFilesFromOthers();
// Gives a file, or a folder with all it holds, to the program's account and group only (files
// kGroupFileMode, folders kGroupFolderMode, a folder's set-group-ID bit kept), whatever the umask or
// the source of a copy made it; symbolic links are left alone.
void makeGroupOnly(const QString& path);
// Makes the folder and its missing parents as QDir::mkpath does, each folder it makes
// kGroupFolderMode. False when the folder is not there afterwards.
bool makeFolder(const QString& path);
// Copies a file as QFile::copy does (false when `to` exists or the copy fails); the copy is
// kGroupFileMode whatever the source's mode.
bool copyFile(const QString& from, const QString& to);
// Writes the bytes as a new file, as copyFile makes its copy (false when `to` exists or the write
// fails, and no part-written file left): the copy of what a reader has already taken in.
bool writeNewFile(const QString& to, const QByteArray& bytes);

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

// Reads a text file (Windows-1252). Fails with 53 when it is missing, 75 when it cannot be read.
QString readText(const QString& path);
// Who may read a file written anew: the program's account and its group (kGroupFileMode; a file that is
// there keeps its mode), only the account that runs the program, or that account with read access for
// its group (others sharing a folder with the program, such as the picking devices' account).
enum class Access { Default, OwnerOnly, OwnerAndGroup };
// Replaces a file's contents as a whole: the bytes go into a new file in the same folder, which is
// synced and then renamed over the old one. A failure (61 disk full, 75 any other) leaves the old
// file as it was and no part-written file behind.
void replaceFile(const QString& path, const QByteArray& bytes, Access access = Access::Default);
// A folder held open, so that files are made in the folder that was opened, whatever is put under
// its name or its parents' names meanwhile. The files a run writes into a folder others can write
// too (the e-invoice folder) are made through one, each as a new file under a fresh name that follows
// no link, and then renamed over its name: a link planted at that name is replaced, never followed.
class OpenFolder
{
public:
    // The folder as named: links in its own path are followed, since the folder a site names may be
    // one. kx::Error 76 when it is not there, 75 when it cannot be opened.
    explicit OpenFolder(const QString& path);
    OpenFolder(OpenFolder&& o) noexcept : m_fd(o.m_fd), m_path(std::move(o.m_path)) { o.m_fd = -1; }
    OpenFolder& operator=(OpenFolder&& o) noexcept;
    ~OpenFolder();
    // The folder of that name inside this one (one part: a partner's group folder, "einvoices"),
    // made when missing and `make` says so, as makeFolder makes folders. Not followed when it is a
    // link: kx::Error 52 then and when the name is no name part; 76 when it is missing, 75 when it
    // is no folder or cannot be opened or made.
    OpenFolder inner(const QString& name, bool make = false) const;
    // Whether the folder holds something other than a link under that name.
    bool holds(const QString& name) const;
    // The folder's path as it was named, with its "/".
    const QString& path() const { return m_path; }
    int fd() const { return m_fd; }

private:
    OpenFolder(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    QString m_path;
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
// file that is still being written is left alone.
void clearDeadWorkFiles(const OpenFolder& folder);

// Lines each ending in CR LF (Windows-1252), as writeLines writes them.
QByteArray lineBytes(const QStringList& lines);
// Writes lines each ending in CR LF (Windows-1252), replacing the file as replaceFile does.
void writeLines(const QString& path, const QStringList& lines, Access access = Access::Default);

// Appends lines each ending in CR LF (Windows-1252), creating the file when missing: 70 when it
// cannot be opened, 61 when the lines cannot all be written.
void appendLines(const QString& path, const QStringList& lines);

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
    // nullopt when another holder has it; throws kx::Error when the file cannot be opened.
    static std::optional<ExclusiveLock> tryLock(const QString& path, bool create = true);
    ExclusiveLock(ExclusiveLock&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    ExclusiveLock& operator=(ExclusiveLock&& o) noexcept;
    ~ExclusiveLock();
    int fd() const { return m_fd; }

private:
    explicit ExclusiveLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace kx::files
