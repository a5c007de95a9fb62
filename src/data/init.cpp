#include "data/init.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace kx::data
{

namespace
{

// What one run makes, so that a failure takes away exactly that: the folders it made and the files
// that appeared in the folders it wrote into. Whatever was there before stays.
class MadeByThisRun
{
public:
    MadeByThisRun() = default;
    MadeByThisRun(const MadeByThisRun&) = delete;
    MadeByThisRun& operator=(const MadeByThisRun&) = delete;
    ~MadeByThisRun()
    {
        if (!m_kept) undo();
    }

    // Makes the folder and its missing parents, and notes what it holds. 76 when it cannot.
    void makeFolder(const QString& folder)
    {
        const QString path = QDir::cleanPath(folder);
        QStringList missing;
        for (QString p = path; !QFileInfo::exists(p); p = QFileInfo(p).absolutePath())
            missing.prepend(p);
        const bool made = QDir().mkpath(path);
        for (const QString& p : missing)
            if (QFileInfo(p).isDir()) m_folders << p;
        if (!made) throw Error(err::PathNotFound, QStringLiteral("Cannot create the folder %1.").arg(path));
        for (const auto& [watched, entries] : m_before)
            if (watched == path) return;
        m_before.emplace_back(path, entries(path));
    }
    // Kept, and for the program's group only whatever the umask: the folders this run made and the files
    // that appeared in the folders it wrote into (a new subfolder with all it holds).
    void keep()
    {
        m_kept = true;
        for (const QString& folder : m_folders)
            files::makeGroupOnly(folder);
        for (const auto& [folder, before] : m_before)
            for (const QString& name : entries(folder))
                if (!before.contains(name)) files::makeGroupOnly(folder + QLatin1Char('/') + name);
    }

private:
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    void undo()
    {
        for (const auto& [folder, before] : m_before)
            for (const QString& name : entries(folder)) {
                const QFileInfo entry(folder + QLatin1Char('/') + name);
                if (!before.contains(name) && !entry.isDir()) QFile::remove(entry.filePath());
            }
        for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
            QDir().rmdir(*it); // only when empty: a folder of ours with somebody's file in it stays
    }

    QStringList m_folders; // outermost first
    std::vector<std::pair<QString, QStringList>> m_before;
    bool m_kept = false;
};

} // namespace

InitResult initFolders(const Catalogue& c, const QString& programFolder, const QString& dataFolder,
                       const std::optional<db::ServerConnection>& server,
                       const std::function<std::vector<SeedRows>()>& ownSeeds, const QStringList& onRequest)
{
    // An empty path would be the current folder: no place for a workstation to be made by chance.
    if (programFolder.trimmed().isEmpty() || dataFolder.trimmed().isEmpty())
        throw Error(err::BadFileName, QStringLiteral("Name both the program folder and the data folder."));
    const QString program = files::withSlash(QDir(programFolder).absolutePath());
    const QString data = files::withSlash(QDir(dataFolder).absolutePath());
    const QString controlPath = program + QStringLiteral("KXcontrl.mdb");
    const QString mainPath = data + QStringLiteral("Kestrix.mdb");
    if (files::resolvePath(controlPath))
        throw Error(3204, QStringLiteral("%1 already exists; nothing was created.").arg(controlPath));

    const bool hasMain = files::resolvePath(mainPath) ||
                         (QFileInfo(data).isDir() && files::findFile(data, db::serverFileName()));
    if (server && hasMain)
        throw Error(3204, QStringLiteral("%1 has a main database already; nothing was created. Leave out "
                                         "--server to add a workstation to it.")
                              .arg(data));
    if (server && QDir(program) == QDir(data))
        throw Error(err::BadFileName,
                    QStringLiteral("A workstation's control database stays on the workstation: "
                                   "give the data folder a folder of its own."));

    MadeByThisRun made;
    if (hasMain) {
        // A further workstation of a data folder in use: only its control database, and nothing in the
        // data folder changes.
        made.makeFolder(program);
        createControlDatabase(c, controlPath, data);
        made.keep();
        return InitResult{controlPath, data, {}, 0};
    }

    made.makeFolder(program);
    made.makeFolder(data);
    if (server) {
        QFile file(data + db::serverFileName());
        if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly) ||
            file.write(server->fileText().toUtf8()) < 0)
            throw Error(err::PathNotFound, QStringLiteral("Cannot write %1.").arg(file.fileName()));
    }
    const QStringList reports = installDefaultReports(c, data);
    createDatabase(c, mainPath, DbKind::Main, ownSeeds ? ownSeeds() : std::vector<SeedRows>{});
    for (const SideDatabase& side : c.sides)
        if ((!side.onRequest || onRequest.contains(side.fileName, Qt::CaseInsensitive)) &&
            !db::Database::exists(data + side.fileName))
            createSideDatabase(side, data + side.fileName);
    createControlDatabase(c, controlPath, data);
    made.keep();
    return InitResult{controlPath, data, mainPath, server ? server->describe() : QString(),
                      static_cast<int>(reports.size())};
}

QStringList addSideDatabases(const Catalogue& c, const QString& dataFolder, const QStringList& onRequest)
{
    if (dataFolder.trimmed().isEmpty())
        throw Error(err::BadFileName, QStringLiteral("Name the data folder."));
    const QString data = files::withSlash(QDir(dataFolder).absolutePath());
    const bool hasMain = files::resolvePath(data + QStringLiteral("Kestrix.mdb")) ||
                         (QFileInfo(data).isDir() && files::findFile(data, db::serverFileName()));
    if (!hasMain)
        throw Error(err::DbFileNotFound,
                    QStringLiteral("%1 holds no main database; nothing was added.").arg(data));
    // Every name is checked before anything is made.
    std::vector<const SideDatabase*> asked;
    for (const QString& name : onRequest) {
        const auto side = std::find_if(c.sides.begin(), c.sides.end(), [&](const SideDatabase& s) {
            return s.onRequest && s.fileName.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (side == c.sides.end())
            throw Error(err::ItemNotFound,
                        QStringLiteral("%1 is no side database made on request; nothing was added.").arg(name));
        asked.push_back(&*side);
    }
    MadeByThisRun made;
    made.makeFolder(data); // there already: this notes what it holds, so a failure takes away only ours
    QStringList added;
    for (const SideDatabase* side : asked) {
        if (added.contains(side->fileName) || db::Database::exists(data + side->fileName)) continue;
        createSideDatabase(*side, data + side->fileName);
        added << side->fileName;
    }
    made.keep();
    return added;
}

} // namespace kx::data
