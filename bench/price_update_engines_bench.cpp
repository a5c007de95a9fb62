#include "app/control_db.h"
#include "bench_server.h"
#include "data/catalogue.h"
#include "instruction_count.h"
#include "maintenance/price_update.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The price update file made and read back on both engines (argument 0 SQLite, 1 the server of
// KX_TEST_SERVER), with their round trips: a distributor of 20,000 items and 3,000 customers with the
// pricing tables and history such a site holds. Between the two the pricing installation has raised
// every price, changed a quarter of the costs, dropped 200 items and 30 customers (a third of them with
// receivables) and added as many. On a server at most 1.5 times the time on SQLite and at most one
// round trip for every 50 rows read or written.
namespace
{
constexpr int kUpdatedItems = 20000;
constexpr int kUpdatedCustomers = 3000;
constexpr int kChangedItems = 200;
constexpr int kChangedCustomers = 30;

struct PriceSite {
    kx::bench::EngineDataFolder data;
    kx::bench::YesInteraction yes;
    std::unique_ptr<kx::Session> answering;
    long long fileRows = 0; // of the tables the import reads, as the file holds them

    explicit PriceSite(bool onServer) : data(onServer)
    {
        seed(data.session->mainDb());
        for (const kx::data::SideDatabase& side : kx::app::catalogue().sides)
            if (side.fileName == kx::maintenance::priceUpdateFileName())
                kx::data::createSideDatabase(side, kx::maintenance::priceUpdateFilePath(data.folder));
        answering = std::make_unique<kx::Session>(data.folder, yes, data.printers);
        answering->settings = data.session->settings;
        data.session->closeMainDb();
    }

    static void seed(kx::db::Database& db)
    {
        kx::db::Transaction tx(db);
        std::vector<QVariantList> customers, history, pricing, shipTo, authorized, receivables;
        for (int c = 1; c <= kUpdatedCustomers; ++c) {
            customers.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                                 QStringLiteral("LANSING"), QStringLiteral("MI"), QStringLiteral("48933")});
            for (int k = 1; k <= 12; ++k)
                history.push_back({c, k});
            pricing.push_back({c, 1 + c % 5, 1 + c % 4});
            if (c % 3 == 0)
                shipTo.push_back(
                    {c, QStringLiteral("STORE %1 BACK DOOR").arg(c), QStringLiteral("%1 ALLEY").arg(c)});
            authorized.push_back({c, 1 + c % kUpdatedItems, 1.5 + c % 40});
            authorized.push_back({c, 1 + (c * 7) % kUpdatedItems, 2.5 + c % 30});
            // Of the customers the file drops, every third has receivables.
            if (c > kUpdatedCustomers - kChangedCustomers && c % 3 == 0) receivables.push_back({c, c, 25.0});
        }
        db.insertMany(QStringLiteral("Customer"),
                      {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address"),
                       QStringLiteral("C_City"), QStringLiteral("C_State"), QStringLiteral("C_Zip")},
                      customers);
        db.insertMany(QStringLiteral("Cust_Sales_History"),
                      {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")}, history);
        db.insertMany(
            QStringLiteral("Cust_Pricing"),
            {QStringLiteral("C_Number"), QStringLiteral("Price_Class"), QStringLiteral("Price_Level")},
            pricing);
        db.insertMany(QStringLiteral("Cust_ShipTo"),
                      {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address")},
                      shipTo);
        db.insertMany(
            QStringLiteral("Cust_Authorized"),
            {QStringLiteral("C_Number"), QStringLiteral("Item_Number"), QStringLiteral("Item_Price")},
            authorized);
        db.insertMany(QStringLiteral("Cust_Receivables"),
                      {QStringLiteral("C_Number"), QStringLiteral("P_Number"), QStringLiteral("Amount")},
                      receivables);
        std::vector<QVariantList> items, itemHistory, discounts, xref;
        for (int i = 1; i <= kUpdatedItems; ++i) {
            const double cost = 0.25 + i % 89;
            items.push_back({i, QStringLiteral("ITEM %1 OF THE CATALOGUE").arg(i), i, cost * 1.2, cost * 1.15,
                             cost * 1.1, cost * 1.05, cost, cost, cost * 1.5, 12 + i % 3});
            itemHistory.push_back({i});
            if (i % 5 == 0) discounts.push_back({i, 10.0, 0.05});
            xref.push_back({i, 1 + i % 40, QStringLiteral("V%1").arg(i), 12, cost});
        }
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Sequence"), QStringLiteral("Price1"), QStringLiteral("Price2"),
                       QStringLiteral("Price3"), QStringLiteral("Price4"), QStringLiteral("BaseCost"),
                       QStringLiteral("NetCost"), QStringLiteral("Retail1"), QStringLiteral("Pack")},
                      items);
        db.insertMany(QStringLiteral("Inventory_History"), {QStringLiteral("Item_Number")}, itemHistory);
        db.insertMany(
            QStringLiteral("Inventory_QtyDiscounts"),
            {QStringLiteral("Item_Number"), QStringLiteral("BreakQty"), QStringLiteral("BreakDiscount")},
            discounts);
        db.insertMany(QStringLiteral("Inventory_Xref"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Vendor"), QStringLiteral("Vendor_Item"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost")},
                      xref);
        tx.commit();
    }

    bool exportFile()
    {
        return kx::maintenance::createPriceUpdateFile(*answering, [this] {
            kx::app::FieldNameLists lists;
            kx::app::loadFieldNames(answering->mainDb(), lists);
            const auto names = [](const std::array<QString, 121>& list) {
                QStringList out;
                for (std::size_t i = 1; i < list.size() && !list[i].isEmpty(); ++i)
                    out << list[i];
                return out;
            };
            return kx::maintenance::PriceFieldLists{names(lists.customer), names(lists.inventory),
                                                    names(lists.vendor)};
        });
    }

    // What the pricing installation changed since the file was last read here.
    void changeFile()
    {
        auto file = kx::db::Database::open(kx::maintenance::priceUpdateFilePath(data.folder));
        kx::db::Transaction tx(*file);
        file->execute(QStringLiteral("UPDATE Inventory SET Price1 = Price1 + 0.1, Price2 = Price2 + 0.1"));
        file->execute(
            QStringLiteral("UPDATE Inventory SET BaseCost = BaseCost + 0.05 WHERE Item_Number % 4 = 0"));
        file->execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number > :n"),
                      {{QStringLiteral(":n"), kUpdatedItems - kChangedItems}});
        file->execute(QStringLiteral("DELETE FROM Customer WHERE C_Number > :n"),
                      {{QStringLiteral(":n"), kUpdatedCustomers - kChangedCustomers}});
        std::vector<QVariantList> items, customers;
        for (int i = 1; i <= kChangedItems; ++i)
            items.push_back({100000 + i, QStringLiteral("NEW ITEM %1").arg(i), 3.49, 2.1});
        for (int c = 1; c <= kChangedCustomers; ++c)
            customers.push_back({10000 + c, QStringLiteral("NEW STORE %1").arg(c)});
        file->insertMany(QStringLiteral("Inventory"),
                         {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                          QStringLiteral("Price1"), QStringLiteral("BaseCost")},
                         items);
        file->insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")},
                         customers);
        tx.commit();
        fileRows = 0;
        for (const QString& t : kx::maintenance::priceUpdateTables())
            if (t != QLatin1String("Vendor"))
                fileRows += file->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
    }
};

} // namespace

// The export into a file that last week's export filled: every row of the fourteen tables emptied,
// then read from the main database and written into the file.
static void BM_PriceUpdateExportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        PriceSite site(s.range(0) != 0);
        if (!site.exportFile()) s.SkipWithError("the file was not made");
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        if (!kx::bench::countedRun([&] { return site.exportFile(); }))
            s.SkipWithError("the file was not made");
        const double seconds = clock.nsecsElapsed() / 1e9;
        site.changeFile();
        kx::bench::reportBatchJob(s, seconds, trips.count(), 3.0 * double(site.fileRows));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PriceUpdateExportEngines);
KX_SQLITE_INSTRUCTIONS(BM_PriceUpdateExportEngines);

// The import of the changed file as its window's OK button runs it: the file's rows read for their
// checks and again for their copy; every item and the changed customers written, the side tables
// replaced, the history rows of new and dropped items and customers added and removed.
static void BM_PriceUpdateImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        PriceSite site(s.range(0) != 0);
        if (!site.exportFile()) s.SkipWithError("the file was not made");
        site.changeFile();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        if (!kx::bench::countedRun(
                [&] { return bool(kx::maintenance::runPriceUpdate(*site.answering, {})); }))
            s.SkipWithError("the import failed");
        const double seconds = clock.nsecsElapsed() / 1e9;
        const auto main = kx::db::Database::open(site.answering->settings.mainDbPath);
        const int added = main->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE "
                                                      "Item_Number > :n"),
                                       {{QStringLiteral(":n"), kUpdatedItems}})
                              .toInt();
        if (added != kChangedItems) s.SkipWithError("the new items' history rows are not there");
        // Read twice (checked, then copied); the side rows written again, the items and the changed
        // customers written, their history rows added or removed.
        const double sideRows = double(site.fileRows - kUpdatedItems - kUpdatedCustomers);
        const double written = sideRows + kUpdatedItems + 2.0 * kChangedCustomers + 2.0 * kChangedItems +
                               12.0 * 2 * kChangedCustomers;
        kx::bench::reportBatchJob(s, seconds, trips.count(), 2.0 * double(site.fileRows) + written);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PriceUpdateImportEngines);
KX_SQLITE_INSTRUCTIONS(BM_PriceUpdateImportEngines);
