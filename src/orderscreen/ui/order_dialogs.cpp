/*
 * Runs the order screen's small dialogs: each takes what it shows from the held order, the
 * settings or the database, and an answer goes into the held order, the database or both. Commands
 * receive the screen itself, while registered windows receive only a parent widget, and
 * onOrderScreen bridges the two by casting that parent. The invoice message takes the way through
 * the registry, so its box is found by name and not built here.
 */
#include "orderscreen/ui/order_dialogs.h"

#include "customers/ui/custInfo.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/ui/InvoiceDateSet.h"
#include "invoicing/ui/InvoiceInfo.h"
#include "orders/order_repository.h"
#include "orders/ui/custOrderMessage.h"
#include "orders/ui/locateOrder.h"
#include "orders/ui/orderMessage.h"
#include "orderscreen/order_information.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/format.h"

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

using common::AfterWindow;

// The body is moved into the handler and lives as long as it does, so whatever the body captures
// by reference must live that long too.
common::WindowRegistry::Handler onOrderScreen(std::function<void(frmOrderEntry&, Session&)> body)
{
    return [body = std::move(body)](QWidget* parent, Session& session) {
        // The cast gives null for a missing parent as well as for another kind of window, and the
        // body is skipped in both cases.
        if (auto* screen = qobject_cast<frmOrderEntry*>(parent)) body(*screen, session);
        return AfterWindow::Nothing;
    };
}

namespace
{

void orderInformation(frmOrderEntry& screen, Session& session)
{
    // The fallback is the held header, used when nothing is loaded under the order number, so the
    // window opens either way. The held header is not replaced by the loaded one.
    const OrderState& o = screen.context().order;
    // The header as stored, with what pick lists, labels and invoicing have stamped on it since.
    const OrderHeader header = OrderRepository(session.mainDb()).load(o.currentOrder).value_or(o.header);
    session.interaction().message(orderInformationText(session.mainDb(), header),
                                  QStringLiteral("Order Info"), Buttons::Ok);
}

void orderMessageCommand(frmOrderEntry& screen, Session& session)
{
    // A reference, so the new message lands in the order the screen holds and the save below
    // writes that same header.
    OrderHeader& header = screen.context().order.header;
    const auto message =
        orderMessage::ask(session.interaction(), {header.Message, carrierNames(session.mainDb())});
    // Keeps the first 50 characters: a message of 60 loses its last 10, a shorter one is
    // unchanged. Without an answer the old message stays.
    if (message) header.Message = message->left(50);
    // The held header is saved whichever button closed the dialog, and stays held.
    OrderRepository(session.mainDb()).save(header);
}

// Puts the accepted date into the held order and into the caption, and saves no order header.
// Without a choice it returns before either is touched, so the two stay in step.
void invoiceDateCommand(frmOrderEntry& screen, Session& session)
{
    OrderState& o = screen.context().order;
    // The empty first value marks the order screen's use of the dialog; the purchase-order window
    // passes "po" there.
    const auto chosen =
        InvoiceDateSet::ask(session, {QString(), o.invoiceDate, session.settings.sharedInvoiceDate}, &screen);
    if (!chosen) return;
    o.invoiceDate = chosen->date;
    // The date caption the screen was opened with gives way to the new date.
    screen.layout().captions.insert(QStringLiteral("Label8"),
                                    value::formatDate(chosen->date, QStringLiteral("Long Date")));
}

} // namespace

void showInvoiceMessage(frmOrderEntry& screen)
{
    const common::WindowRegistry* registry = screen.registry();
    // The screen has to be the parent, because the handler finds the order by casting it; with
    // another parent the box would not appear.
    if (const auto box = registry ? registry->handler(QStringLiteral("InvMessage")) : nullptr)
        box(&screen, screen.session());
}

// The lambdas capture nothing and take session and order from the screen they are called with, so
// the commands can be stored before any order is loaded.
void addOrderDialogCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuOrderInfo"),
                    [](frmOrderEntry& screen) { orderInformation(screen, screen.session()); });
    commands.insert(QStringLiteral("mnuOrderMessage"),
                    [](frmOrderEntry& screen) { orderMessageCommand(screen, screen.session()); });
    commands.insert(QStringLiteral("mnuCustInfo"), [](frmOrderEntry& screen) {
        customers::showCustomerInformation(&screen, screen.session(), screen.context().order.currentCustomer,
                                           QStringLiteral("ORDERS"));
    });
    commands.insert(QStringLiteral("mnuWho"), [](frmOrderEntry& screen) {
        Session& session = screen.session();
        session.interaction().message(userInformationText(session.settings), QStringLiteral("User Information"),
                                      Buttons::Ok);
    });
    commands.insert(QStringLiteral("mnuChangeDate"),
                    [](frmOrderEntry& screen) { invoiceDateCommand(screen, screen.session()); });
    commands.insert(QStringLiteral("mnuLocate"), [](frmOrderEntry& screen) {
        // The dialog lives only for this command, and nothing is read back from it.
        locateOrder dialog(screen.session(), &screen);
        screen.session().interaction().exec(dialog);
    });
    commands.insert(QStringLiteral("mnuInvoiceMessage"), showInvoiceMessage);
    commands.insert(QStringLiteral("custOrderMessage"), [](frmOrderEntry& screen) {
        custOrderMessage::showMessage(screen.session().interaction(), screen.customerMessage());
    });
}

// Works on the main database and needs no order screen, so it is registered without onOrderScreen
// and takes whatever parent it is given.
void registerOrderDialogs(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuInvoiceSetup"), [](QWidget* parent, Session& session) {
        db::Database& db = session.mainDb();
        const auto loaded = loadInvoiceTexts(db);
        // With nothing loaded the dialog still opens, on default-constructed texts. Saving needs a
        // loaded row and a difference from it, so closing the dialog unchanged writes nothing.
        const InvoiceTexts edited =
            InvoiceInfo::ask(session.interaction(), loaded.value_or(InvoiceTexts{}), parent);
        // Only a row that was there is written back.
        if (loaded && edited != *loaded) saveInvoiceTexts(db, edited);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::orderscreen
