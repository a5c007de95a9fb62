/*
 * Gathers the patches into one list, built on the first call and shared from then on. The add
 * functions fill steps and entries by patch number, and a fixed array of numbers then decides the
 * order, pairing each number with its name and version. Step functions can be looked up by name in
 * such a list.
 */
#include "data/patches/patch.h"
#include "data/patches/patch_ranges.h"

namespace kx::data {

namespace {

// The version a patch brings a database to: none before 900; then its own text.
QString versionOf(int number)
{
    // 903 needs its own case, since the formula below would make it 9.0.
    switch (number) {
    case 900: return QStringLiteral("9.0");
    case 903: return QStringLiteral("9.1");
    case 920: return QStringLiteral("9.2");
    case 930: return QStringLiteral("9.3");
    case 940: return QStringLiteral("9.4");
    default: break;
    }
    if (number < 950) return {};
    // Hundreds before the point, tens after it: 950 gives 9.5 and 1160 gives 11.6.
    return QStringLiteral("%1.%2").arg(number / 100).arg((number % 100) / 10);
}

} // namespace

const std::vector<Patch>& patchList()
{
    static const std::vector<Patch> list = [] {
        static const int numbers[] = {
            792,  794,  798,  799,  800,  805,  806,  807,  808,  814,  815,  817,  818,  819,  822,
            824,  828,  831,  840,  842,  843,  844,  900,  903,  920,  930,  940,  950,  960,  970,
            980,  990,  1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, 1120,
            1130, 1140, 1150, 1160, 1170, 1180, 1190, 1200, 1210, 1300, 1310, 1320, 1330, 1340, 1350,
            1360, 1370, 1380, 1390, 1400, 1410, 1420, 1430, 1440, 1450, 1460, 1470, 1480, 1490};
        PatchSteps steps;
        addPatches792To808(steps);
        addPatches814To818(steps);
        addPatch819(steps);
        addPatches822To840(steps);
        addPatches1040To1200(steps);
        addPatches1370To1490(steps);
        addPatches1210To1360(steps);
        addPatches842To930(steps);
        addPatches940To1030(steps);
        PatchEntries entries;
        addPatchEntries1210To1360(entries);
        std::vector<Patch> out;
        // The order of the calls above does not show in the list; only the array's does.
        for (int n : numbers)
            out.push_back(Patch{QStringLiteral("PATCH %1").arg(n), versionOf(n), std::move(steps[n]), entries[n]});
        return out;
    }();
    return list;
}

// Returns the first match, or null. The pointer leads into the list passed in and is good only as
// long as that list lives unchanged.
const patch_op::Function* findStepFunction(const std::vector<Patch>& patches, const QString& name)
{
    for (const Patch& p : patches)
        for (const PatchStep& s : p.steps)
            for (const PatchOp& op : s.ops)
                if (const auto* f = std::get_if<patch_op::Function>(&op); f && f->name == name) return f;
    return nullptr;
}

} // namespace kx::data
