/*
 * Shows a purchase order's totals in invoicing's dialog: the figures are worked out from the
 * screen's state at the moment of the call, then recast as invoicing's input.
 */
#include "app/ui/po_order_totals.h"

#include "invoicing/ui/oSubtotal.h"
#include "purchasing/ui/frmPOEntry.h"

namespace kx::app
{

invoicing::OrderTotalsInput poOrderTotalsInput(const purchasing::POOrderFigures& f)
{
    invoicing::OrderTotalsInput in;
    in.command = invoicing::TotalsCommand::SubtotalsButton;
    in.figures.totalPieces = f.pieces;
    in.figures.totalCartons = f.cartons;
    in.figures.subtotal = f.merchandise;
    in.figures.salesTax = Currency();
    in.figures.deposit = Currency();
    in.figures.nysCigSalesTax = Currency();
    // With tax and deposit at zero, merchandise of 120.00 gives a subtotal and a total of 120.00.
    in.figures.invoiceTotal = f.merchandise;
    return in;
}

void registerPOOrderTotals(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmPOEntry/Command4"), [](QWidget* parent, Session& session) {
        // The cast gives null for any other parent, and then nothing is shown.
        if (auto* screen = qobject_cast<purchasing::frmPOEntry*>(parent)) {
            const auto figures = purchasing::poScreenOrderFigures(session.mainDb(), screen->state());
            invoicing::oSubtotal::ask(session, poOrderTotalsInput(figures), parent);
        }
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::app
