/*
 * Attaches the writing of an e-invoice file to the begin, abandon and finish stages of an invoice
 * run. Begin creates the writer from the order, customer and settings and adds the lines; finish
 * adds the charges and completes the file; abandon drops it. The three stages share one writer
 * slot, and an empty slot means this invoice has no e-invoice.
 */
#include "orders/einvoice_stage.h"

#include "orders/einvoice_file.h"
#include "orders/row_values.h"
#include "platform/convert.h"
#include "session/session.h"

#include <memory>

namespace kx::orders
{

namespace
{

// A column missing from the row counts as 0, so an invoice row without some of the charge columns
// can still be summed.
double amount(const db::Row& row, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return row.contains(name) ? value::toDouble(row.value(name)) : 0;
}

// Reads the charges from the invoice row. The three stamp tax columns become one figure: 1.50,
// 2.00 and 0 give 3.50.
EInvoiceCharges chargesOf(const db::Row& invoice)
{
    EInvoiceCharges c;
    c.total = amount(invoice, "Invoice_Total");
    c.salesTax = amount(invoice, "Invoice_SalesTax");
    c.deliveryCharge = amount(invoice, "Delivery_Charge");
    c.stampTax = amount(invoice, "Cig10tax") + amount(invoice, "Cig20tax") + amount(invoice, "Cig25tax");
    c.deposit = amount(invoice, "Invoice_Deposit");
    c.otherCharges = amount(invoice, "Other_Charge");
    c.cartons = amount(invoice, "Total_Cartons");
    return c;
}

// Returns an invalid QVariant when the order has no customer or the row lacks the column.
QVariant customerField(const InvoiceContext& c, const char* field)
{
    const auto& customer = c.order.customer();
    const QString name = QString::fromLatin1(field);
    return customer && customer->contains(name) ? customer->value(name) : QVariant();
}

} // namespace

// Lines outside categories 1 to 12, or with no category, are left out. The rest are grouped by
// category and keep their line order within it.
std::vector<OrderLine> eInvoiceLines(db::Database& db, std::int32_t orderNumber)
{
    std::vector<OrderLine> lines;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o AND "
                                                   "Sales_Category BETWEEN 1 AND 12 "
                                                   "ORDER BY Sales_Category, Line_Number"),
                                    {{QStringLiteral(":o"), orderNumber}}))
        lines.push_back(orderLineFromRow(r));
    return lines;
}

// Each callback holds its own copy of the shared pointer, so the slot lives as long as any of them
// does, well after this function has returned.
void addEInvoiceStages(InvoiceStages& stages, EdiSetup setup)
{
    // The file of the invoice being made; one run makes one invoice at a time, batch runs one after
    // another. Dropping an unfinished file removes its working file.
    auto writer = std::make_shared<std::unique_ptr<EInvoiceWriter>>();
    stages.eInvoiceBegin = [writer, setup](InvoiceContext& c, db::Database& db) {
        // Emptied before the format test, so an invoice without an e-invoice cannot finish with a
        // writer left by the one before it.
        writer->reset();
        const int format = eInvoiceFormat(c.eInvoice);
        // Outside 1 to 6 the slot stays empty, and the finish stage then returns at once.
        if (format < 1 || format > 6) return;
        const Settings& s = c.session.settings;
        const OrderState& o = c.order.order;
        EInvoiceHeader h;
        h.customer = o.currentCustomer;
        h.customerName = value::toText(customerField(c, "C_Name"));
        h.storeId = customerField(c, "C_StoreID");
        h.cigLicense = customerField(c, "c_cigtLicenseNumber");
        h.order = o.currentOrder;
        h.invoice = c.newInvoiceNumber;
        h.invoiceDate = o.invoiceDate;
        h.distributorId = eInvoiceDistributorId(db, format);
        h.message = o.header.Message;
        *writer = std::make_unique<EInvoiceWriter>(format, EInvoiceFolders{s.eInvoicePath, s.dataFolder}, h, setup);
        for (const OrderLine& line : eInvoiceLines(db, o.currentOrder)) (*writer)->addLine(line);
    };
    stages.eInvoiceAbandon = [writer](InvoiceContext&, db::Database&) { writer->reset(); };
    stages.eInvoiceFinish = [writer](InvoiceContext& c, db::Database&) {
        if (!*writer) return;
        // Taking the writer out empties the slot first, so it is destroyed when this stage ends,
        // with or without a fault, and a second finish does nothing.
        const std::unique_ptr<EInvoiceWriter> w = std::move(*writer);
        // The charges are read from the invoice row only now, at the end. A fault is shown to the
        // user but not passed back to the run.
        if (const auto fault = w->finish(chargesOf(c.invoice)))
            c.session.interaction().message(*fault, QStringLiteral("E-Invoice"), Buttons::Ok, Icon::Exclamation);
    };
}

} // namespace kx::orders
