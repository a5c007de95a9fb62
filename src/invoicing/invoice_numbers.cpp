/*
 * Issues invoice and receivable entry numbers from counters in the session's data folder, handing
 * each one back both as the result and in the caller's counter variable.
 */
#include "invoicing/invoice_numbers.h"

#include "common/counters.h"
#include "receivables/receivables.h"
#include "session/session.h"

namespace kx::invoicing
{

using namespace kx::receivables;

namespace
{
std::optional<long> take(Session& session, const common::CounterUse& use, std::int32_t& counter)
{
    const auto number = common::takeNextNumber(session.settings.dataFolder, session.interaction(), use);
    if (!number) return std::nullopt;
    // Reached only with a number in hand, so callers must test the returned optional: the counter
    // alone cannot tell a new number from the one it held before.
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
    // The one taker of receivable entry numbers, with the order screen's wording of the retry box.
    const auto number = receivables::nextEntryNumber(session.settings.dataFolder, session.interaction(),
                                                     common::counterUse::arNumber);
    if (!number) return std::nullopt;
    myARCounter = *number;
    return *number;
}

} // namespace kx::invoicing
