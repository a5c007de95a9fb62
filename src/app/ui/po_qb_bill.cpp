/*
 * Makes an accounting bill from the order open on the purchasing screen. The registered handler
 * gathers the order from the screen's state and hands it to QB_CreateInvoice.
 */
#include "app/ui/po_qb_bill.h"

#include "accounting/ui/QB_CreateInvoice.h"
#include "purchasing/po_grid.h"
#include "purchasing/ui/frmPOEntry.h"

namespace kx::app
{

accounting::CurrentOrderBill currentOrderBill(db::Database& main, const purchasing::POScreenState& state)
{
    accounting::CurrentOrderBill order;
    order.po = std::int32_t(state.currentOrder);
    order.vendorQbName = state.currentVendorQB;
    // Taking the rows from poGridLines keeps the bill in step with the grid, one bill line per row
    // and in the same order.
    for (const db::Row& line : purchasing::poGridLines(main, state))
        order.lines.push_back(accounting::billLine(line));
    return order;
}

void registerPOBill(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmPOEntry/mnuQBc"), [](QWidget* parent, Session& session) {
        if (auto* screen = qobject_cast<purchasing::frmPOEntry*>(parent))
            accounting::QB_CreateInvoice::fromCurrentOrder(
                parent, session, currentOrderBill(session.mainDb(), screen->state()));
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::app
