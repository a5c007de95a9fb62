/*
 * Turns a typed or scanned entry into one Inventory row, works out the figures to show for it, and
 * posts quantity changes or zeroings against it. The number that findEntryItem returns is loaded
 * by loadEntryItem and joined with getPending's sums in itemDisplay; updateQty and zeroQty do the
 * writing. The EntryMode flags decide which quantity is shown, changed and recorded, so display
 * and posting need the same mode. Unusable input comes back as a notice or a refusal, while a row
 * found missing by updateQty or heldItem is thrown as an Error.
 */
#include "stock/individual_entry.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "stock/stock_movements.h"

namespace kx::stock
{

namespace
{

using namespace rowValue;

const items::Notice kNotFound{QStringLiteral("Item number not found."), QStringLiteral("Invalid Item")};
const items::Notice kNotNumeric{QStringLiteral("Non-numeric data was entered"),
                                QStringLiteral("Invalid Entry")};

std::optional<std::int32_t> itemByNumber(db::Database& db, const QString& digits)
{
    // The digits are bound as a number, so leading zeros do not matter: "00123" looks for item
    // 123.
    const QVariant n = db.scalar(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :n"),
                                 {{QStringLiteral(":n"), digits.toLongLong()}});
    if (n.isNull()) return std::nullopt;
    return whole(n);
}

// The code a scan is searched by: the last ten characters (trim mode 0), the last ten before the check
// digit (1), or the whole scan.
QString scannedCode(const QString& scan, int upcTrimMode)
{
    // For the scan 012345678905, mode 0 gives 2345678905; mode 1 first drops the final 5 and gives
    // 1234567890. A scan shorter than ten characters is not padded: mode 0 returns it whole, mode
    // 1 without its last character.
    if (upcTrimMode == 0) return scan.right(10);
    if (upcTrimMode == 1) return scan.left(scan.size() - 1).right(10);
    return scan;
}

// The item's stock and costs, with its row held for the rest of the transaction (on a server another
// workstation's change waits for it; on SQLite the transaction holds the database already).
db::Row heldItem(db::Database& db, std::int32_t item)
{
    const db::Params key{{QStringLiteral(":n"), item}};
    // The assignment changes no value; it takes the write lock before the figures are read. With
    // the SELECT first, another posting could slip in between and the movement would be built from
    // outdated stock. The lock lasts only as long as the caller's transaction, so call this inside
    // one.
    db.execute(
        QStringLiteral("UPDATE Inventory SET Inventory_Onhand = Inventory_Onhand WHERE Item_Number = :n"),
        key);
    auto row =
        db.first(QStringLiteral("SELECT Item_Number, Inventory_Onhand, Inventory_UnitsOnhand, BaseCost, "
                                "NetCost, AvgCost, Pack FROM Inventory WHERE Item_Number = :n"),
                 key);
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("The item is no longer there."));
    return *row;
}

} // namespace

EntryMode entryMode(const Settings& settings, const EntryOptions& options, bool brokenUnitsChosen)
{
    EntryMode m;
    m.twoLocations = settings.twoLocationInventory;
    // Two-location stock implies unit mode even when unitCount is off. Unit mode also overrides
    // the broken-unit choice, so the two flags are never both set here. updateQty relies on that:
    // in unit mode its first quantity must be posted as full units.
    m.unitMode = settings.unitCount || settings.twoLocationInventory;
    m.brokenUnits = !m.unitMode && brokenUnitsChosen;
    m.countedFlag = options.countedFlag;
    m.receiveDate = options.receiveDate;
    m.userNumber = settings.signedOnUserNumber;
    return m;
}

std::optional<QString> alphaPatternFor(const QString& entry)
{
    if (value::isNumeric(entry)) return std::nullopt;
    const QString trimmed = entry.trimmed();
    // The test is on the trimmed text, so a non-numeric entry of blanks also gives "*".
    if (trimmed.isEmpty()) return QStringLiteral("*");
    return common::sqlQuote(trimmed);
}

std::variant<std::int32_t, items::Notice> findEntryItem(db::Database& db, const Settings& settings,
                                                        const QString& entry)
{
    // Only plain digits are searched: a sign, a decimal point or an exponent would make another number.
    const QString field = entry.trimmed();
    if (!value::isNumeric(entry) || !common::isAllDigits(field)) return kNotNumeric;
    std::optional<std::int32_t> item;
    // The lookups stop at the first hit, so their order settles clashes: 4011 gives item 4011 if
    // there is one, even when another item carries 4011 as its UPC.
    if (field.size() < 7) {
        item = itemByNumber(db, field);
        if (!item) item = items::itemByUpc(db, "Upc_Number", field);
        if (!item) item = items::itemByUpc(db, "CaseUPC", field);
    } else {
        const QString code = scannedCode(field, settings.upcTrimMode);
        item = items::itemByUpc(db, "Upc_Number", code);
        // The second chance uses the untrimmed digits, then drops the last one if there are more
        // than ten: 01234567890 is retried as 0123456789. The case UPC below is still searched by
        // the trimmed code, not by the whole scan.
        if (!item && settings.upcNumberLookup) {
            item = items::itemByUpc(db, "Upc_Number", field);
            if (!item && field.size() > 10)
                item = items::itemByUpc(db, "Upc_Number", field.left(field.size() - 1));
        }
        if (!item) item = items::itemByUpc(db, "CaseUPC", code);
    }
    if (!item) return kNotFound;
    return *item;
}

std::optional<EntryItem> loadEntryItem(db::Database& db, std::int32_t itemNumber)
{
    // The left join keeps an item that has no Inventory_Promotion row; an inner join would make
    // such an item look missing.
    const auto r = db.first(
        QStringLiteral(
            "SELECT Inventory.Item_Number, Inventory.Upc_Number, Inventory.Description, Inventory.Size, "
            "Inventory.Pack, Inventory.CaseCount, Inventory.Retail1, Inventory.Cig_Promo_Code, "
            "Inventory.Inventory_Onhand, Inventory.Inventory_Counted, Inventory.Inventory_UnitsOnhand, "
            "Inventory.Vendor_ItemNumberAlpha, Inventory.NetCost, Inventory_Promotion.Promotion "
            "FROM Inventory LEFT JOIN Inventory_Promotion ON Inventory_Promotion.Item_Number = "
            "Inventory.Item_Number WHERE Inventory.Item_Number = :n"),
        {{QStringLiteral(":n"), itemNumber}});
    if (!r) return std::nullopt;
    EntryItem i;
    i.number = whole(*r, QStringLiteral("Item_Number"));
    i.upc = text(*r, QStringLiteral("Upc_Number"));
    i.description = text(*r, QStringLiteral("Description"));
    i.size = text(*r, QStringLiteral("Size"));
    i.vendorItem = text(*r, QStringLiteral("Vendor_ItemNumberAlpha"));
    i.promotion = text(*r, QStringLiteral("Promotion"));
    i.cigPromoCode = whole(*r, QStringLiteral("Cig_Promo_Code"));
    i.pack = number(*r, QStringLiteral("Pack"));
    i.caseCount = number(*r, QStringLiteral("CaseCount"));
    i.retail1 = money(*r, QStringLiteral("Retail1"));
    i.netCost = money(*r, QStringLiteral("NetCost"));
    i.onHand = number(*r, QStringLiteral("Inventory_Onhand"));
    i.unitsOnHand = number(*r, QStringLiteral("Inventory_UnitsOnhand"));
    i.counted = number(*r, QStringLiteral("Inventory_Counted"));
    return i;
}

Pending getPending(db::Database& db, std::int32_t item)
{
    // Credits have negative quantities and so lower the sums: an order of 10 and a restocked
    // credit of -3 leave 7 pending. A line with a null delivery code falls to the ELSE of both
    // cases and counts as full units. When no line matches, the query still returns one row, with
    // null sums.
    const auto r = db.first(
        QStringLiteral(
            "SELECT SUM(CASE WHEN Delivery_Code = 'U' THEN 0 ELSE Quantity_Ordered END) AS full_units, "
            "SUM(CASE WHEN Delivery_Code = 'U' THEN Quantity_Ordered ELSE 0 END) AS broken_units "
            "FROM Order_Detail WHERE Item_Number = :n AND COALESCE(DirectShip, 0) = 0 AND "
            "(Quantity_Ordered > 0 OR (Quantity_Ordered < 0 AND COALESCE(Credit_ReturnToStock, 0) <> 0))"),
        {{QStringLiteral(":n"), item}});
    if (!r) return {};
    return Pending{number(*r, QStringLiteral("full_units")), number(*r, QStringLiteral("broken_units"))};
}

ItemDisplay itemDisplay(const EntryItem& item, const Pending& pending, const EntryMode& mode)
{
    ItemDisplay d;
    d.quantityCaption = mode.countedFlag    ? QStringLiteral("Current Counted Qty:")
                        : mode.twoLocations ? QStringLiteral("Pick On-Hand Qty:")
                                            : QStringLiteral("Current On-Hand Qty:");
    d.brokenPending = pending.brokenUnits;
    // Available figures are not held at zero: 5 on hand with 8 pending shows -3. Net credits make
    // the pending figure negative and raise available above the stock on hand.
    d.brokenAvailable = item.unitsOnHand - pending.brokenUnits;
    d.fullPending = pending.fullUnits;
    d.fullAvailable = item.onHand - pending.fullUnits;
    // A count shows the counted quantity, whatever unit is chosen: it is what an entry changes.
    d.quantity = mode.countedFlag ? item.counted : item.onHand;
    d.showFullPending = d.showBrokenPending = !mode.countedFlag;
    const bool brokenChecked = mode.unitMode || mode.brokenUnits;
    // Broken units also show when the mode does not ask for them, as long as some are on hand or
    // pending. The next line must follow the count rule above, because it turns the broken pending
    // figures back on for a count whenever the group shows.
    d.showBrokenGroup = brokenChecked || pending.brokenUnits != 0 || item.unitsOnHand != 0;
    if (d.showBrokenGroup) d.showBrokenPending = true;
    d.showPromotion = item.cigPromoCode > 0;
    return d;
}

std::optional<EntryRefusal> updateQty(db::Database& db, const EntryMode& mode, std::int32_t item,
                                      const QString& quantity, const QString& brokenUnits)
{
    const items::Notice counted{
        QStringLiteral("A count is kept in full units: broken units cannot be counted."),
        QStringLiteral("Invalid Quantity")};
    // Outside unit mode this stays 0 and the brokenUnits text is not even parsed, so whatever it
    // holds cannot cause a refusal.
    double r = 0;
    if (mode.unitMode) {
        const auto n = value::toNumber(brokenUnits);
        if (!n)
            return EntryRefusal{
                {QStringLiteral("Non-numeric Broken Unit entry"), QStringLiteral("Invalid Quantity")}, true};
        r = *n;
    }
    const auto q = value::toNumber(quantity);
    if (!q)
        return EntryRefusal{{QStringLiteral("Non-numeric entry"), QStringLiteral("Invalid Quantity")}, false};
    // Both texts have been parsed by now, so a bad one is refused even beside a zero. Two zeros
    // end here as a success without touching the database.
    if (*q == 0 && r == 0) return std::nullopt;
    if (mode.countedFlag && r != 0) return EntryRefusal{counted, true};
    // Here the single quantity is itself in broken units, so the cursor goes back to the main box;
    // the refusal above concerns the separate broken-unit box.
    if (mode.countedFlag && mode.brokenUnits) return EntryRefusal{counted, false};

    // Each figure grows by the entry from the value it has when saved, so entries of several
    // workstations add up.
    QString set;
    // Becomes true only in the branches where :q is added to Inventory_Onhand, since month
    // receipts are kept for full units alone.
    bool receipts = false;
    if (mode.countedFlag)
        set = QStringLiteral("Inventory_Counted = COALESCE(Inventory_Counted, 0) + :q");
    else if (mode.unitMode) {
        set = QStringLiteral("Inventory_Onhand = COALESCE(Inventory_Onhand, 0) + :q, "
                             "Inventory_UnitsOnhand = COALESCE(Inventory_UnitsOnhand, 0) + :r");
        receipts = true;
    } else if (mode.brokenUnits)
        set = QStringLiteral("Inventory_UnitsOnhand = COALESCE(Inventory_UnitsOnhand, 0) + :q");
    else {
        set = QStringLiteral("Inventory_Onhand = COALESCE(Inventory_Onhand, 0) + :q");
        receipts = true;
    }
    db::Transaction tx(db);
    db::Params params{{QStringLiteral(":q"), *q}, {QStringLiteral(":n"), item}};
    // The :r placeholder exists only in the unit-mode text, so it is bound only there. In a count
    // r is certain to be 0 at this point.
    if (mode.unitMode && !mode.countedFlag) params.emplace_back(QStringLiteral(":r"), r);
    if (db.execute(QStringLiteral("UPDATE Inventory SET %1 WHERE Item_Number = :n").arg(set), params) == 0)
        throw Error(err::NoCurrentRecord, QStringLiteral("The item is no longer there."));
    if (receipts && *q != 0)
        db.execute(
            QStringLiteral("UPDATE Inventory_History SET month_receipts = COALESCE(month_receipts, 0) + :q "
                           "WHERE Item_Number = :n"),
            {{QStringLiteral(":q"), *q}, {QStringLiteral(":n"), item}});
    // The row is read after the update, so it already includes the entry: 10 on hand plus an entry
    // of 5 is read as 15.
    const MovedItem moved = movedItemOf(heldItem(db, item));
    // Unit mode can write two movements: 3 full and 2 broken give one row each, while a zero
    // figure gives none. Negative entries are posted in the same way and lower the stock.
    if (*q != 0)
        appendIndividualEntry(db, moved, mode.brokenUnits ? Unit::Broken : Unit::Full, *q, mode.receiveDate,
                              mode.countedFlag, mode.unitMode, mode.userNumber);
    if (r != 0)
        appendIndividualEntry(db, moved, Unit::Broken, r, mode.receiveDate, mode.countedFlag, mode.unitMode,
                              mode.userNumber);
    tx.commit();
    return std::nullopt;
}

void addZeroRecord(db::Database& db, const EntryMode& mode, std::int32_t item)
{
    const db::Row r = heldItem(db, item);
    const MovedItem moved = movedItemOf(r);
    // Rounding comes before the zero test, so a residue such as 0.001 left by fractional
    // arithmetic does not produce a movement.
    const double full = common::roundCents(r.value(QStringLiteral("Inventory_Onhand")));
    const double broken = common::roundCents(r.value(QStringLiteral("Inventory_UnitsOnhand")));
    if ((mode.unitMode || !mode.brokenUnits) && full != 0)
        appendZeroed(db, moved, Unit::Full, full, mode.userNumber);
    if ((mode.unitMode || mode.brokenUnits) && broken != 0)
        appendZeroed(db, moved, Unit::Broken, broken, mode.userNumber);
}

void zeroQty(db::Database& db, const EntryMode& mode, std::int32_t item)
{
    // A count is zeroed alone and leaves no movement: on-hand stock is not touched by it.
    QString set;
    // The count flag is tested first and so wins over unit mode. In unit mode the counted quantity
    // is cleared along with both stock figures, but only the stock figures get movements.
    if (mode.countedFlag)
        set = QStringLiteral("Inventory_Counted = 0");
    else if (mode.unitMode)
        set = QStringLiteral("Inventory_UnitsOnhand = 0, Inventory_Counted = 0, Inventory_Onhand = 0");
    else if (mode.brokenUnits)
        set = QStringLiteral("Inventory_UnitsOnhand = 0");
    else
        set = QStringLiteral("Inventory_Onhand = 0");
    db::Transaction tx(db);
    // The movements must be written before the update: afterwards the stock would read 0 and
    // nothing would be recorded. Sharing the transaction keeps the record and the zeroing
    // together.
    if (!mode.countedFlag) addZeroRecord(db, mode, item);
    db.execute(QStringLiteral("UPDATE Inventory SET %1 WHERE Item_Number = :n").arg(set),
               {{QStringLiteral(":n"), item}});
    tx.commit();
}

} // namespace kx::stock
