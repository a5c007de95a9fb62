/*
 * Builds a throwaway shop in a temporary folder, fills it with computed rows and times two
 * maintenance jobs against it: the year-to-date rebuild and the purge of applied receivables.
 * HistoryShop owns the folder and the session, and its two fill methods write the data that the
 * job under test then works through. The rebuild's data is written once, ahead of the timing loop,
 * whereas the purge's data is written inside the loop with the timer paused. Row values come from
 * arithmetic on the row number, so repeated runs get the same data.
 */
#include "peak_memory.h"
#include "app/workstation_init.h"
#include "maintenance/history_rebuilds.h"
#include "maintenance/office_jobs.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// The year-to-date rebuild over a year of a large distributor's posted data (100,000 invoices, 2.5
// million lines of 15,000 items, 2,000 customers, 30 salespeople) must finish in under 60 seconds;
// the purge of 200,000 settled receivable entries in under 30 seconds, sole use, the one transaction
// and the archive rows included.
namespace
{

constexpr int kLinesPerInvoice = 25;
constexpr int kHistoryItems = 15000;
constexpr int kHistoryCustomers = 2000;
constexpr int kPurgeEntries = 200000;

// Members are destroyed in reverse order, so the session goes first, while the ui and printers it
// was constructed with and the folder holding its databases still exist. Keep session last.
struct HistoryShop {
    QTemporaryDir dir;
    kx::bench::YesInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office Laser")}, QStringLiteral("Office Laser")};
    std::unique_ptr<kx::Session> session;

    HistoryShop()
    {
        // The trailing slashes matter, because the database paths below are made by plain
        // concatenation onto data.
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        kx::app::initWorkstation(program, data);
        session = std::make_unique<kx::Session>(program, ui, printers);
        kx::Settings& s = session->settings;
        s.dataFolder = data;
        s.mainDbPath = data + QStringLiteral("Kestrix.mdb");
        s.arArchiveDbPath = data + QStringLiteral("ar_archive.mdb");
    }
    kx::db::Database& db() { return session->mainDb(); }

    void fillHistory(long long lineCount)
    {
        kx::db::Database& d = db();
        kx::db::Transaction tx(d);
        QStringList fields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"), QStringLiteral("C_Number"),
                           QStringLiteral("S_Number")};
        // The order here must match the row built below: four leading values, then Sales and Cost
        // alternating from 01 to 12, 28 values in total.
        for (int n = 1; n <= 12; ++n)
            fields << QStringLiteral("Sales%1").arg(n, 2, 10, QLatin1Char('0'))
                   << QStringLiteral("Cost%1").arg(n, 2, 10, QLatin1Char('0'));
        const QDate first(2024, 1, 1);
        // Offsets 0 to 359 keep the dates between 2024-01-01 and 2024-12-25. Invoices and their
        // lines both pass the invoice number, so a line carries its invoice's date.
        const auto day = [&](long long i) { return first.addDays(i % 360).toString(Qt::ISODate); };
        kx::bench::insertInSlices(d, QStringLiteral("Invoices_Updated"), fields, lineCount / kLinesPerInvoice,
                                  [&](long long n) {
                                      const long long i = n + 1;
                                      QVariantList r{i, day(i), i % kHistoryCustomers + 1, i % 30 + 1};
                                      for (int k = 1; k <= 12; ++k) {
                                          // Exactly one of the twelve pairs is non-zero, picked by
                                          // invoice number and not by date: invoice 1 is dated
                                          // 2024-01-02 but fills Sales02 and Cost02.
                                          const bool month = k == i % 12 + 1;
                                          r << (month ? 123.45 : 0.0) << (month ? 100.0 : 0.0);
                                      }
                                      return r;
                                  });
        // Dividing and multiplying again rounds the count down to whole invoices, so no line
        // refers to an invoice that was not inserted above.
        kx::bench::insertInSlices(
            d, QStringLiteral("Item_Tracking"),
            {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"), QStringLiteral("Item_Number"),
             QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"), QStringLiteral("Cost"),
             QStringLiteral("Delivery_Code")},
            lineCount / kLinesPerInvoice * kLinesPerInvoice, [&](long long n) -> QVariantList {
                const long long i = n / kLinesPerInvoice + 1, l = n % kLinesPerInvoice;
                return {i, day(i), (i * 7 + l * 13) % kHistoryItems + 1, 1 + l % 4, 1.125, 0.875,
                        l % 5 == 0 ? QStringLiteral("U") : QString()};
            });
        std::vector<QVariantList> history, customers, salespeople;
        for (int i = 1; i <= kHistoryItems; ++i)
            history.push_back({i});
        for (int c = 1; c <= kHistoryCustomers; ++c)
            for (int k = 1; k <= 12; ++k)
                customers.push_back({c, k});
        d.insertMany(QStringLiteral("Inventory_History"), {QStringLiteral("Item_Number")}, history);
        d.insertMany(QStringLiteral("Cust_Sales_History"), {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")},
                     customers);
        // Clears whatever the table already holds, so it ends up with exactly the 30 x 12 = 360
        // rows inserted below.
        d.execute(QStringLiteral("DELETE FROM Salesman_Sales_History"));
        for (int sp = 1; sp <= 30; ++sp)
            for (int k = 1; k <= 12; ++k)
                salespeople.push_back({sp, k});
        d.insertMany(QStringLiteral("Salesman_Sales_History"),
                     {QStringLiteral("S_Number"), QStringLiteral("Sales_Category")}, salespeople);
        tx.commit();
    }

    // Half invoices (posted), a quarter payments applied to them, a quarter adjustments; every one
    // fully applied and dated before the cut-off.
    void fillReceivables()
    {
        kx::db::Database& d = db();
        std::vector<QVariantList> entries, applications;
        for (int p = 1; p <= kPurgeEntries; ++p) {
            // Entry numbers run in groups of four: 1 is an invoice, 2 a payment, 3 an adjustment,
            // 4 an invoice again.
            const int kind = p % 4;
            const char* type = kind < 2 ? "I" : kind == 2 ? "C" : "A";
            const double amount = kind == 2 ? -25.0 : 25.0;
            entries.push_back({p, p % kHistoryCustomers + 1, QString::fromLatin1(type), kind < 2 ? p : 0, amount,
                               amount, QStringLiteral("2024-03-01")});
            // The entry before a payment has kind 1, an invoice whose number equals its P_Number,
            // so p - 1 serves for both columns: payment 2 is applied to entry 1, invoice 1.
            if (kind == 2) applications.push_back({p, p - 1, p - 1});
        }
        {
            kx::db::Transaction tx(d);
            d.insertMany(QStringLiteral("Cust_Receivables"),
                         {QStringLiteral("P_Number"), QStringLiteral("C_Number"), QStringLiteral("AR_Type"),
                          QStringLiteral("Invoice_Number"), QStringLiteral("Amount"), QStringLiteral("Applied"),
                          QStringLiteral("AR_Date")},
                         entries);
            tx.commit();
        }
        // The applications go to a separate database file, which needs its own transaction; the
        // entries are already committed by now.
        auto archive = kx::db::Database::open(session->settings.arArchiveDbPath);
        kx::db::Transaction tx(*archive);
        archive->insertMany(QStringLiteral("AR_Details"),
                            {QStringLiteral("P_Number"), QStringLiteral("Applied_To_PNumber"),
                             QStringLiteral("Applied_To_Invoice")},
                            applications);
        tx.commit();
    }
};

} // namespace

static void BM_RebuildYtdHistory(benchmark::State& state)
{
    HistoryShop shop;
    shop.fillHistory(state.range(0));
    for (auto _ : state) {
        const kx::bench::JobCost cost;
        kx::maintenance::rebuildYtdHistory(*shop.session, QStringLiteral("01/01/2024"), {});
        cost.report(state, static_cast<double>(state.range(0)));
    }
}
BENCHMARK(BM_RebuildYtdHistory)->Arg(2500000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PurgeAppliedReceivables(benchmark::State& state)
{
    HistoryShop shop;
    for (auto _ : state) {
        // Filling is kept off the clock. It numbers entries from 1 on each pass, so raising the
        // iteration count relies on the purge having removed the previous set.
        state.PauseTiming();
        shop.fillReceivables();
        state.ResumeTiming();
        const auto moved = kx::maintenance::purgeAppliedReceivables(*shop.session, QDate(2024, 6, 30));
        // The fallback keeps an empty result distinguishable from a purge that moved nothing.
        state.counters["moved"] = moved.value_or(-1);
    }
}
BENCHMARK(BM_PurgeAppliedReceivables)->Unit(benchmark::kMillisecond)->Iterations(1);
