/*
 * Maps order headers to rows of Order_Header and back, keyed by order number. A new order takes
 * its number first and is inserted second, so a missing number leaves the table untouched.
 */
#include "orders/order_repository.h"

#include "orders/order_number.h"
#include "session/session.h"

namespace kx::orders
{

void OrderRepository::create(const OrderHeader& header)
{
    m_db.insert(QStringLiteral("Order_Header"), orderHeaderRow(header));
}

std::optional<OrderHeader> OrderRepository::load(std::int32_t orderNumber)
{
    const auto row = m_db.first(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :n"),
                                {{QStringLiteral(":n"), orderNumber}});
    if (!row) return std::nullopt;
    return orderHeaderFromRow(*row);
}

void OrderRepository::save(const OrderHeader& header)
{
    const int changed =
        m_db.update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), header.Order_Number}},
                    orderHeaderRow(header));
    // No row changed is taken as the order having gone since it was loaded, and becomes an error
    // instead of a silently lost save.
    if (changed == 0)
        throw Error(err::NoCurrentRecord,
                    QStringLiteral("Order %1 is no longer on file.").arg(header.Order_Number));
}

std::optional<OrderHeader> createWithNextNumber(Session& session, OrderRepository& repository,
                                                OrderHeader header, std::int32_t& myOrderCounter)
{
    const auto number = getOrderNumber(session, myOrderCounter);
    if (!number) return std::nullopt;
    // The header is the function's own copy: the caller's keeps its old number and must be
    // replaced by the returned one.
    header.Order_Number = *number;
    repository.create(header);
    return header;
}

} // namespace kx::orders
