#include "data/init.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace kx::data {

QString initFolders(const QString& programFolder, const QString& dataFolder)
{
    const QString program = files::withSlash(QDir(programFolder).absolutePath());
    const QString data = files::withSlash(QDir(dataFolder).absolutePath());
    const QString controlPath = program + QStringLiteral("KXcontrl.mdb");
    const QString mainPath = data + QStringLiteral("Kestrix.mdb");
    for (const QString& p : {controlPath, mainPath})
        if (files::resolvePath(p))
            throw Error(3204, QStringLiteral("%1 already exists; nothing was created.").arg(p));
    if (!QDir().mkpath(program) || !QDir().mkpath(data))
        throw Error(err::PathNotFound, QStringLiteral("Cannot create the folders %1 and %2.").arg(program, data));
    // Report files first: a rerun after a failure here finds no database and can start over.
    const QStringList reports = installDefaultReports(data);
    createDatabase(mainPath, DbKind::Main);
    try {
        createControlDatabase(controlPath, data);
    } catch (...) {
        QFile::remove(mainPath);
        throw;
    }
    // The only time the first administrator's password is shown; it is kept hashed.
    return QStringLiteral("Created %1 naming the data folder %2, and %3 with %4 report definitions.\n"
                          "The super administrator ADMIN signs on with the password %5 (change it under "
                          "Setup, User Information).")
        .arg(controlPath, data, mainPath)
        .arg(reports.size())
        .arg(firstAdministratorPassword());
}

} // namespace kx::data
