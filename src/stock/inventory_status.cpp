/*
 * Fills the Inventory_Status table of a separate status database with a row for each selected
 * item, using figures read from the main database. buildAvailable writes today's stock, pending
 * orders and a chosen cost; buildInventoryStatus also works the stock back to the start of a
 * period from sales and movements. Both read everything from the main database into memory first,
 * then replace the rows of their run key in one transaction, so a failed read leaves the former
 * rows in place. The builds do not check the table themselves, so prepareStatusDatabase has to
 * come before them.
 */
#include "stock/inventory_status.h"

#include "common/money.h"
#include "common/work_database.h"
#include "data/catalogue.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <QHash>

namespace kx::stock
{

using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
const QString kStatusTable = QStringLiteral("Inventory_Status");

// Open order quantities per item: sales, and credits that go back to stock; direct shipments never.
// "U" lines (exactly so) are broken units.
struct OpenQuantities {
    double cases = 0, units = 0;
};
QHash<std::int32_t, OpenQuantities> pendingOrders(db::Database& main)
{
    // An item can come back once per delivery code, so the loop adds up: 5 under one code, 3 under
    // a null code and 2 under "U" give 8 cases and 2 units. Credits are negative and lower the
    // sums. An item without open lines has no entry, and callers get zeros for it through value().
    QHash<std::int32_t, OpenQuantities> out;
    db::Statement q(
        main,
        QStringLiteral("SELECT Item_Number, Delivery_Code, SUM(Quantity_Ordered) AS qty FROM Order_Detail "
                       "WHERE (DirectShip IS NULL OR DirectShip = 0) AND (Quantity_Ordered > 0 OR "
                       "(Quantity_Ordered < 0 AND Credit_ReturnToStock <> 0)) "
                       "GROUP BY Item_Number, Delivery_Code"));
    q.exec();
    while (q.next()) {
        OpenQuantities& p = out[rowValue::whole(q.value(QStringLiteral("Item_Number")))];
        const double qty = rowValue::number(q.value(QStringLiteral("qty")));
        (q.value(QStringLiteral("Delivery_Code")).toString() == QLatin1String("U") ? p.units : p.cases) +=
            qty;
    }
    return out;
}

// insertMany receives these names apart from the values, so their order must match the list in
// statusRow exactly. Adding or moving a name in only one of the two would put figures under the
// wrong columns.
const QStringList kStatusFields = {QStringLiteral("Run_Key"),
                                   QStringLiteral("Item_Number"),
                                   QStringLiteral("Description"),
                                   QStringLiteral("Size"),
                                   QStringLiteral("Pack"),
                                   QStringLiteral("Sales_Category"),
                                   QStringLiteral("Price_Class"),
                                   QStringLiteral("Primary_Vendor"),
                                   QStringLiteral("Cost"),
                                   QStringLiteral("Period_Begin"),
                                   QStringLiteral("Current_Pending"),
                                   QStringLiteral("Current_PendingU"),
                                   QStringLiteral("Current_OnHand"),
                                   QStringLiteral("Current_OnHandU"),
                                   QStringLiteral("Period_Start_Date"),
                                   QStringLiteral("Period_End_Date")};

// Builds the part of a row that both builds share, in the order of kStatusFields.
// buildInventoryStatus appends its period totals after the last value here, so a new shared value
// belongs inside this list and not behind the returned one.
QVariantList statusRow(const QString& key, const db::Row& item, const QVariant& cost, double begin,
                       const OpenQuantities& pending, const QDate& start, const QDate& end)
{
    const auto v = [&](const char* f) { return item.value(QLatin1String(f)); };
    return {key,
            v("Item_Number"),
            v("Description"),
            v("Size"),
            v("Pack"),
            v("Sales_Category"),
            v("Price_Class"),
            v("Primary_Vendor"),
            cost,
            begin,
            pending.cases,
            pending.units,
            v("Inventory_Onhand"),
            v("Inventory_UnitsOnHand"),
            start,
            end};
}

void removeOwnRows(db::Database& status, const QString& runKey)
{
    // Rows under other keys stay untouched. Both builds call this inside their transaction, so the
    // old rows go only if the new ones arrive.
    status.execute(QStringLiteral("DELETE FROM Inventory_Status WHERE Run_Key = :k"),
                   {{QStringLiteral(":k"), runKey}});
}

// The rows are read back by these names, in statusRow and through the cost lists of both builds. A
// column added to one of those must be selected here too.
const char* kStatusItemFields =
    "Item_Number, Description, Size, Pack, Sales_Category, Price_Class, Primary_Vendor, "
    "Inventory_Onhand, Inventory_UnitsOnHand, Invoice_Cost, NetCost, BaseCost, AvgCost, "
    "Price1, Retail1";
} // namespace

// The one definition of the table, used both to create it and to find the fields an older table
// lacks. A new column therefore has to be added here as well as to the field list of the build
// that fills it.
db::TableDef inventoryStatusTable()
{
    std::vector<db::FieldDef> fields = {
        textField("Run_Key", 80), typedField("Item_Number", FieldType::Long), textField("Description", 50),
        textField("Size", 10), typedField("Pack", FieldType::Double),
        typedField("Sales_Category", FieldType::Long), typedField("Price_Class", FieldType::Long),
        typedField("Primary_Vendor", FieldType::Long), typedField("Cost", FieldType::Currency, 0),
        // A quantity: the stock at the start of the status period.
        typedField("Period_Begin", FieldType::Double, 0)};
    // buildAvailable supplies only the four Current_ columns of this group; the twelve Period_
    // totals are written by buildInventoryStatus alone.
    for (const char* f :
         {"Current_Pending", "Current_PendingU", "Period_Sales", "Period_SalesU", "Period_Returns_Saleable",
          "Period_Returns_UnSaleable", "Period_ReturnsU_Saleable", "Period_ReturnsU_Unsaleable",
          "Period_Receipts", "Period_ReceiptsU", "Period_Adjustments", "Period_AdjustmentsU", "Period_Zeroes",
          "Period_ZeroesU", "Current_OnHand", "Current_OnHandU"})
        fields.push_back(typedField(f, FieldType::Double, 0));
    fields.push_back(typedField("Period_Start_Date", FieldType::Date));
    fields.push_back(typedField("Period_End_Date", FieldType::Date));
    return {kStatusTable, fields, {data::indexOn("Run_Key", "Run_Key")}};
}

std::optional<QString> statusDatabasePath(const Settings& settings)
{
    return common::sideDatabasePath(settings.dataFolder, QStringLiteral("invStatus.mdb"));
}

void prepareStatusDatabase(db::Database& status)
{
    const db::TableDef def = inventoryStatusTable();
    if (!status.hasTable(kStatusTable)) {
        status.createTable(def);
    } else {
        QStringList have;
        for (const db::FieldDef& f : status.fields(kStatusTable))
            have << f.name.toLower();
        // Names are compared in lower case, so a column that differs only in letter case is not
        // added a second time. Existing columns are neither altered nor dropped, whatever their
        // type.
        for (const db::FieldDef& f : def.fields)
            if (!have.contains(f.name.toLower())) status.addField(kStatusTable, f);
    }
    // Created only when absent. An existing table is taken as it is, without the field comparison
    // made above.
    if (!status.hasTable(QStringLiteral("Sales_Categories")))
        status.createTable(
            db::TableDef{QStringLiteral("Sales_Categories"),
                         {typedField("Sales_Category", FieldType::Long, 0), textField("Category_Desc", 30)},
                         {data::indexOn("Sales_Category", "Sales_Category", true)}});
}

QString statusRowsFormula(const QString& runKey)
{
    // Works on a copy because replace() changes the string in place. Doubling the apostrophe keeps
    // the formula's quoted text whole: the key PC'1 becomes 'PC''1'.
    QString key = runKey;
    return QStringLiteral("{Inventory_Status.Run_Key} = '%1'")
        .arg(key.replace(QLatin1Char('\''), QStringLiteral("''")));
}

int buildAvailable(db::Database& main, db::Database& status, const common::ItemCondition& items, int costCode,
                   const QString& runKey, const QDate& today)
{
    // Indexed by costCode, and not in the order of the list in buildInventoryStatus: 0 is BaseCost
    // here but Invoice_Cost there, and 2 is AvgCost here but BaseCost there. Codes must not be
    // passed from one build to the other unchanged.
    static const char* costs[] = {"BaseCost", "NetCost", "AvgCost", "Retail1", "Price1"};
    const auto pending = pendingOrders(main);
    const auto categories = main.rows(
        QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"));
    std::vector<QVariantList> rows;
    // The condition's text is joined directly to the table name, so it must be empty or bring its
    // own leading space and WHERE. Its parameters are bound separately below.
    db::Statement q(main, QStringLiteral("SELECT %1 FROM Inventory%2 ORDER BY Item_Number")
                              .arg(QLatin1String(kStatusItemFields), items.sql));
    q.bind(items.params);
    q.exec();
    while (q.next()) {
        const db::Row item = q.row();
        // A code outside 0 to 4 gives a cost of 0 and does not stop the build.
        const QVariant cost =
            costCode >= 0 && costCode < 5 ? item.value(QLatin1String(costs[costCode])) : QVariant(0);
        // This build has no period: the opening stock is 0 and both dates are today. pending
        // covers all items, not just the selected ones, and is looked up by item number.
        rows.push_back(statusRow(runKey, item, cost, 0,
                                 pending.value(rowValue::whole(item, QStringLiteral("Item_Number"))), today,
                                 today));
    }
    db::Transaction tx(status);
    removeOwnRows(status, runKey);
    // The category copy carries no run key, so it is replaced as a whole and shared by every run,
    // unlike the status rows. It has to be emptied first or the insert would add the same
    // categories again.
    status.execute(QStringLiteral("DELETE FROM Sales_Categories"));
    std::vector<QVariantList> copies;
    for (const db::Row& c : categories)
        copies.push_back(
            {c.value(QStringLiteral("Sales_Category")), c.value(QStringLiteral("Category_Desc"))});
    status.insertMany(QStringLiteral("Sales_Categories"),
                      {QStringLiteral("Sales_Category"), QStringLiteral("Category_Desc")}, copies);
    status.insertMany(kStatusTable, kStatusFields, rows);
    tx.commit();
    // The count is 0 when nothing was selected; the former rows of the key have still been
    // removed.
    return static_cast<int>(rows.size());
}

QString statusSelectionText(const StatusSelection& s)
{
    // A missing code prints as All: category 3 alone gives "CAT=3 CLASS=All VENDOR=All".
    const auto part = [](const char* name, const std::optional<std::int32_t>& code) {
        return QStringLiteral("%1=%2").arg(QLatin1String(name),
                                           code ? QString::number(*code) : QStringLiteral("All"));
    };
    return part("CAT", s.category) + QLatin1Char(' ') + part("CLASS", s.priceClass) + QLatin1Char(' ') +
           part("VENDOR", s.vendor);
}

namespace
{
// Totals of one item since the roll-back date, with a U marking broken units. Returns keep the
// sign of the credit lines and so are never positive; the opening-stock sum depends on that.
struct StatusPeriod {
    double sales = 0, salesU = 0;
    double returnsSaleable = 0, returnsUnsaleable = 0, returnsUSaleable = 0, returnsUUnsaleable = 0;
    double receipts = 0, receiptsU = 0, adjustments = 0, adjustmentsU = 0, zeroes = 0, zeroesU = 0;
};

void addSales(db::Database& main, const QDate& since, QHash<std::int32_t, StatusPeriod>& out)
{
    // Grouping by sign keeps sales and credits from cancelling out: 10 shipped and a credit of -2
    // give sales of 10 and returns of -2, not sales of 8. A null Credit_ReturnToStock falls to the
    // ELSE and counts as not restocked. The CASE expressions are repeated in GROUP BY because not
    // every SQL database accepts the aliases there. The since date itself is included.
    db::Statement q(
        main,
        QStringLiteral(
            "SELECT Item_Number, Delivery_Code, CASE WHEN Quantity_Shipped < 0 THEN 1 ELSE 0 END AS credit, "
            "CASE WHEN Credit_ReturnToStock <> 0 THEN 1 ELSE 0 END AS restock, SUM(Quantity_Shipped) AS qty "
            "FROM Item_Tracking WHERE Invoice_Date >= :since GROUP BY Item_Number, Delivery_Code, "
            "CASE WHEN Quantity_Shipped < 0 THEN 1 ELSE 0 END, CASE WHEN Credit_ReturnToStock <> 0 THEN 1 "
            "ELSE 0 END"));
    q.bind(QStringLiteral(":since"), since);
    q.exec();
    while (q.next()) {
        StatusPeriod& p = out[rowValue::whole(q.value(QStringLiteral("Item_Number")))];
        const bool units = q.value(QStringLiteral("Delivery_Code")).toString() == QLatin1String("U");
        const double qty = rowValue::number(q.value(QStringLiteral("qty")));
        if (rowValue::whole(q.value(QStringLiteral("credit"))) == 0)
            (units ? p.salesU : p.sales) += qty;
        else if (rowValue::whole(q.value(QStringLiteral("restock"))) != 0)
            (units ? p.returnsUSaleable : p.returnsSaleable) += qty;
        else
            (units ? p.returnsUUnsaleable : p.returnsUnsaleable) += qty;
    }
}

void addMovements(db::Database& main, const QDate& since, QHash<std::int32_t, StatusPeriod>& out)
{
    // Counted stock and transfers never changed on-hand stock by themselves.
    db::Statement q(
        main, QStringLiteral("SELECT Item_Number, Receiving_Code, SUM(Units_Received) AS full_units, "
                             "SUM(BrokenUnitsRecd) AS units "
                             "FROM Receiving_Updated WHERE (CountedFlag IS NULL OR CountedFlag = 0) AND "
                             "Date_Received >= :since "
                             "AND Receiving_Code IN (:p, :m, :w, :z) GROUP BY Item_Number, Receiving_Code"));
    q.bind({{QStringLiteral(":since"), since},
            {QStringLiteral(":p"), QStringLiteral("P")},
            {QStringLiteral(":m"), QStringLiteral("M")},
            {QStringLiteral(":w"), QStringLiteral("W")},
            {QStringLiteral(":z"), QStringLiteral("Z")}});
    q.exec();
    while (q.next()) {
        // This is the hash addSales filled, so an item with both sales and movements ends up with
        // one entry. The two passes add to different fields and could run in either order.
        StatusPeriod& p = out[rowValue::whole(q.value(QStringLiteral("Item_Number")))];
        // A database that ignores letter case in comparisons can let a lower-case code through the
        // IN list; without toUpper, a "p" would be counted as an adjustment.
        const QString code = q.value(QStringLiteral("Receiving_Code")).toString().toUpper();
        const double full = rowValue::number(q.value(QStringLiteral("full_units")));
        const double units = rowValue::number(q.value(QStringLiteral("units")));
        if (code == QLatin1String("P")) {
            p.receipts += full;
            p.receiptsU += units;
        } else if (code == QLatin1String("Z")) {
            p.zeroes += full;
            p.zeroesU += units;
        } else {
            // Only M and W reach this branch, because the query admits no codes beyond the four. A
            // code added to the IN list without a branch of its own would be counted as an
            // adjustment too.
            p.adjustments += full;
            p.adjustmentsU += units;
        }
    }
}
} // namespace

int buildInventoryStatus(db::Database& main, db::Database& status, const StatusSelection& s,
                         const QString& runKey, const StatusProgress& progress)
{
    const auto tell = [&](std::int32_t item, const char* pass) {
        // The callback is optional, and calling an empty std::function would throw.
        if (progress) progress(item, QString::fromLatin1(pass));
    };
    static const char* costs[] = {"Invoice_Cost", "NetCost", "BaseCost", "AvgCost"};
    QString where;
    db::Params params;
    const auto add = [&](const char* field, const std::optional<std::int32_t>& code) {
        if (!code) return;
        // The size of params numbers the placeholders, so skipped codes leave no gap. Category 3
        // and vendor 7 without a class give " WHERE Sales_Category = :c0 AND Primary_Vendor =
        // :c1".
        const QString name = QStringLiteral(":c%1").arg(params.size());
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QStringLiteral("%1 = %2").arg(QLatin1String(field), name);
        params.emplace_back(name, *code);
    };
    add("Sales_Category", s.category);
    add("Price_Class", s.priceClass);
    add("Primary_Vendor", s.vendor);

    const auto pending = pendingOrders(main);
    QHash<std::int32_t, StatusPeriod> periods;
    addSales(main, s.rollBack, periods);
    addMovements(main, s.rollBack, periods);

    QStringList fields = kStatusFields;
    // These names follow the shared ones in the same order in which the loop below appends the
    // totals to the row; change both together.
    fields << QStringLiteral("Period_Sales") << QStringLiteral("Period_SalesU")
           << QStringLiteral("Period_Returns_Saleable") << QStringLiteral("Period_Returns_UnSaleable")
           << QStringLiteral("Period_ReturnsU_Saleable") << QStringLiteral("Period_ReturnsU_Unsaleable")
           << QStringLiteral("Period_Receipts") << QStringLiteral("Period_ReceiptsU")
           << QStringLiteral("Period_Adjustments") << QStringLiteral("Period_AdjustmentsU")
           << QStringLiteral("Period_Zeroes") << QStringLiteral("Period_ZeroesU");
    std::vector<QVariantList> rows;
    db::Statement q(main, QStringLiteral("SELECT %1 FROM Inventory%2 ORDER BY Item_Number")
                              .arg(QLatin1String(kStatusItemFields), where));
    q.bind(params);
    q.exec();
    // A cost choice outside 0 to 3 falls back to Invoice_Cost, whereas buildAvailable writes 0 in
    // that case.
    const int cost = s.cost >= 0 && s.cost < 4 ? s.cost : 0;
    while (q.next()) {
        const db::Row item = q.row();
        const std::int32_t number = rowValue::whole(item, QStringLiteral("Item_Number"));
        // The sums were all made before the loop, so these messages mark the lookups for each item
        // and not separate queries.
        tell(number, "BUILD - PENDING SALES");
        const auto open = pending.value(number);
        tell(number, "BUILD - SALES HISTORY");
        tell(number, "BUILD - RECEIPTS/ADJUSTMENTS");
        // An item with no postings gets zeros, so its opening stock equals its present stock.
        // Otherwise, 50 on hand, 20 sold, -2 returned to stock, 30 received and an adjustment of 1
        // give 50 + 20 - 2 - 30 - 1 = 37. Returns are added because they are already negative.
        // Rounding removes the residue of fractional sums.
        const StatusPeriod p = periods.value(number);
        // Back from today's stock: what was sold or returned to stock since went out or came in, and so
        // did receipts, adjustments and zeroings; broken units and unsaleable returns stay out.
        const double begin =
            common::roundCents(rowValue::number(item, QStringLiteral("Inventory_Onhand")) + p.sales +
                               p.returnsSaleable - p.receipts - p.adjustments - p.zeroes);
        // endDate is only written to the row. The sums run from rollBack onward with no upper
        // limit, which is what working back from today's stock needs.
        QVariantList row = statusRow(runKey, item, item.value(QLatin1String(costs[cost])), begin,
                                     open, s.rollBack, s.endDate);
        row << p.sales << p.salesU << p.returnsSaleable << p.returnsUnsaleable << p.returnsUSaleable
            << p.returnsUUnsaleable << p.receipts << p.receiptsU << p.adjustments << p.adjustmentsU
            << p.zeroes << p.zeroesU;
        rows.push_back(std::move(row));
    }
    // The old rows of the key are removed even when no item matched, so the reports then find none
    // under it.
    db::Transaction tx(status);
    removeOwnRows(status, runKey);
    status.insertMany(kStatusTable, fields, rows);
    tx.commit();
    return static_cast<int>(rows.size());
}

} // namespace kx::stock
