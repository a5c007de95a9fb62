#pragma once

#include "app/menu_state.h"
#include "session/session.h"
#include "app/settings_row.h"

namespace kx::app
{

// The last stretch of start-up, each statement tolerant on its own.

// With security on: sign-on (the level stays -3 unless a user signs on), the item fields locked for a
// negative level, and every element tagged above the level disabled. With security off nobody signs
// on and order entry has no idle time-out.
void signOnAndLevels(Session& session, MenuState& menu, const Tolerate& tolerate);
// "getPrices.inf" and "createPrices.inf" enable their entries at any level.
void enablePriceFileEntries(const Settings& s, MenuState& menu);
void resetLastPromotion(Settings& s);
// The program's major.minor against the database's; a mismatch says so and locks the window.
void versionCheck(Session& session, MenuState& menu);
QStringList versionLockKeeps();
// The signed-on user's permissions and the loss of Options (security on, below the super
// administrator), then the two entries that settings switch off.
void applyLastRestrictions(Session& session, MenuState& menu, const Tolerate& tolerate);

} // namespace kx::app
