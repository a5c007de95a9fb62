/*
 * Times three stock reads: the open quantity of an item, the build of the inventory status and the
 * opening of the item inquiry. Each has a fixture whose constructor creates and fills the tables
 * before the benchmark loop begins, so the seeding isn't timed. Two fixtures create bare databases
 * in a temporary folder with just the tables they name, while the inquiry uses a full data folder
 * because its window needs a session. The iterations of a run share one fixture and see what
 * earlier ones left in it.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "stock/individual_entry.h"
#include "stock/inventory_status.h"
#include "stock/ui/InvInquiry.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The individual entries show what open orders hold of an item each time an item is shown: among
// 40,000 open order lines (10 per item, some in broken units, some credits) it must answer in under
// 5 ms.
namespace
{
// Holds one database file in a folder of its own. The folder is declared first and so destroyed
// last: the database is let go before its folder is removed.
struct OpenLines {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    OpenLines()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        // Order_Detail is the one table created, so whatever getPending reads has to be in it.
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Order_Detail")));
        std::vector<QVariantList> rows;
        // Item 1 gets the lines i = 0, 4000, 8000 up to 36000. Since 4,000 is a multiple of 5, an
        // item's lines are all in units or none are; item 1's all are. Credits do vary within an
        // item: item 1 has two, at i = 0 and 28000, so its quantities add up to 8 x 3 - 2 = 22.
        for (int i = 0; i < 40000; ++i)
            rows.push_back({i / 20 + 1, i % 20 + 1, i % 4000 + 1, i % 7 == 0 ? -1.0 : 3.0,
                            i % 5 == 0 ? QStringLiteral("U") : QString(), i % 7 == 0 ? -1 : 0});
        kx::db::Transaction tx(*db);
        db->insertMany(QStringLiteral("Order_Detail"),
                       {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                        QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                        QStringLiteral("Delivery_Code"), QStringLiteral("Credit_ReturnToStock")},
                       rows);
        tx.commit();
    }
};
} // namespace

static void BM_PendingOfAnItem(benchmark::State& state)
{
    OpenLines lines;
    // Moves on to the next item at each call and returns to 1 after 4000, so the time is an
    // average over the items and not that of one repeated lookup.
    int item = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::stock::getPending(*lines.db, item++ % 4000 + 1));
}
BENCHMARK(BM_PendingOfAnItem)->Unit(benchmark::kMillisecond);

// The inventory status build over 15,000 items, 1,000,000 posted lines and 200,000 stock movements,
// half of them since the roll-back date: under 10 s.
namespace
{
// Two databases in one folder: main holds the source tables and status receives the build. As
// above, the folder comes first so that both are let go before it is removed.
struct StatusData {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> main, status;

    StatusData()
    {
        using kx::data::DbKind;
        main = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        for (const char* t : {"Inventory", "Order_Detail", "Item_Tracking", "Receiving_Updated"})
            main->createTable(*kx::app::catalogue().find(DbKind::Main, QLatin1String(t)));
        status = kx::db::Database::create(dir.path() + QStringLiteral("/invstatus.mdb"));
        // Has to run before the first build, which is handed this database as its target.
        kx::stock::prepareStatusDatabase(*status);
        kx::db::Transaction tx(*main);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= 15000; ++i)
            rows.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 12 + 1, 100.0, 12.5});
        main->insertMany(QStringLiteral("Inventory"),
                         {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                          QStringLiteral("Sales_Category"), QStringLiteral("Inventory_Onhand"),
                          QStringLiteral("NetCost")},
                         rows);
        rows.clear();
        // 15,000 is a multiple of 120, 5 and 2, so all lines of an item share their date, delivery
        // code and return flag, and just the sign of the quantity varies. Item 61 starts at i =
        // 60: March 1, in units, flag -1. The dates run from January 1 to April 29, 2024.
        for (int i = 0; i < 1000000; ++i)
            rows.push_back({i % 15000 + 1, QDate(2024, 1, 1).addDays(i % 120), i % 9 == 0 ? -1.0 : 2.0,
                            i % 5 == 0 ? QStringLiteral("U") : QString(), i % 2 == 0 ? -1 : 0});
        main->insertMany(QStringLiteral("Item_Tracking"),
                         {QStringLiteral("Item_Number"), QStringLiteral("Invoice_Date"),
                          QStringLiteral("Quantity_Shipped"), QStringLiteral("Delivery_Code"),
                          QStringLiteral("Credit_ReturnToStock")},
                         rows);
        rows.clear();
        // The index i % 6 below must match the number of codes. As 15,000 is also a multiple of 6,
        // an item keeps a single code through all its movements: item 1 has just P, item 2 just M.
        const char* codes[] = {"P", "M", "W", "Z", "T", "B"};
        for (int i = 0; i < 200000; ++i)
            rows.push_back({i % 15000 + 1, QDate(2024, 1, 1).addDays(i % 120), QLatin1String(codes[i % 6]),
                            1.0, i % 11 == 0 ? -1 : 0});
        main->insertMany(QStringLiteral("Receiving_Updated"),
                         {QStringLiteral("Item_Number"), QStringLiteral("Date_Received"),
                          QStringLiteral("Receiving_Code"), QStringLiteral("Units_Received"),
                          QStringLiteral("CountedFlag")},
                         rows);
        tx.commit();
    }
};
} // namespace

static void BM_InventoryStatusBuild(benchmark::State& state)
{
    StatusData data;
    kx::stock::StatusSelection selection;
    // March 1 is day 60 of the 120 seeded, which puts half the dates on or after it. The end date
    // lies one day past the last seeded line, so it cuts none off.
    selection.rollBack = QDate(2024, 3, 1);
    selection.endDate = QDate(2024, 4, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kx::stock::buildInventoryStatus(*data.main, *data.status, selection, QStringLiteral("BENCH")));
}
BENCHMARK(BM_InventoryStatusBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

// The item inquiry of an item on 2,000 open order lines with 20,000 of the 2,000,000 stock movements
// on file: it opens in under 300 ms.
namespace
{
// Centres on item 100, the one item with an inventory row. The customer, the orders and one
// movement in a hundred belong to it; the rest of the movements are bulk that the inquiry has to
// get past.
struct InquiryData {
    kx::bench::BenchDataFolder folder;

    InquiryData()
    {
        kx::db::Database& main = folder.session->mainDb();
        kx::db::Transaction tx(main);
        main.insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 100},
                                                  {QStringLiteral("Description"), QStringLiteral("COLA")},
                                                  {QStringLiteral("Inventory_Onhand"), 5000}});
        main.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), 100}});
        main.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                                 {QStringLiteral("C_Name"), QStringLiteral("Corner Store")}});
        std::vector<QVariantList> rows;
        for (int o = 1; o <= 2000; ++o)
            rows.push_back({o, 1, QDate(2026, 1, 1).addDays(o % 300)});
        main.insertMany(
            QStringLiteral("Order_Header"),
            {QStringLiteral("Order_Number"), QStringLiteral("C_Number"), QStringLiteral("Order_Date")}, rows);
        rows.clear();
        for (int o = 1; o <= 2000; ++o)
            rows.push_back(
                {o, 1, 100, o % 9 == 0 ? -1.0 : 3.0, o % 5 == 0 ? QStringLiteral("U") : QString()});
        main.insertMany(QStringLiteral("Order_Detail"),
                        {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                         QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                         QStringLiteral("Delivery_Code")},
                        rows);
        rows.clear();
        // One movement in a hundred is the item's.
        for (int i = 0; i < 2000000; ++i)
            rows.push_back({i % 100 == 0 ? 100 : i % 9000 + 101, QDate(2025, 1, 1).addDays(i % 700), i % 3000,
                            2.0, QStringLiteral("P")});
        main.insertMany(QStringLiteral("Receiving_Updated"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Date_Received"),
                         QStringLiteral("PO_Number"), QStringLiteral("Units_Received"),
                         QStringLiteral("Receiving_Code")},
                        rows);
        tx.commit();
    }
};
} // namespace

static void BM_ItemInquiryOpens(benchmark::State& state)
{
    InquiryData data;
    for (auto _ : state) {
        // The window is built and destroyed within the iteration, so the time covers closing it as
        // well as opening it.
        kx::stock::InvInquiry window(*data.folder.session, {QStringLiteral("100"), QStringLiteral("COLA")});
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_ItemInquiryOpens)->Unit(benchmark::kMillisecond)->Iterations(5);
