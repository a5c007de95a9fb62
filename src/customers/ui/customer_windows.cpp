/*
 * Ties window names to the handlers that open the customer windows. registerCustomerWindows fills
 * the registry; when a handler runs, it gets the opener and the session, builds its window on the
 * stack, runs it modally and returns AfterWindow::Nothing. Handlers for the customer screen's own
 * windows need that screen as their opener, while the list handlers read their entries first and
 * pass the choice back to the opener.
 */
#include "customers/ui/customer_windows.h"

#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/ClassOfTrade.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/CustSel.h"
#include "customers/ui/Q_CustMaint.h"
#include "customers/ui/billTo.h"
#include "customers/ui/cust_exclusion.h"
#include "customers/ui/customerSet.h"
#include "platform/ui/trap_errors.h"

#include <QLineEdit>

namespace kx::customers
{

using common::AfterWindow;

namespace
{
// The customer screen's own windows act on the customer it shows.
AfterWindow showBillTo(QWidget* parent, Session& session)
{
    // The cast gives null for any other opener, and for none, and the handler then does nothing.
    auto* screen = qobject_cast<CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    billTo window(session, screen->currentCustomer(), screen->C_NAME->text(), parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

AfterWindow showCategoryFlags(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    // The flags come from the screen's box, not from the database, so a value not yet saved is the
    // one shown.
    cust_exclusion window(session, screen->Text22->text(), parent);
    session.interaction().exec(window);
    // Closed without OK: neither the box nor the record is touched.
    if (!window.chosen) return AfterWindow::Nothing;
    // The screen reads the customer again once this window closes, so its edit is stored now.
    screen->Text22->setText(*window.chosen);
    screen->saveRecord();
    return AfterWindow::Nothing;
}

AfterWindow showQuickGrid(QWidget* parent, Session& session)
{
    Q_CustMaint window(session, parent);
    // Set before exec, so that the window has it while it runs.
    window.fromMain = true;
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

AfterWindow showCustomerList(QWidget* parent, Session& session)
{
    std::vector<NameEntry> customers;
    // The list is read before the window is built; when the read fails, no window opens.
    if (!trapErrors(session.interaction(), [&] { customers = allCustomerNames(session.mainDb()); }))
        return AfterWindow::Nothing;
    CustSel window(session, customers, parent);
    session.interaction().exec(window);
    answerOpener(parent, window.answer().number);
    return AfterWindow::Nothing;
}

AfterWindow showClassList(QWidget* parent, Session& session)
{
    std::vector<PriceClassEntry> classes;
    if (!trapErrors(session.interaction(), [&] { classes = priceClassEntries(session.mainDb()); }))
        return AfterWindow::Nothing;
    // This window gets no session and so depends wholly on the entries read above.
    ClassSel window(classes, parent);
    session.interaction().exec(window);
    answerOpenerClass(parent, window.chosenClass());
    return AfterWindow::Nothing;
}
} // namespace

void registerCustomerWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    const common::WindowRegistry::Handler customers = [&registry](QWidget* parent, Session& session) {
        // The screen is given the registry itself, which is why this handler captures it while the
        // others capture nothing.
        CustMain window(session, &registry, parent);
        // Locked before the window runs, so it opens with its key fields already disabled.
        if (session.settings.lockCustomerKeyFields) window.lockKeyFields();
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("CustMain"), customers);
    const common::WindowRegistry::Handler taxCodes = [](QWidget* parent, Session& session) {
        customerSet window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("customerSet"), taxCodes);
    // A second name for the same window; both lead to one handler.
    registry.add(QStringLiteral("mnuTaxC"), taxCodes);
    // These three add their own groups of windows to the same registry.
    registerReportAndEquipmentWindows(registry);
    registerRouteWindows(registry);
    registerSalespeopleWindows(registry);
    registry.add(QStringLiteral("billTo"), showBillTo);
    registry.add(QStringLiteral("cust_exclusion"), showCategoryFlags);
    registry.add(QStringLiteral("ClassOfTrade"), showModal<ClassOfTrade>);
    registry.add(QStringLiteral("mnuClassOfTrade"), showModal<ClassOfTrade>);
    registry.add(QStringLiteral("Q_CustMaint"), showQuickGrid);
    registry.add(QStringLiteral("mnuQuickCust"), showQuickGrid);
    registry.add(QStringLiteral("CustSel"), showCustomerList);
    registry.add(QStringLiteral("ClassSel"), showClassList);
}

} // namespace kx::customers
