/*
 * Times item renumbering and the UPC update against a main database that ItemTables builds to the
 * size asked for. Its constructor creates and fills the tables through a connection of its own,
 * closes that, and then sets up a session pointing at the same file. Each benchmark works through
 * this session and checks its results inside the loop. Passes share one database, so each starts
 * from what the last one left.
 */
#include "app/workstation_init.h"
#include "items/item_renumbering.h"
#include "items/upc_csv_update.h"
#include "platform/print/printers.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The item renumbering over 40 item tables, one of them Item_Tracking with 2 million rows (100 for
// each of 20,000 items), must finish in under 5 s; the UPC update of 15,000 records in under 3 s.
namespace
{
// Answers each prompt at once, Yes to a Yes/No question and Ok to anything else, so that a run
// goes ahead without waiting for a user.
class YesInteraction : public kx::bench::QuietInteraction
{
public:
    kx::Answer message(const QString&, const QString&, kx::Buttons b, kx::Icon,
                       std::optional<kx::Answer>) override
    {
        return b == kx::Buttons::YesNo ? kx::Answer::Yes : kx::Answer::Ok;
    }
};

// Member order matters: folder is computed from dir, and session comes last so that it is
// destroyed before the ui and printers given to it and before the folder is deleted.
struct ItemTables {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    YesInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<kx::Session> session;

    ItemTables(int items, int trackingPerItem, int ownTables)
    {
        const QString path = folder + QStringLiteral("Kestrix.mdb");
        auto db = kx::db::Database::create(path);
        const auto& c = kx::app::catalogue();
        db->createTable(*c.find(kx::data::DbKind::Main, QStringLiteral("Inventory")));
        if (trackingPerItem > 0)
            db->createTable(*c.find(kx::data::DbKind::Main, QStringLiteral("Item_Tracking")));
        // These tables make up the number asked for: Inventory, Item_Tracking and 38 of these give
        // the 40 that BM_RenumberItem checks.
        for (int t = 0; t < ownTables; ++t)
            db->createTable({QStringLiteral("Item_Side_%1").arg(t),
                             {{QStringLiteral("Item_Number"), kx::db::FieldType::Long}},
                             {{QStringLiteral("Item_Number"), {QStringLiteral("Item_Number")}}}});
        fill(*db, items, trackingPerItem, ownTables);
        // Closes the building connection before the session is given the same file.
        db.reset();
        session = std::make_unique<kx::Session>(folder, ui, printers);
        session->settings.dataFolder = folder;
        session->settings.mainDbPath = path;
    }

    static void fill(kx::db::Database& db, int items, int trackingPerItem, int ownTables)
    {
        // One transaction around all inserts; committing 2 million rows one by one would dominate
        // the setup.
        kx::db::Transaction tx(db);
        kx::db::Statement item(
            db, QStringLiteral("INSERT INTO Inventory (Item_Number, Description) VALUES (:n, 'X')"));
        for (int i = 1; i <= items; ++i)
            item.bind(QStringLiteral(":n"), i).exec();
        if (trackingPerItem > 0) {
            kx::db::Statement track(db,
                                    QStringLiteral("INSERT INTO Item_Tracking (Item_Number) VALUES (:n)"));
            for (int i = 1; i <= items; ++i)
                for (int k = 0; k < trackingPerItem; ++k)
                    track.bind(QStringLiteral(":n"), i).exec();
        }
        for (int t = 0; t < ownTables; ++t) {
            kx::db::Statement side(
                db, QStringLiteral("INSERT INTO Item_Side_%1 (Item_Number) VALUES (:n)").arg(t));
            // Only items 1 to 100 are present here, so an item to be renumbered must be in that
            // range to have a row in every table.
            for (int i = 1; i <= 100; ++i)
                side.bind(QStringLiteral(":n"), i).exec();
        }
        tx.commit();
    }
};
} // namespace

static void BM_RenumberItem(benchmark::State& state)
{
    ItemTables world(20000, 100, 38);
    kx::items::ItemRenumbering run(*world.session);
    if (run.itemTables().size() != 40) state.SkipWithError("not 40 item tables");
    std::int32_t from = 50, to = 1000000;
    for (auto _ : state) {
        if (run.numberTaken(to)) state.SkipWithError("taken");
        run.renumberItem(from, to, world.ui);
        // Follows the same item along: 50 becomes 1000000, then 1000000 becomes 1000001. Each pass
        // thus moves the same rows to a free number.
        from = to++;
    }
}
BENCHMARK(BM_RenumberItem)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_UpcUpdate(benchmark::State& state)
{
    ItemTables world(15000, 0, 0);
    QByteArray file = "Item,UPC,Pack,Case\r\n";
    for (int i = 1; i <= 15000; ++i)
        file += QByteArray::number(i) + ",0" + QByteArray::number(70000000000LL + i) + ",," +
                QByteArray::number(80000000000LL + i) + "\r\n";
    const QString path = world.folder + QStringLiteral("upc.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(file);
    f.close();
    for (auto _ : state) {
        const auto r = kx::items::processUPC(world.session->mainDb(), world.ui, path, world.folder);
        // All 15,000 must count as updated on each of the three passes, even though the later ones
        // bring the same codes again.
        if (r.updated != 15000) state.SkipWithError("not every record updated");
    }
}
BENCHMARK(BM_UpcUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
