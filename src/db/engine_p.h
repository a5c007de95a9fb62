#pragma once

// What SQLite and a PostgreSQL server do differently, behind one face. A Database holds the engine of
// its connection and asks it wherever the two part: the SQL of types, defaults, checks and indexes,
// reading definitions back, failures, locks, compaction and copies, side databases. The engines keep
// no state of their own: what they work on is the Database they are given.

#include "db/connection_p.h"
#include "db/db.h"
#include "db/statements_p.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QVarLengthArray>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kx::db::detail
{

// What the checks of a copy of rows tell of the values it copies (Engine::copyHoldsChecks), by
// lower-case field name: whole, the copied whole-number fields held to the check that each value is a
// whole number (which the whole-number rounding leaves as they are); amounts, the copied Currency
// fields, when those are the only fields of the copy that may need rounding (every other copied field
// of a type the rounding looks at is in whole).
struct CopyProof {
    QSet<QString> whole;
    std::optional<QSet<QString>> amounts;
};

class Engine
{
public:
    virtual ~Engine() = default;

    // Statements. prepare: on db's connection, refused as mapError says. runsDirect: a text the
    // engine cannot prepare, run as plain text without values.
    virtual std::unique_ptr<PreparedQuery> prepare(Database& db, const QString& sql) const = 0;
    virtual bool runsDirect(const QString& sql) const = 0;
    // A row helper's statement run with its marks bound straight from the rows given, where the engine
    // can; nothing where it runs as any other statement.
    virtual std::optional<int> runShapeInPlace(Database& db, Shape& shape,
                                               QVarLengthArray<const QVariant*, 64>& marks) const = 0;
    // An insert of values the code gives apart (Database::insertValues), one for each of the shape's
    // fields, bound straight where the engine can; false where it runs as any other statement.
    virtual bool runValuesInPlace(Database& db, Shape& shape, const FieldValue* values) const = 0;
    // into and names: the table's and the fields' names as written in a statement. leaveRunning: the
    // engine may go on before the rows are in (Database::insertMany).
    virtual void insertMany(Database& db, const QString& table, const QString& into, const QString& names,
                            const QStringList& fields, const std::vector<QVariantList>& rows,
                            bool leaveRunning) const = 0;
    // After rows with their counter values were copied in: the counter goes on after the highest.
    virtual void afterRowsCopied(Database& db, const QString& table, const QString& into) const = 0;
    // Whether a copy of those fields of the table from the attached side database (Database::
    // copyRowsFrom) may run with the engine's column checks off: the rows it writes cannot break them.
    // proof: given what the checks tell of the copied values, when true.
    virtual bool copyHoldsChecks(Database& db, const QString& alias, const QString& table,
                                 const QStringList& fields, CopyProof& proof) const = 0;
    // A statement prepared apart from the cache that leaves the values written into the fields
    // keptAsIs as they are (Database::executeCopy); amounts, when given: the only fields it writes
    // that may need rounding, all of them Currency fields.
    virtual std::unique_ptr<PreparedQuery> prepareKeeping(Database& db, const QString& sql,
                                                          const QSet<QString>&, const QSet<QString>*) const
    {
        return prepare(db, sql);
    }
    virtual QString beginText() const = 0;
    virtual void setBusyTimeout(Database& db, int milliseconds) const = 0;
    virtual QString likeCondition(const QString& column, const QString& param) const = 0;
    // A text column as both engines order it: by the bytes of its characters.
    virtual QString inByteOrder(const QString& column) const = 0;
    // A condition "column still holds exactly the value bound to mark" (Null when that is Null), for a
    // store that writes only while a record holds what was read: a text differing only in case counts
    // as another value there, though the columns otherwise compare without regard to case.
    virtual QString stillHolds(const QString& column, FieldType type, const QString& mark) const = 0;
    virtual Error mapError(const QSqlError& error, const QString& context, const QString& dbPath) const = 0;

    // Definitions.
    virtual QString declaredType(const FieldDef& f) const = 0;
    // The checks beyond the key's, which the caller has added.
    virtual void
    addColumnChecks(const QString& column, const FieldDef& f,
                    const std::function<void(char kind, const QString& condition)>& add) const = 0;
    virtual QString columnName(const QString& name) const = 0;
    virtual QStringList tables(Database& db) const = 0;
    virtual std::vector<FieldDef> fields(Database& db, const QString& table) const = 0;
    virtual std::vector<IndexDef> indexes(Database& db, const QString& table) const = 0;
    virtual void createTable(Database& db, const TableDef& def, const QStringList& columns) const = 0;
    virtual void addField(Database& db, const QString& table, const FieldDef& field) const = 0;
    virtual void createIndex(Database& db, const QString& table, const IndexDef& index) const = 0;
    // The statement that made the table, where the engine keeps one (the write helpers see from it
    // which checks its columns hold themselves).
    virtual QString tableDefinition(Database& db, const QString& table) const = 0;
    virtual bool hasOutboxTable(Database& db) const = 0;

    // Locks: the key of a record lock from its offset in the lock file.
    virtual long long recordKey(const Database& db, long long offset) const = 0;

    // The database as a whole.
    virtual void discardCreated(Database& db) const = 0;
    virtual void compact(Database& db) const = 0;
    virtual void refreshStatistics(Database& db, const QString& table, const QStringList& fields) const = 0;
    virtual void repair(Database& db) const = 0;
    virtual void copyInto(Database& db, const QString& requested, bool replace) const = 0;
    virtual void compactInto(std::unique_ptr<Database> db, const QString& path, const QString& workFile,
                             const std::function<void()>& beforeSwap) const = 0;
    virtual void replaceDatabase(std::unique_ptr<Database> db, std::unique_ptr<Database> other,
                                 const QString& path, const QString& replacement,
                                 const QString& keptPath) const = 0;

    // Side databases: joined for reading, and written with a job of the main one.
    virtual QString attach(Database& db, const QString& sidePath) const = 0;
    virtual void detach(Database& db, const QString& alias) const = 0;
    virtual void checkSideWaiting(Database& db, const QString& sidePath) const = 0;
    // One more hold on a connection to the side database kept open for db's side writes, opened at the
    // first; false where side writes need none.
    virtual bool keepSideOpen(Database& db, const QString& sidePath) const = 0;
    virtual void sideInsert(Database& db, const QString& sidePath, const QString& table,
                            const Row& values) const = 0;
    virtual void sideInsertMany(Database& db, const QString& sidePath, const QString& table,
                                const std::vector<Row>& rows) const
    {
        for (const Row& row : rows)
            sideInsert(db, sidePath, table, row);
    }
    virtual void sideUpdate(Database& db, const QString& sidePath, const QString& table, const Row& key,
                            const Row& values) const = 0;
    virtual void sideReplaceAll(Database& db, const QString& sidePath, const QString& table,
                                const Row& values) const = 0;

    static const Engine& of(const Database& db) { return *db.m_engine; }
    // The connection's prepared statements and what it learned of its tables.
    static StatementCache& cacheOf(Database& db) { return *db.m_cache; }
};

class SqliteEngine final : public Engine
{
public:
    std::unique_ptr<PreparedQuery> prepare(Database& db, const QString& sql) const override;
    bool runsDirect(const QString&) const override { return false; }
    std::optional<int> runShapeInPlace(Database& db, Shape& shape,
                                       QVarLengthArray<const QVariant*, 64>& marks) const override;
    bool runValuesInPlace(Database& db, Shape& shape, const FieldValue* values) const override;
    void insertMany(Database& db, const QString& table, const QString& into, const QString& names,
                    const QStringList& fields, const std::vector<QVariantList>& rows,
                    bool leaveRunning) const override;
    void afterRowsCopied(Database&, const QString&, const QString&) const override {}
    bool copyHoldsChecks(Database& db, const QString& alias, const QString& table, const QStringList& fields,
                         CopyProof& proof) const override;
    std::unique_ptr<PreparedQuery> prepareKeeping(Database& db, const QString& sql,
                                                  const QSet<QString>& keptAsIs,
                                                  const QSet<QString>* amounts) const override;
    std::unique_ptr<PreparedQuery> prepareWith(Database& db, const QString& sql,
                                               const QSet<QString>* keptAsIs,
                                               const QSet<QString>* amounts) const;
    QString beginText() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    void setBusyTimeout(Database& db, int milliseconds) const override;
    QString likeCondition(const QString& column, const QString& param) const override;
    QString inByteOrder(const QString& column) const override;
    QString stillHolds(const QString& column, FieldType type, const QString& mark) const override;
    Error mapError(const QSqlError& error, const QString& context, const QString& dbPath) const override;

    QString declaredType(const FieldDef& f) const override;
    void addColumnChecks(const QString& column, const FieldDef& f,
                         const std::function<void(char kind, const QString& condition)>& add) const override;
    // A date field's check that its value is a day of the calendar ("kxd:"), apart from its type check.
    static QString calendarDayCondition(const QString& column);
    QString columnName(const QString& name) const override { return exactName(name); }
    QStringList tables(Database& db) const override;
    std::vector<FieldDef> fields(Database& db, const QString& table) const override;
    std::vector<IndexDef> indexes(Database& db, const QString& table) const override;
    void createTable(Database& db, const TableDef& def, const QStringList& columns) const override;
    void addField(Database& db, const QString& table, const FieldDef& field) const override;
    void createIndex(Database& db, const QString& table, const IndexDef& index) const override;
    QString tableDefinition(Database& db, const QString& table) const override;
    bool hasOutboxTable(Database& db) const override;

    long long recordKey(const Database&, long long offset) const override { return offset; }

    void discardCreated(Database&) const override {}
    void compact(Database& db) const override;
    void refreshStatistics(Database&, const QString&, const QStringList&) const override {}
    void repair(Database& db) const override;
    void copyInto(Database& db, const QString& requested, bool replace) const override;
    void compactInto(std::unique_ptr<Database> db, const QString& path, const QString& workFile,
                     const std::function<void()>& beforeSwap) const override;
    void replaceDatabase(std::unique_ptr<Database> db, std::unique_ptr<Database> other, const QString& path,
                         const QString& replacement, const QString& keptPath) const override;

    QString attach(Database& db, const QString& sidePath) const override;
    void detach(Database& db, const QString& alias) const override;
    void checkSideWaiting(Database& db, const QString& sidePath) const override;
    bool keepSideOpen(Database& db, const QString& sidePath) const override;
    void sideInsert(Database& db, const QString& sidePath, const QString& table,
                    const Row& values) const override;
    void sideUpdate(Database& db, const QString& sidePath, const QString& table, const Row& key,
                    const Row& values) const override;
    void sideReplaceAll(Database& db, const QString& sidePath, const QString& table,
                        const Row& values) const override;
};

class ServerEngine final : public Engine
{
public:
    std::unique_ptr<PreparedQuery> prepare(Database& db, const QString& sql) const override;
    bool runsDirect(const QString& sql) const override { return !preparable(sql); }
    // Runs such a text as one statement, refused by the server when it holds more (Database::execute).
    static int runOne(Database& db, const QString& sql);
    // Before a statement: a session the server has ended is opened again outside a transaction, with
    // its shared use of the database, its shared table holds and its settings; inside one the transaction is lost and refused
    // (3024), and so is every statement of it until it is rolled back. A session that held the
    // database alone or held record locks is not opened again: its statements are refused (3024)
    // until the Database is opened again, or the lost locks' owners have let them go.
    static void keepSession(Database& db);
    // After a statement failed on a session that is gone: inside a transaction it is lost, as above;
    // outside one, with runAgain, the session is opened again and this returns for the statement to
    // run again; otherwise it throws (3024), saying what was and was not stored.
    static void sessionLost(Database& db, Lost lost, bool runAgain, const QString& reason);
    // The session opened again with its shared holds (3024 when the server cannot be reached or the
    // old session held what another could take meanwhile, 3045 when another has taken the database
    // alone meanwhile, 3260 when another holds alone a table this one held shared).
    static void reconnect(Database& db);
    // The server's sole use of the database taken for this session: shared, or alone.
    static void takeSoleUse(Database& db);
    // A copy's refusal (allSent: its last rows had gone), as its number and words; throws (3024) when
    // its session ended under it, saying what was not stored.
    static Error copyFailure(Database& db, const QString& state, const QString& text, bool allSent);
    // A copy left running ends before the connection's next command; its refusal is thrown then.
    static void settleCopy(Database& db);
    // Whether the session that ended held sole use or record locks (noted when first found).
    static bool heldLost(Database& db);
    static Error heldLostError(const Database& db, const QString& reason, const QString& stored);
    static Error lostError(Database& db, const QString& reason, bool inTransaction, Lost lost);
    // A statement's text prepared on the session of now (after keepSession).
    static void prepareOnSession(Database& db, PreparedQuery& q);
    std::optional<int> runShapeInPlace(Database&, Shape&,
                                       QVarLengthArray<const QVariant*, 64>&) const override
    {
        return std::nullopt;
    }
    bool runValuesInPlace(Database&, Shape&, const FieldValue*) const override { return false; }
    void insertMany(Database& db, const QString& table, const QString& into, const QString& names,
                    const QStringList& fields, const std::vector<QVariantList>& rows,
                    bool leaveRunning) const override;
    void afterRowsCopied(Database& db, const QString& table, const QString& into) const override;
    // The server's column types refuse what does not fit by themselves.
    bool copyHoldsChecks(Database&, const QString&, const QString&, const QStringList&,
                         CopyProof&) const override
    {
        return false;
    }
    QString beginText() const override { return QStringLiteral("BEGIN"); }
    void setBusyTimeout(Database& db, int milliseconds) const override;
    QString likeCondition(const QString& column, const QString& param) const override;
    QString inByteOrder(const QString& column) const override;
    QString stillHolds(const QString& column, FieldType type, const QString& mark) const override;
    Error mapError(const QSqlError& error, const QString& context, const QString& dbPath) const override;
    // Whether a failure came from a server (its SQLSTATE, or Qt's driver for it).
    static bool gave(const QSqlError& error);

    QString declaredType(const FieldDef& f) const override;
    void addColumnChecks(const QString& column, const FieldDef& f,
                         const std::function<void(char kind, const QString& condition)>& add) const override;
    // A date field's check that its value is a day of the calendar ("kxd:"), apart from its type check.
    static QString calendarDayCondition(const QString& column);
    QString columnName(const QString& name) const override { return Database::quoteName(name); }
    QStringList tables(Database& db) const override;
    std::vector<FieldDef> fields(Database& db, const QString& table) const override;
    // The same for a table named with its schema (a side database's), as a statement names it.
    static std::vector<FieldDef> fieldsOf(Database& db, const QString& qualifiedTable);
    std::vector<IndexDef> indexes(Database& db, const QString& table) const override;
    void createTable(Database& db, const TableDef& def, const QStringList& columns) const override;
    void addField(Database& db, const QString& table, const FieldDef& field) const override;
    void createIndex(Database& db, const QString& table, const IndexDef& index) const override;
    QString tableDefinition(Database&, const QString&) const override { return {}; }
    bool hasOutboxTable(Database& db) const override;

    long long recordKey(const Database& db, long long offset) const override;

    void discardCreated(Database& db) const override;
    // The schema of a database opened for sole use renamed, or dropped with all it holds (put_in_place.h).
    static void renameSchema(Database& db, const QString& to);
    static void dropSchema(Database& db);
    void compact(Database& db) const override;
    void refreshStatistics(Database& db, const QString& table, const QStringList& fields) const override;
    void repair(Database& db) const override;
    void copyInto(Database& db, const QString& requested, bool replace) const override;
    void compactInto(std::unique_ptr<Database> db, const QString& path, const QString& workFile,
                     const std::function<void()>& beforeSwap) const override;
    void replaceDatabase(std::unique_ptr<Database> db, std::unique_ptr<Database> other, const QString& path,
                         const QString& replacement, const QString& keptPath) const override;

    QString attach(Database& db, const QString& sidePath) const override;
    void detach(Database&, const QString&) const override {}
    void checkSideWaiting(Database&, const QString&) const override {}
    bool keepSideOpen(Database&, const QString&) const override { return false; }
    void sideInsert(Database& db, const QString& sidePath, const QString& table,
                    const Row& values) const override;
    void sideInsertMany(Database& db, const QString& sidePath, const QString& table,
                        const std::vector<Row>& rows) const override;
    void sideUpdate(Database& db, const QString& sidePath, const QString& table, const Row& key,
                    const Row& values) const override;
    void sideReplaceAll(Database& db, const QString& sidePath, const QString& table,
                        const Row& values) const override;
};

// The stamp a default expression read back from either engine is.
Stamp stampOf(const QString& expression);

const Engine& sqliteEngine();
const Engine& serverEngine();
inline const Engine& engineFor(bool server)
{
    return server ? serverEngine() : sqliteEngine();
}

// In an SQLite table's definition: the table was made again around rows that its column checks were
// not run on, and some break them (SqliteEngine::copyHoldsChecks trusts no such table).
inline constexpr const char* kRowsNotHeld = "/* kx: rows not held to the checks */";
// The column checks of an SQLite table's definition, by lower-case field name and kind ("c_numbern"),
// with their conditions as written; nothing where the definition holds a check that is not one of a
// column's own (a field's rule, a check without a name) or says its rows were not held to them.
std::optional<QHash<QString, QString>> columnCheckTexts(const QString& definition, const QString& table);
// Whether a row of `from` (a table's name or a SELECT in parentheses) breaks one of the conditions,
// as a check would refuse it (a condition that comes out Null holds).
bool anyRowBreaks(Database& db, const QString& from, const QStringList& conditions);

// Runs `run` on an SQLite connection with its column checks off (a copy of rows already held to them,
// a column whose default was tested alone), and on again whatever `run` ends in.
void runWithChecksIgnored(Database& db, const std::function<void()>& run);

} // namespace kx::db::detail
