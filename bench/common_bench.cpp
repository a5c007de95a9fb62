#include "platform/format.h"
#include "common/money.h"
#include "common/text.h"

#include <QVariant>
#include <benchmark/benchmark.h>

// Every price, tax and extension of an order goes through the rounding helpers, and every field of the
// fixed-width export files through the padding ones, so both run millions of times in a batch.
static void BM_RoundCents(benchmark::State& state)
{
    double v = 1.005;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::common::roundCents(v));
        v += 0.0001;
    }
}
BENCHMARK(BM_RoundCents);

static void BM_RoundCentsOfFieldValue(benchmark::State& state)
{
    const QVariant v(2.675);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::common::roundCents(v));
}
BENCHMARK(BM_RoundCentsOfFieldValue);

static void BM_ZeroPadLeft(benchmark::State& state)
{
    int n = 1042;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::common::zeroPadLeft(QVariant(n), 6));
        ++n;
    }
}
BENCHMARK(BM_ZeroPadLeft);

static void BM_ZeroPadLeftNegativeAmount(benchmark::State& state)
{
    const QVariant v(-1234.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::common::zeroPadLeft(v, 9));
}
BENCHMARK(BM_ZeroPadLeftNegativeAmount);

static void BM_FormatNumber(benchmark::State& state)
{
    const QString pattern = QStringLiteral("#,##0.00");
    double v = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::value::formatNumber(v, pattern));
        v += 0.01;
    }
}
BENCHMARK(BM_FormatNumber);
