#include "bench_data_folder.h"
#include "filings/michigan/michigan_return.h"
#include "instruction_count.h"
#include "peak_memory.h"

#include <benchmark/benchmark.h>

// A month of a large distributor's cigarette sales, 300,000 posted lines of 3,000 customers over
// 600 cigarette items of the three pack sizes (a tenth of them prepaid), with a return on every
// eleventh line: the Michigan return file, question to last record, in under 15 seconds; at four times
// that it must cost the same per line and no more memory.
namespace
{

constexpr int kMiCustomers = 3000;
constexpr int kMiItems = 600;
constexpr int kMiLines = 300000;

void seedMichiganMonth(kx::bench::BenchDataFolder& data, long long lineCount)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    const int packs[] = {10, 20, 25};
    for (int i = 1; i <= kMiItems; ++i)
        items.push_back(
            {i, QStringLiteral("CIGARETTE %1").arg(i), 1, 200, packs[i % 3], i % 10 == 0 ? 1 : 0});
    db.insertMany(
        QStringLiteral("Inventory"),
        {"Item_Number", "Description", "Sales_Category", "Cig_Sticks", "Cig_Pack", "Vendor_ItemNumber"},
        items);
    std::vector<QVariantList> customers;
    for (int c = 1; c <= kMiCustomers; ++c)
        customers.push_back(
            {c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
             QStringLiteral("LANSING"), c % 50 == 0 ? QStringLiteral("OH") : QStringLiteral("MI"),
             QStringLiteral("48933-1234"), QStringLiteral("38-%1").arg(1000000 + c),
             c % 25 == 0 ? QStringLiteral("002") : QStringLiteral("003"), QStringLiteral("WHS")});
    db.insertMany(QStringLiteral("Customer"),
                  {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip", "C_SalesTaxNumber",
                   "C_ClassOfTrade", "C_Status"},
                  customers);
    const QDate first(2024, 1, 1);
    kx::bench::insertInSlices(
        db, QStringLiteral("Item_Tracking"),
        {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date", "Quantity_Shipped"}, lineCount,
        [&](long long n) -> QVariantList {
            return {1 + (n / 10) % kMiCustomers, 1 + n % kMiItems, 100000 + n / 10,
                    first.addDays((n / 10) % 31), n % 11 == 0 ? -1.0 : 2.0};
        });
    tx.commit();
}

// One run of the return over a freshly seeded data folder, timed from the question to the last record;
// its CPU per 100,000 lines and its own peak memory are shown. Under callgrind only the run is counted.
void runMichiganMonth(benchmark::State& state, void (*seed)(kx::bench::BenchDataFolder&, long long))
{
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        seed(data, state.range(0));
        kx::filings::MichiganRunRequest request;
        request.startText = QStringLiteral("01/01/2024");
        request.endText = QStringLiteral("01/31/2024");
        request.reportingCode = QStringLiteral("MI 5.");
        request.filerFein = QStringLiteral("381234567");
        state.ResumeTiming();
        const kx::bench::JobCost cost;
        const auto outcome = [&] {
            const kx::bench::CountedSection counted;
            return kx::filings::runMichiganReturn(*data.session, request);
        }();
        state.PauseTiming();
        cost.report(state, static_cast<double>(state.range(0)));
        if (!outcome.ran() || outcome.records == 0) state.SkipWithError("no return written");
        state.counters["records"] = outcome.records;
        state.ResumeTiming();
    }
}

void BM_MichiganCigaretteMonth(benchmark::State& state)
{
    runMichiganMonth(state, seedMichiganMonth);
}
BENCHMARK(BM_MichiganCigaretteMonth)
    ->Arg(kMiLines)
    ->Arg(4 * kMiLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The other-tobacco passes over a month of 200,000 lines of 3,000 customers over 600 items of the
// listed category (a tenth prepaid, a tenth with a product code): under 10 seconds.
constexpr int kMiOtpLines = 200000;

void seedMichiganOtpMonth(kx::bench::BenchDataFolder& data, long long lineCount)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    for (int i = 1; i <= kMiItems; ++i)
        items.push_back({i, QStringLiteral("OTP %1").arg(i), 5, i % 10 == 0 ? 1 : 0,
                         i % 10 == 5 ? QStringLiteral("%1").arg(i % 40) : QString(), 1.5, 10});
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Sales_Category", "Vendor_ItemNumber", "Section2",
                   "UnitOunces", "Pack"},
                  items);
    std::vector<QVariantList> customers;
    for (int c = 1; c <= kMiCustomers; ++c)
        customers.push_back({c, QStringLiteral("STORE %1").arg(c),
                             c % 50 == 0 ? QStringLiteral("OH") : QStringLiteral("MI"),
                             c % 25 == 0 ? QStringLiteral("002") : QStringLiteral("003")});
    db.insertMany(QStringLiteral("Customer"), {"C_Number", "C_Name", "C_State", "C_ClassOfTrade"}, customers);
    const QDate first(2024, 1, 1);
    kx::bench::insertInSlices(db, QStringLiteral("Item_Tracking"),
                              {"C_Number", "Item_Number", "Invoice_Number", "Invoice_Date",
                               "Quantity_Shipped", "OTP_Level", "NetCost"},
                              lineCount, [&](long long n) -> QVariantList {
                                  return {1 + (n / 10) % kMiCustomers,
                                          1 + n % kMiItems,
                                          100000 + n / 10,
                                          first.addDays((n / 10) % 31),
                                          n % 11 == 0 ? -1.0 : 2.0,
                                          1,
                                          2.25 + n % 7};
                              });
    tx.commit();
}

void BM_MichiganOtherTobaccoMonth(benchmark::State& state)
{
    runMichiganMonth(state, seedMichiganOtpMonth);
}
BENCHMARK(BM_MichiganOtherTobaccoMonth)
    ->Arg(kMiOtpLines)
    ->Arg(4 * kMiOtpLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Both months in instructions, steady where times on a shared machine are not: the return's run alone,
// counted by callgrind, per sales line.
void BM_MichiganCigaretteMonthInstructions(benchmark::State& state)
{
    kx::bench::reportCountedInstructions(
        state, QStringLiteral("^BM_MichiganCigaretteMonth/%1/").arg(kMiLines), kMiLines,
        "instructions_per_line");
}
BENCHMARK(BM_MichiganCigaretteMonthInstructions)->Iterations(1)->Unit(benchmark::kSecond);

void BM_MichiganOtherTobaccoMonthInstructions(benchmark::State& state)
{
    kx::bench::reportCountedInstructions(
        state, QStringLiteral("^BM_MichiganOtherTobaccoMonth/%1/").arg(kMiOtpLines), kMiOtpLines,
        "instructions_per_line");
}
BENCHMARK(BM_MichiganOtherTobaccoMonthInstructions)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
