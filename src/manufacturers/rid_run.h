#pragma once

#include "manufacturers/razezezu_run.h"

namespace kx
{
class Session;
}

namespace kx::manufacturers
{

// The RAZEZEZU window's U.S. Tobacco program ("Smokeless Tobacco: RAZEZEZU"): the week's question, the
// work tables of program "US" held for the run, its U.S. Tobacco file (rid_file.h) and the summary, as
// the window's other programs have theirs (razezezu_run.h).
RazezezuOutcome runRazezezuSmokeless(Session& session, const RazezezuRunRequest& request,
                                     const StatusText& status,
                                     const std::function<void(const RazezezuOutcome&)>& showSummary);

} // namespace kx::manufacturers
