#pragma once

#include "platform/print/printers.h"

class QPrinter;

namespace kx {

// Readies a printer for a page source: its page size and orientation, full page (the source keeps its
// own margins), the job's name and copies.
void setUpPrinter(QPrinter& printer, const PageSource& pages, int copies);

// The system's printers (CUPS), sorted by name so indexes stay put, then the built-in PDF printer.
// Pages go to a printer through QPrinter; raw bytes through the print queue (lp).
class SystemPrinters : public PrinterCatalog
{
public:
    QStringList deviceNames() const override;
    QString defaultDeviceName() const override;
    void printPages(const PageSource& pages, const QString& deviceName, int copies,
                    const Progress& progress) const override;
    void printRaw(const QByteArray& bytes, const QString& deviceName) const override;
    // The ReportPreview window, modal, through the Interaction.
    void preview(const PageSource& pages, const QString& title, Interaction& ui,
                 const QString& dataFolder) const override;

protected:
    // A print queue's driver is its make and model; its port is the queue itself, where jobs go.
    Address address(const QString& deviceName) const override;
};

} // namespace kx
