#include "invoicing/invoicing_data.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_reopen.h"
#include "invoicing/invoice_reprint.h"

namespace kx::invoicing
{

void registerInvoicingData(data::Catalogue& c)
{
    addReopenTables(c);
    addInvoiceTables(c);
    addReprintTables(c);
    // The invoice definition a new data folder prints with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("invoicing"), QStringLiteral("INVOICE.rpt")));
    c.reports.push_back(data::reportResource(QStringLiteral("invoicing"), QStringLiteral("ivce_reprint1.rpt")));
    // The rebates copy of the default invoice: its name is the invoice report's followed by "rebates".
    c.reports.push_back(
        data::reportResource(QStringLiteral("invoicing"), QStringLiteral("INVOICErebates.rpt")));
    // Layout 23's web address and telephone texts, empty until the distributor fills them in.
    const auto optionRow = [](int id, const char* description) {
        return db::Row{{QStringLiteral("ID_Number"), id},
                       {QStringLiteral("Description"), QString::fromLatin1(description)},
                       {QStringLiteral("Option_Value"), QString()},
                       {QStringLiteral("Protected"), -1}};
    };
    c.mainSeeds.push_back(
        data::SeedRows{QStringLiteral("Options_Other"),
                       {optionRow(5155, "Invoice Web Address"), optionRow(5156, "Invoice Phone Text")}});
}

} // namespace kx::invoicing
