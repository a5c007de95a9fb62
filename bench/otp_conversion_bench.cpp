#include "bench_data_folder.h"
#include "db/db.h"
#include "taxes/otp_conversion.h"

#include <benchmark/benchmark.h>

namespace
{

// Step 1 of the tax-model conversion over a sales history of a million lines, nine in ten of them
// carrying a nine-digit tax information to read.
void BM_OtpConversionStepOne1000000Lines(benchmark::State& s)
{
    constexpr int kLines = 1000000;
    for (auto _ : s) {
        s.PauseTiming();
        kx::bench::BenchDataFolder data;
        kx::db::Database& main = data.session->mainDb();
        std::vector<QVariantList> rows;
        rows.reserve(kLines);
        for (int n = 0; n < kLines; ++n)
            rows.push_back({n / 20 + 1, n % 20000 + 1, n % 10 ? QVariant(301020310 + n % 7 * 10000000) : 0, 0});
        {
            kx::db::Transaction t(main);
            main.insertMany(QStringLiteral("Item_Tracking"),
                            {QStringLiteral("Invoice_Number"), QStringLiteral("Item_Number"),
                             QStringLiteral("Tax_Info"), QStringLiteral("OTP_Level")},
                            rows);
            t.commit();
        }
        s.ResumeTiming();
        benchmark::DoNotOptimize(kx::taxes::setOTPLegacyValues(main));
    }
}
BENCHMARK(BM_OtpConversionStepOne1000000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
