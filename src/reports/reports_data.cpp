#include "reports/reports_data.h"

#include "data/report_library.h"

namespace kx::reports
{

void registerReportData(data::Catalogue& c)
{
    for (const char* name : {"SalesTax1state.rpt", "SalesTax1county.rpt", "SalesTax1city.rpt", "SalesTax1All.rpt",
                             "Deposits.rpt", "NYSCigTax.rpt", "CigTax.rpt", "deliveryCharges.rpt",
                             "otherCharges.rpt", "V_List.rpt", "V_List_Group.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(name)));
}

} // namespace kx::reports
