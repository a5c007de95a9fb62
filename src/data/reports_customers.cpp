// Default report definitions of the customer reports.
#include "data/report_library.h"

namespace kx::data {

void addCustomerReports(ReportLibrary& r)
{
    r.push_back(reportResource(QStringLiteral("customers"), QStringLiteral("c_list.rpt")));
}

} // namespace kx::data
