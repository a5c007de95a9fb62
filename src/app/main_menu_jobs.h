#pragma once

#include "session/session.h"

namespace kx::app {

// Utilities > "Clear Order Entry Screen": deletes the order lines that belong to no order (order
// number 0), which the order screen shows while no order is open.
void clearOrderEntryScreen(Session& session);

} // namespace kx::app
