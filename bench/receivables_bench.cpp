#include "app/workstation_init.h"
#include "receivables/payment_application.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Automatic application of a payment with credits over one customer's 500 open items and 50 credit
// invoices, one transaction with its history rows: under 200 ms.
namespace
{

constexpr int kOpenItems = 500;
constexpr int kCredits = 50;
constexpr int kPayment = 9999;

struct AccountFiles {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;
    QString archive;
    AccountFiles()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        db->createTable(
            *kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Cust_Receivables")));
        archive = dir.path() + QLatin1Char('/') + kx::receivables::arArchiveFileName();
        kx::db::Database::create(archive)->createTable(kx::receivables::arDetailsTableDef());
        kx::db::Transaction tx(*db);
        kx::db::Statement r(
            *db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, "
                                "AR_Type, AR_Date, Amount, Applied) VALUES (:p, 7, :p, :t, :d, "
                                ":a, 0)"));
        const QDate first(2026, 1, 1);
        for (int p = 1; p <= kOpenItems + kCredits; ++p) {
            const bool credit = p % 11 == 0 && p / 11 <= kCredits;
            r.bind(QStringLiteral(":p"), p)
                .bind(QStringLiteral(":t"), QStringLiteral("I"))
                .bind(QStringLiteral(":d"), first.addDays(p / 3).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), credit ? -35.0 : 100.0 + p % 50);
            r.exec();
        }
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
        files.db->execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = 0"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(kx::receivables::autoApply(*files.db, files.archive, stamp, kPayment,
                                                            kx::receivables::EntryView::Unapplied, true));
    }
}
BENCHMARK(BM_AutoApply500ItemsAnd50Credits)->Unit(benchmark::kMillisecond);

} // namespace
