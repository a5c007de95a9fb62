// The keyed line's pricing: the promotions and the engine's run for the item or each part of a kit,
// the adjustments to the price, the costs the line keeps and the New York prepaid tax.

#include "orders/line/keyed_line.h"

#include "common/money.h"
#include "common/text.h"
#include "items/item_side_records.h"
#include "orders/item_entry.h"
#include "pricing/promotion_sources.h"

#include <cmath>

namespace kx::orders::keyed_line
{

QString LineRun::promotionText() const
{
    const auto& rows = m_lookups.promotions(m_b.priceItem.Item_Number);
    return rows.empty() ? QString() : rv::text(rows.front(), QStringLiteral("Promotion"));
}

// The promotions an item is priced with. The line's own item, priced first, brings the line's item
// message (Item_MessageX) in the same look-up.
LinePromotions LineRun::promotionsOf(const PriceItem& item)
{
    const PricingCustomer& customer = m_ctx.customerContext.pricing.customer;
    // A special whose countdown the batch holds is read as counted down.
    if (m_batch && m_batch->countsDown(item.Item_Number)) m_batch->flush();
    if (m_itemMessageX || item.Item_Number != m_b.line.Item_Number)
        return loadLinePromotions(m_db, customer, item.Item_Number);
    if (const auto* read = m_batch ? m_batch->readFor(item.Item_Number) : nullptr) {
        m_itemMessageX = read->itemMessage;
        return read->promotions;
    }
    static const QString sql = QStringLiteral("SELECT ") + linePromotionColumns() +
                               QStringLiteral(", (SELECT m.Item_Message FROM Inventory_Message m "
                                              "WHERE m.Item_Number = :message) AS Item_MessageX");
    db::Params params = linePromotionParams(customer, item.Item_Number);
    params.emplace_back(QStringLiteral(":message"), item.Item_Number);
    const auto found = m_db.first(sql, params);
    m_itemMessageX = found ? value::toText(found->value(QStringLiteral("Item_MessageX"))) : QString();
    return found ? linePromotionsFrom(m_db, customer, item.Item_Number, *found) : LinePromotions{};
}

// One run of the engine for an item, its messages shown and its values left in the line draft.
void LineRun::priceOnce(const PriceItem& item, double quantity, bool countsDown)
{
    const PriceResult r =
        m_engine.getPrice(priceInputFor(m_ctx, m_lookups, item, promotionsOf(item), quantity));
    showPriceMessages(m_ui, r);
    applyPrice(r, m_d);
    m_log << r.priceLog;
    if (countsDown && r.specialUnits) m_b.specialUnits.push_back(*r.specialUnits);
}

// A kit: its price, costs and sticks are the sums over its components, each part rounded to cents.
void LineRun::priceKit()
{
    const std::int32_t kit = m_b.priceItem.Item_Number;
    m_d.promo3pricing = true;
    // The kit's own run gives its reference price; a special it met is not what the line sells at.
    priceOnce(m_b.priceItem, m_b.quantity, false);
    const Currency reference = m_d.wsPrice2;
    m_d.wsPrice2 = m_d.wsPrice = Currency();
    m_b.line.Promotion = promotionText();

    const std::vector<db::Row>& components = m_lookups.components(kit);
    if (components.empty()) {
        priceOnce(m_b.priceItem, m_b.quantity, true);
        m_d.wsPrice2 = reference;
        return;
    }
    m_b.sticks = m_b.liveSticks = 0;
    Currency price, cost, net, base, invoice;
    SaleItems items(m_db);
    for (const db::Row& c : components) {
        const std::int32_t number = rv::whole(c, QStringLiteral("Component_Number"));
        const double quantity = rv::number(c, QStringLiteral("Quantity"));
        const auto row = items.wholeRow(number);
        if (!row) {
            m_ui.message(QStringLiteral("The component item number: %1 was not found.").arg(number),
                         QStringLiteral("Invalid Component Item Number"), Buttons::Ok, Icon::Information);
            continue;
        }
        const ItemFields component{*row};
        const double sticks = quantity * component.number("Cig_Sticks");
        m_b.sticks += sticks;
        if (!rv::flag(c, QStringLiteral("Use_In_Pricing"))) continue;

        m_d.subclass_ApplyToPromo = rv::flag(c, QStringLiteral("Apply_Subclass_Discount"));
        priceOnce(PriceItem::fromRow(*row), quantity, true);
        const double cNet = component.money("NetCost").toDouble(),
                     cBase = component.money("BaseCost").toDouble();
        const double cAvg = component.money("AvgCost").toDouble(),
                     cInvoice = component.number("Invoice_Cost");
        double basis = cBase;
        if (m_s.useNetCost && cNet != 0)
            basis = cNet;
        else if (m_s.useAvgCost)
            basis = cAvg != 0 ? cAvg : cNet != 0 ? cNet : cBase;
        const double off = m_d.cSubclassCost.toDouble();
        cost += centsOf(quantity * (basis - off));
        net += centsOf(quantity * (cNet - off));
        base += centsOf(quantity * (cBase - off));
        invoice += centsOf(quantity * (cInvoice - off));
        price += centsOf(quantity * m_d.wsPrice.toDouble());
        m_b.liveSticks += sticks;
    }
    m_d.wsPrice = m_s.promoPriceOverride ? money(m_b.priceItem.price1()) : price;
    m_d.wsCost = cost;
    m_d.wsNet = m_status == QLatin1String("TFR") ? Currency() : net;
    m_d.wsBase = base;
    m_d.wsInvoiceCost = invoice;
    m_d.wsPrice2 = reference;
}

// The pricing-option, temporary-item, pre-book and level-price adjustments.
void LineRun::adjustPrice()
{
    const LineInputs& in = m_b.inputs;
    if (m_config.pricingOption == QLatin1String("OKL") && m_item.whole("Sales_Category") == 1)
        std::swap(m_d.wsPrice, m_d.wsPrice2);
    if (in.tempItemFlag) {
        m_d.wsPrice = centsOf(value::toNumber(in.price).value_or(0));
        m_d.wsPrice2 = m_d.wsPrice;
    }
    const bool override =
        m_s.prebooksEnabled &&
        (in.prebookOverridePrice != 0 || in.prebookOverrideDiscount != 0 || in.prebookOverrideOption != 0);
    if (override) {
        if (in.prebookOverridePrice != 0) m_d.wsPrice = money(in.prebookOverridePrice);
        const double p = m_d.wsPrice.toDouble();
        if (in.prebookOverrideOption == 200)
            m_d.wsPrice = Currency();
        else if (in.prebookOverrideDiscount != 0)
            m_d.wsPrice = centsOf(in.prebookOverrideOption == 100 ? p - p * in.prebookOverrideDiscount / 100
                                                                  : p - in.prebookOverrideDiscount);
        m_d.wsPrice2 = m_d.wsPrice;
    }
    // The level price stands for the engine's price only: a typed price or a pre-book price stays.
    const QString& option = m_config.pricingOption2;
    if (option.left(2).toUpper() == QLatin1String("LP") && !in.tempItemFlag && !override) {
        const QChar last = option.back();
        const int level = last.isDigit() ? last.digitValue() : 1;
        const double levelPrice = m_b.priceItem.priceField(level).value_or(0);
        m_d.wsPrice = money(levelPrice != 0 ? levelPrice : m_b.priceItem.price1());
        m_d.wsPrice2 = m_d.wsPrice;
    }
}

// The cost columns the line keeps and how its taxes were added, before the tax stage adds the taxes.
void LineRun::writeCosts()
{
    OrderLine& l = m_b.line;
    l.NetCost = m_d.wsNet;
    l.BaseCost = m_d.wsBase;
    l.Invoice_Cost = m_d.wsInvoiceCost;
    l.AvgCost = m_d.wsAvgCost;
    l.AvgCostCompare = m_item.money("AvgCost");
    l.TaxAddedToPrice = m_config.addTaxPrice ? 1 : 0;
    l.TaxAddedToCost = m_config.addTaxCost ? 1 : 0;
}

void LineRun::newYorkPrepaidTax()
{
    if (m_config.pricingOption.left(2) != QLatin1String("NY")) return;
    if (customerText(m_ctx, "C_State").toUpper() != QLatin1String("NY")) return;
    if (m_status == QLatin1String("NPT") || m_item.whole("Sales_Category") != 1) return;
    const std::int32_t packOf = m_item.whole("Cig_Pack");
    const int n = packOf == 10 ? 10 : packOf == 25 ? 25 : 20;
    const Currency rate = n == 10 ? m_config.NYSRate10 : n == 25 ? m_config.NYSRate25 : m_config.NYSRate20;
    m_b.line.Cig_PrepaidTax = centsOf(rate.toDouble() * m_item.number("Cig_Sticks") / n);
}

} // namespace kx::orders::keyed_line
