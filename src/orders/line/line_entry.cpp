/*
 * Turns an item and a quantity into a row of the order. addLine makes sure it has the item's whole
 * row, wraps it in a LineBuild and lets LineRun::run carry it through reset, merging, pricing,
 * taxes, completion and save. Working prices and costs sit in the shared draft m_d, while the row
 * grows in m_b.line; the steps copy from the draft to the row at fixed points, so a change to the
 * draft after its copy does not reach the row. Plugged-in stages may change both between the
 * steps, and one of them can end the line before anything is saved.
 */
#include "orders/line/line_entry.h"
#include "orders/line/keyed_line.h"

#include "common/money.h"
#include "common/text.h"
#include "db/row_values.h"
#include "items/item_side_records.h"
#include "orders/item_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "pricing/promotion_sources.h"
#include "session/settings.h"

#include <cmath>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

// ---- Inputs

LineInputs LineInputs::fromDraft(const LineDraft& d)
{
    // Values the draft does not supply, such as the typed description and price, the import flags
    // and the return-to-stock answer, keep their defaults here; a caller that needs them sets them
    // on the result.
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
    // The single "0" goes on first, so 9 characters become 10 and 11 become 12, and both then pass
    // through the last step unchanged. Eight characters are padded to 10, and 17 lose their first
    // two.
    QString upc = itemUpc;
    if (upc.size() == 9 || upc.size() == 11) upc.prepend(QLatin1Char('0'));
    return upc.size() < 10 ? common::zeroPadLeft(upc, 10) : upc.right(15);
}

double countedQuantity(double quantity, std::int32_t changeLineQtyMode)
{
    // Under every other mode the quantity counts as it is, fraction included.
    if (changeLineQtyMode != 2) return quantity;
    // The quantity as "0.0" text: a last digit other than 0 is a fraction, which counts as one more.
    const double tenths = std::round(std::fabs(quantity) * 10);
    // Only the first decimal decides, after rounding: 2.5 gives 25 tenths and goes on to count 3,
    // while 2.04 gives 20 and 2.96 gives 30, so both are returned unchanged, not rounded.
    if (std::fmod(tenths, 10) == 0) return quantity;
    // The whole part rounded down, as line change and deletion count it: -2.5 counts -2.
    return std::floor(quantity) + 1;
}

bool mayJoinLine(const QString& lineCode, const QString& dChar, const QString& dChar2)
{
    // An ordinary line has any code but "U", or none; the comparison ignores case.
    const bool unitLine = lineCode.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
    if ((keyed_line::is(dChar, "U") || keyed_line::is(dChar2, "U")) && !unitLine) return false;
    // Only an entry with both codes empty is kept off a unit line at this point; an entry with
    // some other code, such as "M", passes.
    return !(unitLine && dChar.isEmpty() && dChar2.isEmpty());
}

void decideTaxability(LineBuild& b, const Settings& s, const OrderScreenConfig& config,
                      const TaxabilityInput& in)
{
    // The rules run from weakest to strongest, and a later one may overturn an earlier one, so
    // their order is part of the result. The starting value is the build's working decision, which
    // a typed "T" has already set to true.
    const db::Row* c = in.customer;
    // Without a customer row each field reads as empty text, so the comparisons below simply do
    // not match.
    const auto customer = [c](const char* f) { return c ? rv::text(c->value(QLatin1String(f))) : QString(); };
    const keyed_line::ItemFields item{b.item};
    const QString select = customer("C_SalesTaxSelect");
    const int category = b.line.Sales_Category;
    bool taxable = b.taxable;

    // This rule and the next can only turn the decision on; they leave an earlier true alone.
    if (customer("C_Status").toUpper() == QLatin1String("TAX") || select == QLatin1String("A"))
        taxable = true;
    if (s.taxableCategories && b.inputs.Cust_Cat_Taxable) taxable = true;
    // This setting replaces whatever was decided above. A customer with "A" is taxed unless the
    // item says "N", one with "N" is not taxed, and for any other customer the item must say "A"
    // itself.
    if (s.miPrepaidTaxSelect) {
        const QString itemSelect = item.text("I_SalesTaxSelect");
        if (select == QLatin1String("A"))
            taxable = itemSelect != QLatin1String("N");
        else if (select == QLatin1String("N"))
            taxable = false;
        else
            taxable = itemSelect == QLatin1String("A");
    } else if (in.orderTaxCode != 0 && item.flag("Taxable")) {
        // Without the setting above, an order tax code other than 0 makes an item flagged taxable
        // count as taxed; otherwise the earlier decision stands.
        taxable = true;
    }

    // The rate belongs to the line's sales category, so Sales_Category must be on the row before
    // this function is called.
    const double rate = keyed_line::byCategory(config.categoryTaxRate, category);
    // The off-invoice amount comes off first: a price of 10.00 with 1.50 off is charged on 8.50.
    const double net = (in.wsPrice - in.wsSubclassAmount).toDouble();
    // The charge takes the place of sales tax. A configured code of 0 applies it to every
    // customer, another value only to customers with that same code. When the codes differ the
    // line gets neither amount, because the sales-tax branch is an alternative to this one and not
    // a fallback.
    if (rate > 0 && s.otherChargeLines) {
        const std::int32_t code = c ? rv::whole(*c, QStringLiteral("C_SalesTaxCode")) : 0;
        if (s.otherChargeTaxCode == 0 || s.otherChargeTaxCode == code) {
            b.line.Other_Charge = common::extendAmount(net, 1, rate);
            taxable = false;
        }
    } else if (rate > 0 && config.categoryTaxEnabled) {
        // The quantity passed is 1, so the stored amount is for one piece and not for the whole
        // line.
        b.line.Sales_Tax = common::extendAmount(net, 1, rate);
        taxable = true;
    }

    if (s.categorySalesTaxEnabled) {
        // The licence rule decides alone: a customer without the licence of the line's kind is taxed.
        const char* licence = keyed_line::byCategory(config.staxCategories, category) != 0
                                  ? "C_CigtLicenseNumber"
                                  : "C_SalesTaxNumber";
        // A missing customer reads as a blank licence and is therefore taxed. The amounts written
        // above stay on the row whatever this rule decides.
        taxable = customer(licence).trimmed().isEmpty();
    }
    b.taxable = taxable;
    // The row's flag is only raised here, never lowered, so a line marked by a typed "T" keeps it
    // even when the working decision ends as false.
    if (taxable) b.line.Taxable = true;
}

// ---- The service

LineEntryService::LineEntryService(db::Database& db, Interaction& ui, const Settings& settings,
                                   const LookupCache& lookups, LineStages stages)
    : m_db(db), m_ui(ui), m_settings(settings), m_lookups(lookups), m_stages(std::move(stages))
{
    // The default lookup takes the lowest Line_Number when an item is on the order several times.
    // It holds the database by reference, as the service does, so the database must outlive both.
    m_shownLine = [&db](const OrderContext& ctx, std::int32_t itemNumber) {
        return db.first(
            QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o AND Item_Number = :i "
                           "ORDER BY Line_Number"),
            {{QStringLiteral(":o"), ctx.order.currentOrder}, {QStringLiteral(":i"), itemNumber}});
    };
}

namespace keyed_line
{

LineResult LineRun::run()
{
    start();
    // From here on quantities are in pieces: 2 cases of an item with a CaseCount of 12 become 24.
    // This must come before q is taken, since merging, pricing and the limits all use it.
    if (is(m_b.inputs.dChar, "C")) m_b.quantity *= m_item.number("CaseCount");
    const double q = m_b.quantity;
    // A negative quantity gets its own line, as does an entry in which either code demands one.
    bool merge = q >= 0 && !keepsOwnLine(m_b.inputs.dChar) && !keepsOwnLine(m_b.inputs.dChar2);

    // Rows held by a batch are written first, so that the search for an existing line can find
    // them. When confirm gives no result the entry goes on like an ordinary one.
    if (m_ctx.order.ORDER_CONFIRMATION_MODE) {
        writeHeld();
        if (const auto result = confirm(merge)) return *result;
    }
    // A temporary item is never merged here, because its description and price are typed for that
    // one entry.
    if (m_s.lastPriceLookup && merge && !m_b.inputs.tempItemFlag) {
        writeHeld(m_b.priceItem.Item_Number);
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

    // This is the early price question, asked before the line taxes so that taxes added to the
    // price come on top of the entered amount. An answer of 0 keeps the calculated price; any
    // other replaces both the price and the reference price.
    const std::int16_t category = static_cast<std::int16_t>(m_item.whole("Sales_Category"));
    if (category != 1 && m_s.salesCategoryLineMode == 1) {
        const double entered = prompt();
        if (entered != 0) m_d.wsPrice = m_d.wsPrice2 = money(entered);
    }
    if (!withinLineLimits(q)) return LineResult::Ended;
    // The cost columns must be on the row before the tax stage, which works from them.
    writeCosts();
    run(m_stages.lineTaxes);
    if (!complete()) return LineResult::Ended;
    save();
    // The warnings come after the save, so they cannot stop the line.
    run(m_stages.priceWarnings);
    return tail(LineResult::Added);
}

void LineRun::run(const LineStage& stage)
{
    if (stage) stage(m_b, m_ctx);
}

void LineRun::start()
{
    // The draft outlives a single line, so messages, promotion flags and the authorization result
    // of the previous item are cleared before this one is priced.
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

// The new row with the item's data, costs, tobacco units, deposit, description and quantities.
void LineRun::newRow()
{
    OrderState& o = m_ctx.order;
    OrderLine& l = m_b.line;
    const QString& status = m_status;
    const std::int32_t category = m_item.whole("Sales_Category");
    // Items of category 1 are never treated as unit sales here, so their deposit and tax units
    // stay undivided even with code "U".
    const bool unitSale = is(m_b.inputs.dChar, "U") && category != 1;

    // The number is taken before pricing, limits and stages. If the last line was 7 and this one
    // is dropped later, no row 8 exists and the next line becomes 9.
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
    // A net cost of zero counts as missing and falls through to the average cost, if that is in
    // use, or else to the base cost.
    m_d.wsCost = m_s.useNetCost && net != Currency() ? net : m_s.useAvgCost ? avg : base;
    // This option overrides the choice above entirely: pricing accounts 0 and 1, and an order
    // without a customer, get the base cost, all others the net cost.
    if (m_s.twoCostOption) {
        const auto& c = m_ctx.customer();
        const std::int32_t account = c ? rv::whole(*c, QStringLiteral("C_PricingAccount")) : 0;
        m_d.wsCost = account != 0 && account != 1 ? net : base;
    }

    m_b.sticks = m_b.liveSticks = m_item.number("Cig_Sticks");
    l.OTP_Level = m_s.otpTaxModel == 2 && category == 1 ? 6 : m_item.whole("I_Field02");
    m_b.myOtherOptionCalc = 0;
    // Only the tax units are divided for a unit sale, not the sticks: 200 sticks in a pack of 10
    // give 20 tax units.
    m_b.taxunits = unitSale ? checkedDivide(m_b.sticks, m_item.number("Pack")) : m_b.sticks;
    l.Primary_Vendor = m_item.whole("Primary_Vendor");

    // The state rule sees the deposit of the whole selling unit, and the division for a unit sale
    // follows. A deposit of 1.20 with a pack of 12 is stored as 0.10.
    double deposit = m_item.number("DepositAmount");
    if (m_s.stateDeposits && m_stages.depositByState)
        deposit = m_stages.depositByState(m_b, m_ctx, deposit).value_or(deposit);
    l.DepositAmount = unitSale ? checkedDivide(deposit, m_item.number("Pack")) : deposit;

    l.Item_Number = m_b.priceItem.Item_Number;
    if (l.Promo_Code == 2) l.Promotion = promotionText();

    const LineInputs& in = m_b.inputs;
    const QVariant itemSize = m_item.raw("Size");
    // A temporary item takes the typed description and leaves the size unset. An imported line
    // uses the item's own description even where editing is allowed, since nobody typed one.
    if (in.tempItemFlag) {
        l.Description = common::starIfBlank(in.description).toString();
    } else if (!m_s.allowDescriptionEdit || in.remoteCreate) {
        l.Description = common::blankIfEmpty(m_item.raw("Description")).toString();
        if (!variant::isNull(itemSize)) l.Size = itemSize.toString();
        // Under these pricing options the size holds two texts around a slash: from "12/1" a unit
        // sale keeps "1" and any other sale "12". Without a slash the size stays whole.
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

    // A line first created during order confirmation was shipped without having been ordered, so
    // its ordered quantity is 0.
    l.Quantity_Ordered = o.ORDER_CONFIRMATION_MODE ? 0 : m_b.quantity;
    l.Quantity_Shipped = m_b.quantity;
}

// Completion: retail, item data, codes, prices and costs, the later stages, messages and
// descriptions. False when a stage ended the line.
bool LineRun::complete()
{
    OrderLine& l = m_b.line;
    LineInputs& in = m_b.inputs;
    const QString& status = m_status;
    const std::int16_t category = static_cast<std::int16_t>(m_item.whole("Sales_Category"));

    // With remoteFileTelxon set, the line's own retail wins; failing that, the larger of the
    // calculated retail and Retail1 is used, but not for status "NOR", where the row's retail is
    // left untouched.
    if (m_s.remoteFileTelxon && in.Telxon_Retail != 0)
        l.Retail = in.Telxon_Retail;
    else if (m_s.remoteFileTelxon && status != QLatin1String("NOR"))
        l.Retail = std::max(m_d.wsRetail, m_item.money("Retail1")).toDouble();
    else if (!m_s.remoteFileTelxon)
        l.Retail = m_d.wsRetail.toDouble();

    l.Cig_Sticks = m_b.sticks;
    l.Cig_SticksLive = m_b.liveSticks;
    const std::int32_t pack = m_item.whole("Pack");
    // A pack of 0 is stored as 1, so the row never carries a zero pack from the item.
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
    // Both dates must be valid and both end days count. The invoice date decides, not today's
    // date.
    if (points != 0 && from.isValid() && to.isValid() && from <= day && day <= to) l.Points = points;

    // The first text that is not empty wins, in this order: subclass, special, pre-book, item.
    for (const QString& m : {m_d.subMessage, m_d.spMessage, in.prebookMessage, m_item.text("Item_Message")}) {
        if (!m.isEmpty()) {
            l.Item_Message = m;
            break;
        }
    }

    // An import may bring a no-charge or free code the configuration forbids. The code is then
    // dropped and the calculated price is used, because the price sent with the line belonged to
    // that code. This must come before applyCodes, which acts on the code.
    if (in.remoteCreate) {
        m_b.remote_calculate = in.cFlag;
        if ((is(in.dChar, "N") && !m_config.remote_allowNoCharge) ||
            (is(in.dChar, "F") && !m_config.remote_allowFree)) {
            in.dChar.clear();
            m_b.remote_calculate = true;
        }
    }
    applyCodes();
    // A transfer carries neither price nor cost, whatever the codes left, so this follows
    // applyCodes and precedes the copy to the row.
    if (status == QLatin1String("TFR")) m_d.wsPrice2 = m_d.wsPrice = m_d.wsCost = Currency();
    l.Price = m_d.wsPrice;

    // The running-total discount reads the order's lines.
    if (m_s.vendorItemOnLines) writeHeld();
    run(m_stages.runningTotalDiscount);
    if (m_b.endLine) return false;

    // The imported price replaces the calculated one, which lives on as the reference: calculated
    // 10.00 and sent 9.50 give a price of 9.50 and a reference of 10.00. It runs after the
    // discount stage, so it also replaces a price set there.
    if (in.remoteCreate && !byCategory(m_config.remoteHostOverride, category) && !m_b.remote_calculate) {
        l.Price = in.remote_wsPrice;
        m_d.wsPrice2 = m_d.wsPrice;
        m_d.wsPrice = in.remote_wsPrice;
    }
    l.Cost = m_d.wsCost;
    l.OffInvoice_Amount = m_d.wsSubclassAmount;
    l.OffInvoice_Cost = m_d.wsSubclassCost.toDouble();
    l.Price_Reference = m_d.wsPrice2;

    // This is the late price question. An entered price is final: with 8.00 typed, price and
    // reference are both 8.00 and the off-invoice amounts are cleared, so the tax decision below
    // works on the full 8.00.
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
    // This stage may raise the price, so it has to run before the taxable decision, which computes
    // its charges from that price.
    run(m_stages.unfairTradeMinimum);
    decideTaxability(m_b, m_s, m_config,
                     TaxabilityInput{m_ctx.customer() ? &*m_ctx.customer() : nullptr,
                                     m_ctx.order.header.TaxCode, m_d.wsPrice, m_d.wsSubclassAmount});
    run(m_stages.creditReturn);

    l.Override_Code = in.remoteOverrideCode;
    // Codes 0 and 1000 are recorded but leave pack, size and description alone. An empty imported
    // description becomes a single space.
    if (m_config.remote_overrideOther && in.remoteOverrideCode != 0 && in.remoteOverrideCode != 1000) {
        l.Pack = in.remotePack;
        l.Size = in.remoteSize;
        if (in.remoteDesc.isEmpty()) in.remoteDesc = QStringLiteral(" ");
        l.Description = in.remoteDesc;
    }
    run(m_stages.stampedStock);

    // The message is read from the database only when it was not supplied beforehand; the MSA
    // description, when configured, replaces it even if it is blank.
    l.Item_MessageX =
        m_itemMessageX ? *m_itemMessageX : items::itemMessage(m_db, l.Item_Number).value_or(QString());
    if (m_s.msaDescriptionOnLines) l.Item_MessageX = m_item.text("MSA_Description").trimmed();
    QString fifty;
    if (m_s.useAltDescOnLines)
        fifty = m_item.text("AltDesc").trimmed();
    else
        fifty = m_item.text("MSA_Description").trimmed();
    l.Description50 = fifty.isEmpty() ? m_item.text("Description").trimmed() : fifty;

    // One promotion number is kept: the special's first, then the subclass's, then the pre-book's,
    // where 0 means none.
    l.Promo_Number = m_d.specialPromoNumber != 0    ? m_d.specialPromoNumber
                     : m_d.subclassPromoNumber != 0 ? m_d.subclassPromoNumber
                                                    : in.prebookPromoNumber;
    if (m_ctx.order.currentOrderType == DirectShip) l.DirectShip = true;
    newYorkPrepaidTax();
    return true;
}

// The delivery code letters typed with the quantity.
void LineRun::applyCodes()
{
    OrderLine& l = m_b.line;
    // This is a reference to the build's own input, so clearing it for "P" also hides the code
    // from every later step.
    QString& code = m_b.inputs.dChar;
    // Free goods normally cost nothing on the line, but the cost stays when average cost is in
    // use.
    const auto freeGoods = [this] {
        m_d.wsPrice = m_d.wsPrice2 = Currency();
        if (!m_s.useAvgCost) m_d.wsCost = Currency();
    };
    if (is(code, "M") || is(code, "D") || is(code, "U") || is(code, "O")) {
        l.Delivery_Code = code;
    } else if (is(code, "V")) {
        // A "V" entry is stored as a unit line, so later entries see it as "U"; the size text and
        // the Delivered flag tell it apart.
        l.Delivery_Code = QStringLiteral("U");
        l.Size = QStringLiteral("**DEL**");
        l.Delivered = true;
    } else if (is(code, "N")) {
        // No charge clears the prices but keeps the cost, unlike free goods.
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
    // A second code adjusts the line without becoming its delivery code, and it leaves the
    // reference price standing. With "D" and "F" the row keeps "D", has a price of 0 and still
    // shows the normal price as reference.
    if (is(second, "T")) {
        l.Taxable = m_b.taxable = true;
    } else if (is(second, "F")) {
        m_d.wsPrice = Currency();
        if (!m_s.useAvgCost) m_d.wsCost = Currency();
    } else if (is(second, "N")) {
        m_d.wsPrice = Currency();
    }
}

// The row and the item specials' countdown, together or not at all.
void LineRun::save()
{
    // A row alone is written by one statement, which is a transaction of its own, committed as
    // durably as any: most lines meet no special, and an explicit one around it would cost them
    // two more statements.
    if (m_b.specialUnits.empty()) {
        if (m_batch)
            m_batch->hold(m_b.line);
        else
            insertOrderLine(m_db, m_b.line);
        count();
        return;
    }
    // The line remembers the units of its own item's special and that special's row, to which its
    // change or deletion gives them back.
    for (const SpecialUnits& u : m_b.specialUnits) {
        // A kit can use up specials of its components. Those are counted down below but not
        // remembered on this row.
        if (u.itemNumber != m_b.line.Item_Number) continue;
        // The row has room for one special. Units of 5 and 3 from the same special add up to 8;
        // units from a different one are skipped here.
        if (m_b.line.Special_Units != 0 && m_b.line.Special_ID != u.specialId) continue;
        m_b.line.Special_ID = u.specialId;
        m_b.line.Special_Units += u.quantity;
    }
    if (m_batch) {
        // An import's order is saved in one transaction, which holds the row and the countdown
        // together; what the batch read of a special counted down is no longer what its row holds.
        m_batch->hold(m_b.line);
        for (const SpecialUnits& u : m_b.specialUnits) {
            m_batch->countDown(u);
            m_batch->forget(u.itemNumber);
        }
        count();
        return;
    }
    // The special fields are filled in before the insert, so the saved row already has them. The
    // running count moves only after the commit, so a failed write leaves it unchanged.
    db::Transaction tx(m_db);
    insertOrderLine(m_db, m_b.line);
    for (const SpecialUnits& u : m_b.specialUnits)
        countDownSpecialUnits(m_db, u);
    tx.commit();
    count();
}

LineResult LineRun::tail(LineResult result)
{
    // The result is set before the stages run, so they can tell a new line from a merged or
    // confirmed one.
    m_b.result = result;
    run(m_stages.refreshRunningTotal);
    run(m_stages.poleDisplay);
    return result;
}

} // namespace keyed_line

LineOutcome LineEntryService::addLine(OrderContext& context, const OrderScreenConfig& config,
                                      const db::Row& item, double quantity, LineInputs inputs)
{
    // The lookups hand over the item's whole row, read once; for any other row (an item number alone)
    // the whole row is read here.
    const db::Row* whole = &item;
    // Declared outside the branch because the build keeps only a reference to the row, which must
    // stay alive until run has finished. The same holds for priceItem below.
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
    keyed_line::LineRun run(m_db, m_ui, m_settings, m_lookups, m_stages, m_playSound, m_shownLine, context,
                            config, build, outcome.priceLog, m_batch);
    outcome.result = run.run();
    // This is the quantity after the case conversion, so 2 cases of 12 are reported as 24 even
    // when no line was added.
    outcome.quantity = build.quantity;
    // Only these three results leave the quantity on the order. For the others the line stays
    // empty, which is what added() tests.
    if (outcome.result == LineResult::Added || outcome.result == LineResult::Merged ||
        outcome.result == LineResult::Confirmed)
        outcome.line = std::move(build.line);
    return outcome;
}

} // namespace kx::orders
