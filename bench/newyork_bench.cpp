#include "peak_memory.h"
#include "bench_data_folder.h"
#include "filings/newyork/newyork_sales_file.h"
#include "filings/newyork/newyork_schedules.h"

#include <benchmark/benchmark.h>

// A month of a large New York distributor: 800,000 posted lines over 4,000 items in twelve categories
// and 3,000 outlets must become the New York cigarette sales file (Jenkins Act layout, price-class
// totals) in under 15 seconds.
namespace
{

void seedNyMonth(kx::bench::BenchDataFolder& data, long long lineCount)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    for (int i = 1; i <= 4000; ++i)
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), 1 + i % 12, i % 1000});
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Sales_Category", "Price_Class"}, items);
    std::vector<QVariantList> outlets;
    for (int c = 1; c <= 3000; ++c)
        outlets.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                           QStringLiteral("ALBANY"), QStringLiteral("NY"), QStringLiteral("12205"),
                           QStringLiteral("ST-%1").arg(c), 1 + c % 5});
    db.insertMany(QStringLiteral("Customer"),
                  {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip", "C_SalesTaxNumber",
                   "C_SalesTaxCode"},
                  outlets);
    kx::bench::insertInSlices(
        db, QStringLiteral("Item_Tracking"),
        {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date", "Price", "Quantity_Shipped"}, lineCount,
        [](long long n) -> QVariantList {
            return {1 + n % 3000, 1 + (n * 7) % 4000, 100000 + n / 25, QDate(2009, 3, 1 + int(n % 31)),
                    1.25 + n % 40, n % 13 == 0 ? -1.0 : 1.0 + n % 3};
        });
    tx.commit();
}

void BM_NySalesFileOfALargeMonth(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedNyMonth(data, state.range(0));
        kx::Settings& s = data.session->settings;
        s.specialReportingCode = QStringLiteral("JA<77>2.3.105.");
        s.specialReportPath = data.folder;
        s.distributorName = QStringLiteral("ACME DISTRIBUTORS");
        kx::filings::NySalesFileRequest request;
        request.window = kx::filings::NySalesWindow::Jenkins;
        request.startText = QStringLiteral("03/01/2009");
        request.endText = QStringLiteral("03/31/2009");
        request.prefix = QStringLiteral("ACME");
        state.ResumeTiming();
        const kx::bench::JobCost cost;
        const auto outcome = kx::filings::createNySalesFile(*data.session, request, data.ui);
        state.PauseTiming();
        cost.report(state, static_cast<double>(state.range(0)));
        if (!outcome.written) state.SkipWithError("no file written");
        state.counters["lines"] = outcome.lines;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NySalesFileOfALargeMonth)->Arg(800000)->Arg(3200000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The Resident Agent print of that month: its work table CG6 rebuilt from the 800,000 sales lines and
// the month's receipts in under 20 seconds.
namespace
{

void BM_ResidentAgentWorkTableOfALargeMonth(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedNyMonth(data, state.range(0));
        std::vector<QVariantList> receipts;
        for (int n = 0; n < 20000; ++n)
            receipts.push_back({1 + n % 4000, 9000 + n / 40, QDate(2009, 3, 1 + n % 31), 10.0 + n % 5,
                                n % 10 == 0 ? QStringLiteral("A") : QStringLiteral("P")});
        data.session->mainDb().insertMany(
            QStringLiteral("Receiving_Updated"),
            {"Item_Number", "PO_Number", "Date_Received", "Units_Received", "Receiving_Code"}, receipts);
        kx::filings::NyScheduleChoice choice;
        choice.position = 1;
        choice.fromText = QStringLiteral("03/01/2009");
        choice.toText = QStringLiteral("03/31/2009");
        const auto plan = kx::filings::planNySchedule(choice, {});
        long long printed = 0;
        state.ResumeTiming();
        const kx::bench::JobCost cost;
        kx::filings::printNySchedule(*data.session, plan, choice, data.ui,
                                     [&](const kx::filings::ReportPrint&) { ++printed; });
        state.PauseTiming();
        cost.report(state, static_cast<double>(state.range(0)));
        const long long rows =
            data.session->mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM CG6")).toLongLong();
        if (printed != 1 || rows < state.range(0)) state.SkipWithError("work table not built");
        state.counters["rows"] = static_cast<double>(rows);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResidentAgentWorkTableOfALargeMonth)
    ->Arg(800000)
    ->Arg(3200000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
