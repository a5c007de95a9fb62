/*
 * Times five receivables jobs on data that is built ahead of the timed loops. AccountFiles makes a
 * main database with two tables and an archive beside it, and serves the auto-apply, clearing and
 * balance benchmarks; StatementData fills the session of a BenchDataFolder for the statements and
 * the selection list. The auto-apply and clearing loops restore their receivable rows between
 * PauseTiming and ResumeTiming before each pass, because the previous pass has used them up. The
 * other loops run repeatedly on data built once.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "receivables/clearing.h"
#include "receivables/payment_application.h"
#include "receivables/receivable_balance.h"
#include "receivables/statement_selection.h"
#include "receivables/text_statement.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Automatic application of a payment with credits over one customer's 500 open items and 50 credit
// invoices, one transaction with its history rows: under 200 ms. Clearing 2,000 fully applied entries
// of a customer whose payments have 4,000 history rows: under 1 s. Text statements for 3,000 customers
// with 150,000 entries to a text target: under 20 s; the "Over 30" selection list over them: under 2 s.
// The receivable balance of one customer among 3,000 customers and 150,000 receivable rows: under 1 ms.
namespace
{

constexpr int kOpenItems = 500;
constexpr int kCredits = 50;
// Must stay outside 1 to 550, the entry numbers taken by the open items and credits.
constexpr int kPayment = 9999;

// Holds the account of customer 7: 500 open items, 50 credits and one payment, none of them
// applied yet.
struct AccountFiles {
    // Declared before db so that it is destroyed after it: the database is closed before the
    // temporary folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;
    QString archive;
    AccountFiles()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        // Creates just the tables named here; a benchmark that needs another main table has to add
        // it to this list.
        for (const char* table : {"Cust_Receivables", "Invoices"})
            db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
        archive = dir.path() + QLatin1Char('/') + kx::receivables::arArchiveFileName();
        for (const kx::data::SideDatabase& side : kx::app::catalogue().sides)
            if (side.fileName == kx::receivables::arArchiveFileName())
                kx::data::createSideDatabase(side, archive);
        kx::db::Transaction tx(*db);
        kx::db::Statement r(
            *db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, "
                                "AR_Type, AR_Date, Amount, Applied) VALUES (:p, 7, :p, :t, :d, "
                                ":a, 0)"));
        const QDate first(2026, 1, 1);
        for (int p = 1; p <= kOpenItems + kCredits; ++p) {
            // Every eleventh entry is a credit: 11, 22 and so on up to 550, which makes exactly 50
            // among the 550 entries and leaves 500 items.
            const bool credit = p % 11 == 0 && p / 11 <= kCredits;
            // Credits carry type "I" like the items and differ from them by their negative amount;
            // only the payment below has type "C".
            r.bind(QStringLiteral(":p"), p)
                .bind(QStringLiteral(":t"), QStringLiteral("I"))
                .bind(QStringLiteral(":d"), first.addDays(p / 3).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), credit ? -35.0 : 100.0 + p % 50);
            r.exec();
        }
        // The items add up to 62,250, while this payment and the credits of 35 each come to
        // 41,750. The money therefore runs out before the items do, and some stay open.
        r.bind(QStringLiteral(":p"), kPayment)
            .bind(QStringLiteral(":t"), QStringLiteral("C"))
            .bind(QStringLiteral(":d"), first.toString(Qt::ISODate))
            .bind(QStringLiteral(":a"), -40000.0);
        r.exec();
        r.finish();
        tx.commit();
    }
};

void BM_AutoApply500ItemsAnd50Credits(benchmark::State& state)
{
    AccountFiles files;
    const kx::receivables::ApplicationStamp stamp{7, QDate(2026, 6, 1), QDateTime::currentDateTime()};
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset the second pass would find the payment and items already applied and
        // have little left to do. It covers the Applied column alone; other rows written by a pass
        // are left in place.
        files.db->execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = 0"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(kx::receivables::autoApply(*files.db, files.archive, stamp, kPayment,
                                                            kx::receivables::EntryView::Unapplied, true));
    }
}
BENCHMARK(BM_AutoApply500ItemsAnd50Credits)->Unit(benchmark::kMillisecond);

constexpr int kClearedPairs = 1000; // an invoice and a payment each

// Replaces all receivables with 1,000 invoices and 1,000 payments that are fully applied, as :a
// supplies both Amount and Applied. It runs before each pass, since clearing takes entries away.
void fillApplied(kx::db::Database& db, kx::db::Database& archive)
{
    // Removes the rows that AccountFiles put in as well as any left from the last pass, because
    // the entry numbers from 1 up are used again. The archive's table is emptied for the same
    // reason.
    db.execute(QStringLiteral("DELETE FROM Cust_Receivables"));
    archive.execute(QStringLiteral("DELETE FROM cust_receivables"));
    kx::db::Transaction tx(db);
    kx::db::Statement r(
        db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, "
                           "AR_Type, AR_Date, Amount, Applied) VALUES (:p, 7, :i, :t, :d, :a, :a)"));
    const QDate first(2026, 1, 1);
    for (int n = 1; n <= kClearedPairs; ++n) {
        r.bind(QStringLiteral(":p"), n)
            .bind(QStringLiteral(":i"), n)
            .bind(QStringLiteral(":t"), QStringLiteral("I"))
            .bind(QStringLiteral(":d"), first.addDays(n % 90).toString(Qt::ISODate))
            .bind(QStringLiteral(":a"), 100.0);
        r.exec();
        // The :d value is not bound again, so the payment relies on the statement keeping the date
        // of the invoice just written. Numbers from 100001 keep payments apart from invoices.
        r.bind(QStringLiteral(":p"), 100000 + n)
            .bind(QStringLiteral(":i"), 0)
            .bind(QStringLiteral(":t"), QStringLiteral("C"))
            .bind(QStringLiteral(":a"), -100.0);
        r.exec();
    }
    r.finish();
    tx.commit();
}

void BM_Clear2000AppliedEntries(benchmark::State& state)
{
    AccountFiles files;
    // Declared after files so that this connection closes before the temporary folder goes.
    auto archive = kx::db::Database::open(files.archive);
    {
        // Each payment: its added row and three applications to paid invoices.
        kx::db::Transaction tx(*archive);
        // The history is written once, ahead of the loop; fillApplied does not touch AR_Details.
        kx::db::Statement h(*archive,
                            QStringLiteral("INSERT INTO AR_Details (P_Number, C_Number, "
                                           "Applied_To_PNumber, Applied_To_Invoice) VALUES (:p, 7, :a, :a)"));
        for (int n = 1; n <= kClearedPairs; ++n)
            for (int k = 0; k < 4; ++k) {
                // Row 0 of a payment points to no entry. The other three wrap within 1 to 1,000:
                // payment 1 gets invoices 3, 4 and 5, and payment 999 gets 1, 2 and 3.
                const int to = k == 0 ? 0 : (n + k) % kClearedPairs + 1;
                h.bind(QStringLiteral(":p"), 100000 + n).bind(QStringLiteral(":a"), to);
                h.exec();
            }
        h.finish();
        tx.commit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        fillApplied(*files.db, *archive);
        state.ResumeTiming();
        // The cut-off lies after every entry date, the last of which is 2026-03-31.
        benchmark::DoNotOptimize(
            kx::receivables::clearAppliedEntries(*files.db, *archive, files.archive, 7, QDate(2026, 12, 31)));
    }
}
BENCHMARK(BM_Clear2000AppliedEntries)->Unit(benchmark::kMillisecond);

constexpr int kStatementCustomers = 3000;
constexpr int kEntriesPerCustomer = 50;

// Gives each customer 40 invoices of 120.5 and 10 payments of -80. The first 20 entries are fully
// applied, so 24 invoices and 6 payments stay open, 2,412 in all.
struct StatementData {
    kx::bench::BenchDataFolder folder;
    StatementData()
    {
        kx::db::Database& db = folder.session->mainDb();
        std::vector<QVariantList> customers;
        std::vector<QVariantList> entries;
        // Dates count from the current day, so ages do not drift with the calendar: entries are
        // 200 to 4 days old, and the oldest open one, e = 20, is 120 days old.
        const QDate first = QDate::currentDate().addDays(-200);
        for (int c = 1; c <= kStatementCustomers; ++c) {
            customers.push_back({c, QStringLiteral("CUSTOMER %1").arg(c), c % 5 + 1, 10});
            for (int e = 0; e < kEntriesPerCustomer; ++e) {
                // Customer 1 gets 50 to 99 and customer 2 gets 100 to 149, so no number repeats.
                const int p = c * kEntriesPerCustomer + e;
                const bool payment = e % 5 == 4;
                entries.push_back({p, c, payment ? 0 : p, payment ? QStringLiteral("C") : QStringLiteral("I"),
                                   first.addDays(e * 4).toString(Qt::ISODate), payment ? -80.0 : 120.5,
                                   e < 20 ? (payment ? -80.0 : 120.5) : 0.0});
            }
        }
        kx::db::Transaction tx(db);
        db.insertMany(QStringLiteral("Customer"),
                      {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Salesman"),
                       QStringLiteral("C_DaysTilDue")},
                      customers);
        db.insertMany(QStringLiteral("Cust_Receivables"),
                      {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                       QStringLiteral("Invoice_Number"), QStringLiteral("AR_Type"), QStringLiteral("AR_Date"),
                       QStringLiteral("Amount"), QStringLiteral("Applied")},
                      entries);
        tx.commit();
    }
};

void BM_TextStatements3000Customers150000Entries(benchmark::State& state)
{
    StatementData data;
    const QString target = data.folder.folder + QStringLiteral("statements.txt");
    for (auto _ : state) {
        QFile out(target);
        // WriteOnly empties an existing file, so output from an earlier run is not added to.
        out.open(QIODevice::WriteOnly);
        kx::receivables::TextStatements statements(data.folder.session->mainDb(), QDate::currentDate());
        // Holds out by reference, which is why the file is declared before statements. Rendering
        // the text, converting it and writing it all count towards the time.
        statements.output = [&](const kx::print::TextDocument& doc) {
            out.write(doc.plainText().toLatin1());
        };
        kx::receivables::TextStatementSelection all;
        all.statementDate = QDate::currentDate();
        benchmark::DoNotOptimize(statements.print(all));
    }
}
BENCHMARK(BM_TextStatements3000Customers150000Entries)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Over30SelectionList(benchmark::State& state)
{
    // Built before the loop, so loading the 150,000 entries is not timed.
    StatementData data;
    kx::receivables::SelectionListInput in;
    in.balanceText = QStringLiteral("Over 30");
    in.chosenEntry = 1;
    in.today = QDate::currentDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::receivables::selectionList(data.folder.session->mainDb(), in));
}
BENCHMARK(BM_Over30SelectionList)->Unit(benchmark::kMillisecond);

constexpr int kBalanceCustomers = 3000;
constexpr int kBalanceRows = 150000;

void BM_ReceivableBalanceOfOneCustomerAmong3000(benchmark::State& state)
{
    // Its 551 rows for customer 7 stay in the table beside the ones added here.
    AccountFiles files;
    {
        kx::db::Transaction tx(*files.db);
        kx::db::Statement r(*files.db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, "
                                                      "Invoice_Number, AR_Type, AR_Date, Amount, Applied) "
                                                      "VALUES (:p, :c, :p, 'I', :d, :a, :applied)"));
        const QDate first(2025, 1, 1);
        for (int p = 1; p <= kBalanceRows; ++p) {
            // One row in three is still open.
            const double amount = 50.0 + p % 70;
            // Numbers start at 100001, clear of those already used. Customer 1234 gets p = 1233,
            // 4233 and so on, 50 rows; each such p divides by 3, so all 50 are open for the
            // customer queried below.
            r.bind(QStringLiteral(":p"), 100000 + p)
                .bind(QStringLiteral(":c"), 1 + p % kBalanceCustomers)
                .bind(QStringLiteral(":d"), first.addDays(p % 700).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), amount)
                .bind(QStringLiteral(":applied"), p % 3 == 0 ? 0.0 : amount);
            r.exec();
        }
        r.finish();
        tx.commit();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kx::receivables::receivableBalance(*files.db, 1234, 30, 100500, QDate(2026, 12, 18)));
}
BENCHMARK(BM_ReceivableBalanceOfOneCustomerAmong3000)->Unit(benchmark::kMicrosecond);

} // namespace
