#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::data
{
class Catalogue;
}

namespace kx::orderimport
{

// Pre-book files: customer, item, quantity and ship date per line, put in the pre-book folder by
// another system or by hand.
enum class PrebookFileType { Tab, Csv };

// "TAB Delimited File", "CSV File": the file type list, in its order.
QStringList prebookFileTypes();
// The files of the folder of that type ("*.txt", "*.csv"), the extension matched without regard to case.
// Only regular files are listed; the folder (a fixed sub-folder of the data folder) is walked from
// `root`, so a pre-book folder linked out of it lists nothing.
QStringList prebookImportFiles(const QString& folder, PrebookFileType type, const QString& root);

// One data line's items as text, untrimmed, before any check.
struct PrebookFileLine {
    QString customer;
    QString item;
    QString quantity;
    QString shipDate;
    qsizetype line = 0; // the file's line, from 1 (TAB: the line of the quantity)
};
// The data lines of a file's text. CSV: one per non-blank line, no quoting, the ship date being the
// rest of the line after the third comma (further commas dropped); a line of two commas has no
// quantity and ends with the date. TAB: items end at a tab, a comma or a line end, and records of
// four items (three when the date does not come from the file) follow one another; a record cut
// short at the end fails with 62 (Input past end of file). CR LF, CR and LF alike end a line.
std::vector<PrebookFileLine> readPrebookFile(const QString& text, PrebookFileType type, bool dateInFile);

// The imported-file log (Prebook_Import_Log): one row per file imported, by name and content hash.
void addPrebookImportTables(data::Catalogue& c);

struct PrebookImportRequest {
    QString folder; // the pre-book folder, ending with "/"
    QString fileName;
    PrebookFileType type = PrebookFileType::Csv;
    bool altCustomer = true; // the customer item is C_Password, not C_Number
    bool dateInFile = true;
    QString shipDateBox; // the ship date of every line when it does not come from the file
    QString message;     // PB_Message of every row (trimmed)
    QString user;        // who is logged as having imported it
    QDate today = QDate::currentDate();
};
// The customer and item number of a line whose customer or item the import did not find.
inline constexpr std::int32_t kUnknownPrebookNumber = 999999;

struct PrebookImportResult {
    bool ran = false; // rows were written (and the file logged)
    int imported = 0;
    QString status;  // "Status: " + customer + " " + item of the last row written
};
// The whole import of one file, as "Create Prebooks" runs it: the boxes checked, the file read and
// every line checked and told about first (the questions and notices come before anything is
// written), then every row and the log entry in one transaction, so a failure or a second run
// leaves nothing half done. A file logged before asks first whether to import it again (No is the
// default). Ends with the closing question and the deletion of the file when Yes. A file holding a NUL
// or a quantity beyond what an order line carries is refused whole (the message names file, line and
// field); a file that yields no row writes nothing, not even its log entry, and says so. A file that is
// a link leading out of the data folder (and out of the pre-book folder) is refused unread.
PrebookImportResult importPrebookFile(db::Database& db, Interaction& ui, const PrebookImportRequest& req,
                                      const QString& dataFolder);

} // namespace kx::orderimport
