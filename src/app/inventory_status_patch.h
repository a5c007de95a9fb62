#pragma once

#include "session/session.h"

namespace kx::app {

// Brings an installed inventory-status database up to date: creates Sales_Categories and adds the
// Cost field of Inventory_Status when they are missing. Reports its own failures; start-up goes on.
void patchRollback(Session& session);
void createStatusTable(Session& session);

} // namespace kx::app
