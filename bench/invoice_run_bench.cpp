#include "app/workstation_init.h"
#include "bench_data_folder.h"
#include "common/counters.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_run.h"
#include "orders/order_repository.h"
#include "platform/print/printers.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kLines = 35;

// A main database of the catalogue with one order of 35 lines over the twelve sales categories, and the
// invoice counter.
struct InvoiceRunData : kx::bench::BenchDataFolder {
    kx::orders::OrderScreenConfig config;
    kx::orders::OrderContext context;

    InvoiceRunData()
    {
        session->settings.invoiceCostsEnabled = true;
        QDir().mkpath(folder + QStringLiteral("Counters"));
        QFile counter(kx::common::counterPath(folder, kx::common::Counter::Invoice));
        counter.open(QIODevice::WriteOnly);
        counter.write("1000   ");
        counter.close();

        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 120}, {QStringLiteral("C_StatementAccount"), 0}});
        db.insert(QStringLiteral("routes"), {{QStringLiteral("Route_Number"), QStringLiteral("NORTH")},
                                             {QStringLiteral("Route_Tracking_ID"), 7}});
        kx::orders::OrderHeader h;
        h.Order_Number = 700;
        h.C_Number = 120;
        h.C_Truck = QStringLiteral("NORTH");
        kx::orders::OrderRepository(db).create(h);
        for (int i = 1; i <= kLines; ++i)
            db.insert(QStringLiteral("Order_Detail"),
                      {{QStringLiteral("Order_Number"), 700}, {QStringLiteral("Line_Number"), i},
                       {QStringLiteral("Item_Number"), 100 + i}, {QStringLiteral("Sales_Category"), 1 + i % 12},
                       {QStringLiteral("Quantity_Ordered"), 3}, {QStringLiteral("Quantity_Shipped"), 3},
                       {QStringLiteral("Price"), 12.5}, {QStringLiteral("Cost"), 10.0}});
        tx.commit();
        context.order.header = h;
        context.order.currentOrder = 700;
        context.order.currentCustomer = 120;
        context.order.invoiceDate = QDate(2026, 12, 17);
        context.customerContext.row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
};

// Stands in for the line pass: the lines read once and summed into the category fields, so the rows
// saved carry what an invoice carries.
void sumLines(kx::invoicing::InvoiceContext& c, kx::db::Database& db)
{
    using kx::invoicing::categoryField;
    namespace rv = kx::rowValue;
    double sales[13] = {}, cost[13] = {};
    for (const auto& line : db.rows(QStringLiteral("SELECT Sales_Category, Quantity_Shipped, Price, Cost "
                                                   "FROM Order_Detail WHERE Order_Number = :o"),
                                    {{QStringLiteral(":o"), c.order.order.currentOrder}})) {
        const int cat = rv::whole(line, QStringLiteral("Sales_Category"));
        if (cat < 1 || cat > 12) continue;
        const double q = rv::number(line, QStringLiteral("Quantity_Shipped"));
        sales[cat] += q * rv::number(line, QStringLiteral("Price"));
        cost[cat] += q * rv::number(line, QStringLiteral("Cost"));
    }
    double total = 0;
    for (int cat = 1; cat <= 12; ++cat) {
        c.invoice.set(categoryField("Sales", cat), sales[cat]);
        c.invoice.set(categoryField("Cost", cat), cost[cat]);
        c.invoiceCosts->set(categoryField("NetCost", cat), cost[cat]);
        total += sales[cat];
    }
    c.invoice.set(QStringLiteral("Invoice_Total"), total);
}

// One invoice of a 35-line order from F8 to its saved Invoices and Invoices_Costs rows (no printing):
// the number from the counter file, the header, the line pass stand-in, the rows, the changed-invoice
// update, in one transaction.
void BM_InvoiceRun35Lines(benchmark::State& state)
{
    InvoiceRunData data;
    kx::invoicing::InvoiceStages stages;
    stages.totals = sumLines;
    for (auto _ : state) {
        kx::invoicing::InvoiceContext invoice(*data.session, data.config, data.context);
        const auto outcome = kx::invoicing::InvoiceRun(invoice, stages).run();
        if (outcome != kx::invoicing::InvoiceOutcome::Invoiced) state.SkipWithError("no invoice");
    }
}
BENCHMARK(BM_InvoiceRun35Lines)->Unit(benchmark::kMillisecond);

} // namespace
