/*
 * Times the writing of a register close-out that covers every lane and user of one day. The
 * fixture extends a fresh data folder: it creates the close-out side database from its registered
 * definition, then seeds orders, invoices and logged payments in the main one. The benchmark
 * writes the close-out under one fixed id, so every pass after the first replaces an existing
 * close-out.
 */
#include "bench_data_folder.h"
#include "counter/register_closeout.h"
#include "data/catalogue.h"

#include <benchmark/benchmark.h>

namespace
{

// The seeded invoices and payments and the close-out selection share this date; if they differed,
// the run would have none of the day's rows to gather.
const QDate kCloseoutDay(2024, 3, 5);

// A counter day: 1,500 invoiced counter sales over lanes 1 to 5 tendered in one or two media, and 500
// logged payments of every medium.
struct CounterDay : kx::bench::BenchDataFolder {
    // As a member of the derived struct it is destroyed before the base, so the side database is
    // released ahead of the folder it lies in.
    std::unique_ptr<kx::db::Database> closeout;

    CounterDay()
    {
        kx::data::Catalogue c;
        kx::counter::registerCounterData(c);
        const QString path = folder + kx::counter::registerCloseoutFileName();
        kx::data::createSideDatabase(c.sides.at(0), path);
        closeout = kx::db::Database::open(path);
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        std::vector<QVariantList> orders, invoices, payments;
        for (int i = 1; i <= 1500; ++i) {
            // The remainder by 3 picks the media: 0 is cash alone, 1 check and credit, 2 credit
            // alone. Order 6 has 16.0 in cash on lane 2; order 4 has 14.0 each in check and credit
            // on lane 5.
            const double half = 10 + i % 50;
            orders.push_back({i, 120, i, 1 + i % 5, 12, i % 3 == 0 ? half : 0.0, i % 3 == 1 ? half : 0.0,
                              i % 3 != 0 ? half : 0.0, 0.0, i % 7 == 0 ? 5.0 : 0.0});
            invoices.push_back({i, kCloseoutDay, QStringLiteral("REF %1").arg(i)});
        }
        // Medium and lane both follow i % 5, so each medium comes from one lane only: payment 7 is
        // medium 2 on lane 3 for 27.0. Even payments carry P_Number 0.
        for (int i = 1; i <= 500; ++i)
            payments.push_back({i % 5, 20.0 + i % 13, QStringLiteral("P%1").arg(i), kCloseoutDay, 1 + i % 5,
                                12, i % 2 ? i : 0});
        db.insertMany(QStringLiteral("Order_Header"),
                      {QStringLiteral("Order_Number"), QStringLiteral("C_Number"),
                       QStringLiteral("Invoice_Number"), QStringLiteral("Workstation_ID"),
                       QStringLiteral("OrderTakenBy_ID"), QStringLiteral("POS_Cash"),
                       QStringLiteral("POS_Check"), QStringLiteral("POS_Credit"), QStringLiteral("POS_Other"),
                       QStringLiteral("POS_House")},
                      orders);
        db.insertMany(
            QStringLiteral("Invoices"),
            {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"), QStringLiteral("Reference")},
            invoices);
        db.insertMany(QStringLiteral("POS_PaymentLog"),
                      {QStringLiteral("Media_Type"), QStringLiteral("Amount"), QStringLiteral("Reference"),
                       QStringLiteral("Control_Date"), QStringLiteral("Workstation_ID"),
                       QStringLiteral("User_Number"), QStringLiteral("P_Number")},
                      payments);
        tx.commit();
    }
};

// One "Process" run of all lanes and users, again over the close-out it made (its rows first go).
void BM_RegisterCloseout(benchmark::State& state)
{
    // Built before the loop and so not timed, but built again each time the library calls this
    // function to settle its iteration count.
    CounterDay day;
    const kx::counter::CloseoutSelection all{kCloseoutDay, kx::counter::kAllCloseout,
                                             kx::counter::kAllCloseout};
    const QString id = kx::counter::closeoutId(1, all);
    for (auto _ : state)
        kx::counter::writeCloseout(day.session->mainDb(), *day.closeout, id, all, true);
}
BENCHMARK(BM_RegisterCloseout)->Unit(benchmark::kMillisecond);

} // namespace
