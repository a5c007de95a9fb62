#pragma once

#include "app/menu_state.h"
#include "common/counters.h"
#include "session/session.h"

namespace kx::app {

// The start-up check: creates the Counters folder and every missing counter file, seeded with the
// highest number of its kind in the tables; an empty or malformed file is seeded the same way. A file
// whose number is too long, and a table number too long for its missing counter, are reported and
// left alone. Reports its own failures; never sets back a file holding a number.
void counterCheck900(Session& session, MenuState& menu);

} // namespace kx::app
