/*
 * Finds what a customer last paid for an item, prepares the prompt's texts and turns the typed
 * answer into a price. The stage only joins the lookup to the screen's ask callback; the text and
 * answer functions are separate helpers that it does not call itself.
 */
#include "orders/line/price_prompt.h"

#include "common/money.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

// Only the first row is taken, so the descending date order is what makes it the latest; without
// any row the result is empty.
std::optional<LastPrice> lastPrice(db::Database& db, std::int32_t customer, std::int32_t itemNumber)
{
    // The (C_Number, Item_Number, Invoice_Date) index gives the latest row first without a sort.
    const auto row = db.first(QStringLiteral("SELECT Price, Invoice_Number, Invoice_Date FROM Item_Tracking "
                                             "WHERE C_Number = :c AND Item_Number = :i "
                                             "ORDER BY Invoice_Date DESC"),
                              {{QStringLiteral(":c"), customer}, {QStringLiteral(":i"), itemNumber}});
    if (!row) return std::nullopt;
    return LastPrice{rv::money(*row, QStringLiteral("Price")),
                     rv::whole(*row, QStringLiteral("Invoice_Number")),
                     rv::date(*row, QStringLiteral("Invoice_Date"))};
}

PricePromptTexts pricePromptTexts(const PricePromptInput& in)
{
    PricePromptTexts t;
    t.price = value::formatNumber(in.wsPrice, QStringLiteral(".00"));
    // Returning here leaves the invoice text empty and the last price disabled.
    if (!in.last) {
        t.lastPrice = QStringLiteral("N/A");
        return t;
    }
    t.lastPrice = value::formatNumber(in.last->price, QStringLiteral(".00"));
    t.invoice = QStringLiteral("Invoice:  ") + QString::number(in.last->invoiceNumber) +
                QStringLiteral("   ") + value::formatDate(in.last->invoiceDate, QStringLiteral("mm-dd-yyyy"));
    t.useLastEnabled = true;
    return t;
}

// Callers must tell an empty result (refused text) from 0, which is a valid answer. For example,
// 2.346 comes back as 2.35.
std::optional<double> pricePromptAnswer(const QString& typed, Interaction& ui)
{
    const auto number = value::toNumber(QVariant(typed));
    if (!number) {
        ui.message(QStringLiteral("Invalid Price"), QStringLiteral("Non-Numeric Entry"), Buttons::Ok);
        return std::nullopt;
    }
    return common::roundCents(*number);
}

std::function<double(const LineBuild&, const OrderContext&)>
pricePromptStage(db::Database& db, std::function<bool()> on, PricePromptAsk ask)
{
    return
        [&db, on = std::move(on), ask = std::move(ask)](const LineBuild& build, const OrderContext& context) {
            // The option is asked again for each line, so switching it takes effect at the next
            // one. When it is off, or a callback is empty, 0 is returned before the database is
            // read.
            if (!on || !on() || !ask) return 0.0;
            PricePromptInput in;
            in.wsPrice = context.lineDraft.wsPrice;
            in.last = lastPrice(db, context.order.currentCustomer,
                                rv::whole(build.item, QStringLiteral("Item_Number")));
            return ask(in);
        };
}

} // namespace kx::orders
