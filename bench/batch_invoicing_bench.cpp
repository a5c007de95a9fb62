/*
 * Times invoicing a route's orders in one batch, and checking the totals of invoices already made.
 * BatchData seeds a data folder with counters, one customer and the orders, and both functions
 * send those orders through BatchInvoicing with the money stages added. The first measures that
 * run itself, while the second does it once as setup and measures only the search for
 * discrepancies.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "common/counters.h"
#include "invoicing/batch_invoicing.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_verify.h"
#include "orders/order_repository.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// A main database of the catalogue with `orders` orders of 25 lines each on route 7, and the invoice
// and receivable counters.
struct BatchData : kx::bench::BenchDataFolder {
    kx::orders::OrderScreenConfig config;
    kx::orders::OrderContext context;

    explicit BatchData(int orders)
    {
        // Opening a file for writing creates the file but not its folder, so the folder must exist
        // first.
        QDir().mkpath(folder + QStringLiteral("Counters"));
        // Each record is the number padded with spaces to seven characters.
        for (auto [c, text] : {std::pair{kx::common::Counter::Invoice, "1000   "}, std::pair{kx::common::Counter::AR, "50     "}}) {
            QFile f(kx::common::counterPath(folder, c));
            f.open(QIODevice::WriteOnly);
            f.write(text);
        }
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 120}, {QStringLiteral("C_StatementAccount"), 0}});
        for (int o = 1; o <= orders; ++o) {
            kx::orders::OrderHeader h;
            h.Order_Number = o;
            h.C_Number = 120;
            h.C_Truck = QStringLiteral("7");
            h.C_Stop = o;
            kx::orders::OrderRepository(db).create(h);
            // Each line is 3 x 12.5 = 37.5, so the 25 lines of an order come to 937.50. They use
            // items 101 to 125 and categories 1 to 12.
            for (int i = 1; i <= 25; ++i)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o}, {QStringLiteral("Line_Number"), i},
                           {QStringLiteral("Item_Number"), 100 + i}, {QStringLiteral("Sales_Category"), 1 + i % 12},
                           {QStringLiteral("Quantity_Ordered"), 3}, {QStringLiteral("Quantity_Shipped"), 3},
                           {QStringLiteral("Price"), 12.5}, {QStringLiteral("OffInvoice_Amount"), 0},
                           {QStringLiteral("Cost"), 10.0}, {QStringLiteral("Taxable"), 0}});
        }
        tx.commit();
        context.order.invoiceDate = QDate(2026, 12, 17);
    }
};

// "Batch Invoice by Route" over 800 orders of 25 lines, without printing: each order held, loaded with
// its customer and invoiced through the whole run (totals, rows, receivable, order completion).
void BM_BatchInvoice800Orders(benchmark::State& state)
{
    for (auto _ : state) {
        // Seeding 20,000 lines is kept out of the time. The data is built inside the loop because
        // a run completes its orders, which leaves nothing to invoice again.
        state.PauseTiming();
        BatchData data(800);
        kx::invoicing::InvoiceStages stages;
        kx::invoicing::addInvoiceMoneyStages(stages);
        // The route matches the C_Truck that BatchData gives each order, so all 800 are expected,
        // and any other count from the run is reported as an error.
        const auto orders = kx::invoicing::routeBatchOrders(data.session->mainDb(),
                                                            {QStringLiteral("7"), {}, false, false}, false);
        state.ResumeTiming();
        kx::invoicing::BatchInvoicing run(*data.session, data.config, data.context, stages);
        if (run.run(orders, 905) != 800) state.SkipWithError("not every order invoiced");
    }
}
BENCHMARK(BM_BatchInvoice800Orders)->Unit(benchmark::kSecond)->Iterations(1);

// The invoice total verification over 1,500 invoiced orders of 25 lines.
void BM_VerifyInvoiceTotals1500(benchmark::State& state)
{
    BatchData data(1500);
    auto& db = data.session->mainDb();
    {
        kx::invoicing::InvoiceStages stages;
        kx::invoicing::addInvoiceMoneyStages(stages);
        kx::invoicing::BatchInvoicing run(*data.session, data.config, data.context, stages);
        run.run(kx::invoicing::routeBatchOrders(db, {std::nullopt, {}, false, false}, false), 905);
    }
    // Taken from the same configuration the invoices were made with, so that both sides work out
    // totals by the same options.
    const auto options = kx::invoicing::InvoiceTotalsOptions::of(data.session->settings, data.config);
    for (auto _ : state) {
        const auto found = kx::invoicing::invoiceDiscrepancies(db, options);
        if (!found.empty()) state.SkipWithError("discrepancies found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_VerifyInvoiceTotals1500)->Unit(benchmark::kMillisecond);

} // namespace
