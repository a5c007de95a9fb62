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
