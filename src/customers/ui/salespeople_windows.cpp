#include "customers/ui/CustMain.h"
#include "customers/ui/CustSel.h"
#include "customers/ui/SalesSel.h"
#include "customers/ui/SalesmanForm.h"
#include "customers/ui/custConsolidate.h"
#include "customers/ui/customer_windows.h"
#include "customers/ui/frmCustSales.h"
#include "customers/ui/frmSalesHistory.h"
#include "platform/ui/trap_errors.h"

#include <QLineEdit>

namespace kx::customers
{

using common::AfterWindow;

namespace
{
// The customer screen's "&Sales History" shows the customer it has on screen.
AfterWindow showCustomerSales(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    frmCustSales window(session, screen->currentCustomer(), screen->C_NAME->text(), parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

// A record-selection screen's "Lookup Salesperson": the chosen number goes into both range boxes.
AfterWindow showSalespersonPicker(QWidget* parent, Session& session)
{
    std::vector<Salesperson> people;
    if (!trapErrors(session.interaction(), [&] { people = allSalespeople(session.mainDb()); }))
        return AfterWindow::Nothing;
    SalesSel window(people, parent);
    session.interaction().exec(window);
    answerOpenerSalesperson(parent, window.chosen());
    return AfterWindow::Nothing;
}
} // namespace

void registerSalespeopleWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    const common::WindowRegistry::Handler salespeople = [&registry](QWidget* parent, Session& session) {
        SalesmanForm window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("SalesmanForm"), salespeople);
    registry.add(QStringLiteral("mnuMainSalesp"), salespeople);
    registry.add(QStringLiteral("frmCustSales"), showCustomerSales);
    registry.add(QStringLiteral("SalesSel"), showSalespersonPicker);
    registry.add(QStringLiteral("frmSalesHistory"), showModal<frmSalesHistory>);
    registry.add(QStringLiteral("custConsolidate"), showModal<custConsolidate>);
}

} // namespace kx::customers
