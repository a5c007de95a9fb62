#include "orderscreen/ui/line_commands.h"

#include "common/text.h"
#include "common/ui/MyInputBox.h"
#include "orders/header_changes.h"
#include "orders/line/line_change.h"
#include "orders/new_order_screen.h"
#include "orders/ui/OrderChangeLine.h"
#include "orders/ui/OrderDeleteLine.h"
#include "orders/ui/orderDisplayLine.h"
#include "orders/ui/orderTruckStop.h"
#include "orderscreen/order_delete.h"
#include "orderscreen/order_information.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "pricing/open_promotions.h"
#include "pricing/ui/open_promotion_windows.h"

#include <QLineEdit>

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

// Serves both the lookup before a dialog and the failed write after it. The focus passes through
// OInputQ and ends in OInput because the last setFocus wins, so the order of the two calls decides
// where the user types next.
void lineNotFound(frmOrderEntry& screen)
{
    screen.session().interaction().message(QStringLiteral("Line Number Not Found"),
                                           QStringLiteral("Invalid Line Number"), Buttons::Ok);
    screen.controls().OInputQ->setFocus();
    screen.controls().OInput->setFocus();
}

// The line number the user answers; none for every way of closing the prompt but O&K.
std::optional<std::int32_t> askLine(frmOrderEntry& screen, const char* prompt)
{
    // Set before the prompt opens, so it stays true even when the user gives no number, and also
    // for lineDetail, which changes no line.
    screen.context().order.invoiceChanges = true;
    return common::MyInputBox::ask(screen.session().interaction(), QStringLiteral("Order Entry"),
                                   QString::fromLatin1(prompt), QString())
        .lineRef;
}

// Reached from changeLine with line number 0. The dialog works on prepared input, and leaving it
// without changes returns before anything is applied or redrawn.
void changeHeader(frmOrderEntry& screen)
{
    Session& session = screen.session();
    OrderContext& context = screen.context();
    db::Database& db = session.mainDb();
    const HeaderChangesInput input =
        prepareHeaderChanges(db, context.order.header, session.settings, screen.config());
    const auto changes = orderTruckStop::ask(session.interaction(), input, &screen);
    if (!changes) return;
    applyHeaderChanges(db, context, *changes);
    // Must follow applyHeaderChanges, as must newOrderScreen below, so that both work from the
    // changed context.
    screen.refreshDetail();
    // The header's captions as the screen shows them from now on.
    const NewOrderScreen shown = newOrderScreen(context, screen.config().pricingOption, session.settings);
    OrderScreenLayout& layout = screen.layout();
    const OrderHeader& h = context.order.header;
    // The first two texts come ready from newOrderScreen; truck and stop are taken straight from
    // the held header.
    layout.captions.insert(QStringLiteral("Label1_3"), shown.salesmanLine);
    layout.captions.insert(QStringLiteral("Label1_6"), shown.orderTypeText);
    layout.captions.insert(QStringLiteral("CLabel_5"), value::toText(common::blankIfEmpty(h.C_Truck)));
    layout.captions.insert(QStringLiteral("CLabel_6"), QString::number(h.C_Stop));
}

} // namespace

// No answer and 0 are different cases: an empty optional ends the command, 0 opens the header, and
// a number such as 7 is looked up as a line.
void changeLine(frmOrderEntry& screen)
{
    const auto lineRef = askLine(screen, "Line Number To Change:");
    if (!lineRef) return;
    if (*lineRef == 0) {
        changeHeader(screen);
        return;
    }
    Session& session = screen.session();
    OrderContext& context = screen.context();
    db::Database& db = session.mainDb();
    // Looked up before the dialog, so a wrong number is reported without opening it, and the
    // dialog's input is prepared from the line found.
    const auto line = findViewLine(db, context, *lineRef);
    if (!line) {
        lineNotFound(screen);
        return;
    }
    const ChangeLineInput input = prepareChangeLine(*line, context, screen.config(), session.settings);
    if (const auto changes = OrderChangeLine::ask(session.interaction(), input, &screen)) {
        // The save goes by line number, not by the copy read above. The detail is refreshed
        // whether or not it succeeds, so the screen is brought up to date after a failed save too.
        if (!saveLineChange(db, context, session.settings, *lineRef, *changes)) lineNotFound(screen);
        screen.refreshDetail();
    }
    // Reached after a cancelled dialog as well; only the refresh depends on accepted changes.
    emit screen.changed();
}

// Unlike changeLine, a refusal in the dialog ends the command with neither refresh nor signal. The
// number 0 has no special meaning here and goes through the ordinary lookup.
void deleteLine(frmOrderEntry& screen)
{
    const auto lineRef = askLine(screen, "Line Number To Delete:");
    if (!lineRef) return;
    Session& session = screen.session();
    OrderContext& context = screen.context();
    db::Database& db = session.mainDb();
    const auto line = findViewLine(db, context, *lineRef);
    if (!line) {
        lineNotFound(screen);
        return;
    }
    if (!OrderDeleteLine::ask(session.interaction(), deleteLineInput(*line), QString(), &screen)) return;
    // A false result brings the not-found message but does not end the command: the refresh and
    // the signal still follow.
    if (!deleteOrderLine(db, context, session.settings, *lineRef)) lineNotFound(screen);
    screen.refreshDetail();
    emit screen.changed();
}

// Turns the line found into display text and writes nothing back, so it needs no refresh and no
// signal.
void lineDetail(frmOrderEntry& screen)
{
    const auto lineRef = askLine(screen, "Line Number To Display:");
    if (!lineRef) return;
    Session& session = screen.session();
    const auto line = findViewLine(session.mainDb(), screen.context(), *lineRef);
    if (!line) {
        lineNotFound(screen);
        return;
    }
    orderDisplayLine::showLines(session.interaction(), lineDetailLines(*line));
}

// Needs no line number. The screen is cleared only on the outcome Deleted; with any other outcome
// the order stays on it.
void deleteThisOrder(frmOrderEntry& screen)
{
    Session& session = screen.session();
    if (deleteOrder(session.mainDb(), session.interaction(), session.settings, screen.context()) ==
        OrderDeletion::Deleted)
        screen.clearOrderScreen();
}

void openStockPromotion(frmOrderEntry& screen)
{
    const auto lineRef = askLine(screen, "Line Number For Open Stock Promotion:");
    if (!lineRef) return;
    Session& session = screen.session();
    db::Database& db = session.mainDb();
    // Only the line's existence matters here, so the result is not kept. The test comes before the
    // promotions are read and the dialog is opened.
    if (!findViewLine(db, screen.context(), *lineRef)) {
        lineNotFound(screen);
        return;
    }
    const auto choice = OpenPromo::ask(session, {openPromotionRows(db)}, &screen);
    if (!choice) return;
    // Both the promotion's number and its Promotion value are handed on with the line number.
    if (!setLineOpenPromotion(db, screen.context(), *lineRef, choice->Promo_Number, choice->Promotion))
        lineNotFound(screen);
    screen.refreshDetail();
    emit screen.changed();
}

// The functions already take the screen as their only argument, so they are stored directly
// without a lambda around them.
void addLineCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuOpenPromo"), openStockPromotion);
    commands.insert(QStringLiteral("mnuChangeLine"), changeLine);
    commands.insert(QStringLiteral("mnuDeleteLine"), deleteLine);
    commands.insert(QStringLiteral("mnuDelete"), deleteThisOrder);
    commands.insert(QStringLiteral("mnuLineDetail"), lineDetail);
}

} // namespace kx::orderscreen
