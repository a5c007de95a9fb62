#pragma once

#include <cstdint>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::invoicing
{

// The next invoice number from the data folder's invoice counter, shared by every workstation (five
// silent retries, then the user's Retry or Cancel). On success the number is also left in
// myInvoiceCounter. Without a number (Cancel, or a counter at its limit) myInvoiceCounter keeps what
// it held and the caller must stop: nothing may be written under a number this call did not issue.
std::optional<long> getInvoiceNumber(Session& session, std::int32_t& myInvoiceCounter);

// The next receivable entry number (P_Number) from the receivable counter (three silent retries), as
// getInvoiceNumber, left in myARCounter.
std::optional<long> getPNumber(Session& session, std::int32_t& myARCounter);

} // namespace kx::invoicing
