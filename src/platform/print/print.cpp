/*
 * Sends pages or raw bytes to a device chosen by name. The built-in PDF printer's jobs go into a
 * newly claimed file in the data folder, while other names are checked against the catalogue and
 * handed to it. The PDF path runs in a fixed order: claim a unique name, fill the file through its
 * open descriptor, flush, then announce the path. A failure while filling takes the name away
 * again and no announcement follows. Failures are thrown as Error, with a number that tells file
 * trouble from printer trouble.
 */
#include "platform/print/print.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::print {

// Returns the error and leaves the throw to the caller.
Error noSuchPrinter(const QString& deviceName)
{
    return Error(err::NoPrinter,
                 QStringLiteral("The printer '%1' is not installed on this workstation.").arg(deviceName));
}

// One painter spans the whole document, so painter state a page leaves behind is still there for
// the next one.
void paintPages(QPagedPaintDevice& device, const PageSource& pages, const PageProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(err::PrinterError,
                    QStringLiteral("Printing of '%1' could not be started.").arg(pages.documentName()));
    const int count = pages.pageCount();
    for (int i = 0; i < count; ++i) {
        // Starting the painter already opens the first page; a call before page 0 would put a
        // blank sheet in front.
        if (i > 0) device.newPage();
        pages.paintPage(painter, i);
        if (progress) progress(i + 1, count);
    }
    if (!painter.end())
        throw Error(err::PrinterError,
                    QStringLiteral("Printing of '%1' could not be finished.").arg(pages.documentName()));
}

namespace
{
// The caller opens the device and flushes it afterwards; path serves only the error message.
void writePdfTo(const PageSource& pages, QIODevice& device, const QString& path, const PageProgress& progress)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Kestrix"));
    writer.setTitle(pages.documentName());
    writer.setResolution(720);
    // Changes a copy of the source's layout. The margins go to zero because the painter's origin
    // sits at the margin corner, and the source already paints its own margins.
    QPageLayout layout = pages.pageLayout();
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    try {
        paintPages(writer, pages, progress);
    } catch (const Error&) {
        // An Error raised while painting, be it from the source or the progress call, is reported
        // as a file error, since the target here is a file. Other exception types pass through
        // unchanged.
        throw Error(err::PathFileAccess, QStringLiteral("The file '%1' cannot be written.").arg(path));
    }
}
} // namespace

void writePdf(const PageSource& pages, const QString& path, const PageProgress& progress)
{
    // QPdfWriter reports an unwritable file only as a painter that will not start.
    QFile file(path);
    // Truncating happens before the first page is painted, so the earlier content is gone even
    // when painting then fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(err::PathFileAccess, QStringLiteral("The file '%1' cannot be written.").arg(path));
    writePdfTo(pages, file, path, progress);
    // The writer is destroyed when writePdfTo returns, so its last bytes are in the file's buffer
    // by now. A full disk may show only at this flush.
    if (!file.flush())
        throw Error(err::PathFileAccess, QStringLiteral("The file '%1' cannot be written.").arg(path));
}

QString pdfFolder(const QString& dataFolder)
{
    const QString folder = files::withSlash(dataFolder) + QStringLiteral("PDF/");
    if (!files::makeFolder(folder, dataFolder))
        throw Error(err::PathNotFound, QStringLiteral("The folder '%1' cannot be created.").arg(folder));
    // The returned path ends in a slash, so a file name can be appended directly.
    return folder;
}

namespace
{
// A file claimed for the PDF printer in the data folder's "PDF/" folder held open (reached from the
// data folder following no link out of it), kept open: it is filled through its descriptor, so a link
// or another file put under its name meanwhile is never written.
struct Claimed {
    QString path;
    // Owned by this struct and closed by its destructor; -1 means nothing is claimed yet.
    int fd = -1;
    std::optional<files::OpenFolder> folder;
    ~Claimed()
    {
        if (fd >= 0) ::close(fd);
    }
    // Takes the name away while it is still the claimed file's.
    void drop()
    {
        // Device and inode together identify a file. The name is removed only if it still leads to
        // the file behind the descriptor; a link at that name is compared as itself, not as its
        // target.
        struct stat held, named;
        const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
        if (fd >= 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(folder->fd(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            files::removeName(folder->fd(), name.constData());
    }
};

std::unique_ptr<Claimed> claimPdfPrinterFile(const QString& dataFolder, const QString& baseName,
                                             const QDateTime& when, const QString& extension)
{
    auto claimed = std::make_unique<Claimed>();
    try {
        claimed->folder.emplace(files::OpenFolder(dataFolder).inner(QStringLiteral("PDF"), true));
    } catch (const Error& e) {
        throw Error(err::PathNotFound,
                    QStringLiteral("The folder '%1' cannot be created. %2")
                        .arg(files::withSlash(dataFolder) + QStringLiteral("PDF/"), e.description()));
    }
    const QString folder = claimed->folder->path();
    QString base = baseName;
    // Each character outside the listed set becomes one underscore: "price list/A" turns into
    // "price_list_A". This also removes slashes, so the name cannot lead into another folder.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_().-]")), QStringLiteral("_"));
    if (base.isEmpty()) base = QStringLiteral("document");
    const QString stem = base + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // The first try has no number; a taken "c_list_20240316_142501.pdf" is followed by
    // "c_list_20240316_142501_2.pdf".
    for (int n = 1;; ++n) {
        const QString name =
            stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QLatin1Char('.') + extension;
        // A name taken in another letter case has to be noticed here, because on a case-sensitive
        // file system the exclusive create compares names exactly.
        if (files::findFile(folder, name)) continue;
        // The exclusive create is the claim: of two workstations after the same name, one gets it and
        // the other moves on to the next number. It follows no link: one planted at the name is a name
        // taken.
        const int fd = ::openat(claimed->folder->fd(), QFile::encodeName(name).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // The file starts out private to its owner. The group mode is set afterwards by fchmod,
        // which the process's umask does not reduce as it would a mode given at creation.
        if (fd >= 0) {
            ::fchmod(fd, files::kGroupFileMode);
            claimed->fd = fd;
            claimed->path = folder + name;
            return claimed;
        }
        // Only a taken name is worth another number. Any other failure, such as a read-only
        // folder, would repeat for each number and keep the loop running.
        if (errno != EEXIST)
            throw Error(err::PathFileAccess,
                        QStringLiteral("The file '%1' cannot be written.").arg(folder + name));
    }
}
} // namespace

QString pdfPrinterFile(const QString& dataFolder, const QString& baseName, const QDateTime& when,
                       const QString& extension)
{
    // The temporary claim ends with this statement: its descriptor closes, but the empty file
    // stays and keeps the name reserved.
    return claimPdfPrinterFile(dataFolder, baseName, when, extension)->path;
}

namespace {
// Writes into a file claimed for the PDF printer; a failed job leaves no empty file behind.
template <typename Write> QString fillClaimed(std::unique_ptr<Claimed> claimed, Write write)
{
    try {
        QFile file;
        // DontCloseHandle leaves the descriptor to Claimed; otherwise it would be closed twice.
        if (!file.open(claimed->fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw Error(err::PathFileAccess,
                        QStringLiteral("The file '%1' cannot be written.").arg(claimed->path));
        write(file, claimed->path);
        if (!file.flush())
            throw Error(err::PathFileAccess,
                        QStringLiteral("The file '%1' cannot be written.").arg(claimed->path));
    } catch (...) {
        // The QFile is already destroyed here, but the descriptor is still open, and drop needs it
        // to recognise the file.
        claimed->drop();
        throw;
    }
    return claimed->path;
}
} // namespace

namespace
{
std::function<void(const QString&)>& printedFileNotice()
{
    // One notice for the whole process, created empty on first use.
    static std::function<void(const QString&)> notice;
    return notice;
}

QString told(const QString& path)
{
    // The path argument is evaluated first, so the notice hears only of files that were filled and
    // flushed.
    if (printedFileNotice()) printedFileNotice()(path);
    return path;
}
} // namespace

void setPrintedFileNotice(std::function<void(const QString& path)> notice)
{
    printedFileNotice() = std::move(notice);
}

QString printPages(const PrinterCatalog& printers, const PageSource& pages, const QString& deviceName,
                   int copies, const QString& dataFolder, const PageProgress& progress)
{
    const QString device = deviceName.isEmpty() ? printers.defaultDeviceName() : deviceName;
    // Must come before the catalogue check, because isSystemDevice answers false for the PDF
    // printer. Copies are not used on this branch: one file is written.
    if (device == PrinterCatalog::pdfPrinterName()) {
        return told(
            fillClaimed(claimPdfPrinterFile(dataFolder, pages.documentName(), QDateTime::currentDateTime(),
                                            QStringLiteral("pdf")),
                        [&](QFile& file, const QString& path) { writePdfTo(pages, file, path, progress); }));
    }
    if (!printers.isSystemDevice(device)) throw noSuchPrinter(device);
    printers.printPages(pages, device, copies < 1 ? 1 : copies, progress);
    return {};
}

QString printRaw(const PrinterCatalog& printers, const QByteArray& bytes, const QString& deviceName,
                 const QString& dataFolder, const QString& baseName)
{
    const QString device = deviceName.isEmpty() ? printers.defaultDeviceName() : deviceName;
    if (device == PrinterCatalog::pdfPrinterName()) {
        return told(fillClaimed(
            claimPdfPrinterFile(dataFolder, baseName, QDateTime::currentDateTime(), QStringLiteral("prn")),
            [&](QFile& f, const QString& path) {
                // A short write counts as a failure too; fillClaimed then removes the partial
                // file.
                if (f.write(bytes) != bytes.size())
                    throw Error(err::PathFileAccess,
                                QStringLiteral("The file '%1' cannot be written.").arg(path));
            }));
    }
    if (!printers.isSystemDevice(device)) throw noSuchPrinter(device);
    printers.printRaw(bytes, device);
    return {};
}

void spoolRaw(const QByteArray& bytes, const QString& queue, const QString& program)
{
    QProcess lp;
    // Merging lets readAll below pick up what the program wrote to standard error, which becomes
    // part of the refusal message.
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(program, {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(10000))
        throw Error(err::PrinterError,
                    QStringLiteral("The print queue program '%1' cannot be started.").arg(program));
    lp.write(bytes);
    // End of input tells the program that the job is complete; without it, it would go on waiting
    // for more bytes until the timeout.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        // Gives the killed process up to a second to end before the QProcess is destroyed.
        lp.waitForFinished(1000);
        throw Error(err::PrinterError,
                    QStringLiteral("The print queue '%1' did not take the job.").arg(queue));
    }
    // A crash and a non-zero exit code both count as refusal.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Error(err::PrinterError, QStringLiteral("The print queue '%1' refused the job: %2")
                                           .arg(queue, QString::fromLocal8Bit(lp.readAll()).trimmed()));
}

} // namespace kx::print
