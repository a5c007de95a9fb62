#pragma once

#include "bench_data_folder.h"
#include "data/patch_runner.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace kx::bench {

// Patches run under Auto Run on a bench folder's database as it was before them, which `prepare` then
// fills; only the run is timed.
inline void timePatchRun(benchmark::State& state, const std::vector<data::Patch>& patches,
                         const std::function<void(db::Database&)>& prepare)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchDataFolder f;
        db::Database& db = f.session->mainDb();
        data::takeAwayWhatPatchesMake(db, patches);
        prepare(db);
        data::PatchRunState run;
        run.autoRun = true;
        data::PatchRunner runner(db, run, patches, f.ui, [](const QString&) {}, f.folder, QDate::currentDate(),
                                 QStringLiteral("bench"));
        runner.ensureRecord();
        state.ResumeTiming();
        for (const data::Patch& p : patches) runner.runPatch(p.name);
        state.counters["unexpected"] = run.unexpectedErrors;
        state.counters["shut_down"] = run.patchShutDown;
    }
}

} // namespace kx::bench
