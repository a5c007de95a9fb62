/*
 * Rebuilds the format-6 text file of an invoice that is already posted and tells the user the
 * outcome in a message box. The totals come from Invoices_Updated and the lines from the rows that
 * invoice_reprint holds for the workstation; those must be in place before recreateEInvoice is
 * called, as the table is only read here. The values pass through the record functions of
 * einvoice_records and reach the disk in one write at the end.
 */
#include "einvoice/einvoice_recreate.h"

#include "common/text.h"
#include "einvoice/einvoice_file.h"
#include "einvoice/einvoice_records.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"

namespace kx::einvoice
{

namespace
{

const QString kTitle = QStringLiteral("eInvoice Recreate");

// The left join keeps a line whose item is no longer in Inventory. Rows come in item number order,
// which is also the order the records are written and counted in.
std::vector<RecreatedLine> recreatedLines(db::Database& db, std::int32_t workstation)
{
    std::vector<RecreatedLine> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT r.item_number, r.quantity_shipped, r.price, i.Item_Number AS found, "
                                "i.Description, i.UPC_Number FROM invoice_reprint r LEFT JOIN Inventory i "
                                "ON i.Item_Number = r.item_number WHERE r.workstation = :w "
                                "ORDER BY r.item_number"),
                 {{QStringLiteral(":w"), workstation}})) {
        RecreatedLine l;
        l.item = rowValue::whole(r, QStringLiteral("item_number"));
        l.quantity = rowValue::number(r, QStringLiteral("quantity_shipped"));
        l.price = rowValue::number(r, QStringLiteral("price"));
        // The joined item number tells a missing item from one whose UPC is empty. Only for a
        // missing one does upc stay nullopt, which recreatedLineRecord writes as "REPRINT N/A".
        if (!r.value(QStringLiteral("found")).isNull()) {
            l.upc = rowValue::asText(r, QStringLiteral("UPC_Number"));
            l.description = rowValue::asText(r, QStringLiteral("Description"));
        }
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace

// Distributor "ABC", customer 123 and invoice 4567 give "ABC_000123_004567R.txt".
QString recreatedFileName(const QString& eInvoicePath, const QString& distributorId, std::int32_t customer,
                          std::int32_t invoice)
{
    return files::pathInFolder(eInvoicePath,
                               distributorId + QLatin1Char('_') + common::zeroPadLeft(customer, 6) +
                                   QLatin1Char('_') + common::zeroPadLeft(invoice, 6) +
                                   QStringLiteral("R.txt"),
                               files::LinkAtName::Replaced);
}

void recreateEInvoice(db::Database& db, Interaction& ui, const RecreateRequest& q)
{
    // Number, date and customer must all match, so an invoice number used with another date or
    // customer is reported as not found.
    const auto posted = db.first(
        QStringLiteral("SELECT Invoice_Total, Invoice_SalesTax, Delivery_Charge, Invoice_Deposit, Other_Charge "
                       "FROM Invoices_Updated WHERE Invoice_Number = :i AND Invoice_Date = :d AND C_Number = :c"),
        {{QStringLiteral(":i"), q.invoice}, {QStringLiteral(":d"), q.date}, {QStringLiteral(":c"), q.customer}});
    if (!posted) {
        ui.message(QStringLiteral("Updated Invoice History Record Not Found: %1 %2")
                       .arg(q.invoice)
                       .arg(value::formatDate(q.date, QStringLiteral("mm/dd/yyyy"))),
                   kTitle);
        return;
    }
    if (q.format != 6) {
        ui.message(QStringLiteral("eInvoice re-creation is available for format 6 only."), kTitle);
        return;
    }
    // The stamp tax, service charge and carton count keep their 0, since none of the format-6
    // records made below reads them.
    EInvoiceCharges charges;
    charges.total = rowValue::number(*posted, QStringLiteral("Invoice_Total"));
    charges.salesTax = rowValue::number(*posted, QStringLiteral("Invoice_SalesTax"));
    charges.deliveryCharge = rowValue::number(*posted, QStringLiteral("Delivery_Charge"));
    charges.deposit = rowValue::number(*posted, QStringLiteral("Invoice_Deposit"));
    charges.otherCharges = rowValue::number(*posted, QStringLiteral("Other_Charge"));
    EInvoiceHeader header;
    header.customer = q.customer;
    header.invoice = q.invoice;
    header.invoiceDate = q.date;
    header.distributorId = eInvoiceDistributorId(db, 6);

    // Every record is made before the file is written, so a value that does not fit leaves no file.
    QStringList records;
    std::int32_t line = 0;
    try {
        // Format 6 takes nothing from the set-up values, so the defaults are passed and
        // edi_setup.txt is not read.
        records = eInvoiceHeadRecords(6, header, charges, EdiSetup{});
        for (const RecreatedLine& l : recreatedLines(db, q.workstation)) {
            // Counted before the record is made, so an overflow names the line being worked on,
            // starting at 1.
            ++line;
            records << recreatedLineRecord(l);
        }
        // Back to 0, so that a charge that does not fit is not blamed on the last line.
        line = 0;
        records << recreatedChargeRecords(charges);
    } catch (const EInvoiceOverflow& e) {
        ui.message(e.report(q.invoice, line), kTitle);
        return;
    }
    const QString file = recreatedFileName(q.eInvoicePath, header.distributorId, q.customer, q.invoice);
    // Only overflows are caught above. An Error raised by this write goes on to the caller, and
    // the message that the file was created is then not shown.
    files::writeLines(file, records, files::Access::Default, q.eInvoicePath);
    ui.message(QStringLiteral("File created: ") + file, kTitle);
}

} // namespace kx::einvoice
