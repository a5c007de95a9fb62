#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/server_copy_p.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::db {

using namespace detail;

namespace detail {

QString lockFilePath(const QString& dbPath) { return dbPath + QStringLiteral(".lck"); }

// Open-file-description locks: owned by the descriptor, so a second descriptor of the same file
// (SQLite's own, another Database in this process) neither releases nor shares them.
bool ofdLock(int fd, short type, long long offset)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

} // namespace detail

namespace {

long long recordOffset(const QString& table, const QString& key)
{
    // FNV-1a over the lower-cased names; keys compare without regard to case like the text columns.
    const QByteArray bytes = (table.toLower() + QChar(0x1f) + key.toLower()).toUtf8();
    quint64 h = 1469598103934665603ULL;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return 1 + static_cast<long long>(h % (1ULL << 40));
}

} // namespace

bool LockHolder::tryHold(long long key)
{
    // A shared hold of this holder would be taken over (an OFD lock of the same descriptor changes its
    // type, a server session is never refused its own lock), so it refuses here.
    if (holds(key) || m_shared.count(key) || !lock(key, false)) return false;
    m_held.insert(key);
    return true;
}

bool LockHolder::tryHoldShared(long long key)
{
    if (const auto s = m_shared.find(key); s != m_shared.end()) {
        ++s->second;
        return true;
    }
    if (holds(key) || !lock(key, true)) return false;
    m_shared.emplace(key, 1);
    return true;
}

void LockHolder::release(long long key)
{
    if (m_held.erase(key)) {
        unlock(key, false);
    } else if (const auto s = m_shared.find(key); s != m_shared.end() && --s->second == 0) {
        m_shared.erase(s);
        unlock(key, true);
    }
}

std::vector<long long> LockHolder::retake()
{
    std::vector<long long> taken;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (lock(*it, false)) {
            ++it;
            continue;
        }
        taken.push_back(*it);
        it = m_held.erase(it);
    }
    for (auto it = m_shared.begin(); it != m_shared.end();) {
        if (lock(it->first, true)) {
            ++it;
            continue;
        }
        taken.push_back(it->first);
        it = m_shared.erase(it);
    }
    return taken;
}

namespace {

// Advisory locks of the server session. Keys are computed here, never taken from input.
class ServerLocks : public LockHolder
{
public:
    explicit ServerLocks(std::shared_ptr<detail::Connection> conn) : m_conn(std::move(conn)) {}

protected:
    bool lock(long long key, bool shared) override
    {
        // A lock the server could not be asked for is no lock another holds: its failure is told as
        // what it is.
        QString failure;
        const bool held = ask(shared ? QStringLiteral("pg_try_advisory_lock_shared")
                                     : QStringLiteral("pg_try_advisory_lock"),
                              key, &failure);
        if (!failure.isNull()) throw Error(err::DbFileNotFound, failure);
        return held;
    }
    void unlock(long long key, bool shared) override
    {
        // Called where nothing may be thrown: a session that is gone has let go of its locks anyway.
        ask(shared ? QStringLiteral("pg_advisory_unlock_shared") : QStringLiteral("pg_advisory_unlock"), key,
            nullptr);
    }

private:
    bool ask(const QString& function, long long key, QString* failure)
    {
        // A refusal of a copy left running waits for the next statement.
        if (!m_conn->db.isOpen()) {
            if (failure) *failure = QStringLiteral("Could not reach the database server: no session");
            return false;
        }
        if (servercopy::anyRunning()) servercopy::drain(pgHandle(m_conn->db));
        QSqlQuery q(m_conn->db);
        if (!q.exec(QStringLiteral("SELECT %1(%2)").arg(function).arg(key))) {
            if (failure)
                *failure = QStringLiteral("Could not reach the database server: %1")
                               .arg(q.lastError().databaseText().simplified());
            return false;
        }
        return q.next() && q.value(0).toBool();
    }
    std::shared_ptr<detail::Connection> m_conn;
};

} // namespace

namespace detail {

std::shared_ptr<LockFile> openLockFile(const QString& dbPath)
{
    // A lock file this call makes is for the program's group only, whatever the umask: every workstation
    // user of the group must be able to lock it, nobody else to read it.
    // Opened through the database's folder held open, following no link and waiting on nothing: a
    // link or a pipe another account put at the lock file's name is refused, never made or locked.
    int fd = -1;
    try {
        const files::PlaceOf at = files::placeOfAsNamed(lockFilePath(dbPath));
        fd = files::openInPlace(at.folder, at.name, true);
    } catch (const Error& e) {
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot open the lock file of '%1': %2").arg(dbPath, e.description()));
    }
    return std::make_shared<LockFile>(fd);
}

quint32 hash32(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    quint32 h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Sole use of a schema: the two-number advisory lock (kSoleUseClass, hash of the schema). Record locks
// use the one-number form, a key space of its own: the schema's hash above the (table, key) hash.
long long serverRecordKey(const QString& schema, long long offset)
{
    return (static_cast<long long>(hash32(schema) & 0x3FFFFF) << 41) | offset;
}

std::shared_ptr<LockHolder> serverLocks(std::shared_ptr<Connection> conn)
{
    return std::make_shared<ServerLocks>(std::move(conn));
}

} // namespace detail

long long Database::recordKey(const QString& table, const QString& key) const
{
    const long long offset = recordOffset(table, key);
    return m_engine->recordKey(*this, offset);
}

namespace {
void checkLockable(const std::shared_ptr<LockHolder>& locks, const QString& path)
{
    if (!locks)
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("The database '%1' is open to be read only.").arg(path));
}
} // namespace

// A lock taken on a server session: one the server ended meanwhile is opened again first (outside a
// transaction), and a lock that met a session lost on the way is asked for again on a new one.
bool Database::onSession(const std::function<bool()>& take)
{
    if (!m_server) return take();
    ServerEngine::keepSession(*this);
    try {
        return take();
    } catch (const Error&) {
        if (!sessionEnded(*m_conn)) throw;
        ServerEngine::sessionLost(*this, Lost::NotRun, true, QStringLiteral("its session ended"));
        return take();
    }
}

RecordLock Database::lockRecord(const QString& table, const QString& key)
{
    checkLockable(m_locks, m_path);
    const long long lockKey = recordKey(table, key);
    if (!onSession([&] { return m_locks->tryHold(lockKey); }))
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not update; currently locked by another user. (%1 %2)").arg(table, key));
    return RecordLock(m_locks, lockKey);
}

RecordLock Database::lockTable(const QString& table, LockMode mode)
{
    checkLockable(m_locks, m_path);
    // The key of the record "*", which no table of ours uses as a key.
    const long long lockKey = recordKey(table, QStringLiteral("*"));
    if (mode == LockMode::Shared && !onSession([&] { return m_locks->tryHoldShared(lockKey); }))
        throw Error(err::FileInUse, QStringLiteral("Table '%1' is held alone by another user.").arg(table));
    if (mode == LockMode::Exclusive && !onSession([&] { return m_locks->tryHold(lockKey); }))
        throw Error(err::ExclusiveImpossible,
                    QStringLiteral("Could not lock table '%1'; it is in use by another user.").arg(table));
    return RecordLock(m_locks, lockKey);
}

RecordLock& RecordLock::operator=(RecordLock&& o) noexcept
{
    if (this != &o) {
        release();
        m_holder = std::move(o.m_holder);
        m_key = o.m_key;
        o.m_holder.reset();
    }
    return *this;
}

void RecordLock::release()
{
    if (m_holder) m_holder->release(m_key);
    m_holder.reset();
}

} // namespace kx::db
