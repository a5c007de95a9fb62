#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QPainter;

namespace kx {

class Interaction;

// Something printable page by page: a laid-out report or a text document. Pages are painted on the
// whole sheet (no printer margins); the source keeps its own margins.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual QString documentName() const = 0;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // Paints page `index` (from 0) on a painter whose device is one sheet of pageLayout().
    virtual void paintPage(QPainter& painter, int index) const = 0;
};

// The workstation's printers as the windows index them: the system's printers in a stable order,
// then the built-in PDF printer, so a workstation without printers still prints.
class PrinterCatalog
{
public:
    static QString pdfPrinterName() { return QStringLiteral("Kestrix PDF"); }

    // What the windows copy into a report's printer: the driver, the device name and the port.
    struct Address {
        QString driver;
        QString name;
        QString port;
    };

    virtual ~PrinterCatalog() = default;
    // Device names from index 0. Fails with 484 when not even the PDF printer can be had.
    virtual QStringList deviceNames() const = 0;
    virtual QString defaultDeviceName() const = 0;

    // Called after each page is painted: (pages done, page count).
    using Progress = std::function<void(int, int)>;

    // Prints on a system device (the PDF printer is written by the print layers themselves).
    // 484 when no device has that name, 482 when the device refuses the job.
    virtual void printPages(const PageSource& pages, const QString& deviceName, int copies,
                            const Progress& progress) const = 0;
    // Passes bytes unchanged to the device's queue, for label and receipt printers with codes of
    // their own. Same failures as printPages.
    virtual void printRaw(const QByteArray& bytes, const QString& deviceName) const = 0;
    // Shows the pages in the preview window and returns when the user closes it. Its Print offers
    // this catalogue's devices; the built-in PDF printer and "Save as PDF" use the data folder.
    virtual void preview(const PageSource& pages, const QString& title, Interaction& ui,
                         const QString& dataFolder) const = 0;

    // True when deviceName is one of deviceNames() other than the PDF printer (exact name).
    bool isSystemDevice(const QString& deviceName) const;

    // The printer at that place of deviceNames() (from 0); nullopt for a place the list does not have.
    std::optional<Address> addressAt(int index) const;

protected:
    // The driver and port of a device of the list; the built-in PDF printer is its own driver and port.
    virtual Address address(const QString& deviceName) const;
};

// A fixed list of devices that prints nowhere: it keeps a note of every job, and writes each job as a
// PDF into the spool folder when one is set, so a test can read back what was printed.
class FixedPrinterCatalog : public PrinterCatalog
{
public:
    struct Job {
        QString kind;       // "pages", "raw" or "preview"
        QString deviceName; // the window title for a preview
        QString documentName;
        int pages = 0;
        int copies = 1;
        QByteArray bytes;  // raw jobs
        QString spoolFile; // the PDF written for the job, when spooling
    };

    FixedPrinterCatalog(QStringList names, QString defaultName)
        : m_names(std::move(names)), m_default(std::move(defaultName))
    {
    }
    QStringList deviceNames() const override;
    QString defaultDeviceName() const override { return m_default; }
    void printPages(const PageSource& pages, const QString& deviceName, int copies,
                    const Progress& progress) const override;
    void printRaw(const QByteArray& bytes, const QString& deviceName) const override;
    void preview(const PageSource& pages, const QString& title, Interaction& ui,
                 const QString& dataFolder) const override;

    void setSpoolFolder(const QString& folder) { m_spool = folder; }
    // The driver and port a device reports; devices without them report the name alone.
    void setAddress(const QString& deviceName, const QString& driver, const QString& port)
    {
        m_addresses[deviceName] = {driver, deviceName, port};
    }
    const std::vector<Job>& jobs() const { return m_jobs; }
    void clearJobs() { m_jobs.clear(); }

private:
    QString spool(const PageSource& pages, const Progress& progress) const;
    Address address(const QString& deviceName) const override;

    QStringList m_names;
    QString m_default;
    QString m_spool;
    std::map<QString, Address> m_addresses;
    mutable std::vector<Job> m_jobs;
};

} // namespace kx
