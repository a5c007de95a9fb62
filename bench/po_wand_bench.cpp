/*
 * Times the whole path from a handheld file to purchase orders. WandData seeds the vendors and
 * items and keeps the file's lines in memory; each iteration writes them out, opens and reads the
 * file, verifies the blocks and creates the POs. The blocks that were verified are the same
 * objects that the creation gets, so the file is parsed once in each pass. The database is kept
 * between the three passes, so later ones run with the earlier POs in it.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "common/import_checks.h"
#include "common/handheld/handheld_files.h"
#include "platform/files.h"
#include "platform/print/printers.h"
#include "purchasing/po_wand.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A handheld PO file of 2,000 item/quantity pairs in four blocks, half item numbers and half box
// UPCs among 20,000 items, is verified and turned into four POs in under 3 s.
namespace
{
constexpr int kWandItems = 20000;
constexpr int kWandPairs = 2000;

struct WandData : kx::bench::BenchDataFolder {
    QStringList lines{QStringLiteral("Begin Data")};

    WandData()
    {
        startCounter(kx::common::Counter::PO, "1000   ");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        for (int v : {12, 34, 56, 78})
            db.insert(QStringLiteral("Vendor"),
                      {{QStringLiteral("Primary_Vendor"), v},
                       {QStringLiteral("V_Description"), QStringLiteral("VENDOR")}});
        std::vector<QVariantList> items;
        for (int i = 1; i <= kWandItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("%1").arg(1200000000 + i),
                             QStringLiteral("%1").arg(2200000000LL + i), 12, 10, 8.0});
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Upc_Number"), QStringLiteral("CaseUPC"), QStringLiteral("CaseCount"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost")},
                      items);
        tx.commit();
        for (int p = 0; p < kWandPairs; ++p) {
            // A block starts every 500 pairs, with the vendor on the line after its heading: p =
            // 0, 500, 1000 and 1500 give 12, 34, 56 and 78, the four vendors inserted above.
            if (p % (kWandPairs / 4) == 0)
                lines << QStringLiteral("Top of order") << QString::number(12 + 22 * (p / (kWandPairs / 4)));
            // p * 7 stays below 20,000, so no item comes twice. Even p writes the item number and
            // odd p its UPC: p = 3 is item 22, written as 1200000022 with quantity 4.
            const int item = (p * 7) % kWandItems + 1;
            lines << (p % 2 ? QString::number(1200000000 + item) : QString::number(item))
                  << QString::number(p % 5 + 1);
        }
        lines << QStringLiteral("End of Data");
    }
};
} // namespace

static void BM_WandPOFromFile(benchmark::State& s)
{
    WandData data;
    const QString path = data.dir.path() + QStringLiteral("/MWINPUTPO.TXT");
    for (auto _ : s) {
        // Written again in each pass, so that a pass does not depend on what the one before left
        // of the file.
        kx::files::writeLinesAsNamed(path, data.lines);
        const auto source = kx::common::OpenedImport::open(path, data.dir.path());
        const auto blocks = kx::common::readHandheldOrders(source.readAll());
        const auto v = kx::purchasing::verifyWandPO(data.session->mainDb(), data.session->settings, blocks,
                                                    kx::purchasing::WandRoute::CreatePO);
        if (!v.canProcess) s.SkipWithError("verification failed");
        if (kx::purchasing::createPOsFromWand(*data.session, source.fileRead(), blocks) != 4) s.SkipWithError("no POs");
    }
}
BENCHMARK(BM_WandPOFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);
