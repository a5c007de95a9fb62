// The patch modes of kx_test_helper:
//   kx_test_helper patch-halfway DATA_FOLDER STEP   runs the sample patches from the first on the data
//                                          folder's main database (Auto Run, no backup); inside step STEP
//                                          of PATCH 794, before its commit, says "halfway" and waits to be
//                                          killed
#include "data/patch_runner.h"
#include "support/patch_samples.h"
#include "support/scripted_interaction.h"

#include <QThread>
#include <cstdio>

int runPatchHelper(const QStringList& args)
{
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
