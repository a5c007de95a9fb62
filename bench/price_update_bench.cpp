/*
 * Times the price update file in both directions: made from the main database, and read back into
 * it. PriceShop seeds customers and items, creates the side database for the file and opens a
 * second session whose questions go to a YesInteraction; exports and imports run through that
 * session. The import benchmarks export once before their loop, since they need a filled file. One
 * then imports it as it stands, and the other alters it before each pass. Row counts are checked
 * over separate connections after the timed loop.
 */
#include "app/control_db.h"
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "maintenance/price_update.h"
#include "quiet_interaction.h"

#include <benchmark/benchmark.h>

// The price update file of 20,000 items and 3,000 customers made, and read back into the main database,
// each in under 10 seconds.
namespace
{

constexpr int kItems = 20000;
constexpr int kCustomers = 3000;

struct PriceShop : kx::bench::BenchDataFolder {
    kx::bench::YesInteraction yes;
    // Declared after yes, which it is constructed with, so that it is destroyed first.
    std::unique_ptr<kx::Session> answering;

    PriceShop()
    {
        kx::db::Database& db = session->mainDb();
        {
            kx::db::Transaction tx(db);
            kx::db::Statement customer(db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_City) "
                                                          "VALUES (:n, 'CUSTOMER', 'TOWN')"));
            for (int c = 1; c <= kCustomers; ++c)
                customer.bind(QStringLiteral(":n"), c).exec();
            kx::db::Statement item(db, QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Price1, "
                                                      "BaseCost) VALUES (:n, 'ITEM', :p, :c)"));
            // The remainders vary the values: item 100 has price 3.5 and cost 11.25.
            for (int i = 1; i <= kItems; ++i)
                item.bind(QStringLiteral(":n"), i).bind(QStringLiteral(":p"), i % 97 + 0.5)
                    .bind(QStringLiteral(":c"), i % 89 + 0.25).exec();
            tx.commit();
        }
        // Creates the database in the data folder from the catalogue entry that has the price
        // update's file name; the other side databases are left out.
        for (const kx::data::SideDatabase& side : kx::app::catalogue().sides)
            if (side.fileName == kx::maintenance::priceUpdateFileName())
                kx::data::createSideDatabase(side, kx::maintenance::priceUpdateFilePath(folder));
        answering = std::make_unique<kx::Session>(folder, yes, printers);
        // Gives the second session the same settings, the main database path among them, so that
        // both mean the same database.
        answering->settings = session->settings;
        // The first session lets go of the main database here; from now on the exports and imports
        // reach it through answering.
        session->closeMainDb();
    }
    bool exportFile()
    {
        return kx::maintenance::createPriceUpdateFile(*answering, [this] {
            kx::app::FieldNameLists lists;
            kx::app::loadFieldNames(answering->mainDb(), lists);
            const auto names = [](const std::array<QString, 121>& list) {
                QStringList out;
                // Names start at index 1 and end at the first empty one, so a list gives at most
                // 120 and a name after a gap is dropped: A, B, empty, D gives A and B.
                for (std::size_t i = 1; i < list.size() && !list[i].isEmpty(); ++i)
                    out << list[i];
                return out;
            };
            return kx::maintenance::PriceFieldLists{names(lists.customer), names(lists.inventory),
                                                    names(lists.vendor)};
        });
    }
};

} // namespace

static void BM_PriceUpdateExport(benchmark::State& state)
{
    PriceShop shop;
    for (auto _ : state)
        if (!shop.exportFile()) state.SkipWithError("the file was not made");
    auto file = kx::db::Database::open(kx::maintenance::priceUpdateFilePath(shop.folder));
    // The three passes write to the same file, so this count holds only if an export replaces the
    // earlier rows instead of adding to them.
    if (file->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt() != kItems)
        state.SkipWithError("the items were not copied");
}
BENCHMARK(BM_PriceUpdateExport)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_PriceUpdateImport(benchmark::State& state)
{
    PriceShop shop;
    if (!shop.exportFile()) state.SkipWithError("the file was not made");
    for (auto _ : state)
        if (!kx::maintenance::runPriceUpdate(*shop.answering, {})) state.SkipWithError("the import failed");
    auto main = kx::db::Database::open(shop.answering->settings.mainDbPath);
    // Twelve sales history rows for each customer make 36,000, and each item has one history row.
    // The count is taken after three imports of the same file, so it also shows that repeated
    // imports add no further rows.
    if (main->scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_Sales_History")).toInt() != kCustomers * 12 ||
        main->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt() != kItems)
        state.SkipWithError("the history rows are not there");
}
BENCHMARK(BM_PriceUpdateImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with every item's price and every customer's name changed in the file before each import,
// so that every row is written.
static void BM_PriceUpdateImportChanged(benchmark::State& state)
{
    PriceShop shop;
    if (!shop.exportFile()) state.SkipWithError("the file was not made");
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto file = kx::db::Database::open(kx::maintenance::priceUpdateFilePath(shop.folder));
            kx::db::Transaction tx(*file);
            // Both changes build on the pass before, so the file differs from what the last import
            // wrote: item 100 goes from 3.5 to 4.5, then 5.5, and the names from CUSTOMER 1 to
            // CUSTOMER 2. A fixed value would leave nothing to change from the second pass on.
            file->execute(QStringLiteral("UPDATE Inventory SET Price1 = Price1 + 1"));
            file->execute(QStringLiteral("UPDATE Customer SET C_Name = :n"), {{QStringLiteral(":n"), QStringLiteral("CUSTOMER %1").arg(++run)}});
            // The changes must be committed, and the connection closed at the end of this block,
            // before the import reads the file.
            tx.commit();
        }
        state.ResumeTiming();
        if (!kx::maintenance::runPriceUpdate(*shop.answering, {})) state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_PriceUpdateImportChanged)->Unit(benchmark::kMillisecond)->Iterations(3);
