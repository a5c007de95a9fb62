#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <optional>
#include <vector>

namespace kx::customers
{

// The first ten numbers above both `start` and 0 that no customer has, in ascending order; numbers
// above the highest customer stop at 999999.
std::vector<long> freeNumbers(db::Database& db, long start);

// The start number the add window offers from: the settings row's, 0 when it holds none.
long addRangeStart(db::Database& db);

// Adds a customer from the number typed or chosen in the add window: checks the entry, then adds
// the row with its defaults, the template customer's settings, the default pricing account's price
// adjustments and twelve sales-history rows, all in one transaction, so a failure leaves nothing
// behind. Refusals and failures are told through `ui` with the window's messages.
struct AddResult {
    std::optional<long> number;     // the new customer; nullopt when nothing was added
    bool showFirstCustomer = false; // after a duplicate or a failure the screen goes back to its first row
};
AddResult addNewCustomer(Interaction& ui, db::Database& db, const QString& entry, long templateCustomer,
                         long pricingAccount);

} // namespace kx::customers
