/*
 * Plugs purchasing's posting into the daily update: the standard phases are taken over and just
 * the received-orders one is replaced.
 */
#include "app/update_purchasing.h"

#include "platform/interaction.h"
#include "purchasing/po_posting.h"

namespace kx::app
{

posting::PostingPhases dailyUpdatePhases()
{
    posting::PostingPhases phases = posting::PostingPhases::standard();
    phases.receivedPurchaseOrders = postWaitingPurchaseOrders;
    return phases;
}

void postWaitingPurchaseOrders(posting::PostingRun& run)
{
    const auto failures =
        purchasing::postWaitingPurchaseOrders(run.db, run.session.settings, QDate::currentDate(), run.status);
    Interaction& ui = run.session.interaction();
    // Each message keeps its own copy of f, since failures is gone when the afterCommit entries
    // run; the Interaction is held by reference and must outlive them.
    for (const auto& f : failures)
        run.afterCommit.push_back([&ui, f] {
            ui.message(QStringLiteral("PO %1 was not posted; it waits for the next daily update.\r\n\r\n")
                               .arg(f.po) +
                           f.failure.text,
                       f.failure.title);
        });
}

} // namespace kx::app
