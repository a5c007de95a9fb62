#include "accounting/accounting_data.h"

#include "data/report_library.h"

namespace kx::accounting
{

void registerAccountingData(data::Catalogue& c)
{
    for (const char* name :
         {"pjrnl.rpt", "pjrnl_alpha.rpt", "pjrnl_ref.rpt", "pjrnl_v2.rpt", "pjrnl_updated.rpt",
          "pjrnl_updated_alpha.rpt", "pjrnl_updated_ref.rpt", "pjrnl_updated_v2.rpt", "pjrnl_summary.rpt",
          "pjrnl_summaryD.rpt", "pjrnl_summaryDGroup.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("accounting"), QString::fromLatin1(name)));
}

} // namespace kx::accounting
