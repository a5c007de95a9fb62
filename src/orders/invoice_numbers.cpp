/*
 * Hands out the next invoice or AR number: both functions pass their own counter to one helper,
 * which returns the number and copies it into the caller's variable.
 */
#include "orders/invoice_numbers.h"

#include "common/counters.h"
#include "session/session.h"

namespace kx::orders
{

namespace
{
std::optional<long> take(Session& session, const common::CounterUse& use, std::int32_t& counter)
{
    const auto number = common::takeNextNumber(session.settings.dataFolder, session.interaction(), use);
    // When no number is given, the caller's counter keeps its old value.
    if (!number) return std::nullopt;
    counter = *number;
    return *number;
}
} // namespace

std::optional<long> getInvoiceNumber(Session& session, std::int32_t& myInvoiceCounter)
{
    return take(session, common::counterUse::invoiceNumber, myInvoiceCounter);
}

std::optional<long> getPNumber(Session& session, std::int32_t& myARCounter)
{
    return take(session, common::counterUse::arNumber, myARCounter);
}

} // namespace kx::orders
