/*
 * Offers the system's printers through QPrinterInfo and QPrinter, with the built-in PDF printer as
 * one more device. A device is known by its name alone: printPages and printRaw look it up again
 * at each call and throw when the system has no such printer.
 */
#include "reportengine/ui/system_printers.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "reportengine/ui/ReportPreview.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace kx {

void setUpPrinter(QPrinter& printer, const PageSource& pages, int copies)
{
    printer.setDocName(pages.documentName());
    printer.setCopyCount(copies < 1 ? 1 : copies);
    printer.setFullPage(true);
    QPageLayout layout = pages.pageLayout();
    // The minimum goes to zero first, since a layout in standard mode refuses margins below its
    // minimum.
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageLayout(layout);
}

QStringList SystemPrinters::deviceNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.sort(Qt::CaseInsensitive);
    // Added after the sort, so it stays last whatever its name.
    names << pdfPrinterName();
    return names;
}

PrinterCatalog::Address SystemPrinters::address(const QString& deviceName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    // The PDF printer and names unknown to the system have no queue to describe and take the base
    // class's address.
    if (deviceName == pdfPrinterName() || info.isNull()) return PrinterCatalog::address(deviceName);
    return {info.makeAndModel(), deviceName, deviceName};
}

QString SystemPrinters::defaultDeviceName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? pdfPrinterName() : name;
}

void SystemPrinters::printPages(const PageSource& pages, const QString& deviceName, int copies,
                                const Progress& progress) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull()) throw print::noSuchPrinter(deviceName);
    QPrinter printer(info, QPrinter::HighResolution);
    setUpPrinter(printer, pages, copies);
    // Checked before painting, so an unusable printer gives an error instead of a lost job.
    if (!printer.isValid())
        throw Error(err::PrinterError, QStringLiteral("The printer '%1' cannot be used.").arg(deviceName));
    print::paintPages(printer, pages, progress);
}

void SystemPrinters::printRaw(const QByteArray& bytes, const QString& deviceName) const
{
    if (QPrinterInfo::printerInfo(deviceName).isNull()) throw print::noSuchPrinter(deviceName);
    print::spoolRaw(bytes, deviceName);
}

void SystemPrinters::preview(const PageSource& pages, const QString& title, Interaction& ui,
                             const QString& dataFolder) const
{
    // The window lives on the stack, so exec must not return before it is closed.
    ReportPreview window(pages, title, ui, *this, dataFolder, QApplication::activeWindow());
    ui.exec(window);
}

} // namespace kx
