#pragma once

// The engine's file layer for the databases of a data folder: every file of a database (the database
// itself, its journal, its log and its shared memory) is opened without following a link and without
// waiting, and only when it is a regular file. Another account that may write the shared folder could
// put a link, a named pipe or a device at any of those names.

#include "platform/error.h"

#include <QString>

#include <optional>

namespace kx::db::detail
{

// The name of the file layer, for the engine's "vfs=" URI parameter; registered on the first call.
const char* noLinksVfs();

// The refusal of a file at path or beside it (-journal, -wal, -shm) that is there but no regular file:
// a link (dangling or not), a named pipe, a folder, a device. Looked at without following or opening
// anything. Nothing when each is a regular file or not there.
std::optional<Error> besideFileRefusal(const QString& path);

// The refusal of the last file the engine's layer would not open on this thread (so that the engine's
// "unable to open" is told as what was found there), taken once; nothing when none was refused since the
// last call.
std::optional<Error> takeRefusedOpen();

} // namespace kx::db::detail
