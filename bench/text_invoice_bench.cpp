#include "bench_data_folder.h"
#include "invoicing/text_invoice.h"
#include "invoicing/text_invoice_detail.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/db.h"
#include "platform/text_document.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace kx::invoicing;
using namespace kx::orders;

constexpr int kTextInvoices = 1500;
constexpr int kTextInvoiceLines = 25;

// 1,500 invoiced orders of 25 lines for one customer, with promotions, allowances and deposits.
struct TextInvoiceData : kx::bench::BenchDataFolder {
    TextInvoiceData()
    {
        session->settings.offInvoiceAllowances = true;
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Distributor"),
                  {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA DISTRIBUTING")},
                   {QStringLiteral("Header_Message"), QStringLiteral("THANK YOU")}});
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                               {QStringLiteral("C_Name"), QStringLiteral("CORNER SHOP")},
                                               {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD")}});
        for (int o = 1; o <= kTextInvoices; ++o) {
            db.insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), o},
                                                       {QStringLiteral("C_Number"), 1},
                                                       {QStringLiteral("Invoice_Number"), o}});
            db.insert(QStringLiteral("Invoices"),
                      {{QStringLiteral("Invoice_Number"), o},
                       {QStringLiteral("Invoice_Order_Number"), o},
                       {QStringLiteral("C_Number"), 1},
                       {QStringLiteral("Invoice_Date"), QStringLiteral("2026-12-17")}});
            for (int n = 1; n <= kTextInvoiceLines; ++n)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o},
                           {QStringLiteral("Line_Number"), n},
                           {QStringLiteral("Item_Number"), 1000 + n},
                           {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(n)},
                           {QStringLiteral("Quantity_Shipped"), n % 9 == 0 ? -1 : 1 + n % 4},
                           {QStringLiteral("Sales_Category"), 1 + n % 12},
                           {QStringLiteral("Pack"), 12},
                           {QStringLiteral("Size"), QStringLiteral("12 OZ")},
                           {QStringLiteral("Price"), 1.25 * n},
                           {QStringLiteral("Retail"), 0.99},
                           {QStringLiteral("OffInvoice_Amount"), n % 5 == 0 ? 0.5 : 0.0},
                           {QStringLiteral("DepositAmount"), n % 3 == 0 ? 0.05 : 0.0},
                           {QStringLiteral("Promotion"), n % 7 == 0 ? QStringLiteral("BUY 2") : QString()},
                           {QStringLiteral("OTP_Level"), 0}});
        }
        tx.commit();
    }
};

// 1,500 invoices of 25 lines printed in layout 2 to text.
void BM_TextInvoiceLayout2(benchmark::State& state)
{
    TextInvoiceData data;
    OrderScreenConfig config;
    OrderContext context;
    context.order.currentCustomer = 1;
    context.customerContext.row =
        data.session->mainDb().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
    TextInvoiceCarry carry;
    qint64 characters = 0;
    for (auto _ : state) {
        for (int o = 1; o <= kTextInvoices; ++o) {
            context.order.currentOrder = o;
            TextInvoicePrinter printer(*data.session, config, context, carry);
            useStandardTextInvoiceParts(printer.parts);
            printer.output = [&](const kx::print::TextDocument& doc, const QString&) {
                characters += doc.plainText().size();
            };
            int layout = 2;
            printer.printCustomInvoice(layout);
        }
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_TextInvoiceLayout2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
