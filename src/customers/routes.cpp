/*
 * Reads and writes the delivery charge, route and delivery type tables, works out an invoice's
 * delivery charge, and sets the routes and stops of customers and orders. Text typed into a grid
 * cell is converted by the field's own definition in the database, so the column decides what is
 * accepted. Charge rows have no key, so changing or deleting one takes out all equal rows and puts
 * the spare ones back. Changes to the main data that need several statements run in a transaction
 * committed at the end. Resequencing a route also needs the customer table to itself and shows its
 * messages after the commit.
 */
#include "customers/routes.h"
#include "db/row_values.h"

#include "common/money.h"
#include "common/work_database.h"
#include "customers/customer_record.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QFileInfo>
#include <QSet>
#include <array>
#include <cmath>

namespace kx::customers
{

namespace
{

const QString kInvalidEntry = QStringLiteral("Invalid Entry");

// Route fields of the customer's five route/stop pairs.
const char* const kTrucks[] = {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05"};
// The same index in both arrays means the same pair: kStops[2] is the stop that goes with
// kTrucks[2]. resequenceRoute relies on this and on there being five of each.
const char* const kStops[] = {"C_Stop", "C_Stop02", "C_Stop03", "C_Stop04", "C_Stop05"};


// A whole number of 32 bits from a typed number, halves to the even neighbour; nothing for other text.
std::optional<std::int32_t> wholeFromText(const QString& typed)
{
    const auto n = value::toNumber(typed);
    // The range is tested before the cast, because casting a double that does not fit 32 bits is
    // undefined. The bound is the same on both sides, so 2147483647 passes and -2147483648 is
    // refused.
    if (!n || std::fabs(*n) > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(std::nearbyint(*n)); // the default rounding mode: half to even
}

// The definition of a table's field as the database has it, for checking what is typed into it.
db::FieldDef fieldOf(db::Database& db, const QString& table, const QString& field)
{
    // The name is matched without regard to letter case; callers then write with f.name, the
    // database's own spelling.
    for (const db::FieldDef& f : db.fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return f;
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection. (%1)").arg(field));
}

// A grid cell typed over, stored into the row of the key as the bound grid stored it.
void storeCell(db::Database& db, const QString& table, const db::Row& key, const QString& field,
               const QString& typed)
{
    // The text is converted before the update starts, so an unknown field or a refused text throws
    // with the row unchanged.
    const db::FieldDef f = fieldOf(db, table, field);
    db.update(table, key, {{f.name, storedValue(f, typed)}});
}

const QString kDeliveryCharge = QStringLiteral("delivery_charge");

// The column values for the inserts into delivery_charge, so a row that is put back is written
// just like a new one. The amount goes in as a double, the same form takeChargeRows compares with.
db::Row chargeValues(const DeliveryChargeRow& row)
{
    return {{QStringLiteral("Del_Level"), row.Del_Level},
            {QStringLiteral("Del_Amount"), row.Del_Amount.toDouble()},
            {QStringLiteral("Del_Code"), row.Del_Code}};
}

// How many rows hold exactly these values; they are all removed, so the caller puts back those it keeps.
int takeChargeRows(db::Database& db, const DeliveryChargeRow& row)
{
    // The count and the delete share this condition and its parameters, so they speak of the same
    // rows. The callers open the transaction that holds the count, the delete and the rows put
    // back together.
    const QString where = QStringLiteral(" FROM delivery_charge WHERE Del_Level = :l AND Del_Amount = :a "
                                         "AND Del_Code = :c");
    const db::Params params{{QStringLiteral(":l"), row.Del_Level},
                            {QStringLiteral(":a"), row.Del_Amount.toDouble()},
                            {QStringLiteral(":c"), row.Del_Code}};
    const int count = value::toLong(db.scalar(QStringLiteral("SELECT COUNT(*)") + where, params), 0);
    // Zero means that the values the grid showed are no longer in the table. The throw leaves the
    // caller before it inserts anything, so a vanished row is not created again.
    if (count == 0)
        throw Error(err::NoCurrentRecord,
                    QStringLiteral("The break point was changed or deleted meanwhile."));
    db.execute(QStringLiteral("DELETE") + where, params);
    return count;
}

} // namespace

// Sorting by all three columns gives a definite order even when levels repeat; only fully equal
// rows can change places, and those look the same.
std::vector<DeliveryChargeRow> deliveryChargeRows(db::Database& db)
{
    std::vector<DeliveryChargeRow> rows;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Del_Level, Del_Amount, Del_Code FROM delivery_charge "
                                "ORDER BY Del_Level, Del_Amount, Del_Code")))
        rows.push_back({value::toNumber(r.value(QStringLiteral("Del_Level"))).value_or(0),
                        r.isNull(QStringLiteral("Del_Amount"))
                            ? Currency()
                            : value::toCurrency(r.value(QStringLiteral("Del_Amount"))),
                        value::toLong(r.value(QStringLiteral("Del_Code")), 0)});
    return rows;
}

DeliveryChargeRow deliveryChargeRowFromText(db::Database& db, const QString& level, const QString& amount,
                                            const QString& code)
{
    // Converts one cell by its column's definition. A text the column refuses throws here, while
    // the caller has not yet touched the table, so a bad cell cannot cost the user the old row.
    const auto cell = [&](const char* field, const QString& typed) {
        return storedValue(fieldOf(db, kDeliveryCharge, QString::fromLatin1(field)), typed);
    };
    DeliveryChargeRow row;
    row.Del_Level = value::toNumber(cell("Del_Level", level)).value_or(0);
    // A cell that converts to null is turned into a zero amount here and does not go through
    // toCurrency. Level and code reach 0 through their fallback values.
    const QVariant a = cell("Del_Amount", amount);
    row.Del_Amount = a.isNull() ? Currency() : value::toCurrency(a);
    row.Del_Code = value::toLong(cell("Del_Code", code), 0);
    return row;
}

void addDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& row)
{
    db.insert(kDeliveryCharge, chargeValues(row));
}

void changeDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& was, const DeliveryChargeRow& now)
{
    // All copies of the old row go out, one fewer comes back, and the new row joins them. With
    // three equal rows count is 3, the loop runs for k = 1 and 2, and the table ends with two old
    // rows and one changed row. The commit stands last, so a failing insert never reaches it.
    db::Transaction tx(db);
    const int count = takeChargeRows(db, was);
    for (int k = 1; k < count; ++k)
        db.insert(kDeliveryCharge, chargeValues(was));
    db.insert(kDeliveryCharge, chargeValues(now));
    tx.commit();
}

void removeDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& row)
{
    // The same exchange without a new row: with a count of 1 the loop does not run and the row is
    // gone, with a count of 3 two copies go back.
    db::Transaction tx(db);
    const int count = takeChargeRows(db, row);
    for (int k = 1; k < count; ++k)
        db.insert(kDeliveryCharge, chargeValues(row));
    tx.commit();
}

// The descending order matters to deliveryBreakPointCharge only among equal levels, where the last
// one visited wins; the smallest fitting level is found by comparison, not by position.
std::vector<DeliveryBreakPoint> deliveryBreakPoints(db::Database& db)
{
    std::vector<DeliveryBreakPoint> points;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Del_Level, Del_Amount FROM delivery_charge ORDER BY Del_Level DESC")))
        points.push_back({value::toNumber(r.value(QStringLiteral("Del_Level"))).value_or(0),
                          r.isNull(QStringLiteral("Del_Amount"))
                              ? Currency()
                              : value::toCurrency(r.value(QStringLiteral("Del_Amount")))});
    return points;
}

// Take levels 100, 50 and 25 with charges 5, 8 and 12. T = 40 accepts 100, then 50, and passes
// over 25, so the charge is 8; an order amount of 10 then raises it to 10. T = 50 also ends on 50,
// because a level equal to T counts. T = 120 finds no level, the charge stays 0 and the order
// amount of 10 is returned.
Currency deliveryBreakPointCharge(const std::vector<DeliveryBreakPoint>& breakPoints, double T,
                                  Currency orderAmount)
{
    Currency charge = orderAmount; // an empty table charges the order's own amount
    if (!breakPoints.empty()) {
        charge = Currency();
        bool found = false;
        // Has a meaning only once found is set. Without that flag the starting 0 would shut out
        // every positive level in the comparison below.
        double smallest = 0;
        for (const DeliveryBreakPoint& p : breakPoints)
            if (p.Del_Level >= T && (!found || p.Del_Level <= smallest)) {
                // Equal break points: the one visited last (in descending order) wins, as before.
                found = true;
                smallest = p.Del_Level;
                charge = p.Del_Amount;
            }
    }
    if (orderAmount > charge) charge = orderAmount;
    return charge;
}

std::optional<Currency> deliveryChargeFor(const std::vector<DeliveryBreakPoint>& breakPoints, double T,
                                          bool deliveryChargeOn, Currency orderAmount)
{
    // No value means no charge at all, which a caller can tell from a charge of 0. T = 0 is not a
    // credit and goes on to the break points.
    if (!deliveryChargeOn || T < 0) return std::nullopt;
    return deliveryBreakPointCharge(breakPoints, T, orderAmount);
}

bool setDefaultDeliveryCharge(Session& session, const QString& typed)
{
    // Checked before any conversion, so a refusal leaves both the option row and the session's
    // setting as they were.
    if (!value::isNumeric(typed)) {
        session.interaction().message(QStringLiteral("Invalid Delivery Amount"),
                                      QStringLiteral("Non-Numeric Data"));
        return false;
    }
    // The option row and the session both take this one rounded amount, so 4.999 typed becomes 5
    // in both and they cannot differ by a fraction of a cent.
    const Currency amount = value::toCurrency(common::roundCents(value::toCurrency(QVariant(typed))));
    const QString stored = value::numberText(amount.toDouble());
    db::Database& main = session.mainDb();
    db::Transaction tx(main);
    const db::Row key{{QStringLiteral("ID_Number"), 5083}};
    // The insert runs only when the update touched no row. An existing option row therefore keeps
    // its description and protected mark, and only its value changes.
    if (main.update(QStringLiteral("Options_Other"), key, {{QStringLiteral("Option_Value"), stored}}) == 0)
        main.insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), 5083},
                     {QStringLiteral("Description"), QStringLiteral("Delivery Charge Default")},
                     {QStringLiteral("Option_Value"), stored},
                     {QStringLiteral("Protected"), -1}});
    tx.commit();
    // Set after the commit, so a failed write leaves the session working with the old amount.
    session.settings.defaultDeliveryAmount = amount;
    return true;
}

DefinitionAdd addRoute(db::Database& db, Interaction& ui, const QString& code, const QString& description)
{
    // Text of blanks alone counts as empty. The code is tested first, so with both boxes empty the
    // user is told about the code only.
    if (code.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please enter a route number"), kInvalidEntry);
        return DefinitionAdd::CodeRefused;
    }
    if (description.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please enter a route description"), kInvalidEntry);
        return DefinitionAdd::DescriptionRefused;
    }
    // There is no catch here, unlike in addDeliveryType, which turns a database error into a
    // message and Failed. This function never returns Failed; its caller has to handle the
    // exception.
    db.insert(QStringLiteral("routes"), {{QStringLiteral("Route_Number"), code.trimmed()},
                                         {QStringLiteral("Route_Description"), description.trimmed()},
                                         {QStringLiteral("Route_Tracking_ID"), 0}});
    return DefinitionAdd::Added;
}

std::vector<RouteEntry> routeList(db::Database& db)
{
    std::vector<RouteEntry> list;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Route_Number, Route_Description, Route_Tracking_ID "
                                "FROM routes ORDER BY Route_Number")))
        list.push_back({rowValue::asText(r, "Route_Number"), rowValue::asText(r, "Route_Description"),
                        value::toLong(r.value(QStringLiteral("Route_Tracking_ID")), 0)});
    return list;
}

// The route number as second sort key settles equal descriptions. Only the number is trimmed here,
// while RouteEntry::text() trims both parts, so the two texts can differ when a description has
// blanks at its ends.
QStringList routeEntriesByDescription(db::Database& db)
{
    QStringList out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Route_Number, Route_Description FROM routes "
                                                   "ORDER BY Route_Description, Route_Number")))
        out << rowValue::text(r, QStringLiteral("Route_Number")).trimmed() + QStringLiteral(": ") +
                   rowValue::text(r, QStringLiteral("Route_Description"));
    return out;
}

// The route passed in is the code as it stood before the edit. When Route_Number itself is typed
// over, the row is found by the old code and receives the new one.
void setRouteField(db::Database& db, const QString& route, const QString& field, const QString& typed)
{
    storeCell(db, QStringLiteral("routes"), {{QStringLiteral("Route_Number"), route}}, field, typed);
}

void removeRoute(db::Database& db, const QString& route)
{
    db.remove(QStringLiteral("routes"), {{QStringLiteral("Route_Number"), route}});
}

QString customerFileInUseMessage()
{
    return QStringLiteral("This process requires exclusive use of the customer file.  Get everyone out of "
                          "'Customers' and try again.");
}

// Works in stages: empty the work table, take the customer table, list the route's customers, read
// the list back in stop order while giving out numbers, then write the stops. The numbers are
// gathered in memory before any customer is written. With an increment of 10 and present stops 0,
// 5 and 5, the customers get 10, 20 and 30; the two with stop 5 follow their Item_Number order.
int resequenceRoute(Session& session, const QString& route, int increment)
{
    // The work list: one row per customer of the route, in the workstation's grid work table, emptied
    // before the customer file is asked for.
    auto work = common::openWorkDatabase(session);
    work->execute(QStringLiteral("DELETE FROM Inventory_Tmp"));
    db::Database& main = session.mainDb();

    // The customer file to itself for the run: every open customer screen holds it shared, and a
    // writer that cannot begin at once, or a server that cannot lock the table at once, means another
    // workstation is changing customers without one.
    db::RecordLock alone;
    // Declared outside the try so that it lasts for the whole run, and after the lock so that it
    // is destroyed before it. If something below throws, the transaction ends while the table is
    // still held.
    std::optional<db::Transaction> tx;
    try {
        alone = main.lockTable(QStringLiteral("Customer"), db::LockMode::Exclusive);
        // Without a server, the wait is shortened just for the start of the transaction, so
        // another writer makes the run fail soon. Both the normal path and the catch put 15000
        // back; an exit that skipped this would leave the connection impatient for later work.
        if (!main.onServer()) main.setBusyTimeout(200);
        tx.emplace(main);
        // The server keeps this lock until the transaction ends, so it has to come after the
        // transaction has begun. NOWAIT makes the statement fail instead of queueing behind
        // another workstation.
        if (main.onServer())
            main.execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE NOWAIT")
                             .arg(db::Database::quoteName(QStringLiteral("Customer"))));
        if (!main.onServer()) main.setBusyTimeout(15000);
    } catch (const Error&) {
        if (!main.onServer()) main.setBusyTimeout(15000);
        // Whichever step failed, the caller sees this one error, and no customer has been written
        // yet.
        throw Error(err::ExclusiveImpossible, customerFileInUseMessage());
    }

    // The customers read under the lock: only they are renumbered, a few hundred to a statement.
    QSet<QString> read;
    {
        // A transaction of the work database, apart from the one on the customers. It is committed
        // before the list is read back, and a later failure of the customer update does not undo
        // it.
        db::Transaction workTx(*work);
        QString where;
        db::Params params;
        // Builds C_Truck = :r0 OR C_Truck02 = :r1 and so on up to :r4, each bound to the same
        // route, so the route's text is never part of the statement.
        for (int pair = 0; pair < 5; ++pair) {
            where += (pair ? QStringLiteral(" OR ") : QString()) + QString::fromLatin1(kTrucks[pair]) +
                     QStringLiteral(" = :r%1").arg(pair);
            params.emplace_back(QStringLiteral(":r%1").arg(pair), route);
        }
        QString fields = QStringLiteral("C_Number");
        for (int pair = 0; pair < 5; ++pair)
            fields += QStringLiteral(", %1, %2")
                          .arg(QString::fromLatin1(kTrucks[pair]), QString::fromLatin1(kStops[pair]));
        std::vector<QVariantList> listed;
        for (const db::Row& c : main.rows(
                 QStringLiteral("SELECT %1 FROM Customer WHERE %2 ORDER BY C_Number").arg(fields, where),
                 params)) {
            // The query says only that some pair matched, so the pair is looked for again here.
            // The break keeps the first one: a customer with the route in pairs 2 and 4 is listed
            // once, with the stop of pair 2, and the stop of pair 4 stays as it is.
            for (int pair = 0; pair < 5; ++pair) {
                if (rowValue::asText(c, kTrucks[pair]).compare(route, Qt::CaseInsensitive) != 0) continue;
                // The work table's columns are borrowed: Item_Number takes the customer number,
                // Size the route, CaseCount the pair counted from 1 to 5, and Sequence the present
                // stop, with 0 for an empty one. The order must match the column names given to
                // insertMany.
                listed.push_back({c.value(QStringLiteral("C_Number")), route, pair + 1,
                                  value::toLong(c.value(QString::fromLatin1(kStops[pair])), 0)});
                read.insert(value::toText(c.value(QStringLiteral("C_Number"))));
                break;
            }
        }
        work->insertMany(QStringLiteral("Inventory_Tmp"),
                         {QStringLiteral("Item_Number"), QStringLiteral("Size"), QStringLiteral("CaseCount"),
                          QStringLiteral("Sequence")},
                         listed);
        workTx.commit();
    }

    // Told once the run has ended: a box inside the transaction would hold every other workstation.
    HeldMessages notices;
    int stop = increment;
    int renumbered = 0;
    std::array<std::vector<QVariantList>, 5> stops; // by the pair that carries the route
    for (const db::Row& w :
         work->rows(QStringLiteral("SELECT Item_Number, CaseCount, Sequence FROM Inventory_Tmp "
                                   "ORDER BY Sequence, Item_Number"))) {
        // Turns the stored 1 to 5 back into an index of 0 to 4.
        const int pair = value::toLong(w.value(QStringLiteral("CaseCount")), 1) - 1;
        const QVariant customer = w.value(QStringLiteral("Item_Number"));
        // Customer numbers are compared as text, the form in which they were put into the set. A
        // row that is refused uses up no number, because the loop goes on before stop is raised,
        // so the stops given out stay evenly spaced.
        if (pair < 0 || pair >= 5 || !read.contains(value::toText(customer))) {
            notices.add(QStringLiteral("Error getting customer: ") + value::toText(customer),
                        QStringLiteral("Error"));
            continue;
        }
        stops[static_cast<std::size_t>(pair)].push_back({customer, stop});
        stop += increment;
        ++renumbered;
    }
    // One batch per pair, because each pair has its own stop column. Each row holds the customer
    // number and then the stop, matching the key and the column named here.
    for (int pair = 0; pair < 5; ++pair)
        main.updateMany(QStringLiteral("Customer"), QStringLiteral("C_Number"),
                        {QString::fromLatin1(kStops[pair])}, stops[static_cast<std::size_t>(pair)]);
    tx->commit();
    // Released only after the commit, so no other workstation can take the customer file while the
    // new stops are still pending.
    alone.release();
    notices.tell(session.interaction());
    return renumbered;
}

std::vector<db::Row> orderRouteList(db::Database& db, const OrderRouteFilter& filter)
{
    QString where;
    db::Params params;
    if (filter.invoicedOnly) where = QStringLiteral(" WHERE Order_Header.Invoice_Number <> 0");
    // Only a missing route means all routes; an empty string is still a filter. The test of where
    // chooses between WHERE and AND, so each filter works alone or with the other.
    if (filter.route) {
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QStringLiteral("Order_Header.C_Truck = :route");
        params.emplace_back(QStringLiteral(":route"), *filter.route);
    }
    // The inner join drops an order whose customer does not exist, while the left join keeps an
    // order without an invoice and leaves its invoice columns null. The test for a nonzero invoice
    // number stands in the join; in the WHERE part it would remove the uninvoiced orders from the
    // list.
    return db.rows(
        QStringLiteral(
            "SELECT Order_Header.C_Truck, Order_Header.C_Stop, Customer.C_Name, Customer.C_Address, "
            "Customer.C_City, Customer.C_State, Customer.C_Zip, Customer.C_Phone, Customer.C_Fax, "
            "Order_Header.Order_Number, Order_Header.Order_Date, Order_Header.C_Number, "
            "Order_Header.Invoice_Number, Invoices.Invoice_Date, Invoices.Invoice_Total "
            "FROM (Order_Header INNER JOIN Customer ON Order_Header.C_Number = Customer.C_Number) "
            "LEFT JOIN Invoices ON Order_Header.Invoice_Number = Invoices.Invoice_Number AND "
            "Order_Header.Invoice_Number <> 0") +
            where +
            QStringLiteral(" ORDER BY Order_Header.C_Truck, Order_Header.C_Stop, Customer.C_Name, "
                           "Order_Header.Order_Number"),
        params);
}

std::optional<std::int32_t> stopFromText(const QString& typed)
{
    return wholeFromText(typed);
}

void updateOrderRoutes(db::Database& db, const std::vector<std::int32_t>& orders,
                       const std::optional<QString>& route, const std::optional<std::int32_t>& stop)
{
    // Only what was given becomes a column of the update, so a missing route or stop leaves that
    // field of the orders alone. An empty route text counts as given and is written.
    db::Row values;
    if (route) values.set(QStringLiteral("C_Truck"), *route);
    if (stop) values.set(QStringLiteral("C_Stop"), *stop);
    // With neither given there is no column to set, so it returns before a transaction is opened.
    if (values.size() == 0) return;
    std::vector<QVariantList> rows;
    rows.reserve(orders.size());
    // Each row is the key followed by the new values in the order of values.names(): order 1200
    // with route 7 and stop 30 gives 1200, 7, 30. Every order gets the same route and stop.
    for (const std::int32_t order : orders)
        rows.push_back(QVariantList{order} + values.values());
    db::Transaction tx(db);
    db.updateMany(QStringLiteral("Order_Header"), QStringLiteral("Order_Number"), values.names(), rows);
    tx.commit();
}

QString exportOrders(const std::vector<db::Row>& orders, const QString& folder, const QDateTime& now)
{
    // Thirteen headings, and the fields below are added in exactly this order. A field inserted in
    // one place only would shift every later column.
    QStringList lines{QStringLiteral("Name~Address~City~State~Zip~Phone~Fax~Order Date~Order Number~"
                                     "Invoice Date~Invoice Number~Invoice Total~Route")};
    const QString mmddyyyy = QStringLiteral("mm/dd/yyyy");
    for (const db::Row& o : orders) {
        // A null or zero invoice number means not yet invoiced. The three invoice fields are then
        // empty but keep their places, so order 1200 on route 7 ends its line with 1200~~~~7.
        const bool invoiced = value::toLong(o.value(QStringLiteral("Invoice_Number")), 0) != 0;
        const QVariant orderDate = o.value(QStringLiteral("Order_Date"));
        const auto invoiceDate = value::toDate(o.value(QStringLiteral("Invoice_Date")));
        QStringList f{rowValue::asText(o, "C_Name"), rowValue::asText(o, "C_Address"), rowValue::asText(o, "C_City"), rowValue::asText(o, "C_State"),
                      rowValue::asText(o, "C_Zip"),  rowValue::asText(o, "C_Phone"),   rowValue::asText(o, "C_Fax")};
        const auto od = value::toDate(orderDate);
        f << (od ? value::formatDate(*od, mmddyyyy) : QString());
        f << rowValue::asText(o, "Order_Number");
        // The date is tested separately because an order can carry an invoice number that the left
        // join found no invoice for; its number is then written with an empty date and an empty
        // total.
        f << (invoiced && invoiceDate ? value::formatDate(*invoiceDate, mmddyyyy) : QString());
        f << (invoiced ? rowValue::asText(o, "Invoice_Number") : QString());
        f << (invoiced && !o.isNull(QStringLiteral("Invoice_Total"))
                  ? value::formatNumber(o.value(QStringLiteral("Invoice_Total")), QStringLiteral("$.00"))
                  : QString());
        f << rowValue::asText(o, "C_Truck");
        lines << f.join(QLatin1Char('~'));
    }
    // In this Qt pattern MM is the month and mm the minutes, unlike in the pattern given to
    // value::formatDate above. The stamp goes down to the second, so a time of 14:07:09 ends the
    // name in _140709.TXT.
    const QString path = files::withSlash(folder) + QStringLiteral("Orders_") +
                         now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".TXT");
    files::writeLines(path, lines, files::Access::Default, folder);
    return QFileInfo(path).absoluteFilePath(); // an empty folder setting means the current folder
}

DefinitionAdd addDeliveryType(db::Database& db, Interaction& ui, const QString& idText,
                              const QString& description)
{
    // A number too large for 32 bits is refused with the same message as text that is no number.
    const auto id = wholeFromText(idText);
    if (!id) {
        ui.message(QStringLiteral("Please enter a numeric ID number"), kInvalidEntry);
        return DefinitionAdd::CodeRefused;
    }
    if (description.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please enter a delivery description"), kInvalidEntry);
        return DefinitionAdd::DescriptionRefused;
    }
    // The try covers the field lookup, the conversion of the description and the insert, so a
    // refused description and a taken ID both end as a message and Failed, and the caller sees no
    // exception of type Error.
    try {
        const QString table = QStringLiteral("Delivery_Types");
        const db::FieldDef described = fieldOf(db, table, QStringLiteral("Delivery_Description"));
        db.insert(table, {{QStringLiteral("Delivery_ID"), *id},
                          {described.name, storedValue(described, description.trimmed())}});
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()));
        return DefinitionAdd::Failed;
    }
    return DefinitionAdd::Added;
}

std::vector<DeliveryType> deliveryTypes(db::Database& db)
{
    std::vector<DeliveryType> types;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Delivery_ID, Delivery_Description FROM Delivery_Types "
                                "ORDER BY Delivery_ID")))
        types.push_back(
            {value::toLong(r.value(QStringLiteral("Delivery_ID")), 0), rowValue::asText(r, "Delivery_Description")});
    return types;
}

// The id is the one before the edit, so typing over Delivery_ID finds the row by its old ID and
// stores the new one.
void setDeliveryTypeField(db::Database& db, std::int32_t id, const QString& field, const QString& typed)
{
    storeCell(db, QStringLiteral("Delivery_Types"), {{QStringLiteral("Delivery_ID"), id}}, field, typed);
}

void removeDeliveryType(db::Database& db, std::int32_t id)
{
    db.remove(QStringLiteral("Delivery_Types"), {{QStringLiteral("Delivery_ID"), id}});
}

} // namespace kx::customers
