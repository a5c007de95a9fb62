#include "data/report_library.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>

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
        QByteArray text = r.text;
        text.replace("\r\n", "\n");
        text.replace("\n", "\r\n");
        QFile f(folder + r.fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text) != text.size())
            throw Error(err::PathFileAccess,
                        QStringLiteral("The report file %1 cannot be written.").arg(folder + r.fileName));
        written << r.fileName;
    }
    return written;
}

} // namespace kx::data
