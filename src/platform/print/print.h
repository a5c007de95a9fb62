#pragma once

#include "platform/error.h"
#include "platform/print/printers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace kx::print {

// Called after each page is painted: (pages done, page count).
using PageProgress = std::function<void(int, int)>;

// The failure for a printer name that the workstation does not have. 484 is the number the windows
// already know from start-up for "no printer"; the report and text print layers use it for both.
Error noSuchPrinter(const QString& deviceName);

// Paints every page on a paged device (a PDF writer or a printer) that has been set to the source's
// page layout, full page.
void paintPages(QPagedPaintDevice& device, const PageSource& pages, const PageProgress& progress = {});

// Writes the pages into a PDF file, replacing it. 75 when the file cannot be written.
void writePdf(const PageSource& pages, const QString& path, const PageProgress& progress = {});

// Who is told the path of every file the built-in PDF printer writes (the main window's status line
// names it, so the user finds what was printed). Empty: nobody.
void setPrintedFileNotice(std::function<void(const QString& path)> notice);

// The data folder's "PDF/" folder, where the built-in PDF printer writes; made when missing (76 when
// it cannot be).
QString pdfFolder(const QString& dataFolder);

// A new, empty file in the data folder's "PDF/" folder for the built-in PDF printer: the base name with
// characters unsafe in file names replaced, "_", the date and time, and the extension
// ("c_list_20240316_142501.pdf"); "_2", "_3" ... are added when that name is taken, in any letter case.
// The file is created here with an exclusive create, so two workstations printing in the same second
// never share a name. 75 when it cannot be made.
QString pdfPrinterFile(const QString& dataFolder, const QString& baseName, const QDateTime& when,
                       const QString& extension = QStringLiteral("pdf"));

// Prints pages on a device by name: the built-in PDF printer writes a PDF into the data folder's
// "PDF/" folder and returns its path; an empty name means the workstation's default device; any
// other name must be one of the catalogue's devices (484 otherwise). Returns "" for a system printer.
QString printPages(const PrinterCatalog& printers, const PageSource& pages, const QString& deviceName,
                   int copies, const QString& dataFolder, const PageProgress& progress = {});

// Raw bytes, unchanged, to a device by name. The built-in PDF printer cannot read printer codes, so it
// keeps them in a ".prn" file in the data folder's "PDF/" folder and returns its path.
QString printRaw(const PrinterCatalog& printers, const QByteArray& bytes, const QString& deviceName,
                 const QString& dataFolder, const QString& baseName);

// Hands bytes to the system's print queue with `PROGRAM -d QUEUE -o raw`, started without a shell and
// fed on its standard input. 482 when the program cannot run or reports a failure.
void spoolRaw(const QByteArray& bytes, const QString& queue, const QString& program = QStringLiteral("lp"));

} // namespace kx::print
