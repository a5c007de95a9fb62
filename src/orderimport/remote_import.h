#pragma once

#include "orderimport/imported_order.h"
#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::orderimport
{

using orders::OrderScreenConfig;

// How one run over the remote folder ended.
struct RemoteImportRun {
    std::int32_t tOrders = 0;
    std::int32_t Remote_BadFileCount = 0;
    std::int32_t Remote_BadCustCount = 0;
    QString rejectedFile; // the ".BAD" file of this run, empty when none was written
    bool purged = false;
};

// Renames a bad file to its name with ".xxx" for the last four characters, or ".xx1", ".xx2", ... when
// that is taken, and returns the new path. Only the file read (`read`) is renamed, while its name still
// leads to it (files::renameFileRead); a file that cannot be renamed fails with 75.
QString renameBadRemoteFile(const files::FileRead& read, const QString& path);

// copyRemoteFile: the file of that name in the remote folder copied to its "remoteDebug/" folder; a
// failure is told and nothing more.
void copyRemoteFile(Interaction& ui, const QString& remoteFolder, const QString& name);

// Whether the remote folder can be written by every account of the machine: then a file's name
// cannot vouch for its prices, and every line is priced by the engine.
bool remoteFolderOpenToAll(const QString& remoteFolder);

// processRemoteData: every listed ".rmt" file of the remote folder checked (end mark, customers, name,
// a detail line before the first header, a NUL; a file of no order is told), then one order per header
// line, each saved whole with the
// file's mark of it in its own transaction; the orders an earlier run of the same file made are
// skipped and told. A line that cannot be read (a quantity or price no line can carry, a code beyond
// its field) is told with the file, line and field and fails its order. A file that fails while its
// orders are made keeps, under its ".xxx" name, the
// lines from the failing order's header on, so the orders already made are not made again when the
// fixed file is imported. The orders of unknown customers go to the run's ".BAD" file. Finally the
// files whose orders are all in are purged (asked when confirmRemoteOrders is on), each copied first
// when copyRemoteFiles is on.
RemoteImportRun processRemoteData(db::Database& db, Interaction& ui, const Settings& s,
                                  const OrderScreenConfig& config, ImportTarget& target,
                                  const QStringList& files, bool remoteEOFverify,
                                  const QDateTime& now = QDateTime::currentDateTime());

} // namespace kx::orderimport
