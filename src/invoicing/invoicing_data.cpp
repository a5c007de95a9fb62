#include "invoicing/invoicing_data.h"

#include "data/report_library.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_reopen.h"

namespace kx::invoicing
{

void registerInvoicingData(data::Catalogue& c)
{
    addReopenTables(c);
    addInvoiceTables(c);
    // The invoice definition a new data folder prints with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("invoicing"), QStringLiteral("INVOICE.rpt")));
}

} // namespace kx::invoicing
