#pragma once

#include "orderimport/import_file_marks.h"
#include "orderimport/imported_order.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orderimport
{

// A customer's purchase-order file (".po"): six header lines (date, PO reference or order number,
// account, distributor, a blank line, the column titles), then one item line each in fixed columns.
// The header is read as six whole lines, so a comma in one of them (a distributor's name) shifts
// nothing.
struct PoFileLine {
    QString vendorItem; // columns 41-60: the distributor's item number as the customer knows it
    QString lastSix;    // columns 55-60
    QString quantity;   // columns 61-68
    QString pack;       // columns 71-78: units per ordered unit
    QString upc;        // columns 83-97
};
PoFileLine poFileLine(const QString& line);

// The item a PO line orders: its vendor item number as an item number when it is a number of at most
// six characters, else its UPC, else columns 55-60 as an item number.
std::optional<db::Row> poFileItem(db::Database& db, const PoFileLine& line);
// The items of many lines, each as poFileItem finds it, read a few hundred a statement.
std::vector<std::optional<db::Row>> poFileItems(db::Database& db, const std::vector<PoFileLine>& lines);

// How one run over a PO file ended: the orders made (0 or 1) and whether the file was read to its
// end (Telxon_Validated); the file as its order is marked by, once that order is in (made by this run
// or an earlier one), so that the file may go; whether another workstation is importing it, which
// keeps it.
struct PoFileRun {
    std::int32_t tOrders = 0;
    bool Telxon_Validated = false;
    std::optional<ImportFile> file{};
    bool elsewhere = false;
    files::FileRead read{}; // the file opened, for its purge
};

// processPOFile: asks to process the order the header shows, checks the account's customer, and
// makes one order of the file's lines (saved whole in one transaction, with the file's mark of it, as
// the remote import marks its orders). A file whose order is in already is skipped and told; one
// imported completely and gone, delivered again, is imported again only on the user's Yes; one whose
// order another workstation makes meanwhile is told so and left to it. A line no look-up matches is
// told and left out. A file holding a NUL, or a line whose quantity, pack or units (the two multiplied)
// exceed what a line carries, is refused whole with a message naming file, line and field; a file whose
// lines all are left out makes no order and says so. A file that is a link leading out of the data
// folder is not read.
PoFileRun processPOFile(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                        const QString& dataFolder);

// processPOData: the run over the file, then the offer to delete it (a file deleted with its order in
// is marked as a whole), or the count of a run that was cancelled or refused.
PoFileRun processPOData(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                        const QString& dataFolder);

} // namespace kx::orderimport
