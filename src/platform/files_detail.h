#pragma once

// What the parts of the files helpers share among themselves; no caller outside src/platform/files_*,
// folder_walk.cpp, file_read.cpp and file_write.cpp includes it.
#include "platform/error.h"
#include "platform/folder_walk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/types.h>

namespace kx::files::detail {

// The folder a walk started from, as opened: only where its links lead within it are they followed.
struct FolderRoot {
    int fd = -1;
    QByteArray real;  // as the system names it now
    QByteArray named; // as it was named, absolute and clean (a link itself, perhaps)
    ~FolderRoot();
};

// 61 for a full disk or quota, 75 with the system's words for any other failure.
Error writeFailure(int e, const QString& path);
// The path the system gives the opened folder; "" when it cannot tell.
QByteArray realPathOf(int fd);
// `part` beneath the folder `folder` (as the system names it: "/" has its slash already).
inline QByteArray beneath(const QByteArray& folder, const QByteArray& part)
{
    return folder + (folder.endsWith('/') ? "" : "/") + part;
}
Error badNameError(const QString& name, const QString& folder);
// A link at the name of a file that is written or updated where it is: no link is followed there.
Error linkAtNameError(const QString& name, const QString& folder);
Error notAFileError(const QString& path, mode_t mode);

// Where a walk beneath a root got to: the folder holding the last part (owned), its real path, and the
// last part itself ("" when the walk ended at a folder).
struct Reached {
    int dir = -1;
    QByteArray dirReal;
    QByteArray name;
};

enum class LastPart { Folder, FollowLink, AsNamed };

// Walks `parts` from the folder `from` (beneath `root`) through descriptors, each part opened without
// following a link. A link is read and its target walked in its place while it stays within the root
// (an absolute target within the root's real or named path is walked from the root); one leading
// out, or more than 40 on the way, is refused. Folders on the way are made when `make` says so.
Reached walkBeneath(const FolderRoot& root, int from, QByteArray fromReal, QList<QByteArray> parts,
                    LastPart last, bool make, const QString& shown, const QString& folderShown);

// Opens the name in the folder following no link (one within the root followed by the walk) and waiting
// on nothing, and only as a regular file; -1 with errno ENOENT when there is none. `flags` are the
// access flags. `place`, when given, gets the real path of the name opened (the walk's folder and the
// last part it reached).
int openRegular(const OpenFolder& folder, const QString& name, int flags, bool followInside, QString& shown,
                QByteArray* place = nullptr);
// Whether `path` is `folder` or lies beneath it (both as the system names them).
bool within(const QByteArray& path, const QByteArray& folder);

} // namespace kx::files::detail
