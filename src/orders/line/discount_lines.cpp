/*
 * Prices lines for discount items from what the order already holds. The stage turns the item's
 * section into a selection text, sums the matching order lines with it, and checks the result for
 * a refusal before it touches the line. Only then does it set the price, turn some codes into
 * credits and flag the line as a discount. The sums are read from Order_Detail, so they cover the
 * lines stored there when the stage runs.
 */
#include "orders/line/discount_lines.h"

#include "common/money.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

bool isDiscountItem(std::int32_t vendorItemNumber)
{
    return vendorItemNumber >= 70 && vendorItemNumber <= 73;
}

std::optional<QString> discountSelection(const QString& section, const QString& brandFamily)
{
    // The padding gives short sections a defined third and fourth place. "pc 12" gives code "PC"
    // and rest "12", so "PC=12"; a bare "PC" leaves a blank rest, which is not numeric, and
    // selects nothing.
    const QString padded = section.trimmed().leftJustified(4, QLatin1Char(' '));
    const QString code = padded.left(2).toUpper();
    const QString rest = padded.mid(3);
    bool numeric = false;
    rest.trimmed().toDouble(&numeric);
    if ((code == QLatin1String("PC") || code == QLatin1String("SC")) && numeric)
        return code + QLatin1Char('=') + rest.trimmed();
    if (code == QLatin1String("BR")) return QStringLiteral("BR=") + brandFamily.trimmed();
    return std::nullopt;
}

SpecialTotals getRunningTotalSpecial(db::Database& db, std::int32_t orderNumber, const QString& strSelect,
                                     std::int32_t discountItem)
{
    // Splits the text discountSelection makes: "SC=3" gives kind "SC" and number 3. An empty text
    // gives an empty kind, which matches no line below.
    const QString kind = strSelect.left(2).toUpper();
    const QString value = strSelect.mid(3);
    const std::int32_t number = value.trimmed().toInt();
    SpecialTotals totals;
    double subtotal = 0;
    // The left join keeps order lines whose item has no Inventory row; their vendor item number
    // reads as 0, so they count as ordinary lines.
    const auto rows = db.rows(
        QStringLiteral("SELECT Order_Detail.Item_Number, Quantity_Shipped, Order_Detail.Sales_Category, "
                       "Order_Detail.Price_Class, Price, OffInvoice_Amount, Vendor_ItemNumber, Brand_Family "
                       "FROM Order_Detail LEFT JOIN Inventory ON Order_Detail.Item_Number = "
                       "Inventory.Item_Number WHERE Order_Number = :o"),
        {{QStringLiteral(":o"), orderNumber}});
    for (const db::Row& r : rows) {
        // This test must come before the skip below: the item looked for is itself a discount item
        // and would otherwise never be seen.
        if (r.value(QStringLiteral("Item_Number")).toInt() == discountItem) totals.onOrder = true;
        if (isDiscountItem(r.value(QStringLiteral("Vendor_ItemNumber")).toInt())) continue;
        const bool match =
            (kind == QLatin1String("PC") && r.value(QStringLiteral("Price_Class")).toInt() == number) ||
            (kind == QLatin1String("SC") && r.value(QStringLiteral("Sales_Category")).toInt() == number) ||
            (kind == QLatin1String("BR") &&
             r.value(QStringLiteral("Brand_Family")).toString().toUpper() == value.toUpper());
        if (!match) continue;
        const double shipped = r.value(QStringLiteral("Quantity_Shipped")).toDouble();
        totals.pieces += shipped;
        // Each line is rounded to cents before it is added. Price 10.00 less 0.50 off invoice, 3
        // shipped, adds 28.50; lines with negative shipped quantities lower both sums.
        subtotal += common::roundCents((r.value(QStringLiteral("Price")).toDouble() -
                                        r.value(QStringLiteral("OffInvoice_Amount")).toDouble()) *
                                       shipped);
    }
    totals.dollars = Currency::fromDouble(subtotal);
    return totals;
}

std::optional<QString> discountRefusal(const SpecialTotals& totals, Currency subtotal, Currency minimum,
                                       bool pieceDiscount, bool hasSelection)
{
    // Being on the order already refuses the line whatever the amounts are.
    if (totals.onOrder) return QStringLiteral("Discount Item Can Only Appear Once In An Order");
    if (!pieceDiscount && minimum != Currency()) {
        // Reaching the minimum exactly is enough: with a minimum of 100.00, 99.99 is refused and
        // 100.00 passes.
        if (subtotal < minimum)
            return QStringLiteral("Discount Valid On Amount >= ") +
                   value::formatNumber(minimum, QStringLiteral("$.00")) +
                   QStringLiteral("\r\n\r\nCurrent Order Subtotal (for discount):") +
                   value::formatNumber(subtotal, QStringLiteral("$.00"));
        return std::nullopt;
    }
    if (pieceDiscount && hasSelection && totals.pieces == 0)
        return QStringLiteral("No items were found that match criteria for this discount");
    return std::nullopt;
}

LineStage runningTotalDiscountStage(db::Database& db, Interaction& ui, const Settings& settings)
{
    return [&db, &ui, &settings](LineBuild& build, OrderContext& context) {
        const std::int32_t code = build.item.value(QStringLiteral("Vendor_ItemNumber")).toInt();
        // Other items pass through unchanged, as does every item while the setting is off.
        if (!settings.vendorItemOnLines || !isDiscountItem(code)) return;
        const double price1 = build.item.value(QStringLiteral("Price1")).toDouble();
        const Currency minimum = Currency::fromDouble(build.item.value(QStringLiteral("Price6")).toDouble());
        const std::int32_t itemNumber = build.item.value(QStringLiteral("Item_Number")).toInt();
        const bool pieces = code == 72 || code == 73;
        const auto selection = discountSelection(build.item.value(QStringLiteral("Section")).toString(),
                                                 build.item.value(QStringLiteral("Brand_Family")).toString());
        // Every discount item is looked for on the order, with or without a selection, so a whole-order
        // discount cannot be added twice.
        const SpecialTotals totals =
            getRunningTotalSpecial(db, context.order.currentOrder, selection.value_or(QString()), itemNumber);
        const Currency orderTotal = context.totals.runningTotalDollars;
        // Without a selection totals.dollars is 0, since no line matched, so the order's running
        // total stands in for it.
        const Currency subtotal = selection ? totals.dollars : orderTotal;
        if (const auto refusal = discountRefusal(totals, subtotal, minimum, pieces, selection.has_value())) {
            ui.message(*refusal, QStringLiteral("Item Discount"));
            // Ending here leaves the line's price and quantity as they were.
            build.endLine = true;
            return;
        }
        // A piece discount with a selection pays Price1 per piece: 0.25 on 40 pieces is 10.00.
        // Otherwise Price1 is a percentage: 5 on a subtotal of 200.00 is also 10.00.
        double price = 0;
        if (pieces && selection)
            price = common::roundCents(price1 * totals.pieces);
        else
            price = common::roundCents(price1 / 100 * subtotal.toDouble());
        LineDraft& d = context.lineDraft;
        d.wsPrice = Currency::fromDouble(price);
        build.line.Price = d.wsPrice;
        d.wsCost = Currency();
        // The price stays as computed and the quantity carries the sign: 1 becomes -1 in the build
        // and in both quantities of the line.
        if (code == 71 || code == 73) {
            build.quantity = -build.quantity;
            build.line.Quantity_Ordered = build.line.Quantity_Shipped = build.quantity;
        }
        // creditReturnStage reads this flag, so a discount with a negative quantity does not raise
        // the return-to-stock question.
        build.discountLine = true;
    };
}

} // namespace kx::orders
