#pragma once

// What the connection units share: the Qt connection, the lock file and the server's advisory locks,
// and the server connection's helpers.

#include "db/db.h"

#include <QSqlDatabase>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace kx::db::detail {

// One Qt SQL connection. On a server it is also the session that holds the advisory locks, so record
// locks keep it (and with it this workstation's hold on the database) after their Database is gone.
class Connection
{
public:
    explicit Connection(const QString& driver);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QSqlDatabase db;

private:
    QString m_name;
};

// The file of a database to open, as it is found; 3044, 3024, 70 or 3343 when there is none to open.
QString existingFile(const QString& requested);

// The lock file beside an SQLite database: sole use on byte 0, a record lock on a byte of its own.
QString lockFilePath(const QString& dbPath);
// Open-file-description locks: owned by the descriptor, so a second descriptor of the same file
// (SQLite's own, another Database in this process) neither releases nor shares them.
bool ofdLock(int fd, short type, long long offset);

class LockFile : public LockHolder
{
public:
    explicit LockFile(int fd) : m_fd(fd) {}
    ~LockFile() override
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int fd() const { return m_fd; }

protected:
    bool lock(long long key, bool shared) override { return ofdLock(m_fd, shared ? F_RDLCK : F_WRLCK, key); }
    void unlock(long long key, bool) override { ofdLock(m_fd, F_UNLCK, key); }

private:
    int m_fd;
};

std::shared_ptr<LockFile> openLockFile(const QString& dbPath);
// The advisory locks of a server session.
std::shared_ptr<LockHolder> serverLocks(std::shared_ptr<Connection> conn);

quint32 hash32(const QString& text);
// Sole use of a schema: the two-number advisory lock (kSoleUseClass, hash of the schema). Record locks
// use the one-number form, a key space of its own: the schema's hash above the (table, key) hash.
inline constexpr int kSoleUseClass = 0x4B58;
long long serverRecordKey(const QString& schema, long long offset);

// A database's schema on the server, from its file name.
QString schemaFor(const QString& path);
bool isSqlState(const QString& code);
// What a server can run as a prepared statement.
bool preparable(const QString& sql);
Error unreachable(const ServerConnection& server, const QString& reason);
std::shared_ptr<Connection> connectTo(const ServerConnection& server, const QString& schema);
QVariant firstValue(Connection& conn, const QString& sql, const ServerConnection& server);
// A server's failure by its SQLSTATE, as the engine's numbers; nothing for one without its own.
std::optional<Error> serverError(const QString& state, const QString& text, const QString& context);

} // namespace kx::db::detail
