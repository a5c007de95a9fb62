/*
 * Holds the checks and look-ups a screen runs around an order: whether a changed invoice blocks
 * leaving, whether a name search finds a customer, and which message and information step a new
 * order gets. The results meet in OrderContext: verifyCustomers records its outcome in
 * order.noCustomerMatch, and getCust turns order.currentCustomer into the loaded customer row and
 * its tax sets. currentCustomer must therefore be set before getCust runs.
 */
#include "orders/order_screen_flow.h"

#include "common/prompts.h"
#include "orders/order_context.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/settings.h"
#include "taxes/customer_tax_sets.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

bool mustReprintBeforeLeaving(const OrderContext& context)
{
    const OrderState& o = context.order;
    // The -1 keeps a reopened invoice from reading as no invoice: with Invoice_Number 0 it still
    // gives a non-zero number and can require the reprint.
    const std::int32_t shown = o.invoiceReopened ? -1 : o.header.Invoice_Number;
    return o.recallMode && o.invoiceChanges && o.currentOrder != 0 && shown != 0;
}

void changedInvoice(Interaction& ui)
{
    ui.message(QStringLiteral("Changes have been made to the current invoice.\r"
                              "You must re-print the invoice before proceeding."),
               QStringLiteral("Invoice: Changes Made"), Buttons::Ok);
}

bool stopForChangedInvoice(Interaction& ui, const OrderContext& context)
{
    if (!mustReprintBeforeLeaving(context)) return false;
    changedInvoice(ui);
    return true;
}

void verifyCustomers(db::Database& db, Interaction& ui, OrderContext& context, const QString& alphaPattern)
{
    // Cleared first, as the early return on a match leaves the flag untouched and an older true
    // would remain.
    context.order.noCustomerMatch = false;
    const QString name = common::alphaEntryFromPattern(alphaPattern);
    // A Null C_Inactive counts as active.
    QString sql = QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE COALESCE(C_Inactive, 0) = 0");
    db::Params params;
    if (!name.isEmpty() && name != QLatin1String("*")) {
        // The beginning compared as text, so no character of the name acts as a wildcard.
        sql += QStringLiteral(" AND UPPER(SUBSTR(C_Name, 1, :n)) = UPPER(:p)");
        params = {{QStringLiteral(":n"), static_cast<int>(name.size())}, {QStringLiteral(":p"), name}};
    }
    if (db.first(sql, params)) return;
    context.order.noCustomerMatch = true;
    ui.message(QStringLiteral("No customers were found matching your criteria"), QStringLiteral("New Order"),
               Buttons::Ok);
}

std::optional<QString> customerMessage(const QString& MAIN_MESSAGE, const db::Row& customer)
{
    const QString memo = rowValue::text(customer, QStringLiteral("C_Memo")).trimmed();
    const bool marked = memo.left(4).toUpper() == QLatin1String("MSG:");
    if (!marked && rowValue::text(customer, QStringLiteral("C_Status")).toUpper() != QLatin1String("MSG"))
        return std::nullopt;
    // With MAIN_MESSAGE "Hi" and the memo "msg:Call first~internal", the result is "Hi", two line
    // breaks and "Call first". A customer with status "MSG" and an empty memo still gets a text,
    // not nullopt.
    QString text = MAIN_MESSAGE.isEmpty() ? QString() : MAIN_MESSAGE + QStringLiteral("\r\n\r\n");
    QString shown = marked ? memo.mid(4) : memo;
    if (const auto tilde = shown.indexOf(QLatin1Char('~')); tilde >= 0) shown.truncate(tilde);
    return text + shown;
}

CustomerInfoStep customerInfoStep(const Settings& s)
{
    // The first setting that is on decides, so Show outranks ShowOnBalance, and that outranks
    // BalanceOnly.
    if (s.customerInfoOnNewOrder) return CustomerInfoStep::Show;
    if (s.showCustomerInfoOnNewOrder) return CustomerInfoStep::ShowOnBalance;
    if (s.balanceOnNewOrder) return CustomerInfoStep::BalanceOnly;
    return CustomerInfoStep::None;
}

bool getCust(db::Database& db, Interaction& ui, const Settings& s, OrderContext& context)
{
    const std::int32_t number = context.order.currentCustomer;
    auto row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"), {{QStringLiteral(":c"), number}});
    if (!row) {
        ui.message(QStringLiteral("FATAL ERROR - Customer %1 Not Found.").arg(number),
                   QStringLiteral("Invalid Customer Number"), Buttons::Ok);
        return false;
    }
    // Stored before the tax sets are loaded, because the loader is handed this row from the
    // context.
    context.customerContext.row = std::move(row);
    loadCustomerTaxSets(db, s, context.customerContext.row, context.customerContext.taxSets);
    return true;
}

} // namespace kx::orders
