#include "invoicing/invoicing_data.h"

#include "data/report_library.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_reopen.h"

namespace kx::invoicing
{

using namespace kx::orders;

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{

// What invoicing writes into receivables: the charge invoice's entry, and the payment-log rows of an
// earlier invoice it removes; and what it reads of an earlier invoice to find them. The receivables
// area completes the log and defines Cust_Receivables whole.
void addInvoiceReceivableTables(data::Catalogue& c)
{
    c.addOrComplete(TableDef{QStringLiteral("AR_Log"),
                              {typedField("P_Number", FieldType::Long), typedField("C_Number", FieldType::Long),
                               typedField("AR_Date", FieldType::Date), textField("Batch", 10),
                               textField("AR_Ref", 20), typedField("Amount", FieldType::Currency),
                               textField("AR_Type", 1), typedField("Invoice_Number", FieldType::Long)},
                              {}});
    c.addOrComplete(TableDef{QStringLiteral("Invoices"),
                              {typedField("Invoice_Number", FieldType::Long),
                               typedField("Invoice_Type", FieldType::Long, 0),
                               typedField("AR_C_Number", FieldType::Long)},
                              {}});
}

} // namespace

void registerInvoicingData(data::Catalogue& c)
{
    addInvoiceReceivableTables(c);
    addReopenTables(c);
    addInvoiceTables(c);
    // The invoice definition a new data folder prints with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("invoicing"), QStringLiteral("INVOICE.rpt")));
}

} // namespace kx::invoicing
