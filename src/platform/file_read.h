#pragma once

#include "platform/folder_walk.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace kx::files {

// Files of a folder opened for reading, and what takes a file's name away after it was read.
// The ...AsNamed form of each call below that takes a `root` is for a path the user chose or a folder
// only this account writes: its folder is opened as named, following links on its way. A file of a
// shared folder (the data folder, the remote and e-invoice folders) is reached with its root.

// Reads a text file (Windows-1252), opened as openToRead opens it. Fails with 53 when it is missing,
// 75 when it cannot be read or is no regular file, 52 when it is a link leading out of its folder.
QString readText(const QString& path, const QString& root);
QString readTextAsNamed(const QString& path);

// Which file a read took and where it lay: what a removal after the read needs to take that file's
// name away and no other's. `root` is the folder the read was walked from, as the system named it then
// (with its "/"); `below` the file's path beneath it as the walk found it, through no link; `device` and
// `inode` those of the file the read's descriptor held. A file the user chose has its own folder, as
// named, for root.
struct FileRead {
    QString root;
    QString below;
    quint64 device = 0;
    quint64 inode = 0;
    QString path() const { return root + below; }
};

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
    // The file read and where the open found it, for its removal once the read is done with
    // (removeFileRead). Where the name opened was a link (one leading within the root, followed), it is
    // that link, as the name handed over: its removal takes the link away, never what it leads to.
    FileRead identity() const;

private:
    ReadFile(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    QString m_path;
    std::shared_ptr<const detail::FolderRoot> m_root;
    QByteArray m_place; // the real path of the name, beneath the root's real path
    std::optional<std::pair<quint64, quint64>> m_link; // device and inode of a link at the name
};

// The regular file `name` of the held folder, as a listing found it (looked at without following a
// link): for the removal of a file the program takes by its listing. nullopt when no regular file holds
// the name.
std::optional<FileRead> fileReadOf(const OpenFolder& folder, const QString& name);
// The file a descriptor opened by the name `path` holds (a file the user chose): its own folder, as
// named, is the root. A link at the name is itself what is told (its removal takes the link away).
FileRead fileReadAsNamed(const QString& path, int fd);

// What removeFileRead did.
enum class RemovalOfRead {
    Removed,
    Gone,  // nothing holds the name any more (or its folder is gone): nothing to do
    Other, // the name, or a folder on its way, no longer leads to the file read: it is left
    Failed // the name could not be taken away (errno says why)
};
// Takes away the name of a file read, only while it still leads to that file: the folder is walked from
// the root part by part through descriptors, following no link at all (the walk that found the file
// went through none), and the name goes with unlinkat only while fstatat of it, without following a
// link, gives the device and inode of the file read. Whatever another account put at the name or on
// the way since is left. Every removal after a walked read goes through here.
RemovalOfRead removeFileRead(const FileRead& file);
// How a file read is told when its name no longer leads to it: "<path> was not <done>: its name, or a
// folder on its way, leads to another file than the one read, which is left as it is."
QString notTheFileReadText(const QString& path, const QString& done);
// Gives the file read the name `newName` (one name part) in its folder, reached as removeFileRead reaches
// it, only while its name still leads to that file, and never over what holds `newName`. kx::Error 75
// naming the file when its name, or a folder on its way, leads to another file (which is left as it
// is), and "Path/File access error" when it is gone or cannot be renamed.
void renameFileRead(const FileRead& file, const QString& newName);
// Removes the regular file `path` of a shared folder, its folder found as placeOf finds it: a link, a
// pipe or a folder at the name is left, and a sub-folder linked out of the root is not walked into.
// False when there was no such file or it could not be removed.
bool removeRegularFile(const QString& path, const QString& root);
bool removeRegularFileAsNamed(const QString& path);
// Removes the regular file `path` of a shared folder after it was read, only while its name still leads
// to the file read: the file is opened again through the folder held for it (walked from `root` as
// placeOf walks), `isTheFileRead` looks at what it holds (the bytes the read took in, say), and the name
// is then taken away through that folder only while it leads to the file just opened (same device and
// inode). False when there is no such file, it is another, or it could not be removed.
bool removeAfterRead(const QString& path, const QString& root,
                     const std::function<bool(const QByteArray& bytes)>& isTheFileRead);

// Opens `path` as ReadFile::open does, its folder found as placeOf finds it.
ReadFile openToRead(const QString& path, const QString& root);
ReadFile openToReadAsNamed(const QString& path);
std::optional<ReadFile> openToReadIfThere(const QString& path, const QString& root);
std::optional<ReadFile> openToReadIfThereAsNamed(const QString& path);

// The path without links of the regular file `path` (reached as openToRead reaches it, a link leading out
// of its folder refused), for an engine that opens files by name and refuses links on its way itself
// (SQLite): the file is looked at through a descriptor that never opens it, since closing one that did
// would drop the engine's own locks on it. kx::Error as ReadFile::open.
QString linkFreePath(const QString& path, const QString& root);
QString linkFreePathAsNamed(const QString& path);

} // namespace kx::files
