#pragma once

#include "platform/folder_walk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kx::files {

// Files written, replaced and appended to, folders made, and the modes of what the program makes.
// The ...AsNamed form of each call below that takes a `root` is for a path the user chose or a folder
// only this account writes: its folder is opened as named, following links on its way. A file of a
// shared folder (the data folder, the remote and e-invoice folders) is reached with its root.

// Every file and folder the process makes from now on is for the program's account and group alone,
// whatever umask it was started with: files kGroupFileMode, folders kGroupFolderMode (a umask of 027
// would keep the group from making files in a folder of ours). Called once at start-up.
void keepNewFilesFromOthers();
// Gives a file, or a folder with all it holds, to the program's account and group only (files
// kGroupFileMode, folders kGroupFolderMode, a folder's set-group-ID bit kept), whatever the umask or
// the source of a copy made it; symbolic links are left alone. Walked through descriptors, each mode
// changed on the file opened (never by name), so a link put in place of a file or folder meanwhile is
// not followed; only this account's own files and folders are changed, and no file of more than one
// name (a hard link to a file elsewhere would have that file's mode changed). A path beneath `root` is
// reached as placeOf reaches it.
void makeGroupOnly(const QString& path, const QString& root);
void makeGroupOnlyAsNamed(const QString& path);
// Makes the folder and its missing parents as QDir::mkpath does, each folder it makes
// kGroupFolderMode. False when the folder is not there afterwards. The parts of a path beneath `root`
// (a shared folder as configured) are made and opened as OpenFolder::under makes them, following no
// link out of the root.
bool makeFolder(const QString& path, const QString& root);
bool makeFolderAsNamed(const QString& path);
// Copies a file as QFile::copy does (false when `to` exists or the copy fails); the copy is
// kGroupFileMode whatever the source's mode. The source is opened as openToRead opens it (a link out,
// a pipe, anything but a regular file or a file of more than one name is not copied) and the copy
// made as a new file that follows no link, both found as placeOf finds them.
bool copyFile(const QString& from, const QString& to, const QString& root);
bool copyFileAsNamed(const QString& from, const QString& to);
// Writes the bytes as a new file, as copyFile makes its copy (false when `to` exists or the write
// fails, and no part-written file left): the copy of what a reader has already taken in.
bool writeNewFile(const QString& to, const QByteArray& bytes, const QString& root);
bool writeNewFileAsNamed(const QString& to, const QByteArray& bytes);

// Who may read a file written anew: the program's account and its group (kGroupFileMode; a file that is
// there keeps its mode), only the account that runs the program, or that account with read access for
// its group (others sharing a folder with the program, such as the picking devices' account).
enum class Access { Default, OwnerOnly, OwnerAndGroup };
// Replaces a file's contents as a whole: the bytes go into a new file in the same folder, which is
// synced and then renamed over the old one. A failure (61 disk full, 75 any other) leaves the old
// file as it was and no part-written file behind.
// The file's folder is found as placeOf finds it. A file that is there keeps its mode only when it is
// this account's own regular file, and then only its 0777 part.
void replaceFile(const QString& path, const QByteArray& bytes, Access access, const QString& root);
void replaceFileAsNamed(const QString& path, const QByteArray& bytes, Access access = Access::Default);

// A file of a folder updated in place (a counter): opened for reading and writing relative to the
// folder, following no link, waiting on nothing, and only when it is a regular file; made with the
// folder's mode when missing and `create` says so. kx::Error 53 when missing, 52 for a link, 75 for
// anything else, a file of more than one name (a hard link to a file elsewhere) included.
int openInPlace(const OpenFolder& folder, const QString& name, bool create);

// Makes the file whole under its name only while nothing holds the name (a link included, which is
// neither followed nor replaced): written under a private name of the folder first, then linked in.
// False when the name is taken; kx::Error 61 or 75 when it cannot be written.
bool linkNewFile(const OpenFolder& folder, const QString& name, const QByteArray& bytes, unsigned mode);

// A file written in pieces that takes its name only when finished: the pieces go into a hidden new
// file of the folder (made following no link, with the file's mode from the start so that any
// workstation of the group can try its writer's lock), which finish() syncs and renames over the name,
// replacing whatever held it, a link included, only while the work name still leads to the file
// written (else 75, and the name keeps what it held). Dropped unfinished, it leaves no file behind and
// the name as it was. Its mode is as replaceFile gives it.
class FileWriter
{
public:
    FileWriter(const OpenFolder& folder, const QString& name, unsigned mode);
    FileWriter(const QString& path, const QString& root);
    // A path the user chose or of a folder only this account writes, its folder opened as named.
    static std::unique_ptr<FileWriter> asNamed(const QString& path);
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
// made under a fresh hidden name for `name` (a work file's: "." + name + "." + the characters drawn and
// the mark that tells it for this program's) that follows no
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
// Removes every work file of this program in the folder (".name." + six characters drawn + the mark
// made from the rest, which no other program's hidden file bears) whose writer has gone, killed
// halfway: one that is still being written (its writer's lock held) is left alone, and so is one this
// account cannot open to try that lock. A work file is judged by that lock alone, never by its age:
// every writer makes its work file for the group, so that any workstation can try it.
void clearDeadWorkFiles(const OpenFolder& folder);

// Lines each ending in CR LF (Windows-1252), as writeLines writes them.
QByteArray lineBytes(const QStringList& lines);
// Writes lines each ending in CR LF (Windows-1252), replacing the file as replaceFile does.
void writeLines(const QString& path, const QStringList& lines, Access access, const QString& root);
void writeLinesAsNamed(const QString& path, const QStringList& lines, Access access = Access::Default);

// Appends lines each ending in CR LF (Windows-1252), creating the file when missing: 70 when it
// cannot be opened, 61 when the lines cannot all be written. Its folder is found as placeOf finds it.
void appendLines(const QString& path, const QStringList& lines, const QString& root);
void appendLinesAsNamed(const QString& path, const QStringList& lines);
// Appends the bytes in one write through a descriptor opened relative to the folder: a link at the
// name is not followed (52), a pipe, anything but a regular file or a file of more than one name (a
// hard link, which would write the file it shares) is not written (75) and nothing
// waits; a file it makes has the folder's mode for new files (OpenFolder::newFileMode).
// `endLastLine`: a file whose last line lacks its end gets one (CR LF) first, so no line runs into the
// next.
void appendBytes(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                 bool endLastLine = false);

// An exclusive, non-blocking lock on a whole file, held until destroyed. Uses flock, so it belongs to
// this descriptor alone and dies with the process.
class ExclusiveLock {
public:
    // nullopt when another holder has it; throws kx::Error when the file cannot be opened (53 when
    // missing). Opened as openInPlace opens it, its folder found as placeOf finds it.
    static std::optional<ExclusiveLock> tryLock(const QString& path, bool create, const QString& root);
    static std::optional<ExclusiveLock> tryLockAsNamed(const QString& path, bool create = true);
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
