/*
 * Measures four receivables jobs, with one benchmark function for each. Every pass through a
 * benchmark loop builds a new EngineDataFolder on the engine chosen by range(0), loads and commits
 * its rows, and only then starts the clock and the round-trip counter around the job. The count
 * the job returns is checked against the data loaded, so a run that left work out is reported as
 * an error and not as a fast time. runAccounts holds this sequence for the two jobs that share the
 * same accounts; the clearing and chain benchmarks repeat it with rows of their own.
 */
#include "app/workstation_init.h"
#include "bench_server.h"
#include "data/catalogue.h"
#include "receivables/chain_statement.h"
#include "receivables/clearing.h"
#include "receivables/finance_charges.h"
#include "receivables/receivables.h"
#include "receivables/text_statement.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The receivables runs on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with their
// round trips: 3,000 customers of 10 open entries each. On a server at most 1.5 times the time on
// SQLite and at most one round trip for every 50 rows read or written.
namespace
{
// Also the number of member stores in the chain benchmark, where the head customer comes on top of
// it.
constexpr int kAccountCustomers = 3000;
constexpr int kEntriesEach = 10;

// Collects all rows first and then writes each table with one insertMany, both in one transaction.
// Values match their columns by position, so a change to a row here needs the same change in the
// name list below.
void seedAccounts(kx::db::Database& db)
{
    std::vector<QVariantList> customers, entries;
    for (int c = 1; c <= kAccountCustomers; ++c) {
        customers.push_back({c, QStringLiteral("STORE %1").arg(c), -1, 30, 0.0});
        for (int e = 0; e < kEntriesEach; ++e) {
            // Unique because e stays below kEntriesEach: customer 1 gets 10 to 19, customer 2 gets
            // 20 to 29.
            const int p = c * kEntriesEach + e;
            // The dates run from 2024-01-01 to 2024-02-29. Entries 0, 3, 6 and 9 have 20.0
            // applied, so a customer's ten amounts of 1,045 in total leave 965 open.
            entries.push_back({p, c, 500000 + p, QDate(2024, 1, 1).addDays(p % 60).toString(Qt::ISODate),
                               100.0 + e, e % 3 == 0 ? 20.0 : 0.0, QStringLiteral("I")});
        }
    }
    kx::db::Transaction tx(db);
    db.insertMany(QStringLiteral("Customer"),
                  {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Field05"),
                   QStringLiteral("C_DaysTilDue"), QStringLiteral("c_interest")},
                  customers);
    db.insertMany(QStringLiteral("Cust_Receivables"),
                  {QStringLiteral("P_Number"), QStringLiteral("C_Number"), QStringLiteral("Invoice_Number"),
                   QStringLiteral("AR_Date"), QStringLiteral("Amount"), QStringLiteral("Applied"),
                   QStringLiteral("AR_Type")},
                  entries);
    tx.commit();
}

// Takes a callable that gets the loaded folder and must return the number of customers it handled;
// any result but kAccountCustomers marks the benchmark as failed.
template <class Run> void runAccounts(benchmark::State& s, Run run)
{
    // Leaves before the loop, so an engine that is not ready costs no data folder and reports no
    // figures from here.
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Built anew for each pass because a charge run writes to the accounts; a second run on
        // the same rows would start from different totals.
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedAccounts(data.session->mainDb());
        QElapsedTimer clock;
        clock.start();
        // Created after the seeding so that the inserts are not counted, and kept in scope until
        // count() is read below.
        const kx::bench::CountedRoundTrips trips;
        const int done = run(data);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (done != kAccountCustomers) s.SkipWithError("not every customer was taken");
        // Every entry read and every customer written (a charge, or a statement).
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kAccountCustomers * (kEntriesEach + 1)));
    }
}
} // namespace

// A finance-charge run over every customer: each entry charged and logged, each customer's total added.
static void BM_FinanceChargesEngines(benchmark::State& s)
{
    // This body runs while the clock is going, so creating the charges file is part of the
    // measured time along with the run itself.
    runAccounts(s, [](kx::bench::EngineDataFolder& data) {
        const QString path = data.folder + kx::receivables::financeChargesFileName();
        for (const kx::data::SideDatabase& side : kx::app::catalogue().sides)
            if (side.fileName == kx::receivables::financeChargesFileName())
                kx::data::createSideDatabase(side, path);
        // The youngest entry, of 2024-02-29, is 93 days old on this run date, well past the 30 in
        // C_DaysTilDue.
        return kx::receivables::runFinanceCharges(data.session->mainDb(), path, 0.18, QDate(2024, 6, 1))
            .customers;
    });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_FinanceChargesEngines);

// The text statements of every customer.
static void BM_TextStatementsEngines(benchmark::State& s)
{
    runAccounts(s, [](kx::bench::EngineDataFolder& data) {
        kx::receivables::TextStatements statements(data.session->mainDb(), QDate(2024, 6, 1));
        // Reads just the page count of each document and hands it to DoNotOptimize, so this
        // callback adds no file or printer output to the time.
        statements.output = [](const kx::print::TextDocument& doc) {
            benchmark::DoNotOptimize(doc.pageCount());
        };
        // Nothing but the date is set, which leaves the other choices at their defaults; print
        // must return 3,000 to pass the check in runAccounts.
        kx::receivables::TextStatementSelection all;
        all.statementDate = QDate(2024, 5, 31);
        return statements.print(all);
    });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_TextStatementsEngines);

// The clearing of a customer of 3,000 settled entries: 1,500 paid invoices (every third not yet posted)
// and 1,500 used-up payments, each applied to one of them.
static void BM_ReceivableClearingEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kSettled = 1500;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        const QString archivePath = data.folder + kx::receivables::arArchiveFileName();
        auto archive = kx::db::Database::open(archivePath);
        std::vector<QVariantList> entries, details, posted;
        for (int n = 1; n <= kSettled; ++n) {
            // Entries n and kSettled + n form a pair with nothing left open: for n = 3, entry 3 is
            // invoice 700003 with 50.0 of 50.0 applied, and entry 1503 is the payment with -50.0
            // of -50.0.
            entries.push_back(
                {n, 1, 700000 + n, QStringLiteral("2024-01-05"), 50.0, 50.0, QStringLiteral("I")});
            entries.push_back(
                {kSettled + n, 1, 0, QStringLiteral("2024-01-06"), -50.0, -50.0, QStringLiteral("C")});
            // Ties the payment to its invoice by entry number and by invoice number, so both must
            // follow the numbering above: for n = 3 the row is 1503, 1, 3, 700003.
            details.push_back({kSettled + n, 1, n, 700000 + n});
            // Gives 500 of the 1,500 invoice numbers a row in Invoices.
            if (n % 3 == 0) posted.push_back({700000 + n, 1});
        }
        {
            // The main and archive databases are filled in separate transactions, each in its own
            // block, so both have ended before the clock starts.
            kx::db::Transaction tx(main);
            main.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
            main.insertMany(QStringLiteral("Cust_Receivables"),
                            {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                             QStringLiteral("Invoice_Number"), QStringLiteral("AR_Date"),
                             QStringLiteral("Amount"), QStringLiteral("Applied"), QStringLiteral("AR_Type")},
                            entries);
            main.insertMany(QStringLiteral("Invoices"),
                            {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number")}, posted);
            tx.commit();
        }
        {
            kx::db::Transaction tx(*archive);
            archive->insertMany(QStringLiteral("AR_Details"),
                                {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                                 QStringLiteral("Applied_To_PNumber"), QStringLiteral("Applied_To_Invoice")},
                                details);
            tx.commit();
        }
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto r =
            kx::receivables::clearAppliedEntries(main, *archive, archivePath, 1, QDate(2024, 2, 1));
        const double seconds = clock.nsecsElapsed() / 1e9;
        // found must cover both halves of every pair, 3,000 entries. cleared only has to be above
        // zero, and its actual value goes into the counter and the row total.
        if (r.found != 2 * kSettled || r.cleared == 0) s.SkipWithError("not every entry was taken");
        s.counters["cleared"] = r.cleared;
        // Every entry read and looked at, every cleared one archived and deleted.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(2 * kSettled + 2 * r.cleared));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ReceivableClearingEngines);

// The chain statement's work tables of a chain of 3,000 member stores, 10 entries each on the chain's
// account: the entries and members copied into the work database.
static void BM_ChainStatementEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        kx::db::Database& main = data.session->mainDb();
        {
            // All 30,000 entries belong to customer 1, the head of the chain. The members are
            // customers 2 to 3,001, and the AR_Ref text, such as "Ref 2", names the store an entry
            // was made for.
            std::vector<QVariantList> customers, entries;
            customers.push_back({1, QStringLiteral("CHAIN HQ"), -1, 30, 0.0});
            for (int c = 2; c <= kAccountCustomers + 1; ++c) {
                customers.push_back({c, QStringLiteral("STORE %1").arg(c), -1, 30, 0.0});
                for (int e = 0; e < kEntriesEach; ++e) {
                    const int p = c * kEntriesEach + e;
                    entries.push_back(
                        {p, 1, 500000 + p, QDate(2024, 1, 1).addDays(p % 60).toString(Qt::ISODate), 100.0 + e,
                         e % 3 == 0 ? 20.0 : 0.0, QStringLiteral("I"), QStringLiteral("Ref %1").arg(c)});
                }
            }
            kx::db::Transaction tx(main);
            main.insertMany(QStringLiteral("Customer"),
                            {QStringLiteral("C_Number"), QStringLiteral("C_Name"),
                             QStringLiteral("C_Field05"), QStringLiteral("C_DaysTilDue"),
                             QStringLiteral("c_interest")},
                            customers);
            main.insertMany(QStringLiteral("Cust_Receivables"),
                            {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                             QStringLiteral("Invoice_Number"), QStringLiteral("AR_Date"),
                             QStringLiteral("Amount"), QStringLiteral("Applied"), QStringLiteral("AR_Type"),
                             QStringLiteral("AR_Ref")},
                            entries);
            tx.commit();
        }
        // A catalogue of its own, filled by the one register call, so that sides[0] comes from the
        // chain statement data and not from the application's full list of side databases.
        kx::data::Catalogue chain;
        kx::receivables::registerChainStatementData(chain);
        const QString workPath = data.folder + kx::receivables::chainStatementFileName();
        kx::data::createSideDatabase(chain.sides[0], workPath);
        auto work = kx::db::Database::open(workPath);
        // Called once the rows are in and before the clock starts, so its cost stays out of the
        // result.
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto built =
            kx::receivables::buildChainStatement(main, *work, 1, QStringLiteral("20240601120000-1"), 1);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The head does not count as a member: 3,001 customers were loaded and 3,000 are expected.
        if (built.members != kAccountCustomers) s.SkipWithError("not every member was taken");
        // Every entry read and copied, every member read and written.
        kx::bench::reportBatchJob(s, seconds, trips.count(),
                                  double(2 * kAccountCustomers * kEntriesEach + 2 * kAccountCustomers));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ChainStatementEngines);
