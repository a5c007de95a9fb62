// Default report definitions of set-up: the options list of the Options window.
#include "data/report_library.h"

namespace kx::data {

void addSetupReports(ReportLibrary& r)
{
    r.push_back(reportResource(QStringLiteral("admin"), QStringLiteral("Options_List.rpt")));
}

} // namespace kx::data
