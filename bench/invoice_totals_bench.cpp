/*
 * Builds one database of orders before timing starts, then measures the money part of invoicing on
 * it. For each order the header is loaded, the totals are worked out, and these are handed to the
 * receivable step inside the same transaction. The passes share the database and the running
 * numbers, so a later pass works on orders that an earlier one has already been through.
 */
#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "invoicing/invoice_money_stages.h"
#include "orders/order_context.h"
#include "orders/order_line.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::receivables;
using namespace kx::taxes;

constexpr int kOrders = 100;
constexpr int kLines = 35;

// 100 open orders of 35 lines over all twelve sales categories, delivery break points and charges on.
struct InvoiceData : kx::bench::BenchDataFolder {
    OrderScreenConfig config;

    InvoiceData()
    {
        session->settings.useAvgCost = true;
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        // The first element spells out std::pair so that the list's type can be deduced; the bare
        // braces after it convert to that type.
        for (const auto& [level, amount] : {std::pair{100.0, 10.0}, {250.0, 5.0}, {99999.0, 0.0}})
            db.insert(QStringLiteral("delivery_charge"),
                      {{QStringLiteral("Del_Level"), level}, {QStringLiteral("Del_Amount"), amount}});
        OrderRepository orders(db);
        for (int o = 1; o <= kOrders; ++o) {
            OrderHeader h;
            h.Order_Number = o;
            h.C_Number = o;
            h.Delivery_Charge = true;
            orders.create(h);
            for (int n = 1; n <= kLines; ++n) {
                OrderLine l;
                l.Order_Number = o;
                l.Line_Number = n;
                l.Item_Number = n;
                l.Sales_Category = static_cast<std::int16_t>(1 + n % 12);
                l.Quantity_Shipped = n % 9 == 0 ? -1 : 1 + n % 4;
                l.Price = kx::Currency::fromDouble(1.25 * n);
                l.Price_Reference = l.Price;
                l.Cost = kx::Currency::fromDouble(n);
                l.NetCost = l.AvgCost = l.BaseCost = l.Cost;
                l.Pack = 12;
                l.Retail = 0.99;
                l.Cig_Sticks = 200;
                l.Cig_Pack = 20;
                l.Taxable = n % 2 == 0;
                l.DepositAmount = 0.05;
                l.Description = QStringLiteral("LINE %1").arg(n);
                db.insert(QStringLiteral("Order_Detail"), orderLineRow(l));
            }
        }
        tx.commit();
    }
};

// The invoice's totals, receivable entry and completed order header, one transaction per order, for
// 100 orders of 35 lines one after another.
void BM_InvoiceTotalsAndReceivable(benchmark::State& state)
{
    InvoiceData data;
    auto& db = data.session->mainDb();
    OrderTaxRates rates;
    rates.currentTaxRate = 0.06;
    // Both numbers live outside the timed loop and keep rising across passes: order 1 takes
    // invoice 1 in the first pass and 101 in the second, so none repeats.
    std::int32_t invoice = 0;
    std::int32_t pNumber = 0;
    for (auto _ : state) {
        for (int o = 1; o <= kOrders; ++o) {
            OrderContext order;
            order.order.currentOrder = o;
            // Dereferenced unchecked, which relies on orders 1 to kOrders having been seeded. The
            // load is part of the measured time.
            order.order.header = *OrderRepository(db).load(o);
            order.order.overrideDeliveryCharge = true;
            order.order.invoiceDate = QDate(2026, 12, 17);
            kx::db::Transaction tx(db);
            kx::db::Row row;
            const InvoiceTotals totals =
                runInvoiceTotals(*data.session, data.config, order, db, rates, o, row, nullptr);
            InvoiceReceivableStep step{++invoice, o, QString(), 0, 1};
            runInvoiceReceivable(*data.session, data.config, order, db, step, totals,
                                 [&pNumber] { return std::optional<std::int32_t>(++pNumber); });
            tx.commit();
            benchmark::DoNotOptimize(totals.charges.invoiceTotal);
        }
    }
}
// Three passes of 100 orders make 300 invoices; the reported time is for one pass, not one
// invoice.
BENCHMARK(BM_InvoiceTotalsAndReceivable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
