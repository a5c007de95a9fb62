#include "db/db.h"

#include "db/database_files.h"
#include "db/engine_p.h"
#include "db/put_in_place.h"
#include "db/schema_ops.h"
#include "db/statements_p.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <cstdio>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::db {

using namespace detail;

void Database::compact(const QString& path)
{
    auto db = open(path, OpenMode::Exclusive);
    db->m_engine->compact(*db);
}

void Database::repair(const QString& path)
{
    auto db = open(path, OpenMode::Exclusive);
    db->m_engine->repair(*db);
}

void Database::repairHere()
{
    runDirect(QStringLiteral("REINDEX"));
    // What is checked is the file itself. Rows an older version stored before their columns held
    // today's checks (a day no calendar has, kept by the compaction that gave the table its checks) are
    // no damage of the file: they stay as they were, and the validation lists them.
    QString verdict;
    runWithChecksIgnored(*this, [&] { verdict = scalar(QStringLiteral("PRAGMA integrity_check")).toString(); });
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw Error(err::NotADatabase,
                    QStringLiteral("Unrecognized database format '%1'. (%2)").arg(m_path, verdict.section(QLatin1Char('\n'), 0, 0)));
}

void Database::copyInto(const QString& requested, bool replace)
{
    m_engine->copyInto(*this, requested, replace);
}

void Database::compactInto(const QString& path, const QString& workFile,
                           const std::function<void()>& beforeSwap)
{
    auto db = open(path, OpenMode::Exclusive);
    const Engine& engine = *db->m_engine;
    engine.compactInto(std::move(db), path, workFile, beforeSwap);
}

void Database::replaceDatabase(const QString& path, const QString& replacement, const QString& keptPath)
{
    auto db = open(path, OpenMode::Exclusive);
    auto other = open(replacement, OpenMode::Exclusive);
    const Engine& engine = *db->m_engine;
    engine.replaceDatabase(std::move(db), std::move(other), path, replacement, keptPath);
}

QString Database::attach(const QString& sidePath) { return m_engine->attach(*this, sidePath); }

void Database::detach(const QString& alias) { m_engine->detach(*this, alias); }

namespace {

// The first row of a copy's source holding a text longer than its field here, as the refusal of the
// copy naming table, row (by the key's values when the copy carries the key) and field.
std::optional<Error> textTooLongInCopy(Database& db, const QString& source, const QString& table,
                                       const QStringList& fields)
{
    // The primary key, else a unique index, of fields the copy carries.
    QStringList key;
    bool primary = false;
    for (const IndexDef& ix : db.indexes(table))
        if ((ix.primary || ix.unique) && (key.isEmpty() || (ix.primary && !primary)) &&
            std::all_of(ix.fields.begin(), ix.fields.end(),
                        [&](const QString& f) { return fields.contains(f, Qt::CaseInsensitive); })) {
            key = ix.fields;
            primary = ix.primary;
        }
    for (const FieldDef& f : db.fields(table)) {
        if (f.type != FieldType::Text || !fields.contains(f.name, Qt::CaseInsensitive)) continue;
        const int size = f.size > 0 ? f.size : 255;
        QString column;
        appendName(column, f.name);
        QString shown;
        for (const QString& k : key) {
            if (!shown.isEmpty()) shown += QStringLiteral(", ");
            appendName(shown, k);
        }
        const auto row = db.first(QStringLiteral("SELECT %1length(%2) AS kx_length FROM %3 WHERE length(%2) > %4")
                                      .arg(shown.isEmpty() ? QString() : shown + QStringLiteral(", "), column, source)
                                      .arg(size));
        if (!row) continue;
        QStringList place;
        for (const QString& k : key) place << QStringLiteral("%1 = %2").arg(k, row->value(k).toString());
        return Error(3163, QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                                          "(%1.%2: at most %3 characters; the row %4 holds %5)")
                               .arg(table, f.name)
                               .arg(size)
                               .arg(place.isEmpty() ? QStringLiteral("of the copy") : place.join(QStringLiteral(", ")))
                               .arg(row->value(QStringLiteral("kx_length")).toInt()));
    }
    return std::nullopt;
}

} // namespace

int Database::copyRowsFrom(const QString& alias, const QString& table, const QStringList& fields)
{
    return copyRowsFrom(alias, table, fields, {});
}

int Database::copyRowsFrom(const QString& alias, const QString& table, const QStringList& fields,
                           const QSet<QString>& keptAsIs)
{
    const QString names = nameList(fields);
    QString into;
    appendName(into, table);
    QString source = alias + QLatin1Char('.');
    appendName(source, table);
    const QString copy = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(into, names, source);
    int copied = 0;
    // In a savepoint of its own, so that after a refusal (on a server the failed statement spoils the
    // transaction it is in) the offending row can be found.
    try {
        Transaction part(*this);
        // Most of a copy's time goes into testing every value against its column's checks, which rows
        // already held to the same checks pass anyway.
        // A whole number held to the check that it is one is stored as it is; what is left to round,
        // when the checks tell it, is rounded without reading the table's definitions again.
        detail::CopyProof proof;
        const bool held = m_engine->copyHoldsChecks(*this, alias, table, fields, proof);
        QSet<QString> asIs = keptAsIs;
        asIs.unite(proof.whole);
        const auto run = [&] { return executeCopy(copy, asIs, proof.amounts ? &*proof.amounts : nullptr); };
        if (held)
            runWithChecksIgnored(*this, [&] { copied = run(); });
        else
            copied = run();
        part.commit();
    } catch (const Error& e) {
        if (e.number() == 3163)
            if (auto named = textTooLongInCopy(*this, source, table, fields)) throw *named;
        throw;
    }
    m_engine->afterRowsCopied(*this, table, into);
    return copied;
}

// What SQLite does with its files: compaction into a new file, a copy taken while others write, the
// replacement of one database by another, side files joined read-only.
namespace {

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Error workFileExists(const QString& target)
{
    return Error(3204, QStringLiteral("Database '%1' already exists.").arg(target));
}

} // namespace

namespace detail {

void SqliteEngine::compact(Database& db) const { db.runDirect(QStringLiteral("VACUUM")); }

void SqliteEngine::repair(Database& db) const { db.repairHere(); }

void SqliteEngine::copyInto(Database& db, const QString& requested, bool replace) const
{
    if (!QFileInfo(requested).dir().exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found: '%1'.").arg(requested));
    const auto existing = files::resolvePath(requested);
    if (existing && !replace) throw workFileExists(requested);
    if (replace) {
        const QString dest = existing.value_or(requested);
        const QString part = dest + QStringLiteral(".%1.part").arg(::getpid());
        QFile::remove(part); // a piece left by this process id before is no one else's
        try {
            db.copyInto(part);
        } catch (...) {
            QFile::remove(part);
            throw;
        }
        if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(dest).constData()) != 0) {
            QFile::remove(part);
            throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(dest));
        }
        syncPath(QFileInfo(dest).absolutePath(), O_RDONLY | O_DIRECTORY);
        return;
    }
    const QString target = requested;
    // VACUUM INTO reads inside one transaction: the copy is the database as it stood when it began,
    // whatever other connections commit meanwhile.
    // The copy goes into an empty file made for the program's group alone, whatever the umask: VACUUM
    // INTO would make it with the umask's mode.
    const QByteArray targetName = QFile::encodeName(target);
    const int made = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        if (errno == EEXIST) throw workFileExists(target);
        if (errno == ENOENT)
            throw Error(err::PathNotFound, QStringLiteral("Path not found: '%1'.").arg(target));
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(target));
    }
    ::fchmod(made, kGroupFileMode);
    ::close(made);
    QSqlQuery q(db.m_conn->db);
    if (!q.prepare(QStringLiteral("VACUUM INTO :target"))) {
        ::unlink(targetName.constData());
        throw Database::mapError(q.lastError(), QStringLiteral("VACUUM INTO"), db.m_path);
    }
    q.bindValue(QStringLiteral(":target"), target);
    if (!q.exec()) {
        ::unlink(targetName.constData());
        const Error e = Database::mapError(q.lastError(), target, db.m_path);
        // A folder that is there but cannot take the file: the file system's refusal.
        if (e.number() == err::DbFileNotFound)
            throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(target));
        throw e;
    }
    q.finish();
    syncPath(target, O_RDONLY);
}

void SqliteEngine::compactInto(std::unique_ptr<Database> db, const QString&, const QString& workFile,
                               const std::function<void()>& beforeSwap) const
{
    if (files::resolvePath(workFile)) throw workFileExists(workFile);
    const QString target = db->path();
    // Whatever the log holds goes into the file first, so the copy and the file agree.
    db->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db->copyInto(workFile);
    // Sole use stays held by the lock file while the connection closes: the last connection to go
    // takes the log files with it, so none is left to be read against the new file.
    const std::shared_ptr<LockHolder> soleUse = db->m_locks;
    db.reset();
    {
        // The tables of an older database take the checks of their columns here, where each is made
        // again anyway.
        auto copy = Database::openFile(workFile, OpenMode::Exclusive);
        if (!holdDefinitions(*copy, true).isEmpty()) copy->runDirect(QStringLiteral("VACUUM"));
        copy->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::remove(lockFilePath(workFile));
    if (beforeSwap) beforeSwap();
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = target + QLatin1String(suffix);
        if (QFileInfo(side).size() > 0 && QLatin1String(suffix) == QLatin1String("-wal"))
            throw Error(err::ExclusiveImpossible2,
                        QStringLiteral("The log of '%1' is still in use; the database was not replaced.")
                            .arg(target));
        QFile::remove(side);
    }
    if (::rename(QFile::encodeName(workFile).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot put the compacted copy in place of '%1': %2")
                        .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void SqliteEngine::replaceDatabase(std::unique_ptr<Database> db, std::unique_ptr<Database> other, const QString&,
                                   const QString&, const QString& keptPath) const
{
    if (files::resolvePath(keptPath))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(keptPath));
    const QString target = db->path();
    const QString from = other->path();
    // Whatever the logs hold goes into the files first; sole use stays held by the lock files while the
    // connections close and take their log files with them.
    db->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    other->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const std::shared_ptr<LockHolder> soleUse = db->m_locks;
    const std::shared_ptr<LockHolder> otherSoleUse = other->m_locks;
    db.reset();
    other.reset();
    for (const QString& file : {target, from})
        for (const char* suffix : {"-wal", "-shm"}) {
            const QString side = file + QLatin1String(suffix);
            if (QFileInfo(side).size() > 0 && QLatin1String(suffix) == QLatin1String("-wal"))
                throw Error(err::ExclusiveImpossible2,
                            QStringLiteral("The log of '%1' is still in use; nothing was renamed.").arg(file));
            QFile::remove(side);
        }
    const auto failed = [](const QString& what) {
        return Error(err::PermissionDenied, what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    };
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(keptPath).constData()) != 0)
        throw failed(QStringLiteral("Cannot keep '%1' as '%2'").arg(target, keptPath));
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
        const Error e = failed(QStringLiteral("Cannot put '%1' in place of '%2'").arg(from, target));
        ::unlink(QFile::encodeName(keptPath).constData());
        throw e;
    }
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    QFile::remove(lockFilePath(from));
}

QString SqliteEngine::attach(Database& db, const QString& sidePath) const
{
    const QString alias = schemaFor(sidePath);
    // ATTACH would make a missing file; the side database is installed, never made here.
    const auto actual = files::resolvePath(sidePath);
    if (!actual) throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(sidePath));
    QSqlQuery q(db.m_conn->db);
    if (!q.prepare(QStringLiteral("ATTACH DATABASE :file AS %1").arg(alias)))
        throw Database::mapError(q.lastError(), QStringLiteral("ATTACH"), db.m_path);
    // Read-only: a write through it would commit apart from this database's.
    q.bindValue(QStringLiteral(":file"),
                QUrl::fromLocalFile(*actual).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
    if (!q.exec()) throw Database::mapError(q.lastError(), *actual, *actual);
    return alias;
}

void SqliteEngine::detach(Database& db, const QString& alias) const
{
    db.forgetStatements(); // statements over the side tables go with it
    db.runDirect(QStringLiteral("DETACH DATABASE %1").arg(alias));
}

} // namespace detail

void putInPlace(const QString& work, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (serverOf(folder)) {
        // Only a schema takes the name: a file of it in the folder is a switch, no database.
        auto db = Database::open(work, OpenMode::Exclusive);
        if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = :s"),
                       {{QStringLiteral(":s"), schemaFor(path)}})
                .toInt())
            throw workFileExists(path);
        ServerEngine::renameSchema(*db, schemaFor(path));
        return;
    }
    // A name that differs only in letter case is the same database's.
    if (files::resolvePath(path)) throw workFileExists(path);
    // Sole use of the work file is held until its name is gone, so that nobody takes it away
    // meanwhile as the leftover of a run that was killed. Its maker has let it go: the last connection
    // to close took its log into the file.
    const auto held = openLockFile(work, QString()); // beside the database, as it was named
    if (!ofdLock(held->fd(), F_WRLCK, 0))
        throw Error(err::ExclusiveImpossible,
                    QStringLiteral("'%1' is in use; it was not put in place.").arg(work));
    if (QFileInfo(work + QStringLiteral("-wal")).size() > 0)
        throw Error(err::ExclusiveImpossible2,
                    QStringLiteral("The log of '%1' is still in use; it was not put in place.").arg(work));
    QFile::remove(work + QStringLiteral("-wal"));
    QFile::remove(work + QStringLiteral("-shm"));
    const QByteArray from = QFile::encodeName(work);
    const QByteArray to = QFile::encodeName(path);
    int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the rename that never replaces: a second name, then the first goes.
        done = ::link(from.constData(), to.constData());
        if (done == 0) ::unlink(from.constData());
        else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
            // Neither way is there: a rename could replace a database that appeared meanwhile.
            throw Error(err::PermissionDenied,
                        QStringLiteral("Cannot put '%1' in place: the file system of %2 has neither hard "
                                       "links nor a rename that never replaces a file. The data folder "
                                       "must be on a local file system that has them (ext4, XFS or Btrfs).")
                            .arg(path, folder));
    }
    if (done != 0) {
        if (errno == EEXIST) throw workFileExists(path);
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot put '%1' in place as '%2': %3")
                        .arg(work, path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    QFile::remove(lockFilePath(work));
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool removeDatabase(const QString& path)
{
    if (serverOf(QFileInfo(path).absolutePath())) {
        std::unique_ptr<Database> db;
        try {
            db = Database::open(path, OpenMode::Exclusive);
        } catch (const Error& e) {
            if (e.number() == err::DbFileNotFound) return true;
            if (e.number() == err::ExclusiveImpossible || e.number() == err::FileInUse) return false;
            throw;
        }
        ServerEngine::dropSchema(*db);
        return true;
    }
    // Every connection of the file holds its lock file's first byte: one that can be taken alone has
    // none. The lock is taken on the file there, never on one made for the purpose.
    const QByteArray lock = QFile::encodeName(lockFilePath(path));
    const int fd = ::open(lock.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    const bool lockFile = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (lockFile && !ofdLock(fd, F_WRLCK, 0)) {
        ::close(fd);
        return false;
    }
    QStringList files = databaseFiles(path);
    files.removeLast(); // the lock file, held until the others are gone
    for (const QString& file : files) {
        const QByteArray name = QFile::encodeName(file);
        if (::lstat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(name.constData());
    }
    if (lockFile) ::unlink(lock.constData());
    if (fd >= 0) ::close(fd);
    return true;
}

std::optional<WorkNameClaim>
WorkNameClaim::tryClaim(const QString& work, const std::function<Error(const QString&, mode_t)>& inTheWay)
{
    const QString path = work + QStringLiteral(".claim");
    const QByteArray name = QFile::encodeName(path);
    // Anything but a file of its own under the name is refused before it is opened (a named pipe would
    // hold the open until somebody wrote to it), and once more as it is opened, without waiting, should
    // it have been put there meanwhile.
    const auto refuseNoFile = [&](mode_t seen) {
        struct stat now = {};
        throw inTheWay(path, ::lstat(name.constData(), &now) == 0 ? now.st_mode : seen);
    };
    // A claim that ends takes its file away while it still holds it: a lock taken meanwhile on the file
    // it had is on no name any more, and is tried again on the name's file.
    for (;;) {
        struct stat held = {}, named = {};
        if (::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode)) refuseNoFile(named.st_mode);
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              kGroupFileMode);
        if (fd < 0) {
            const int error = errno;
            if (::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode))
                refuseNoFile(named.st_mode);
            throw Error(err::PermissionDenied, QStringLiteral("Cannot claim '%1': %2")
                                                   .arg(work, QString::fromLocal8Bit(std::strerror(error))));
        }
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            const mode_t seen = held.st_mode;
            ::close(fd);
            refuseNoFile(seen);
        }
        ::fchmod(fd, kGroupFileMode); // every workstation user of the group claims it, whatever the umask
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return WorkNameClaim(path, fd);
        ::close(fd);
    }
}

WorkNameClaim::~WorkNameClaim()
{
    if (m_fd < 0) return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

QStringList databaseFiles(const QString& path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal"), lockFilePath(path)};
}

bool hasSqliteHeader(QIODevice& file)
{
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace kx::db
