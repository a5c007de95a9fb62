#pragma once

#include "posting/daily_update.h"

namespace kx::app
{

// The daily update's phases with its purchase-order stage: the daily update's area knows nothing of
// purchasing, so the program's top layer hands it purchasing's posting of the POs waiting at status 3.
posting::PostingPhases dailyUpdatePhases();

// That stage: every waiting PO posted as of today; a PO that could not be posted stays waiting and is
// told once the run has been committed.
void postWaitingPurchaseOrders(posting::PostingRun& run);

} // namespace kx::app
