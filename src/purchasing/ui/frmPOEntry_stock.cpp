// The screen's commands that fill a PO from elsewhere than the entry area: the direct-ship copy of a
// sales order, the restock of a transfer PO with its list, and the quick item entry's suggested order.
#include "purchasing/direct_billing.h"
#include "purchasing/po_restock.h"
#include "purchasing/po_suggest.h"
#include "purchasing/ui/OrderRecallPO.h"
#include "purchasing/ui/PO_Input.h"
#include "purchasing/ui/frmPOEntry.h"
#include "reports/ui/QuickSelect.h"

#include <QComboBox>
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

void frmPOEntry::mnuQuick_Click()
{
    reports::QuickSelect select(m_session, this);
    select.Combo1->setCurrentIndex(0);
    select.Combo2->setCurrentIndex(0);
    // Closed by its close box, the selection answers nothing, and no grid opens.
    const auto answer = select.run(QStringLiteral("PO"));
    const auto* selection = answer ? std::get_if<reports::PoSelection>(&*answer) : nullptr;
    if (!selection) return;
    PO_Input grid(m_session, m_state,
                  suggestedOrderSetup(m_session.mainDb(), m_state.currentVendor, *selection,
                                      m_session.settings.poIncludeUnitSales),
                  lineHooks(), this);
    m_session.interaction().exec(grid);
    refreshDetail();
}

} // namespace kx::purchasing
