#pragma once

#include "data/report_library.h"

namespace kx {
class Session;
}

namespace kx::app {

// At start-up: the default report definitions this data folder lacks are put in, and those it still
// holds as an earlier version of the program installed them are offered, once for each set of
// defaults, in place of the old (a report changed at the site is never touched). Returns how many
// files were written.
// earlier: the versions the program has installed, by name and digest.
int refreshReportDefinitions(Session& session, const QSet<QString>& earlier = data::shippedReportVersions());

} // namespace kx::app
