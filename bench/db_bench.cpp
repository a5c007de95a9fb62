// The database layer against the engine's own C API, measured side by side in the same run: rows
// added in one transaction (a posting or an import) and lookups by an indexed key (every line of an
// order). Each benchmark reports microseconds per row for both and their ratio.
#include "platform/db.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int kRows = 2000;

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same rows for both sides, made before any timing.
struct Rows {
    std::vector<QString> names;
    std::vector<QByteArray> utf8Names;
    Rows()
    {
        for (int i = 0; i < kRows; ++i) {
            names.push_back(QStringLiteral("Customer number %1").arg(i));
            utf8Names.push_back(names.back().toUtf8());
        }
    }
};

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

void report(benchmark::State& state, double ours, double raw, long long rows)
{
    state.counters["kx_us_per_row"] = ours * 1e6 / static_cast<double>(rows);
    state.counters["raw_us_per_row"] = raw * 1e6 / static_cast<double>(rows);
    state.counters["ratio"] = ours / raw;
}

// ---------------------------------------------------------------- SQLite

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

struct RawSqlite {
    sqlite3* db = nullptr;
    explicit RawSqlite(const QString& path)
    {
        check(sqlite3_open(path.toUtf8().constData(), &db), db);
        exec("PRAGMA journal_mode=WAL");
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
            other->createTable(customerTable());
        }
        raw = std::make_unique<RawSqlite>(dir.path() + QStringLiteral("/raw.mdb"));
    }
};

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
    sqlite3_stmt* add = p.raw->prepare("INSERT INTO Customer (C_Number, C_Name, C_Salesman, Credit_Limit, "
                                       "C_Taxable) VALUES (?1, ?2, ?3, ?4, ?5)");
    double ours = 0, raw = 0;
    long long rows = 0;
    for (auto _ : state) {
        p.ours->execute(QStringLiteral("DELETE FROM Customer"));
        p.raw->exec("DELETE FROM Customer");
        ours += secondsOf([&] { oursInsert(*p.ours, p.rows); });
        raw += secondsOf([&] {
            p.raw->exec("BEGIN IMMEDIATE");
            for (int i = 0; i < kRows; ++i) {
                sqlite3_bind_int(add, 1, i);
                sqlite3_bind_text(add, 2, p.rows.utf8Names[i].constData(), p.rows.utf8Names[i].size(),
                                  SQLITE_STATIC);
                sqlite3_bind_int(add, 3, i % 7);
                sqlite3_bind_double(add, 4, 500.0 + i);
                sqlite3_bind_int(add, 5, (i & 1) ? -1 : 0);
                check(sqlite3_step(add), p.raw->db);
                sqlite3_reset(add);
            }
            p.raw->exec("COMMIT");
        });
        rows += kRows;
    }
    sqlite3_finalize(add);
    report(state, ours, raw, rows);
}
BENCHMARK(BM_SqliteInsertInOneTransaction)->Unit(benchmark::kMillisecond);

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
    double ours = 0, raw = 0, sink = 0;
    long long rows = 0;
    for (auto _ : state) {
        ours += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                const int key = (i * 7919) % kRows;
                const auto row = p.ours->first(sql, {{QStringLiteral(":n"), key}});
                sink += row->value(QStringLiteral("Credit_Limit")).toDouble() +
                        row->value(QStringLiteral("C_Name")).toString().size();
            }
        });
        raw += secondsOf([&] {
            for (int i = 0; i < kRows; ++i) {
                const int key = (i * 7919) % kRows;
                sqlite3_bind_int(find, 1, key);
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
