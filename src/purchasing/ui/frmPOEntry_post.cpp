// The screen's posting commands, apart from the rest of the screen: "Post To Inventory" and the pending
// purchase orders report.
#include "common/ui/frmOptionPrompt.h"
#include "purchasing/new_po.h"
#include "purchasing/po_posting.h"
#include "purchasing/po_printing.h"
#include "purchasing/ui/backOrder.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QAction>

namespace kx::purchasing
{

namespace
{
// Checks the order, asks the user what is still open, and only then posts. mnuPost_Click gathers
// the answers in a PostRequest and an optional Backorder, and a return on the way leaves the order
// unposted. The setting poPostPrompt picks the route at the end: posting now, or leaving the order
// for the daily update and printing it. The screen is cleared only after success.
const QString makeSure = QStringLiteral("\r\n\r\nMake sure to print 'Receiving Report' before posting");
}

void frmPOEntry::mnuPost_Click()
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    db::Database& main = m_session.mainDb();
    const long po = m_state.currentOrder;
    // The refusal comes first, so the user is not led through the questions for an order that
    // cannot be posted.
    if (const auto refused = postingRefusal(main, s, po)) {
        ui.message(refused->text, refused->title);
        return;
    }
    // In confirmation mode the view may be narrowed; viewChoice 1 is 'All Line Items'. Declining
    // ends the command, accepting switches the view and goes on.
    if (m_state.PO_CONFIRMATION_MODE && m_state.viewChoice != 1) {
        if (ui.message(
                QStringLiteral("To 'Post to Inventory', 'View: All Line Items' must be selected.\r\n\r\n"
                               "OK to 'View All' now ?"),
                QStringLiteral("PO CONFIRMATION: Post to Inventory"), Buttons::YesNo) != Answer::Yes)
            return;
        setView(1);
    }
    refreshDetail();
    // The survey supplies two facts: whether anything was received, without which posting stops,
    // and whether something came short, which opens the backorder question below.
    const POSurvey survey = surveyPO(main, po);
    if (!survey.received) {
        ui.message(QStringLiteral("No product has been received. Please enter 'Received Quantities'\r\n"
                                  "and then 'Print / Post'"),
                   QStringLiteral("Invalid Post"));
        return;
    }
    PostRequest request;
    request.poDate = m_state.poDate;
    // Both are needed: a checked menu entry has no effect while the setting forbids manual
    // posting.
    request.manual = entry(QStringLiteral("mnuManualPost"))->isChecked() && s.allowManualPost;
    if (request.manual &&
        ui.message(
            QStringLiteral("You have chosen to post items from this PO to inventory as Manual Adjustments "
                           "'M'\r\nThese entries will not appear as 'Purchases (P)' on your updated "
                           "receiving history reports.\r\n\r\nDo you wish to continue ?"),
            QStringLiteral("Post to Inventory as Manual Adjustments"), Buttons::YesNo) != Answer::Yes)
        return;
    if (s.useAvgCost) {
        m_state.avgCostCheckPassed = creditConfirmAVG(ui, main, po);
        if (!m_state.avgCostCheckPassed) return;
    }
    const auto header = loadPOHeader(main, po);
    // Without a header the terms are empty, so the order is treated neither as a salesman transfer
    // nor as bonded. Trimming and upper case let ' Bonded ' match BONDED.
    const QString terms = header ? header->Terms.trimmed().toUpper() : QString();
    if (s.poPostPrompt) {
        const bool direct = m_state.currentPOType == directShipPO;
        // Direct shipment wins: such an order with the terms SALESMAN TRANSFER still gets the
        // direct shipment question and the title 'Post PO'.
        const bool salesman = !direct && terms == QLatin1String("SALESMAN TRANSFER");
        const QString text = direct     ? QStringLiteral("DIRECT SHIPMENT.  OK to post purchase history ?")
                             : salesman ? QStringLiteral("SALESMAN INVENTORY TRANSFER.  OK to transfer ?")
                                        : QStringLiteral("OK to post inventory ?");
        const QString title =
            salesman ? QStringLiteral("Post Salesman Inventory") : QStringLiteral("Post PO");
        if (ui.message(text + makeSure, title, Buttons::YesNo) != Answer::Yes) return;
    }
    // Reset for each post, so an answer given for an earlier order is not carried over when the
    // setting is off.
    m_state.postingLocation = 0;
    if (s.checkAvailableQuantity)
        m_state.postingLocation = common::frmOptionPrompt::ask(
            ui, {QStringLiteral("Backstock Location"), QStringLiteral("Primary Location")},
            terms == QLatin1String("BONDED") ? 1 : 2);
    request.postingLocation = m_state.postingLocation;
    std::optional<Backorder> backorder;
    if (survey.shortShipped) {
        const auto choice = backOrder::choose(ui, backorderVendor(main, po), this);
        if (!choice) return;
        // Choice 3 posts without a backorder. The new PO number is fetched only after another
        // choice, so cancelling or choosing 3 takes no number.
        if (*choice != 3) {
            const auto number = getPONumber(m_session);
            if (!number) return;
            backorder = Backorder{*number, *choice};
        }
    }
    // The two routes report failure differently: postInventory returns it, while
    // leaveForDailyUpdate throws an Error.
    if (s.poPostPrompt) {
        if (const auto failure = postInventory(main, s, po, request, backorder)) {
            // Nothing was posted: the PO stays on screen as it was.
            ui.message(failure->text, failure->title);
            refreshDetail();
            return;
        }
        ui.message(QStringLiteral("Inventory for PO: %1 has been posted").arg(po), QStringLiteral("Post PO"));
    } else {
        try {
            leaveForDailyUpdate(main, po, request, backorder);
        } catch (const Error& e) {
            // Nothing was written: the PO stays on screen, unprinted, to be posted again.
            showStatusError(ui, e);
            return;
        }
        // Must come before the screen is cleared, because it takes the order number and date from
        // m_state.
        printPosting();
    }
    clearPOScreen();
}

void frmPOEntry::mnuPending_Click()
{
    printPendingPurchaseOrders(m_session);
}

} // namespace kx::purchasing
