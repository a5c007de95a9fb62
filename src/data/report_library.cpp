/*
 * Compares and copies report definitions between the built-in resources, the catalogue and a data
 * folder. Texts are compared by a digest of their CR LF form, so a difference in line ends alone
 * never makes a file look changed. reportRefresh only looks and sorts names into missing and
 * outdated; installDefaultReports fills gaps, and replaceReports overwrites the names it is
 * handed. The set of shipped versions is the only state kept between calls.
 */
#include "data/report_library.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kx::data {

DefaultReport reportResource(const QString& area, const QString& fileName)
{
    QFile f(QStringLiteral(":/reports/%1/%2").arg(area, fileName));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(err::FileNotFoundBasic,
                    QStringLiteral("The default report %1/%2 is not built in.").arg(area, fileName));
    return DefaultReport{fileName, f.readAll()};
}

QStringList installDefaultReports(const Catalogue& c, const QString& dataFolder)
{
    QStringList written;
    const QString folder = files::withSlash(dataFolder);
    for (const DefaultReport& r : c.reports) {
        if (files::fileExists(folder, r.fileName)) continue;
        const QByteArray text = installedForm(r.text);
        // A new file that follows no link: one planted at the name is not written through.
        if (!files::writeNewFile(folder + r.fileName, text, folder))
            throw Error(err::PathFileAccess,
                        QStringLiteral("The report file %1 cannot be written.").arg(folder + r.fileName));
        written << r.fileName;
    }
    return written;
}

QByteArray installedForm(const QByteArray& text)
{
    QByteArray out = text;
    // Bare LF comes first, so that an existing CR LF does not end up as CR CR LF: "a\r\nb\nc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc". A second pass therefore changes nothing.
    out.replace("\r\n", "\n");
    out.replace("\n", "\r\n");
    return out;
}

QString reportDigest(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(installedForm(text), QCryptographicHash::Sha256).toHex());
}

const QSet<QString>& shippedReportVersions()
{
    // Read on the first call and kept. If the resource cannot be opened the set is empty, and
    // reportRefresh then finds nothing outdated. Trimming takes off a CR at the line's end, but
    // the tab between name and digest stays.
    static const QSet<QString> versions = [] {
        QSet<QString> out;
        QFile f(QStringLiteral(":/data/shipped_reports.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.trimmed().isEmpty()) out.insert(QString::fromLatin1(line.trimmed()));
        return out;
    }();
    return versions;
}

ReportRefresh reportRefresh(const Catalogue& c, const QString& dataFolder, const QSet<QString>& earlier)
{
    ReportRefresh out;
    const QString folder = files::withSlash(dataFolder);
    for (const DefaultReport& r : c.reports) {
        const auto path = files::findFile(folder, r.fileName);
        if (!path) {
            out.missing << r.fileName;
            continue;
        }
        // Read through the folder held open: a link out of it or a pipe under a report's name is left
        // alone, never read (nor waited on).
        QByteArray bytes;
        try {
            bytes = files::openToRead(*path, folder).readAll();
        } catch (const Error&) {
            // A file that cannot be read is named neither missing nor outdated, and the remaining
            // reports are still looked at.
            continue;
        }
        const QString have = reportDigest(bytes);
        // Both tests are needed: the text differs from today's default, and it is one the program
        // once installed. A file edited at the site has a digest that is not in the set, so it is
        // not listed. The key must be built exactly as the set's lines are: lower-case name, tab,
        // digest.
        if (have != reportDigest(r.text) && earlier.contains(r.fileName.toLower() + QLatin1Char('\t') + have))
            out.outdated << QFileInfo(*path).fileName();
    }
    return out;
}

void replaceReports(const Catalogue& c, const QString& dataFolder, const QStringList& names)
{
    const QString folder = files::withSlash(dataFolder);
    // Names that are not in the catalogue are passed over. A failure ends the loop, and the
    // reports replaced before it stay replaced.
    for (const DefaultReport& r : c.reports) {
        if (!names.contains(r.fileName, Qt::CaseInsensitive)) continue;
        const auto found = files::findFile(folder, r.fileName);
        // Renamed over its name whole: a link planted there is replaced, not written through.
        const QString path = found ? *found : folder + r.fileName;
        try {
            files::replaceFile(path, installedForm(r.text), files::Access::Default, folder);
        } catch (const Error&) {
            throw Error(err::PathFileAccess,
                        QStringLiteral("The report file %1 cannot be written.").arg(path));
        }
    }
}

QString defaultsDigest(const Catalogue& c)
{
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (const DefaultReport& r : c.reports) {
        // The name goes in as lower case, so a change of its letter case alone leaves the digest
        // as it was. The catalogue's order does count.
        all.addData(r.fileName.toLower().toUtf8());
        all.addData(reportDigest(r.text).toLatin1());
    }
    return QString::fromLatin1(all.result().toHex());
}

} // namespace kx::data
