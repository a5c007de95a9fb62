#pragma once

#include "purchasing/po_screen.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kx
{
class Session;
}

namespace kx::purchasing
{

// The chooser's pattern: every file with broker files (option 4021 not 0), else the sales-summary files.
QString poImportPattern(std::int16_t poImportFormat);
// The files of the import folder that match the pattern (by name, without regard to letter case), in
// name order. Fails (76) when the folder cannot be listed.
QStringList poImportFiles(const QString& folder, std::int16_t poImportFormat);

// A broker purchase file: each header record whose broker code names a vendor makes a new PO of its
// item records. The file is read and its items looked up first, a header of an unknown vendor is told
// at once and takes no items until the next known header, the numbers are taken, and then every PO is
// written in one transaction. Items not found are listed through `showWarnings` afterwards. Returns
// the POs made. A file holding a NUL, an item record running past its columns or a quantity beyond
// what a line carries is refused whole with a message naming file, line and field, and a file without
// any header or item record says it holds nothing; then no PO is made.
std::int32_t processPOData(Session& session, const QString& path,
                           const std::function<void(const QString&)>& showWarnings);

// A sales-summary PO file: after the user has seen its six header lines and agreed, every item line
// goes onto the PO on screen through the line creation, as a line of a PO file (pack 1), the lines
// written together in one transaction once each has been through its checks and questions (receiving
// in confirmation takes them one by one); the user may then delete the file. Returns the lines
// imported.
std::int32_t processPODataKX(Session& session, POScreenState& state, const QString& path);

} // namespace kx::purchasing
