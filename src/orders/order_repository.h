#pragma once

#include "orders/order_header.h"

#include <optional>

namespace kx
{
class Session;
}

namespace kx::orders
{

// Order_Header rows by Order_Number.
class OrderRepository
{
public:
    explicit OrderRepository(db::Database& db) : m_db(db) {}

    // Adds the row; 3022 when an order of that number exists.
    void create(const OrderHeader& header);
    std::optional<OrderHeader> load(std::int32_t orderNumber);
    // Writes every field of the row of header.Order_Number; 3021 when there is no such row.
    void save(const OrderHeader& header);

private:
    db::Database& m_db;
};

// Takes the next order number for a new header and adds the row with it. With no number (the user
// cancelled the counter's retry box, or the counter is at its limit) nothing is added: returns nullopt.
std::optional<OrderHeader> createWithNextNumber(Session& session, OrderRepository& repository,
                                                OrderHeader header, std::int32_t& myOrderCounter);

} // namespace kx::orders
