#include "bench_data_folder.h"
#include "picking/order_po_files.h"
#include "picking/order_summary.h"
#include "platform/files.h"
#include "posting/invoice_register.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace
{

// 1,500 invoices of one day, each with its order's counter tenders and a customer of 100.
struct RegisterData : kx::bench::BenchDataFolder {
    RegisterData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        for (int c = 1; c <= 100; ++c)
            db.insert(QStringLiteral("Customer"),
                      {{QStringLiteral("C_Number"), c},
                       {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(c)}});
        for (int i = 1; i <= 1500; ++i) {
            db.insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 10000 + i},
                                                   {QStringLiteral("Invoice_Order_Number"), i},
                                                   {QStringLiteral("C_Number"), 1 + i % 100},
                                                   {QStringLiteral("Invoice_Date"), QDate(2026, 12, 18)},
                                                   {QStringLiteral("Invoice_Total"), 10.25 + i}});
            db.insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), i},
                                                       {QStringLiteral("C_Number"), 1 + i % 100},
                                                       {QStringLiteral("Invoice_Number"), 10000 + i},
                                                       {QStringLiteral("POS_Cash"), i % 3 ? 10.25 + i : 0},
                                                       {QStringLiteral("POS_Check"), 0},
                                                       {QStringLiteral("POS_Credit"), 0},
                                                       {QStringLiteral("POS_Other"), 0},
                                                       {QStringLiteral("POS_House"), 0},
                                                       {QStringLiteral("Workstation_ID"), i % 4},
                                                       {QStringLiteral("OrderCheckedBy_ID"), i % 9}});
        }
        tx.commit();
    }
};

void BM_RegisterExport1500Invoices(benchmark::State& state)
{
    RegisterData data;
    kx::posting::RegisterSelection s;
    s.tempStr = QStringLiteral("12/18/2026");
    s.register_type = 11;
    s.register_select = 5;
    const QDate cutoff(2026, 12, 18);
    for (auto _ : state) {
        const auto invoices = kx::posting::registerExportInvoices(data.session->mainDb(), s, cutoff);
        kx::files::writeLinesAsNamed(
            data.folder + kx::posting::registerExportFileName(cutoff, false),
            kx::posting::registerExportLines(invoices, kx::posting::registerSelectionText(s, cutoff)));
        benchmark::DoNotOptimize(invoices.size());
    }
}
BENCHMARK(BM_RegisterExport1500Invoices)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000 open orders of 20 lines over 800 items: 40,000 lines, half of them in units.
struct SummaryData : kx::bench::BenchDataFolder {
    SummaryData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        for (int item = 1; item <= 800; ++item)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(item)},
                       {QStringLiteral("Upc_Number"), QString::number(70000000 + item)},
                       {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("V%1").arg(item)},
                       {QStringLiteral("Inventory_Onhand"), item % 5},
                       {QStringLiteral("Inventory_UnitsOnhand"), 0}});
        for (int order = 1; order <= 2000; ++order) {
            db.insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), order},
                                                       {QStringLiteral("C_Number"), 1},
                                                       {QStringLiteral("Invoice_Number"), 0}});
            for (int line = 1; line <= 20; ++line) {
                const int item = 1 + (order * 20 + line) % 800;
                db.insert(
                    QStringLiteral("Order_Detail"),
                    {{QStringLiteral("Order_Number"), order},
                     {QStringLiteral("Line_Number"), line},
                     {QStringLiteral("Item_Number"), item},
                     {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(item)},
                     {QStringLiteral("Quantity_Ordered"), 1 + line % 4},
                     {QStringLiteral("Delivery_Code"), line % 2 ? QStringLiteral("U") : QStringLiteral("C")},
                     {QStringLiteral("Pack"), 12},
                     {QStringLiteral("Price"), 3.5},
                     {QStringLiteral("Sales_Category"), 1 + item % 12}});
            }
        }
        tx.commit();
    }
};

void BM_SummaryPo40000OpenLines(benchmark::State& state)
{
    SummaryData data;
    const auto run = kx::picking::orderSummaryRun(kx::reports::SummarySelection{});
    for (auto _ : state) {
        const auto file = kx::picking::orderSummaryPoFile(
            data.session->mainDb(), run.poSql, run.poParams,
            {run.strSpecsPO, run.strSpecsPODates, QStringLiteral("ACME"), QDate(2026, 12, 18)}, true);
        kx::files::writeLinesAsNamed(data.folder + QStringLiteral("bench_SalesSummary.po"), file.lines);
        benchmark::DoNotOptimize(file.lines.size());
    }
}
BENCHMARK(BM_SummaryPo40000OpenLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
