#include "bench_data_folder.h"
#include "platform/files.h"
#include "posting/route_sales_import.h"
#include "receivables/receivables.h"

#include <benchmark/benchmark.h>

// A route device's day: a file of 100 invoices of 25 lines each, with a receivable item and a
// payment per invoice, must post in under 2 seconds, its one transaction included.
namespace
{

constexpr int kInvoices = 100;
constexpr int kRouteLines = 25;

QString routeFile()
{
    QStringList lines{QStringLiteral("DEF:INVOICE~Invoice_Number~C_Number~Invoice_Date~SalesTax_Code~"
                                     "CountyTax_Code~CityTax_Code~invoice_total~")};
    for (int i = 0; i < kInvoices; ++i) {
        lines << QStringLiteral("INVOICE~0~%1~03/04/2024~1~12~0~125.00~").arg(1 + i % 20);
        for (int l = 0; l < kRouteLines; ++l) {
            QStringList v(72, QString());
            v[6] = QString::number(100 + l);
            v[9] = v[10] = QStringLiteral("2");
            v[12] = QStringLiteral("2.50");
            v[14] = QStringLiteral("1.75");
            v[18] = QString::number(1 + l % 3);
            v[37] = l % 3 == 0 ? QStringLiteral("0.40") : QString();
            lines << QStringLiteral("DETAIL~") + v.join(QLatin1Char('~')) + QLatin1Char('~');
        }
        lines << QStringLiteral("AR-I~0~03/04/2024~~INV~125.00~")
              << QStringLiteral("AR-C~0~03/04/2024~~CHECK~-125.00~");
    }
    lines << QStringLiteral("**END PROCESS**");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void BM_RouteSalesImport100Invoices(benchmark::State& state)
{
    const QString text = routeFile();
    for (auto _ : state) {
        state.PauseTiming();
        kx::bench::BenchDataFolder data;
        data.startCounter(kx::common::Counter::Invoice, "1000   ");
        data.startCounter(kx::common::Counter::AR, "1000   ");
        const QString remote = data.folder + QStringLiteral("remote/");
        QDir().mkpath(remote);
        QFile f(remote + QStringLiteral("ROUTE1.RMU"));
        f.open(QIODevice::WriteOnly);
        f.write(kx::files::toCp1252(text));
        f.close();
        kx::posting::RouteColumnLists columns;
        const kx::posting::RouteImportSetup setup{data.folder, remote,
                                                  data.folder + kx::receivables::arArchiveFileName(), 0,
                                                  QDateTime::currentDateTime()};
        auto& db = data.session->mainDb();
        state.ResumeTiming();
        const auto out =
            kx::posting::importRouteSales(db, data.ui, setup, QStringLiteral("ROUTE1.RMU"), columns);
        state.PauseTiming();
        if (out.invoicesPosted != kInvoices) state.SkipWithError("not every invoice posted");
        const auto lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking"));
        if (lines.toInt() != kInvoices * kRouteLines) state.SkipWithError("not every line posted");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RouteSalesImport100Invoices)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
