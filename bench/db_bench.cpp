// The database layer against the engine's own C API, measured side by side in the same run: rows
// added in one transaction (a posting or an import) and lookups by an indexed key (every line of an
// order). Each benchmark reports microseconds per row for both and their ratio.
#include "instruction_count.h"
#include "db/db.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

// Both sides write and look up this many rows in an iteration. The lookups step through the keys
// with (i * 7919) % kRows, which visits each key exactly once only while the count shares no
// factor with the prime 7919.
constexpr int kRows = 2000;

using Clock = std::chrono::steady_clock;

// Runs f once and gives its wall time from a monotonic clock, so a change of the system time
// cannot bend a result. The std::function call is paid once for a whole batch and not per row. An
// exception from f passes through and no time is returned.
double secondsOf(const std::function<void()>& f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same rows for both sides, made before any timing.
struct Rows {
    std::vector<QString> names;
    // The C APIs take UTF-8, so the conversion is done here and stays out of the raw side's
    // timings. The raw statements bind pointers into these arrays, which must therefore outlive
    // the loops.
    std::vector<QByteArray> utf8Names;
    Rows()
    {
        for (int i = 0; i < kRows; ++i) {
            names.push_back(QStringLiteral("Customer number %1").arg(i));
            utf8Names.push_back(names.back().toUtf8());
        }
    }
};

// One definition serves both sides of both engines, so their tables have the same columns in the
// same order. The key on C_Number is what the lookups search by.
const kx::db::TableDef& customerTable()
{
    using kx::db::FieldType;
    static const kx::db::TableDef def{
        QStringLiteral("Customer"),
        {{QStringLiteral("C_Number"), FieldType::Long},
         {QStringLiteral("C_Name"), FieldType::Text, 50},
         {QStringLiteral("C_Salesman"), FieldType::Integer},
         {QStringLiteral("Credit_Limit"), FieldType::Currency},
         {QStringLiteral("C_Taxable"), FieldType::YesNo}},
        {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}};
    return def;
}

// Takes the total seconds of each side over all iterations and the rows one side handled. For
// example 0.010 s against 0.008 s over 2,000 rows gives 5 and 4 microseconds per row and a ratio
// of 1.25.
void report(benchmark::State& state, double ours, double raw, long long rows)
{
    state.counters["kx_us_per_row"] = ours * 1e6 / static_cast<double>(rows);
    state.counters["raw_us_per_row"] = raw * 1e6 / static_cast<double>(rows);
    state.counters["ratio"] = ours / raw;
}

// ---------------------------------------------------------------- SQLite

void check(int rc, sqlite3* db)
{
    // SQLITE_DONE and SQLITE_ROW are the normal answers of sqlite3_step, so the same test can wrap
    // a step as well as an exec or a prepare.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Owns one plain SQLite connection. Statements from prepare belong to the caller, who must
// finalize them before this object goes, because sqlite3_close refuses to close a connection that
// still has open statements.
struct RawSqlite {
    sqlite3* db = nullptr;
    explicit RawSqlite(const QString& path)
    {
        check(sqlite3_open(path.toUtf8().constData(), &db), db);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode this level lets a commit append to the log without waiting for a disk sync,
        // so the timed COMMIT is not ruled by the disk.
        exec("PRAGMA synchronous=NORMAL");
    }
    ~RawSqlite() { sqlite3_close(db); }
    void exec(const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
        return s;
    }
};

// The directory is declared first and so destroyed last, after both connections into it have gone.
struct SqlitePair {
    QTemporaryDir dir;
    Rows rows;
    std::unique_ptr<kx::db::Database> ours;
    std::unique_ptr<RawSqlite> raw;
    SqlitePair()
    {
        ours = kx::db::Database::create(dir.path() + QStringLiteral("/ours.mdb"));
        ours->createTable(customerTable());
        {
            // The raw side gets the very table the layer made.
            auto other = kx::db::Database::create(dir.path() + QStringLiteral("/raw.mdb"));
            // The layer's object on raw.mdb ends with this block, before the raw connection opens
            // the same file.
            other->createTable(customerTable());
        }
        raw = std::make_unique<RawSqlite>(dir.path() + QStringLiteral("/raw.mdb"));
    }
};

// Writes kRows rows by field name, one insert call a row, in a single transaction. Row 9, for
// example, gets salesman 2, limit 509.0 and taxable true. The keys are 0 to 1999 on every call, so
// Customer must be empty beforehand.
void oursInsert(kx::db::Database& db, const Rows& rows)
{
    kx::db::Transaction tx(db);
    for (int i = 0; i < kRows; ++i)
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), i},
                                               {QStringLiteral("C_Name"), rows.names[i]},
                                               {QStringLiteral("C_Salesman"), i % 7},
                                               {QStringLiteral("Credit_Limit"), 500.0 + i},
                                               {QStringLiteral("C_Taxable"), (i & 1) != 0}});
    tx.commit();
}

static void BM_SqliteInsertInOneTransaction(benchmark::State& state)
{
    SqlitePair p;
    // Prepared once, outside the timings, and reused for each row.
    sqlite3_stmt* add = p.raw->prepare("INSERT INTO Customer (C_Number, C_Name, C_Salesman, Credit_Limit, "
                                       "C_Taxable) VALUES (?1, ?2, ?3, ?4, ?5)");
    double ours = 0, raw = 0;
    long long rows = 0;
    // Both sides run in each iteration, so a change in the machine's load tends to touch both.
    // Only the two secondsOf calls feed the counters; the library's own time column also takes in
    // the DELETEs and the sum of both sides.
    for (auto _ : state) {
        p.ours->execute(QStringLiteral("DELETE FROM Customer"));
        p.raw->exec("DELETE FROM Customer");
        ours += secondsOf([&] { oursInsert(*p.ours, p.rows); });
        raw += secondsOf([&] {
            // IMMEDIATE takes the write lock at the start instead of at the first insert.
            p.raw->exec("BEGIN IMMEDIATE");
            for (int i = 0; i < kRows; ++i) {
                sqlite3_bind_int(add, 1, i);
                // SQLITE_STATIC tells SQLite not to copy the text, which holds because the Rows
                // member keeps the bytes until after the step.
                sqlite3_bind_text(add, 2, p.rows.utf8Names[i].constData(), p.rows.utf8Names[i].size(),
                                  SQLITE_STATIC);
                sqlite3_bind_int(add, 3, i % 7);
                sqlite3_bind_double(add, 4, 500.0 + i);
                // True is written as -1, so row 3 gets -1 and row 4 gets 0.
                sqlite3_bind_int(add, 5, (i & 1) ? -1 : 0);
                check(sqlite3_step(add), p.raw->db);
                // A statement must be reset before it can be bound again. The old bindings survive
                // the reset, but the next pass replaces all five.
                sqlite3_reset(add);
            }
            p.raw->exec("COMMIT");
        });
        // Counted once per iteration, not once per side, since report divides each side's total by
        // it.
        rows += kRows;
    }
    sqlite3_finalize(add);
    report(state, ours, raw, rows);
}
BENCHMARK(BM_SqliteInsertInOneTransaction)->Unit(benchmark::kMillisecond);

// The same rows through the layer, counted in instructions (the column checks and the helper's own
// work, the commit included): steady where the times above move with the machine's load.
static void BM_SqliteInsertCountedRows(benchmark::State& state)
{
    SqlitePair p;
    for (auto _ : state) {
        // Emptied before the counted section begins, so the DELETE does not enter the count.
        p.ours->execute(QStringLiteral("DELETE FROM Customer"));
        const kx::bench::CountedSection counted;
        oursInsert(*p.ours, p.rows);
    }
}
// The fixed 5 iterations belong with the 5.0 * kRows divisor in the next benchmark; change them
// together. Fixing the count also appends a suffix after a slash to the benchmark's name, which
// the pattern there matches.
BENCHMARK(BM_SqliteInsertCountedRows)->Iterations(5)->Unit(benchmark::kMillisecond);

static void BM_SqliteInsertInstructions(benchmark::State& state)
{
    // Five iterations of 2,000 rows make the divisor 10,000, turning the total into instructions
    // per row.
    kx::bench::reportCountedInstructions(state, QStringLiteral("^BM_SqliteInsertCountedRows/"), 5.0 * kRows,
                                         "instructions_per_row");
}
BENCHMARK(BM_SqliteInsertInstructions)->Iterations(1)->Unit(benchmark::kSecond);

// Both tables are filled once, before the loop, as lookups leave them unchanged. The raw side
// fills only the key and the two columns that the query reads.
static void BM_SqliteLookupByKey(benchmark::State& state)
{
    SqlitePair p;
    oursInsert(*p.ours, p.rows);
    {
        sqlite3_stmt* add =
            p.raw->prepare("INSERT INTO Customer (C_Number, C_Name, Credit_Limit) VALUES (?1, ?2, ?3)");
        p.raw->exec("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(add, 1, i);
            sqlite3_bind_text(add, 2, p.rows.utf8Names[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_double(add, 3, 500.0 + i);
            sqlite3_step(add);
            sqlite3_reset(add);
        }
        p.raw->exec("COMMIT");
        sqlite3_finalize(add);
    }
    const QString sql = QStringLiteral("SELECT C_Name, Credit_Limit FROM Customer WHERE C_Number = :n");
    sqlite3_stmt* find = p.raw->prepare("SELECT C_Name, Credit_Limit FROM Customer WHERE C_Number = ?1");
    // Every value read is added to sink, which is handed to DoNotOptimize at the end, so the
    // compiler cannot drop the reads as unused.
    double ours = 0, raw = 0, sink = 0;
    long long rows = 0;
    for (auto _ : state) {
        ours += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                // Scatters the lookups instead of walking the index in order: i = 0, 1, 2, 3 gives
                // keys 0, 1919, 1838, 1757. The largest product, 1999 * 7919, still fits an int.
                const int key = (i * 7919) % kRows;
                // Each key from 0 to 1999 was inserted above, so the row is read without testing
                // for an empty result.
                const auto row = p.ours->first(sql, {{QStringLiteral(":n"), key}});
                sink += row->value(QStringLiteral("Credit_Limit")).toDouble() +
                        row->value(QStringLiteral("C_Name")).toString().size();
            }
        });
        raw += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                const int key = (i * 7919) % kRows;
                sqlite3_bind_int(find, 1, key);
                // Column indexes start at 0, so 1 is the limit and 0 the name. The names are
                // ASCII, so their byte count equals the QString length added on the other side.
                if (sqlite3_step(find) == SQLITE_ROW)
                    sink += sqlite3_column_double(find, 1) + sqlite3_column_bytes(find, 0);
                sqlite3_reset(find);
            }
        });
        rows += kRows;
    }
    sqlite3_finalize(find);
    benchmark::DoNotOptimize(sink);
    report(state, ours, raw, rows);
}
BENCHMARK(BM_SqliteLookupByKey)->Unit(benchmark::kMillisecond);

} // namespace

// ---------------------------------------------------------------- PostgreSQL

#include <libpq-fe.h>

namespace
{

// The server benchmarks run against the cluster named by KX_TEST_SERVER (scripts/with-pg-cluster
// build-bench/bin/kx_bench), on a database of their own that they drop at the end.
struct ServerPair {
    QTemporaryDir dir;
    Rows rows;
    kx::db::ServerConnection server;
    QString database;
    std::unique_ptr<kx::db::Database> ours;
    PGconn* raw = nullptr;

    // Gives an open connection that the caller must end with PQfinish. The options value is quoted
    // because it contains a space when a search path is passed.
    static PGconn* connect(const kx::db::ServerConnection& c, const QString& database, const char* options)
    {
        const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 options='%5'")
                                    .arg(c.host)
                                    .arg(c.port)
                                    .arg(database, c.user, QString::fromLatin1(options))
                                    .toUtf8();
        PGconn* conn = PQconnectdb(info.constData());
        if (PQstatus(conn) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn));
        return conn;
    }
    static void exec(PGconn* conn, const char* sql)
    {
        PGresult* r = PQexec(conn, sql);
        // The status is read before the result is freed; the error text belongs to the connection
        // and is still there for the exception.
        const auto status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(conn));
    }
    // Opens a short connection to the server's own database, because a database cannot be dropped
    // from a session connected to it.
    void maintenance(const QString& sql)
    {
        PGconn* m = connect(server, server.database, "");
        exec(m, sql.toUtf8().constData());
        PQfinish(m);
    }

    ServerPair()
    {
        server = kx::db::ServerConnection::parse(qEnvironmentVariable("KX_TEST_SERVER"),
                                                 QStringLiteral("KX_TEST_SERVER"));
        // The process id keeps two runs on one cluster apart. Both server benchmarks use the same
        // name, which works because each pair drops its database before the next is built.
        database = QStringLiteral("kx_bench_%1").arg(QCoreApplication::applicationPid());
        maintenance(QStringLiteral("CREATE DATABASE %1").arg(database));
        kx::db::ServerConnection c = server;
        c.database = database;
        // The server file must be complete in the folder before the first create call, which is
        // what sends the tables to the server.
        QFile f(dir.path() + QLatin1Char('/') + kx::db::serverFileName());
        f.open(QIODevice::WriteOnly);
        f.write(c.fileText().toUtf8());
        f.close();
        ours = kx::db::Database::create(dir.path() + QStringLiteral("/ours.mdb"));
        ours->createTable(customerTable());
        kx::db::Database::create(dir.path() + QStringLiteral("/raw.mdb"))->createTable(customerTable());
        // The tables made under ours.mdb and raw.mdb sit in schemas ours and raw, so this search
        // path makes a plain "customer" mean the raw one.
        raw = connect(c, database, "-c search_path=raw");
    }
    ~ServerPair()
    {
        // Both sides let go of the database before it is dropped; FORCE ends any session still
        // connected.
        ours.reset();
        PQfinish(raw);
        maintenance(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    }
};

// Returns true when the benchmark must stop before building a ServerPair. An unset and an empty
// variable count alike.
bool skipWithoutServer(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("KX_TEST_SERVER")) return false;
    state.SkipWithError("no server: run under scripts/with-pg-cluster");
    return true;
}

static void BM_ServerInsertInOneTransaction(benchmark::State& state)
{
    if (skipWithoutServer(state)) return;
    ServerPair p;
    // The null type list lets the server infer the five parameter types from the columns. A failed
    // prepare shows at the first execution, whose status is checked.
    PGresult* prepared =
        PQprepare(p.raw, "add",
                  "INSERT INTO customer (c_number, c_name, c_salesman, credit_limit, c_taxable) "
                  "VALUES ($1, $2, $3, $4, $5)",
                  5, nullptr);
    PQclear(prepared);
    double ours = 0, raw = 0;
    long long rows = 0;
    for (auto _ : state) {
        p.ours->execute(QStringLiteral("DELETE FROM Customer"));
        ServerPair::exec(p.raw, "DELETE FROM customer");
        ours += secondsOf([&] { oursInsert(*p.ours, p.rows); });
        raw += secondsOf([&] {
            ServerPair::exec(p.raw, "BEGIN");
            for (int i = 0; i < kRows; ++i) {
                // Parameters travel as text, so row 3 sends "3", "3", "503" and "-1". These arrays
                // must live until the call returns, since values holds only pointers into them.
                const QByteArray n = QByteArray::number(i), s = QByteArray::number(i % 7),
                                 limit = QByteArray::number(500.0 + i), yes = (i & 1) ? "-1" : "0";
                const char* values[] = {n.constData(), p.rows.utf8Names[i].constData(), s.constData(),
                                        limit.constData(), yes.constData()};
                PGresult* r = PQexecPrepared(p.raw, "add", 5, values, nullptr, nullptr, 0);
                if (PQresultStatus(r) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(p.raw));
                PQclear(r);
            }
            ServerPair::exec(p.raw, "COMMIT");
        });
        rows += kRows;
    }
    report(state, ours, raw, rows);
}
BENCHMARK(BM_ServerInsertInOneTransaction)->Unit(benchmark::kMillisecond);

static void BM_ServerLookupByKey(benchmark::State& state)
{
    if (skipWithoutServer(state)) return;
    ServerPair p;
    oursInsert(*p.ours, p.rows);
    // Copies the committed rows of the layer's table, so both sides search the same data. SELECT *
    // fits because one definition made both tables.
    ServerPair::exec(p.raw, "INSERT INTO raw.customer SELECT * FROM ours.customer");
    PQclear(PQprepare(p.raw, "find", "SELECT c_name, credit_limit FROM customer WHERE c_number = $1", 1,
                      nullptr));
    const QString sql = QStringLiteral("SELECT C_Name, Credit_Limit FROM Customer WHERE C_Number = :n");
    double ours = 0, raw = 0, sink = 0;
    long long rows = 0;
    for (auto _ : state) {
        ours += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                const auto row = p.ours->first(sql, {{QStringLiteral(":n"), (i * 7919) % kRows}});
                sink += row->value(QStringLiteral("Credit_Limit")).toDouble() +
                        row->value(QStringLiteral("C_Name")).toString().size();
            }
        });
        raw += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                const QByteArray key = QByteArray::number((i * 7919) % kRows);
                const char* values[] = {key.constData()};
                PGresult* r = PQexecPrepared(p.raw, "find", 1, values, nullptr, nullptr, 0);
                // Results come back as text, hence atof for the limit; the length is that of the
                // name in bytes.
                if (PQntuples(r) == 1) sink += std::atof(PQgetvalue(r, 0, 1)) + PQgetlength(r, 0, 0);
                PQclear(r);
            }
        });
        rows += kRows;
    }
    benchmark::DoNotOptimize(sink);
    report(state, ours, raw, rows);
}
BENCHMARK(BM_ServerLookupByKey)->Unit(benchmark::kMillisecond);

} // namespace
