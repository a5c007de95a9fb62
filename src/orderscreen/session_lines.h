#pragma once

#include "orderimport/quick_entry.h"
#include "orderscreen/order_session.h"

namespace kx::orderscreen
{

// The order session's open order as the quantity windows see it: every line goes through its
// addNewItem, the prompts of keyed entry included.
class SessionLines : public orderimport::OrderLineTarget
{
public:
    explicit SessionLines(OrderSession& order) : m_order(order) {}
    orders::OrderContext& context() override { return m_order.context(); }
    const orders::OrderScreenConfig& config() const override { return m_order.config(); }
    orders::LineOutcome addNewItem(const db::Row& item, double quantity, orders::LineInputs inputs) override
    {
        return m_order.addLine(item, quantity, std::move(inputs));
    }

private:
    OrderSession& m_order;
};

} // namespace kx::orderscreen
