#include "data/report_library.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
        QFile f(folder + r.fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text) != text.size())
            throw Error(err::PathFileAccess,
                        QStringLiteral("The report file %1 cannot be written.").arg(folder + r.fileName));
        written << r.fileName;
    }
    return written;
}

QByteArray installedForm(const QByteArray& text)
{
    QByteArray out = text;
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
        QFile f(*path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString have = reportDigest(f.readAll());
        if (have != reportDigest(r.text) && earlier.contains(r.fileName.toLower() + QLatin1Char('\t') + have))
            out.outdated << QFileInfo(*path).fileName();
    }
    return out;
}

void replaceReports(const Catalogue& c, const QString& dataFolder, const QStringList& names)
{
    const QString folder = files::withSlash(dataFolder);
    for (const DefaultReport& r : c.reports) {
        if (!names.contains(r.fileName, Qt::CaseInsensitive)) continue;
        const auto found = files::findFile(folder, r.fileName);
        QSaveFile f(found ? *found : folder + r.fileName);
        const QByteArray text = installedForm(r.text);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
            throw Error(err::PathFileAccess,
                        QStringLiteral("The report file %1 cannot be written.").arg(f.fileName()));
    }
}

QString defaultsDigest(const Catalogue& c)
{
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (const DefaultReport& r : c.reports) {
        all.addData(r.fileName.toLower().toUtf8());
        all.addData(reportDigest(r.text).toLatin1());
    }
    return QString::fromLatin1(all.result().toHex());
}

} // namespace kx::data
