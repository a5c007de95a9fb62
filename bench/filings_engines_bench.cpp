#include "bench_server.h"
#include "filings/michigan/michigan_return.h"
#include "filings/tennessee_report.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The filings' reads on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with their
// round trips: a month of 60,000 posted lines of 3,000 customers, ten lines an invoice. On a server at
// most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or written.
namespace
{
constexpr int kFiledCustomers = 3000;
constexpr int kFiledItems = 600;
constexpr int kFiledLines = 60000;

// Customers, cigarette items of the three pack sizes (a tenth prepaid), the month's lines (a return
// every eleventh) and each invoice's posted header.
void seedFilingMonth(kx::db::Database& db)
{
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    const int packs[] = {10, 20, 25};
    for (int i = 1; i <= kFiledItems; ++i)
        items.push_back({i, QStringLiteral("CIGARETTE %1").arg(i), 1, 200, packs[i % 3], i % 10 == 0 ? 1 : 0,
                         QStringLiteral("%1").arg(100 + i % 7)});
    db.insertMany(QStringLiteral("Inventory"),
                  {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Sales_Category"),
                   QStringLiteral("Cig_Sticks"), QStringLiteral("Cig_Pack"), QStringLiteral("Vendor_ItemNumber"),
                   QStringLiteral("NACS")},
                  items);
    std::vector<QVariantList> customers;
    for (int c = 1; c <= kFiledCustomers; ++c)
        customers.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                             QStringLiteral("LANSING"), c % 50 == 0 ? QStringLiteral("OH") : QStringLiteral("MI"),
                             QStringLiteral("48933-1234"), QStringLiteral("38-%1").arg(1000000 + c),
                             c % 25 == 0 ? QStringLiteral("002") : QStringLiteral("003"), QStringLiteral("WHS")});
    db.insertMany(QStringLiteral("Customer"),
                  {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address"),
                   QStringLiteral("C_City"), QStringLiteral("C_State"), QStringLiteral("C_Zip"),
                   QStringLiteral("C_SalesTaxNumber"), QStringLiteral("C_ClassOfTrade"),
                   QStringLiteral("C_Status")},
                  customers);
    const QDate first(2024, 1, 1);
    std::vector<QVariantList> lines, invoices;
    for (int n = 0; n < kFiledLines; ++n) {
        const int customer = 1 + (n / 10) % kFiledCustomers;
        const QString day = first.addDays((n / 10) % 31).toString(Qt::ISODate);
        lines.push_back({customer, 1 + n % kFiledItems, 100000 + n / 10, day, n % 11 == 0 ? -1.0 : 2.0, 4.5});
        if (n % 10 == 0) invoices.push_back({100000 + n / 10, customer, day, 90.0});
    }
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("C_Number"), QStringLiteral("Item_Number"), QStringLiteral("Invoice_Number"),
                   QStringLiteral("Invoice_Date"), QStringLiteral("Quantity_Shipped"), QStringLiteral("Price")},
                  lines);
    db.insertMany(QStringLiteral("Invoices_Updated"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number"), QStringLiteral("Invoice_Date"),
                   QStringLiteral("Invoice_Total")},
                  invoices);
    tx.commit();
}

template <class Run> void runFiling(benchmark::State& s, Run run)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        seedFilingMonth(data.session->mainDb());
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int written = run(*data.session);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (written == 0) s.SkipWithError("nothing written");
        s.counters["records"] = written;
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kFiledLines + written));
    }
}
} // namespace

// The Michigan return of the month: its cigarette schedules read the lines three times over.
static void BM_MichiganReturnEngines(benchmark::State& s)
{
    runFiling(s, [](kx::Session& session) {
        kx::filings::MichiganRunRequest request;
        request.startText = QStringLiteral("01/01/2024");
        request.endText = QStringLiteral("01/31/2024");
        request.reportingCode = QStringLiteral("MI 5.");
        request.filerFein = QStringLiteral("381234567");
        return kx::filings::runMichiganReturn(session, request).records;
    });
}
BENCHMARK(BM_MichiganReturnEngines)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The Tennessee file of the month: a line per customer, invoice and NACS code, with each invoice's total.
static void BM_TennesseeFileEngines(benchmark::State& s)
{
    runFiling(s, [](kx::Session& session) {
        kx::filings::pact::TennesseeSetup setup;
        setup.D_W_ID = QStringLiteral("123456");
        setup.accountSet = true;
        const kx::filings::pact::TennesseeRequest request{QStringLiteral("01/01/2024"),
                                                          QStringLiteral("01/31/2024")};
        return kx::filings::pact::processTN(session, setup, request, {}).records;
    });
}
BENCHMARK(BM_TennesseeFileEngines)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
