#include "receivables/ui/receivable_windows.h"

#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "receivables/receivables.h"
#include "receivables/ui/ADJ_Defs.h"
#include "receivables/ui/AR_Verify.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/financeCharges.h"
#include "receivables/ui/manualAR.h"

namespace kx::receivables
{

using namespace kx::customers;

using common::AfterWindow;

namespace
{
// The receivables screen's "Find by Number" (F11): a customer by number, or with the password lookup on
// by lookup code or phone; the screen goes over to the customer found.
AfterWindow findReceivablesByNumber(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<AcctRec*>(parent);
    if (!screen) return AfterWindow::Nothing;
    C_LookupnGlobal window(session, parent);
    session.interaction().exec(window);
    if (window.chosen) screen->context().currentCustomer = static_cast<std::int32_t>(window.chosen->number);
    return AfterWindow::Nothing;
}

// The receivables screen's "Find by Name" (F12): every customer by name, the screen's own selected; a
// customer no longer on file when chosen leaves the screen where it was.
AfterWindow findReceivablesByName(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<AcctRec*>(parent);
    if (!screen) return AfterWindow::Nothing;
    std::int32_t& current = screen->context().currentCustomer;
    C_LookupGlobal window(allCustomerNames(session.mainDb()), parent);
    window.setWindowTitle(QStringLiteral("New Order: Customer Selection"));
    window.selectNumber(current);
    session.interaction().exec(window);
    if (!window.chosen) return AfterWindow::Nothing;
    const auto number = static_cast<std::int32_t>(window.chosen->number);
    if (accountCustomer(session.mainDb(), number))
        current = number;
    else
        session.interaction().message(QStringLiteral("Customer Number Mis-Match"),
                                      QStringLiteral("Lookup Error"));
    return AfterWindow::Nothing;
}
} // namespace

void registerReceivableWindows(common::WindowRegistry& registry)
{
    // The receivables screen; the windows of its buttons and entries are registered as "AcctRec/<name>".
    registry.add(QStringLiteral("AcctRec/C_LookupnAR"), findReceivablesByNumber);
    registry.add(QStringLiteral("AcctRec/ARLookup"), findReceivablesByName);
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
}

} // namespace kx::receivables
