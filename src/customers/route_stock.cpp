// Route (truck) stock: transfer lines from the warehouse onto a salesperson's truck, their posting,
// and the trucks' stock lists.
#include "customers/route_stock.h"

#include "common/money.h"
#include "data/report_library.h"
#include "items/item_pickers.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "db/row_values.h"
#include "stock/stock_movements.h"

namespace kx::customers
{

using data::indexOn;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{
const QString kTransfers = QStringLiteral("Route_Transfers");
const QString kTrucks = QStringLiteral("Inventory_Salesman");

// Names are given without the colon: {"s", 7} binds 7 to :s. Each must match a placeholder in the
// statement it is used with.
db::Params params(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    db::Params p;
    for (const auto& [name, value] : values)
        p.emplace_back(QLatin1Char(':') + QLatin1String(name), value);
    return p;
}

// The row must come from a query that selects these four columns; the unit is the caller's, as the
// row does not tell it.
TransferItem transferItemOf(const db::Row& r, TransferUnit unit)
{
    return {rowValue::whole(r, QStringLiteral("Item_Number")),
            rowValue::text(r, QStringLiteral("Description")), rowValue::text(r, QStringLiteral("Size")),
            rowValue::number(r, QStringLiteral("Casecount")), unit};
}

// Mode 0 keeps the last ten characters, mode 1 drops the final character first, and other modes
// leave the code whole. 012345678905 becomes 2345678905 in mode 0 and 1234567890 in mode 1.
// findTransferItem passes only codes longer than six characters, so there is a final one to drop.
QString cutScan(const QString& code, std::int32_t upcTrimMode)
{
    switch (upcTrimMode) {
    case 0:
        return code.right(10);
    case 1:
        return code.left(code.size() - 1).right(10);
    default:
        return code;
    }
}
} // namespace

void registerRouteStockData(data::Catalogue& c)
{
    c.addOrComplete(TableDef{
        kTransfers,
        {typedField("Item_Number", FieldType::Long, 0), typedField("Transfer_Salesman", FieldType::Long, 0),
         typedField("Qty", FieldType::Double, 0), typedField("Qty_Units", FieldType::Double, 0),
         typedField("Line_Number", FieldType::Long, 0), typedField("User_Number", FieldType::Long, 0),
         db::FieldDef{QStringLiteral("Control_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date}},
        {indexOn("Item_Number", "Item_Number")}});
    // addToTruck and saveRestockLevel find a truck's row by item and salesperson together, the
    // pair in Salesman_Item. With two rows for one pair, an update would change both.
    c.addOrComplete(
        TableDef{kTrucks,
                 {typedField("Item_Number", FieldType::Long), typedField("S_Number", FieldType::Long),
                  typedField("OnHand", FieldType::Double, 0), typedField("OnHandUnits", FieldType::Double, 0),
                  typedField("Reorder_Level", FieldType::Double, 0)},
                 {indexOn("Item_Number", "Item_Number"), indexOn("S_Number", "S_Number"),
                  db::IndexDef{QStringLiteral("Salesman_Item"),
                               {QStringLiteral("Item_Number"), QStringLiteral("S_Number")},
                               true}}});
    for (const char* report : {"routeTransfers.rpt", "Route_Inventory.rpt", "Route_Inventory_Value.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("customers"), QString::fromLatin1(report)));
}

// The first entry carries number 0, which routeStock and routeStockSelection take as all trucks.
// The others show the number padded to two digits: 7 becomes "07 : " and the trimmed name, while
// 123 stays as it is.
std::vector<SalespersonEntry> routeSalespersonEntries(db::Database& db, const QString& firstEntry)
{
    std::vector<SalespersonEntry> out{{firstEntry, 0}};
    for (const Salesperson& s : allSalespeople(db))
        out.push_back({QStringLiteral("%1 : %2").arg(s.number, 2, 10, QLatin1Char('0')).arg(s.name.trimmed()),
                       s.number});
    return out;
}

// The link from vendor to salesperson is a text in V_Broker. Salesperson 7 is looked up as
// "SALESMAN=7", without the zero that pads the number in the entry list.
bool hasTransferVendor(db::Database& db, int salesperson)
{
    return db
        .first(QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE V_Broker = :b"),
               params({{"b", QStringLiteral("SALESMAN=") + QString::number(salesperson)}}))
        .has_value();
}

std::optional<TransferItem> transferItem(db::Database& db, std::int32_t number)
{
    const auto r = db.first(
        QStringLiteral(
            "SELECT Item_Number, Description, Size, Casecount FROM Inventory WHERE Item_Number = :i"),
        params({{"i", number}}));
    if (!r) return std::nullopt;
    // A lookup by item number says nothing about cases or units, so the unit stays open;
    // findTransferItem sets it when a code field decides it.
    return transferItemOf(*r, TransferUnit::AsTyped);
}

// Up to six characters are tried as an item number first and, when no item has it, go uncut to the
// code fields. Anything longer is cut by cutScan and skips the number lookup. The field that
// matches also sets the unit, which transferQuantity takes as its found argument.
std::optional<TransferItem> findTransferItem(db::Database& db, const QString& code, std::int32_t upcTrimMode)
{
    const QString typed = code.trimmed();
    if (typed.isEmpty() || !value::isNumeric(typed)) return std::nullopt;
    QString digits = typed;
    if (typed.size() <= 6) {
        // toInt clears this flag for text such as 1.5; the number lookup is then skipped and only
        // the code fields are tried.
        bool whole = false;
        const int number = typed.toInt(&whole);
        if (whole)
            if (auto item = transferItem(db, number)) return item;
    } else {
        digits = cutScan(typed, upcTrimMode);
    }
    // The order decides when the same digits stand in more than one field: Upc_Number wins, then
    // CaseUPC, then RetailUPC.
    const struct {
        const char* field;
        TransferUnit unit;
    } codes[] = {{"Upc_Number", TransferUnit::AsTyped},
                 {"CaseUPC", TransferUnit::Case},
                 {"RetailUPC", TransferUnit::Unit}};
    for (const auto& c : codes)
        if (const auto number = items::itemByUpc(db, c.field, digits)) {
            auto item = transferItem(db, *number);
            if (item) item->unit = c.unit;
            // The first field that gives a number ends the search, even if no Inventory row is
            // then found for it.
            return item;
        }
    return std::nullopt;
}

// Reads a number with an optional U or C behind it and fills either full or units, leaving the
// other alone. For an item found as typed with a casecount of 12, "3C" gives 36 full, "3U" gives 3
// units and "3" gives 3 full.
std::optional<TransferQuantity> transferQuantity(const QString& text, TransferUnit found, double casecount)
{
    QString q = text.trimmed();
    // The default of one is set before the suffix is cut, so a bare "C" does not become one case;
    // it leaves an empty text for the numeric test.
    if (q.isEmpty()) q = QStringLiteral("1");
    TransferUnit unit = TransferUnit::AsTyped;
    if (q.endsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
        unit = TransferUnit::Unit;
        q.chop(1);
    } else if (q.endsWith(QLatin1Char('C'), Qt::CaseInsensitive)) {
        unit = TransferUnit::Case;
        q.chop(1);
    }
    // What the scanned code says wins over the typed suffix: "2U" for an item found by CaseUPC
    // with a casecount of 12 gives 24 full, not 2 units. The suffix is already off by then, so the
    // number can still be read.
    if (found != TransferUnit::AsTyped) unit = found;
    if (!value::isNumeric(q)) return std::nullopt;
    const double n = value::toDouble(q);
    TransferQuantity out;
    if (unit == TransferUnit::Unit)
        out.units = common::roundCents(n);
    else if (unit == TransferUnit::Case)
        out.full = common::roundCents(n * casecount);
    else
        out.full = common::roundCents(n);
    return out;
}

// The left join keeps lines whose item is not in Inventory, with empty item fields, so the lines
// that postInventory would stop at can be seen here.
std::vector<db::Row> pendingTransfers(db::Database& db, int salesperson)
{
    return db.rows(
        QStringLiteral("SELECT t.Line_Number, t.Qty, t.Qty_Units, t.Item_Number, i.Description, i.Size, "
                       "i.Pack, i.Casecount, i.Upc_Number, i.Vendor_ItemNumberAlpha, t.Control_Date "
                       "FROM Route_Transfers t LEFT JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "WHERE t.Transfer_Salesman = :s ORDER BY t.Line_Number, t.Item_Number"),
        params({{"s", salesperson}}));
}

std::int32_t lastTransferLine(db::Database& db, int salesperson)
{
    return value::toLong(db.scalar(QStringLiteral("SELECT MAX(Line_Number) FROM Route_Transfers "
                                                  "WHERE Transfer_Salesman = :s"),
                                   params({{"s", salesperson}})),
                         0);
}

// The item is not looked up in Inventory here; postInventory does that before it moves any stock.
void addTransferLine(db::Database& db, int salesperson, std::int32_t line, std::int32_t item,
                     const TransferQuantity& q, const QDate& date)
{
    db.insert(kTransfers, {{QStringLiteral("Item_Number"), item},
                           {QStringLiteral("Line_Number"), line},
                           {QStringLiteral("Control_Date"), date.toString(Qt::ISODate)},
                           {QStringLiteral("Qty"), q.full},
                           {QStringLiteral("Qty_Units"), q.units},
                           {QStringLiteral("Transfer_Salesman"), salesperson}});
}

// Salesperson, item and line together pick the row. Changing Item_Number changes part of that key,
// so the next save of the same line must pass the new item number.
void saveTransferField(db::Database& db, int salesperson, std::int32_t item, std::int32_t line,
                       const QString& field, const QVariant& value)
{
    static const QStringList editable{QStringLiteral("Qty"), QStringLiteral("Qty_Units"),
                                      QStringLiteral("Item_Number"), QStringLiteral("Control_Date")};
    // The field becomes a column name in the update, so only these four get through. The
    // comparison minds capitals: "qty" throws.
    if (!editable.contains(field)) throw Error(err::ItemNotFound, field);
    db.update(kTransfers,
              {{QStringLiteral("Transfer_Salesman"), salesperson},
               {QStringLiteral("Item_Number"), item},
               {QStringLiteral("Line_Number"), line}},
              {{field, value}});
}

// The pairs are item first, line second, while addTransferLine takes the line first. Both are
// 32-bit integers, so a swap would compile and pick the wrong rows.
void deleteTransferLines(db::Database& db, int salesperson,
                         const std::vector<std::pair<std::int32_t, std::int32_t>>& itemAndLine)
{
    db::Transaction tx(db);
    for (const auto& [item, line] : itemAndLine)
        db.remove(kTransfers, {{QStringLiteral("Item_Number"), item},
                               {QStringLiteral("Line_Number"), line},
                               {QStringLiteral("Transfer_Salesman"), salesperson}});
    tx.commit();
}

// Lines stored under salesperson 0 go as well, whichever salesperson is given; the delete in
// postInventory leaves those alone.
void clearTransfers(db::Database& db, int salesperson)
{
    db.execute(
        QStringLiteral("DELETE FROM Route_Transfers WHERE Transfer_Salesman = 0 OR Transfer_Salesman = :s"),
        params({{"s", salesperson}}));
}

std::int32_t loadTransferFromSales(db::Database& db, int salesperson, const QDate& from, const QDate& to,
                                   std::int32_t lastLine, const QDate& today)
{
    // Dates compare as ISO text: the end day is taken whole, whatever time a row carries.
    const auto sales =
        db.rows(QStringLiteral(
                    "SELECT Item_Number, "
                    "SUM(CASE WHEN Delivery_Code = 'U' THEN 0 ELSE Quantity_Shipped END) AS Full_Units, "
                    "SUM(CASE WHEN Delivery_Code = 'U' THEN Quantity_Shipped ELSE 0 END) AS Broken_Units "
                    "FROM Item_Tracking WHERE WarehouseID = :s AND Quantity_Shipped > 0 "
                    "AND Invoice_Date >= :f AND Invoice_Date < :t GROUP BY Item_Number ORDER BY Item_Number"),
                params({{"s", salesperson},
                        {"f", from.toString(Qt::ISODate)},
                        {"t", to.addDays(1).toString(Qt::ISODate)}}));
    // One transaction for all lines, so a failure halfway does not leave a part of the period's
    // sales on the list.
    db::Transaction tx(db);
    for (const db::Row& r : sales)
        addTransferLine(db, salesperson, ++lastLine, rowValue::whole(r, QStringLiteral("Item_Number")),
                        {rowValue::number(r, QStringLiteral("Full_Units")),
                         rowValue::number(r, QStringLiteral("Broken_Units"))},
                        today);
    tx.commit();
    return lastLine;
}

// Tries the update first and inserts only when it touched no row. A truck holding 10 that gets 4
// ends with 14; one without the item gets a new row with 4. COALESCE is needed because null plus a
// number stays null. It opens no transaction itself; in postInventory it runs within the caller's.
void addToTruck(db::Database& db, int salesperson, std::int32_t item, double full, double units)
{
    db::Statement add(db, QStringLiteral("UPDATE Inventory_Salesman SET OnHand = COALESCE(OnHand, 0) + :f, "
                                         "OnHandUnits = COALESCE(OnHandUnits, 0) + :u "
                                         "WHERE S_Number = :s AND Item_Number = :i"));
    add.bind(params({{"f", full}, {"u", units}, {"s", salesperson}, {"i", item}})).exec();
    if (add.rowsAffected() == 0)
        db.insert(kTrucks, {{QStringLiteral("Item_Number"), item},
                            {QStringLiteral("S_Number"), salesperson},
                            {QStringLiteral("OnHand"), full},
                            {QStringLiteral("OnHandUnits"), units}});
}

// Takes each pending line out of the warehouse, puts it on the truck, records the movement and
// finally deletes the lines. A line of 5 full and 2 units lowers Inventory_Onhand from 20 to 15
// and Inventory_UnitsOnHand by 2, and raises the truck by the same amounts. One transaction holds
// it all, so stock cannot leave the warehouse without arriving on the truck.
TransferPosting postInventory(db::Database& db, int salesperson)
{
    // Taken before the lines are read: two postings of the same truck that read the same lines
    // would move the stock twice. Declared ahead of the transaction, the lock is also let go after
    // it.
    const db::RecordLock lock = db.lockRecord(kTransfers, QString::number(salesperson));
    db::Transaction tx(db);
    const auto lines = db.rows(QStringLiteral("SELECT t.Item_Number, t.Qty, t.Qty_Units, t.Control_Date, "
                                              "i.Item_Number AS Found FROM Route_Transfers t "
                                              "LEFT JOIN Inventory i ON i.Item_Number = t.Item_Number "
                                              "WHERE t.Transfer_Salesman = :s ORDER BY t.Line_Number"),
                               params({{"s", salesperson}}));
    TransferPosting out;
    // All lines are checked before the first update. Found is null just when the join met no
    // Inventory row; the first such line ends the run with its item number in missingItem and
    // nothing written.
    for (const db::Row& line : lines)
        if (line.isNull(QStringLiteral("Found"))) {
            out.missingItem = rowValue::whole(line, QStringLiteral("Item_Number"));
            return out;
        }
    db::Statement warehouse(db,
                            QStringLiteral("UPDATE Inventory SET "
                                           "Inventory_Onhand = COALESCE(Inventory_Onhand, 0) - :f, "
                                           "Inventory_UnitsOnHand = COALESCE(Inventory_UnitsOnHand, 0) - :u "
                                           "WHERE Item_Number = :i"));
    for (const db::Row& line : lines) {
        const std::int32_t item = rowValue::whole(line, QStringLiteral("Item_Number"));
        const double full = rowValue::number(line, QStringLiteral("Qty"));
        const double units = rowValue::number(line, QStringLiteral("Qty_Units"));
        // A line with both amounts at 0 moves nothing and is not counted, but the delete at the
        // end removes it with the others.
        if (full == 0 && units == 0) continue;
        warehouse.bind(params({{"f", full}, {"u", units}, {"i", item}})).exec();
        addToTruck(db, salesperson, item, full, units);
        stock::appendRouteTransfer(db, item, full, units, salesperson,
                                   rowValue::date(line, QStringLiteral("Control_Date")));
        ++out.linesPosted;
    }
    // This has to stay in the same transaction as the stock updates. Lines left behind after the
    // stock was committed would be moved again by the next posting.
    db.execute(QStringLiteral("DELETE FROM Route_Transfers WHERE Transfer_Salesman = :s"),
               params({{"s", salesperson}}));
    tx.commit();
    return out;
}

// Gives text and title pairs in the order they stand; the number is the one postInventory left in
// missingItem.
std::vector<std::pair<QString, QString>> postingErrorMessages(std::int32_t missingItem)
{
    const QString title = QStringLiteral("Posting Error");
    return {{QStringLiteral("Item Error ... item %1 not found.").arg(missingItem), title},
            {QStringLiteral("Posting Error 1\r\n\r\n"), title}};
}

// Salesperson 0 lists all trucks. Unlike in pendingTransfers, the inner join leaves out rows whose
// item is not in Inventory. The item number in both sort orders keeps items with the same
// description apart.
std::vector<db::Row> routeStock(db::Database& db, int salesperson, bool byItem)
{
    QString sql = QStringLiteral("SELECT s.Item_Number, i.Description, s.S_Number, s.OnHand, s.OnHandUnits, "
                                 "s.Reorder_Level FROM Inventory_Salesman s "
                                 "INNER JOIN Inventory i ON i.Item_Number = s.Item_Number");
    // Stays empty for all trucks, because :s is in the SQL only when the WHERE is added.
    db::Params p;
    if (salesperson != 0) {
        sql += QStringLiteral(" WHERE s.S_Number = :s");
        p = params({{"s", salesperson}});
    }
    sql += byItem ? QStringLiteral(" ORDER BY i.Description, s.Item_Number")
                  : QStringLiteral(" ORDER BY s.S_Number, i.Description, s.Item_Number");
    return db.rows(sql, p);
}

// Only updates: unlike addToTruck, it adds no row for an item the truck does not have yet.
void saveRestockLevel(db::Database& db, int salesperson, std::int32_t item, double level)
{
    db.update(kTrucks, {{QStringLiteral("S_Number"), salesperson}, {QStringLiteral("Item_Number"), item}},
              {{QStringLiteral("Reorder_Level"), level}});
}

// Follows the same rule as routeStock, so a report can cover the same trucks as the list: 0 gives
// an empty text, 7 gives "{Inventory_Salesman.S_Number}= 7".
QString routeStockSelection(int salesperson)
{
    return salesperson == 0
               ? QString()
               : QStringLiteral("{Inventory_Salesman.S_Number}= ") + QString::number(salesperson);
}

} // namespace kx::customers
