/*
 * Builds one large Jet file with a Python script, then in each of three passes times the reader
 * going through its table and mdb-export writing the same table out. The fixture keeps the file in
 * a temporary folder for the whole run, a helper times the outside program, and the benchmark adds
 * up both times to report their ratio. TZ has to be gone before either side runs and is put back
 * at the end.
 */
#include "platform/jet/jet_read.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

// Reading 100,000 dated rows of a Jet file (a number, four dates and a text a row, as an order or
// receipt history has them) through the program's reader, against the mdbtools' own mdb-export on
// the same file, both on a machine without TZ set (where every date libmdb writes out cost it a
// time zone look-up). The counter vs_mdb_export is the reader's time over mdb-export's.
namespace
{
struct DatedFile {
    QTemporaryDir dir;
    // Initialized from dir, so it must stay declared after it: members are built in order of
    // declaration.
    QString path = dir.filePath(QStringLiteral("dated.mdb"));

    DatedFile()
    {
        QJsonArray columns{QJsonArray{QStringLiteral("Number"), QStringLiteral("long"), 0}};
        for (const char* name : {"Ordered", "Shipped", "Invoiced", "Paid"})
            columns.append(QJsonArray{QString::fromLatin1(name), QStringLiteral("datetime"), 0});
        columns.append(QJsonArray{QStringLiteral("Note"), QStringLiteral("text"), 20});
        QJsonArray rows;
        for (int i = 0; i < 100000; ++i) {
            // A day serial with the time of day as its fraction: row 43200 gets 36000 + 7200 + 0.5
            // = 43200.5.
            const double day = 36000 + i % 9000 + (i % 86400) / 86400.0;
            // Every fifth row has a null third date, so empty dates are read as well.
            rows.append(QJsonArray{i, day, day + 1.25, i % 5 == 0 ? QJsonValue() : QJsonValue(day + 7), day - 400.5,
                                   QStringLiteral("row %1").arg(i)});
        }
        const QString spec = dir.filePath(QStringLiteral("dated.json"));
        QFile f(spec);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("tables"),
                                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Dated")},
                                                                  {QStringLiteral("columns"), columns},
                                                                  {QStringLiteral("rows"), rows}}}}})
                    .toJson(QJsonDocument::Compact));
        // Closing writes out the buffered JSON, which the script must find complete on disk.
        f.close();
        QProcess writer;
        writer.start(QStringLiteral("python3"), {QStringLiteral(KX_JET_FIXTURE_WRITER), path, spec});
        writer.waitForFinished(600000);
    }
};

double mdbExportSeconds(const QString& path)
{
    QElapsedTimer took;
    // Started before the process, so the program's start-up counts in its time.
    took.start();
    QProcess p;
    // The output is thrown away, so no pipe has to be drained while the export runs.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("Dated")});
    p.waitForFinished(600000);
    return took.nsecsElapsed() / 1e9;
}
} // namespace

static void BM_JetReadDatedRows(benchmark::State& state)
{
    const QByteArray zone = qgetenv("TZ");
    // qgetenv returns an empty array for an unset and for an empty variable alike; this flag tells
    // them apart when TZ is put back.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    // Makes the C library take up the changed environment. The mdb-export process inherits the
    // same environment, so it runs without TZ too.
    tzset();
    {
        const DatedFile file;
        double reader = 0, exporter = 0;
        long long rows = 0;
        for (auto _ : state) {
            QElapsedTimer took;
            took.start();
            const kx::jet::File jet = kx::jet::File::open(file.path);
            rows = 0;
            jet.readRows(QStringLiteral("Dated"), [&](const kx::jet::Row& r) {
                benchmark::DoNotOptimize(r);
                ++rows;
                return true;
            });
            reader += took.nsecsElapsed() / 1e9;
            // Keeps the export out of the time the benchmark itself reports.
            state.PauseTiming();
            exporter += mdbExportSeconds(file.path);
            state.ResumeTiming();
        }
        state.counters["rows"] = double(rows);
        state.counters["mdb_export_ms"] = 1000 * exporter / double(state.iterations());
        // Both sums cover the same passes, so their ratio needs no division by the iterations; 0.5
        // means the reader took half the time.
        state.counters["vs_mdb_export"] = reader / exporter;
    }
    if (hadZone) qputenv("TZ", zone);
    tzset();
}
BENCHMARK(BM_JetReadDatedRows)->Unit(benchmark::kMillisecond)->Iterations(3);
