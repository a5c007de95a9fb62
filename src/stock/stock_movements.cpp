/*
 * Builds stock movement records and inserts each as one row of a movement table. The append
 * functions fill a Movement with a one-letter code, a quantity and whatever costs and references
 * apply, then pass it to appendMovement, which asks movementTable for the table and movementRow
 * for the fields. Optional members left empty are left out of the row, so the table's own defaults
 * apply to them. The code updates no on-hand figure and opens no transaction; both stay with the
 * caller.
 */
#include "stock/stock_movements.h"

#include "db/row_values.h"

namespace kx::stock
{

namespace
{

QVariant yesNo(bool value)
{
    // True is stored as -1, not 1, so a comparison with 1 would miss these rows.
    return value ? -1 : 0;
}

Movement movement(const QString& code, std::int32_t item, const QDate& date)
{
    Movement m;
    m.code = code;
    m.item = item;
    m.date = date;
    return m;
}

// The quantity in the field of its unit, the costs per unit of it.
void setQuantity(Movement& m, Unit unit, double quantity, const ItemCosts& costs)
{
    // Only the field of the given unit is filled; the other stays empty and is left out of the
    // row. For broken units the costs are divided by the pack, so that quantity times cost still
    // gives the value moved.
    if (unit == Unit::Broken) {
        m.brokenUnits = quantity;
        m.costs = costs.perBrokenUnit();
    } else {
        m.units = quantity;
        m.costs = costs;
    }
}

} // namespace

ItemCosts ItemCosts::perBrokenUnit() const
{
    // A pack of 0 would divide by zero, so the costs come back default-made instead. Otherwise a
    // base cost of 24.00 with a pack of 12 gives 2.00. The pack is carried on unchanged, so a
    // second call on the result would divide again.
    if (pack == 0) return ItemCosts{{}, {}, {}, pack};
    const auto each = [this](Currency c) { return Currency::fromNumber(c.toDouble() / pack); };
    return ItemCosts{each(base), each(net), each(avg), pack};
}

void appendMovement(db::Database& db, const Movement& m)
{
    db.insert(movementTable(m), movementRow(m));
}

QString movementTable(const Movement& m)
{
    // Only appendCountTransfer sets the waiting flag here; the other entries go straight to the
    // posted table.
    return m.waiting ? QStringLiteral("Receiving_Log") : QStringLiteral("Receiving_Updated");
}

db::Row movementRow(const Movement& m)
{
    db::Row row{{QStringLiteral("Item_Number"), m.item},
                // A day goes as the data layer writes it (ISO text), without a text made here.
                {QStringLiteral("Date_Received"),
                 m.date.isValid() ? QVariant(m.date) : QVariant(m.date.toString(Qt::ISODate))},
                {QStringLiteral("Receiving_Code"), m.code},
                {QStringLiteral("Entered_As_Units"), yesNo(m.enteredAsUnits)},
                {QStringLiteral("CountedFlag"), yesNo(m.counted)}};
    if (!m.reference.isEmpty()) row.set(QStringLiteral("Reference"), m.reference);
    // The tests on the optional members ask whether a value is present, not whether it is nonzero:
    // a quantity of 0 is written, an empty one is not.
    if (m.units) row.set(QStringLiteral("Units_Received"), *m.units);
    if (m.brokenUnits) row.set(QStringLiteral("BrokenUnitsRecd"), *m.brokenUnits);
    if (m.costs) {
        row.set(QStringLiteral("BaseCost"), m.costs->base.toVariant());
        row.set(QStringLiteral("NetCost"), m.costs->net.toVariant());
        row.set(QStringLiteral("AvgCost"), m.costs->avg.toVariant());
    }
    if (m.userNumber) row.set(QStringLiteral("UserNumber"), *m.userNumber);
    if (m.poNumber) row.set(QStringLiteral("PO_Number"), *m.poNumber);
    if (m.poUnitCost) row.set(QStringLiteral("PO_Unit_Cost"), m.poUnitCost->toVariant());
    if (m.glSpecial) row.set(QStringLiteral("GL_Special"), *m.glSpecial);
    if (m.invoiceCost) row.set(QStringLiteral("Invoice_Cost"), *m.invoiceCost);
    // Receiving_Log has none of these four fields, so a waiting movement must not carry an average
    // cost.
    if (m.averageCost) {
        row.set(QStringLiteral("Current_AvgCost"), m.averageCost->before.toVariant());
        row.set(QStringLiteral("OnHand_At_AvgCost"), m.averageCost->onHand);
        row.set(QStringLiteral("Pending_At_AvgCost"), 0);
        row.set(QStringLiteral("New_AVG_Cost"), m.averageCost->after.toVariant());
    }
    return row;
}

void appendIndividualEntry(db::Database& db, const MovedItem& item, Unit unit, double change,
                           const QDate& date, bool counted, bool unitMode, std::int32_t userNumber)
{
    Movement m = movement(QStringLiteral("M"), item.number, date);
    const bool broken = unit == Unit::Broken;
    m.reference = broken ? QStringLiteral("Broken Unit Entry") : QStringLiteral("Individual Entry");
    setQuantity(m, unit, change, item.costs);
    // Broken units always count as entered in units; full ones do so only when unitMode is off.
    m.enteredAsUnits = broken || !unitMode;
    m.counted = counted;
    m.userNumber = userNumber;
    appendMovement(db, m);
}

MovedItem movedItemOf(const db::Row& r)
{
    // The row must carry the item number, the three costs per full unit and the pack, since
    // perBrokenUnit later divides by that pack.
    return MovedItem{rowValue::whole(r, QStringLiteral("Item_Number")),
                     ItemCosts{rowValue::money(r, QStringLiteral("BaseCost")),
                               rowValue::money(r, QStringLiteral("NetCost")),
                               rowValue::money(r, QStringLiteral("AvgCost")),
                               rowValue::number(r, QStringLiteral("Pack"))}};
}

void appendZeroed(db::Database& db, const MovedItem& item, Unit unit, double onHandBefore,
                  std::int32_t userNumber)
{
    Movement m = movement(QStringLiteral("Z"), item.number, QDate::currentDate());
    // The movement is the opposite of the stock held, so the two sum to 0: 7 on hand writes -7,
    // and -3 on hand writes 3.
    setQuantity(m, unit, -onHandBefore, item.costs);
    m.enteredAsUnits = unit == Unit::Broken;
    m.userNumber = userNumber;
    appendMovement(db, m);
}

void appendCountEntry(db::Database& db, const MovedItem& item, double units, const QDate& date,
                      const QString& reference, bool counted, bool enteredInUnits, std::int32_t userNumber)
{
    appendMovement(db, countEntry(item, units, date, reference, counted, enteredInUnits, userNumber));
}

// Builds the entry without writing it, so a caller can hold or change it first; appendCountEntry
// is this plus the insert. The quantity is in full units, whatever enteredInUnits says.
Movement countEntry(const MovedItem& item, double units, const QDate& date, const QString& reference,
                    bool counted, bool enteredInUnits, std::int32_t userNumber)
{
    Movement m = movement(QStringLiteral("M"), item.number, date);
    m.reference = reference;
    setQuantity(m, Unit::Full, units, item.costs);
    m.counted = counted;
    m.enteredAsUnits = enteredInUnits;
    m.userNumber = userNumber;
    return m;
}

void appendUnitCountEntry(db::Database& db, const MovedItem& item, Unit unit, double quantity,
                          const QDate& date, const QString& reference, std::int32_t userNumber)
{
    appendMovement(db, unitCountEntry(item, unit, quantity, date, reference, userNumber));
}

Movement unitCountEntry(const MovedItem& item, Unit unit, double quantity, const QDate& date,
                        const QString& reference, std::int32_t userNumber)
{
    Movement m = movement(QStringLiteral("M"), item.number, date);
    m.reference = reference;
    setQuantity(m, unit, quantity, item.costs);
    // A broken count writes an explicit 0 in Units_Received, where appendIndividualEntry leaves
    // that field out.
    if (unit == Unit::Broken) m.units = 0.0;
    m.enteredAsUnits = unit == Unit::Broken;
    m.userNumber = userNumber;
    return m;
}

void appendCountTransfer(db::Database& db, std::int32_t item, double countedLessOnHand, const QDate& date,
                         const QString& reference)
{
    Movement m = movement(QStringLiteral("T"), item, date);
    m.waiting = true;
    m.reference = reference;
    // A signed difference, not the count itself: 10 counted against 12 on hand gives -2.
    m.units = countedLessOnHand;
    m.enteredAsUnits = true;
    appendMovement(db, m);
}

void appendHandheldUpdate(db::Database& db, std::int32_t item, double units, const QString& reference,
                          bool counted, const std::optional<ItemCosts>& costs)
{
    Movement m = movement(QStringLiteral("W"), item, QDate::currentDate());
    m.reference = reference;
    m.units = units;
    m.counted = counted;
    m.enteredAsUnits = true;
    // Empty costs leave the three cost fields to the table's defaults. Given costs are taken as
    // they are, without division by the pack.
    m.costs = costs;
    appendMovement(db, m);
}

namespace
{
// The part both purchase entries share. It sets no costs, so appendReceivedPurchaseOrder writes
// none, while appendPurchaseReceipt adds them undivided even when the quantity is in broken units.
Movement receipt(const PurchaseReceipt& r)
{
    Movement m = movement(r.code, r.item, r.date);
    m.reference = r.reference;
    if (r.inBrokenUnits)
        m.brokenUnits = r.quantity;
    else
        m.units = r.quantity;
    m.enteredAsUnits = true;
    m.poNumber = r.poNumber;
    m.poUnitCost = r.poUnitCost;
    m.glSpecial = r.glSpecial;
    return m;
}
} // namespace

void appendPurchaseReceipt(db::Database& db, const PurchaseReceipt& r, const ItemCosts& costs,
                           double invoiceCost, const Movement::AverageCost& average)
{
    Movement m = receipt(r);
    m.costs = costs;
    m.invoiceCost = invoiceCost;
    m.averageCost = average;
    appendMovement(db, m);
}

void appendReceivedPurchaseOrder(db::Database& db, const PurchaseReceipt& r)
{
    appendMovement(db, receipt(r));
}

void appendUnsaleableCredit(db::Database& db, const MovedItem& item, Unit unit, double quantity,
                            double invoiceCost, std::int32_t invoiceNumber, const QDate& invoiceDate,
                            std::int32_t userNumber)
{
    Movement m = movement(QStringLiteral("M"), item.number, invoiceDate);
    m.reference = QStringLiteral("RETURN: UNSALEABLE");
    if (unit == Unit::Broken)
        m.brokenUnits = quantity;
    else
        m.units = quantity;
    // The costs as the credited line carries them, per full unit.
    m.costs = item.costs;
    m.invoiceCost = invoiceCost;
    // The invoice number goes into the PO_Number field, so a reader must look at the reference to
    // tell it from a purchase order number.
    m.poNumber = invoiceNumber;
    m.enteredAsUnits = true;
    m.userNumber = userNumber;
    appendMovement(db, m);
}

void appendRouteTransfer(db::Database& db, std::int32_t item, double units, double brokenUnits, int salesman,
                         const QDate& date)
{
    Movement m = movement(QStringLiteral("T"), item, date);
    // Salesman 7 on 5 March 2024 gives "07:03/05/2024"; a number of three digits is not cut.
    m.reference = QStringLiteral("%1:%2")
                      .arg(salesman, 2, 10, QLatin1Char('0'))
                      .arg(date.toString(QStringLiteral("MM/dd/yyyy")));
    m.units = units;
    m.brokenUnits = brokenUnits;
    // PO_Number has no default in the table definition, so the 0 is written explicitly.
    m.poNumber = 0;
    m.enteredAsUnits = true;
    appendMovement(db, m);
}

} // namespace kx::stock
