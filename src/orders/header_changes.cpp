/*
 * Carries the order header dialog from opening to saving. prepareHeaderChanges turns the saved
 * header into box texts and lists, checkHeaderEntries turns the user's entries back into typed
 * values, and applyHeaderChanges writes those to the database and then to the open order. The
 * first two share one HeaderChangesInput, so the flags that decide which optional boxes are shown
 * also decide which are read. A field that was not offered travels as an unset optional, and the
 * last step leaves the header's value alone for it.
 */
#include "orders/header_changes.h"

#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

namespace
{

bool isNumber(const QString& text)
{
    return value::isNumeric(QVariant(text));
}

// A box that must hold a number: when it does not, the message, and the box set to "0".
void numberOrZero(Interaction& ui, QString& box, const char* text, const char* title)
{
    if (isNumber(box)) return;
    ui.message(QString::fromLatin1(text), QString::fromLatin1(title), Buttons::Ok);
    box = QStringLiteral("0");
}

} // namespace

HeaderChangesInput prepareHeaderChanges(db::Database& db, const OrderHeader& h, const Settings& s,
                                        const OrderScreenConfig& config)
{
    HeaderChangesInput in;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"))) {
        HeaderChangesInput::Salesperson p;
        p.number = rv::whole(r, QStringLiteral("S_Number"));
        p.name = rv::text(r, QStringLiteral("S_Desc"));
        // The number is padded to two digits and never cut: 7 gives "07: ", 12 gives "12: " and
        // 123 gives "123: ".
        p.entry = QStringLiteral("%1: ").arg(p.number, 2, 10, QLatin1Char('0')) + p.name;
        // Taken before the push, so the size is the position this entry is about to get: 2 for the
        // third row.
        if (p.number == h.S_Number) in.salespersonIndex = static_cast<int>(in.salespeople.size());
        in.salespeople.push_back(std::move(p));
    }
    const auto routes = db.rows(
        QStringLiteral("SELECT Route_Number, Route_Description FROM routes ORDER BY Route_Description"));
    for (const db::Row& r : routes) {
        const QString number = rv::text(r, QStringLiteral("Route_Number"));
        in.routes.push_back(
            {number, number + QStringLiteral(": ") + rv::text(r, QStringLiteral("Route_Description"))});
        // Taken after the push, so the size is the position plus one. That leaves 0 for the entry
        // shown ahead of the routes: a match on the first route gives 1.
        if (number == h.C_Truck) in.routeIndex = static_cast<int>(in.routes.size());
    }

    in.truck = value::toText(common::blankIfEmpty(h.C_Truck));
    in.stop = QString::number(h.C_Stop);
    in.bundles = QString::number(h.Bundles);
    in.reference = value::toText(common::blankIfEmpty(h.Reference));
    in.orderType = h.Order_Type;
    in.deliveryCharge = h.Delivery_Charge;
    // With the charge switched off the box shows "0", whatever amount the header still holds.
    in.deliveryAmount =
        h.Delivery_Charge ? value::toText(h.Delivery_Amount.toVariant()) : QStringLiteral("0");
    in.pickerShown = s.pickLogEnabled;
    if (s.pickLogEnabled) in.pickerId = QString::number(h.Picker_ID);
    in.upsShown = s.upsReferenceFields;
    if (s.upsReferenceFields) in.upsReference = h.UPS_Reference;
    const bool otherCharges = !s.serviceChargeSchedule.isEmpty();
    in.noteShown = otherCharges || config.Delivery_Break_Points;
    in.otherShown = otherCharges;
    if (otherCharges) {
        in.otherCharge = h.Other_Charge;
        in.otherAmount = h.Other_Charge ? value::toText(h.Other_Amount.toVariant()) : QStringLiteral("0");
    }
    return in;
}

// Works in two passes: the boxes are corrected first, then read. The conversions below rely on
// that order, because by then each checked box holds a number or "0". Two bad boxes give two
// messages.
HeaderChanges checkHeaderEntries(Interaction& ui, const HeaderChangesInput& in, HeaderEntries& e)
{
    numberOrZero(ui, e.stop, "Non-numeric stop number - set to zero", "Invalid Stop");
    numberOrZero(ui, e.bundles, "Non-numeric bundles - set to zero", "Invalid Bundles");
    numberOrZero(ui, e.deliveryAmount, "Non-numeric delivery charge - set to zero",
                 "Invalid Delivery Charge");
    // A hidden box is not tested, so the user gets no message about a field that is not on the
    // screen.
    if (in.pickerShown)
        numberOrZero(ui, e.pickerId, "Non-numeric Picker ID - set to zero", "Invalid Picker ID");
    // The other charge's amount is refused as the delivery charge's is, rather than stored unread.
    if (in.otherShown)
        numberOrZero(ui, e.otherAmount, "Non-numeric other charge - set to zero", "Invalid Other Charge");

    HeaderChanges c;
    c.Delivery_Charge = e.deliveryCharge;
    // The amount counts only with its switch on: "12.50" typed with the charge off is stored as
    // zero.
    c.Delivery_Amount = e.deliveryCharge ? value::toCurrency(QVariant(e.deliveryAmount)) : Currency();
    if (in.otherShown) {
        c.Other_Charge = e.otherCharge;
        c.Other_Amount = e.otherCharge ? value::toCurrency(QVariant(e.otherAmount)) : Currency();
    }
    c.Order_Type = e.orderType;
    c.C_Truck = e.truck.trimmed();
    c.C_Stop = value::toLong(QVariant(e.stop));
    c.Bundles = value::toLong(QVariant(e.bundles));
    // The salesperson is the chosen entry's own number, not its place in the list.
    if (e.salespersonIndex >= 0 && e.salespersonIndex < static_cast<int>(in.salespeople.size())) {
        const auto& p = in.salespeople[static_cast<std::size_t>(e.salespersonIndex)];
        c.S_Number = p.number;
        // Trimmed before the cut, so leading blanks do not use up any of the 20 characters.
        c.S_Name = p.name.trimmed().left(20);
    }
    c.Reference = e.reference.trimmed();
    if (in.pickerShown) c.Picker_ID = value::toLong(QVariant(e.pickerId));
    if (in.upsShown) c.UPS_Reference = e.upsReference.trimmed();
    return c;
}

QString routeOfEntry(const QString& entry)
{
    // "12: North" gives "12"; a text without a colon comes back whole.
    return entry.section(QLatin1Char(':'), 0, 0);
}

QString stopEntryText(const QString& typed)
{
    // Going through the number also rewrites the text, so "007" comes back as "7".
    return QString::number(value::toLong(QVariant(typed), 0));
}

void applyHeaderChanges(db::Database& db, OrderContext& context, const HeaderChanges& c)
{
    OrderState& o = context.order;
    // The changes go into a copy. If the save or the update throws, the order on screen still
    // holds its old header.
    OrderHeader h = o.header;
    const std::int32_t before = o.currentOrderType;
    h.C_Truck = c.C_Truck;
    h.C_Stop = c.C_Stop;
    h.Bundles = c.Bundles;
    if (c.S_Number) {
        h.S_Number = *c.S_Number;
        h.S_Name = c.S_Name;
    }
    h.Reference = c.Reference;
    if (c.Picker_ID) h.Picker_ID = *c.Picker_ID;
    if (c.UPS_Reference) h.UPS_Reference = *c.UPS_Reference;
    h.Order_Type = c.Order_Type;
    h.Delivery_Charge = c.Delivery_Charge;
    h.Delivery_Amount = c.Delivery_Amount;
    if (c.Other_Charge) h.Other_Charge = *c.Other_Charge;
    if (c.Other_Amount) h.Other_Amount = *c.Other_Amount;

    db::Transaction tx(db);
    OrderRepository(db).save(h);
    // Lines are touched only when the type really changes and one side of the change is
    // DirectShip. A move between two other types leaves them as they are.
    if (c.Order_Type != before && (c.Order_Type == DirectShip || before == DirectShip))
        db.execute(QStringLiteral("UPDATE Order_Detail SET DirectShip = :d WHERE Order_Number = :o"),
                   {{QStringLiteral(":d"), c.Order_Type == DirectShip ? -1 : 0},
                    {QStringLiteral(":o"), h.Order_Number}});
    tx.commit();
    // Only after the commit does the order in memory take the new values, so it does not run ahead
    // of the database.
    o.header = h;
    o.currentOrderType = c.Order_Type;
}

} // namespace kx::orders
