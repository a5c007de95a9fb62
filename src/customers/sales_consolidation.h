#pragma once

#include "session/session.h"

namespace kx::customers
{

// "Process" of the sales consolidation: the posted invoices and invoice lines of the customer in the
// first box move to the customer in the second, after the question, in one transaction. Says why it
// refuses; answers the box that then takes the focus (1 or 2, 0 for none).
int consolidateCustomerSales(Session& session, const QString& fromText, const QString& toText);

} // namespace kx::customers
