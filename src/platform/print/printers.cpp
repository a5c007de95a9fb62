/*
 * Holds the catalogue look-ups shared by all printer lists and a catalogue that records jobs in
 * memory instead of printing them. The look-ups rest on the virtual deviceNames and address, so a
 * derived catalogue changes their answers by overriding those.
 */
#include "platform/print/printers.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/print.h"

#include <QDir>

namespace kx {

bool PrinterCatalog::isSystemDevice(const QString& deviceName) const
{
    // The PDF name is ruled out first, so for it the device list is not even asked for.
    return deviceName != pdfPrinterName() && deviceNames().contains(deviceName, Qt::CaseSensitive);
}

std::optional<PrinterCatalog::Address> PrinterCatalog::addressAt(int index) const
{
    // Taken once, so the range check and the access see the same list.
    const QStringList names = deviceNames();
    if (index < 0 || index >= names.size()) return std::nullopt;
    return address(names.at(index));
}

PrinterCatalog::Address PrinterCatalog::address(const QString& deviceName) const
{
    if (deviceName == pdfPrinterName()) return {deviceName, deviceName, QStringLiteral("PDF:")};
    return {QString(), deviceName, QString()};
}

PrinterCatalog::Address FixedPrinterCatalog::address(const QString& deviceName) const
{
    const auto found = m_addresses.find(deviceName);
    // A device without a set address falls back to the base rule, which also covers the PDF
    // printer.
    return found != m_addresses.end() ? found->second : PrinterCatalog::address(deviceName);
}

QStringList FixedPrinterCatalog::deviceNames() const
{
    // isSystemDevice and addressAt pass this error on when they ask for the list.
    if (m_names.isEmpty())
        throw Error(err::NoPrinter, QStringLiteral("No printers are installed."));
    return m_names;
}

QString FixedPrinterCatalog::spool(const PageSource& pages, const Progress& progress) const
{
    if (m_spool.isEmpty()) return {};
    files::makeFolderAsNamed(m_spool);
    // Numbered by the job about to be added, so this must run before the push. Raw jobs count too:
    // pages printed after one raw job go to "2.pdf". After clearJobs numbering restarts at 1, and
    // writePdf replaces the older files.
    const QString path = QStringLiteral("%1/%2.pdf").arg(m_spool).arg(m_jobs.size() + 1);
    print::writePdf(pages, path, progress);
    return path;
}

void FixedPrinterCatalog::printPages(const PageSource& pages, const QString& deviceName, int copies,
                                     const Progress& progress) const
{
    if (!isSystemDevice(deviceName)) throw print::noSuchPrinter(deviceName);
    // The job is built in full before it is added; if spooling throws, nothing is recorded.
    m_jobs.push_back({QStringLiteral("pages"),
                      deviceName,
                      pages.documentName(),
                      pages.pageCount(),
                      copies,
                      {},
                      spool(pages, progress)});
}

void FixedPrinterCatalog::printRaw(const QByteArray& bytes, const QString& deviceName) const
{
    if (!isSystemDevice(deviceName)) throw print::noSuchPrinter(deviceName);
    m_jobs.push_back({QStringLiteral("raw"), deviceName, {}, 0, 1, bytes, {}});
}

void FixedPrinterCatalog::preview(const PageSource& pages, const QString& title, Interaction&,
                                  const QString&) const
{
    // Returns at once without a window, and checks no device name, since the title takes that
    // field.
    m_jobs.push_back(
        {QStringLiteral("preview"), title, pages.documentName(), pages.pageCount(), 1, {}, spool(pages, {})});
}

} // namespace kx
