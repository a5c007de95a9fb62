/*
 * Asks the shared counter code for the number kept under the order-number use, and touches the
 * caller's variable only after one was obtained.
 */
#include "orders/order_number.h"

#include "common/counters.h"
#include "session/session.h"

namespace kx::orders
{

std::optional<std::int32_t> getOrderNumber(Session& session, std::int32_t& myOrderCounter)
{
    const auto number = common::takeNextNumber(session.settings.dataFolder, session.interaction(),
                                               common::counterUse::orderNumber);
    if (number) myOrderCounter = *number;
    return number;
}

} // namespace kx::orders
