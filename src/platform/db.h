#pragma once

#include "platform/error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kx::db {

// Field types of the original engine; mapped to declared column types that read back the same.
enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, Date, YesNo, Counter };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters, for Text
    QVariant defaultValue;
    bool required = false;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

using Params = std::vector<std::pair<QString, QVariant>>;

// One row as named values. Names compare without regard to case, as the engine's did.
class Row {
public:
    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> values);

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const; // 3265 when the name is not in the row
    bool isNull(const QString& name) const { return value(name).isNull(); }
    void set(const QString& name, const QVariant& value);
    const QStringList& names() const { return m_names; }
    const QVariantList& values() const { return m_values; }
    int size() const { return static_cast<int>(m_names.size()); }

private:
    friend class Statement;
    Row(const QStringList& names, QVariantList&& values); // names as the engine gives them, unchecked
    int indexOf(const QString& name) const;
    QStringList m_names;
    QVariantList m_values;
};

class Database;

namespace detail {
// A prepared statement kept by its connection for reuse; busy while a Statement or helper runs it.
struct PreparedQuery {
    QString sql;
    QSqlQuery query;
    bool busy = false;
    // Names bound at the last run: a run that leaves one of them out gets Null there, as a freshly
    // prepared statement would.
    QStringList bound;
    QStringList columns; // of the last run
    PreparedQuery(const QString& text, QSqlQuery&& prepared) : sql(text), query(std::move(prepared)) {}
};
class StatementCache;
} // namespace detail

// A statement prepared once and run many times with new values. It must not outlive its Database.
// It borrows the connection's cached statement of the same text (or prepares its own when that one
// is running), and resets it when done, so no read lock or cursor stays behind.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(const QString& name, const QVariant& value);
    Statement& bind(const Params& params);
    void exec();
    bool next();
    Row row() const;
    QVariant value(const QString& name) const;
    int rowsAffected() const { return m_q->query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_q->query.lastInsertId(); }
    void finish() { m_q->query.finish(); }

private:
    friend class Database;
    // For the row helpers, which bind every mark at every run: nothing to keep track of.
    void bindMark(const QString& name, const QVariant& value);
    Database& m_db;
    detail::PreparedQuery* m_q = nullptr;
    std::unique_ptr<detail::PreparedQuery> m_own; // when the cached one was busy
    QStringList m_prior;                          // names the previous user bound
};

class RecordLock;
class LockFile;

enum class OpenMode { Shared, Exclusive };

class Database {
public:
    // Opens an existing database. Failures: 3044 invalid path, 3024 not found, 3343 not a database,
    // 3045 sole use held by another, 3262 sole use impossible (others have it open).
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Shared);
    // Runs a step while holding sole use of the database at path (failures of open as above), so
    // nobody can come in between; sole use ends when the step returns or throws.
    static void withSoleUse(const QString& path, const std::function<void()>& step);
    // Creates a new empty database; refuses an existing file (3204).
    static std::unique_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    bool exclusive() const { return m_mode == OpenMode::Exclusive; }
    QSqlDatabase& connection() { return m_db; }

    int execute(const QString& sql, const Params& params = {});
    std::vector<Row> rows(const QString& sql, const Params& params = {});
    std::optional<Row> first(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});

    // Row operations on a table by name; the names come from code, never from input. update and
    // remove refuse an empty key (5) rather than act on every row.
    void insert(const QString& table, const Row& values);
    int update(const QString& table, const Row& key, const Row& values);
    int remove(const QString& table, const Row& key);

    // Definitions. Names are reported exactly as created.
    QStringList tables();
    bool hasTable(const QString& exactName);
    std::vector<FieldDef> fields(const QString& table); // 3078 when the table is missing
    std::vector<IndexDef> indexes(const QString& table);
    void createTable(const TableDef& def);
    void addField(const QString& table, const FieldDef& field); // 3191 when it exists
    void createIndex(const QString& table, const IndexDef& index);

    // Holds (table, key) for this connection until the lock is destroyed. 3260 when another holds it.
    // The lock keeps the lock file open by itself, so it stays valid (and keeps this workstation in
    // the database) even when the Database is closed before it.
    RecordLock lockRecord(const QString& table, const QString& key);

    // How long a statement waits for another connection's write lock before failing with 3260.
    void setBusyTimeout(int milliseconds);

    // Transactions; use Transaction rather than these.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // dbPath names the file in the 3343 message of a damaged database.
    static Error mapError(const QSqlError& error, const QString& context = {}, const QString& dbPath = {});
    static QString quoteName(const QString& name);
    static QString declaredType(const FieldDef& f);

    // Prepared statements kept for reuse, most recently used first; the oldest idle ones go beyond this.
    static constexpr int statementCacheSize = 256;
    int cachedStatements() const;

private:
    friend class Statement;
    Database(const QString& path, OpenMode mode);
    void openConnection();
    void forgetStatements();
    int runWithMarks(const QString& sql, const std::vector<const QVariant*>& marks);

    QString m_path;
    QString m_connectionName;
    OpenMode m_mode;
    QSqlDatabase m_db;
    std::unique_ptr<detail::StatementCache> m_cache;
    std::shared_ptr<LockFile> m_lockFile;
    int m_depth = 0;
};

// The open lock file beside a database: byte 0 held shared (or exclusive for sole use) and one byte
// per record lock. Shared by the Database and its record locks; closed when the last of them goes.
class LockFile {
public:
    explicit LockFile(int fd) : m_fd(fd) {}
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    int fd() const { return m_fd; }
    bool holds(long long offset) const { return m_held.count(offset) != 0; }
    void hold(long long offset) { m_held.insert(offset); }
    void release(long long offset);

private:
    int m_fd;
    std::set<long long> m_held;
};

class RecordLock {
public:
    RecordLock() = default;
    RecordLock(RecordLock&& o) noexcept { *this = std::move(o); }
    RecordLock& operator=(RecordLock&& o) noexcept;
    ~RecordLock() { release(); }
    void release();
    bool held() const { return m_file != nullptr; }

private:
    friend class Database;
    RecordLock(std::shared_ptr<LockFile> file, long long offset) : m_file(std::move(file)), m_offset(offset) {}
    std::shared_ptr<LockFile> m_file;
    long long m_offset = 0;
};

// Begins on construction (BEGIN IMMEDIATE, or a savepoint when nested); rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        m_db.commit();
        m_done = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace kx::db
