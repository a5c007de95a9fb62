/*
 * Turns a stored order back into the one being worked on, and supplies the data of the dialog that
 * picks it. The rows of recallList go to recallDetails and findTypedOrder, confirmRecall settles
 * what happens to the shipped quantities, and recallOrderSetup does the recall proper. That one
 * sends a single OrderContext and a single RecallOutcome through recallSteps, where later steps
 * rely on what earlier ones left on the context: the held header, the customer, the invoice
 * decision, then labels, pricing and lines. Failures travel as exceptions to recallOrderSetup,
 * which tells the user, clears the context and returns a blank outcome.
 */
#include "orderscreen/order_recall.h"

#include "common/text.h"
#include "orders/new_order_rules.h"
#include "orders/order_balance.h"
#include "orders/order_context.h"
#include "orders/order_pricing.h"
#include "orders/order_repository.h"
#include "orders/order_screen_flow.h"
#include "orders/receivable_guard.h"
#include "picking/epick_files.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "pricing/customer_pricing.h"
#include "session/settings.h"

#include <QDir>
#include <QRegularExpression>

namespace kx::orderscreen
{

using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// Thrown for a header that cannot be loaded and for a customer that cannot be had. tellFailure
// prints a description just for a locked record, so for these two the user sees the error number
// and not this text.
QString noCurrentRecord()
{
    return QStringLiteral("No current record.");
}

// Under "BAR" and "SEL" the price-basis label names the order's price basis.
std::optional<QString> recalledPricingBasis(const QString& pricingOption, const OrderHeader& h)
{
    // The list price levels win over the cash flag: level 3 with CashFlag set still reads "LIST
    // PRICE 3". The flag decides for the remaining levels.
    if (pricingOption == QLatin1String("BAR")) {
        if (h.OtherPricingLevel == 3) return QStringLiteral("LIST PRICE 3");
        if (h.OtherPricingLevel == 4) return QStringLiteral("LIST PRICE 4");
        return h.CashFlag ? QStringLiteral("Cash Price") : QStringLiteral("Del'd Price");
    }
    // The same field is read differently here and CashFlag plays no part: level 1 is delivered, 2
    // is cash, and any other value, 0 included, gives "C Pricing".
    if (pricingOption == QLatin1String("SEL")) {
        if (h.OtherPricingLevel == 2) return QStringLiteral("Cash / Pickup");
        if (h.OtherPricingLevel == 1) return QStringLiteral("Del'd Price");
        return QStringLiteral("C Pricing");
    }
    // Other options have no text, and recallSteps stores that empty value over whatever
    // newOrderScreen put in pricingBasis.
    return std::nullopt;
}

// Only the restricting levels (above 99) bar anything at a recall; the new-order dialog gave the
// warnings already.
void recallLicenceRestrictions(Interaction& ui, const Settings& s, const db::Row& customer,
                               const QDate& invoiceDate, CustomerContext& cc)
{
    // The expiry is measured against the order's invoice date, not today's, so a licence that has
    // lapsed since can still cover an order dated earlier.
    if (s.cigLicenseCheck > 99 &&
        licenceExpired(customer.value(QStringLiteral("ExpDate_CigtTax")), invoiceDate)) {
        ui.message(QStringLiteral("CIGT License is past expiration date. Sales of Cigarettes Not Allowed."),
                   QStringLiteral("CIGT Tax License Expired"), Buttons::Ok);
        // The message by itself stops nothing; the category left on the customer context is what
        // carries the bar beyond this function.
        cc.cigLicenseCat = 1;
    }
    if (s.otherLicenseCheck > 99) {
        // One setting holds two things: being above 99 makes it restricting, and its last two
        // digits name the barred category. A setting of 112 bars category 12.
        const std::int32_t category = s.otherLicenseCheck % 100;
        if (licenceExpired(customer.value(QStringLiteral("ExpDate_OtherTax")), invoiceDate)) {
            ui.message(QStringLiteral("'Other' License is past expiration date - Sales of Category ") +
                           QString::number(category) + QStringLiteral(" items not allowed."),
                       QStringLiteral("Liquor/Other Tax License Expired"), Buttons::Ok);
            cc.otherLicenseCat = category;
        }
    }
}

// The minimum-price basis the new order stored in UPS_Reference: -1 when it holds none.
std::int32_t unfairOptionsOf(const OrderHeader& h)
{
    // The prefix is seven characters long and the basis is the field's last character alone, so
    // "UNFAIR=2" gives 2 and a basis of two digits would not fit. The -1 keeps "none stored" apart
    // from a stored 0.
    if (h.UPS_Reference.left(7) != QLatin1String("UNFAIR=")) return -1;
    return value::toLong(QVariant(h.UPS_Reference.right(1)));
}

// Builds the switches front to back, and a name may occur twice: mnuDelete can be added as true by
// the user's rights and again as false by the security level. The pairs must therefore be applied
// in order, so that the later one wins. Deleting an invoiced order also needs allowDeleteInvoiced,
// on top of the right to delete.
std::vector<std::pair<QString, bool>> recallCommands(const Settings& s, const OrderRights& r, bool editable,
                                                     std::int32_t invoiceAtRecall)
{
    std::vector<std::pair<QString, bool>> out;
    const auto set = [&](const char* name, bool on) { out.emplace_back(QString::fromLatin1(name), on); };
    // These are enabled for a read-only order as well; editable is not asked.
    for (const char* always : {"mnuInvoice", "Command8", "mnuCreateX", "mnuOrderInfo", "mnuPick", "mnuSubT",
                               "Command4", "Command6"})
        set(always, true);
    set("mnuOLabels", !s.orderLabelReport.isEmpty());
    set("mnuProdLabels", !s.productLabelReport.isEmpty());
    set("mnuRMA", s.rmaEnabled);
    set("mnuChangeLine", editable && r.allowChangeLine);
    set("mnuOpenPromo", editable && r.allowChangeLine);
    set("mnuPay", editable && r.allowPayments);
    set("mnuDeleteLine", editable && r.allowDeleteLine);
    set("mnuDelete", editable && r.allowOrderDelete && (invoiceAtRecall == 0 || s.allowDeleteInvoiced));
    // The entries are named even when the answer is false, because an entry left out would keep
    // the state an earlier order gave it.
    for (const char* name : {"mnuLineDetail", "mnuOrderMessage", "mnuSort", "mnuCustInfo", "mnuQuick",
                             "mnuFkey", "mnuSectionLabelsCO"})
        set(name, editable);
    // The number is padded to two digits to match the menu's names: 1 gives "mnu01" and 10 gives
    // "mnu10".
    for (int i = 1; i <= 10; ++i)
        out.emplace_back(QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')), editable);
    // The view entries are switched off here but not on: for an editable order they are left out
    // and keep their state.
    if (!editable)
        for (const char* view : {"mnuViewAll", "mnuViewC", "mnuViewU"})
            set(view, false);
    if (editable && !s.cipherConfirmPath.isEmpty()) set("mnuReceiveConfirm", true);

    // The lowest user levels may look at an invoiced order but not change it.
    if (invoiceAtRecall != 0 && s.securityOn && s.signedOnSecurityLevel < -1.5) {
        // These come after the pairs built from the user's rights and so override them. The limit
        // of -1.5 catches level -2 and lets -1 through.
        for (const char* off : {"mnuDelete", "mnuChangeLine", "mnuPay", "mnuLineDetail", "mnuDeleteLine"})
            set(off, false);
        set("mnuOpenPromo", false);
    } else if (s.restrictOrderMenus != 0) {
        set("mnuDelete", false);
    }
    return out;
}

// The customer's message at a recall: the general message and two carriage returns before the memo.
std::optional<QString> recallCustomerMessage(const QString& MAIN_MESSAGE, const db::Row& customer)
{
    // An empty general message is passed so that the memo comes back alone and the two can be
    // joined below. Without a message from the customer there is none at all, even when
    // MAIN_MESSAGE holds text.
    const auto memo = customerMessage(QString(), customer);
    if (!memo) return std::nullopt;
    return (MAIN_MESSAGE.isEmpty() ? QString() : MAIN_MESSAGE + QStringLiteral("\r\r")) + *memo;
}

void tellFailure(RecallEnvironment& env, const Error& e)
{
    // The beep is optional. Calling an empty std::function throws, and as this runs inside a catch
    // block of recallOrderSetup, that exception would escape it.
    if (env.beep) env.beep();
    if (e.number() == err::RecordLocked)
        env.ui.message(e.description(), QStringLiteral("Order Record Locked"), Buttons::Ok);
    else
        env.ui.message(QStringLiteral("Undefined Error: %1").arg(e.number()),
                       QStringLiteral("Order Recall Error"), Buttons::Ok);
}

// Expects order.currentOrder to name the order. out.end stays at its default, Ended, until the
// last line, so neither an early return nor an exception can pass for a recalled order.
void recallSteps(RecallEnvironment& env, OrderContext& context, RecallOutcome& out)
{
    db::Database& db = env.db;
    const Settings& s = env.s;
    OrderState& o = context.order;

    // The header is held first, so what is read is what this workstation now owns.
    holdOrder(db, context);
    const auto header = OrderRepository(db).load(o.currentOrder);
    if (!header) throw Error(err::NoCurrentRecord, noCurrentRecord());
    o.header = *header;
    o.recallMode = true;
    // A customer that is missing has been told about; the recall cannot show the order without it.
    if (!getCust(db, env.ui, s, context)) throw Error(err::NoCurrentRecord, noCurrentRecord());
    // This refers to the customer on the context and is read again for the message near the end,
    // so the context must not be cleared in between. The Ended branch clears it and returns at
    // once.
    const db::Row& customer = *context.customer();
    recallLicenceRestrictions(env.ui, s, customer, o.invoiceDate, context.customerContext);

    o.invoiceChanges = false;
    o.invoiceReopened = false;
    // Copied because invoicedOrderBranch may change the context it is given. The commands below
    // are judged by the invoice number as it stood at the recall.
    const std::int32_t invoiceAtRecall = o.header.Invoice_Number;
    o.hasBeenInvoiced = false;
    // An order never invoiced may be changed; an invoiced one as its invoice allows.
    bool editable = true;
    ReopenEnvironment reopen{db, env.ui, s, env.pricingOption, env.today, env.removeEInvoice};
    if (invoiceAtRecall != 0) {
        const InvoicedOrderOutcome invoiced = invoicedOrderBranch(reopen, context, invoiceAtRecall);
        // No exception is thrown on this path, so the catch blocks of recallOrderSetup do not run
        // and the context has to be cleared here.
        if (invoiced.end == InvoicedOrderOutcome::Ended) {
            context.clear();
            out.end = RecallOutcome::Ended;
            return;
        }
        o.invoiceReopened = invoiced.end == InvoicedOrderOutcome::Reopened;
        // Only ReadOnly blocks changes, so a reopened invoice leaves the order editable.
        editable = invoiced.end != InvoicedOrderOutcome::ReadOnly;
        out.cashInvoice = invoiced.cashInvoice;
        out.noChangesPanel = invoiced.noChangesPanel;
        out.labels.CLabel[10] = invoiced.invoiceDateText;
    } else {
        clearLeftOverInvoices(reopen, context);
    }

    // Goes onto the context before newOrderScreen, which builds its labels from that context.
    context.customerContext.unfairOptions = unfairOptionsOf(o.header);
    // newOrderScreen returns a whole new set of labels, which would wipe the invoice date text
    // stored above. It is kept aside and put back. For an order without invoice this restores the
    // slot's initial value.
    const std::optional<QString> label10 = out.labels.CLabel[10];
    out.labels = newOrderScreen(context, env.pricingOption, s);
    out.labels.CLabel[10] = label10;
    out.labels.pricingBasis = recalledPricingBasis(env.pricingOption, o.header);
    out.picklistPrinted = o.header.Picklist_Printed;
    out.commands = recallCommands(s, context.rights, editable, invoiceAtRecall);

    getCustPricing(db, s, context);
    getCustAuthorized(db, s, context);
    // View and sort order go onto the context first, since refreshDetail is given nothing but the
    // database and the context.
    setOrderDetail(context, s, env.view, env.sortByLine);
    const std::vector<db::Row> lines = refreshDetail(db, context);
    o.lastLine = lines.empty() ? 0 : rowValue::whole(lines.back(), QStringLiteral("Line_Number"));
    // This total is a count of pieces, not money, although it is held as Currency.
    context.totals.runningTotal = Currency::fromNumber(getPieces(db, o.currentOrder, s.changeLineQtyMode));

    out.customerMessage = recallCustomerMessage(env.MAIN_MESSAGE, customer);
    // The balance is worked out only when a setting calls for it; the credit limit counts just
    // when the check also happens on tender. The customer window needs its own setting and a
    // balance other than zero, so a credit balance opens it too.
    if (s.showCustomerInfoOnNewOrder || s.balanceOnNewOrder ||
        (s.creditLimitCheck != 0 && s.creditCheckOnTender)) {
        const Currency balance = getReceivableBalanceToPrint(db, context, env.today).myTotalBalance;
        out.balanceComputed = true;
        out.showCustomerInfo = s.showCustomerInfoOnNewOrder && balance != Currency();
    }
    o.currentOrderType = o.header.Order_Type;
    context.lineDraft.itemSelect = false;
    out.end = editable ? RecallOutcome::Editable : RecallOutcome::ReadOnly;
}

} // namespace

// The join is an inner one, so an order whose customer number has no Customer row does not appear
// in the list.
std::vector<RecallListRow> recallList(db::Database& db, bool nonInvoicedOnly, bool sortByOrder)
{
    QString sql = QStringLiteral(
        "SELECT Order_Header.Order_Number, Order_Header.C_Number, Order_Header.S_Number, "
        "Order_Header.S_Name, "
        "Order_Header.Order_Date, Order_Header.Invoice_Number, Order_Header.Order_Type, Customer.C_Name "
        "FROM Order_Header INNER JOIN Customer ON Order_Header.C_Number = Customer.C_Number");
    if (nonInvoicedOnly) sql += QStringLiteral(" WHERE Order_Header.Invoice_Number = 0");
    sql += sortByOrder ? QStringLiteral(" ORDER BY Order_Header.Order_Number")
                       : QStringLiteral(" ORDER BY Customer.C_Name, Order_Header.Order_Number");
    std::vector<RecallListRow> out;
    for (const db::Row& r : db.rows(sql)) {
        RecallListRow row;
        row.Order_Number = rowValue::whole(r, QStringLiteral("Order_Number"));
        row.C_Number = rowValue::whole(r, QStringLiteral("C_Number"));
        row.S_Number = rowValue::whole(r, QStringLiteral("S_Number"));
        row.S_Name = rowValue::text(r, QStringLiteral("S_Name"));
        row.Order_Date = rowValue::date(r, QStringLiteral("Order_Date"));
        row.Invoice_Number = rowValue::whole(r, QStringLiteral("Invoice_Number"));
        row.Order_Type = rowValue::whole(r, QStringLiteral("Order_Type"));
        // The blank after the name is added either way, so an order without invoice reads "1042 :
        // CORNER MARKET " with a trailing space.
        row.text = QString::number(row.Order_Number) + QStringLiteral(" : ") +
                   rowValue::text(r, QStringLiteral("C_Name")) + QLatin1Char(' ') +
                   (row.Invoice_Number == 0 ? QString() : QStringLiteral("*"));
        out.push_back(std::move(row));
    }
    return out;
}

RecallDetails recallDetails(db::Database& db, const RecallListRow& row)
{
    RecallDetails d;
    d.orderNumber = QString::number(row.Order_Number);
    d.customerNumber = QString::number(row.C_Number);
    d.salesman = QString::number(row.S_Number) + QStringLiteral(" - ") + row.S_Name;
    if (row.Order_Type >= RegularOrder && row.Order_Type <= DirectShip)
        d.orderType = orderTypeText(row.Order_Type);
    // The pattern belongs to value::formatDate. QDate::toString writes months as MM, so the two
    // kinds of pattern cannot be exchanged.
    d.orderDate = value::formatDate(row.Order_Date, QStringLiteral("mm/dd/yyyy"));
    // Without an invoice the three invoice fields stay empty. "N/A" below is for an order that
    // carries an invoice number for which no open invoice is found; the number itself is still
    // shown.
    if (row.Invoice_Number == 0) return d;
    d.invoiceNumber = QString::number(row.Invoice_Number);
    if (const auto invoice = findOpenInvoice(db, row.Invoice_Number)) {
        d.invoiceDate = value::formatDate(invoice->Invoice_Date, QStringLiteral("mm/dd/yyyy"));
        d.invoiceAmount = value::formatNumber(invoice->Invoice_Total, QStringLiteral("$.00"));
    } else {
        d.invoiceDate = QStringLiteral("N/A");
        d.invoiceAmount = QStringLiteral("N/A");
    }
    return d;
}

// Returns a position in rows, valid as long as that list is not rebuilt. It searches the given
// rows and not the table, so an invoiced order is "not found" when the list was limited to orders
// without invoice.
std::optional<std::size_t> findTypedOrder(Interaction& ui, const std::vector<RecallListRow>& rows,
                                          const QString& typed)
{
    if (!value::isNumeric(typed)) {
        ui.message(QStringLiteral("Non-Numeric Order Number Was Entered"), QStringLiteral("Invalid Number"),
                   Buttons::Ok);
        return std::nullopt;
    }
    // With the rounding, "1042.6" looks for order 1043.
    const std::int32_t order = value::toLong(QVariant(typed));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Order_Number == order) return i;
    ui.message(QStringLiteral("Order Number Not Found"), QStringLiteral("Invalid Order Number"), Buttons::Ok);
    return std::nullopt;
}

QStringList ePickReturnFiles(const QString& ePickPath, std::int32_t order, const QDate& orderDate)
{
    return picking::ePickOrderFiles(ePickPath, order, orderDate, QStringLiteral("RTN"));
}

// The position of a text is the value of its ConfirmationMode, from ZeroUnconfirmed at 0 to
// NoAction at 3. Reordering one without the other would attach a question to the wrong choice.
QStringList confirmationModeTexts()
{
    return {QStringLiteral("Set QTY Shipped to Zero - UNCONFIRMED ITEMS"),
            QStringLiteral("Set QTY Shipped to Zero - ALL ITEMS"),
            QStringLiteral("Reset Quantity Shipped = Ordered"), QStringLiteral("Continue with no action")};
}

// Sets the flag first and withdraws it on a No. The mode stays as chosen: after a No to ZeroAll it
// still says ZeroAll with both flags false, so it is the flags that tell what to do.
RecallConfirmation confirmRecall(Interaction& ui, ConfirmationMode mode)
{
    RecallConfirmation c;
    c.mode = mode;
    c.zero = mode == ConfirmationMode::ZeroUnconfirmed || mode == ConfirmationMode::ZeroAll;
    c.reset = mode == ConfirmationMode::ResetShipped;
    QString question;
    switch (mode) {
    case ConfirmationMode::ZeroUnconfirmed:
        question =
            QStringLiteral("This will set Quantity Shipped = 0 for UNCONFIRMED items. OK to proceed ?");
        break;
    case ConfirmationMode::ZeroAll:
        question = QStringLiteral("This will set Quantity Shipped = 0 for ALL items. OK to proceed ?");
        break;
    case ConfirmationMode::ResetShipped:
        question = QStringLiteral(
            "This will reset Quantity Shipped = Quantity Ordered for all items. OK to proceed ?");
        break;
    // None and NoAction change no quantities, so nothing is asked.
    default:
        return c;
    }
    if (ui.message(question, QStringLiteral("ORDER CONFIRMATION"), Buttons::YesNo, Icon::None, Answer::No) ==
        Answer::No) {
        c.zero = false;
        c.reset = false;
    }
    return c;
}

RecallOutcome recallOrderSetup(RecallEnvironment& env, OrderContext& context)
{
    RecallOutcome out;
    context.order.noEdit = false;
    try {
        recallSteps(env, context, out);
    } catch (const Error& e) {
        tellFailure(env, e);
        context.clear();
        // Labels and commands may already be partly filled in; a fresh outcome keeps them from the
        // screen and reports Ended.
        out = RecallOutcome{};
    } catch (const std::exception& e) {
        // A standard exception has no error number of its own, so it is told under the general
        // database one.
        tellFailure(env, Error(err::DatabaseGeneric, QString::fromLocal8Bit(e.what())));
        context.clear();
        out = RecallOutcome{};
    }
    return out;
}

} // namespace kx::orderscreen
