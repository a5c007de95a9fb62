#include "platform/currency.h"
#include "platform/files.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Flag files are tested by the dozen at every start and by screens as they open.
static void BM_FlagFilePresence(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    for (auto _ : state) benchmark::DoNotOptimize(kx::files::fileExists(d, QStringLiteral("pick_prompt.inf")));
}
BENCHMARK(BM_FlagFilePresence);

static void BM_CurrencyFromDouble(benchmark::State& state)
{
    double v = 1.005;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::Currency::fromDouble(v));
        v += 0.0001;
    }
}
BENCHMARK(BM_CurrencyFromDouble);

// Every name made from a record's value is checked where it is joined: once per e-invoice and per
// state or manufacturer file, the check walking each part of the path as the system does.
static void BM_PathInFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/edi/GRP/");
    kx::files::makeFolderAsNamed(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kx::files::pathInFolder(folder, QStringLiteral("810_D77_000120_001001.XEI")));
}
BENCHMARK(BM_PathInFolder);

// One invoice's e-invoice file of 35 records as the invoice run writes it: the working file made new,
// its records, and the final file made new and renamed over its name.
static void BM_EInvoiceSizedFileMadeNew(benchmark::State& state)
{
    QTemporaryDir dir;
    const kx::files::OpenFolder folder(dir.path());
    const QByteArray record = QByteArray(90, 'F') + "\r\n";
    for (auto _ : state) {
        kx::files::NewFile working(folder, QStringLiteral("000120_000700.tmp"));
        for (int i = 0; i < 35; ++i)
            working.append(record);
        kx::files::replaceFileIn(folder, QStringLiteral("000120_20261217_001001.txt"), working.contents());
        working.remove();
    }
}
BENCHMARK(BM_EInvoiceSizedFileMadeNew)->Unit(benchmark::kMicrosecond);
