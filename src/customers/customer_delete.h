#pragma once

#include "db/db.h"
#include "platform/interaction.h"

namespace kx::customers
{

// Deletes a customer with its dependent rows, after the guards and the question: refused while it
// has orders, a receivable balance or credit, or while other customers name it as their chain or
// pricing account (their numbers and names are listed). The dependent rows and the customer go in
// one transaction, so a failure leaves everything as it was. Returns true when it was deleted.
bool deleteCustomer(Interaction& ui, db::Database& db, long number);

} // namespace kx::customers
