/*
 * Joins the order screen to the invoicing dialogs in three ways: commands stored by name, windows
 * registered for other callers to open, and stages and hooks handed to an invoice run. The run
 * opens the invoice entries through the stored command, and their answers travel back in the
 * screen's order context. The stages and hooks keep a reference to the screen, so they must not be
 * used once it is gone.
 */
#include "orderscreen/ui/invoice_windows.h"

#include "admin/ui/frmPassword2.h"
#include "einvoice/ui/einvoice_windows.h"
#include "invoicing/invoice_entries.h"
#include "invoicing/ui/Bundles.h"
#include "invoicing/ui/Bundles2.h"
#include "invoicing/ui/InvMessage.h"
#include "invoicing/ui/InvoiceDateSet.h"
#include "orders/order_screen_flow.h"
#include "orders/ui/OrderDeleteLine.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"
#include "orderscreen/ui/selectBalance.h"

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{


// The format choice is cleared and a tBundles of 0 becomes 1 before the dialog's input is built,
// so the dialog starts from those values. Both changes stay even when the dialog closes without a
// result; the entries themselves are applied only with one.
void invoiceEntries(frmOrderEntry& screen, Session& session)
{
    OrderContext& context = screen.context();
    context.chosenInvoiceFormat = 0;
    if (context.order.tBundles == 0) context.order.tBundles = 1;
    Bundles dialog(session, invoiceEntriesInput(session.settings, screen.config(), context),
                   screen.config().allowCash, &screen);
    session.interaction().exec(dialog);
    if (dialog.result()) applyInvoiceEntries(context, *dialog.result());
}

// A reprint the context still demands goes first: changedInvoice deals with it and the choice
// window is not opened in that call.
void reprintUpdatedInvoice(frmOrderEntry& screen, Session& session)
{
    if (mustReprintBeforeLeaving(screen.context())) {
        changedInvoice(session.interaction());
        return;
    }
    const common::WindowRegistry* registry = screen.registry();
    // A screen without a registry and a registry without this entry both end here with nothing
    // opened.
    if (const auto reprint = registry ? registry->handler(QStringLiteral("ivceReprintChoose")) : nullptr)
        reprint(&screen, session);
}

} // namespace

void addInvoiceCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("Bundles"),
                    [](frmOrderEntry& screen) { invoiceEntries(screen, screen.session()); });
    commands.insert(QStringLiteral("mnueinvoice"), [](frmOrderEntry& screen) {
        einvoice::openEInvoiceFiles(&screen, screen.session());
    });
    commands.insert(QStringLiteral("mnuReprint"),
                    [](frmOrderEntry& screen) { reprintUpdatedInvoice(screen, screen.session()); });
    commands.insert(QStringLiteral("mnuPrev"), [](frmOrderEntry& screen) {
        // The reference flips the screen's own mark, the same one the hook of invoicePrintHooks
        // reads.
        bool& preview = screen.context().display.previewInvoices;
        preview = !preview;
    });
}

void registerInvoiceWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("InvMessage"), onOrderScreen([](frmOrderEntry& screen, Session& session) {
                     // The text is read when the box opens, so tMessage has to be set before that.
                     InvMessage box(screen.context().order.tMessage, &screen);
                     session.interaction().exec(box);
                 }));
    // The purchase-order screen's "Change PO &Date Setting": its receiving date in, the accepted one out.
    registry.addDialog<QDate, QDate>(
        QStringLiteral("InvoiceDateSet/po"), [](QWidget* parent, Session& session, const QDate& current) {
            // The fixed false stands where the order screen passes its sharedInvoiceDate setting.
            // Closing without a choice gives an empty optional, which the caller can tell from an
            // accepted date.
            const auto chosen = InvoiceDateSet::ask(session, {QStringLiteral("po"), current, false}, parent);
            return chosen ? std::optional<QDate>(chosen->date) : std::nullopt;
        });
    // The purchase-order screen's "Delete &Line": the line's number, item, size, description and
    // quantity ordered in, whether to delete it out.
    registry.addDialog<QStringList, bool>(
        QStringLiteral("OrderDeleteLine/po"), [](QWidget* parent, Session& session, const QStringList& line) {
            // QStringList::value gives an empty string past the end, so a list of three entries
            // leaves the last two fields blank instead of failing.
            const orders::DeleteLineInput input{line.value(0), line.value(1), line.value(2), line.value(3),
                                                line.value(4)};
            // A refusal is a present false, not an empty optional, so the caller must test the
            // value inside and not only whether there is one.
            return std::optional<bool>(
                orders::OrderDeleteLine::ask(session.interaction(), input, QStringLiteral("po"), parent));
        });
}

// The stage builds a new dialog at every call, so no input of an earlier payment carries over.
PaymentStage paymentScreenStage(frmOrderEntry& screen)
{
    return [&screen](InvoiceContext&, const PaymentScreenInput& input) {
        Session& session = screen.session();
        Bundles2 dialog(session, input, {}, &screen);
        // The callback refers to the local dialog and must not be kept beyond it. It is set before
        // exec so that the override can be asked for while the dialog is open.
        dialog.setManagerOverride([&session, &dialog] {
            admin::frmPassword2 prompt(session, &dialog);
            session.interaction().exec(prompt);
            return prompt.overrideGranted();
        });
        session.interaction().exec(dialog);
        return dialog.result();
    };
}

InvoicePrintHooks invoicePrintHooks(frmOrderEntry& screen)
{
    InvoicePrintHooks hooks;
    // Read each time printing asks, so a switch of the mark after the hooks were built still
    // counts.
    hooks.preview = [&screen] { return screen.context().display.previewInvoices; };
    hooks.chooseBalance = [&screen](const BalanceSelectionInput& input) {
        return selectBalance::ask(screen.session().interaction(), input);
    };
    // Change due is shown by the counter checkout's own stage once printing is done.
    return hooks;
}

} // namespace kx::orderscreen
