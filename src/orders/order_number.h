#pragma once

#include <cstdint>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::orders
{

// Takes the next order number from the data folder's order counter, shared by every workstation.
// On success the number is also left in myOrderCounter. Without a number (Cancel in the counter's
// retry box, or a counter at its limit) myOrderCounter is left as it was and the caller must stop:
// no order header may be written without a fresh number.
std::optional<std::int32_t> getOrderNumber(Session& session, std::int32_t& myOrderCounter);

} // namespace kx::orders
