#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "maintenance/database_view.h"
#include "peak_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

// The database view over many Item_Tracking rows: a SELECT of all of them shows its first page at
// once, and its export writes them, with the memory of both flat in the number of rows. On SQLite
// 500,000 rows; under scripts/with-pg-cluster (KX_TEST_SERVER set) the same on a server database of
// its own, and 3,000,000 rows there too, so that the figures of the two sizes can be set side by side.
namespace
{

constexpr int kTrackedLines = 500000;

const QStringList& trackingFields()
{
    static const QStringList fields{
        QStringLiteral("C_Number"),     QStringLiteral("Item_Number"),      QStringLiteral("Invoice_Number"),
        QStringLiteral("Invoice_Date"), QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"),
        QStringLiteral("Cost"),         QStringLiteral("Sales_Cat")};
    return fields;
}

// Rows first .. first + count - 1.
void addTracking(kx::db::Database& db, long long count, long long first = 0)
{
    kx::db::Transaction tx(db);
    kx::bench::insertInSlices(
        db, QStringLiteral("Item_Tracking"), trackingFields(), count, [first](long long n) {
            const int i = static_cast<int>(first + n);
            return QVariantList{i % 2000 + 1, i % 15000 + 1, i / 25 + 1, QStringLiteral("2024-03-01"),
                                1 + i % 4,    2.375,         1.5,        i % 12 + 1};
        });
    tx.commit();
}

struct TrackingShop : kx::bench::BenchDataFolder {
    TrackingShop() { addTracking(session->mainDb(), kTrackedLines); }
};

TrackingShop& trackingShop()
{
    static TrackingShop shop;
    return shop;
}

// A data folder whose databases are on a database of their own on the test cluster, dropped at the end.
struct ServerShop {
    QTemporaryDir dir;
    kx::db::ServerConnection cluster;
    QString database;
    kx::bench::QuietInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<kx::Session> session;
    long long rows = 0;

    static void maintenance(const kx::db::ServerConnection& c, const QString& sql)
    {
        const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                    .arg(c.host)
                                    .arg(c.port)
                                    .arg(c.database, c.user)
                                    .toUtf8();
        PGconn* conn = PQconnectdb(info.constData());
        PQclear(PQexec(conn, sql.toUtf8().constData()));
        PQfinish(conn);
    }
    ServerShop()
    {
        cluster = kx::db::ServerConnection::parse(qEnvironmentVariable("KX_TEST_SERVER"),
                                                  QStringLiteral("KX_TEST_SERVER"));
        database = QStringLiteral("kx_view_%1").arg(QCoreApplication::applicationPid());
        maintenance(cluster, QStringLiteral("CREATE DATABASE %1").arg(database));
        kx::db::ServerConnection server = cluster;
        server.database = database;
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(data);
        kx::app::initWorkstation(program, data, server);
        session = std::make_unique<kx::Session>(program, ui, printers);
        session->settings.dataFolder = data;
        kx::app::deriveDatabasePaths(session->settings);
    }
    ~ServerShop()
    {
        session.reset();
        maintenance(cluster, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }
    // The table holds at least count rows (the sizes are asked for in growing order).
    void holdRows(long long count)
    {
        if (rows >= count) return;
        addTracking(session->mainDb(), count - rows, rows);
        rows = count;
    }
};

ServerShop* serverShop(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("KX_TEST_SERVER")) {
        state.SkipWithError("no server: run under scripts/with-pg-cluster");
        return nullptr;
    }
    static ServerShop shop;
    return &shop;
}

const QString kAllRows = QStringLiteral("SELECT * FROM Item_Tracking");
// 300,000 rows of over 1 KB each, on a server.
const QString kWideRows =
    QStringLiteral("SELECT *, rpad('x', 1000, 'x') AS pad FROM Item_Tracking WHERE Invoice_Number <= 12000");

// The first page's time and the process's peak above what it held before, in counters.
void firstPage(benchmark::State& state, kx::Session& session, const QString& select = kAllRows)
{
    for (auto _ : state) {
        kx::bench::resetPeak();
        const double before = kx::bench::residentMb("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        kx::maintenance::QueryResultModel model(session, select);
        state.counters["first_page_ms"] = static_cast<double>(clock.elapsed());
        state.counters["peak_mb"] = kx::bench::residentMb("VmHWM:") - before;
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void exportAll(benchmark::State& state, kx::Session& session, const QString& folder,
               const QString& select = kAllRows)
{
    const kx::files::OpenFolder target(folder);
    for (auto _ : state) {
        kx::bench::resetPeak();
        const double before = kx::bench::residentMb("VmRSS:");
        const auto reader = session.readerDb();
        const int written =
            kx::maintenance::exportQuery(*reader, select, target, QStringLiteral("tracking.txt"), {}, false);
        state.counters["rows"] = written;
        state.counters["peak_mb"] = kx::bench::residentMb("VmHWM:") - before;
    }
}

} // namespace

static void BM_DatabaseViewFirstPage(benchmark::State& state)
{
    firstPage(state, *trackingShop().session);
}
BENCHMARK(BM_DatabaseViewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_DatabaseViewExport(benchmark::State& state)
{
    TrackingShop& shop = trackingShop();
    exportAll(state, *shop.session, shop.folder);
}
BENCHMARK(BM_DatabaseViewExport)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DatabaseViewFirstPageOnServer(benchmark::State& state)
{
    ServerShop* shop = serverShop(state);
    if (!shop) return;
    shop->holdRows(state.range(0));
    firstPage(state, *shop->session);
}
BENCHMARK(BM_DatabaseViewFirstPageOnServer)
    ->Arg(kTrackedLines)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

static void BM_DatabaseViewExportOnServer(benchmark::State& state)
{
    ServerShop* shop = serverShop(state);
    if (!shop) return;
    shop->holdRows(state.range(0));
    exportAll(state, *shop->session, shop->dir.path() + QLatin1Char('/'));
}
BENCHMARK(BM_DatabaseViewExportOnServer)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DatabaseViewWideRowsOnServer(benchmark::State& state)
{
    ServerShop* shop = serverShop(state);
    if (!shop) return;
    shop->holdRows(3000000);
    if (state.range(0) == 0)
        firstPage(state, *shop->session, kWideRows);
    else
        exportAll(state, *shop->session, shop->dir.path() + QLatin1Char('/'), kWideRows);
}
// 0: the first page, 1: the export.
BENCHMARK(BM_DatabaseViewWideRowsOnServer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
