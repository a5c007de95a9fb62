/*
 * Builds the query behind the order's line list, reads the list, and takes a price typed into it.
 * setOrderDetail leaves the SQL text in the context's display state, and refreshDetail runs that
 * text for whichever order is current at that moment. A typed price goes through gridPrice first
 * and then to storeLinePrice, and the list shows it after the next refreshDetail.
 */
#include "orders/order_lines.h"

#include "common/money.h"
#include "orders/order_context.h"
#include "orders/order_line.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <QStringList>
#include <cmath>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// The excise taxes a line's price holds: cigarette tax, the five other taxes and the other-tobacco
// tax, each by state, county and city.
QString otherTaxesSum()
{
    // Collects 21 columns: 3 cigarette taxes, 15 other taxes and 3 other-tobacco amounts. The
    // number is padded to two digits, so tax 1 gives Other_Tax01_State.
    QStringList fields;
    for (const char* level : {"State", "County", "City"})
        fields << QStringLiteral("Cigarette_Tax_%1").arg(QLatin1String(level));
    for (int tax = 1; tax <= 5; ++tax)
        for (const char* level : {"State", "County", "City"})
            fields << QStringLiteral("Other_Tax%1_%2").arg(tax, 2, 10, QLatin1Char('0')).arg(QLatin1String(level));
    for (const char* level : {"State", "County", "City"})
        fields << QStringLiteral("OTP_Amount_%1").arg(QLatin1String(level));
    // The parentheses matter: in Price - %1 they make the whole sum come off, not just its first
    // column. A price of 60.00 with taxes of 12.50 gives 47.50.
    return QLatin1Char('(') + fields.join(QLatin1Char('+')) + QLatin1Char(')');
}

} // namespace

void setOrderDetail(OrderContext& context, const Settings& s, LineView view, bool sortByLine)
{
    // Standard SQL names no alias inside its own select list, so the price without taxes repeats the sum.
    const QString taxes = otherTaxesSum();
    QString sql = QStringLiteral("SELECT *, %1 AS otherTaxes, (Price - %1) AS PriceNoTax, "
                                 "Quantity_Shipped * Price AS Expr1 FROM Order_Detail WHERE Order_Number = :order")
                      .arg(taxes);
    if (view != LineView::All) {
        const bool confirmed = view == LineView::Confirmed;
        // Confirmation mode takes precedence over the mark: a line with 10 ordered and 8 shipped
        // is then unconfirmed, whatever its Confirmed field says.
        if (context.order.ORDER_CONFIRMATION_MODE)
            sql += confirmed ? QStringLiteral(" AND (Quantity_Shipped = Quantity_Ordered) ")
                             : QStringLiteral(" AND (Quantity_Shipped <> Quantity_Ordered) ");
        else if (!s.ePickPath.isEmpty())
            sql += confirmed ? QStringLiteral(" AND (Confirmed <> 0) ") : QStringLiteral(" AND (Confirmed = 0) ");
    }
    sql += sortByLine ? QStringLiteral(" ORDER BY Line_Number") : QStringLiteral(" ORDER BY Sales_Category, Description");
    context.display.OrderDetail_SQL = sql;
    context.display.sortByLine = sortByLine;
}

std::vector<db::Row> refreshDetail(db::Database& db, const OrderContext& context)
{
    // No query exists until setOrderDetail has run for this context, so the list is empty before
    // that.
    if (context.display.OrderDetail_SQL.isEmpty()) return {};
    return db.rows(context.display.OrderDetail_SQL, {{QStringLiteral(":order"), context.order.currentOrder}});
}

std::optional<Currency> gridPrice(Interaction& ui, const QString& typed)
{
    const auto number = value::toNumber(typed);
    if (!number) {
        ui.message(QStringLiteral("Non-numeric Entry."), QStringLiteral("Invalid Entry"), Buttons::Ok);
        return std::nullopt;
    }
    // Tested on the size without its sign, so a negative price is accepted within the same limit.
    // The test comes before rounding and conversion, so a number too large never reaches Currency.
    if (std::fabs(*number) > kLargestLinePrice) {
        ui.message(priceTooLarge(), QStringLiteral("Invalid Entry"), Buttons::Ok);
        return std::nullopt;
    }
    return Currency::fromNumber(common::roundCents(*number));
}

void storeLinePrice(db::Database& db, std::int32_t order, std::int32_t line, Currency price)
{
    // Order and line number together pick the row, and Price is the one column written. PriceNoTax
    // and Expr1 need no update, since the query works them out from Price at each read.
    db.update(QStringLiteral("Order_Detail"),
              db::Row{{QStringLiteral("Order_Number"), order}, {QStringLiteral("Line_Number"), line}},
              db::Row{{QStringLiteral("Price"), price.toDouble()}});
}

} // namespace kx::orders
