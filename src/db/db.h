#pragma once

#include "platform/currency.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtCore/qcontainerfwd.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kx::db {

// The mode of the databases and lock files the program makes in a data folder, whatever the umask:
// for the program's account and its group only (the workstations' users are that group's members).
inline constexpr unsigned kGroupFileMode = files::kGroupFileMode;

// Field types of the table catalogue; mapped to declared column types that read back the same.
// BigInt is a 64-bit whole number (long codes that a Double would round).

enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, Date, YesNo, Counter, BigInt };

// A date field the database fills on insert when the writer leaves it out: the day, or the day and
// time of the insert (ISO text, the workstation's local time on SQLite, the server's on a server).
enum class Stamp { None, Date, DateTime };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters, for Text
    QVariant defaultValue{};
    bool required = false;
    Stamp stamp = Stamp::None; // in place of defaultValue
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

// Where a folder's databases live when they are on a PostgreSQL server: the connection file
// serverFileName() in the folder, "key=value" lines with host, port, database and user, and sslmode
// as libpq takes it (verify-full for a server across a network; # starts a comment). The password
// never comes from the file: libpq takes it from ~/.pgpass or PGPASSWORD. The file decides where the
// workstation sends its password, so it is read only when it is the site's own (files::SiteFile: this
// account's, root's or the data folder owner's, writable by nobody else).
// Each database of the folder is then the schema of that server database named after its file
// (Kestrix.mdb is the schema kestrix, qb_bills.mdb the schema qb_bills); a file of the same name in
// the folder is never opened: it only counts as the database being there (a switch).
struct ServerConnection {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslmode; // "": libpq's own default

    // Refuses (3024, saying what is wrong) a text without host, database or user, an unknown key, a
    // port that is not a number, an sslmode libpq does not know and a password.
    static ServerConnection parse(const QString& text, const QString& source);
    QString fileText() const;
    QString describe() const; // "database kestrix on office-server:5432 as kestrix"
};
inline QString serverFileName()
{
    return QStringLiteral("Kestrix.server");
}
// The connection file of a folder, when it has one (3024 when it cannot be read, or is not the site's
// own, in words naming the file and its owner).
std::optional<ServerConnection> serverOf(const QString& folder);
// Gives the folder's connection file, when it is this account's own regular file, the mode that lets
// the group's workstations read it and only its owner write it (0640): for a folder whose files were
// all just given to the group (files::makeGroupOnly).
void keepServerFileOwnersOnly(const QString& folder);

// How an engine reads the quotes and comments of SQL text.
enum class SqlDialect { Sqlite, Server };
// Whether sql holds one statement as the engine of that dialect reads it: after a semicolon outside
// quotes and comments nothing but spaces, comments and more semicolons. A text whose quote or comment
// never ends counts as one: the engine refuses it whole, running none of it.
bool oneStatement(const QString& sql, SqlDialect dialect);
// A word of SQL text as the engine of a dialect reads it: a name or key word outside quotes and
// comments (numbers are no words), a quoted name as the name it quotes.
struct SqlWord {
    QString text; // as written; a quoted name without its quotes
    bool quoted = false;
    int depth = 0;          // within how many parentheses
    bool filtering = false; // within a subquery that only tells which rows: after IN, EXISTS, ANY, ALL, SOME
    bool qualifies = false; // followed by "." (a table's name before its column's)
};
// The words of sql's first statement (up to its first ";"), in order.
std::vector<SqlWord> sqlWords(const QString& sql, SqlDialect dialect);

namespace detail {
struct RowColumns;
}

// One row as named values. Names compare without regard to case, as the engine's did. The rows of
// one result share their names and the index over them, so a name is found by its hash, never by
// going through the names.
class Row {
public:
    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> values);

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const; // 3265 when the name is not in the row
    // The same for a name written in the code as plain text, found without making a QString of it.
    bool contains(QLatin1String name) const { return indexOf(name) >= 0; }
    QVariant value(QLatin1String name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    void set(const QString& name, const QVariant& value);
    const QStringList& names() const;
    const QVariantList& values() const { return m_values; }
    int size() const { return static_cast<int>(m_values.size()); }

private:
    friend class Statement;
    friend class Database;
    friend class RowNames;
    // Names as the engine gives them, unchecked; shared with the other rows of the result.
    Row(std::shared_ptr<detail::RowColumns> columns, QVariantList&& values);
    int indexOf(const QString& name) const;
    int indexOf(QLatin1String name) const;
    // Never changed while another row holds it: set() takes a copy of its own first.
    std::shared_ptr<detail::RowColumns> m_columns;
    QVariantList m_values;
};

// The names of rows made many times over with the same fields (the row of a struct): the index over
// them is made once and shared by every row made from them.
class RowNames {
public:
    explicit RowNames(const QStringList& names);
    // values in the order of the names, one for each.
    Row row(QVariantList values) const;
    int size() const;

private:
    friend class Database;
    std::shared_ptr<detail::RowColumns> m_columns;
};

// A value of a row the code writes from its own fields (Database::insertValues), made without a
// QVariant: a whole number, a number, an amount, a Yes/No, a text, Null, or a QVariant for anything
// else. A text and a QVariant are pointed at, not copied, and must stay as they are until the write
// has run; a null text is Null, as it is in a Row.
class FieldValue {
public:
    // Amount: a number known to be of four places (a Currency's), which a Currency field takes as it
    // is; for any other field it is the number it reads as.
    enum class Kind : quint8 { Null, Whole, Number, YesNo, Text, Variant, Amount };
    FieldValue() = default;
    FieldValue(int v) : m_kind(Kind::Whole), m_whole(v) {}
    FieldValue(qint64 v) : m_kind(Kind::Whole), m_whole(v) {}
    FieldValue(double v) : m_kind(Kind::Number), m_number(v) {}
    // Below 10^15 ten-thousandths the number is the amount read back exactly (what the rounding of a
    // Currency field tests first); a larger one is looked at as any number.
    FieldValue(Currency v)
    {
        if (static_cast<quint64>(v.raw()) + quint64(kExactAmounts - 1) < quint64(2 * kExactAmounts - 1)) {
            m_kind = Kind::Amount;
            m_number = static_cast<double>(v.raw()) / Currency::Scale;
        } else {
            m_kind = Kind::Number;
            m_number = v.toDouble();
        }
    }
    FieldValue(bool v) : m_kind(Kind::YesNo), m_whole(v ? -1 : 0) {}
    FieldValue(const QString& v) : m_kind(Kind::Text), m_text(&v) {}
    FieldValue(const QVariant& v) : m_kind(Kind::Variant), m_variant(&v) {}
    FieldValue(const QString&&) = delete;
    FieldValue(const QVariant&&) = delete;

    Kind kind() const { return m_kind; }
    qint64 whole() const { return m_whole; }
    double number() const { return m_number; } // of a Number and an Amount
    const QString& text() const { return *m_text; }
    const QVariant& variant() const { return *m_variant; }
    // The value as a Row holds it.
    QVariant toVariant() const;

private:
    static constexpr qint64 kExactAmounts = 1000000000000000;
    Kind m_kind = Kind::Null;
    union {
        qint64 m_whole = 0;
        double m_number;
        const QString* m_text;
        const QVariant* m_variant;
    };
};

class Database;

namespace detail {
// A prepared statement kept by its connection for reuse; busy while a Statement or helper runs it.
struct PreparedQuery;
struct Shape;
class StatementCache;
struct SideChecks;
} // namespace detail

// A statement prepared once and run many times with new values. It must not outlive its Database.
// It borrows the connection's cached statement of the same text (or prepares its own when that one
// is running), and resets it when done, so no read lock or cursor stays behind.
class ReadOnlyQuery;

class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(const QString& name, const QVariant& value);
    Statement& bind(const Params& params);
    // The value of the position-th "?" mark (from 0), for statements of hundreds of marks; a
    // statement marked so is bound in full at every run.
    Statement& bindAt(int position, const QVariant& value);
    void exec();
    bool next();
    Row row() const;
    QVariant value(const QString& name) const;
    int rowsAffected() const;
    QVariant lastInsertId() const;
    void finish();

private:
    friend class Database;
    friend class ReadOnlyQuery; // the result columns' origins on SQLite
    // A row helper's statement, kept by its shape (table and fields) rather than its text.
    Statement(Database& db, detail::PreparedQuery* shaped);
    // A statement of its own, prepared apart from the cache (Database::executeCopy).
    Statement(Database& db, std::unique_ptr<detail::PreparedQuery> own);
    void borrow();
    // For the row helpers, which bind every mark at every run: nothing to keep track of.
    void bindMark(int position, const QVariant& value);
    Database& m_db;
    detail::PreparedQuery* m_q = nullptr;
    std::unique_ptr<detail::PreparedQuery> m_own; // when the cached one was busy
};

class RecordLock;
class LockHolder;
void abandonOpenTransactions();
namespace detail
{
class Connection;
class Engine;
class SqliteEngine;
class ServerEngine;
} // namespace detail

// A store of the fields a user changed that was refused because the record no longer holds what this
// workstation read for them (Database::updateAsRead): nothing of the store was written. 3260 when
// another workstation changed one of those fields since it was read, 3167 when the record is gone.
class ChangedElsewhere : public Error
{
public:
    struct Field {
        QString name; // as the table names it
        QVariant now; // what the record holds now
    };
    static constexpr int kDeleted = 3167;
    ChangedElsewhere(const QString& table, std::vector<Field> fields);
    static ChangedElsewhere deleted(const QString& table);
    bool gone() const { return number() == kDeleted; }
    // The title of the box that tells it.
    static QString title() { return QStringLiteral("Changed at Another Workstation"); }
    const QString& table() const { return m_table; }
    const std::vector<Field>& fields() const { return m_fields; }
    // The refusal in the user's words: that another workstation changed (or deleted) `record` ("this
    // customer") after it was read here, so nothing was stored, and each field changed there by the
    // window's name for it (boxName) with what it holds now (shown, or the value as text), then what
    // to do. The description is the same with the table's own names.
    QString told(const QString& record, const std::function<QString(const QString& field)>& boxName,
                 const std::function<QString(const QString& field, const QVariant& now)>& shown = {}) const;

private:
    ChangedElsewhere(int number, const QString& table, std::vector<Field> fields);
    QString m_table;
    std::vector<Field> m_fields;
};

enum class OpenMode { Shared, Exclusive };
enum class LockMode { Shared, Exclusive };

// A side database kept open for a Database's side writes while it lives (Database::keepSideOpen). It
// must go before that Database.
class SideHold {
public:
    SideHold() = default;
    SideHold(SideHold&& o) noexcept { *this = std::move(o); }
    SideHold& operator=(SideHold&& o) noexcept;
    ~SideHold() { release(); }
    void release();

private:
    friend class Database;
    SideHold(Database* db, QString side) : m_db(db), m_side(std::move(side)) {}
    Database* m_db = nullptr;
    QString m_side; // lower-case file name
};

class Database {
public:
    // Opens an existing database. Failures: 3044 invalid path, 3024 not found, 3343 not a database,
    // 3045 sole use held by another, 3262 sole use impossible (others have it open).
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Shared);
    // Runs a step while holding sole use of the database at path (failures of open as above), so
    // nobody can come in between; sole use ends when the step returns or throws.
    static void withSoleUse(const QString& path, const std::function<void()>& step);
    // Creates a new empty database; refuses an existing file (3204). In a folder whose databases are on
    // a server, its schema there; refuses one that exists, and for the main database a server database
    // that holds anything already (3204); 3024 when the server cannot be reached.
    static std::unique_ptr<Database> create(const QString& path);
    // A database that stays a file even in a folder whose databases are on a server: a file that other
    // programs read (the route devices' update database). Failures as open() and create().
    static std::unique_ptr<Database> openFile(const QString& path, OpenMode mode = OpenMode::Shared);
    static std::unique_ptr<Database> createFile(const QString& path);
    // The same for a database file in a sub-folder of a shared folder (the conversion files in the data
    // folder's tavistrel/): the file, its lock file and the name the engine opens are walked from
    // `root`, so a sub-folder that is a link leading out of it is refused (52) rather than followed.
    static std::unique_ptr<Database> openFileIn(const QString& root, const QString& path,
                                                OpenMode mode = OpenMode::Shared);
    static std::unique_ptr<Database> createFileIn(const QString& root, const QString& path);
    // A database file of the outside world (another company's, a supplier's) that is only read: one
    // state of it, the data as its program last committed it, taken whole into a copy in a folder of
    // this run, which the returned Database reads and which goes with it. The file's bytes are copied in
    // large steps under the engine's read lock (a crashed writer's journal, or a log delivered without
    // its index, with them, and finished in the copy); while its program has it open with its log,
    // through the engine's read of file and log. The file itself is never written and nothing is left
    // beside it; a writer waits at most while the copy is taken. Writes and locks are refused. Failures
    // as openFile(), naming the file and saying what to do; 61 when the temporary folder has no room.
    static std::unique_ptr<Database> openFileToRead(const QString& path);
    // Runs read over another program's database file as it stands, under the engine's own read lock:
    // all that read reads is one state the file held, whatever its journal mode, and nothing is left
    // beside the file; a writer waits at most while read runs. When a writer came in while the file
    // was read without its log, read runs once more through the log: it must only read. A crashed
    // writer's journal, or a log without its index, is read through a private copy of the file with it,
    // as last committed. Failures as openFile() and openFileToRead(); 3260 when a writer holds the file
    // for longer than the busy timeout.
    static void readFile(const QString& path, const std::function<void(Database&)>& read);
    // A file this run made and nobody else writes (a copy in its run folder): read only, without locks
    // and without the log files of a read, as the file stands. Failures as openFile().
    static std::unique_ptr<Database> openPrivateCopy(const QString& path);
    // Takes away again what create() made when filling it failed: on a server its schema (the SQLite
    // file is left to whoever made its folder, as kestrix-init does). Only for a Database from create().
    void discardCreated();
    // Whether the database at path is there: its file, or its schema on the folder's server (3024 with
    // the server's reason when the server cannot be reached).
    static bool exists(const QString& path);
    // The database file names of a folder in lower case ("kestrix.mdb", "qb_bills.mdb"): its .mdb files
    // and, with a connection file, the schemas on its server. 3024 when the server cannot be reached.
    static QStringList databasesIn(const QString& folder);
    // Compaction in place under sole use: VACUUM on SQLite, VACUUM (ANALYZE) on a server.
    static void compact(const QString& path);
    // Repair: on SQLite the indexes are rebuilt and the file checked (3343 when it stays damaged); a
    // server repairs its own storage, so there it is refused (3000) with a message saying so.
    static void repair(const QString& path);
    // The same repair of a database file opened for sole use (openFile).
    void repairHere();
    // Compaction into a new file that then takes the database's place, under sole use for the whole
    // step (3262 while another has it open). The work file must not exist (3204): one left behind by
    // an earlier run that was stopped is never taken for a finished copy. The database itself stays in place
    // until the compacted copy, written and synced, is renamed over it in one step, so a run stopped
    // at any point leaves a whole database. A table of an older database whose columns lack their
    // checks (columnChecks) is made again with them in the copy. beforeSwap runs once the copy is
    // complete (a seam for tests that stop the run there). On a server, whose storage is no file, this
    // is compact().
    static void compactInto(const QString& path, const QString& workFile,
                            const std::function<void()>& beforeSwap = {});
    // The database at path is kept under keptPath and replacement takes its place, under sole use of
    // both (3262 while another has either open; 3204 when keptPath is taken). Files: the database is
    // linked to keptPath and the replacement renamed over it in one step, so there is a database at
    // path all along. On a server the two schemas are renamed in one transaction.
    static void replaceDatabase(const QString& path, const QString& replacement, const QString& keptPath);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    // Something that must last while this database is open, let go after its connection (the
    // temporary folder of a copy that this database reads).
    void holdWhileOpen(std::shared_ptr<void> hold) { m_hold = std::move(hold); }
    bool exclusive() const { return m_mode == OpenMode::Exclusive; }
    bool onServer() const { return m_server.has_value(); }
    QSqlDatabase& connection();

    int execute(const QString& sql, const Params& params = {});
    std::vector<Row> rows(const QString& sql, const Params& params = {});
    std::optional<Row> first(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    // A condition "column matches the bound LIKE pattern `param` (with "\\" as its escape character),
    // without regard to case", in this engine's SQL: the server's case-blind text takes no LIKE itself.
    QString likeCondition(const QString& column, const QString& param) const;
    // The sort keys of an ORDER BY on the column that both engines order alike: Nulls first, a text
    // by the bytes of its characters (letter case and punctuation as SQLite orders them).
    QString orderedAlike(const QString& column, FieldType type) const;

    // Row operations on a table by name; the names come from code, never from input. update and
    // remove refuse an empty key (5) rather than act on every row.
    void insert(const QString& table, const Row& values);
    // The same for a table with a counter field: returns the value the counter gave the new row, as
    // this connection made it (a highest-key read would see rows other workstations add meanwhile).
    long long insertCounted(const QString& table, const Row& values);
    // The same for a row the code makes many times over from its own fields: the values in the order
    // of the names, one for each, bound straight where the engine can.
    void insertValues(const QString& table, const RowNames& names, const FieldValue* values);
    // Many rows of the same fields at once: on a server they go as one copy, which it takes far faster
    // than a statement per row; on SQLite one prepared statement runs per row. leaveRunning: the server
    // works through the copy while the program goes on; the next command on the connection takes its
    // outcome first (a refusal is thrown there), a rollback forgets it.
    void insertMany(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows,
                    bool leaveRunning = false);
    int update(const QString& table, const Row& key, const Row& values);
    // Fields of many rows found by one key field, set a few hundred rows to a statement: each of rows
    // holds the key's value, then the fields' values in order, each column of one type throughout. A
    // key no row has changes nothing; of a key given twice the last row counts. Values are held to
    // their fields as update() holds them. A row that holds every value already is not written (texts
    // compared as written, case and all).
    void updateMany(const QString& table, const QString& keyField, const QStringList& fields,
                    const std::vector<QVariantList>& rows);
    // The same for rows found by several key fields (an order's line by its order and line number):
    // each of rows holds the keys' values in keyFields' order, then the fields' values.
    void updateMany(const QString& table, const QStringList& keyFields, const QStringList& fields,
                    const std::vector<QVariantList>& rows);
    int remove(const QString& table, const Row& key);
    // A store of the fields a user changed in a record read earlier: writes values into the row of key
    // only while that row still holds, in each field of values that asRead names, exactly what asRead
    // says was read for it (Null as Null; a text changed only in case counts as changed), in one
    // statement, so no other workstation's change to one of those fields is taken back unseen. A field
    // asRead does not name (a stamp of the change) is written whatever the row holds. Fields changed
    // by others that values leaves alone stay as they are. Refused with ChangedElsewhere, writing
    // nothing: 3260 naming the fields another workstation changed since, 3167 when the row is gone.
    void updateAsRead(const QString& table, const Row& key, const Row& asRead, const Row& values);
    // Before a job reads a table a few keys at a time: a server samples the fields it selects by
    // again. A table that filled up since the server last looked (a day's orders) is otherwise planned
    // as the near-empty table it was, and every read by key goes through all of it, the job taking the
    // square of its size. A table another is sampling just then is left to that one. Nothing on SQLite,
    // whose plans keep to the indexes whatever the table holds.
    void refreshStatistics(const QString& table, const QStringList& fields);

    // Definitions. Names are reported exactly as created.
    QStringList tables();
    bool hasTable(const QString& exactName);
    std::vector<FieldDef> fields(const QString& table); // 3078 when the table is missing
    std::vector<IndexDef> indexes(const QString& table);
    void createTable(const TableDef& def);
    // 3191 when it exists. A counter (the table's key) numbers the rows already there in their order.
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);

    // Holds (table, key) for this connection until the lock is destroyed. 3260 when another holds it.
    // The lock keeps the lock file open by itself, so it stays valid (and keeps this workstation in
    // the database) even when the Database is closed before it.
    RecordLock lockRecord(const QString& table, const QString& key);
    // Holds a whole table as the program's own windows and jobs agree to (the engine knows nothing of
    // it), by the same means as a record lock: windows that keep the table's records open hold it
    // shared, any number at once; a job that must have the table to itself holds it alone. Without
    // waiting: 3045 when another holds it alone, 3262 when it cannot be had alone (a holder of this
    // connection counts as much as another workstation).
    RecordLock lockTable(const QString& table, LockMode mode);

    // A consistent copy of this database into a file, taken while other workstations go on writing
    // (one read transaction sees the database as of its start). An existing target is refused (3204),
    // or with replace taken over as a whole: the copy is made beside it and renamed over it once
    // complete, so a failed copy leaves the old one. 76 when the target's folder is missing, 70 when
    // it cannot take the file. A database on a server is no file to copy: 3000, saying so.
    void copyInto(const QString& target, bool replace = false);

    // Joins a side database (a file of the same folder, or a schema on the same server) to this
    // connection, so that one statement reads both; its tables are then named "<alias>.<Table>" in
    // SQL. Returns the alias. 3024 when the side database is not there. Outside a transaction. For
    // reading only: on SQLite the two files would commit one after the other (a stop between them
    // splits the work), so the file is joined read-only and a write through it is refused (3000); a
    // job writes side rows through sideInsert, sideUpdate and sideReplaceAll.
    QString attach(const QString& sidePath);
    void detach(const QString& alias);
    // Every row of a table of an attached side database into the table of the same name here, field
    // by field (names from code); gives the rows copied. On a server a counter field then goes on after
    // the highest value copied.
    int copyRowsFrom(const QString& alias, const QString& table, const QStringList& fields);
    // The same, where the caller has looked at every value of the fields keptAsIs (lower-case names)
    // and found each one its field here stores as it is (storedAsIs, db/held_rows.h).
    int copyRowsFrom(const QString& alias, const QString& table, const QStringList& fields,
                     const QSet<QString>& keptAsIs);
    // A statement that writes the values of another table's columns (INSERT ... SELECT, UPDATE ...
    // FROM), where the caller has looked at every value written into the fields keptAsIs (lower-case
    // names) and found each one its field stores as it is: SQLite need not make them so again (a
    // Currency to four places, a whole number for a whole-number field). Gives the rows changed.
    // amounts, when given: the only fields written that may need rounding, all Currency fields.
    int executeCopy(const QString& sql, const QSet<QString>& keptAsIs,
                    const QSet<QString>* amounts = nullptr);

    // Rows of a side database written with a job of this one. On a server the row goes straight into
    // the side schema, inside the job's transaction. On SQLite a transaction over two files commits
    // file by file, so the row waits in this database's outbox, written inside the job's transaction,
    // and goes into the side file once that has committed: the job calls applyOutbox() after its
    // commit (and tells what failed); whatever a stopped process left, the next open applies. The side database is a file
    // of this database's folder (its schema on a server); the table and field names come from code.
    void sideInsert(const QString& sidePath, const QString& table, const Row& values);
    // Rows for one side table, each as sideInsert takes it; on a server the rows of the same fields go
    // as one copy into the side schema rather than a statement each.
    void sideInsertMany(const QString& sidePath, const QString& table, const std::vector<Row>& rows);
    // The same for an update of the side rows that match key (never empty: 5); it goes into the side
    // file with the inserts of its transaction, in the order written.
    void sideUpdate(const QString& sidePath, const QString& table, const Row& key, const Row& values);
    // A table of one row (a last-run record): its rows give way to this one, with the job.
    void sideReplaceAll(const QString& sidePath, const QString& table, const Row& values);
    // Side writes are checked when they are made, before the job can commit: the side database must be
    // there (3024) with the table (3078) and every field named (3265); a row must not take a unique
    // key that the side table, or an earlier row of the same job, holds with other values (3022; an
    // exact copy is let through, as applying it changes nothing); and no rows of an earlier job may
    // still wait for that side database (3000), so nothing is read from it or added to it out of
    // order. The same waiting check on its own, for a job that reads the side database first:
    void checkSideWaiting(const QString& sidePath);
    // Keeps one connection to the side database open while the hold lives, for the checks of the side
    // writes and for applying them: a job that commits its side rows many times over (a transaction a
    // bill) would otherwise open the side file, and read its definitions, twice a commit. Nothing on a
    // server. 3024 when the side database is not there.
    [[nodiscard]] SideHold keepSideOpen(const QString& sidePath);
    // The file a job has read, to delete once the running transaction has committed (at once outside
    // one); a rollback keeps it. applyOutbox takes its name away through the folder walked from its
    // root, only while the name still leads to the file read (files::removeFileRead): a sub-folder
    // exchanged for a link, or another file put at the name since, is left and reported as a failure.
    void deleteAfterCommit(const files::FileRead& file);
    struct OutboxFailure {
        QString target; // the side database or the file
        bool file = false;
        Error error;
    };
    // Applies every committed entry of the outbox: each batch goes into its side file once (the file
    // keeps the batches it has taken, so a batch applied again changes nothing), files are deleted.
    // A batch that cannot be applied now stays for a later call; a file that cannot be deleted (or
    // whose name leads elsewhere by now) is reported and forgotten. Outside a transaction only; every
    // open of a database runs it first. An entry of an earlier version names its file by path alone:
    // only a regular file at that name goes, reached from this database's folder (following no link
    // out of it) when the path lies beneath it, else from its own folder.
    std::vector<OutboxFailure> applyOutbox();
    // After a job's commit: applies the outbox, and when side rows still wait because a side database
    // cannot take them now, throws (that failure's number) saying that the work is saved, what waits
    // for which file and why, and that it is kept: a job is not done while its side rows wait.
    void finishSideWrites();
    // Applies the outbox and describes what still waits for side databases, with the reason of each
    // (the first failure's number); nothing when nothing waits. lead opens the text. At every start-up
    // the program shows it.
    std::optional<Error> sideWritesWaiting(const QString& lead);

    // How long a statement waits for another connection's write lock before failing with 3260.
    void setBusyTimeout(int milliseconds);

    // Transactions; use Transaction rather than these.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Rolled back from outside (abandonOpenTransactions): every statement and the commit are refused
    // until the transaction's objects have let go of it.
    bool abandoned() const { return m_abandoned; }

    // dbPath names the file in the 3343 message of a damaged database.
    static Error mapError(const QSqlError& error, const QString& context = {}, const QString& dbPath = {});
    // A name for SQL text. Lower case: a server keeps names as they are folded there (unquoted names
    // fold to lower case), and SQLite matches names without regard to case anyway.
    static QString quoteName(const QString& name);
    // A value as SQL text, where no bound value can stand (a column default, a check): Null, a number,
    // True as -1, or a quoted text.
    static QString literal(const QVariant& v);
    // The column type of a field on SQLite, or on the server.
    static QString declaredType(const FieldDef& f, bool server = false);
    // What the column holds beyond its type, written after it: a field of the table's primary key takes
    // no Null, and on SQLite a number, date or Yes/No field no value of another type and a whole number
    // or Currency field nothing outside its range (the server's types hold these). Named checks
    // (checkName), so a refusal names table and field: 3058 for a Null key, 3464 for a value of another
    // type, 3349 for one outside the range.
    static QString columnChecks(const QString& table, const FieldDef& f, bool key, bool server = false);
    // The same as (quoted name, condition) pairs.
    static std::vector<std::pair<QString, QString>> columnCheckList(const QString& table, const FieldDef& f,
                                                                    bool key, bool server = false);
    // kind: 'n' a Null key, 't' the type, 'd' a date's calendar day, 'r' the range.
    static QString checkName(char kind, const QString& table, const QString& field);

    // Prepared statements kept for reuse, most recently used first; the oldest idle ones go beyond this.
    static constexpr int statementCacheSize = 256;
    int cachedStatements() const;

private:
    friend class Statement;
    friend class detail::Engine;
    friend class detail::SqliteEngine;
    friend class detail::ServerEngine;
    friend class ReadOnlyQuery; // a connection of its own to the same server
    friend void abandonOpenTransactions();
    Database(const QString& path, OpenMode mode);
    // How a connection reads its file: to write; to read only, with the engine's locks (another
    // program's file); or as a file that cannot change while it is open, without locks or log.
    enum class Access { Write, Read, Unchanging };
    void openConnection(Access access = Access::Write);
    void addFieldByRebuild(const QString& table, const FieldDef& field);
    void openOnServer(const ServerConnection& server, const QString& schema, bool creating);
    void forgetStatements();
    int runShaped(char kind, const QString& schema, const QString& table, const Row* values, const Row* key);
    // The row helpers' statement of that shape, prepared at its first call (sql holds its text then);
    // nothing when it is not kept (sql holds the text to run).
    detail::Shape* shapeFor(char kind, const QString& schema, const QString& table, const Row* values,
                            const Row* key, quint64 nulls, QString& sql);
    int runDirect(const QString& sql); // text the server cannot prepare (definitions, transactions)
    QString qualified(const QString& table);
    long long recordKey(const QString& table, const QString& key) const;
    bool onSession(const std::function<bool()>& take);

    std::shared_ptr<void> m_hold; // first, so that it goes last
    QString m_path;
    OpenMode m_mode;
    std::optional<ServerConnection> m_server;
    // What SQLite and a server do differently, for this database's engine.
    const detail::Engine* m_engine = nullptr;
    QString m_schema; // on a server
    QString m_root;   // the shared folder its file was walked from; "": its own folder, as named
    std::shared_ptr<detail::Connection> m_conn;
    std::unique_ptr<detail::StatementCache> m_cache;
    std::shared_ptr<LockHolder> m_locks;
    void insertInto(const QString& schema, const QString& table, const Row& values);
    int updateIn(const QString& schema, const QString& table, const Row& key, const Row& values);
    bool hasOutbox();
    void addToOutbox(const QString& kind, const QString& side, const QString& target, const QString& payload);
    // Deletes the file of one file entry of the outbox; the failure to report, if any.
    std::optional<Error> deleteEntryFile(const QString& target, const QString& payload) const;
    void applyOutboxBatch(const QString& batch, const QString& side, std::vector<OutboxFailure>& failures);
    void checkSideWrite(const QString& sidePath, const QString& table, const Row* key, const Row& values,
                        bool insert);
    void findSideTable(const QString& sidePath, const QString& table); // for checkSideWrite
    std::unique_ptr<detail::SideChecks> m_sideChecks; // of the running transaction
    friend class SideHold;
    // Side databases kept open (keepSideOpen), by lower-case file name, with their holds.
    std::map<QString, std::pair<std::shared_ptr<Database>, int>> m_keptSides;
    std::shared_ptr<Database> keptSide(const QString& side) const;
    void runAfterCommit();

    int m_depth = 0;
    bool m_created = false;
    bool m_abandoned = false;
    // On a server: the session of the open transaction ended, so the transaction is gone; its
    // statements are refused until it is rolled back, and the next one after opens a new session.
    bool m_sessionLost = false;
    // On a server: what the session the server ended held that another could take meanwhile (sole
    // use, record locks). Its statements are refused until it is opened again, or until the lost
    // record locks' owners have let them go.
    enum class HeldLost : char { Nothing, SoleUse, Records };
    HeldLost m_heldLost = HeldLost::Nothing;
    std::optional<int> m_lockTimeout;  // set by setBusyTimeout, set again on a new session
    std::optional<bool> m_outboxReady; // whether the outbox table is there, once looked at
    QString m_outboxBatch;              // of the running transaction
};

// On a server, when the role the program signs on as is a superuser or a member of one of the roles
// that reach the server's files, programs or other connections (pg_read_server_files,
// pg_write_server_files, pg_execute_server_program, pg_signal_backend), or can become one (a member of
// a superuser role; a role that may create roles, or a member of one, can grant itself those): the
// warning that names it and what it is. Nothing on SQLite and for any other role.
std::optional<QString> serverRoleWarning(Database& db);

// The tables the data layer keeps for itself in a database, the program's and never a site's: the
// outbox of side writes and, in a side database, the batches it has taken. Their definition by name
// (any letter case); none for every other name.
std::optional<TableDef> dataLayerTable(const QString& name);

// Tests: called with the side database or file just before the outbox writes into it (to stop a
// process there).
void setOutboxSeam(std::function<void(const QString& target)> seam);

// The write transactions this process has open, on any database. While one is open no window or
// message box may be shown: on SQLite it holds every other workstation's writes.
int openWriteTransactions();
// The databases that have one, for a message naming them.
QStringList openWriteTransactionPaths();
// Rolls every open write transaction back at once (a window is about to be shown regardless); each is
// then refused (3000, saying so) until its Transaction objects have gone.
void abandonOpenTransactions();

// What holds sole use of a database and its record locks: the lock file beside an SQLite file (byte 0
// shared or exclusive, one byte per record lock), or the server session of the connection (advisory
// locks). Shared by the Database and its record locks; let go when the last of them goes.
class LockHolder
{
public:
    virtual ~LockHolder() = default;
    bool holds(long long key) const { return m_held.count(key) != 0; }
    // Takes the record lock key without waiting; false when another (or this holder) has it.
    bool tryHold(long long key);
    // Takes key shared without waiting; false when another holds it alone, or this holder does. Shared
    // holds of one key here share one lock, which goes with the last of them.
    bool tryHoldShared(long long key);
    void release(long long key);
    bool holdsAlone() const { return !m_held.empty(); }
    // After the session that held them ended (a server restarted): every lock held alone is lost, since
    // another may have taken it, written and let go meanwhile. Each is still counted until its owner
    // lets go.
    void loseHeld();
    bool anyLost() const { return !m_lost.empty(); }
    // Then, on the new session: takes every shared hold again (a window's hold of a table it shows,
    // whose store checks what it read); gives back those another holds alone now, which are held no
    // more.
    std::vector<long long> retakeShared();

protected:
    virtual bool lock(long long key, bool shared) = 0;
    virtual void unlock(long long key, bool shared) = 0;

private:
    std::set<long long> m_held;
    std::map<long long, int> m_shared; // key, holds
    std::map<long long, int> m_lost;   // key, holds its owners have not let go yet
};

class RecordLock {
public:
    RecordLock() = default;
    RecordLock(RecordLock&& o) noexcept { *this = std::move(o); }
    RecordLock& operator=(RecordLock&& o) noexcept;
    ~RecordLock() { release(); }
    void release();
    bool held() const { return m_holder != nullptr; }

private:
    friend class Database;
    RecordLock(std::shared_ptr<LockHolder> holder, long long key) : m_holder(std::move(holder)), m_key(key) {}
    std::shared_ptr<LockHolder> m_holder;
    long long m_key = 0;
};

// Begins on construction (BEGIN IMMEDIATE on SQLite, BEGIN on a server, or a savepoint when nested);
// rolls back unless committed. On a server a failed statement spoils the transaction it is in: a step
// that goes on after a failure it expects runs that statement in a nested Transaction.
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
    // At once rather than when it goes (before a box that tells why).
    void rollback()
    {
        if (m_done) return;
        m_done = true;
        m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace kx::db
