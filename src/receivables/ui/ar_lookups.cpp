/*
 * Two functions that each run a customer lookup window and turn the customer chosen there into a
 * number. The windows are local, so the choice is read after exec returns and before the function
 * ends.
 */
#include "receivables/ui/ar_lookups.h"

#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "platform/interaction.h"
#include "receivables/receivables.h"
#include "session/session.h"

namespace kx::receivables
{

using namespace kx::customers;

std::optional<long> C_LookupnAR(Session& session, QWidget* parent)
{
    C_LookupnGlobal window(session, parent);
    session.interaction().exec(window);
    if (!window.chosen) return std::nullopt;
    return window.chosen->number;
}

std::optional<long> ARLookup(Session& session, long current, QWidget* parent)
{
    C_LookupGlobal window(session, allCustomerNames(session.mainDb()), parent);
    window.setWindowTitle(QStringLiteral("New Order: Customer Selection"));
    window.selectNumber(current);
    session.interaction().exec(window);
    if (!window.chosen) return std::nullopt;
    const long number = window.chosen->number;
    // The list of names was read before the window opened, so the number chosen is looked up again
    // before it is returned.
    if (accountCustomer(session.mainDb(), static_cast<std::int32_t>(number))) return number;
    session.interaction().message(QStringLiteral("Customer Number Mis-Match"),
                                  QStringLiteral("Lookup Error"));
    return std::nullopt;
}

} // namespace kx::receivables
