#include "common/summaries.h"

#include "platform/format.h"
#include "common/text.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/printers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace kx::common
{

namespace
{
// The file read through its folder held open (a link out of it, a pipe or anything but a regular file
// refused) and put over the target's name whole: a link planted at the target is replaced, not written
// through.
void copyReplacing(const QString& from, const QString& to, const QString& dataFolder)
{
    const QByteArray bytes = files::openToRead(from, dataFolder).readAll();
    files::replaceFile(to, bytes, files::Access::Default, dataFolder);
}

// A text's lines, whichever line ends it uses.
QStringList textLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}
} // namespace

QStringList manufacturerSummaryLines(const ManufacturerSummary& summary, const QDateTime& now)
{
    // The title's own line breaks (it names the run, then the week) print as lines of their own.
    QStringList out = textLines(summary.title);
    out << QString();
    for (const auto& group : {std::vector<int>{0, 1, 2, 3}, std::vector<int>{6, 7, 8}, std::vector<int>{4},
                              std::vector<int>{5}}) {
        bool any = false;
        for (int i : group) {
            if (summary.lines[static_cast<size_t>(i)].isEmpty()) continue;
            out << summary.lines[static_cast<size_t>(i)];
            any = true;
        }
        if (any) out << QString();
    }
    out << QStringLiteral("Run Date: ") + value::formatDate(now.date(), QStringLiteral("mm/dd/yyyy"));
    out << QStringLiteral("Run Time: ") + value::formatTime(now.time(), QStringLiteral("hh:mm:ss"));
    return out;
}

QString readDisketteDrive(db::Database& main)
{
    try {
        return trimBlanks(main.scalar(QStringLiteral("SELECT DisketteDrive FROM Settings")).toString());
    } catch (const Error&) {
        return {};
    }
}

void copyManufacturerFiles(const ManufacturerFiles& files, const QString& folder, const QString& dataFolder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Error(errDiskNotReady, QStringLiteral("Disk not ready"));
    const QString target = files::withSlash(folder) + files.shortFileName;
    std::vector<std::pair<QString, QString>> copies;
    if (!files.fileName2.isEmpty()) {
        // A run of two files: each under its own name.
        for (const QString& file : {files.fileName, files.fileName2})
            copies.emplace_back(file, files::withSlash(folder) + QFileInfo(file).fileName());
    } else {
        copies = {{files.fileName, target}};
    }
    for (const auto& [from, to] : copies)
        copyReplacing(from, to, dataFolder);
}

print::TextDocument textDocument(const QString& name, const QString& text, const QString& family,
                                 double pointSize)
{
    print::TextDocument doc(name);
    if (!family.isEmpty()) doc.setFont(family, pointSize);
    for (const QString& line : textLines(text))
        doc.printLine(line);
    return doc;
}

print::TextDocument textDocument(const QString& name, const QStringList& lines)
{
    print::TextDocument doc(name);
    for (const QString& line : lines)
        doc.printLine(line);
    return doc;
}

QString summaryPrinter(const PrinterCatalog& printers, const QString& defaultPrinterName)
{
    return printers.deviceNames().contains(defaultPrinterName) && !defaultPrinterName.isEmpty()
               ? defaultPrinterName
               : QString();
}

QImage loadPicture(const QString& path, const QString& root)
{
    auto file = files::openToReadIfThere(path, root);
    if (!file) {
        const QFileInfo named(path);
        if (const auto spelled = files::findFile(named.path(), named.fileName()))
            file = files::openToReadIfThere(*spelled, root);
    }
    if (!file) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found"));
    // Read from the file opened, whatever is put under its name meanwhile.
    QByteArray bytes = file->readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) throw Error(errInvalidPicture, QStringLiteral("Invalid picture"));
    return image;
}

} // namespace kx::common
