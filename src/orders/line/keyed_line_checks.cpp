// The keyed line's checks: the limits a line's quantity and amount stay within, the confirmation of an
// order being confirmed, and a repeated item joining its line.

#include "orders/line/keyed_line.h"

#include "common/money.h"
#include "common/text.h"
#include "items/item_side_records.h"
#include "orders/item_entry.h"
#include "pricing/promotion_sources.h"

#include <cmath>

namespace kx::orders::keyed_line
{

// The same for a quantity a line will hold at a price: an entry that joins an existing line is
// held to what the line then carries.
bool LineRun::withinLineLimits(double q, Currency price)
{
    const std::optional<QString> refusal = common::lineLimitRefusal(q, price.toDouble());
    if (!refusal) return true;
    m_ui.message(*refusal, QStringLiteral("Invalid Quantity"), Buttons::Ok, Icon::Information);
    return false;
}

Answer LineRun::ask(const QString& text, const QString& title)
{
    if (m_s.soundEnabled && m_sound) m_sound();
    return m_ui.message(text, title, Buttons::YesNo, Icon::Question);
}

// The order is being confirmed: the entry counts as shipped on the item's line, or, after a
// question, becomes a new line. Nothing when the entry goes on to the next steps.
std::optional<LineResult> LineRun::confirm(bool& merge)
{
    OrderState& o = m_ctx.order;
    const std::int32_t itemNumber = m_b.priceItem.Item_Number;
    const QString message = m_b.inputs.ORDER_CONFIRMATION_MESSAGE;
    const auto shown = m_shownLine(m_ctx, itemNumber);
    if (!shown) {
        const bool fulfilled =
            m_db.first(QStringLiteral("SELECT Line_Number FROM Order_Detail WHERE Order_Number = :o "
                                      "AND Quantity_Shipped = Quantity_Ordered AND Item_Number = :i"),
                       {{QStringLiteral(":o"), o.currentOrder}, {QStringLiteral(":i"), itemNumber}})
                .has_value();
        const Answer a =
            fulfilled
                ? ask(QStringLiteral("'Ship Quantity' has been fulfilled for this item.\r\n\r\n"
                                     "Add additional item/quantity to this order ?") +
                          message,
                      QStringLiteral("ITEM PREVIOUSLY CONFIRMED"))
                : ask(QStringLiteral("Item %1 %2 not found in this order.\r\n\r\nAdd item to this order ?")
                              .arg(itemNumber)
                              .arg(m_item.text("Description")) +
                          message,
                      QStringLiteral("ITEM NOT FOUND"));
        ++o.ORDER_CONFIRMATION_WARNINGS;
        if (a != Answer::Yes) return tail(LineResult::NotAdded);
        if (!fulfilled) ++o.ORDER_CONFIRMATION_ITEMS_ADDED;
        return std::nullopt;
    }
    OrderLine line = orderLineFromRow(*shown);
    if (!mayJoinLine(line.Delivery_Code.value_or(QString()), m_b.inputs.dChar, m_b.inputs.dChar2) ||
        line.Quantity_Ordered < 0)
        merge = false;
    if (!merge) return std::nullopt;

    const double q = m_b.quantity;
    if (!withinLineLimits(q + line.Quantity_Shipped, line.Price)) return LineResult::Ended;
    if (q + line.Quantity_Shipped > line.Quantity_Ordered &&
        ask(QStringLiteral("Quantity Shipped will exceed Quantity Ordered.\r\n\r\n"
                           "Add additional quantity to this item ?"),
            QStringLiteral("SHIPPED EXCEEDS ORDERED")) != Answer::Yes)
        return LineResult::Declined;
    const bool reached = q + line.Quantity_Shipped >= line.Quantity_Ordered;
    // The addition happens in the statement, so the count of another workstation is not lost.
    m_db.execute(
        QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = COALESCE(Quantity_Shipped, 0) + :q, "
                       "Confirmed = CASE WHEN :reached <> 0 THEN -1 ELSE Confirmed END "
                       "WHERE Order_Number = :o AND Line_Number = :l"),
        {{QStringLiteral(":q"), q},
         {QStringLiteral(":reached"), reached ? 1 : 0},
         {QStringLiteral(":o"), line.Order_Number},
         {QStringLiteral(":l"), line.Line_Number}});
    line.Quantity_Shipped += q;
    if (reached) line.Confirmed = true;
    m_b.line = line;
    count();
    return tail(LineResult::Confirmed);
}

// A repeated item joins the first line of the item: the line keeps its price, nothing is priced.
std::optional<LineResult> LineRun::mergeRepeated()
{
    const auto shown = m_shownLine(m_ctx, m_b.priceItem.Item_Number);
    if (!shown) return std::nullopt;
    OrderLine line = orderLineFromRow(*shown);
    if (!mayJoinLine(line.Delivery_Code.value_or(QString()), m_b.inputs.dChar, m_b.inputs.dChar2) ||
        line.Quantity_Ordered < 0 || line.Quantity_Shipped < 0)
        return std::nullopt;
    const double q = m_b.quantity;
    if (!withinLineLimits(std::max(line.Quantity_Ordered, line.Quantity_Shipped) + q, line.Price))
        return LineResult::Ended;
    m_d.wsPrice = line.Price;
    m_d.wsPrice2 = line.Price_Reference;
    m_db.execute(
        QStringLiteral("UPDATE Order_Detail SET Quantity_Ordered = COALESCE(Quantity_Ordered, 0) + :q, "
                       "Quantity_Shipped = COALESCE(Quantity_Shipped, 0) + :q "
                       "WHERE Order_Number = :o AND Line_Number = :l"),
        {{QStringLiteral(":q"), q},
         {QStringLiteral(":o"), line.Order_Number},
         {QStringLiteral(":l"), line.Line_Number}});
    line.Quantity_Ordered += q;
    line.Quantity_Shipped += q;
    m_b.line = line;
    count();
    return tail(LineResult::Merged);
}

} // namespace kx::orders::keyed_line
