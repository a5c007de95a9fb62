#pragma once

// What the connection units share: the Qt connection, the lock file and the server's advisory locks,
// and the server connection's helpers.

#include "db/db.h"

#include <QSqlDatabase>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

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
    // On a server: which session of the connection this is, counted up whenever the server is reached
    // again after it ended one, so that statements prepared on an earlier session are prepared anew
    // (their session, and its handle, are gone). Shared with those statements.
    std::shared_ptr<quint64> session = std::make_shared<quint64>(1);
    // The server said it ends the session (its last word before it closes it: a restart, an
    // administrator's stop).
    bool serverEnded = false;

private:
    QString m_name;
};

// The file of a database to open, as it is found; 3044, 3024, 70 or 3343 when there is none to open.
// A path beneath `root` (a shared folder, the data folder) is walked from it, so a sub-folder linked
// out of it is refused (52); with root "" the file's own folder is opened as named (a file the user
// chose, another program's).
QString existingFile(const QString& requested, const QString& root);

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

// Its folder walked from `root` as existingFile walks it.
std::shared_ptr<LockFile> openLockFile(const QString& dbPath, const QString& root);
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
// How a statement met a session the server has ended: before the server ran it, or without knowing
// whether it ran (the session ended while it was under way).
enum class Lost { NotRun, Unknown };
// The failure of a statement whose session was lost, in the words of a server that cannot be reached:
// inside a transaction none of its changes were stored; outside one the step was not done; unknown
// (a commit, a write on its way) they may or may not have been.
Error sessionLostError(const ServerConnection& server, const QString& reason, bool inTransaction, Lost lost);
// Whether the server has ended the connection's session, looked at without waiting: what it sent
// meanwhile (its last words, the end of the connection) is read first.
bool sessionEnded(Connection& conn);
// Whether a failed statement's result says that its session is gone, and whether the server said so
// before it ran the statement.
bool sessionGone(PGconn* conn, const PGresult* result);
// The server answered the statement with its refusal (it ended the session before or while running
// it, and rolled its work back), even when the end of the connection came after and left no state.
bool refusedBeforeRunning(PGconn* conn, const PGresult* result);
// A server's words as a message tells them: without its context lines, which quote the program's
// statement or a copied row's data.
QString serverWords(const QString& text);
// The server's notices go to its log, and its last words before it ends a session mark the session.
void hearServer(Connection& conn);
std::shared_ptr<Connection> connectTo(const ServerConnection& server, const QString& schema);
QVariant firstValue(Connection& conn, const QString& sql, const ServerConnection& server);
// A statement the server cancelled or stopped at its time limit (3000).
QString statementStoppedText();
// A server's failure by its SQLSTATE, as the engine's numbers; nothing for one without its own.
std::optional<Error> serverError(const QString& state, const QString& text, const QString& context);

} // namespace kx::db::detail
