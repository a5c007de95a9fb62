#pragma once

#include "app/data_folder.h"
#include "app/workstation_init.h"
#include "common/counters.h"
#include "db/db.h"
#include "platform/print/printers.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kx::bench
{

// Under scripts/with-pg-cluster (KX_TEST_SERVER set) a database of its own on that cluster, dropped
// at the end; nothing otherwise, or when not wanted. Server figures to compare with SQLite's (which
// syncs its log at every commit) come from a cluster that keeps its durability as a site's does:
// KX_PG_AS_SITE=1 scripts/with-pg-cluster kx_bench --benchmark_filter=Engines.
struct BenchServer {
    std::optional<db::ServerConnection> cluster, server;
    QString database;

    static void maintenance(const db::ServerConnection& c, const QString& sql)
    {
        const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                    .arg(c.host)
                                    .arg(c.port)
                                    .arg(c.database, c.user)
                                    .toUtf8();
        PGconn* conn = PQconnectdb(info.constData());
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        const QString error = QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        if (!ok) throw std::runtime_error(error.toStdString());
    }
    static bool available() { return !qEnvironmentVariableIsEmpty("KX_TEST_SERVER"); }
    explicit BenchServer(bool wanted = true)
    {
        if (!wanted || !available()) return;
        cluster = db::ServerConnection::parse(qEnvironmentVariable("KX_TEST_SERVER"),
                                              QStringLiteral("KX_TEST_SERVER"));
        static int made = 0;
        database = QStringLiteral("kx_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        maintenance(*cluster, QStringLiteral("CREATE DATABASE %1").arg(database));
        server = cluster;
        server->database = database;
    }
    ~BenchServer()
    {
        if (!cluster) return;
        try {
            maintenance(*cluster, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        } catch (const std::exception&) {
            // the cluster goes with the run
        }
    }
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;
};

// A new data folder as kestrix-init makes one, its databases on SQLite files (onServer false) or on
// the cluster of KX_TEST_SERVER, and a session on it that answers every question with OK (or as the
// interaction given says) and prints to one printer, "Office". A benchmark of both engines takes the
// engine as its argument: 0 SQLite, 1 the server (skipped without a cluster).
struct EngineDataFolder {
    QTemporaryDir dir;
    BenchServer server;
    QString program = dir.path() + QStringLiteral("/program/");
    QString folder = dir.path() + QStringLiteral("/data/");
    QuietInteraction quiet;
    FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<Session> session;

    explicit EngineDataFolder(bool onServer, Interaction* ui = nullptr) : server(onServer)
    {
        QDir().mkpath(folder);
        app::initWorkstation(program, folder, server.server);
        session = std::make_unique<Session>(folder, ui ? *ui : quiet, printers);
        session->settings.dataFolder = folder;
        app::deriveDatabasePaths(session->settings);
    }
    bool onServer() const { return server.server.has_value(); }
    // The figures a server plans its reads by, for every table: a site's tables have been sampled by the
    // server's own autovacuum long before a month's job reads them, while tables just copied in have
    // not, and are planned as the empty tables they were. Nothing on SQLite.
    void sampleTables()
    {
        if (server.server) BenchServer::maintenance(*server.server, QStringLiteral("ANALYZE"));
    }
    // A document counter that starts at the number its 7-character record holds.
    void startCounter(common::Counter which, const char* record)
    {
        QDir().mkpath(folder + QStringLiteral("Counters"));
        QFile counter(common::counterPath(folder, which));
        if (!counter.open(QIODevice::WriteOnly) || counter.write(record) != qint64(std::strlen(record)))
            throw std::runtime_error("cannot write the counter file");
    }
    // Whether the benchmark's engine can be had; a server one without a cluster is skipped.
    static bool engineReady(benchmark::State& s)
    {
        if (s.range(0) == 0 || BenchServer::available()) return true;
        s.SkipWithError("no server: run under scripts/with-pg-cluster");
        return false;
    }
};

inline const char* engineName(benchmark::State& s)
{
    return s.range(0) == 0 ? "sqlite" : "server";
}

// What a batch job's benchmark of both engines reports (with UseManualTime): the job's own time, the
// rows it read and wrote, its round trips to the server and the rows for each.
inline void reportBatchJob(benchmark::State& s, double seconds, std::uint64_t trips, double rows)
{
    s.SetIterationTime(seconds);
    s.counters["rows"] = rows;
    s.counters["round_trips"] = double(trips);
    s.counters["rows_per_trip"] = trips ? rows / double(trips) : rows;
    s.SetLabel(engineName(s));
}

} // namespace kx::bench

// A batch job's benchmark of both engines: once on SQLite (0), once on the server (1), one timed run each.
#define KX_BENCHMARK_ON_BOTH_ENGINES(fn)                                                                    \
    BENCHMARK(fn)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
