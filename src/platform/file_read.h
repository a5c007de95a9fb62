#pragma once

#include "platform/folder_walk.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace kx::files {

// Files of a folder opened for reading, and what takes a file's name away after it was read.
// The ...AsNamed form of each call below that takes a `root` is for a path the user chose or a folder
// only this account writes: its folder is opened as named, following links on its way. A file of a
// shared folder (the data folder, the remote and e-invoice folders) is reached with its root.

// Reads a text file (Windows-1252), opened as openToRead opens it. Fails with 53 when it is missing,
// 75 when it cannot be read or is no regular file, 52 when it is a link leading out of its folder.
QString readText(const QString& path, const QString& root);
QString readTextAsNamed(const QString& path);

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
