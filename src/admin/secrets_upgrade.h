#pragma once

#include "db/db.h"
#include "session/settings.h"

namespace kx::admin
{

// Sites kept the house-charge password in clear: in option 5100 (trimmed, its first 10 characters)
// and in the data folder's 1137.inf, whose first item, when the file held anything, was the one the
// counter asked for. That value becomes the installation's code, the option is emptied and the file
// removed, in one transaction; the file goes through the outbox once the transaction has committed,
// and an open after a stop removes it. With no clear copy left this changes nothing. The session's
// setting takes the code as soon as it is written, so a run whose later writes fail still asks for
// the password; the next start carries it over again.
void carryOverHouseChargePassword(Settings& s, db::Database& main, const QString& dataFolder);

} // namespace kx::admin
