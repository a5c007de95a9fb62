/*
 * Times the checking and applying of a generated handheld count file against an inventory of 5,000
 * items. The fixture creates the tables, fills them and composes the file text once. Each
 * iteration then writes that text to disk off the clock, verifies it from memory and applies it
 * from its path. The inventory is not reset, so later iterations apply the same count to what the
 * earlier ones left.
 */
#include "app/workstation_init.h"
#include "platform/files.h"
#include "stock/handheld_count.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A handheld count of a whole warehouse: 15,000 lines (7,480 counted lines in 20 locations, items
// by number and by UPC, one in ten not found) over 5,000 items must be verified and applied in
// under 5 s.
namespace
{
struct Warehouse {
    // Must stay the first member: path is initialised from it, and it removes the folder when
    // destroyed, which has to come after db is released.
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;
    QByteArray count;
    QString path = dir.path() + QStringLiteral("/MWICOUNT.TXT");

    Warehouse()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        for (const char* table : {"Inventory", "Inventory_History", "Receiving_Updated"})
            db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
        std::vector<QVariantList> items, history;
        for (int i = 1; i <= 5000; ++i) {
            items.push_back({i, QStringLiteral("7%1").arg(i, 10, 10, QLatin1Char('0')), 10.0, 2.5});
            history.push_back({i, 0.0});
        }
        kx::db::Transaction tx(*db);
        db->insertMany(QStringLiteral("Inventory"),
                       {QStringLiteral("Item_Number"), QStringLiteral("Upc_Number"),
                        QStringLiteral("Inventory_Onhand"), QStringLiteral("NetCost")},
                       items);
        db->insertMany(QStringLiteral("Inventory_History"),
                       {QStringLiteral("Item_Number"), QStringLiteral("Month_Receipts")}, history);
        tx.commit();
        QStringList lines{QStringLiteral("Data")};
        int pair = 0;
        // Stops at 14,999 lines so that the closing line makes 15,000. A location heading takes
        // two lines and comes before every 374 counts, which take two lines each, so one location
        // fills 750 lines.
        while (lines.size() < 15000 - 1) {
            if (pair % 374 == 0)
                lines << QStringLiteral("New Location") << QStringLiteral("AISLE %1").arg(pair / 374);
            const int item = pair % 5000 + 1;
            // Every tenth entry is 99999, which is neither an item number, as these end at 5,000,
            // nor one of the 11-digit UPCs. Otherwise even pairs give the number and odd ones the
            // UPC: pair 0 gives 1, pair 1 gives 70000000002. Quantities run from 0 to 12, so zero
            // counts occur too.
            lines << (pair % 10 == 9  ? QStringLiteral("99999")
                      : pair % 2 == 0 ? QString::number(item)
                                      : QStringLiteral("7%1").arg(item, 10, 10, QLatin1Char('0')))
                  << QStringLiteral("%1").arg(pair % 13);
            ++pair;
        }
        lines << QStringLiteral("End of Data");
        count = kx::files::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
};
} // namespace

static void BM_CountFileVerifiedAndApplied(benchmark::State& state)
{
    Warehouse w;
    const kx::stock::CountRules rules;
    for (auto _ : state) {
        state.PauseTiming();
        kx::files::replaceFileAsNamed(w.path, w.count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kx::stock::verifyCountFile(*w.db, w.count, rules));
        benchmark::DoNotOptimize(
            kx::stock::applyCountFile(*w.db, w.path, w.dir.path(), rules, {false, QStringLiteral("B"), true}));
    }
}
BENCHMARK(BM_CountFileVerifiedAndApplied)->Unit(benchmark::kMillisecond)->Iterations(3);
