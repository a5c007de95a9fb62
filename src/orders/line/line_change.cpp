/*
 * Carries one order line through a change or a deletion, from the stored row to the entry texts
 * and back to the database. prepareChangeLine turns a line into texts and display flags,
 * checkLineChange turns the edited texts into typed values or names the entry to return to, and
 * saveLineChange writes those values. Saving and deleting also give back units counted against an
 * item special, in the same transaction as the line itself. After the commit both adjust the
 * running total in the order context, so that total follows what was really stored.
 */
#include "orders/line/line_change.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/line/line_entry.h"
#include "orders/order_context.h"
#include "orders/order_line.h"
#include "orders/order_lines.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "pricing/promotion_sources.h"
#include "session/settings.h"

#include <algorithm>
#include <cmath>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

namespace
{

const QString kDetail = QStringLiteral("Order_Detail");

QString shownText(const db::Row& line, const char* field)
{
    return value::toText(common::blankIfEmpty(line.value(QString::fromLatin1(field))));
}

QString asStored(const db::Row& line, const char* field)
{
    return value::toText(line.value(QString::fromLatin1(field)));
}

double number(const QString& text)
{
    return value::toDouble(QVariant(text));
}

bool isNumber(const QString& text)
{
    return value::isNumeric(QVariant(text));
}

db::Row lineKey(std::int32_t order, std::int32_t line)
{
    return db::Row{{QStringLiteral("Order_Number"), order}, {QStringLiteral("Line_Number"), line}};
}

// The save and the deletion call this inside their transaction and work out special units and
// pieces from this row, not from the one the screen was filled with.
std::optional<db::Row> storedLine(db::Database& db, std::int32_t order, std::int32_t line)
{
    return db.first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o AND Line_Number = :l"),
                    {{QStringLiteral(":o"), order}, {QStringLiteral(":l"), line}});
}

void invalid(Interaction& ui, const QString& text)
{
    ui.message(text, QStringLiteral("Invalid Entry"), Buttons::Ok);
}

QString taxNote(Currency amount, Currency tOTP)
{
    return value::formatNumber(amount - tOTP, QStringLiteral("$.00")) + QStringLiteral(" / ") +
           value::formatNumber(tOTP, QStringLiteral("$.00"));
}

} // namespace

// How much a line counts for in the running total. Modes 1 and 2 start from the shipped quantity,
// other modes take the ordered one. A line must be taken out of the total in the same mode it was
// put in, or the total drifts.
double linePieces(const db::Row& line, std::int32_t changeLineQtyMode)
{
    const double shipped = rv::number(line, QStringLiteral("Quantity_Shipped"));
    switch (changeLineQtyMode) {
    case 2:
        return countedQuantity(shipped, 2);
    case 1:
        return shipped;
    default:
        return rv::number(line, QStringLiteral("Quantity_Ordered"));
    }
}

// Loads the order's detail lines again on each call and scans them for the number, so it costs a
// full refresh. The result is empty when no line has that number.
std::optional<db::Row> findViewLine(db::Database& db, const OrderContext& context, std::int32_t line)
{
    for (db::Row& row : refreshDetail(db, context))
        if (rv::whole(row, QStringLiteral("Line_Number")) == line) return std::move(row);
    return std::nullopt;
}

// Fills the entry from the row without touching the database. The enabled flags and costShown are
// only switched off along the way, so one rule can't hand back what another has taken away.
ChangeLineInput prepareChangeLine(const db::Row& line, const OrderContext& context,
                                  const OrderScreenConfig& config, const Settings& s)
{
    ChangeLineInput in;
    in.lineNumber = rv::whole(line, QStringLiteral("Line_Number"));
    in.lineCaption = QStringLiteral("Line Number:  ") + QString::number(in.lineNumber);
    in.retail = asStored(line, "Retail");
    in.itemNumber = asStored(line, "Item_Number");
    in.size = shownText(line, "Size");
    in.description = shownText(line, "Description");
    const QVariant price = line.value(QStringLiteral("Price"));
    in.price = value::formatNumber(price, QStringLiteral(".00"));
    // Read back from the formatted text, not from the stored price, so that an untouched entry
    // compares equal later. A stored 12.346 is shown as 12.35, and comparing that with 12.346
    // would look like a change.
    in.changePrice = number(in.price);
    in.pack = asStored(line, "Pack");
    in.cost = value::formatNumber(line.value(QStringLiteral("Cost")), QStringLiteral(".000"));
    in.netCost = value::formatNumber(line.value(QStringLiteral("NetCost")), QStringLiteral(".000"));
    in.priceReference =
        value::formatNumber(line.value(QStringLiteral("Price_Reference")), QStringLiteral(".00"));
    in.message = shownText(line, "Item_Message");
    in.subclassText = QStringLiteral("Subclass: ") + rv::text(line, QStringLiteral("Price_Subclass"));
    in.offInvoiceAmount = rv::money(line, QStringLiteral("OffInvoice_Amount"));
    in.offInvoiceText = value::formatNumber(in.offInvoiceAmount, QStringLiteral("$.00"));
    if (in.offInvoiceAmount != Currency()) {
        in.offInvoiceCaption = rv::number(line, QStringLiteral("OffInvoice_Cost")) != 0
                                   ? QStringLiteral("Price / Cost")
                                   : QStringLiteral("Price");
        in.offInvoiceShown = true;
    }

    const QString& option = config.pricingOption;
    if (option == QLatin1String("KAN") || s.changeLineMode == 1) in.costShown = false;
    const std::int32_t category = rv::whole(line, QStringLiteral("Sales_Category"));
    if (option == QLatin1String("OKL") && category == 1) {
        in.referenceShown = true;
    } else if (s.remoteFileTelxon) {
        in.referenceShown = true;
        in.referenceCaption = QStringLiteral("Reference Price");
    }

    in.deliveryCode = line.isNull(QStringLiteral("Delivery_Code"))
                          ? std::nullopt
                          : std::optional<QString>(rv::text(line, QStringLiteral("Delivery_Code")));
    // The index is 0 for no code, 6 for U and the list position for a listed code. It stays -1 for
    // a code the list lacks, which tells checkLineChange to keep the stored code instead of
    // clearing it.
    if (!in.deliveryCode) {
        in.itemCodeIndex = 0;
    } else if (*in.deliveryCode == QLatin1String("U")) {
        in.unitCode = true;
        in.itemCodeIndex = 6;
    } else {
        in.itemCodeIndex = -1;
        for (int i = 1; i < static_cast<int>(kItemCodes.size()); ++i)
            if (*in.deliveryCode == QLatin1String(kItemCodes[i])) in.itemCodeIndex = i;
    }
    in.taxable = rv::flag(line, QStringLiteral("Taxable"));
    in.quantityOrdered = asStored(line, "Quantity_Ordered");
    in.quantityShipped = asStored(line, "Quantity_Shipped");

    if (!context.rights.allowChangePrice) {
        in.costShown = false;
        in.priceEnabled = false;
        in.referenceEnabled = false;
    }
    // The state, county and city amounts become one sum, which is also the lowest price
    // checkLineChange accepts.
    for (const char* place : {"State", "County", "City"})
        in.tOTP += rv::money(line, QStringLiteral("OTP_Amount_%1").arg(QLatin1String(place)));
    if (in.tOTP != Currency()) {
        in.priceTaxNote = taxNote(rv::money(line, QStringLiteral("Price")), in.tOTP);
        in.costTaxNote = taxNote(rv::money(line, QStringLiteral("Cost")), in.tOTP);
    }
    // Option 3 locks both price and cost, 2 the price alone and 1 the cost alone; other values
    // lock nothing here.
    switch (rv::whole(line, QStringLiteral("OTP_CalcOption"))) {
    case 3:
        in.priceEnabled = false;
        in.costEnabled = false;
        break;
    case 2:
        in.priceEnabled = false;
        break;
    case 1:
        in.costEnabled = false;
        break;
    default:
        break;
    }
    // Stands apart from the options above: with average costs in use the cost is locked whatever
    // the option says.
    if (s.useAvgCost) in.costEnabled = false;
    in.netCostShown =
        context.rights.allowChangePrice && s.specialReportingCode.left(2).toUpper() == QLatin1String("MI");
    in.descriptionLimit = s.longTextFields ? 50 : 30;
    in.focusPrice = !s.changeLineFocusText.isEmpty();

    // The category indexes the rate table, so the range test must come first. Categories 1 to 12
    // are looked up; 0, 13 or a negative one gives a rate of 0.
    in.taxRate =
        category > 0 && category <= 12 ? config.categoryTaxRate[static_cast<std::size_t>(category)] : 0;
    // A setting of 0 lets the charge apply whatever the customer's tax code; otherwise the two
    // codes must be equal. With a setting of 3, a customer of code 2 gets no charge, nor does an
    // order without a customer, whose code counts as 0. A line with no tax rate never gets here.
    if (s.otherChargeLines && in.taxRate > 0) {
        const auto& customer = context.customer();
        const std::int32_t code = customer && customer->contains(QStringLiteral("C_SalesTaxCode"))
                                      ? rv::whole(*customer, QStringLiteral("C_SalesTaxCode"))
                                      : 0;
        in.otherChargeApplies = s.otherChargeTaxCode == 0 || s.otherChargeTaxCode == code;
    }
    in.cigarettePriceCheck = option == QLatin1String("OKL") && in.referenceShown;
    in.useAvgCost = s.useAvgCost;
    in.otherChargeLines = s.otherChargeLines;
    in.priceLevelFromBase = s.priceLevelFromBase;
    return in;
}

// Gives either the values to save or the entry the user should go back to, after the message has
// been shown. The first failure ends the check. The entries are taken by reference because some
// delivery codes overwrite the typed amounts.
std::variant<LineChanges, ChangeLineEntry> checkLineChange(Interaction& ui, const ChangeLineInput& in,
                                                           ChangeLineEntries& e)
{
    if (in.cigarettePriceCheck) {
        if (!isNumber(e.price)) {
            invalid(ui, QStringLiteral("Invalid Data:  Price"));
            return ChangeLineEntry::Price;
        }
        // Declining the question returns None: the save is stopped, but no entry is at fault.
        if (number(e.price) != in.changePrice &&
            ui.message(
                QStringLiteral("A change has been made to the cigarette reference price.  The customer is "
                               "being charged the 'Discounted Cigarette Price'. Make sure that this has "
                               "also been changed.\r\n\r\nOK to proceed ?"),
                QStringLiteral("Cigarette Price Change"), Buttons::YesNo) != Answer::Yes)
            return ChangeLineEntry::None;
    }

    // The table refers to the entry texts rather than copying them, and its order decides which
    // bad entry is reported first.
    const struct {
        const QString& text;
        ChangeLineEntry entry;
        const char* name;
    } numbers[] = {
        {e.quantityOrdered, ChangeLineEntry::QuantityOrdered, "Quantity Ordered"},
        {e.quantityShipped, ChangeLineEntry::QuantityShipped, "Quantity Shipped"},
        {e.price, ChangeLineEntry::Price, "Price"},
        {e.cost, ChangeLineEntry::Cost, "Cost"},
        {e.netCost, ChangeLineEntry::NetCost, "Net Cost"},
        {e.retail, ChangeLineEntry::Retail, "Retail"},
        {e.pack, ChangeLineEntry::Pack, "Pack"},
        {e.priceReference, ChangeLineEntry::Reference, "Cigarette Discounted Price"},
    };
    // All texts must prove numeric before the loops below compare them as numbers. With a bad
    // quantity and a negative price, the quantity is therefore reported first.
    for (const auto& n : numbers)
        if (!isNumber(n.text)) {
            invalid(ui, QStringLiteral("Invalid Data:  ") + QLatin1String(n.name));
            return n.entry;
        }
    // Quantities and amounts the line's money can carry; the pack is a count of its own.
    for (const auto& n : numbers) {
        // The size is compared without its sign, so a large credit quantity is refused like a
        // large sale. Quantities and amounts have separate limits, and the message follows the
        // same choice.
        const bool quantity =
            n.entry == ChangeLineEntry::QuantityOrdered || n.entry == ChangeLineEntry::QuantityShipped;
        if (n.entry == ChangeLineEntry::Pack ||
            std::fabs(number(n.text)) <= (quantity ? kLargestLineQuantity : kLargestLinePrice))
            continue;
        invalid(ui, quantity ? quantityTooLarge() : priceTooLarge());
        return n.entry;
    }

    // Prices, costs and the pack carry no sign (a credit is a negative quantity): a minus typed is
    // refused rather than dropped, so -5 never becomes a price of 5 without a word.
    for (const auto& n : numbers) {
        const bool quantity =
            n.entry == ChangeLineEntry::QuantityOrdered || n.entry == ChangeLineEntry::QuantityShipped;
        if (quantity || number(n.text) >= 0) continue;
        invalid(ui, QLatin1String(n.name) + QStringLiteral(": enter it without a minus sign."));
        return n.entry;
    }

    // Used for the comparison and for the stored values alike, so a price is judged by the cents
    // it will be saved with: 2.499 counts as 2.50 and passes against a tax of 2.50.
    const auto positiveCents = [](const QString& text) {
        return common::roundCents(std::fabs(number(text)));
    };
    // This has to stand before the F and N codes set the price to zero; after them, any line
    // carrying this tax would be refused.
    if (in.tOTP != Currency() && positiveCents(e.price) < in.tOTP.toDouble()) {
        invalid(ui, QStringLiteral("Price cannot be less than calculated tax amount."));
        return ChangeLineEntry::Price;
    }

    // Both 0 and -1 give an empty code here. The index itself tells them apart again when
    // Delivery_Code is set.
    const QString code = e.itemCodeIndex == 6 ? QStringLiteral("U")
                         : e.itemCodeIndex > 0
                             ? QString::fromLatin1(kItemCodes[static_cast<std::size_t>(e.itemCodeIndex)])
                             : QString();
    // F and N both zero the price and the reference, but only F zeroes the cost, and not when
    // average costs are in use. The zeros go into the entries themselves, so the conversions below
    // pick them up.
    if (code == QLatin1String("F") || code == QLatin1String("N")) {
        e.price = QStringLiteral("0");
        e.priceReference = QStringLiteral("0");
        if (code == QLatin1String("F") && !in.useAvgCost) e.cost = QStringLiteral("0");
    }

    LineChanges c;
    const double p = positiveCents(e.price);
    c.Price = Currency::fromDouble(p);
    const double offInvoice = common::roundCents(std::fabs(in.offInvoiceAmount.toDouble()));
    // The tax is worked on the price less the off-invoice amount: a price of 10.00 with 1.50 off
    // is taxed on 8.50. It is rated with the line category's rate, so a rate of 0 suits a category
    // without one.
    const Currency tax = common::extendAmount(p - offInvoice, 1, in.taxRate);
    if (e.taxable && !in.otherChargeLines) {
        c.Taxable = true;
        c.Sales_Tax = tax;
    } else {
        // Untaxed, or taxed through the line's other charge instead.
        c.Taxable = false;
        c.Sales_Tax = Currency();
        // Tells saveLineChange to zero the state, county and city tax columns too, which would
        // otherwise still hold tax for a line whose Sales_Tax is now zero.
        c.clearJurisdictionTaxes = true;
    }
    // Left unset when the charge does not apply, and the save then leaves the stored Other_Charge
    // as it is rather than zeroing it.
    if (in.otherChargeApplies)
        c.Other_Charge = common::extendAmount(p - in.offInvoiceAmount.toDouble(), 1, in.taxRate);

    c.Item_Message = e.message.trimmed();
    // A price of zero, typed or set by F or N, drops the reference as well when price levels start
    // from the base.
    c.Price_Reference = number(e.price) == 0 && in.priceLevelFromBase
                            ? Currency()
                            : Currency::fromDouble(positiveCents(e.priceReference));
    // Costs carry three decimals wherever they are kept; the entry shows them so.
    c.Cost = Currency::fromDouble(common::roundMills(std::fabs(number(e.cost))));
    c.NetCost = Currency::fromDouble(common::roundMills(std::fabs(number(e.netCost))));
    c.Retail = std::fabs(number(e.retail));
    c.Description = value::toText(common::blankIfEmpty(e.description));
    c.Size = value::toText(common::blankIfEmpty(e.size));
    const std::int32_t pack = std::abs(value::toLong(QVariant(e.pack)));
    // A pack of 0 is stored as 1, so the saved pack is at least 1.
    c.Pack = pack == 0 ? 1 : pack;
    c.Quantity_Ordered = number(e.quantityOrdered);
    c.Quantity_Shipped = number(e.quantityShipped);
    // A code the list does not show is kept as it was stored.
    c.Delivery_Code = e.itemCodeIndex < 0    ? in.deliveryCode
                      : e.itemCodeIndex == 0 ? std::nullopt
                                             : std::optional<QString>(code);
    // Asked last, once the entries have passed, so a refused entry does not bring the question up
    // first. Only a negative shipped quantity raises it; a negative ordered quantity alone does
    // not.
    if (c.Quantity_Shipped < 0)
        c.Credit_ReturnToStock = ui.message(QStringLiteral("Return to stock ?"),
                                            QStringLiteral("Credit Item"), Buttons::YesNo) == Answer::Yes;
    return c;
}

// Text that is not a number comes back as typed, so checkLineChange can still refuse it. A typed
// 2.5 becomes 2.500.
QString costEntryText(const QString& typed)
{
    return isNumber(typed) ? value::formatNumber(number(typed), QStringLiteral(".000")) : typed;
}

// Unlike a cost, text that is not a number becomes 0 here, so a mistyped quantity turns into a
// zero that passes the numeric check. A typed 2.456 becomes 2.46.
QString quantityEntryText(const QString& typed)
{
    return isNumber(typed) ? value::toText(common::roundCents(number(typed))) : QStringLiteral("0");
}

// Treats text that is not a number as zero, as the quantity entry does, but keeps two decimals in
// the text.
QString priceEntryText(const QString& typed)
{
    return value::formatNumber(isNumber(typed) ? common::roundCents(number(typed)) : 0.0,
                               QStringLiteral(".00"));
}

namespace
{

// The special's units a line keeps after a change to `quantity`: never more than it was counted down
// by, as the change prices nothing again.
double keptSpecialUnits(double counted, double quantity)
{
    // The sign is dropped so that a quantity of -6 keeps as many units as 6 would.
    return std::min(counted, std::fabs(quantity));
}

} // namespace

// Expects values that checkLineChange has passed and does not check them again. Returns false,
// with nothing written, when the line is no longer in the order.
bool saveLineChange(db::Database& db, OrderContext& context, const Settings& s, std::int32_t line,
                    const LineChanges& c)
{
    const std::int32_t order = context.order.currentOrder;
    db::Transaction tx(db);
    const auto old = storedLine(db, order, line);
    if (!old) return false;
    // The yes/no columns are written as -1 and 0, and an absent delivery code as Null.
    db::Row values{
        {QStringLiteral("Item_Message"), c.Item_Message},
        {QStringLiteral("Price"), c.Price.toVariant()},
        {QStringLiteral("Price_Reference"), c.Price_Reference.toVariant()},
        {QStringLiteral("Cost"), c.Cost.toVariant()},
        {QStringLiteral("NetCost"), c.NetCost.toVariant()},
        {QStringLiteral("Retail"), c.Retail},
        {QStringLiteral("Description"), c.Description},
        {QStringLiteral("Size"), c.Size},
        {QStringLiteral("Pack"), c.Pack},
        {QStringLiteral("Quantity_Ordered"), c.Quantity_Ordered},
        {QStringLiteral("Quantity_Shipped"), c.Quantity_Shipped},
        {QStringLiteral("Delivery_Code"), c.Delivery_Code ? QVariant(*c.Delivery_Code) : QVariant()},
        {QStringLiteral("Credit_ReturnToStock"), c.Credit_ReturnToStock ? -1 : 0},
        {QStringLiteral("Taxable"), c.Taxable ? -1 : 0},
        {QStringLiteral("Sales_Tax"), c.Sales_Tax.toVariant()}};
    if (c.clearJurisdictionTaxes)
        for (const char* place : {"stax_state", "stax_county", "stax_city"})
            values.set(QString::fromLatin1(place), 0.0);
    if (c.Other_Charge) values.set(QStringLiteral("Other_Charge"), c.Other_Charge->toVariant());
    // The special was counted down by the line's quantity when the line was priced at it.
    const SpecialUnits used = lineSpecialUnits(*old);
    // A line counted down by 10 and changed to 6 keeps 6 and gives 4 back; changed to 15 it keeps
    // 10 and gives back 0. The kept figure is stored with the line, so a later change or deletion
    // returns only what is still held.
    if (used.quantity != 0) {
        const double kept = keptSpecialUnits(used.quantity, c.Quantity_Ordered);
        restoreSpecialUnits(db, SpecialUnits{used.itemNumber, used.specialId, used.quantity - kept});
        values.set(QStringLiteral("Special_Units"), kept);
    }
    db.update(kDetail, lineKey(order, line), values);
    tx.commit();

    // The old row is copied and given the new quantities so that linePieces can measure both by
    // the same mode.
    db::Row changed = *old;
    changed.set(QStringLiteral("Quantity_Ordered"), c.Quantity_Ordered);
    changed.set(QStringLiteral("Quantity_Shipped"), c.Quantity_Shipped);
    OrderTotals& t = context.totals;
    // Replaces the line's old share with its new one: a total of 40 with a line going from 5 to 8
    // becomes 43. It comes after the commit, so a write that throws leaves the total untouched.
    t.runningTotal = t.runningTotal - Currency::fromDouble(linePieces(*old, s.changeLineQtyMode)) +
                     Currency::fromDouble(linePieces(changed, s.changeLineQtyMode));
    return true;
}

// Returns false when the line is not there, leaving the total as it was.
bool deleteOrderLine(db::Database& db, OrderContext& context, const Settings& s, std::int32_t line)
{
    const std::int32_t order = context.order.currentOrder;
    db::Transaction tx(db);
    const auto old = storedLine(db, order, line);
    if (!old) return false;
    // Must come before the commit and with the removal: the count of units lives on the line, so
    // once the row is gone nothing here could tell how many to give back.
    if (const SpecialUnits used = lineSpecialUnits(*old); used.quantity != 0) restoreSpecialUnits(db, used);
    db.remove(kDetail, lineKey(order, line));
    tx.commit();
    // The pieces come from the row read before the removal, under the same mode the save uses.
    context.totals.runningTotal -= Currency::fromDouble(linePieces(*old, s.changeLineQtyMode));
    return true;
}

DeleteLineInput deleteLineInput(const db::Row& line)
{
    // A column the row does not carry gives an empty text, so rows with fewer columns can be
    // passed in. The second helper does the same but sends the value through blankIfEmpty, as the
    // change entry does for size and description.
    const auto text = [&](const char* field) {
        const QString name = QString::fromLatin1(field);
        return line.contains(name) ? value::toText(line.value(name)) : QString();
    };
    const auto shown = [&](const char* field) {
        const QString name = QString::fromLatin1(field);
        return value::toText(common::blankIfEmpty(line.contains(name) ? line.value(name) : QVariant()));
    };
    return {text("Line_Number"), text("Item_Number"), shown("Size"), shown("Description"),
            text("Quantity_Ordered")};
}

// Stores the promotion's number and text together and touches no price, cost or total. Returns
// false when the current order has no such line, since no row is then updated.
bool setLineOpenPromotion(db::Database& db, const OrderContext& context, std::int32_t line,
                          std::int32_t promoNumber, const QString& promotion)
{
    return db.update(
               kDetail, lineKey(context.order.currentOrder, line),
               {{QStringLiteral("Promo_Number"), promoNumber}, {QStringLiteral("Promotion"), promotion}}) > 0;
}

} // namespace kx::orders
