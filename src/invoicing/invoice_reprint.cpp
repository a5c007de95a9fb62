/*
 * Finds posted invoices by customer or invoice number, copies the chosen one's lines from
 * Item_Tracking into invoice_reprint, and points the report at them. A look-up yields
 * ReprintInvoice values, and one of these then drives both the refill and the report's selection,
 * so the two agree on number, customer and date. The workstation id ties the copied rows to the
 * report: the refill writes it into each row and the report receives it as a formula. The refill
 * has to be committed before the report reads the table.
 */
#include "invoicing/invoice_reprint.h"

#include "data/catalogue.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::invoicing
{

using data::typedField;
using db::FieldType;

namespace
{

// The posted line's fields the reprint copies, as Item_Tracking names them.
constexpr const char* kLineFields[] = {"c_number",      "promo_number",         "item_number",
                                       "quantity_shipped", "quantity_ordered",  "invoice_date",
                                       "invoice_number", "delivery_code",       "credit_returnToStock",
                                       "price",          "warehouseID",         "cost"};

// The inner join leaves out a posted invoice whose customer has no Customer row. The trailing
// space matters, as the WHERE clause is appended directly.
const QString kListSql = QStringLiteral(
    "SELECT u.Invoice_Number, u.Invoice_Order_Number, u.Invoice_Date, u.Invoice_Total, c.C_Name, "
    "c.C_Number, c.C_Field03 FROM Invoices_Updated u INNER JOIN Customer c ON u.C_Number = c.C_Number ");

// The where text must use the placeholder :v, the one value bound here. It goes into the SQL as it
// stands, so callers pass fixed text and keep what the user typed in value.
std::vector<ReprintInvoice> listed(db::Database& db, const QString& where, std::int32_t value)
{
    std::vector<ReprintInvoice> out;
    for (const db::Row& r : db.rows(kListSql + where + QStringLiteral(" ORDER BY u.Invoice_Date DESC"),
                                    {{QStringLiteral(":v"), value}})) {
        ReprintInvoice i;
        i.invoice = rowValue::whole(r, QStringLiteral("Invoice_Number"));
        i.order = rowValue::whole(r, QStringLiteral("Invoice_Order_Number"));
        i.date = rowValue::date(r, QStringLiteral("Invoice_Date"));
        i.total = rowValue::number(r, QStringLiteral("Invoice_Total"));
        i.customer = rowValue::whole(r, QStringLiteral("C_Number"));
        i.customerName = rowValue::text(r, QStringLiteral("C_Name"));
        i.eInvoiceFormat = rowValue::number(r, QStringLiteral("C_Field03"));
        out.push_back(std::move(i));
    }
    return out;
}

// Builds a fresh answer with an empty list. The message must not be empty, because found() takes
// an empty one for success.
ReprintLookup refused(const char* message, const char* title)
{
    ReprintLookup l;
    l.message = QString::fromLatin1(message);
    l.title = QString::fromLatin1(title);
    return l;
}

} // namespace

void addReprintTables(data::Catalogue& c)
{
    // The column names must match kLineFields, since the refill uses the same names on both sides
    // of its INSERT ... SELECT. The index is on the column the refill deletes by.
    c.addOrComplete(db::TableDef{
        QStringLiteral("invoice_reprint"),
        {typedField("workstation", FieldType::Long, 0), typedField("c_number", FieldType::Long),
         typedField("promo_number", FieldType::Long), typedField("item_number", FieldType::Long),
         typedField("quantity_shipped", FieldType::Double), typedField("quantity_ordered", FieldType::Double),
         typedField("invoice_date", FieldType::Date), typedField("invoice_number", FieldType::Long),
         data::textField("delivery_code", 1), typedField("credit_returnToStock", FieldType::YesNo),
         typedField("price", FieldType::Currency, 0), typedField("warehouseID", FieldType::Long, 0),
         typedField("cost", FieldType::Currency)},
        {data::indexOn("workstation", "workstation")}});
}

ReprintLookup lookUpReprintInvoices(db::Database& db, const QString& customerText, const QString& invoiceText)
{
    ReprintLookup l;
    if (value::isNumeric(customerText)) {
        l.invoices = listed(db, QStringLiteral("WHERE u.C_Number = :v"), value::toLong(customerText));
        if (l.invoices.empty())
            return refused("No invoices found for this customer number.", "No Updated Invoices");
        // Customer 512 gives "512 : " followed by the name. Reading the first row is enough, as
        // the query was limited to one customer.
        l.label = QString::number(l.invoices.front().customer) + QStringLiteral(" : ") +
                  l.invoices.front().customerName;
        return l;
    }
    if (value::isNumeric(invoiceText)) {
        l.invoices = listed(db, QStringLiteral("WHERE u.Invoice_Number = :v"), value::toLong(invoiceText));
        if (l.invoices.empty()) return refused("This invoice number was not found.", "No Updated Invoices");
        // Returning a new refusal also drops the rows already held in l, so the caller gets no
        // list to pick from.
        if (l.invoices.size() > 1)
            return refused("Duplicate invoice numbers were found. Invoice reprint not allowed.",
                           "Reprint Unavailable");
        l.label = QStringLiteral("Invoice Number:  ") + QString::number(l.invoices.front().invoice);
        return l;
    }
    return refused("Invalid selection. Please enter a customer or invoice number.", "Invalid Entry");
}

void refillInvoiceReprint(db::Database& db, std::int32_t workstation, const ReprintInvoice& invoice)
{
    QStringList fields;
    for (const char* f : kLineFields)
        fields << QString::fromLatin1(f);
    // This one list fills both %1 places below, which keeps target and source columns in the same
    // order. The workstation stands outside it because its value is bound, not read from
    // Item_Tracking.
    const QString list = fields.join(QStringLiteral(", "));
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM invoice_reprint WHERE workstation = :w"),
               {{QStringLiteral(":w"), workstation}});
    // Customer and date are matched too, as two posted invoices can share a number. If no line
    // matches, the commit leaves the workstation with no rows.
    db.execute(QStringLiteral("INSERT INTO invoice_reprint (workstation, %1) SELECT :w, %1 FROM Item_Tracking "
                              "WHERE c_number = :c AND invoice_number = :i AND invoice_date = :d")
                   .arg(list),
               {{QStringLiteral(":w"), workstation},
                {QStringLiteral(":c"), invoice.customer},
                {QStringLiteral(":i"), invoice.invoice},
                {QStringLiteral(":d"), invoice.date}});
    t.commit();
}

QString reprintSelection(const ReprintInvoice& invoice)
{
    // The date format supplies the three comma-separated arguments of Date(): day 5 of month 3
    // ends in "03,05)".
    return QStringLiteral("{Invoices_Updated.Invoice_number} = %1 And {Invoices_Updated.C_Number} = %2 "
                          "And {Invoices_Updated.Invoice_Date} = Date(%3)")
        .arg(invoice.invoice)
        .arg(invoice.customer)
        .arg(invoice.date.toString(QStringLiteral("yyyy,MM,dd")));
}

QString reprintReportFile(const Settings& settings)
{
    const QString name = settings.invoiceReprintReport.isEmpty() ? QStringLiteral("ivce_reprint1.rpt")
                                                                 : settings.invoiceReprintReport;
    // Folder and name are joined without a separator, so dataFolder has to end with one.
    return settings.dataFolder + name;
}

void prepareReprintReport(report::ReportControl& control, const Settings& settings,
                          const ReprintInvoice& invoice)
{
    control.setReportFileName(reprintReportFile(settings));
    control.setSelectionFormula(reprintSelection(invoice));
    // This id must equal the workstation passed to refillInvoiceReprint, or the report is given
    // another workstation's number than the one its lines were stored under.
    control.setFormula(0, QStringLiteral("workstation=%1").arg(settings.workstationId));
}

} // namespace kx::invoicing
