#pragma once

#include "common/ui/window_registry.h"

namespace kx::maintenance
{

// The Utilities entries of the office jobs (future pricing listing and update "mnuFutureAll",
// "mnuFutureNon", "mnuFutureImp", "mnuFutureUpdate"; the purge "mnutprint"; the image flag window
// "mnuImage"), and the support tools rebuildYTD, rebuild12w and rebuildInvoiceCostX by their window
// names, which the support entry opens behind the support password; the database view "mnuDbView" and
// the lock clearing "mnuClearLock"; the support tools compactDb and repairDb (also as dialogs given
// whether the backup choice is open) and xzHcet_CM.
void registerOfficeJobWindows(common::WindowRegistry& registry);

} // namespace kx::maintenance
