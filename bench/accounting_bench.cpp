#include "accounting/payment_journal.h"
#include "app/workstation_init.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The payment journal's export file of 20,000 journal entries: under 1 s.
namespace
{

constexpr int kEntries = 20000;

void BM_PaymentJournalExport20000(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
    for (const char* table : {"AR_Log", "Customer"})
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
    {
        kx::db::Transaction tx(*db);
        kx::db::Statement c(*db,
                            QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :name)"));
        for (int n = 1; n <= 3000; ++n) {
            c.bind(QStringLiteral(":n"), n).bind(QStringLiteral(":name"), QStringLiteral("Market %1").arg(n));
            c.exec();
        }
        c.finish();
        static const char* refs[] = {"CASH", "CHK 1001", "CREDIT CARD", "OTHER", "BANK WIRE"};
        kx::db::Statement r(
            *db, QStringLiteral("INSERT INTO AR_Log (P_Number, C_Number, AR_Type, AR_Ref, AR_Date, "
                                "Amount, Batch, Deleted) VALUES (:p, :c, :t, :r, :d, :a, '1', 0)"));
        for (int p = 1; p <= kEntries; ++p) {
            r.bind(QStringLiteral(":p"), p)
                .bind(QStringLiteral(":c"), p % 3000 + 1)
                .bind(QStringLiteral(":t"), p % 10 == 0 ? QStringLiteral("A") : QStringLiteral("C"))
                .bind(QStringLiteral(":r"), QString::fromLatin1(refs[p % 5]))
                .bind(QStringLiteral(":d"), QDate(2026, 1, 1).addDays(p % 60).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), -(10.0 + p % 500));
            r.exec();
        }
        r.finish();
        tx.commit();
    }
    const auto all = kx::accounting::journalPeriod(QStringLiteral("All"), {}).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::accounting::writeJournalExport(*db, dir.path(), QStringLiteral("All"),
                                                                    all, false, QDate(2026, 6, 1)));
}
BENCHMARK(BM_PaymentJournalExport20000)->Unit(benchmark::kMillisecond);

} // namespace
