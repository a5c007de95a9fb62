#include "admin/password_hash.h"

#include <benchmark/benchmark.h>

// What one check of a typed password or code costs with the program's limits: the sign-on waits this
// long, and so does whoever guesses at a copied database, once per guess.
static void BM_CheckSecret(benchmark::State& state)
{
    const auto cost = static_cast<kx::admin::HashCost>(state.range(0));
    const QString stored = kx::admin::hashSecret(QStringLiteral("53907"), cost);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::admin::checkSecret(stored, QStringLiteral("53907"), cost));
}
BENCHMARK(BM_CheckSecret)
    ->ArgName("cost")
    ->Arg(static_cast<int>(kx::admin::HashCost::SignOn))
    ->Arg(static_cast<int>(kx::admin::HashCost::InstallationCode))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The check of a hash made before Argon2id ("53907" with 10,000 PBKDF2 iterations), with the new
// hash its correct entry brings.
static void BM_CheckOlderHash(benchmark::State& state)
{
    const QString stored = QStringLiteral(
        "pbkdf2-sha256$10000$aSYJu+GhdBNB6naGhlmxwQ==$q+gacBsEyPH7GvhhW2MaLgn8Oyu8wSlgoT4ct+zgNUE=");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kx::admin::checkSecret(stored, QStringLiteral("53907"), kx::admin::HashCost::InstallationCode));
}
BENCHMARK(BM_CheckOlderHash)->Unit(benchmark::kMillisecond)->UseRealTime();
