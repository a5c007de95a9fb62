#pragma once

#include "platform/print/text_document.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace kx
{
class PrinterCatalog;
namespace db
{
class Database;
}
} // namespace kx

// The summary and viewer windows' work without the windows: the printed manufacturer summary, the
// copy of a manufacturer file to a copy target, the printed text summaries and the item picture.
namespace kx::common
{

// Failures of the platform's file and picture functions that have no name in kx::err.
constexpr int errDiskNotReady = 71;
constexpr int errInvalidPicture = 481;

// What a manufacturer or data-service run shows when it finishes. A summary line left empty is not
// used by the run: it is hidden and not printed.
struct ManufacturerSummary {
    QString title;                // Label3
    std::array<QString, 9> lines; // Label2(0) .. Label2(8)
    QString freeLine;             // Label1
};

// The printed summary: the title, lines 0 to 3, lines 6 to 8, line 4 and line 5, each group followed
// by an empty line, then "Run Date: " and "Run Time: ". A group without a line in use leaves no empty
// line behind.
QStringList manufacturerSummaryLines(const ManufacturerSummary& summary, const QDateTime& now);

// The files a manufacturer run produced, as its window names them.
struct ManufacturerFiles {
    QString fileName;      // full path, in the data folder
    QString shortFileName; // the name without folder
    QString fileName2;     // the second file of the two-file programs
    QString program;       // the program chosen, such as "Frito Lay"
};

// The diskette drive letter of the company settings row ("" when it cannot be read), which the summary's
// idle "Copy File To" button names.
QString readDisketteDrive(db::Database& main);

// Copies the run's file into the folder under its short name; a run of two files copies each under
// its own name. A file already there is replaced; the run's files stay where they are, so a copy can
// be made again. Throws kx::Error 71 (Disk not ready) when the folder is not
// there, and another kx::Error when a copy fails.
// `dataFolder`: the shared folder the files and the export folder lie in, walked from it following no
// link out of it.
void copyManufacturerFiles(const ManufacturerFiles& files, const QString& folder, const QString& dataFolder);

// A text as a printed document: one printed line per line of the text (CR LF or LF), in the given
// font, or the document's fixed-pitch default when `family` is empty.
print::TextDocument textDocument(const QString& name, const QString& text, const QString& family = {},
                                 double pointSize = 0);
print::TextDocument textDocument(const QString& name, const QStringList& lines);

// The printer the daily update summary prints on: the workstation's default printer as start-up found
// it, when it is still installed; otherwise "" (the current default device).
QString summaryPrinter(const PrinterCatalog& printers, const QString& defaultPrinterName);

// An item picture from its file, found without regard to letter case and read as openToRead reads it
// (`root`: the shared folder it lies beneath). Throws kx::Error 53 when there is no such file, 52 for a
// link leading out of the folder, 75 for a pipe or anything but a regular file and 481 (Invalid
// picture) when it cannot be read as a picture.
QImage loadPicture(const QString& path, const QString& root);

} // namespace kx::common
