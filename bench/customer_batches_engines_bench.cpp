#include "bench_server.h"
#include "customers/commission.h"
#include "customers/customer_tax_codes.h"
#include "customers/invoice_corrections.h"
#include "platform/interaction.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The customers' batch jobs on both engines (first argument 0 SQLite, 1 the server of KX_TEST_SERVER),
// with their round trips: a month of 12,000 posted invoices of 3,000 customers and 30 salespeople,
// three in four with a receivable entry. On a server at most 1.5 times the time on SQLite and at most
// one round trip for every 50 rows read or written.
namespace
{
constexpr int kCustomers = 3000;
constexpr int kInvoices = 12000;
const QDate kFirst(2026, 11, 1);
const QDate kLast(2026, 11, 30);

void seedMonth(kx::db::Database& main)
{
    std::vector<QVariantList> customers, invoices, entries, costs;
    for (int c = 1; c <= kCustomers; ++c)
        customers.push_back({c, QStringLiteral("CUSTOMER %1").arg(c), 1 + c % 30,
                             QStringLiteral("%1").arg(1 + c % 12, 2, 10, QLatin1Char('0')), 1 + c % 7});
    for (int i = 1; i <= kInvoices; ++i) {
        const QDate day = kFirst.addDays(i % 30);
        const int customer = 1 + i % kCustomers;
        invoices.push_back({i, day, customer, 1 + i % 30, 0, 5, 120.0 + i % 50, 90.0 + i % 40, 35.0 + i % 7,
                            20.0 + i % 5, 200.0, 0});
        if (i % 4 != 0) entries.push_back({i, customer, i, day, 200.0, i % 3 == 0 ? 100.0 : 200.0});
        if (i % 5 != 0) costs.push_back({i, day, 80.0 + i % 30, 30.0 + i % 5});
    }
    kx::db::Transaction t(main);
    main.execute(QStringLiteral("UPDATE Salesman_Sales_History SET commision_rate = 0.01 + Sales_Category / "
                                "1000.0"));
    main.insertMany(QStringLiteral("Customer"),
                    {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Salesman"),
                     QStringLiteral("C_Truck"), QStringLiteral("C_SalesTaxCode")},
                    customers);
    main.insertMany(QStringLiteral("Invoices_Updated"),
                    {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                     QStringLiteral("c_number"), QStringLiteral("s_number"),
                     QStringLiteral("commission_paid"), QStringLiteral("Points"), QStringLiteral("Sales02"),
                     QStringLiteral("Cost02"), QStringLiteral("Sales05"), QStringLiteral("Cost05"),
                     QStringLiteral("invoice_total"), QStringLiteral("SalesTax_Code")},
                    invoices);
    main.insertMany(QStringLiteral("Cust_Receivables"),
                    {QStringLiteral("P_Number"), QStringLiteral("C_Number"), QStringLiteral("Invoice_Number"),
                     QStringLiteral("AR_Date"), QStringLiteral("Amount"), QStringLiteral("Applied")},
                    entries);
    main.insertMany(QStringLiteral("Invoices_Costs"),
                    {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                     QStringLiteral("BaseCost02"), QStringLiteral("BaseCost05")},
                    costs);
    t.commit();
}

struct CommissionMonth {
    kx::bench::EngineDataFolder data;
    std::unique_ptr<kx::db::Database> side;
    kx::customers::CommissionRun run;

    explicit CommissionMonth(bool onServer) : data(onServer)
    {
        const QString path = data.folder + kx::customers::commissionFileName();
        kx::data::createSideDatabase(kx::data::SideDatabase{kx::customers::commissionFileName(),
                                                            {kx::customers::commissionsTableDef()},
                                                            true},
                                     path);
        side = kx::db::Database::open(path);
        seedMonth(data.session->mainDb());
        data.sampleTables();
        run.start = kFirst;
        run.end = kLast;
        run.workstation = 1;
    }
    kx::db::Database& main() { return data.session->mainDb(); }
};

template <class Job> void measure(benchmark::State& s, double rows, Job job)
{
    QElapsedTimer clock;
    clock.start();
    const kx::bench::CountedRoundTrips trips;
    job();
    const double seconds = clock.nsecsElapsed() / 1e9;
    kx::bench::reportBatchJob(s, seconds, trips.count(), rows);
}
} // namespace

// A month's commission run: every posted invoice copied, the open ones verified against their
// receivable entry; with the second argument 1, the base cost chosen, so each invoice's cost row read.
static void BM_CommissionRunEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        CommissionMonth month(s.range(0) != 0);
        if (s.range(1) != 0) {
            month.run.invoiceCosts = true;
            month.run.cost = kx::customers::CostChoice::Base;
        }
        int built = 0;
        // Every invoice read and written, and each one's receivable entry (and cost row) read.
        measure(s, double(kInvoices * (s.range(1) != 0 ? 4 : 3)),
                [&] { built = kx::customers::buildCommissions(month.main(), *month.side, month.run); });
        if (built != kInvoices) s.SkipWithError("not every invoice was taken");
    }
}
BENCHMARK(BM_CommissionRunEngines)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// "Update Invoice Status" after the run: the invoices paid in full marked paid.
static void BM_CommissionMarkPaidEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        CommissionMonth month(s.range(0) != 0);
        kx::customers::buildCommissions(month.main(), *month.side, month.run);
        int marked = 0;
        measure(s, 2.0 * kInvoices,
                [&] { marked = kx::customers::markCommissionsPaid(month.main(), *month.side, 1, false); });
        s.counters["marked"] = marked;
        if (marked == 0) s.SkipWithError("nothing was marked");
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CommissionMarkPaidEngines);

// The review's suspension of every listed invoice.
static void BM_CommissionSuspendEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        CommissionMonth month(s.range(0) != 0);
        kx::customers::buildCommissions(month.main(), *month.side, month.run);
        const auto rows = kx::customers::reviewRows(*month.side, 1);
        int missing = -1;
        // Each row's posted invoice and work row written.
        measure(s, 2.0 * double(rows.size()), [&] {
            missing = kx::customers::changeCommissionStatus(month.main(), *month.side, 1, rows, -1);
        });
        if (missing != 0 || rows.size() != size_t(kInvoices)) s.SkipWithError("not every row was suspended");
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CommissionSuspendEngines);

// The corrections of the month's posted invoices from the customers: second argument 0 the route from
// the first truck, 1 the salesperson, 2 the state tax code (on the invoices that have none).
static void BM_InvoiceCorrectionsEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    using kx::customers::InvoiceCorrection;
    const InvoiceCorrection kinds[] = {InvoiceCorrection::Route, InvoiceCorrection::Salesperson,
                                       InvoiceCorrection::State};
    const InvoiceCorrection kind = kinds[s.range(1)];
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedMonth(data.session->mainDb());
        data.sampleTables();
        kx::HeldMessages held;
        kx::customers::CorrectionResult r;
        const bool byInvoice = kind == InvoiceCorrection::State;
        // Every customer read, every invoice of the month written (and read, by invoice).
        measure(s, double(kCustomers + (byInvoice ? 2 : 1) * kInvoices), [&] {
            r = kx::customers::correctPostedInvoices(data.session->mainDb(), kind, kFirst, kLast, false,
                                                     held);
        });
        if (r.count != (byInvoice ? kInvoices : kCustomers)) s.SkipWithError("not every row was taken");
    }
}
BENCHMARK(BM_InvoiceCorrectionsEngines)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The tax codes of the window's preview set on every customer.
static void BM_CustomerTaxCodesEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedMonth(data.session->mainDb());
        data.sampleTables();
        std::vector<long> customers;
        for (int c = 1; c <= kCustomers; ++c)
            customers.push_back(c);
        measure(s, double(kCustomers),
                [&] { kx::customers::setCustomerTaxCodes(data.session->mainDb(), customers, 5, 6, 7); });
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CustomerTaxCodesEngines);
