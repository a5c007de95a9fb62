#include "app/workstation_init.h"
#include "bench_server.h"
#include "data/catalogue.h"
#include "items/item_import.h"
#include "items/quick_add.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The two jobs that add items by the thousand, on both engines (argument 0 SQLite, 1 the server of
// KX_TEST_SERVER), with their round trips, into a folder of 20,000 items: the item import of 10,000
// items chosen from another company's database (500 of them numbers this one has), and the catalogue
// grid's run without the prompt over 2,000 products. On a server at most 1.5 times the time on SQLite
// and at most one round trip for every 50 rows read or written.
namespace
{
constexpr int kHeldItems = 20000;
constexpr int kChosenItems = 10000;
constexpr int kTakenChosen = 500;
constexpr int kCatalogueRows = 2000;

// The folder's items, numbered from 1.
void seedHeldItems(kx::db::Database& db)
{
    std::vector<QVariantList> items;
    for (int i = 1; i <= kHeldItems; ++i)
        items.push_back({i, QStringLiteral("HELD %1").arg(i), 1 + i % 12, 1 + i % 200, i, 1.5 + i % 40});
    kx::db::Transaction tx(db);
    db.insertMany(QStringLiteral("Inventory"),
                  {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                   QStringLiteral("Sales_Category"), QStringLiteral("Price_Class"),
                   QStringLiteral("Sequence"), QStringLiteral("Price1")},
                  items);
    tx.commit();
}

// Another company's database of the main layout (an SQLite file, whatever engine the folder's is on)
// whose items carry the fields such a file fills in: the chosen ones start 500 below the folder's
// highest number.
struct ImportSource {
    QString path;
    std::unique_ptr<kx::db::Database> db;
    std::vector<std::int32_t> chosen;

    explicit ImportSource(const QString& folder) : path(folder + QStringLiteral("Other.mdb"))
    {
        kx::data::createDatabase(kx::app::catalogue(), path, kx::data::DbKind::Main);
        db = kx::db::Database::open(path);
        const std::int32_t first = kHeldItems - kTakenChosen + 1;
        std::vector<QVariantList> rows;
        for (int n = 0; n < kChosenItems; ++n) {
            const std::int32_t number = first + n;
            chosen.push_back(number);
            rows.push_back({number, QStringLiteral("OTHER CO ITEM %1").arg(number), 1 + n % 12, 1 + n % 200,
                            n, QStringLiteral("12OZ"), 24, QString::number(70000000000LL + number),
                            2.25 + n % 9, 2.1 + n % 9, 3.49 + n % 9, 3.29 + n % 9, 1 + n % 30,
                            QStringLiteral("V%1").arg(n), QStringLiteral("A12")});
        }
        kx::db::Transaction tx(*db);
        db->insertMany(QStringLiteral("Inventory"),
                       {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                        QStringLiteral("Sales_Category"), QStringLiteral("Price_Class"),
                        QStringLiteral("Sequence"), QStringLiteral("Size"), QStringLiteral("Pack"),
                        QStringLiteral("UPC_Number"), QStringLiteral("BaseCost"), QStringLiteral("NetCost"),
                        QStringLiteral("Price1"), QStringLiteral("Price2"), QStringLiteral("Primary_Vendor"),
                        QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("Section")},
                       rows);
        tx.commit();
    }
};

// The product catalogue's rows as the grid's search hands them over.
std::vector<kx::db::Row> catalogueRows(const QString& folder)
{
    const QString path = folder + QStringLiteral("skus.mdb");
    {
        auto created = kx::db::Database::create(path);
        created->execute(QStringLiteral(
            "CREATE TABLE Inventory (Item_Number INTEGER, Sales_Category INTEGER, Price_Class INTEGER, "
            "UPC_Number VARCHAR(15), RetailUPC VARCHAR(14), CaseUPC VARCHAR(15), Description VARCHAR(50), "
            "Pack INTEGER, Size VARCHAR(8), CaseCount INTEGER, Cig_Sticks INTEGER, MSA_Category_Code "
            "VARCHAR(6), AltDesc VARCHAR(28), Primary_Vendor INTEGER, Vendor_ItemNumberAlpha VARCHAR(20), "
            "NetCost DOUBLE PRECISION, BaseCost DOUBLE PRECISION, Price1 DOUBLE PRECISION)"));
        std::vector<QVariantList> rows;
        for (int i = 0; i < kCatalogueRows; ++i)
            rows.push_back({QString::number(1000000000LL + i),
                            QStringLiteral("PRODUCT %1").arg(i, 6, 10, QLatin1Char('0')), 6,
                            QStringLiteral("1 OZ"), 1.25, 1.99, 1 + i % 12, 1 + i % 200, 7 + i % 20,
                            QStringLiteral("VI%1").arg(i)});
        kx::db::Transaction tx(*created);
        created->insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("UPC_Number"), QStringLiteral("Description"),
                             QStringLiteral("Pack"), QStringLiteral("Size"), QStringLiteral("BaseCost"),
                             QStringLiteral("Price1"), QStringLiteral("Sales_Category"),
                             QStringLiteral("Price_Class"), QStringLiteral("Primary_Vendor"),
                             QStringLiteral("Vendor_ItemNumberAlpha")},
                            rows);
        tx.commit();
    }
    auto skus = kx::items::openCatalogue(path, nullptr, kx::items::CatalogueUse::Grid);
    return kx::items::searchCatalogue(*skus, QString());
}

int countOf(kx::db::Database& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
}
} // namespace

// "Add Selected Items" of the item import: 10,000 chosen, 9,500 copied with their history rows.
static void BM_ItemImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        seedHeldItems(main);
        ImportSource source(data.dir.path() + QStringLiteral("/"));
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int imported = kx::items::importItems(*source.db, main, data.quiet, source.chosen);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const std::uint64_t made = trips.count();
        if (imported != kChosenItems - kTakenChosen ||
            countOf(main, "Inventory") != kHeldItems + kChosenItems - kTakenChosen ||
            countOf(main, "Inventory_History") != imported)
            s.SkipWithError("the items were not imported as chosen");
        kx::bench::reportBatchJob(s, seconds, made, double(kChosenItems + 2 * imported));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ItemImportEngines);

// "Add Selected Items" of the catalogue grid without the prompt: 2,000 products as items.
static void BM_CatalogueGridAddEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        seedHeldItems(main);
        const std::vector<kx::db::Row> rows = catalogueRows(data.dir.path() + QStringLiteral("/"));
        kx::items::GridRunChoices choices;
        choices.category = 3;
        choices.priceClass = 7;
        choices.itemStart = 100000;
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto result = kx::items::addCatalogueRows(main, rows, choices, {}, QDate(2026, 1, 2));
        const double seconds = clock.nsecsElapsed() / 1e9;
        const std::uint64_t made = trips.count();
        if (result.added != kCatalogueRows || countOf(main, "Inventory") != kHeldItems + kCatalogueRows ||
            countOf(main, "Inventory_History") != kCatalogueRows)
            s.SkipWithError("the products were not added");
        kx::bench::reportBatchJob(s, seconds, made, double(2 * result.added));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CatalogueGridAddEngines);
