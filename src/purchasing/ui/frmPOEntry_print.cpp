// The screen's printing, release and housekeeping commands: the PO and its reports, its totals, the
// posted-status and invoice-data windows and the primary vendor of its items.
#include "reportengine/report.h"
#include "db/row_values.h"
#include "purchasing/po_grid.h"
#include "purchasing/po_housekeeping.h"
#include "purchasing/po_printing.h"
#include "purchasing/po_totals.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/frmPOstatus.h"
#include "purchasing/ui/poInvoiceUpdate.h"
#include "purchasing/ui/poSubtotal.h"

#include <QLabel>

namespace kx::purchasing
{

// Prints the order on screen and its reports, and runs the commands that release it, total it or
// set its items' vendor. The order reports share m_pickrpt: a set-up call prepares it and
// printPOReport prints it, so each command must set it up again first. printPosting also serves
// the posting command. The order number, date and print choice come from m_state, so printing has
// to precede clearPOScreen.
void frmPOEntry::printPO()
{
    const POHeader header = loadPOHeader(m_session.mainDb(), m_state.currentOrder).value_or(POHeader{});
    setUpPurchaseOrder(*m_pickrpt, m_session.settings, m_session.mainDb(), header, m_state.printChoice);
    printPOReport(m_session, *m_pickrpt);
}

void frmPOEntry::printPosting()
{
    setUpPosting(*m_pickrpt, m_session.settings, m_state.currentOrder, m_state.poDate, m_state.printChoice);
    printPOReport(m_session, *m_pickrpt);
}

void frmPOEntry::mnuRelease_Click()
{
    // The status is written before printing, so a printed order is one whose release succeeded.
    try {
        updateStatus(m_session.mainDb(), m_state.currentOrder, poReleased);
    } catch (const Error& e) {
        // Not released: nothing is printed and the PO stays on screen as it was.
        showStatusError(m_session.interaction(), e);
        return;
    }
    printPO();
    clearPOScreen();
}

void frmPOEntry::mnuPOW_Click()
{
    setUpWarehouseCopy(*m_pickrpt, m_session.settings, m_state.currentOrder);
    printPOReport(m_session, *m_pickrpt);
}

void frmPOEntry::mnuRec_Click()
{
    refreshDetail();
    printPosting();
}

void frmPOEntry::mnuSubVend_Click()
{
    // The flag alone separates the two pending dollars reports: true here, false in
    // mnuSubSales_Click.
    printPendingDollars(m_session, *m_crystalReport1, true);
}

void frmPOEntry::mnuSubSales_Click()
{
    printPendingDollars(m_session, *m_crystalReport1, false);
}

void frmPOEntry::mnuSubT_Click()
{
    // Same condition as for posting: outside confirmation mode, or with view 1 already chosen, the
    // totals open without a question.
    if (m_state.PO_CONFIRMATION_MODE && m_state.viewChoice != 1) {
        if (m_session.interaction().message(
                QStringLiteral("To display PO totals, 'View: All Line Items' must be selected.\r\n\r\n"
                               "OK to 'View All' now ?"),
                QStringLiteral("PO CONFIRMATION: Display Subtotal"), Buttons::YesNo) != Answer::Yes)
            return;
        setView(1);
    }
    poSubtotal window(poScreenTotals(m_session.mainDb(), m_state), this);
    m_session.interaction().exec(window);
}

void frmPOEntry::mnuStatus_Click()
{
    // The order on screen is dropped before the status window opens; mnuPOUpdate_Click leaves it
    // in place.
    clearPOScreen();
    frmPOstatus window(m_session, this);
    m_session.interaction().exec(window);
}

void frmPOEntry::mnuPOUpdate_Click()
{
    poInvoiceUpdate window(m_session, this);
    m_session.interaction().exec(window);
}

void frmPOEntry::mnuVendSet_Click()
{
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Set Primary Vendor");
    if (ui.message(QStringLiteral("Set 'Primary Vendor' for all items to: ") + CLabel[0]->text(), title,
                   Buttons::YesNo) != Answer::Yes)
        return;
    // The try block covers both reading the lines and writing the vendor; an Error from either is
    // shown and the success message is skipped.
    try {
        std::vector<long> items;
        // The list is complete before the first write, so a failed read changes no item. An item
        // on two lines appears in it twice, and an order without lines passes an empty list.
        for (const db::Row& r : poGridLines(m_session.mainDb(), m_state))
            items.push_back(rowValue::whole(r, QStringLiteral("Item_Number")));
        setPrimaryVendor(m_session.mainDb(), m_state.currentVendor, items);
    } catch (const Error& e) {
        ui.message(e.description(), title);
        return;
    }
    ui.message(QStringLiteral("'Primary Vendor' was set successfully."), title);
}

} // namespace kx::purchasing
