#include "data/init.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "db/database_files.h"
#include "db/put_in_place.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::data
{

namespace
{

// What one run makes, so that a failure takes away exactly that: the folders it made, and the files and
// databases it made itself. Whatever was there before stays, and so does whatever others put into the
// folders meanwhile (other workstations write into a data folder in use while a side database is made).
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

    // Makes the folder and its missing parents. 76 when it cannot.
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
    }
    // A file this run made.
    void madeFile(const QString& path) { m_files << path; }
    // A database this run made (its file with the files beside it, or its schema on a server).
    void madeDatabase(const QString& path) { m_databases << path; }
    // Runs make, which makes a database at path or refuses one there (3204): what it made, however far
    // it came, is this run's; what it refused is not.
    void makeDatabase(const QString& path, const std::function<void()>& make)
    {
        try {
            make();
        } catch (const Error& e) {
            if (e.number() != 3204) madeDatabase(path);
            throw;
        }
        madeDatabase(path);
    }
    // Kept, and for the program's group only whatever the umask: the folders this run made (each with
    // all it holds) and the files and databases it made.
    void keep()
    {
        m_kept = true;
        for (const QString& folder : m_folders)
            files::makeGroupOnlyAsNamed(folder);
        for (const QString& file : m_files)
            files::makeGroupOnlyAsNamed(file);
        for (const QString& database : m_databases)
            for (const QString& file : db::databaseFiles(database))
                files::makeGroupOnlyAsNamed(file);
    }

private:
    void undo()
    {
        for (auto it = m_databases.crbegin(); it != m_databases.crend(); ++it) {
            try {
                db::removeDatabase(*it); // one somebody opened meanwhile stays, whole
            } catch (const Error&) {
                // The failure that ended the run is the one to report.
            }
        }
        for (const QString& file : m_files)
            QFile::remove(file);
        for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
            QDir().rmdir(*it); // only when empty: a folder of ours with somebody's file in it stays
    }

    QStringList m_folders; // outermost first
    QStringList m_files;
    QStringList m_databases;
    bool m_kept = false;
};

// Whether a side database is there under its name, and when something is there that is not that side
// database, what it is instead (the words after "it is").
struct SideFound {
    bool there = false;
    QString instead;
};

QString whatIsThere(mode_t mode)
{
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe (FIFO)");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    return QStringLiteral("no file");
}

// What stands under the very name and is no file, or a link to none. The file of a side database is
// found by its name in any letter case, but it takes its name at the very one, where this would be in
// its way; a link to a file is that file.
std::optional<QString> noFileUnder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    if (!S_ISLNK(st.st_mode)) return whatIsThere(st.st_mode);
    const QString target = QFileInfo(path).symLinkTarget();
    struct stat led;
    if (::stat(name.constData(), &led) != 0)
        return QStringLiteral("a link to %1, which is not there").arg(target);
    if (S_ISREG(led.st_mode)) return std::nullopt;
    return QStringLiteral("a link to %1, which is %2").arg(target, whatIsThere(led.st_mode));
}

// What stands under a claim file's name instead of a file of its own: a link, even to a file, is none.
QString claimInTheWay(const QString& claim, mode_t mode)
{
    if (const auto instead = noFileUnder(claim)) return *instead;
    if (S_ISLNK(mode)) return QStringLiteral("a link to %1").arg(QFileInfo(claim).symLinkTarget());
    return whatIsThere(mode);
}

// Something under a name --add needs that is not what must be there: what it is, and what to do.
Error inTheWay(const QString& path, const QString& mustBe, const QString& instead)
{
    return Error(err::NotADatabase,
                 QStringLiteral("%1 is there, but it is not %2: it is %3. Nothing was added; "
                                "move it out of the way and run kestrix-init --add again.")
                     .arg(path, mustBe, instead));
}

SideFound findSideDatabase(const SideDatabase& side, const QString& path)
{
    const auto lacking = [&](db::Database& db) {
        QStringList out;
        for (const db::TableDef& t : side.tables)
            if (!db.hasTable(t.name)) out << t.name;
        return out.join(QStringLiteral(", "));
    };
    if (const auto server = db::serverOf(QFileInfo(path).absolutePath())) {
        std::unique_ptr<db::Database> db;
        try {
            db = db::Database::open(path);
        } catch (const Error& e) {
            if (e.number() == err::DbFileNotFound) return {};
            throw;
        }
        const QString missing = lacking(*db);
        if (missing.isEmpty()) return {true, {}};
        return {true,
                QStringLiteral("a schema of %1 without its tables (%2)").arg(server->describe(), missing)};
    }
    // Looked at before anything is opened: a named pipe would hold the open until somebody wrote to it.
    if (const auto instead = noFileUnder(path)) return {true, *instead};
    const auto actual = files::resolvePath(path);
    if (!actual) return {};
    const QFileInfo info(*actual);
    if (!info.isFile()) return {true, QStringLiteral("no file")};
    if (info.size() == 0) return {true, QStringLiteral("empty (0 bytes)")};
    {
        // Nothing of this run has the file open: reading its first bytes takes no lock from anybody.
        // Opened in its folder following no link and waiting on no pipe, since what was looked at above
        // may have been exchanged meanwhile.
        std::optional<files::ReadFile> file;
        try {
            file = files::openToReadIfThereAsNamed(*actual);
        } catch (const Error& e) {
            return {true, QStringLiteral("a file that cannot be read (%1)").arg(e.description())};
        }
        if (!file) return {};
        char header[16] = {};
        if (::pread(file->fd(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
            QByteArray(header, sizeof header) != QByteArray("SQLite format 3\0", 16))
            return {true, QStringLiteral("no database")};
    }
    QString missing;
    try {
        db::Database::readFile(*actual, [&](db::Database& db) { missing = lacking(db); });
    } catch (const Error& e) {
        return {true, QStringLiteral("a database that cannot be read (%1)").arg(e.description())};
    }
    if (missing.isEmpty()) return {true, {}};
    return {true, QStringLiteral("a database without its tables (%1)").arg(missing)};
}

std::function<void(const QString&)>& sideMadeHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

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
        made.makeDatabase(controlPath, [&] { createControlDatabase(c, controlPath, data); });
        made.keep();
        return InitResult{controlPath, data, {}, 0};
    }

    made.makeFolder(program);
    made.makeFolder(data);
    if (server) {
        QFile file(data + db::serverFileName());
        if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            throw Error(err::PathNotFound, QStringLiteral("Cannot write %1.").arg(file.fileName()));
        made.madeFile(file.fileName());
        // Read by the group's workstations, written by its owner alone: a connection file that another
        // account may change is not used (it names where the password goes).
        if (file.write(server->fileText().toUtf8()) < 0 || ::fchmod(file.handle(), 0640) != 0)
            throw Error(err::PathNotFound, QStringLiteral("Cannot write %1.").arg(file.fileName()));
    }
    // The report files the folder lacks are the ones this run writes.
    for (const DefaultReport& r : c.reports)
        if (!files::fileExists(data, r.fileName)) made.madeFile(data + r.fileName);
    const QStringList reports = installDefaultReports(c, data);
    made.makeDatabase(mainPath, [&] {
        createDatabase(c, mainPath, DbKind::Main, ownSeeds ? ownSeeds() : std::vector<SeedRows>{});
    });
    for (const SideDatabase& side : c.sides)
        if ((!side.onRequest || onRequest.contains(side.fileName, Qt::CaseInsensitive)) &&
            !db::Database::exists(data + side.fileName))
            made.makeDatabase(data + side.fileName, [&] { createSideDatabase(side, data + side.fileName); });
    made.makeDatabase(controlPath, [&] { createControlDatabase(c, controlPath, data); });
    made.keep();
    return InitResult{controlPath, data, mainPath, server ? server->describe() : QString(),
                      static_cast<int>(reports.size())};
}

QStringList addSideDatabases(const Catalogue& c, const QString& dataFolder, const QStringList& onRequest,
                             const std::function<void(const QString& fileName)>& inPlace)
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
        if (std::find(asked.begin(), asked.end(), &*side) == asked.end()) asked.push_back(&*side);
    }
    const auto busy = [&](const SideDatabase* side) {
        return Error(err::ExclusiveImpossible,
                     QStringLiteral("%1 is being made by another run of kestrix-init just now; nothing "
                                    "was added.")
                         .arg(data + side->fileName));
    };
    // Each work name is claimed before anything is looked at, and held until its database is in place:
    // a run that holds none of another run's claims never takes that run's work database for a leftover.
    std::vector<db::WorkNameClaim> claims;
    std::vector<const SideDatabase*> claimedByOthers;
    for (const SideDatabase* side : asked) {
        const auto claimInTheWayOf = [&](const QString& claim, mode_t mode) {
            return inTheWay(
                claim,
                QStringLiteral("the claim file of a run of kestrix-init making %1").arg(side->fileName),
                claimInTheWay(claim, mode));
        };
        if (auto claim =
                db::WorkNameClaim::tryClaim(sideDatabaseWorkPath(data + side->fileName), claimInTheWayOf))
            claims.push_back(std::move(*claim));
        else
            claimedByOthers.push_back(side);
    }
    const auto othersClaim = [&](const SideDatabase* side) {
        return std::find(claimedByOthers.begin(), claimedByOthers.end(), side) != claimedByOthers.end();
    };
    // A side database the folder has must be whole before anything is made: something else under its
    // name (a file cut short or empty, another program's database, a folder) is told and left as it is.
    std::vector<const SideDatabase*> missing;
    for (const SideDatabase* side : asked) {
        const QString path = data + side->fileName;
        const SideFound found = findSideDatabase(*side, path);
        if (!found.instead.isEmpty())
            throw inTheWay(path, QStringLiteral("the side database %1").arg(side->fileName), found.instead);
        if (found.there) continue;
        if (othersClaim(side)) throw busy(side);
        missing.push_back(side);
    }
    // What a run killed while it made a side database left under its work name goes (of one there as
    // well: a run killed as it put it in place leaves the work database's lock file). A work database
    // somebody has open without a claim is not taken either: then this run makes nothing.
    for (const SideDatabase* side : asked)
        if (!othersClaim(side) && !db::removeDatabase(sideDatabaseWorkPath(data + side->fileName)) &&
            std::find(missing.begin(), missing.end(), side) != missing.end())
            throw busy(side);
    // Each is kept as soon as it is in place: a later failure takes away only the work database it
    // was making, never one that a workstation may have opened meanwhile.
    QStringList added;
    for (const SideDatabase* side : missing) {
        const QString path = data + side->fileName;
        const QString work = sideDatabaseWorkPath(path);
        MadeByThisRun made;
        made.makeDatabase(work, [&] { createSideDatabase(*side, work); });
        if (sideMadeHook()) sideMadeHook()(work);
        // Never over one that appeared meanwhile (3204, and that one stays).
        db::putInPlace(work, path);
        made.madeDatabase(path);
        made.keep();
        added << side->fileName;
        if (inPlace) inPlace(side->fileName);
    }
    return added;
}

// A run that was killed leaves its work database there; the next run takes it away.
QString sideDatabaseWorkPath(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new");
}

void setSideDatabaseMadeHook(std::function<void(const QString& workPath)> hook)
{
    sideMadeHook() = std::move(hook);
}

} // namespace kx::data
