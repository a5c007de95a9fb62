/*
 * Runs the maintenance jobs on a freshly seeded database in each pass and reports time, round
 * trips and the rows a job handles. The jobs that rebuild from invoices share one seeded year and
 * one runner; the others seed what they need themselves. The order is the same throughout: seed
 * and commit, call sampleTables, start the clock, start counting trips, run the job, then compare
 * its result with a number that follows from the seeding. The row counts and expected results are
 * worked out from the constants, so a change in the seeding has to be carried into them.
 */
#include "bench_server.h"
#include "instruction_count.h"
#include "maintenance/history_rebuilds.h"
#include "maintenance/import_layouts.h"
#include "maintenance/office_jobs.h"
#include "maintenance/validation_fix.h"
#include "platform/files.h"
#include "round_trips.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

// The maintenance batch jobs on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with
// their round trips, at a distributor's size: 20,000 items, 3,000 customers, 30 salespeople. On a
// server at most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or
// written.
namespace
{
constexpr int kItems = 20000;
constexpr int kCustomers = 3000;
constexpr int kSalespeople = 30;
constexpr int kInvoices = 12000; // a year's, a thousand a month
constexpr int kLinesEach = 10;

QString field(const char* name, int n)
{
    // Pads the number to two digits: field("Sales", 3) gives Sales03 and field("Cost", 12) gives
    // Cost12.
    return QString::fromLatin1(name) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString yearDay(int invoice)
{
    // Spreads the invoices over 360 days by whole-number division. Invoices 1 to 34 fall on 1
    // January, 35 is the first of 2 January, 3000 the last of 30 March and 12000 falls on 25
    // December. The quarter and the twelve weeks used below rest on these dates.
    return QDate(2024, 1, 1).addDays((invoice - 1) * 360 / kInvoices).toString(Qt::ISODate);
}

// A year of posted invoices and their lines, every item, customer and salesperson with history rows.
void seedYear(kx::db::Database& db)
{
    QStringList invoiceFields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                              QStringLiteral("C_Number"), QStringLiteral("S_Number")};
    // Makes 24 fields in the order Sales01, Cost01, Sales02 and so on. The loop over k below must
    // add its values in the same order, two for each category.
    for (int n = 1; n <= 12; ++n)
        invoiceFields << field("Sales", n) << field("Cost", n);
    std::vector<QVariantList> invoices, lines, items, customers, salespeople;
    for (int i = 1; i <= kInvoices; ++i) {
        QVariantList r{i, yearDay(i), i % kCustomers + 1, i % kSalespeople + 1};
        for (int k = 1; k <= 12; ++k) {
            // Invoice 1 has amounts in categories 2 and 6, the rest are 0. When the invoice number
            // is a multiple of 3, both terms give the same category: invoice 3 has amounts in
            // category 4 alone.
            const bool cat = k == i % 12 + 1 || k == (i * 5) % 12 + 1;
            r << (cat ? 123.45 + i % 7 : 0.0) << (cat ? 100.01 + i % 3 : 0.0);
        }
        invoices.push_back(std::move(r));
        for (int l = 0; l < kLinesEach; ++l)
            lines.push_back({i, yearDay(i), (i * 7 + l * 2003) % kItems + 1, 1 + l % 4, 1.125 + l, 0.875 + l,
                             l % 5 == 0 ? QStringLiteral("U") : QString(), 1 + (i + l) % 12, 0.8 + l, 0.7 + l,
                             0.75 + l});
    }
    for (int i = 1; i <= kItems; ++i)
        items.push_back({i});
    for (int c = 1; c <= kCustomers; ++c)
        for (int k = 1; k <= 12; ++k)
            customers.push_back({c, k});
    for (int s = 1; s <= kSalespeople; ++s)
        for (int k = 1; k <= 12; ++k)
            salespeople.push_back({s, k});
    // The rows are gathered in memory first, so the transaction is open only for the inserts.
    kx::db::Transaction tx(db);
    db.insertMany(QStringLiteral("Invoices_Updated"), invoiceFields, invoices);
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                   QStringLiteral("Item_Number"), QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"),
                   QStringLiteral("Cost"), QStringLiteral("Delivery_Code"), QStringLiteral("Sales_Cat"),
                   QStringLiteral("NetCost"), QStringLiteral("BaseCost"), QStringLiteral("AvgCost")},
                  lines);
    db.insertMany(QStringLiteral("Inventory_History"), {QStringLiteral("Item_Number")}, items);
    db.insertMany(QStringLiteral("Cust_Sales_History"),
                  {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")}, customers);
    // Emptied first, so that the 360 rows of the 30 salespeople are the only ones in the table.
    db.execute(QStringLiteral("DELETE FROM Salesman_Sales_History"));
    db.insertMany(QStringLiteral("Salesman_Sales_History"),
                  {QStringLiteral("S_Number"), QStringLiteral("Sales_Category")}, salespeople);
    tx.commit();
}

// Takes the job as a callable that gets the data folder and returns something that converts to
// bool, false meaning failure. The rows are the caller's count of what the job reads and writes,
// and go into the report unchanged.
template <class Run> void runOnYear(benchmark::State& s, double rows, Run run)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Made anew in every pass, because the job changes the tables and a second pass would
        // otherwise start from its results. Argument 0 selects SQLite, any other value the server.
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedYear(data.session->mainDb());
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        // Counting starts here, after seeding, so the trips of the inserts are left out.
        const kx::bench::CountedRoundTrips trips;
        if (!kx::bench::countedRun([&] { return bool(run(data)); }))
            s.SkipWithError("the job did not run through");
        kx::bench::reportBatchJob(s, clock.nsecsElapsed() / 1e9, trips.count(), rows);
    }
}
} // namespace

// The year-to-date rebuild of a year: every invoice and line read, every item's history row and each
// customer's and salesperson's twelve written.
static void BM_RebuildYtdHistoryEngines(benchmark::State& s)
{
    // 24,000 + 120,000 + 20,000 + 36,360 = 200,360 rows, the invoices being counted twice. At one
    // trip for every 50 rows that allows about 4,007 trips.
    runOnYear(s, double(2 * kInvoices + kInvoices * kLinesEach + kItems + 12 * (kCustomers + kSalespeople)),
              [](kx::bench::EngineDataFolder& data) {
                  return kx::maintenance::rebuildYtdHistory(*data.session, QStringLiteral("01/01/2024"), {});
              });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RebuildYtdHistoryEngines);

// The twelve-week rebuild of the year's last twelve weeks: their lines read, every item's history row
// zeroed and each sold item's twelve weeks written.
static void BM_RebuildTwelveWeeksEngines(benchmark::State& s)
{
    // The lines are spread over 360 days and twelve weeks are 84 of them: 120,000 * 84 / 360 =
    // 28,000 lines, and 40,000 for the items make 68,000.
    runOnYear(s, double(kInvoices * kLinesEach * 84 / 360 + 2 * kItems),
              [](kx::bench::EngineDataFolder& data) {
                  std::array<kx::maintenance::TypedRange, 12> ranges;
                  // 25 December is the day of the last seeded invoice, so the weeks are asked for
                  // at the end of the data.
                  const auto weeks = kx::maintenance::twelveWeeks(QDate(2024, 12, 25));
                  // The job takes its ranges as typed text, so the dates are written out as month,
                  // day and year first.
                  for (int i = 0; i < 12; ++i)
                      ranges[i] = {weeks[i].start.toString(QStringLiteral("MM/dd/yyyy")),
                                   weeks[i].end.toString(QStringLiteral("MM/dd/yyyy"))};
                  return kx::maintenance::rebuildTwelveWeekHistory(*data.session, ranges, {});
              });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RebuildTwelveWeeksEngines);
KX_SQLITE_INSTRUCTIONS(BM_RebuildTwelveWeeksEngines);

// The invoice costs of a quarter: its 3,000 invoices and their lines read, a cost row written for each.
static void BM_InvoiceCostsEngines(benchmark::State& s)
{
    // For each invoice of the quarter one invoice row, ten lines and one cost row: 3,000 * 12 =
    // 36,000.
    runOnYear(s, double(kInvoices / 4 * (kLinesEach + 2)), [](kx::bench::EngineDataFolder& data) {
        const auto built = kx::maintenance::buildInvoiceCosts(*data.session, QStringLiteral("01/01/2024"),
                                                              QStringLiteral("03/30/2024"), {});
        // 30 March is the day of invoice 3000 and invoice 3001 falls on the 31st, so exactly 3,000
        // costs are due. An empty result counts as a failure as well.
        return built && *built == kInvoices / 4;
    });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_InvoiceCostsEngines);

// The stock import of a file of every item (Drennan's columns): the file checked and read, every item's
// stock zeroed and each of its lines set, in one transaction.
static void BM_StockImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Declared before the data folder, which is given its address, so that it is destroyed
        // after it.
        kx::bench::YesInteraction yes;
        kx::bench::EngineDataFolder data(s.range(0) != 0, &yes);
        kx::db::Database& db = data.session->mainDb();
        {
            std::vector<QVariantList> items;
            // Everything starts with 3 on hand. Item 50 has 0 in the file, so a 3 that was left
            // standing would show in the sum checked below.
            for (int i = 1; i <= kItems; ++i)
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), 3});
            kx::db::Transaction tx(db);
            db.insertMany(QStringLiteral("Inventory"),
                          {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                           QStringLiteral("Inventory_Onhand")},
                          items);
            tx.commit();
        }
        QByteArray file;
        // One line of 34 bytes for each item: the number in 7 columns, 15 blanks, the stock in 10
        // columns and the line end. The largest number has five digits, so the columns never
        // shift.
        for (int i = 1; i <= kItems; ++i)
            file += QByteArray::number(i).rightJustified(7, ' ') + QByteArray(15, ' ') +
                    QByteArray::number(i % 50).rightJustified(10, ' ') + "\r\n";
        const QString folder = kx::maintenance::importFolder(data.folder);
        QDir().mkpath(folder);
        kx::files::replaceFileAsNamed(folder + QStringLiteral("wcsceb.dat"), file);
        const auto& layouts = kx::maintenance::importLayouts();
        // The layout is found by the name of the file written above, so the two names have to stay
        // the same.
        const auto drennan = std::find_if(layouts.begin(), layouts.end(), [](const auto& l) {
            return l.fileName == QLatin1String("wcsceb.dat");
        });
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        kx::maintenance::ImportMessages messages;
        kx::maintenance::ImportRun run{*data.session, folder, QDate(2026, 12, 19), messages};
        kx::maintenance::runImport(run, *drennan);
        // Taken before the check below, so that the sum query is not part of the job's time.
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The stocks 0 to 49 add up to 1,225 and come 20,000 / 50 = 400 times, so the total must
        // be 490,000. Whole numbers of this size are exact in a double, so the plain comparison
        // holds.
        if (db.scalar(QStringLiteral("SELECT SUM(Inventory_Onhand) FROM Inventory")).toDouble() !=
            kItems / 50 * (49 * 50 / 2))
            s.SkipWithError("the stock was not set");
        // Every item read, zeroed and set.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(3 * kItems));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_StockImportEngines);

// The validation fix of every item's stock and average cost from its history copy: 20,000 items whose
// copies differ, every tenth copy of the average cost empty.
static void BM_ValidationFixEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& db = data.session->mainDb();
        {
            std::vector<QVariantList> items, history;
            // Every item differs from its copy somewhere, which the check for kItems needs. A
            // filled average cost is 1.25 plus a whole number, so it is never 2.5. Where it is
            // empty, i is a multiple of 10, so the copied stock is 0, 10, 20 or 30 and never 3.
            // Item 43 agrees in both stocks, but its cost is 2.25.
            for (int i = 1; i <= kItems; ++i) {
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), 3, 1, 2.5});
                history.push_back({i, i % 40, i % 3, i % 10 == 0 ? QVariant() : QVariant(1.25 + i % 7)});
            }
            kx::db::Transaction tx(db);
            db.insertMany(QStringLiteral("Inventory"),
                          {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                           QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand"),
                           QStringLiteral("AvgCost")},
                          items);
            db.insertMany(QStringLiteral("Inventory_History"),
                          {QStringLiteral("Item_Number"), QStringLiteral("InventoryH_Onhand"),
                           QStringLiteral("InventoryH_UnitsOnhand"), QStringLiteral("AvgCostH")},
                          history);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int set = kx::maintenance::setValuesFromHistory(db, {});
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (set != kItems) s.SkipWithError("not every item was set");
        // Every item and its copy read, every item written.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(2 * kItems));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ValidationFixEngines);

// The future pricing update of a pending price change for every item.
static void BM_FuturePricingEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::YesInteraction yes;
        kx::bench::EngineDataFolder data(s.range(0) != 0, &yes);
        kx::db::Database& db = data.session->mainDb();
        {
            QStringList fields{QStringLiteral("Item_Number"), QStringLiteral("Date_Effective"),
                               QStringLiteral("Implemented")};
            // Twelve names for the twelve values of the loop over k below, in the same order; a
            // field added here needs a value there.
            for (const char* f : {"Price1", "Price2", "Price3", "Price4", "Price5", "Price6", "Retail1",
                                  "Retail2", "Retail3", "BaseCost", "NetCost", "Invoice_Cost"})
                fields << QString::fromLatin1(f);
            std::vector<QVariantList> items, futures;
            for (int i = 1; i <= kItems; ++i) {
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), 1.0});
                // The dates run from 1 to 20 June, all before the 30 June given to the update, so
                // every change is due.
                QVariantList f{i, QDate(2024, 6, 1).addDays(i % 20), 0};
                // Item 1 gets 1.01 for Price1, 2.01 for Price2 and so on up to 12.01 for
                // Invoice_Cost.
                for (int k = 0; k < 12; ++k)
                    f << 1.0 + (i % 97) / 100.0 + k;
                futures.push_back(std::move(f));
            }
            kx::db::Transaction tx(db);
            db.insertMany(
                QStringLiteral("Inventory"),
                {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Price1")},
                items);
            db.insertMany(QStringLiteral("Inventory_Futures"), fields, futures);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto done =
            kx::maintenance::futurePricingUpdate(*data.session, QDate(2024, 6, 30), QDate(2024, 6, 30));
        const double seconds = clock.nsecsElapsed() / 1e9;
        // An empty result means the update did not run through, so it is tested before the number
        // is read.
        if (!done || *done != kItems) s.SkipWithError("not every price was applied");
        // Every pending row read and marked, every item written.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(3 * kItems));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_FuturePricingEngines);

// The purge of 3,000 customers' settled entries, 10 each: half invoices (every fifth not yet posted),
// half payments each applied to one of them.
static void BM_PurgeAppliedReceivablesEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    // 15,000 pairs of an invoice and its payment, five pairs for each customer.
    constexpr int kPairs = kCustomers * 5;
    for (auto _ : s) {
        kx::bench::YesInteraction yes;
        kx::bench::EngineDataFolder data(s.range(0) != 0, &yes);
        {
            kx::db::Database& db = data.session->mainDb();
            std::vector<QVariantList> entries, details, posted;
            // Pair 1 is invoice entry 1 over 50 and payment entry 15001 over -50, both fully
            // applied, with a detail row that ties 15001 to 1. Adding kPairs keeps the payment
            // numbers clear of the invoice numbers.
            for (int n = 1; n <= kPairs; ++n) {
                const int c = n % kCustomers + 1;
                entries.push_back(
                    {n, c, 700000 + n, QStringLiteral("2024-01-05"), 50.0, 50.0, QStringLiteral("I")});
                entries.push_back(
                    {kPairs + n, c, 0, QStringLiteral("2024-01-06"), -50.0, -50.0, QStringLiteral("C")});
                details.push_back({kPairs + n, c, n, 700000 + n});
                // 3,000 is a multiple of 5, so the unposted invoices gather on 600 customers:
                // pairs 5, 3005, 6005, 9005 and 12005 all belong to customer 6. Those customers
                // keep all ten entries, while the others lose all of theirs.
                if (n % 5 == 0) posted.push_back({700000 + n, c});
            }
            {
                // The entries and the applications lie in two databases, so each gets a
                // transaction of its own, and this one ends before the archive is opened.
                kx::db::Transaction tx(db);
                db.insertMany(QStringLiteral("Cust_Receivables"),
                              {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                               QStringLiteral("Invoice_Number"), QStringLiteral("AR_Date"),
                               QStringLiteral("Amount"), QStringLiteral("Applied"),
                               QStringLiteral("AR_Type")},
                              entries);
                db.insertMany(QStringLiteral("Invoices"),
                              {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number")}, posted);
                tx.commit();
            }
            auto archive = kx::db::Database::open(data.session->settings.arArchiveDbPath);
            kx::db::Transaction tx(*archive);
            archive->insertMany(QStringLiteral("AR_Details"),
                                {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                                 QStringLiteral("Applied_To_PNumber"), QStringLiteral("Applied_To_Invoice")},
                                details);
            tx.commit();
        }
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        // The entries are dated 5 and 6 January, before the date given here, so their age keeps
        // none of them back.
        const auto moved = kx::maintenance::purgeAppliedReceivables(*data.session, QDate(2024, 2, 1));
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The unposted invoices and the payments applied to them stay.
        if (!moved || *moved != 2 * (kPairs - kPairs / 5)) s.SkipWithError("not every settled entry moved");
        // Every entry and application read, every moved entry archived and deleted.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(3 * kPairs + 2 * (moved ? *moved : 0)));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PurgeAppliedReceivablesEngines);

// The image flags from a picture folder of 5,000 items' pictures.
static void BM_ImageFlagsEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kPictures = 5000;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& db = data.session->mainDb();
        {
            std::vector<QVariantList> items;
            // Even items start out flagged, odd ones not. Items 2, 6, 10 and so on have no
            // picture, so their flags are out of date when the job begins.
            for (int i = 1; i <= kItems; ++i)
                items.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 2 == 0 ? -1 : 0});
            kx::db::Transaction tx(db);
            db.insertMany(
                QStringLiteral("Inventory"),
                {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Image")},
                items);
            tx.commit();
        }
        const QString folder = kx::maintenance::pictureFolder(*data.session);
        QDir().mkpath(folder);
        // The pictures are 4.jpg, 8.jpg and on to 20000.jpg, each named after a seeded item. A
        // single byte is enough as content, because the name is what ties a file to its item.
        for (int p = 1; p <= kPictures; ++p)
            kx::files::replaceFileAsNamed(folder + QStringLiteral("%1.jpg").arg(p * 4), QByteArray("x"));
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int set = kx::maintenance::setImageFlags(*data.session);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The expected number is that of the pictures, although their items, all even, were
        // flagged before the job.
        if (set != kPictures) s.SkipWithError("not every picture's item was flagged");
        // Every item cleared, every picture's item read and flagged.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kItems + 2 * kPictures));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ImageFlagsEngines);
