#pragma once

#include "invoicing/ui/oSubtotal.h"

namespace kx::invoicing
{

// "Order Totals" with the carton breakdown by cigarette invoice-total category in place of the sales
// categories (the order screen's "Display &Subtotal" when subtotalByCategory is on).
class oSubtotal_CIG : public OrderTotalsDialog
{
    Q_OBJECT
public:
    static invoicing::OrderTotalsResult ask(Session& session, const invoicing::OrderTotalsInput& input,
                                            QWidget* parent = nullptr);
    oSubtotal_CIG(Session& session, const invoicing::OrderTotalsInput& input, QWidget* parent = nullptr);

    std::array<QLabel*, 10> breakdownRows{}; // elements 0 to 9 of Label12
};

} // namespace kx::invoicing
