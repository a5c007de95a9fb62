/*
 * Fills the work table Inventory_Tmp with the items a count covers, takes the typed quantities
 * there, and posts them to the main database's stock together with movement rows. fillCountGrid
 * replaces the table's content, countRows reads it back in a chosen order, and the enter functions
 * change that table alone, so stock stays as it was until one of the two post functions runs.
 * Posting takes the rows with a nonzero quantity, looks up their items afresh in Inventory, and
 * writes sums and movements in one transaction on main. zeroInventory and transferCounted bypass
 * the work table and act directly on the Inventory rows their request selects.
 */
#include "stock/count_grid.h"

#include "db/batch_rows.h"
#include "db/deferred_writes.h"
#include "db/row_values.h"
#include "items/item_pickers.h"
#include "platform/convert.h"
#include "stock/stock_movements.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace kx::stock
{

namespace
{
// Case and surrounding blanks do not matter, so " all " matches. Empty text does not match and is
// treated as a value to filter by.
bool isAll(const QString& text)
{
    return text.trimmed().compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0;
}

// The whole trimmed text has to parse: "12" gives 12, while "12a" and empty text give nullopt.
// That keeps unreadable input distinct from a typed 0.
std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Conditions on Inventory, ANDed, with their values bound in order.
struct Conditions {
    // A condition without a value may be appended to parts directly. One that names a placeholder
    // goes through add, so that its text and its bound value stay together.
    QStringList parts;
    db::Params params;
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        parts << condition;
        params.emplace_back(name, value);
    }
    // Starts with a blank so that it can follow a table name directly: two parts give " WHERE a
    // AND b", none gives an empty string.
    QString where() const
    {
        return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    }
};

// Each order ends in Item_Number, which settles ties and keeps rows with equal sort values in the
// same order from one read to the next. The returned text is fixed here and never comes from user
// input, so it can be joined into the SQL.
QString orderBy(CountSort sort)
{
    switch (sort) {
    case CountSort::VendorItem:
        return QStringLiteral("Vendor_ItemNumberAlpha, Item_Number");
    case CountSort::Description:
        return QStringLiteral("Description, Item_Number");
    case CountSort::SectionLocation:
        return QStringLiteral("Section, Location, Description, Item_Number");
    case CountSort::Sequence:
        break;
    }
    return QStringLiteral("Sequence, Item_Number");
}

// The case counts and costs of the entries' items, read a few hundred items to a statement: on a
// server each statement waits on the network, and a count may enter every item of the store. An item
// gone since the grid was filled has no row.
QHash<std::int32_t, db::Row> countedItems(db::Database& main, const std::vector<db::Row>& entries)
{
    std::vector<QVariant> keys;
    keys.reserve(entries.size());
    for (const db::Row& e : entries)
        keys.push_back(rowValue::whole(e, QStringLiteral("Item_Number")));
    // Keyed by item number, so the posting loops find an item's row without a further query and
    // recognise a vanished item by its missing key.
    QHash<std::int32_t, db::Row> out;
    db::forEachRowIn(
        main,
        QStringLiteral("SELECT Item_Number, CaseCount, BaseCost, NetCost, AvgCost, Pack "
                       "FROM Inventory WHERE Item_Number IN (%1)"),
        keys, [&](const db::Row& r) { out.insert(rowValue::whole(r, QStringLiteral("Item_Number")), r); });
    return out;
}

// Amounts added to the items' stock and receipts, held and sent together: a server takes them a few
// hundred items to a statement, SQLite one prepared statement run an item.
class ItemSums
{
public:
    explicit ItemSums(db::Database& db) : m_deferred(db) {}
    // field = COALESCE(field, 0) + amount for each pair, in the item's row of table.
    void add(const QString& table, std::int32_t item,
             std::initializer_list<std::pair<QString, double>> amounts)
    {
        // The pairs share one key, so several fields of the same item row can be raised in a
        // single call.
        const db::Row key{{QStringLiteral("Item_Number"), item}};
        for (const auto& [field, amount] : amounts)
            m_deferred.add(table, key, field, amount);
    }
    // Has to run before the caller commits, so that the held sums land in the same transaction as
    // the movement rows describing them.
    void flush() { m_deferred.flush(); }

private:
    db::DeferredWrites m_deferred;
};

// The count's rows of the movement log: a server takes them a few hundred to a statement, while
// SQLite, in the program's own process, takes a row a statement faster.
void writeMovements(db::Database& main, const std::vector<db::Row>& movements)
{
    if (main.onServer())
        db::insertRows(main, QStringLiteral("Receiving_Updated"), movements);
    else
        for (const db::Row& row : movements)
            main.insert(QStringLiteral("Receiving_Updated"), row);
}

// An item without order lines has a null sum and shows blank. One whose lines are all in broken
// units or shipped direct sums to 0 and gets a number text instead.
QString pendingText(const QVariant& sum)
{
    return sum.isNull() ? QString() : value::numberText(sum.toDouble());
}
} // namespace

// Each choice pairs a label with the number it stands for. Vendors are sorted and labelled by name
// first, as in "Name : 000042"; categories and classes lead with the number, as in "07 : Name" and
// "012 : Name".
CountOptionLists countOptionLists(db::Database& main)
{
    CountOptionLists out;
    // The width is a minimum: at width 3, 12 becomes "012", while 1234 keeps its four digits.
    const auto padded = [](const db::Row& r, const char* field, int width) {
        return QStringLiteral("%1").arg(rowValue::whole(r, QLatin1String(field)), width, 10,
                                        QLatin1Char('0'));
    };
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description, Primary_Vendor")))
        out.vendors.push_back({rowValue::asText(r, QStringLiteral("V_Description")).trimmed() +
                                   QStringLiteral(" : ") + padded(r, "Primary_Vendor", 6),
                               rowValue::whole(r, QStringLiteral("Primary_Vendor"))});
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        out.categories.push_back({padded(r, "Sales_Category", 2) + QStringLiteral(" : ") +
                                      rowValue::asText(r, QStringLiteral("Category_Desc")).trimmed(),
                                  rowValue::whole(r, QStringLiteral("Sales_Category"))});
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        out.classes.push_back({padded(r, "Price_Class", 3) + QStringLiteral(" : ") +
                                   rowValue::asText(r, QStringLiteral("Class_Desc")).trimmed(),
                               rowValue::whole(r, QStringLiteral("Price_Class"))});
    return out;
}

// Without a Settings row the answer is false.
bool countedInventoryDefault(db::Database& main)
{
    const auto row = main.first(QStringLiteral("SELECT CountedInventory FROM Settings"));
    return row && rowValue::flag(*row, QStringLiteral("CountedInventory"));
}

// Lower bound of the Sequence range. Text that is no number becomes "0"; a number keeps its typed
// form apart from the outer blanks, so " 12.50 " returns "12.50".
QString sortFromText(const QString& text)
{
    const auto v = numberIn(text);
    return v ? text.trimmed() : QStringLiteral("0");
}

// Upper bound of the range. Here 0 counts as not filled in, as do blank and unreadable text, since
// a literal upper bound of 0 would shut out every positive Sequence.
QString sortToText(const QString& text)
{
    const auto v = numberIn(text);
    return v && *v != 0 ? text.trimmed() : QStringLiteral("9999999");
}

// Reads month, day, year in that order: "3/7/2024" is 7 March 2024. The year needs four digits, so
// "3/7/24" gives nullopt.
std::optional<QDate> countDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The pattern checks only the shape; "2/30/2024" matches it and is turned away by isValid.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Reads the selected items from main, then replaces the grid in work and returns the number of
// rows. The left join keeps items that no order line mentions, and the grouping folds several
// order lines into one row per item. Quantities typed into the previous grid are lost.
int fillCountGrid(db::Database& main, db::Database& work, const CountSelection& s)
{
    Conditions c;
    // An item whose Sequence is null fails both comparisons and therefore never enters the grid.
    c.add(QStringLiteral("i.Sequence >= :from"), QStringLiteral(":from"), s.sortFrom);
    c.add(QStringLiteral("i.Sequence <= :to"), QStringLiteral(":to"), s.sortTo);
    // A null flag counts as active. The condition has no value to bind, so it goes straight into
    // parts.
    if (!s.includeInactive) c.parts << QStringLiteral("(i.I_Inactive IS NULL OR i.I_Inactive = 0)");
    if (s.vendor) c.add(QStringLiteral("i.Primary_Vendor = :vendor"), QStringLiteral(":vendor"), *s.vendor);
    if (s.category)
        c.add(QStringLiteral("i.Sales_Category = :category"), QStringLiteral(":category"), *s.category);
    if (s.priceClass)
        c.add(QStringLiteral("i.Price_Class = :class"), QStringLiteral(":class"), *s.priceClass);
    const QString pattern = s.pattern.trimmed();
    // A lone "*" means any description. Leaving the condition out, rather than matching
    // everything, also keeps items whose description is null.
    if (!pattern.isEmpty() && pattern != QLatin1String("*"))
        c.add(
            main.likeCondition(QStringLiteral("i.Description"), QStringLiteral(":pattern")),
            QStringLiteral(":pattern"),
            items::descriptionLikePattern(QString(pattern).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // A line in broken units or shipped direct waits for nothing of this stock.
    const std::vector<db::Row> rows = main.rows(
        QStringLiteral(
            "SELECT i.Item_Number, i.Upc_Number, i.Description, i.Pack, i.Size, i.CaseCount, i.Sequence, "
            "i.Vendor_ItemNumberAlpha, i.Inventory_Onhand, i.Inventory_Counted, i.Inventory_UnitsOnHand, "
            "i.I_Inactive, i.Section, i.Location, SUM(CASE WHEN d.Delivery_Code = 'U' OR d.DirectShip <> 0 "
            "THEN 0 "
            "ELSE d.Quantity_Ordered END) AS Pending "
            "FROM Inventory i LEFT JOIN Order_Detail d ON d.Item_Number = i.Item_Number") +
            c.where() +
            QStringLiteral(
                " GROUP BY i.Item_Number, i.Upc_Number, i.Description, i.Pack, i.Size, i.CaseCount, "
                "i.Sequence, i.Vendor_ItemNumberAlpha, i.Inventory_Onhand, i.Inventory_Counted, "
                "i.Inventory_UnitsOnHand, i.I_Inactive, i.Section, i.Location"),
        c.params);
    // The values are matched to columns by position, so this order must stay in step with the name
    // list given to insertMany below. The pending text goes into Qty2, and the two 0.0 entries are
    // the empty Qty and Qty_Units that the user fills in.
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const db::Row& r : rows)
        values.push_back(
            {r.value(QStringLiteral("Item_Number")), r.value(QStringLiteral("Upc_Number")),
             r.value(QStringLiteral("Description")), r.value(QStringLiteral("Pack")),
             r.value(QStringLiteral("Size")), r.value(QStringLiteral("CaseCount")),
             r.value(QStringLiteral("Sequence")), r.value(QStringLiteral("Vendor_ItemNumberAlpha")),
             r.value(QStringLiteral("Inventory_Onhand")), r.value(QStringLiteral("Inventory_Counted")),
             rowValue::flag(r, QStringLiteral("I_Inactive")) ? -1 : 0,
             pendingText(r.value(QStringLiteral("Pending"))), 0.0, r.value(QStringLiteral("Section")),
             r.value(QStringLiteral("Location")).isNull()
                 ? QVariant()
                 : QVariant(r.value(QStringLiteral("Location")).toString()),
             r.value(QStringLiteral("Inventory_UnitsOnHand")), 0.0});
    // Main has been read completely by now, so a failing query there leaves the old grid
    // untouched. The delete and the insert share one transaction.
    db::Transaction t(work);
    work.execute(QStringLiteral("DELETE FROM Inventory_Tmp"));
    // A selection that finds nothing still clears the grid and returns 0.
    if (!values.empty())
        work.insertMany(QStringLiteral("Inventory_Tmp"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Upc_Number"),
                         QStringLiteral("Description"), QStringLiteral("Pack"), QStringLiteral("Size"),
                         QStringLiteral("CaseCount"), QStringLiteral("Sequence"),
                         QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("Inventory_Onhand"),
                         QStringLiteral("Inventory_Counted"), QStringLiteral("I_Inactive"),
                         QStringLiteral("Qty2"), QStringLiteral("Qty"), QStringLiteral("Section"),
                         QStringLiteral("Location"), QStringLiteral("Inventory_UnitsOnHand"),
                         QStringLiteral("Qty_Units")},
                        values);
    t.commit();
    return static_cast<int>(values.size());
}

// Only the work table is read, so stock figures are those of the last fill, while qty and qtyUnits
// are whatever has been entered since.
std::vector<CountRow> countRows(db::Database& work, CountSort sort)
{
    std::vector<CountRow> out;
    for (const db::Row& r :
         work.rows(QStringLiteral("SELECT * FROM Inventory_Tmp ORDER BY ") + orderBy(sort))) {
        CountRow row;
        row.item = rowValue::whole(r, QStringLiteral("Item_Number"));
        row.upc = rowValue::asText(r, QStringLiteral("Upc_Number"));
        row.vendorItem = rowValue::asText(r, QStringLiteral("Vendor_ItemNumberAlpha"));
        row.description = rowValue::asText(r, QStringLiteral("Description"));
        row.size = rowValue::asText(r, QStringLiteral("Size"));
        row.caseCount = rowValue::number(r, QStringLiteral("CaseCount"));
        row.onHand = rowValue::number(r, QStringLiteral("Inventory_Onhand"));
        row.counted = rowValue::number(r, QStringLiteral("Inventory_Counted"));
        // Qty2 holds the pending amount as text, which lets blank and 0 remain different.
        row.pending = rowValue::asText(r, QStringLiteral("Qty2"));
        row.section = rowValue::asText(r, QStringLiteral("Section"));
        row.location = rowValue::asText(r, QStringLiteral("Location"));
        row.qty = rowValue::number(r, QStringLiteral("Qty"));
        row.pack = rowValue::number(r, QStringLiteral("Pack"));
        row.unitsOnHand = rowValue::number(r, QStringLiteral("Inventory_UnitsOnHand"));
        row.qtyUnits = rowValue::number(r, QStringLiteral("Qty_Units"));
        out.push_back(std::move(row));
    }
    return out;
}

// Replaces the earlier entry instead of adding to it, so entering 0 withdraws the item from
// posting. An item that is not in the grid matches no row and nothing happens.
void enterCountQuantity(db::Database& work, std::int32_t item, double qty)
{
    work.execute(QStringLiteral("UPDATE Inventory_Tmp SET Qty = :q WHERE Item_Number = :n"),
                 {{QStringLiteral(":q"), qty}, {QStringLiteral(":n"), item}});
}

// Negative quantities count as entries too. Qty_Units is not looked at here; hasUnitCountEntries
// covers both columns.
bool hasCountEntries(db::Database& work)
{
    return work.first(QStringLiteral("SELECT 1 FROM Inventory_Tmp WHERE Qty <> 0")).has_value();
}

// The total is a net sum: entries of 5 and -2 give a count of 2 and a total of 3.
EntrySubtotal entrySubtotal(db::Database& work)
{
    const auto row = work.first(
        QStringLiteral("SELECT COUNT(*) AS n, SUM(Qty) AS total FROM Inventory_Tmp WHERE Qty <> 0"));
    if (!row) return {};
    return {static_cast<int>(value::toLong(row->value(QStringLiteral("n")))),
            value::toDouble(row->value(QStringLiteral("total")))};
}

// Returns the number of items posted, which is lower than the number of entries when some items
// have left Inventory. The work table is not cleared, so a second call with the same grid adds the
// same quantities again.
int postCountEntries(db::Database& main, db::Database& work, CountMode mode, bool cases, const QDate& date,
                     const QString& reference, std::int32_t userNumber)
{
    if (mode == CountMode::View) return 0;
    const std::vector<db::Row> entries =
        work.rows(QStringLiteral("SELECT Item_Number, Qty FROM Inventory_Tmp WHERE Qty <> 0"));
    const bool counted = mode == CountMode::Counted;
    int updated = 0;
    // Opened before the items are read, so that the case counts and costs used below belong to the
    // same transaction as the writes.
    db::Transaction t(main);
    // The items' current case counts, for the stock, the receipts and the row alike.
    const QHash<std::int32_t, db::Row> items = countedItems(main, entries);
    ItemSums writes(main);
    std::vector<db::Row> movements;
    movements.reserve(entries.size());
    for (const db::Row& e : entries) {
        const std::int32_t item = rowValue::whole(e, QStringLiteral("Item_Number"));
        const double qty = rowValue::number(e, QStringLiteral("Qty"));
        const auto current = items.constFind(item);
        if (current == items.cend()) continue; // gone since the fill: nothing else takes its place
        // Stock is kept in units: 3 cases of an item with a CaseCount of 12 post as 36. Without
        // cases the entry is already in units and goes in as typed.
        const double units = cases ? qty * rowValue::number(*current, QStringLiteral("CaseCount")) : qty;
        if (counted) {
            // A count is no receipt: the counted stock alone changes.
            writes.add(QStringLiteral("Inventory"), item, {{QStringLiteral("Inventory_Counted"), units}});
        } else {
            writes.add(QStringLiteral("Inventory_History"), item,
                       {{QStringLiteral("month_receipts"), units}});
            writes.add(QStringLiteral("Inventory"), item, {{QStringLiteral("Inventory_Onhand"), units}});
        }
        // The movement carries the same converted units that were added to stock, not the quantity
        // as typed.
        movements.push_back(movementRow(
            countEntry(movedItemOf(*current), units, date, reference, counted, !cases, userNumber)));
        ++updated;
    }
    // The loop has only collected work up to this point. Sums and movements must both be sent
    // before the commit, or log and stock would disagree.
    writes.flush();
    writeMovements(main, movements);
    t.commit();
    return updated;
}

// Sets both quantities at once, so a caller changing one of them has to pass the current value of
// the other as well.
void enterUnitQuantities(db::Database& work, std::int32_t item, double qty, double qtyUnits)
{
    work.execute(
        QStringLiteral("UPDATE Inventory_Tmp SET Qty = :q, Qty_Units = :u WHERE Item_Number = :n"),
        {{QStringLiteral(":q"), qty}, {QStringLiteral(":u"), qtyUnits}, {QStringLiteral(":n"), item}});
}

bool hasUnitCountEntries(db::Database& work)
{
    return work.first(QStringLiteral("SELECT 1 FROM Inventory_Tmp WHERE Qty <> 0 OR Qty_Units <> 0"))
        .has_value();
}

// A single row with broken units refuses the whole posting, not just that item. The other modes
// pass, and the entries are left unchanged so that the user can correct them.
std::optional<CountRefusal> checkUnitCountEntries(db::Database& work, CountMode mode)
{
    // Counted stock has no broken units to add them to.
    if (mode == CountMode::Counted &&
        work.first(QStringLiteral("SELECT 1 FROM Inventory_Tmp WHERE Qty_Units <> 0")))
        return CountRefusal{QStringLiteral("Broken units cannot be entered as counted inventory."),
                            QStringLiteral("Invalid Entry")};
    return std::nullopt;
}

// Runs the check itself and answers a refusal with a plain 0, the same result as for no entries. A
// caller that wants to show the reason has to call checkUnitCountEntries beforehand.
int postUnitCountEntries(db::Database& main, db::Database& work, CountMode mode, const QDate& date,
                         const QString& reference, std::int32_t userNumber)
{
    if (mode == CountMode::View || checkUnitCountEntries(work, mode)) return 0;
    // In this mode the check above has found no Qty_Units entries, so the loop meets only full
    // quantities when counted is true.
    const bool counted = mode == CountMode::Counted;
    const std::vector<db::Row> entries = work.rows(QStringLiteral(
        "SELECT Item_Number, Qty, Qty_Units FROM Inventory_Tmp WHERE Qty <> 0 OR Qty_Units <> 0"));
    int updated = 0;
    db::Transaction t(main);
    // The costs per piece are taken before any stock moves, so an item without a usable pack posts
    // with costs of 0 rather than failing halfway.
    const QHash<std::int32_t, db::Row> items = countedItems(main, entries);
    ItemSums writes(main);
    std::vector<db::Row> movements;
    movements.reserve(entries.size());
    const auto append = [&](const Movement& m) { movements.push_back(movementRow(m)); };
    for (const db::Row& e : entries) {
        const std::int32_t item = rowValue::whole(e, QStringLiteral("Item_Number"));
        const double full = rowValue::number(e, QStringLiteral("Qty"));
        const double broken = rowValue::number(e, QStringLiteral("Qty_Units"));
        const auto costs = items.constFind(item);
        if (costs == items.cend()) continue; // gone since the fill
        const MovedItem moved = movedItemOf(*costs);
        if (counted)
            writes.add(QStringLiteral("Inventory"), item, {{QStringLiteral("Inventory_Counted"), full}});
        else
            writes.add(QStringLiteral("Inventory"), item,
                       {{QStringLiteral("Inventory_Onhand"), full},
                        {QStringLiteral("Inventory_UnitsOnHand"), broken}});
        // Full and broken quantities are logged as separate movements. An entry of 2 full and -3
        // broken adds 2 to the stock on hand and -3 to its loose units, writes two movements and
        // adds 2 to month_receipts.
        if (full != 0) {
            if (counted)
                append(countEntry(moved, full, date, reference, true, true, userNumber));
            else
                append(unitCountEntry(moved, Unit::Full, full, date, reference, userNumber));
        }
        if (broken != 0) append(unitCountEntry(moved, Unit::Broken, broken, date, reference, userNumber));
        // Broken units and counts are no receipts.
        if (full != 0 && !counted)
            writes.add(QStringLiteral("Inventory_History"), item, {{QStringLiteral("month_receipts"), full}});
        // Counts items, so an entry with two movements still adds one.
        ++updated;
    }
    writes.flush();
    writeMovements(main, movements);
    t.commit();
    return updated;
}

// Reports the first problem found, in the order of the checks. zeroInventory does not repeat them,
// so this has to pass before it is called.
std::optional<CountRefusal> checkZeroRequest(const ZeroRequest& r)
{
    const QString invalid = QStringLiteral("Invalid Entry");
    if (!r.onHand && !r.counted)
        return CountRefusal{QStringLiteral("No selections for inventory clearing have been made."), invalid};
    // Index 1 stands for all categories and those above it for a single one; zeroInventory filters
    // only from 2 upwards.
    if (r.categoryIndex <= 0)
        return CountRefusal{QStringLiteral("Please select a Sales Category (or All Sales Categories)."),
                            invalid};
    // The location is bound as a whole number later and so must be readable as one. The section is
    // compared as text and needs no such check.
    if (!isAll(r.location) && !numberIn(r.location))
        return CountRefusal{QStringLiteral("Non-Numeric Location"), invalid};
    return std::nullopt;
}

// Logs the stock that is about to vanish and then clears it, in one transaction. The order
// matters: after the update the amounts to log would already be 0.
void zeroInventory(db::Database& main, const ZeroRequest& r, std::int32_t userNumber,
                   const std::function<void(const QString&)>& status)
{
    const auto tell = [&](const QString& text) {
        if (status) status(text);
    };
    // The same conditions and values serve the log query and the update, so both work on the same
    // selection of items.
    Conditions c;
    c.add(QStringLiteral("Sequence >= :from"), QStringLiteral(":from"), r.sortFrom);
    c.add(QStringLiteral("Sequence <= :to"), QStringLiteral(":to"), r.sortTo);
    if (!isAll(r.vendor))
        c.add(QStringLiteral("Primary_Vendor = :vendor"), QStringLiteral(":vendor"),
              r.vendor.trimmed().toInt());
    if (r.categoryIndex > 1 && r.category)
        c.add(QStringLiteral("Sales_Category = :category"), QStringLiteral(":category"), *r.category);
    if (!isAll(r.section))
        c.add(QStringLiteral("Section = :section"), QStringLiteral(":section"), r.section.trimmed());
    // Rounds to the nearest whole number, with halves going away from zero: "12.5" looks for
    // location 13.
    if (!isAll(r.location))
        c.add(QStringLiteral("Location = :location"), QStringLiteral(":location"),
              static_cast<std::int32_t>(std::lround(numberIn(r.location).value_or(0))));
    db::Transaction t(main);
    // Only stock on hand is logged. Clearing the counted stock alone writes no entries.
    if (r.onHand) {
        tell(QStringLiteral("Writing 'Z' Log Entries ..."));
        // The appended " AND (" relies on where() not being empty, which the two Sequence
        // conditions guarantee. COALESCE treats null stock as 0, so such items get no entry.
        for (const db::Row& item :
             main.rows(QStringLiteral(
                           "SELECT Item_Number, Inventory_Onhand, Inventory_UnitsOnHand, BaseCost, NetCost, "
                           "AvgCost, Pack FROM Inventory") +
                           c.where() +
                           QStringLiteral(" AND (COALESCE(Inventory_Onhand, 0) <> 0 OR "
                                          "COALESCE(Inventory_UnitsOnHand, 0) <> 0) ORDER BY Item_Number"),
                       c.params)) {
            const MovedItem moved = movedItemOf(item);
            const double full = rowValue::number(item, QStringLiteral("Inventory_Onhand"));
            const double broken = rowValue::number(item, QStringLiteral("Inventory_UnitsOnHand"));
            // An item holding both full and broken units gets two entries. Negative stock is
            // logged as well, with its sign.
            if (full != 0) appendZeroed(main, moved, Unit::Full, full, userNumber);
            if (broken != 0) appendZeroed(main, moved, Unit::Broken, broken, userNumber);
        }
    }
    // The last case takes for granted that onHand is set, since checkZeroRequest refuses a request
    // with neither choice.
    const QString set =
        r.onHand && r.counted
            ? QStringLiteral("Inventory_Onhand = 0, Inventory_UnitsOnHand = 0, Inventory_Counted = 0")
        : r.counted ? QStringLiteral("Inventory_Counted = 0")
                    : QStringLiteral("Inventory_Onhand = 0, Inventory_UnitsOnHand = 0");
    tell(QStringLiteral("Processing Occurring ..."));
    main.execute(QStringLiteral("UPDATE Inventory SET ") + set + c.where(), c.params);
    t.commit();
}

// Makes the counted stock the stock on hand and logs the difference for each item. The counted
// figure itself stays as it is, and so do the broken units. The result is the number of history
// records, not of items updated.
int transferCounted(db::Database& main, const TransferRequest& r,
                    const std::function<void(const QString&)>& status)
{
    const auto tell = [&](const QString& text) {
        if (status) status(text);
    };
    Conditions c;
    c.add(QStringLiteral("Sequence >= :from"), QStringLiteral(":from"), r.sortFrom);
    c.add(QStringLiteral("Sequence <= :to"), QStringLiteral(":to"), r.sortTo);
    if (!isAll(r.vendor))
        c.add(QStringLiteral("Primary_Vendor = :vendor"), QStringLiteral(":vendor"),
              r.vendor.trimmed().toInt());
    // With this set, items counted as 0 or not at all keep their stock on hand. Without it, they
    // are brought down to 0 by the update below.
    if (r.countedOnly) c.parts << QStringLiteral("Inventory_Counted > 0");
    int written = 0;
    db::Transaction t(main);
    tell(QStringLiteral("Creating History Records ..."));
    // Has to come before the update, which overwrites the on-hand figure the difference is taken
    // from.
    for (const db::Row& item :
         main.rows(QStringLiteral("SELECT Item_Number, Inventory_Onhand, Inventory_Counted FROM Inventory") +
                       c.where() + QStringLiteral(" ORDER BY Item_Number"),
                   c.params)) {
        // Counted 40 against 46 on hand gives -6, a loss; a surplus comes out positive.
        const double change = rowValue::number(item, QStringLiteral("Inventory_Counted")) -
                              rowValue::number(item, QStringLiteral("Inventory_Onhand"));
        // An item whose count agrees with its stock gets no record and is left out of the returned
        // number.
        if (change == 0) continue;
        appendCountTransfer(main, rowValue::whole(item, QStringLiteral("Item_Number")), change, r.date,
                            r.reference);
        ++written;
    }
    tell(QStringLiteral("Processing Occurring ..."));
    // Covers the whole selection, including items skipped above. COALESCE turns a null count into
    // 0, so the on-hand column never receives null here.
    main.execute(QStringLiteral("UPDATE Inventory SET Inventory_Onhand = COALESCE(Inventory_Counted, 0)") +
                     c.where(),
                 c.params);
    t.commit();
    return written;
}

// Keeps "all" in any case and any readable number exactly as typed, blanks included. Everything
// else, empty text among it, falls back to "All", so isAll or numberIn accepts whatever comes
// back.
QString vendorBoxText(const QString& text)
{
    return isAll(text) || numberIn(text) ? text : QStringLiteral("All");
}

} // namespace kx::stock
