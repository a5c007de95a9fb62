// Reading another program's database file: under the engine's own shared lock, or through a private
// copy of one state of it (its journal or log settled in the copy), so that the other program's
// connections keep their locks and its log is never taken from under it.
#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/gathered_writes_p.h"
#include "db/statements_p.h"
#include "platform/files.h"
#include "platform/run_folders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::db {

using namespace detail;

namespace {

// The engine's busy timeout, which a read of another program's file waits for its writer as well.
constexpr int kReadWaitMs = 15000;

// SQLite's own shared lock on a database file, the lock its readers hold: no writer commits over it
// (rollback journal), none takes the log away or leaves WAL mode (closing, the last connection of a
// WAL file takes the log away under an exclusive lock). Taken through the engine's file layer, whose
// closing keeps this process's other locks on the file: closing a descriptor of its own would drop
// them all, SQLite's included. The file's bytes are read through the same layer for the same reason.
class EngineReadLock
{
public:
    explicit EngineReadLock(const QString& path) : m_vfs(sqlite3_vfs_find(nullptr))
    {
        const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        m_name = sqlite3_create_filename(name.constData(), "", "", 0, nullptr);
        m_file = static_cast<sqlite3_file*>(sqlite3_malloc(m_vfs->szOsFile));
        if (!m_name || !m_file) return;
        std::memset(m_file, 0, static_cast<std::size_t>(m_vfs->szOsFile));
        int flags = 0;
        m_open = m_vfs->xOpen(m_vfs, m_name, m_file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) ==
                     SQLITE_OK &&
                 m_file->pMethods;
    }
    ~EngineReadLock()
    {
        release();
        if (m_open) m_file->pMethods->xClose(m_file);
        sqlite3_free(m_file);
        sqlite3_free_filename(m_name);
    }
    EngineReadLock(const EngineReadLock&) = delete;
    EngineReadLock& operator=(const EngineReadLock&) = delete;

    bool opened() const { return m_open; }
    // Waits while a writer holds the file to commit, as the engine's busy timeout does.
    bool lockShared()
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const int rc = m_file->pMethods->xLock(m_file, SQLITE_LOCK_SHARED);
            if (rc == SQLITE_OK) return m_locked = true;
            if (rc != SQLITE_BUSY || waited.elapsed() > kReadWaitMs) return false;
            QThread::msleep(5);
        }
    }
    void release()
    {
        if (m_locked) m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE);
        m_locked = false;
    }
    // Whether the file is in WAL mode, by its header as it stands under the lock.
    bool walMode()
    {
        unsigned char header[20] = {};
        return m_file->pMethods->xRead(m_file, header, sizeof header, 0) == SQLITE_OK && header[18] == 2 &&
               header[19] == 2;
    }
    // Whether a writer holds the file to change it (with a rollback journal: the journal beside it is
    // then the one it is writing, not a crashed writer's).
    bool writerThere()
    {
        int held = 0;
        return m_file->pMethods->xCheckReservedLock(m_file, &held) != SQLITE_OK || held != 0;
    }
    sqlite3_int64 size()
    {
        sqlite3_int64 bytes = -1;
        return m_file->pMethods->xFileSize(m_file, &bytes) == SQLITE_OK ? bytes : -1;
    }
    int read(void* into, int bytes, sqlite3_int64 at)
    {
        return m_file->pMethods->xRead(m_file, into, bytes, at);
    }

private:
    sqlite3_vfs* m_vfs;
    sqlite3_filename m_name = nullptr;
    sqlite3_file* m_file = nullptr;
    bool m_open = false;
    bool m_locked = false;
};

// The locked read of another program's file, or its refusal naming the file.
void lockToRead(EngineReadLock& lock, const QString& path)
{
    if (!lock.opened())
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(path));
    if (!lock.lockShared())
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not read '%1'; another program is writing it.").arg(path));
}

bool besideIt(const QString& path, const char* suffix)
{
    return QFileInfo::exists(path + QLatin1String(suffix));
}

// A copy of path that cannot be written in the temporary folder: why, and what to do.
Error copyNotWritten(const QString& path, const QString& copyPath, int error)
{
    // The folder the user can do something about: the one the run folders are made in.
    const QString temp =
        QDir::toNativeSeparators(QFileInfo(QFileInfo(copyPath).absolutePath()).absolutePath());
    const QString why = QString::fromLocal8Bit(std::strerror(error));
    const qint64 megabytes = (QFileInfo(path).size() + 999999) / 1000000;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return Error(err::DiskFull,
                     QStringLiteral("There is no room in the temporary folder %1 for a copy of "
                                    "'%2' (%3 MB): %4. Make room there, or set TMPDIR to a "
                                    "folder with room, and open it again.")
                         .arg(temp, path, QString::number(megabytes), why));
    return Error(err::PathFileAccess,
                 QStringLiteral("A copy of '%1' cannot be written in the temporary folder "
                                "%2: %3. Set TMPDIR to a folder this program can write, "
                                "and open it again.")
                     .arg(path, temp, why));
}

Error notReadable(const QString& path, const QString& why)
{
    return Error(err::PathFileAccess, QStringLiteral("'%1' cannot be read: %2. Make sure that the disk or "
                                                     "share it is on can be read, and open it again.")
                                          .arg(path, why));
}

// The steps a copy is read and written in: two system calls a megabyte, where the engine's own copy
// takes two a page.
constexpr int kCopyStep = 1 << 20;

// A new file of this run's, written in large steps.
class CopyFile
{
public:
    CopyFile(const QString& copyPath, const QString& source) : m_path(copyPath), m_source(source)
    {
        m_fd = ::open(QFile::encodeName(copyPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd < 0) throw copyNotWritten(m_source, m_path, errno);
    }
    ~CopyFile()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    CopyFile(const CopyFile&) = delete;
    CopyFile& operator=(const CopyFile&) = delete;

    void write(const char* bytes, qint64 count)
    {
        while (count > 0) {
            const ssize_t wrote = ::write(m_fd, bytes, static_cast<std::size_t>(count));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) throw copyNotWritten(m_source, m_path, wrote < 0 ? errno : ENOSPC);
            bytes += wrote;
            count -= wrote;
        }
    }
    void close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0) throw copyNotWritten(m_source, m_path, errno);
    }

private:
    QString m_path;
    QString m_source;
    int m_fd = -1;
};

// The bytes of the locked file, as they stand, into a new file at copyPath. False when the file came
// short of its size meanwhile (a writer's checkpoint cut it), which no locked state of it does.
bool copyLockedBytes(EngineReadLock& lock, const QString& path, const QString& copyPath)
{
    const sqlite3_int64 size = lock.size();
    if (size < 0) throw notReadable(path, QStringLiteral("its size is not known"));
    CopyFile copy(copyPath, path);
    std::vector<char> step(static_cast<std::size_t>(std::min<sqlite3_int64>(size, kCopyStep)));
    for (sqlite3_int64 at = 0; at < size;) {
        const int bytes = static_cast<int>(std::min<sqlite3_int64>(size - at, kCopyStep));
        const int rc = lock.read(step.data(), bytes, at);
        if (rc == SQLITE_IOERR_SHORT_READ) return false;
        if (rc != SQLITE_OK) throw notReadable(path, QString::fromUtf8(sqlite3_errstr(rc)));
        copy.write(step.data(), bytes);
        at += bytes;
    }
    copy.close();
    return true;
}

// A file beside the database that no connection locks (its rollback journal, its log), copied whole.
void copyFileBeside(const QString& file, const QString& path, const QString& copyPath)
{
    // Opened in its folder following no link and waiting on no pipe: another account of the group can
    // put either beside the database, and the copy is read by this account.
    std::optional<files::ReadFile> from;
    try {
        from.emplace(files::openToReadAsNamed(file));
    } catch (const Error& e) {
        throw notReadable(file, e.description());
    }
    CopyFile copy(copyPath, path);
    std::vector<char> step(kCopyStep);
    for (;;) {
        const ssize_t bytes = ::read(from->fd(), step.data(), kCopyStep);
        if (bytes < 0 && errno == EINTR) continue;
        if (bytes < 0) throw notReadable(file, QString::fromLocal8Bit(std::strerror(errno)));
        if (bytes == 0) break;
        copy.write(step.data(), bytes);
    }
    copy.close();
}

// The copy's own log and journal: the copy's engine finishes in it what the file's program left
// unfinished, rolling a crashed writer's journal back or taking the committed changes of a log into the
// file, so that the copy is the data as last committed and is then read without locks and logs
// (openPrivateCopy), which would not look at them.
void settleCopy(const QString& path, const QString& copyPath)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA synchronous = OFF; SELECT count(*) FROM sqlite_master; "
                          "PRAGMA wal_checkpoint(TRUNCATE)",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && db) rc = sqlite3_extended_errcode(db);
    const int error = db ? sqlite3_system_errno(db) : 0;
    const QString why = QString::fromUtf8(db && rc != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Closing takes the copy's emptied log away.
    const int closed = sqlite3_close(db);
    if (rc == SQLITE_OK) rc = closed;
    if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_TRUNCATE)
        throw copyNotWritten(path, copyPath, error ? error : ENOSPC);
    if (rc == SQLITE_OK && !besideIt(copyPath, "-wal")) return;
    const bool damaged = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
    throw Error(damaged ? err::NotADatabase : err::DatabaseGeneric,
                QStringLiteral("'%1' cannot be read as its program last committed it: what its program left "
                               "unfinished in it cannot be finished in a copy (%2). Open it once in its own "
                               "program, so that it finishes it, and open it here again.")
                    .arg(path, rc == SQLITE_OK ? QStringLiteral("its log stays") : why));
}

// Whether the locked file needs its journal or log read with it to be the data as last committed, and
// nobody has it open who would keep the two consistent: a crashed writer's hot journal (which a reader
// could only roll back by writing the file), or a WAL file's log without the index every connection
// keeps beside it (which a reader would make there). Then it is read through a private copy of both.
enum class Beside { Nothing, HotJournal, LogWithoutIndex };

Beside whatIsBeside(EngineReadLock& lock, const QString& path, bool wal)
{
    if (wal)
        return besideIt(path, "-wal") && !besideIt(path, "-shm") ? Beside::LogWithoutIndex : Beside::Nothing;
    // A journal that is empty or begins with nothing (a program that keeps its journal file) undoes
    // nothing, as the engine tells it.
    // Looked at as a regular file of the folder only: a link or a pipe at the journal's name is no
    // journal of this file, and is neither followed nor waited on.
    std::optional<files::ReadFile> journal;
    try {
        journal = files::openToReadIfThereAsNamed(path + QStringLiteral("-journal"));
    } catch (const Error&) {
        return Beside::Nothing;
    }
    char first = 0;
    if (!journal || ::pread(journal->fd(), &first, 1, 0) != 1 || first == 0) return Beside::Nothing;
    return lock.writerThere() ? Beside::Nothing : Beside::HotJournal;
}

// The locked file and what stands beside it into copyPath and its own journal or log, settled there.
// False when a writer came in meanwhile (an index beside the log now): then nothing is copied.
bool copyWithBeside(EngineReadLock& lock, const QString& path, const QString& copyPath, Beside beside)
{
    const char* suffix = beside == Beside::HotJournal ? "-journal" : "-wal";
    // Under the lock no writer cuts the file while a crashed writer's journal is there; only one that
    // came in through the log can, and it made the index, which stays while the lock is held.
    const bool whole = copyLockedBytes(lock, path, copyPath);
    if (!whole && beside == Beside::HotJournal)
        throw notReadable(path, QStringLiteral("it came short of its size"));
    if (whole) copyFileBeside(path + QLatin1String(suffix), path, copyPath + QLatin1String(suffix));
    if (!whole || (beside == Beside::LogWithoutIndex && besideIt(path, "-shm"))) {
        for (const char* made : {"", "-wal"})
            QFile::remove(copyPath + QLatin1String(made));
        return false;
    }
    settleCopy(path, copyPath);
    return true;
}

// The whole of source, as its read sees it, into a new file at copyPath, through the engine's online
// backup: the copy has no journal and is never synced, being nobody's to keep, and its pages are
// written in large steps.
void copyWhole(Database& source, const QString& copyPath)
{
    QFile::remove(copyPath); // a first copy that a writer overtook
    sqlite3* from = *static_cast<sqlite3* const*>(source.connection().driver()->handle().constData());
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, gatheredWritesVfs());
    // Its syncs only write out what its file layer gathered, telling a write that failed.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(
            to, "PRAGMA journal_mode = OFF; PRAGMA synchronous = FULL; PRAGMA locking_mode = EXCLUSIVE",
            nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main")) {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        } else {
            rc = sqlite3_errcode(to);
        }
    }
    const int error = to ? sqlite3_system_errno(to) : 0;
    const QString why = QString::fromUtf8(rc == SQLITE_OK ? "" : sqlite3_errstr(rc));
    sqlite3_close(to);
    // The source is only read: a write that failed is the copy's.
    if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || (rc & 0xff) == SQLITE_CANTOPEN)
        throw copyNotWritten(source.path(), copyPath,
                             error ? error : ((rc & 0xff) == SQLITE_FULL ? ENOSPC : EIO));
    if (rc != SQLITE_OK)
        throw Database::mapError(QSqlError(QStringLiteral("Unable to copy the database"), why,
                                           QSqlError::StatementError, QString::number(rc)),
                                 source.path(), source.path());
}

// A private temporary folder for a copy of path.
std::shared_ptr<QTemporaryDir> copyFolder(const QString& path)
{
    std::shared_ptr<QTemporaryDir> folder = files::makeRunFolder(QStringLiteral("kestrix-read"));
    if (!folder->isValid())
        throw Error(err::PathFileAccess,
                    QStringLiteral("No temporary folder for reading '%1': %2. Set TMPDIR to a folder this "
                                   "program can write, and open it again.")
                        .arg(path, folder->errorString()));
    return folder;
}

} // namespace

void Database::readFile(const QString& requested, const std::function<void(Database&)>& read)
{
    const QString path = existingFile(requested, QString()); // another program's file
    EngineReadLock lock(path);
    lockToRead(lock, path);
    const auto logThere = [&] { return besideIt(path, "-wal"); };
    const bool wal = lock.walMode();
    if (const Beside beside = whatIsBeside(lock, path, wal); beside != Beside::Nothing) {
        const auto folder = copyFolder(path);
        const QString copyPath = folder->filePath(QStringLiteral("copy.mdb"));
        if (copyWithBeside(lock, path, copyPath, beside)) {
            lock.release();
            auto db = openPrivateCopy(copyPath);
            db->m_path = path; // its failures name the file that was read
            read(*db);
            return;
        }
        // A writer came in: read through its log and index, as below.
    }
    // With a rollback journal the read's own lock holds writers off; this one would hold the read off
    // instead, as a writer waiting to commit keeps every new reader out until it has.
    if (!wal) lock.release();
    if (wal && !logThere()) {
        // Nobody has the file open: it holds its whole state, which only a checkpoint out of a writer's
        // log can change, and the log stays while the lock is held. Read as it stands, it is read
        // without leaving a log of this run's beside it.
        try {
            std::unique_ptr<Database> db(new Database(path, OpenMode::Shared));
            db->openConnection(Access::Unchanging);
            read(*db);
            if (!logThere()) return;
        } catch (const Error&) {
            if (!logThere()) throw;
        }
        // A writer came in while it was read, and may have changed the file under the read: read again
        // through the writer's log, which is there now.
    }
    std::unique_ptr<Database> db(new Database(path, OpenMode::Shared));
    db->openConnection(Access::Read);
    // One read transaction for all of read: every statement sees the same state.
    QSqlQuery begin(db->m_conn->db);
    if (!begin.exec(QStringLiteral("BEGIN"))) throw mapError(begin.lastError(), path, path);
    read(*db);
}

namespace
{

// One state of another program's file, whole, into a new file at copyPath: the data as last committed,
// with nothing left beside the file.
void takeCopy(const QString& path, const QString& copyPath)
{
    EngineReadLock lock(path);
    lockToRead(lock, path);
    const bool wal = lock.walMode();
    if (const Beside beside = whatIsBeside(lock, path, wal); beside != Beside::Nothing) {
        if (copyWithBeside(lock, path, copyPath, beside)) return;
    } else if (!wal) {
        // The lock holds every writer off while the file's bytes are copied, and no more.
        if (copyLockedBytes(lock, path, copyPath)) return;
        throw notReadable(path, QStringLiteral("it came short of its size"));
    } else if (!besideIt(path, "-wal")) {
        // Nobody has the file open: it holds its whole state, which only a checkpoint out of a writer's
        // log can change, and the log stays while the lock is held. A writer that came in while it was
        // copied left its log: then it is copied again through the log.
        if (copyLockedBytes(lock, path, copyPath) && !besideIt(path, "-wal")) return;
        QFile::remove(copyPath);
    }
    // A program has it open with its log: the engine's own read sees one state of file and log.
    Database::readFile(path, [&](Database& source) { copyWhole(source, copyPath); });
}

} // namespace

std::unique_ptr<Database> Database::openPrivateCopy(const QString& requested)
{
    std::unique_ptr<Database> db(new Database(existingFile(requested, QString()), OpenMode::Shared));
    db->openConnection(Access::Unchanging);
    return db;
}

std::unique_ptr<Database> Database::openFileToRead(const QString& requested)
{
    const QString path = existingFile(requested, QString()); // another program's file
    std::shared_ptr<QTemporaryDir> folder = copyFolder(path);
    const QString copyPath = folder->filePath(QStringLiteral("copy.mdb"));
    takeCopy(path, copyPath);
    auto db = openPrivateCopy(copyPath);
    // Its failures name the file that was read.
    db->m_path = path;
    db->holdWhileOpen(folder);
    return db;
}

} // namespace kx::db
