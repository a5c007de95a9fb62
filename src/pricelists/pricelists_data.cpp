/*
 * Puts the five customer price list report files and the table definition from cplistTable() into
 * the given catalogue, and keeps no state of its own.
 */
#include "pricelists/pricelists_data.h"

#include "data/report_library.h"
#include "pricelists/customer_price_list.h"

namespace kx::pricelists
{

void registerPriceListData(data::Catalogue& c)
{
    for (const char* name :
         {"cplist.rpt", "cplist_cost.rpt", "cplist_cost2.rpt", "cplist_cost3.rpt", "cplist_noshow.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("pricelists"), QString::fromLatin1(name)));
    c.addOrComplete(cplistTable());
}

} // namespace kx::pricelists
