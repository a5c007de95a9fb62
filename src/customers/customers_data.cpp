#include "customers/customers_data.h"

#include "data/report_library.h"

namespace kx::customers {

void registerCustomerData(data::Catalogue& c)
{
    c.reports.push_back(data::reportResource(QStringLiteral("customers"), QStringLiteral("c_list.rpt")));
}

} // namespace kx::customers
