/*
 * Times the printing of invoices to plain text in two layouts. Each fixture extends the data
 * folder and inserts its orders, invoices and customer in its constructor, outside the timed loop.
 * The benchmark puts the order and customer into an OrderContext, makes a printer for each
 * invoice, gives it the standard parts and an output callback, and prints. The callback adds up
 * the characters of the documents, and that sum is kept from being optimized away. One carry
 * object is handed to all the printers of a run.
 */
#include "bench_data_folder.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "db/db.h"
#include "platform/print/text_document.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_detail.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::textinvoice;

constexpr int kTextInvoices = 1500;
// Shared by both fixtures. In the second, the line with this number gets the item that has no
// sales.
constexpr int kTextInvoiceLines = 25;

// 1,500 invoiced orders of 25 lines for one customer, with promotions, allowances and deposits.
struct TextInvoiceData : kx::bench::BenchDataFolder {
    TextInvoiceData()
    {
        // Goes with the OffInvoice_Amount that every fifth line carries below.
        session->settings.offInvoiceAllowances = true;
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Distributor"),
                  {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA DISTRIBUTING")},
                   {QStringLiteral("Header_Message"), QStringLiteral("THANK YOU")}});
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                               {QStringLiteral("C_Name"), QStringLiteral("CORNER SHOP")},
                                               {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD")}});
        // Order and invoice have the same number, and the header and the invoice row refer to each
        // other by it. Both references must agree, or an order would point to another order's
        // invoice.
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
    // Read once, before the loop, because all the orders belong to customer 1. The row and
    // currentCustomer have to name the same customer.
    context.customerContext.row =
        data.session->mainDb().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
    TextInvoiceCarry carry;
    qint64 characters = 0;
    for (auto _ : state) {
        for (int o = 1; o <= kTextInvoices; ++o) {
            // Set before the printer is made and run, as the context is how the printer learns
            // which order to print.
            context.order.currentOrder = o;
            TextInvoicePrinter printer(*data.session, config, context, carry);
            // The parts and the output callback must be in place before printCustomInvoice is
            // called.
            useStandardTextInvoiceParts(printer.parts);
            printer.output = [&](const kx::print::TextDocument& doc, const QString&) {
                characters += doc.plainText().size();
            };
            // Declared inside the loop, so each invoice starts from 2 whatever the call does with
            // the variable.
            int layout = 2;
            printer.printCustomInvoice(layout);
        }
    }
    benchmark::DoNotOptimize(characters);
}
// One iteration is the whole batch, 1,500 x 25 = 37,500 lines, so the time shown is not that of a
// single invoice.
BENCHMARK(BM_TextInvoiceLayout2)->Unit(benchmark::kMillisecond)->Iterations(1);

// Equals 200 customers x 1,000 items x 10 sales. A different total would change how many sales
// customer 1 has of each item.
constexpr int kTrackingRows = 2000000;

// One invoice of 25 lines for customer 1 and 2,000,000 posted sales: 200 customers buying 1,000 items
// on 700 days, so customer 1 has ten sales of each item; the last line's item was never sold.
struct ItemHistoryData : kx::bench::BenchDataFolder {
    ItemHistoryData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Distributor"),
                  {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA DISTRIBUTING")}});
        db.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1},
                                               {QStringLiteral("C_Name"), QStringLiteral("CORNER SHOP")}});
        db.insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), 1},
                                                   {QStringLiteral("C_Number"), 1},
                                                   {QStringLiteral("Invoice_Number"), 1}});
        db.insert(QStringLiteral("Invoices"),
                  {{QStringLiteral("Invoice_Number"), 1},
                   {QStringLiteral("Invoice_Order_Number"), 1},
                   {QStringLiteral("C_Number"), 1},
                   {QStringLiteral("Invoice_Date"), QStringLiteral("2026-12-17")}});
        for (int n = 1; n <= kTextInvoiceLines; ++n)
            db.insert(QStringLiteral("Order_Detail"),
                      {{QStringLiteral("Order_Number"), 1},
                       {QStringLiteral("Line_Number"), n},
                       {QStringLiteral("Item_Number"), n == kTextInvoiceLines ? 99999 : 1000 + n * 7},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(n)},
                       {QStringLiteral("Quantity_Shipped"), 1 + n % 4},
                       {QStringLiteral("Sales_Category"), 1 + n % 12},
                       {QStringLiteral("Pack"), 12},
                       {QStringLiteral("Price"), 1.25 * (n % 3)},
                       {QStringLiteral("Price_Reference"), 1.25 * (n % 3)},
                       {QStringLiteral("OTP_Level"), 0}});
        // The database generates the rows itself, which spares building two million of them in
        // memory. Counting starts at 0, so the bound is kTrackingRows - 1. Customer 1's sales of
        // item 1007 are at i = 1400, 201400 and so on, ten in all. The first is on 2025-01-01 at
        // 1400 % 3 = 2 times 1.25, or 2.50; the second is 500 days later at 1.25. The prices
        // differ from sale to sale, so it matters which one is found.
        db.execute(
            QStringLiteral("INSERT INTO Item_Tracking (C_Number, Item_Number, Invoice_Number, "
                           "Invoice_Date, Price) "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :last) "
                           "SELECT 1 + i % 200, 1000 + (i / 200) % 1000, 1 + i / 200, "
                           "date('2025-01-01', '+' || (i % 700) || ' days'), 1.25 * (i % 3) FROM n"),
            {{QStringLiteral(":last"), kTrackingRows - 1}});
        tx.commit();
    }
};

// Layout 19 with the last-price option: each of the 25 lines asks the customer's history of its item.
void BM_TextInvoiceLayout19LastPriceMarks(benchmark::State& state)
{
    ItemHistoryData data;
    // Switched on before any printer is made, so that every iteration prints with the option.
    data.session->settings.lastPriceOnInvoice = true;
    OrderScreenConfig config;
    OrderContext context;
    context.order.currentOrder = 1;
    context.order.currentCustomer = 1;
    context.customerContext.row =
        data.session->mainDb().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
    TextInvoiceCarry carry;
    qint64 characters = 0;
    for (auto _ : state) {
        TextInvoicePrinter printer(*data.session, config, context, carry);
        useStandardTextInvoiceParts(printer.parts);
        // Comes after the standard parts are set, since setting them later could put the footer
        // back.
        printer.parts.footer = nullptr;
        printer.output = [&](const kx::print::TextDocument& doc, const QString&) {
            characters += doc.plainText().size();
        };
        int layout = 19;
        printer.printCustomInvoice(layout);
    }
    benchmark::DoNotOptimize(characters);
}
// Each iteration prints the same single invoice, so the time shown is for one invoice with its 25
// lines, and a run asks for 200 x 25 = 5,000 histories.
BENCHMARK(BM_TextInvoiceLayout19LastPriceMarks)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
