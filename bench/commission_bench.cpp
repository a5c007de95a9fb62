/*
 * Times buildCommissions over one generated November. CommissionFolder creates a main database
 * with just the tables it lists and a separate side database for the commissions, then fills the
 * main one in a single transaction. The benchmark builds that folder once and passes both
 * databases to each timed call.
 */
#include "app/workstation_init.h"
#include "customers/commission.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A month's commission run: 33,000 posted invoices of 30 salespeople and 1,000 customers, most with a
// receivable entry, copied, verified and given their commission (no printing). It must finish in
// under 10 s.
namespace
{

constexpr int kInvoices = 33000;

// The folder is declared before the databases, so it is destroyed after them and their files are
// closed by the time it is removed.
struct CommissionFolder {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> main;
    std::unique_ptr<kx::db::Database> side;
    CommissionFolder()
    {
        using kx::data::DbKind;
        const QString data = dir.path() + QLatin1Char('/');
        main = kx::db::Database::create(data + QStringLiteral("Kestrix.mdb"));
        for (const char* table : {"Invoices_Updated", "Customer", "Salesman", "Salesman_Sales_History",
                                  "Cust_Receivables", "Invoices_Costs"}) {
            main->createTable(*kx::app::catalogue().find(DbKind::Main, QString::fromLatin1(table)));
        }
        kx::data::createSideDatabase(kx::data::SideDatabase{kx::customers::commissionFileName(),
                                                            {kx::customers::commissionsTableDef()},
                                                            true},
                                     data + kx::customers::commissionFileName());
        side = kx::db::Database::open(data + kx::customers::commissionFileName());

        std::vector<QVariantList> people, history, customers, invoices, entries;
        for (int s = 1; s <= 30; ++s) {
            people.push_back({s, QStringLiteral("SALES %1").arg(s)});
            // Rates rise with the category: category 5 gets 0.01 + 0.005 = 0.015. The divisor must
            // stay a floating-point number, since c / 1000 would give 0.
            for (int c = 1; c <= 12; ++c)
                history.push_back({s, c, 0.01 + c / 1000.0});
        }
        for (int c = 1; c <= 1000; ++c)
            customers.push_back({c, QStringLiteral("CUSTOMER %1").arg(c)});
        const QDate first(2026, 11, 1);
        // Invoice 31 is dated 2 November, for customer 32 and salesperson 2. Date and salesperson
        // both come from i % 30, so the 1,100 invoices of one salesperson share one day.
        for (int i = 1; i <= kInvoices; ++i) {
            const QDate day = first.addDays(i % 30);
            const int customer = 1 + i % 1000;
            // The values carry no names, so their order must match the column list of the
            // Invoices_Updated insert below.
            invoices.push_back({i, day, customer, 1 + i % 30, 0, 5, 120.0 + i % 50, 90.0 + i % 40,
                                35.0 + i % 7, 20.0 + i % 5, 200.0});
            // Invoice 4 gets no receivable entry, invoice 3 gets one with 100 of its 200 applied,
            // and invoice 5 one applied in full. That makes 24,750 entries, 8,250 of them half
            // applied.
            if (i % 4 != 0) entries.push_back({i, customer, i, day, 200.0, i % 3 == 0 ? 100.0 : 200.0});
        }
        kx::db::Transaction t(*main);
        main->insertMany(QStringLiteral("Salesman"), {QStringLiteral("S_Number"), QStringLiteral("S_Desc")},
                         people);
        main->insertMany(
            QStringLiteral("Salesman_Sales_History"),
            {QStringLiteral("S_Number"), QStringLiteral("Sales_Category"), QStringLiteral("commision_rate")},
            history);
        main->insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")},
                         customers);
        main->insertMany(QStringLiteral("Invoices_Updated"),
                         {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                          QStringLiteral("c_number"), QStringLiteral("s_number"),
                          QStringLiteral("commission_paid"), QStringLiteral("Points"),
                          QStringLiteral("Sales02"), QStringLiteral("Cost02"), QStringLiteral("Sales05"),
                          QStringLiteral("Cost05"), QStringLiteral("invoice_total")},
                         invoices);
        main->insertMany(QStringLiteral("Cust_Receivables"),
                         {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                          QStringLiteral("Invoice_Number"), QStringLiteral("AR_Date"),
                          QStringLiteral("Amount"), QStringLiteral("Applied")},
                         entries);
        t.commit();
    }
};

void BM_CommissionMonth(benchmark::State& state)
{
    CommissionFolder folder;
    kx::customers::CommissionRun run;
    // The period spans the 30 dates that i % 30 can give, so no invoice falls outside the run.
    run.start = QDate(2026, 11, 1);
    run.end = QDate(2026, 11, 30);
    run.workstation = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::buildCommissions(*folder.main, *folder.side, run));
}
BENCHMARK(BM_CommissionMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
