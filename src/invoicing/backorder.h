#pragma once

#include "orders/order_context.h"

#include <cstdint>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::invoicing
{

struct InvoiceStages;

// The "BO:" reference that links a backorder to the order it came from: the source order's number
// zero-filled to 6 digits, never cut.
QString backorderReference(std::int32_t sourceOrder);

// createBackorder: the short lines of the order on screen (ordered more than shipped) carried over to
// a new open order of the same customer, after the user agreed. Nothing is asked for an order with no
// short line or a customer whose status is "NBO". The new number comes from the order counter; without
// one no backorder is made. Header and lines are written in one transaction. Returns the backorder's
// number, or nullopt when none was made.
std::optional<std::int32_t> createBackorder(Session& session, const orders::OrderContext& context,
                                            const QDate& today);

// Puts createBackorder into the invoice run's backorder stage where it is still empty. A failure there
// is told in the error box and ends only the backorder: the invoice is already saved and still prints.
void addBackorderStage(InvoiceStages& stages);

} // namespace kx::invoicing
