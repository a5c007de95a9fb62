#include "receivables/ui/receivable_windows.h"

#include "receivables/ui/ADJ_Defs.h"
#include "receivables/ui/AR_Verify.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/PostingDateSet.h"
#include "receivables/ui/financeCharges.h"
#include "receivables/ui/manualAR.h"
#include "receivables/ui/statemnt.h"

namespace kx::receivables
{

using common::AfterWindow;

void registerReceivableWindows(common::WindowRegistry& registry)
{
    // The receivables screen; the windows of other areas that its entries open are registered as
    // "AcctRec/<name>".
    registry.add(QStringLiteral("mnuAdj"), [&registry](QWidget* parent, Session& session) {
        ADJ_Defs window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("mnuFinanceCharges"), common::showModal<financeCharges>);
    // The support utilities open these once the support password (or the manual access code) is given.
    registry.add(QStringLiteral("manualAR"), common::showModal<manualAR>);
    registry.add(QStringLiteral("AR_Verify"), common::showModal<AR_Verify>);
    registry.add(QStringLiteral("AcctRec"), [&registry](QWidget* parent, Session& session) {
        AcctRec window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    // The statement window in the way the screen's entry asked for it.
    registry.add(QStringLiteral("AcctRec/statemnt"), [](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<AcctRec*>(parent);
        if (!screen) return AfterWindow::Nothing;
        statemnt window(session, screen->statementRequest(), parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("AcctRec/mnuPostdate"), [](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<AcctRec*>(parent);
        if (!screen) return AfterWindow::Nothing;
        AccountContext& c = screen->context();
        if (const auto answer = PostingDateSet::ask(session, {c.postingDate, c.batch}, parent))
            screen->setPostingDate(answer->postingDate, answer->batch, answer->resetBatchTotal);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::receivables
