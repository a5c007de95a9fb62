/*
 * Measures five batch jobs on SQLite and on a server with the same rows, so that time and round
 * trips can be set side by side. Each benchmark leaves early if its engine is not ready, then
 * makes a new data folder, fills it in one committed transaction, calls sampleTables() and only
 * then starts the clock and the round-trip counter. The elapsed time is read as soon as the job
 * returns, before the result is checked. reportBatchJob() gets the time, the trips and an estimate
 * of the rows handled, which is what the trips are weighed against. The fill helpers open no
 * transaction of their own and leave that to the caller.
 */
#include "bench_server.h"
#include "common/session_report.h"
#include "customers/routes.h"
#include "manufacturers/extraction.h"
#include "orders/order_context.h"
#include "picking/epick_export.h"
#include "picking/picklist_printer.h"
#include "platform/files.h"
#include "platform/print/text_document.h"
#include "round_trips.h"

#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The per-row jobs of the manufacturer extraction, the ePick export and the routes on both engines
// (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with their round trips, on a store of 20,000
// items and 3,000 customers. On a server at most 1.5 times the time on SQLite and at most one round
// trip for every 50 rows read or written.
namespace
{

// Items are numbered 1 to kItems without gaps. The order and sales lines pick their items with a
// remainder by this number, so each one they name exists in Inventory.
constexpr int kItems = 20000;
// Customers are numbered 1 to kCustomers, and the orders and sales lines choose among them by
// remainder. The route benchmark also expects exactly half of them, so the number has to stay
// even.
constexpr int kCustomers = 3000;

void addItems(kx::db::Database& main)
{
    const char* projects[] = {"PM", "US", "OT"};
    std::vector<QVariantList> items;
    items.reserve(kItems);
    // The remainders spread the cases over the items. Item 1 is US, item 2 OT and item 3 PM; every
    // 97th item has a pack of 0, which makes 206 such items; every fourth has a case code, and the
    // others get a null string there. The category 1 + i % 12 is repeated by addOrders() for its
    // lines, so the two must be changed together.
    for (int i = 1; i <= kItems; ++i)
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), projects[i % 3], i % 97 == 0 ? 0 : 10,
                         QString::number(12345000000LL + i),
                         i % 4 == 0 ? QString::number(22345000000LL + i) : QString(), QStringLiteral("20CT"),
                         1 + i % 12});
    main.insertMany(QStringLiteral("Inventory"),
                    {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                     QStringLiteral("Project_Identifier"), QStringLiteral("Pack"),
                     QStringLiteral("Upc_Number"), QStringLiteral("CaseUPC"), QStringLiteral("Size"),
                     QStringLiteral("Sales_Category")},
                    items);
}

void addCustomers(kx::db::Database& main)
{
    std::vector<QVariantList> customers;
    customers.reserve(kCustomers);
    for (int c = 1; c <= kCustomers; ++c) {
        // Half the customers are on route 12, by one of their first three pairs.
        const int pair = c % 3;
        // Even customers are on route 12, and c % 3 chooses which pair says so. Customer 6 has it
        // in C_Truck with stop 222, customer 4 in C_Truck02 with stop 44, customer 2 in C_Truck03
        // with stop 2. That puts 500 customers in each pair.
        const bool onRoute = c % 2 == 0;
        // Gives R0 to R6, never 12, so a customer is on the route by one pair at most and an odd
        // one not at all.
        const QString other = QStringLiteral("R%1").arg(c % 7);
        // Stops are not unique within the route: customers 2 and 1502 both have 12 in the third
        // pair with stop 2, since that stop is c % 500. A job that orders by stop therefore meets
        // ties.
        customers.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                             QStringLiteral("ALBANY"), QStringLiteral("NY"), QStringLiteral("12205"),
                             onRoute && pair == 0 ? QStringLiteral("12") : other, (c * 37) % 1000,
                             onRoute && pair == 1 ? QStringLiteral("12") : other, (c * 11) % 1000,
                             onRoute && pair == 2 ? QStringLiteral("12") : other, c % 500});
    }
    main.insertMany(QStringLiteral("Customer"),
                    {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address"),
                     QStringLiteral("C_City"), QStringLiteral("C_State"), QStringLiteral("C_Zip"),
                     QStringLiteral("C_Truck"), QStringLiteral("C_Stop"), QStringLiteral("C_Truck02"),
                     QStringLiteral("C_Stop02"), QStringLiteral("C_Truck03"), QStringLiteral("C_Stop03")},
                    customers);
}

// Open orders of a day on route 12, each of `lines` lines over the catalogue, a tenth of their items
// with an additional code.
void addOrders(kx::db::Database& main, int orders, int lines)
{
    std::vector<QVariantList> headers;
    std::vector<QVariantList> details;
    for (int o = 1; o <= orders; ++o) {
        // The route is written on the order itself, whatever pairs its customer has: order 1
        // belongs to customer 2, order 2 to customer 3. Picklist_Printed starts at 0, so each
        // order is still to be printed.
        headers.push_back({o, 1 + o % kCustomers, QStringLiteral("12"), o, QDate(2026, 3, 2), 0});
        for (int l = 1; l <= lines; ++l) {
            const int item = 1 + (o * 131 + l * 17) % kItems;
            details.push_back({o, l, item, 1 + item % 12, QString::number(l % 4), l,
                               QStringLiteral("ITEM %1").arg(item), 3.0, 3.0, 2.5, 3.19});
        }
    }
    main.insertMany(QStringLiteral("Order_Header"),
                    {QStringLiteral("Order_Number"), QStringLiteral("C_Number"), QStringLiteral("C_Truck"),
                     QStringLiteral("C_Stop"), QStringLiteral("Order_Date"),
                     QStringLiteral("Picklist_Printed")},
                    headers);
    main.insertMany(QStringLiteral("Order_Detail"),
                    {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                     QStringLiteral("Item_Number"), QStringLiteral("Sales_Category"),
                     QStringLiteral("Section"), QStringLiteral("Location"), QStringLiteral("Description"),
                     QStringLiteral("Quantity_Ordered"), QStringLiteral("Quantity_Shipped"),
                     QStringLiteral("Price"), QStringLiteral("Retail")},
                    details);
    std::vector<QVariantList> aliases;
    // Every tenth item gets one additional code, 2,000 in all, with the status going round 2, 3,
    // 1. The code is a double, which holds whole numbers of this size exactly.
    for (int i = 10; i <= kItems; i += 10)
        aliases.push_back({i, 55500000000.0 + i, 1 + i % 3});
    main.insertMany(QStringLiteral("Inventory_UPC_Alias"),
                    {QStringLiteral("Item_Number"), QStringLiteral("UPC_Number"), QStringLiteral("Status")},
                    aliases);
}

// The manufacturer extraction of a week of 40,000 sales lines, a third of them sold in single units
// (those of items other than cigarettes turned into packs).
void BM_ExtractionUnitLinesEngines(benchmark::State& s)
{
    // Returns before the loop, so no folder is made or filled for an engine that is not there.
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kLines = 40000;
    for (auto _ : s) {
        // A new folder for each pass, since the job writes to the database. Argument 0 gives false
        // and so SQLite; any other value gives the server.
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        const QDate end(2026, 1, 31);
        {
            kx::db::Transaction tx(main);
            addItems(main);
            addCustomers(main);
            std::vector<QVariantList> lines;
            lines.reserve(kLines);
            for (int n = 0; n < kLines; ++n)
                lines.push_back({1 + n % kCustomers, 1 + (n * 7) % kItems, 100000 + n / 20,
                                 end.addDays(-(n % 7)), 1.5 + n % 5, n % 11 == 0 ? -10.0 : 20.0,
                                 n % 3 == 0 ? QStringLiteral("U") : QString()});
            main.insertMany(QStringLiteral("Item_Tracking"),
                            {QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                             QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                             QStringLiteral("Price"), QStringLiteral("Quantity_Shipped"),
                             QStringLiteral("Delivery_Code")},
                            lines);
            tx.commit();
        }
        // Called once the rows are committed and before the clock starts, so its own cost stays
        // out of the time.
        data.sampleTables();
        kx::manufacturers::ExtractionRequest request;
        request.endDate = end;
        QElapsedTimer clock;
        clock.start();
        // Made after the filling and right before the job, so that the count is about the job and
        // not about its set-up.
        const kx::bench::CountedRoundTrips trips;
        const auto result =
            kx::manufacturers::fillWorkTables(main, kx::manufacturers::ExtractionChoices::tob(), request, {});
        const double seconds = clock.nsecsElapsed() / 1e9;
        // SkipWithError marks the run as failed but does not leave the function, so the lines
        // below still run.
        if (result.reportableLines == 0) s.SkipWithError("no line extracted");
        // The week's lines copied, read and (a third of them) set; the records written.
        const double rows =
            2.0 * kLines + kLines / 3.0 + result.reportableLines + result.itemRecords + result.outlets;
        // The sales lines alone count for about 93,333 rows, 80,000 copied and read and a third of
        // 40,000 set. At one trip for 50 rows that allows some 1,866 trips before the written
        // records add their share, so the unit lines cannot be set one by one.
        kx::bench::reportBatchJob(s, seconds, trips.count(), rows);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ExtractionUnitLinesEngines);

// The ePick export of a route's day: 300 orders of 40 lines, each order's two files.
void BM_EPickExportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kOrders = 300;
    constexpr int kLines = 40;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        {
            kx::db::Transaction tx(main);
            addItems(main);
            addCustomers(main);
            addOrders(main, kOrders, kLines);
            tx.commit();
        }
        data.sampleTables();
        const QString folder = data.dir.path() + QStringLiteral("/epick/");
        QDir().mkpath(folder);
        int count = 0;
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        // The job is called order by order, so its reads can be grouped within an order but not
        // across orders. count is carried through all the calls and must end at kOrders.
        for (int o = 1; o <= kOrders; ++o)
            kx::picking::createEPICK(main, data.quiet, folder, QStringLiteral("0"), o, count);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (count != kOrders) s.SkipWithError("not every order exported");
        // Per order its header, its lines and their items' codes.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kOrders) * (1 + 2 * kLines));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_EPickExportEngines);

// The stops of route 12 given afresh: 1,500 of the 3,000 customers.
void BM_ResequenceRouteEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        data.session->settings.tempDbPath = data.program + QStringLiteral("temp.mdb");
        {
            kx::db::Transaction tx(main);
            // Only customers are filled in, as the rows counted below are all customers of the
            // route.
            addCustomers(main);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int renumbered = kx::customers::resequenceRoute(*data.session, QStringLiteral("12"), 10);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // All 1,500 even customers are expected, whichever pair holds the route. Looking at
        // C_Truck alone would find only 500 and fail here.
        if (renumbered != kCustomers / 2) s.SkipWithError("not every customer of the route renumbered");
        // Each customer of the route read, listed, read back and set.
        kx::bench::reportBatchJob(s, seconds, trips.count(), 4.0 * renumbered);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ResequenceRouteEngines);

// The route and stop of 2,000 open orders set at once.
void BM_OrderRoutesEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kOrders = 2000;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        {
            kx::db::Transaction tx(main);
            addItems(main);
            addCustomers(main);
            // One line an order is enough, because the job is given order numbers and the check
            // reads only the headers.
            addOrders(main, kOrders, 1);
            tx.commit();
        }
        data.sampleTables();
        std::vector<std::int32_t> orders;
        for (int o = 1; o <= kOrders; ++o)
            orders.push_back(o);
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        // The orders are filled in on route 12 and moved to 14, a route no order has before, so
        // the count below can come only from this call.
        kx::customers::updateOrderRoutes(main, orders, QStringLiteral("14"), 3);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Truck = '14'")).toInt() !=
            kOrders)
            s.SkipWithError("not every order set");
        // Only the 2,000 headers count as rows, which allows 40 trips, or at least 50 orders set
        // by each.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kOrders));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_OrderRoutesEngines);

// "&Print Picklist(s)" of route 12: 300 orders of 40 lines, each held, printed as text and marked.
void BM_RoutePicklistsEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kOrders = 300;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        {
            kx::db::Transaction tx(main);
            addItems(main);
            addCustomers(main);
            addOrders(main, kOrders, 40);
            tx.commit();
        }
        data.sampleTables();
        // The folder for the tax-stamping files is set and made before the clock starts, as the
        // printing writes one for each order.
        data.session->settings.taxRightPath = data.folder + QStringLiteral("stamps/");
        QDir().mkpath(data.session->settings.taxRightPath);
        QFile out(data.dir.path() + QStringLiteral("/picklists.txt"));
        if (!out.open(QIODevice::WriteOnly)) s.SkipWithError("no pick list file");
        kx::report::ReportControl pickrpt = kx::common::reportControl(*data.session);
        kx::picking::PicklistHooks hooks;
        // The text of each pick list goes to one open file through a reference, so out has to be
        // declared before the printer and outlive it.
        hooks.printText = [&out](const kx::print::TextDocument& doc) {
            out.write(kx::files::toCp1252(doc.plainText()));
        };
        kx::picking::PicklistPrinter printer(*data.session, pickrpt, {QStringLiteral("CUSTOM")}, hooks);
        kx::picking::PickSelection route;
        route.route = QStringLiteral("12");
        route.check1 = route.check2 = true;
        kx::orders::OrderContext context;
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        // Both the route chosen here and the one addOrders() writes are 12; if they differed, no
        // order would match and the check on marked would fail.
        const int marked = kx::picking::printRoutePicklists(
            printer, context,
            {[&route](const kx::picking::PickChooseInput&) { return std::optional(route); }, {}});
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (marked != kOrders) s.SkipWithError("not every order pick-listed");
        // The 41 is an order's header and its 40 lines. 12,300 rows allow 246 trips for 300
        // orders, less than one each, so the limit can be kept only if the reading and marking are
        // done for many orders at a time.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kOrders) * 41);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RoutePicklistsEngines);

} // namespace
