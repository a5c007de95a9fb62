// The patch modes of kx_test_helper:
//   kx_test_helper patch-halfway DATA_FOLDER STEP   runs the sample patches from the first on the data
//                                          folder's main database (Auto Run, no backup); inside step STEP
//                                          of PATCH 794, before its commit, says "halfway" and waits to be
//                                          killed
//   kx_test_helper patch-1210 DATA_FOLDER    runs PATCH 1210 alone on the data folder's main database
//                                          (Auto Run) and says "peak <KiB>", the most heap memory in use
//                                          while it ran (sampled), and its last status line
#include "data/patch_runner.h"
#include "support/patch_samples.h"
#include "support/scripted_interaction.h"

#include <QThread>
#include <cstdio>
#include <atomic>
#include <malloc.h>
#include <thread>

int runPatchHelper(const QStringList& args)
{
    if (args[1] == QLatin1String("patch-1210") && args.size() >= 3) {
        kx::test::ScriptedInteraction ui;
        const QString folder = args[2];
        auto db = kx::db::Database::open(folder + QStringLiteral("Kestrix.mdb"), kx::db::OpenMode::Exclusive);
        kx::data::PatchRunState state;
        state.autoRun = true;
        QString last;
        kx::data::PatchRunner runner(*db, state, kx::data::patchList(), ui, [&](const QString& l) { last = l; }, folder,
                                     QDate::currentDate(), QStringLiteral("memory"));
        runner.ensureRecord();
        const auto inUse = [] {
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        const size_t before = inUse();
        std::atomic<size_t> peak{before};
        std::atomic<bool> running{true};
        std::thread sampler([&] {
            while (running) {
                peak = std::max(peak.load(), inUse());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        runner.runPatch(QStringLiteral("PATCH 1210"));
        running = false;
        sampler.join();
        std::printf("peak %ld\n%s\n", static_cast<long>((peak - before) / 1024), last.toUtf8().constData());
        return 0;
    }
    if (args[1] != QLatin1String("patch-halfway") || args.size() < 4) return -1;
    kx::test::ScriptedInteraction ui;
    ui.answer(kx::Answer::Ok);     // the question
    ui.answer(kx::Answer::Cancel); // no backup
    static const std::vector<kx::data::Patch> patches = kx::test::samplePatches();
    const QString folder = args[2];
    kx::data::PatchMaster master(kx::data::PatchMasterSetup{
        ui, folder, folder + QStringLiteral("Kestrix.mdb"), QStringLiteral("Velmora Distributing"), &patches, {}});
    const int stop = args[3].toInt();
    master.beforeStepCommit = [stop](const QString& patch, int step) {
        if (patch != QLatin1String("PATCH 794") || step != stop) return;
        std::printf("halfway\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    master.go(kx::data::GoChoice{0, true, false, false});
    std::printf("done\n");
    return 0;
}
