#include "orders/line_entry.h"

#include "common/money.h"
#include "common/text.h"
#include "items/item_side_records.h"
#include "orders/item_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "pricing/promotion_sources.h"
#include "session/settings.h"

#include <cmath>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

namespace
{

Currency money(double v)
{
    return value::toCurrency(v);
}

Currency centsOf(double v)
{
    return money(common::roundCents(v));
}

bool is(const QString& code, const char* letter)
{
    return code == QLatin1String(letter);
}

// Codes that always make a line of their own: no charge, free, delivered earlier, by the representative.
bool keepsOwnLine(const QString& code)
{
    return is(code, "N") || is(code, "F") || is(code, "D") || is(code, "M");
}

QString upperStatus(const OrderContext& ctx)
{
    const auto& c = ctx.customer();
    return c ? rv::text(c->value(QLatin1String("C_Status"))).toUpper() : QString();
}

QString customerText(const OrderContext& ctx, const char* field)
{
    const auto& c = ctx.customer();
    return c ? rv::text(c->value(QLatin1String(field))) : QString();
}

// A per-category setting (sales categories 0 to 12): another category names no entry.
template <class T> const T& byCategory(const std::array<T, 13>& a, int category)
{
    if (category < 0 || category > 12)
        throw Error(err::SubscriptOutOfRange,
                    QStringLiteral("Subscript out of range: category %1").arg(category));
    return a[static_cast<std::size_t>(category)];
}

// The fields of the item row read by name, Null as 0 or empty. A line reads some forty of them from
// rows of the same few queries: their places are found once, not by name at every line.
struct ItemFields {
    const db::Row& r;
    std::int32_t whole(const char* f) const { return rv::whole(raw(f)); }
    double number(const char* f) const { return rv::number(raw(f)); }
    Currency money(const char* f) const { return rv::money(raw(f)); }
    QString text(const char* f) const { return rv::text(raw(f)); }
    bool flag(const char* f) const { return rv::flag(raw(f)); }
    QDate date(const char* f) const
    {
        const QVariant& v = raw(f);
        return variant::isNull(v) ? QDate() : value::toDate(v).value_or(QDate());
    }
    const QVariant& raw(const char* f) const
    {
        thread_local rv::NamedPlaces places;
        return places.value(r, f);
    }
};

} // namespace

// ---- Inputs

LineInputs LineInputs::fromDraft(const LineDraft& d)
{
    LineInputs in;
    in.dChar = d.dChar;
    in.dChar2 = d.dChar2;
    in.markup_override = d.markup_override;
    in.Cust_Cat_Taxable = d.Cust_Cat_Taxable;
    in.tempItemFlag = d.tempItemFlag;
    in.prebookOverridePrice = d.prebookOverridePrice;
    in.prebookOverrideDiscount = d.prebookOverrideDiscount;
    in.prebookOverrideOption = d.prebookOverrideOption;
    in.prebookPromoNumber = d.prebookPromoNumber;
    in.prebookMessage = d.prebookMessage;
    in.remoteOverrideCode = d.remoteOverrideCode;
    in.remotePack = d.remotePack;
    in.remoteSize = d.remoteSize;
    in.remoteDesc = d.remoteDesc;
    return in;
}

// ---- Rules on their own

QString lineUpc(const QString& itemUpc)
{
    QString upc = itemUpc;
    if (upc.size() == 9 || upc.size() == 11) upc.prepend(QLatin1Char('0'));
    return upc.size() < 10 ? common::zeroPadLeft(upc, 10) : upc.right(15);
}

double countedQuantity(double quantity, std::int32_t changeLineQtyMode)
{
    if (changeLineQtyMode != 2) return quantity;
    // The quantity as "0.0" text: a last digit other than 0 is a fraction, which counts as one more.
    const double tenths = std::round(std::fabs(quantity) * 10);
    if (std::fmod(tenths, 10) == 0) return quantity;
    // The whole part rounded down, as line change and deletion count it: -2.5 counts -2.
    return std::floor(quantity) + 1;
}

bool mayJoinLine(const QString& lineCode, const QString& dChar, const QString& dChar2)
{
    const bool unitLine = lineCode.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
    if ((is(dChar, "U") || is(dChar2, "U")) && !unitLine) return false;
    return !(unitLine && dChar.isEmpty() && dChar2.isEmpty());
}

void decideTaxability(LineBuild& b, const Settings& s, const OrderScreenConfig& config,
                      const TaxabilityInput& in)
{
    const db::Row* c = in.customer;
    const auto customer = [c](const char* f) { return c ? rv::text(c->value(QLatin1String(f))) : QString(); };
    const ItemFields item{b.item};
    const QString select = customer("C_SalesTaxSelect");
    const int category = b.line.Sales_Category;
    bool taxable = b.taxable;

    if (customer("C_Status").toUpper() == QLatin1String("TAX") || select == QLatin1String("A"))
        taxable = true;
    if (s.taxableCategories && b.inputs.Cust_Cat_Taxable) taxable = true;
    if (s.miPrepaidTaxSelect) {
        const QString itemSelect = item.text("I_SalesTaxSelect");
        if (select == QLatin1String("A"))
            taxable = itemSelect != QLatin1String("N");
        else if (select == QLatin1String("N"))
            taxable = false;
        else
            taxable = itemSelect == QLatin1String("A");
    } else if (in.orderTaxCode != 0 && item.flag("Taxable")) {
        taxable = true;
    }

    const double rate = byCategory(config.categoryTaxRate, category);
    const double net = (in.wsPrice - in.wsSubclassAmount).toDouble();
    if (rate > 0 && s.otherChargeLines) {
        const std::int32_t code = c ? rv::whole(*c, QStringLiteral("C_SalesTaxCode")) : 0;
        if (s.otherChargeTaxCode == 0 || s.otherChargeTaxCode == code) {
            b.line.Other_Charge = common::extendAmount(net, 1, rate);
            taxable = false;
        }
    } else if (rate > 0 && config.categoryTaxEnabled) {
        b.line.Sales_Tax = common::extendAmount(net, 1, rate);
        taxable = true;
    }

    if (s.categorySalesTaxEnabled) {
        // The licence rule decides alone: a customer without the licence of the line's kind is taxed.
        const char* licence =
            byCategory(config.staxCategories, category) != 0 ? "C_CigtLicenseNumber" : "C_SalesTaxNumber";
        taxable = customer(licence).trimmed().isEmpty();
    }
    b.taxable = taxable;
    if (taxable) b.line.Taxable = true;
}

// ---- The service

LineEntryService::LineEntryService(db::Database& db, Interaction& ui, const Settings& settings,
                                   const LookupCache& lookups, LineStages stages)
    : m_db(db), m_ui(ui), m_settings(settings), m_lookups(lookups), m_stages(std::move(stages))
{
    m_shownLine = [&db](const OrderContext& ctx, std::int32_t itemNumber) {
        return db.first(
            QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o AND Item_Number = :i "
                           "ORDER BY Line_Number"),
            {{QStringLiteral(":o"), ctx.order.currentOrder}, {QStringLiteral(":i"), itemNumber}});
    };
}

namespace
{

// One run of addNewItem: the service's collaborators and the line being built.
class LineRun
{
public:
    LineRun(db::Database& db, Interaction& ui, const Settings& s, const LookupCache& lookups,
            const LineStages& stages, const std::function<void()>& sound,
            const LineEntryService::ShownLine& shownLine, OrderContext& ctx, const OrderScreenConfig& config,
            LineBuild& b, QStringList& log)
        : m_db(db), m_ui(ui), m_s(s), m_lookups(lookups), m_stages(stages), m_sound(sound),
          m_shownLine(shownLine), m_ctx(ctx), m_config(config), m_engine(priceEngineFor(s, config)), m_b(b),
          m_d(ctx.lineDraft), m_item{b.item}, m_log(log), m_status(upperStatus(ctx))
    {
    }

    LineResult run()
    {
        start();
        if (is(m_b.inputs.dChar, "C")) m_b.quantity *= m_item.number("CaseCount");
        const double q = m_b.quantity;
        bool merge = q >= 0 && !keepsOwnLine(m_b.inputs.dChar) && !keepsOwnLine(m_b.inputs.dChar2);

        if (m_ctx.order.ORDER_CONFIRMATION_MODE) {
            if (const auto result = confirm(merge)) return *result;
        }
        if (m_s.lastPriceLookup && merge && !m_b.inputs.tempItemFlag) {
            if (const auto result = mergeRepeated()) return *result;
        }

        newRow();
        if (m_b.line.Promo_Code == 3)
            priceKit();
        else
            priceOnce(m_b.priceItem, q, true);
        // An item the customer may not buy leaves no row; its line number stays used.
        if (m_d.Item_Not_Authorized) return LineResult::NotAuthorized;
        adjustPrice();

        const std::int16_t category = static_cast<std::int16_t>(m_item.whole("Sales_Category"));
        if (category != 1 && m_s.salesCategoryLineMode == 1) {
            const double entered = prompt();
            if (entered != 0) m_d.wsPrice = m_d.wsPrice2 = money(entered);
        }
        if (!withinLineLimits(q)) return LineResult::Ended;
        writeCosts();
        run(m_stages.lineTaxes);
        if (!complete()) return LineResult::Ended;
        save();
        run(m_stages.priceWarnings);
        return tail(LineResult::Added);
    }

private:
    // The quantity as the line takes it (a case count multiplies what was typed) and the line's amount
    // at its price must stay within what a line and an invoice carry; refused here, before the line
    // is saved, rather than when the invoice is run.
    bool withinLineLimits(double q) { return withinLineLimits(q, m_d.wsPrice); }
    // The same for a quantity a line will hold at a price: an entry that joins an existing line is
    // held to what the line then carries.
    bool withinLineLimits(double q, Currency price)
    {
        const std::optional<QString> refusal = common::lineLimitRefusal(q, price.toDouble());
        if (!refusal) return true;
        m_ui.message(*refusal, QStringLiteral("Invalid Quantity"), Buttons::Ok, Icon::Information);
        return false;
    }

    void run(const LineStage& stage)
    {
        if (stage) stage(m_b, m_ctx);
    }

    void start()
    {
        m_d.Item_Not_Authorized = false;
        m_d.spMessage.clear();
        m_d.subMessage.clear();
        m_d.promo3pricing = false;
        m_d.subclass_ApplyToPromo = false;
        m_d.wsPrice = Currency();
        m_d.itemNumber = m_b.priceItem.Item_Number;
        m_d.dChar = m_b.inputs.dChar;
        m_d.dChar2 = m_b.inputs.dChar2;
        m_d.markup_override = m_b.inputs.markup_override;
        m_d.Cust_Cat_Taxable = m_b.inputs.Cust_Cat_Taxable;
        m_d.tempItemFlag = m_b.inputs.tempItemFlag;
    }

    Answer ask(const QString& text, const QString& title)
    {
        if (m_s.soundEnabled && m_sound) m_sound();
        return m_ui.message(text, title, Buttons::YesNo, Icon::Question);
    }

    // The order is being confirmed: the entry counts as shipped on the item's line, or, after a
    // question, becomes a new line. Nothing when the entry goes on to the next steps.
    std::optional<LineResult> confirm(bool& merge)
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
                fulfilled ? ask(QStringLiteral("'Ship Quantity' has been fulfilled for this item.\r\n\r\n"
                                               "Add additional item/quantity to this order ?") +
                                    message,
                                QStringLiteral("ITEM PREVIOUSLY CONFIRMED"))
                          : ask(QStringLiteral(
                                    "Item %1 %2 not found in this order.\r\n\r\nAdd item to this order ?")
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
    std::optional<LineResult> mergeRepeated()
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

    // The new row with the item's data, costs, tobacco units, deposit, description and quantities.
    void newRow()
    {
        OrderState& o = m_ctx.order;
        OrderLine& l = m_b.line;
        const QString& status = m_status;
        const std::int32_t category = m_item.whole("Sales_Category");
        const bool unitSale = is(m_b.inputs.dChar, "U") && category != 1;

        ++o.lastLine;
        l.Order_Number = o.currentOrder;
        l.Line_Number = o.lastLine;
        l.Promo_Code = static_cast<std::int16_t>(m_item.whole("Cig_Promo_Code"));
        l.Section = m_item.text("Section");
        l.Location = m_item.text("Location");
        l.Cig_Pack = m_item.whole("Cig_Pack");

        const Currency net = m_item.money("NetCost"), base = m_item.money("BaseCost"),
                       avg = m_item.money("AvgCost");
        m_d.wsNet = status == QLatin1String("TFR") ? Currency() : net;
        m_d.wsBase = base;
        m_d.wsInvoiceCost = money(m_item.number("Invoice_Cost"));
        m_d.wsAvgCost = avg;
        m_d.wsCost = m_s.useNetCost && net != Currency() ? net : m_s.useAvgCost ? avg : base;
        if (m_s.twoCostOption) {
            const auto& c = m_ctx.customer();
            const std::int32_t account = c ? rv::whole(*c, QStringLiteral("C_PricingAccount")) : 0;
            m_d.wsCost = account != 0 && account != 1 ? net : base;
        }

        m_b.sticks = m_b.liveSticks = m_item.number("Cig_Sticks");
        l.OTP_Level = m_s.otpTaxModel == 2 && category == 1 ? 6 : m_item.whole("I_Field02");
        m_b.myOtherOptionCalc = 0;
        m_b.taxunits = unitSale ? checkedDivide(m_b.sticks, m_item.number("Pack")) : m_b.sticks;
        l.Primary_Vendor = m_item.whole("Primary_Vendor");

        double deposit = m_item.number("DepositAmount");
        if (m_s.stateDeposits && m_stages.depositByState)
            deposit = m_stages.depositByState(m_b, m_ctx, deposit).value_or(deposit);
        l.DepositAmount = unitSale ? checkedDivide(deposit, m_item.number("Pack")) : deposit;

        l.Item_Number = m_b.priceItem.Item_Number;
        if (l.Promo_Code == 2) l.Promotion = promotionText();

        const LineInputs& in = m_b.inputs;
        const QVariant itemSize = m_item.raw("Size");
        if (in.tempItemFlag) {
            l.Description = common::starIfBlank(in.description).toString();
        } else if (!m_s.allowDescriptionEdit || in.remoteCreate) {
            l.Description = common::blankIfEmpty(m_item.raw("Description")).toString();
            if (!variant::isNull(itemSize)) l.Size = itemSize.toString();
            const qsizetype slash = l.Size ? l.Size->indexOf(QLatin1Char('/')) : -1;
            if (m_s.settingsPricingOption.startsWith(QLatin1String("MU")) && slash >= 0)
                l.Size = is(in.dChar, "U") ? l.Size->mid(slash + 1) : l.Size->left(slash);
        } else {
            l.Description = common::starIfBlank(in.description).toString();
            if (!variant::isNull(itemSize)) l.Size = itemSize.toString();
        }

        l.UPC_Number = lineUpc(m_item.text("Upc_Number"));
        l.RetailUPC = value::toNumber(m_item.raw("RetailUPC")).value_or(0);
        l.GL_Special = m_item.whole("Vendor_ItemNumber");

        l.Quantity_Ordered = o.ORDER_CONFIRMATION_MODE ? 0 : m_b.quantity;
        l.Quantity_Shipped = m_b.quantity;
    }

    QString promotionText() const
    {
        const auto& rows = m_lookups.promotions(m_b.priceItem.Item_Number);
        return rows.empty() ? QString() : rv::text(rows.front(), QStringLiteral("Promotion"));
    }

    // The promotions an item is priced with. The line's own item, priced first, brings the line's item
    // message (Item_MessageX) in the same look-up.
    LinePromotions promotionsOf(const PriceItem& item)
    {
        const PricingCustomer& customer = m_ctx.customerContext.pricing.customer;
        if (m_itemMessageX || item.Item_Number != m_b.line.Item_Number)
            return loadLinePromotions(m_db, customer, item.Item_Number);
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
    void priceOnce(const PriceItem& item, double quantity, bool countsDown)
    {
        const PriceResult r =
            m_engine.getPrice(priceInputFor(m_ctx, m_lookups, item, promotionsOf(item), quantity));
        showPriceMessages(m_ui, r);
        applyPrice(r, m_d);
        m_log << r.priceLog;
        if (countsDown && r.specialUnits) m_b.specialUnits.push_back(*r.specialUnits);
    }

    // A kit: its price, costs and sticks are the sums over its components, each part rounded to cents.
    void priceKit()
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
    void adjustPrice()
    {
        const LineInputs& in = m_b.inputs;
        if (m_config.pricingOption == QLatin1String("OKL") && m_item.whole("Sales_Category") == 1)
            std::swap(m_d.wsPrice, m_d.wsPrice2);
        if (in.tempItemFlag) {
            m_d.wsPrice = centsOf(value::toNumber(in.price).value_or(0));
            m_d.wsPrice2 = m_d.wsPrice;
        }
        const bool override =
            m_s.prebooksEnabled && (in.prebookOverridePrice != 0 || in.prebookOverrideDiscount != 0 ||
                                    in.prebookOverrideOption != 0);
        if (override) {
            if (in.prebookOverridePrice != 0) m_d.wsPrice = money(in.prebookOverridePrice);
            const double p = m_d.wsPrice.toDouble();
            if (in.prebookOverrideOption == 200)
                m_d.wsPrice = Currency();
            else if (in.prebookOverrideDiscount != 0)
                m_d.wsPrice =
                    centsOf(in.prebookOverrideOption == 100 ? p - p * in.prebookOverrideDiscount / 100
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

    double prompt() { return m_stages.pricePrompt ? m_stages.pricePrompt(m_b, m_ctx) : 0; }

    // The cost columns the line keeps and how its taxes were added, before the tax stage adds the taxes.
    void writeCosts()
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

    // Completion: retail, item data, codes, prices and costs, the later stages, messages and
    // descriptions. False when a stage ended the line.
    bool complete()
    {
        OrderLine& l = m_b.line;
        LineInputs& in = m_b.inputs;
        const QString& status = m_status;
        const std::int16_t category = static_cast<std::int16_t>(m_item.whole("Sales_Category"));

        if (m_s.remoteFileTelxon && in.Telxon_Retail != 0)
            l.Retail = in.Telxon_Retail;
        else if (m_s.remoteFileTelxon && status != QLatin1String("NOR"))
            l.Retail = std::max(m_d.wsRetail, m_item.money("Retail1")).toDouble();
        else if (!m_s.remoteFileTelxon)
            l.Retail = m_d.wsRetail.toDouble();

        l.Cig_Sticks = m_b.sticks;
        l.Cig_SticksLive = m_b.liveSticks;
        const std::int32_t pack = m_item.whole("Pack");
        l.Pack = pack == 0 ? 1 : pack;
        l.Sales_Category = category;
        l.Date_LastChange = m_item.date("Date_LastChange");
        l.Price_Class = m_item.whole("Price_Class");
        l.Price_Subclass = m_item.text("Price_Subclass");
        l.Cig_Total = m_item.whole("Cig_Total");

        const std::int32_t points = m_item.whole("Points");
        const QDate from = m_item.date("Points_StartDate");
        const QDate to = m_item.date("Points_EndDate");
        const QDate day = m_ctx.order.invoiceDate;
        if (points != 0 && from.isValid() && to.isValid() && from <= day && day <= to) l.Points = points;

        for (const QString& m :
             {m_d.subMessage, m_d.spMessage, in.prebookMessage, m_item.text("Item_Message")}) {
            if (!m.isEmpty()) {
                l.Item_Message = m;
                break;
            }
        }

        if (in.remoteCreate) {
            m_b.remote_calculate = in.cFlag;
            if ((is(in.dChar, "N") && !m_config.remote_allowNoCharge) ||
                (is(in.dChar, "F") && !m_config.remote_allowFree)) {
                in.dChar.clear();
                m_b.remote_calculate = true;
            }
        }
        applyCodes();
        if (status == QLatin1String("TFR")) m_d.wsPrice2 = m_d.wsPrice = m_d.wsCost = Currency();
        l.Price = m_d.wsPrice;

        run(m_stages.runningTotalDiscount);
        if (m_b.endLine) return false;

        if (in.remoteCreate && !byCategory(m_config.remoteHostOverride, category) && !m_b.remote_calculate) {
            l.Price = in.remote_wsPrice;
            m_d.wsPrice2 = m_d.wsPrice;
            m_d.wsPrice = in.remote_wsPrice;
        }
        l.Cost = m_d.wsCost;
        l.OffInvoice_Amount = m_d.wsSubclassAmount;
        l.OffInvoice_Cost = m_d.wsSubclassCost.toDouble();
        l.Price_Reference = m_d.wsPrice2;

        if (category != 1 && m_s.salesCategoryLineMode == 0) {
            const double entered = prompt();
            if (entered != 0) {
                m_d.wsPrice = money(entered);
                l.Price_Reference = l.Price = m_d.wsPrice;
                m_d.wsSubclassAmount = Currency();
                l.OffInvoice_Amount = Currency();
                l.OffInvoice_Cost = 0;
            }
        }
        run(m_stages.unfairTradeMinimum);
        decideTaxability(m_b, m_s, m_config,
                         TaxabilityInput{m_ctx.customer() ? &*m_ctx.customer() : nullptr,
                                         m_ctx.order.header.TaxCode, m_d.wsPrice, m_d.wsSubclassAmount});
        run(m_stages.creditReturn);

        l.Override_Code = in.remoteOverrideCode;
        if (m_config.remote_overrideOther && in.remoteOverrideCode != 0 && in.remoteOverrideCode != 1000) {
            l.Pack = in.remotePack;
            l.Size = in.remoteSize;
            if (in.remoteDesc.isEmpty()) in.remoteDesc = QStringLiteral(" ");
            l.Description = in.remoteDesc;
        }
        run(m_stages.stampedStock);

        l.Item_MessageX =
            m_itemMessageX ? *m_itemMessageX : items::itemMessage(m_db, l.Item_Number).value_or(QString());
        if (m_s.msaDescriptionOnLines) l.Item_MessageX = m_item.text("MSA_Description").trimmed();
        QString fifty;
        if (m_s.useAltDescOnLines)
            fifty = m_item.text("AltDesc").trimmed();
        else
            fifty = m_item.text("MSA_Description").trimmed();
        l.Description50 = fifty.isEmpty() ? m_item.text("Description").trimmed() : fifty;

        l.Promo_Number = m_d.specialPromoNumber != 0    ? m_d.specialPromoNumber
                         : m_d.subclassPromoNumber != 0 ? m_d.subclassPromoNumber
                                                        : in.prebookPromoNumber;
        if (m_ctx.order.currentOrderType == DirectShip) l.DirectShip = true;
        newYorkPrepaidTax();
        return true;
    }

    // The delivery code letters typed with the quantity.
    void applyCodes()
    {
        OrderLine& l = m_b.line;
        QString& code = m_b.inputs.dChar;
        const auto freeGoods = [this] {
            m_d.wsPrice = m_d.wsPrice2 = Currency();
            if (!m_s.useAvgCost) m_d.wsCost = Currency();
        };
        if (is(code, "M") || is(code, "D") || is(code, "U") || is(code, "O")) {
            l.Delivery_Code = code;
        } else if (is(code, "V")) {
            l.Delivery_Code = QStringLiteral("U");
            l.Size = QStringLiteral("**DEL**");
            l.Delivered = true;
        } else if (is(code, "N")) {
            m_d.wsPrice = m_d.wsPrice2 = Currency();
            l.Delivery_Code = code;
        } else if (is(code, "F")) {
            l.Delivery_Code = code;
            freeGoods();
        } else if (is(code, "P")) {
            code.clear();
        } else if (is(code, "T")) {
            l.Taxable = m_b.taxable = true;
        }
        const QString& second = m_b.inputs.dChar2;
        if (is(second, "T")) {
            l.Taxable = m_b.taxable = true;
        } else if (is(second, "F")) {
            m_d.wsPrice = Currency();
            if (!m_s.useAvgCost) m_d.wsCost = Currency();
        } else if (is(second, "N")) {
            m_d.wsPrice = Currency();
        }
    }

    void newYorkPrepaidTax()
    {
        if (m_config.pricingOption.left(2) != QLatin1String("NY")) return;
        if (customerText(m_ctx, "C_State").toUpper() != QLatin1String("NY")) return;
        if (m_status == QLatin1String("NPT") || m_item.whole("Sales_Category") != 1) return;
        const std::int32_t packOf = m_item.whole("Cig_Pack");
        const int n = packOf == 10 ? 10 : packOf == 25 ? 25 : 20;
        const Currency rate = n == 10   ? m_config.NYSRate10
                              : n == 25 ? m_config.NYSRate25
                                        : m_config.NYSRate20;
        m_b.line.Cig_PrepaidTax = centsOf(rate.toDouble() * m_item.number("Cig_Sticks") / n);
    }

    // The row and the item specials' countdown, together or not at all.
    void save()
    {
        // A row alone is written by one statement, which is a transaction of its own, committed as
        // durably as any: most lines meet no special, and an explicit one around it would cost them
        // two more statements.
        if (m_b.specialUnits.empty()) {
            insertOrderLine(m_db, m_b.line);
            count();
            return;
        }
        db::Transaction tx(m_db);
        // The line remembers the units of its own item's special and that special's row, to which its
        // change or deletion gives them back.
        for (const SpecialUnits& u : m_b.specialUnits) {
            if (u.itemNumber != m_b.line.Item_Number) continue;
            if (m_b.line.Special_Units != 0 && m_b.line.Special_ID != u.specialId) continue;
            m_b.line.Special_ID = u.specialId;
            m_b.line.Special_Units += u.quantity;
        }
        insertOrderLine(m_db, m_b.line);
        for (const SpecialUnits& u : m_b.specialUnits)
            countDownSpecialUnits(m_db, u);
        tx.commit();
        count();
    }

    void count() { m_ctx.totals.runningTotal += money(countedQuantity(m_b.quantity, m_s.changeLineQtyMode)); }

    LineResult tail(LineResult result)
    {
        m_b.result = result;
        run(m_stages.refreshRunningTotal);
        run(m_stages.poleDisplay);
        return result;
    }

    db::Database& m_db;
    Interaction& m_ui;
    const Settings& m_s;
    const LookupCache& m_lookups;
    const LineStages& m_stages;
    const std::function<void()>& m_sound;
    const LineEntryService::ShownLine& m_shownLine;
    OrderContext& m_ctx;
    const OrderScreenConfig& m_config;
    PriceEngine m_engine;
    LineBuild& m_b;
    LineDraft& m_d;
    ItemFields m_item;
    QStringList& m_log;
    std::optional<QString> m_itemMessageX; // read with the promotions of the line's own item
    const QString m_status;                // the customer's status in capitals, read once a line
};

} // namespace

LineOutcome LineEntryService::addLine(OrderContext& context, const OrderScreenConfig& config,
                                      const db::Row& item, double quantity, LineInputs inputs)
{
    // The lookups hand over the item's whole row, read once; for any other row (an item number alone)
    // the whole row is read here.
    const db::Row* whole = &item;
    std::optional<db::Row> read;
    if (!SaleItems::isWholeRow(item)) {
        const std::int32_t itemNumber = rv::whole(item, QStringLiteral("Item_Number"));
        read = SaleItems(m_db).wholeRow(itemNumber);
        if (!read)
            throw Error(err::NoCurrentRecord, QStringLiteral("No current record. (item %1)").arg(itemNumber));
        whole = &*read;
    }
    const PriceItem priceItem = PriceItem::fromRow(*whole);
    LineBuild build(*whole, priceItem, quantity, std::move(inputs));
    LineOutcome outcome;
    LineRun run(m_db, m_ui, m_settings, m_lookups, m_stages, m_playSound, m_shownLine, context, config, build,
                outcome.priceLog);
    outcome.result = run.run();
    outcome.quantity = build.quantity;
    if (outcome.result == LineResult::Added || outcome.result == LineResult::Merged ||
        outcome.result == LineResult::Confirmed)
        outcome.line = build.line;
    return outcome;
}

} // namespace kx::orders
