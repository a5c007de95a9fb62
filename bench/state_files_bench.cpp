/*
 * Times two state filing jobs over made-up data. One seeding function fills the option, item,
 * vendor, customer, tracking and invoice tables, and each benchmark passes it a line count and an
 * option code. An iteration builds its own data folder while the timer is paused, runs one filing
 * call with the timer on, then pauses again to check the result. A run that wrote no file ends as
 * an error, so a job that quit early can't pass for a fast one.
 */
#include "peak_memory.h"
#include "bench_data_folder.h"
#include "filings/massachusetts_files.h"
#include "filings/texas_report.h"

#include <QFile>
#include <benchmark/benchmark.h>

// A quarter of a Texas distributor: the NSM / SPM brand report over 300,000 posted tobacco lines of 600
// items in 150 brand families and 2,000 customers, with its detail log, in under 10 seconds; and the
// Massachusetts files of a year over 500,000 lines of 3,000 customers, in under 10 seconds.
namespace
{

void seedStateLines(kx::bench::BenchDataFolder& data, long long lineCount, const QString& code)
{
    constexpr int items = 600, customers = 2000, invoicesEvery = 8;
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    db.insert(QStringLiteral("Options_Other"),
              {{QStringLiteral("ID_Number"), 100}, {QStringLiteral("Option_Value"), code}});
    std::vector<QVariantList> rows;
    // Item 151 shares the family ID=0001 with item 1, since 151 % 150 is 1, so 600 items put four
    // in a family. Manufacturer runs from 900 to 919, the range of the Vendor loop below; change
    // one and the other must follow, or items are left without a vendor row.
    for (int i = 1; i <= items; ++i)
        rows.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 3 == 0 ? 3 : 1, 1, 10, 200,
                        i % 4 == 0 ? 25 : 20, 1.5,
                        QStringLiteral("ID=%1").arg(i % 150, 4, 10, QLatin1Char('0')), 900 + i % 20});
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Sales_Category", "Price_Class", "Pack", "Cig_Sticks",
                   "Cig_Pack", "UnitOunces", "Brand_Family", "Manufacturer"},
                  rows);
    rows.clear();
    for (int v = 900; v < 920; ++v)
        rows.push_back({v, QStringLiteral("MAKER %1").arg(v), QStringLiteral("NSM=%1").arg(v)});
    db.insertMany(QStringLiteral("Vendor"), {"Primary_Vendor", "V_Description", "V_Broker"}, rows);
    rows.clear();
    for (int c = 1; c <= customers; ++c)
        rows.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                        QStringLiteral("BOSTON"), QStringLiteral("MA"), QStringLiteral("02110"),
                        QStringLiteral("ST%1").arg(c), c % 50 == 0 ? QStringLiteral("ETX") : QString()});
    db.insertMany(
        QStringLiteral("Customer"),
        {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip", "C_SalesTaxNumber", "C_Status"},
        rows);
    const QDate first(2024, 1, 1);
    kx::bench::insertInSlices(db, QStringLiteral("Item_Tracking"),
                              {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date", "Price",
                               "Quantity_Shipped", "Delivery_Code"},
                              lineCount, [&](long long n) -> QVariantList {
                                  return {1 + (n / invoicesEvery) % customers, 1 + n % items,
                                          100000 + n / invoicesEvery, first.addDays((n / invoicesEvery) % 90),
                                          4.25, n % 29 == 0 ? -1.0 : 2.0,
                                          n % 7 == 0 ? QStringLiteral("U") : QString()};
                              });
    // Rounds up, so that a last invoice of fewer than eight lines gets its row too: 17 lines make
    // 24 / 8 = 3 invoices. Number, date and customer repeat the line formulas with i for n /
    // invoicesEvery and have to stay in step with them.
    kx::bench::insertInSlices(
        db, QStringLiteral("Invoices_Updated"),
        {"Invoice_Number", "Invoice_Date", "C_Number", "Invoice_Total", "Other_Charge"},
        (lineCount + invoicesEvery - 1) / invoicesEvery, [&](long long i) -> QVariantList {
            return {100000 + i, first.addDays(i % 90), 1 + i % customers, 68.0, 1.5};
        });
    tx.commit();
}

void BM_TexasBrandReportOf300kLines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedStateLines(data, 300000, QStringLiteral("TX 12345678"));
        QFile setup(data.folder + QStringLiteral("TX_SETUP.TXT"));
        setup.open(QIODevice::WriteOnly);
        setup.write("01CIGARETTES          xPACKS\r\n03SMOKELESS           xOUNCES\r\n");
        // Closed before the report runs, as the bytes could otherwise still sit in QFile's buffer.
        setup.close();
        kx::filings::TexasRequest request;
        request.startText = QStringLiteral("01/01/2024");
        request.endText = QStringLiteral("03/31/2024");
        request.report = kx::filings::TexasReport::Brand;
        request.detailLog = true;
        state.ResumeTiming();
        const auto out = kx::filings::runTexasReport(*data.session, request);
        state.PauseTiming();
        if (!out.written) {
            // SkipWithError doesn't leave a range-for loop by itself, hence the break.
            state.SkipWithError("no file written");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TexasBrandReportOf300kLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MassachusettsFilesOfAYear(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seedStateLines(data, state.range(0), QStringLiteral("MA 1.3."));
        kx::filings::MassachusettsRequest request{QStringLiteral("01/01/2024"), QStringLiteral("12/31/2024"),
                                                  data.folder, QStringLiteral("MA")};
        state.ResumeTiming();
        // Created once the seeding is over, directly before the call it measures.
        const kx::bench::JobCost cost;
        const auto out = kx::filings::runMassachusettsFiles(*data.session, request);
        state.PauseTiming();
        cost.report(state, static_cast<double>(state.range(0)));
        if (!out.written) {
            state.SkipWithError("no file written");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MassachusettsFilesOfAYear)
    ->Arg(500000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
