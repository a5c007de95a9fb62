#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/gathered_writes_p.h"
#include "db/outbox_p.h"
#include "db/server_copy_p.h"
#include "db/statements_p.h"
#include "platform/files.h"
#include "platform/window_guard.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kx::db {

using namespace detail;

namespace {

QAtomicInteger<quint64> g_connectionSerial;

// Databases of this process with a transaction open. The program uses its databases from one thread.
// The window guard learns of them before the first can open.
std::set<Database*>& openTransactions()
{
    static std::set<Database*> open = [] {
        setOpenWriteWork({openWriteTransactionPaths, abandonOpenTransactions});
        return std::set<Database*>();
    }();
    return open;
}

} // namespace

namespace detail {

Connection::Connection(const QString& driver) : m_name(QStringLiteral("kx-db-%1").arg(++g_connectionSerial))
{
    db = QSqlDatabase::addDatabase(driver, m_name);
}

Connection::~Connection()
{
    if (db.isValid()) settleRunning(db, true);
    // A server lets go of a closed session's locks only when its process for the session ends, a
    // moment after the close: let go of them here, so that a sole use or a record taken right after
    // (by this workstation or another) is not refused for a session already closed.
    if (db.isValid() && db.isOpen() && db.driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    }
    if (db.isValid()) db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace detail

Database::Database(const QString& path, OpenMode mode)
    : m_path(path), m_mode(mode), m_engine(&sqliteEngine()),
      m_cache(std::make_unique<detail::StatementCache>(statementCacheSize))
{
}

Database::~Database()
{
    m_cache.reset(); // its statements belong to the connection
    if (m_conn && m_conn->db.isOpen() && m_depth > 0 && !m_abandoned) {
        settleRunning(m_conn->db, true);
        QSqlQuery q(m_conn->db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    openTransactions().erase(this);
    // The connection goes with the last of this Database and its record locks.
}

QSqlDatabase& Database::connection()
{
    if (m_server) ServerEngine::settleCopy(*this);
    if (m_server) ServerEngine::keepSession(*this);
    return m_conn->db;
}

std::unique_ptr<Database> Database::open(const QString& requested, OpenMode mode)
{
    const QString path = requested.trimmed();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.dir().exists())
        throw Error(err::InvalidPath,
                    QStringLiteral("'%1' is not a valid path. Make sure that the path name is spelled "
                                   "correctly and that you are connected to the server on which the file "
                                   "resides.")
                        .arg(requested));
    // In a folder whose databases are on a server every database is a schema there; a file of the
    // same name in the folder is only a switch (pickLog.mdb turns picker logging on) and is never
    // opened.
    if (const auto server = serverOf(info.absolutePath())) {
        std::unique_ptr<Database> db(new Database(path, mode));
        db->openOnServer(*server, schemaFor(path), false);
        db->runAfterCommit();
        return db;
    }
    return openFile(requested, mode);
}

namespace {
// A database file of a folder held open: its own regular file, or a link leading to one within the
// folder, as the engine is given it (linkFreePath); a link out, a pipe or a folder is none.
bool isDatabaseFile(const files::OpenFolder& folder, const QString& name)
{
    struct stat st;
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISREG(st.st_mode)) return true;
    if (!S_ISLNK(st.st_mode)) return false;
    try {
        files::linkFreePathAsNamed(folder.path() + name);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The names of a folder that are not hidden and match `wanted` (a wildcard pattern such as "*.mdb", or
// a name) without regard to letter case, sorted so: names only, nothing behind them looked at.
QStringList namesLike(const QString& folder, const QString& wanted)
{
    const QRegularExpression like(QRegularExpression::wildcardToRegularExpression(wanted),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    files::forEachName(folder, [&](QByteArrayView found) {
        if (found.startsWith('.')) return true;
        const QString name = QFile::decodeName(found.toByteArray());
        if (like.match(name).hasMatch()) names << name;
        return true;
    });
    names.sort();
    names.sort(Qt::CaseInsensitive);
    return names;
}
} // namespace

namespace detail {

QString existingFile(const QString& requested, const QString& root)
{
    const QString path = requested.trimmed();
    if (path.isEmpty() || !QFileInfo(path).dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(requested));
    // Taken through its folder held open: a link at the name is followed only while it leads within
    // the folder, and a pipe is never waited on, as the engine is later given the file.
    const QFileInfo named(path);
    const files::OpenFolder folder = files::placeOf(path, root).folder;
    QString name = named.fileName();
    struct stat st;
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // The name spelled otherwise: the first that differs only in letter case.
        QStringList found;
        for (const QString& n : namesLike(named.path(), QStringLiteral("*")))
            if (n.compare(name, Qt::CaseInsensitive) == 0) found << n;
        if (found.isEmpty())
            throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(requested));
        name = found.first();
    }
    QString real;
    try {
        real = files::linkFreePath(named.path() + QLatin1Char('/') + name, root);
    } catch (const Error& e) {
        if (e.number() != err::FileNotFoundBasic) throw;
        throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(requested));
    }
    const QString actual = QFileInfo(QDir(named.path()), name).filePath();

    // The file itself is never opened here: on POSIX, closing any descriptor of a file drops every
    // lock this process holds on it, SQLite's included, and a connection that has lost its lock on
    // the database lets another process's closing connection delete the log it is still writing.
    // Its header is checked through SQLite once connected; only an empty file (which SQLite would
    // take for a new database) is refused by its size.
    const QFileInfo file(real); // its path without links
    if (!file.isReadable())
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(actual));
    if (file.size() == 0)
        throw Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(actual));
    return actual;
}

} // namespace detail

std::unique_ptr<Database> Database::openFile(const QString& requested, OpenMode mode)
{
    return openFileIn(QString(), requested, mode);
}

std::unique_ptr<Database> Database::openFileIn(const QString& root, const QString& requested, OpenMode mode)
{
    const QString actual = existingFile(requested, root);
    std::unique_ptr<Database> db(new Database(actual, mode));
    db->m_root = root;
    auto lockFile = openLockFile(actual, root);
    db->m_locks = lockFile;
    if (mode == OpenMode::Exclusive) {
        if (!ofdLock(lockFile->fd(), F_WRLCK, 0))
            throw Error(
                err::ExclusiveImpossible,
                QStringLiteral("Could not lock file '%1'; it is in use by another user.").arg(actual));
    } else if (!ofdLock(lockFile->fd(), F_RDLCK, 0)) {
        throw Error(err::FileInUse,
                    QStringLiteral("Could not use '%1'; file already in use.").arg(actual));
    }
    db->openConnection();
    db->runAfterCommit();
    return db;
}

void Database::withSoleUse(const QString& path, const std::function<void()>& step)
{
    auto sole = open(path, OpenMode::Exclusive);
    step();
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    if (files::resolvePath(path))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    if (const auto server = serverOf(info.absolutePath())) {
        std::unique_ptr<Database> db(new Database(path, OpenMode::Exclusive));
        db->openOnServer(*server, schemaFor(path), true);
        db->m_created = true;
        return db;
    }
    return createFile(path);
}

std::unique_ptr<Database> Database::createFile(const QString& path)
{
    return createFileIn(QString(), path);
}

std::unique_ptr<Database> Database::createFileIn(const QString& root, const QString& path)
{
    if (!QFileInfo(path).dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    if (files::resolvePath(path))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    {
        // Made in its folder as walked, following no link at its name.
        const files::PlaceOf at = files::placeOf(path, root);
        const int fd = ::openat(at.folder.fd(), QFile::encodeName(at.name).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kGroupFileMode);
        if (fd < 0)
            throw Error(3204, QStringLiteral("Database '%1' already exists or cannot be written.").arg(path));
        // For the program's group only, whatever the umask; SQLite gives its -wal and -shm files the
        // database file's mode.
        ::fchmod(fd, kGroupFileMode);
        ::close(fd);
    }
    std::unique_ptr<Database> db(new Database(path, OpenMode::Exclusive));
    db->m_root = root;
    auto lockFile = openLockFile(path, root);
    db->m_locks = lockFile;
    if (!ofdLock(lockFile->fd(), F_WRLCK, 0))
        throw Error(err::ExclusiveImpossible, QStringLiteral("Cannot lock the new database '%1'.").arg(path));
    db->openConnection();
    db->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    return db;
}

void Database::discardCreated()
{
    if (m_created) m_engine->discardCreated(*this);
}

bool Database::exists(const QString& path)
{
    return databasesIn(QFileInfo(path).absolutePath()).contains(QFileInfo(path).fileName().toLower());
}

QStringList Database::databasesIn(const QString& folder)
{
    QStringList out;
    // Through the folder held open: its regular files, and links leading to one within it; a link out
    // or a pipe another account put at a database's name is no database of the folder.
    try {
        const files::OpenFolder held(folder.isEmpty() ? QStringLiteral(".") : folder);
        for (const QString& name : namesLike(held.path(), QStringLiteral("*.mdb")))
            if (isDatabaseFile(held, name)) out << name.toLower();
    } catch (const Error&) {
        // A folder that is not there or cannot be read holds no database file.
    }
    if (const auto server = serverOf(folder)) {
        auto conn = connectTo(*server, {});
        QSqlQuery q(conn->db);
        if (!q.exec(
                QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                               "AND nspname NOT IN ('public', 'information_schema')")))
            throw unreachable(*server, q.lastError().databaseText());
        while (q.next()) {
            const QString name = q.value(0).toString() + QStringLiteral(".mdb");
            if (!out.contains(name)) out << name;
        }
    }
    return out;
}

void Database::forgetStatements() { m_cache->clear(); }

int Database::cachedStatements() const { return m_cache->size(); }

int Database::runDirect(const QString& sql)
{
    if (m_abandoned) throw abandonedWork(m_path);
    if (sql.startsWith(QLatin1String("ROLLBACK")))
        settleRunning(m_conn->db, true);
    else if (m_server)
        ServerEngine::settleCopy(*this);
    if (m_server) ServerEngine::keepSession(*this);
    QSqlQuery q(m_conn->db);
    if (!q.exec(sql)) {
        // Nothing more is known of a text that met a session the server ended: it may have run.
        if (m_server && sessionEnded(*m_conn))
            ServerEngine::sessionLost(*this, Lost::Unknown, false, q.lastError().databaseText());
        throw mapError(q.lastError(), sql, m_path);
    }
    if (changesDefinitions(sql)) forgetStatements();
    return q.numRowsAffected();
}

void Database::setBusyTimeout(int milliseconds)
{
    m_engine->setBusyTimeout(*this, milliseconds);
    if (m_server) m_lockTimeout = std::max(1, milliseconds);
}

int Database::execute(const QString& sql, const Params& params)
{
    if (m_engine->runsDirect(sql)) {
        if (!params.empty())
            throw Error(err::InvalidArgument,
                        QStringLiteral("Values cannot be bound in this statement. [%1]").arg(sql));
        return ServerEngine::runOne(*this, sql);
    }
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    return s.rowsAffected();
}

int Database::executeCopy(const QString& sql, const QSet<QString>& keptAsIs, const QSet<QString>* amounts)
{
    if ((keptAsIs.isEmpty() && !amounts) || onServer()) return execute(sql);
    Statement s(*this, m_engine->prepareKeeping(*this, sql, keptAsIs, amounts));
    s.exec();
    return s.rowsAffected();
}

std::vector<Row> Database::rows(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    std::vector<Row> out;
    while (s.next()) out.push_back(s.row());
    return out;
}

std::optional<Row> Database::first(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    if (s.next()) return s.row();
    return std::nullopt;
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    if (!s.next()) return {};
    return s.row().values().value(0);
}

int openWriteTransactions()
{
    int n = 0;
    for (Database* db : openTransactions())
        if (!db->abandoned()) ++n;
    return n;
}

QStringList openWriteTransactionPaths()
{
    QStringList paths;
    for (Database* db : openTransactions())
        if (!db->abandoned()) paths << db->path();
    return paths;
}

void abandonOpenTransactions()
{
    for (Database* db : openTransactions()) {
        if (db->abandoned()) continue;
        settleRunning(db->m_conn->db, true);
        QSqlQuery q(db->m_conn->db);
        q.exec(QStringLiteral("ROLLBACK"));
        db->m_abandoned = true;
    }
}

void Database::begin()
{
    // SQLite takes the write lock at once, so a conflict shows at the start rather than halfway.
    const QString first = m_engine->beginText();
    // Outbox entries held so far belong to the enclosing level: a rollback to the savepoint keeps them.
    if (m_depth > 0) {
        if (const auto held = takeHeldRows(m_sideChecks.get()))
            addToOutbox(kRowsKind, held->side, held->table, held->payload);
        writeHeldEntries(*this, m_sideChecks.get());
    }
    execute(m_depth == 0 ? first : QStringLiteral("SAVEPOINT kx_%1").arg(m_depth));
    if (++m_depth == 1) openTransactions().insert(this);
}

void Database::commit()
{
    if (m_depth == 0) return;
    if (m_abandoned) throw abandonedWork(m_path);
    if (m_depth == 1) {
        if (const auto held = takeHeldRows(m_sideChecks.get()))
            addToOutbox(kRowsKind, held->side, held->table, held->payload);
        writeHeldEntries(*this, m_sideChecks.get());
    }
    execute(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kx_%1").arg(m_depth - 1));
    if (--m_depth == 0) {
        openTransactions().erase(this);
        m_outboxBatch.clear();
        m_sideChecks.reset();
    }
}

void Database::rollback()
{
    if (m_depth == 0) return;
    // A transaction whose session the server ended went with it.
    if (m_server && !m_abandoned && sessionEnded(*m_conn)) m_sessionLost = true;
    if (m_abandoned || m_sessionLost) {
        // Rolled back already, as a whole.
        if (--m_depth == 0) {
            m_abandoned = false;
            m_sessionLost = false;
            m_outboxBatch.clear();
            m_sideChecks.reset();
            m_outboxReady.reset(); // made by the transaction, perhaps
            openTransactions().erase(this);
        }
        return;
    }
    if (m_depth == 1) {
        openTransactions().erase(this);
        m_outboxBatch.clear();
        m_sideChecks.reset();
        m_outboxReady.reset(); // made by the transaction, perhaps
        --m_depth;
        execute(QStringLiteral("ROLLBACK"));
        return;
    }
    --m_depth;
    m_sideChecks.reset(); // the keys its side rows took go with them
    execute(QStringLiteral("ROLLBACK TO kx_%1").arg(m_depth));
    execute(QStringLiteral("RELEASE kx_%1").arg(m_depth));
}

} // namespace kx::db
