// The screen's commands that fill a PO from elsewhere than the entry area: the direct-ship copy of a
// sales order and the restock of a transfer PO with its list.
#include "purchasing/direct_billing.h"
#include "purchasing/po_restock.h"
#include "purchasing/ui/OrderRecallPO.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QLabel>

namespace kx::purchasing
{

void frmPOEntry::mnuDirect_Click()
{
    m_state.DirectOrder = 0;
    const auto choice = OrderRecallPO::choose(m_session, this);
    if (!choice) return;
    // The grid shows whatever was copied, also when a line failed part way.
    auto redraw = [this] {
        Label1[6]->setText(poTypeText(m_state.currentPOType));
        m_state.invoiceChanges = true;
        refreshDetail();
    };
    try {
        createDirectShip(m_session, m_state, *choice, lineHooks());
    } catch (...) {
        run(redraw);
        throw;
    }
    redraw();
}

void frmPOEntry::mnuRestock_Click()
{
    restockTransferPO(m_session.mainDb(), m_state);
    refreshDetail();
    m_session.interaction().message(QStringLiteral("Process complete."),
                                    QStringLiteral("Restock / Transfer PO"));
}

void frmPOEntry::mnuRestockList_Click()
{
    printRestockList(m_session, Pickrpt(), m_state.currentOrder);
}

} // namespace kx::purchasing
