/*
 * Times the monthly clearing on one workstation set up in a temporary folder. The shop's
 * constructor creates the folders, opens a session on them and fills the item, history and
 * customer tables in one transaction. The benchmark then clears three times on that same shop,
 * moving the date on by a day each time. Seeding happens before the loop and is not timed.
 */
#include "app/workstation_init.h"
#include "maintenance/period_clearing.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The monthly clearing with its stock snapshot over a distributor's whole item file: 15,000 items with
// their history rows and 24,000 customer-category rows (2,000 customers, twelve categories each) must
// clear in under 5 seconds, sole use and the one transaction included.
namespace
{

constexpr int kItems = 15000;
constexpr int kCustomers = 2000;

struct Shop {
    // The order of these members matters: the session is destroyed first, while the interaction
    // and the printers it was given still exist, and the folder goes last.
    QTemporaryDir dir;
    kx::bench::QuietInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office Laser")}, QStringLiteral("Office Laser")};
    std::unique_ptr<kx::Session> session;

    Shop()
    {
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        // The session is made on the program folder, so the workstation has to be set up there
        // first.
        kx::app::initWorkstation(program, data);
        session = std::make_unique<kx::Session>(program, ui, printers);
        kx::Settings& s = session->settings;
        s.dataFolder = data;
        // The path is set before the first call of mainDb(), so that the session opens the
        // database of this folder.
        s.mainDbPath = data + QStringLiteral("Kestrix.mdb");
        s.invHistoryDbPresent = true;
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        kx::db::Statement item(
            db, QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Sales_Category, "
                               "Pack, Inventory_Onhand, BaseCost, NetCost, AvgCost) VALUES "
                               "(:n, 'BENCH ITEM DESCRIPTION OF SOME LENGTH', 3, 24, :q, 1.5, "
                               "1.25, 1.4)"));
        kx::db::Statement history(db, QStringLiteral("INSERT INTO Inventory_History (Item_Number, Sales_MTD, "
                                                     "Cost_MTD, Month_Sales) VALUES (:n, 10, 8, 3)"));
        // The two statements are bound anew for each item instead of being built 15,000 times.
        for (int i = 1; i <= kItems; ++i) {
            // Item 7 has 7 on hand, item 43 has 3 and item 45 has 0. Multiples of 40 are multiples
            // of 5 too, so exactly one item in five, 3,000 in all, is out of stock.
            item.bind(QStringLiteral(":n"), i).bind(QStringLiteral(":q"), i % 5 == 0 ? 0 : i % 40).exec();
            history.bind(QStringLiteral(":n"), i).exec();
        }
        kx::db::Statement customer(db,
                                   QStringLiteral("INSERT INTO Cust_Sales_History (C_Number, Sales_Category, "
                                                  "Sales_MTD, Cost_MTD) VALUES (:c, :k, 100, 80)"));
        for (int c = 1; c <= kCustomers; ++c)
            for (int k = 1; k <= 12; ++k)
                customer.bind(QStringLiteral(":c"), c).bind(QStringLiteral(":k"), k).exec();
        tx.commit();
    }
};

} // namespace

static void BM_MonthlyClearingWithSnapshot(benchmark::State& state)
{
    Shop shop;
    // The passes clear for 31 January, 1 February and 2 February.
    QDate day(2024, 1, 31);
    for (auto _ : state) {
        kx::maintenance::monthlyClearing(*shop.session, day, false, {}, {});
        day = day.addDays(1); // a snapshot of its own each time
    }
}
BENCHMARK(BM_MonthlyClearingWithSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);
