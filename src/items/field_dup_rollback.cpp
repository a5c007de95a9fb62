/*
 * Keeps the field values a mass update is about to overwrite and puts a chosen set of them back.
 * The field lists of three table definitions drive it: rollbackTable derives from them which
 * columns are copied, which one is the key and which are written back. On the way out
 * freeRollbackStamp picks an unused stamp and writeRollbackSet stores the rows of a RollbackCopy
 * under it. On the way back rollbackStamps lists the sets, and restoreRollbackSet turns the shown
 * stamp into the stored one, reads that set and updates the rows whose keys still exist.
 */
#include "items/field_dup_rollback.h"

#include "db/batch_rows.h"
#include "db/typed_columns.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kx::items
{

using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{

const QString kStamp = QStringLiteral("Control_DateTime");
const QString kUser = QStringLiteral("Control_User");
const QString kOrigin = QStringLiteral("Control_Origin");

// The copied fields with the types and sizes of their source fields, so every value goes back as it was.
struct Copied {
    const char* name;
    FieldType type;
    // Given for the Text entries; the other types leave it at 0.
    int size = 0;
};

// The control fields come first: stamp, user and, for price sets, the origin. tableOf skips them
// by count, so another control field would mean changing its skip numbers too.
TableDef rollbackTableDef(const QString& name, std::initializer_list<Copied> copied, bool withOrigin)
{
    TableDef t{name, {{kStamp, FieldType::Text, 14}, {kUser, FieldType::Long}}, {}};
    if (withOrigin) t.fields.push_back({kOrigin, FieldType::Text, 2});
    for (const Copied& c : copied)
        t.fields.push_back({QString::fromLatin1(c.name), c.type, c.size});
    t.indexes.push_back({kStamp, {kStamp}});
    return t;
}

QStringList namesOf(const TableDef& t, int skip)
{
    QStringList out;
    for (std::size_t i = skip; i < t.fields.size(); ++i)
        out << t.fields[i].name;
    return out;
}

TableDef priceTableDef()
{
    using T = FieldType;
    // Position matters for the first two entries: tableOf takes them as the key and the name for
    // messages, and restores those from the third on. A field added here joins the copy and the
    // restore, so the query behind the copy has to deliver it.
    return rollbackTableDef(QStringLiteral("Inventory_PriceFields"),
                            {{"Item_Number", T::Long},
                             {"Description", T::Text, 50},
                             {"Price1", T::Currency},
                             {"Price2", T::Currency},
                             {"Price3", T::Currency},
                             {"Price4", T::Currency},
                             {"Price5", T::Double},
                             {"Price6", T::Double},
                             {"BaseCost", T::Currency},
                             {"NetCost", T::Currency},
                             {"Invoice_Cost", T::Double},
                             {"Retail1", T::Currency},
                             {"Retail2", T::Currency},
                             {"Retail3", T::Currency},
                             {"Unit_Upcharge", T::Currency},
                             {"Unit_Price", T::Currency}},
                            true);
}

TableDef miscTableDef()
{
    using T = FieldType;
    return rollbackTableDef(QStringLiteral("Inventory_MiscFields"),
                            {{"Item_Number", T::Long},
                             {"Description", T::Text, 50},
                             {"Sales_Category", T::Integer},
                             {"Price_Class", T::Long},
                             {"Section", T::Text, 6},
                             {"Location", T::Long},
                             {"Pack", T::Long},
                             {"Size", T::Text, 8},
                             {"CaseCount", T::Long},
                             {"Taxable", T::YesNo},
                             {"ShortOrderForm", T::YesNo},
                             {"I_Field02", T::Integer},
                             {"I_Field04", T::YesNo},
                             {"I_SalesTaxSelect", T::Text, 1},
                             {"Brand_Family", T::Text, 20},
                             {"Breakable", T::YesNo},
                             {"Cig_Total", T::Integer},
                             {"Section2", T::Text, 6},
                             {"Primary_Vendor", T::Long}},
                            false);
}

TableDef customerTableDef()
{
    using T = FieldType;
    return rollbackTableDef(QStringLiteral("Customer_AllFields"),
                            {{"C_Number", T::Long},
                             {"C_Name", T::Text, 50},
                             {"C_SalesTaxCode", T::Integer},
                             {"C_Status", T::Text, 3},
                             {"C_CaseDiscount", T::YesNo},
                             {"C_Field05", T::YesNo},
                             {"C_Password", T::Text, 10},
                             {"Delivery_Charge", T::YesNo},
                             {"Delivery_Amount", T::Currency},
                             {"C_SalesTaxSelect", T::Text, 1},
                             {"Service_Charge", T::YesNo}},
                            false);
}

RollbackTable tableOf(const TableDef& def, const char* target, const char* logText, const char* notFound,
                      bool withOrigin)
{
    RollbackTable t;
    t.table = def.name;
    t.target = QString::fromLatin1(target);
    // The skip is the number of control fields. For prices it is 3, so copied starts at
    // Item_Number: copied[0] is the key, copied[1] is Description, and restored begins with
    // Price1.
    t.copied = namesOf(def, withOrigin ? 3 : 2);
    t.key = t.copied[0];
    t.name = t.copied[1];
    t.restored = t.copied.mid(2);
    t.logText = QString::fromLatin1(logText);
    t.notFound = QString::fromLatin1(notFound);
    return t;
}

void appendLine(const QString& path, const QString& line, const QString& dataFolder)
{
    // Through the folder held open, following no link and waiting on nothing.
    try {
        files::appendLines(path, {line}, dataFolder);
    } catch (const Error& e) {
        // Whatever kind of Error the append raised, the caller gets a path/file access error that
        // names the log's path.
        throw Error(err::PathFileAccess,
                    QStringLiteral("Path/File access error (%1): %2").arg(path, e.description()));
    }
}

} // namespace

QString fieldDupRollbackFileName()
{
    return QStringLiteral("fieldDupRollback.mdb");
}

data::SideDatabase fieldDupRollbackDatabase()
{
    return {fieldDupRollbackFileName(), {priceTableDef(), miscTableDef(), customerTableDef()}, true};
}

void registerFieldDupRollbackData(data::Catalogue& c)
{
    // The range binds to a member of the returned temporary, which keeps the whole temporary alive
    // for the loop, so its tables can be moved out.
    for (TableDef& t : fieldDupRollbackDatabase().tables)
        c.addSideTable(fieldDupRollbackFileName(), std::move(t), true);
}

bool rollbackInstalled(const QString& dataFolder)
{
    try {
        return db::Database::databasesIn(dataFolder).contains(fieldDupRollbackFileName().toLower());
    } catch (const Error&) {
        return false;
    }
}

// The match is exact and case-sensitive: "c" or an empty text means prices.
RollbackKind rollbackKindOf(const QString& fromWhere)
{
    if (fromWhere == QLatin1String("C")) return RollbackKind::Customer;
    if (fromWhere == QLatin1String("M")) return RollbackKind::Misc;
    return RollbackKind::Price;
}

const RollbackTable& rollbackTable(RollbackKind kind)
{
    // Each description is built once, on the first call, and lives until the program ends, so
    // callers may hold the reference.
    static const RollbackTable price =
        tableOf(priceTableDef(), "Inventory", "Price Data restored from: ", "Item not found: ", true);
    static const RollbackTable misc =
        tableOf(miscTableDef(), "Inventory", "Misc Data restored from: ", "Item not found: ", false);
    static const RollbackTable customer = tableOf(
        customerTableDef(), "Customer", "Customer Data restored from: ", "Customer not found: ", false);
    switch (kind) {
    case RollbackKind::Misc:
        return misc;
    case RollbackKind::Customer:
        return customer;
    case RollbackKind::Price:
        break;
    }
    return price;
}

// Fixed width with the year first, so text order is time order; rollbackStamps relies on this to
// sort. 5 March 2004, 13:55:02 gives "20040305135502".
QString rollbackStamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString freeRollbackStamp(const QString& rollbackPath, RollbackKind kind, const QDateTime& at)
{
    auto rollback = db::Database::open(files::resolvePath(rollbackPath).value_or(rollbackPath));
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Control_DateTime = :stamp")
                            .arg(rollbackTable(kind).table);
    QDateTime t = at;
    // Steps on until a second is free: with sets at 13:55:02 and 13:55:03, a run at 13:55:02 is
    // stamped 13:55:04. Only the kind's own table is asked, so a price set and a customer set may
    // share a stamp.
    while (rollback->scalar(sql, {{QStringLiteral(":stamp"), rollbackStamp(t)}}).toInt() > 0)
        t = t.addSecs(1);
    return rollbackStamp(t);
}

// Cuts by position and checks nothing, so it needs the full 14 digits: "20040305135502" becomes
// "03/05/2004 13:55:02".
QString shownStamp(const QString& s)
{
    return s.mid(4, 2) + QLatin1Char('/') + s.mid(6, 2) + QLatin1Char('/') + s.mid(0, 4) + QLatin1Char(' ') +
           s.mid(8, 2) + QLatin1Char(':') + s.mid(10, 2) + QLatin1Char(':') + s.right(2);
}

// The inverse of shownStamp, again by position: the year is at 6, month at 0, day at 3, hour at
// 11, minute at 14 and second at 17. Changing the shown form means changing both functions, or the
// restore looks for a stamp no set has.
QString stampOfShown(const QString& s)
{
    return s.mid(6, 4) + s.mid(0, 2) + s.mid(3, 2) + s.mid(11, 2) + s.mid(14, 2) + s.mid(17, 2);
}

RollbackCopy priceRollbackCopy(db::Database& main, const ItemSelection& selection, DupScreen screen)
{
    const bool markup = screen == DupScreen::Markup;
    RollbackCopy copy;
    copy.kind = RollbackKind::Price;
    copy.origin = markup ? markupOrigin() : priceOrigin();
    copy.fields = rollbackTable(RollbackKind::Price).copied;
    // With the field left out here, a markup set's rows carry no value for it; restoreRollbackSet
    // skips it for the same sets, told by their origin.
    if (markup) copy.fields.removeAll(QStringLiteral("Invoice_Cost"));
    SelectionQuery q = displayQuery(main, selection, markup ? DupScreen::Markup : DupScreen::Price);
    // The query is only handed over here. writeRollbackSet runs it, which has to happen before the
    // change, or the copy would hold the new values.
    copy.sourceSql = std::move(q.sql);
    copy.params = std::move(q.params);
    return copy;
}

int writeRollbackSet(db::Database& main, const QString& rollbackPath, const RollbackCopy& copy,
                     const QString& stamp, int user, const ProgressLine& progress)
{
    // The outbox finds the side file by its name in the main database's folder, as it is spelt there.
    const QString side = files::resolvePath(rollbackPath).value_or(rollbackPath);
    const RollbackTable& t = rollbackTable(copy.kind);
    const bool withOrigin = copy.kind == RollbackKind::Price;
    if (progress) progress(copy.progressText, 0);
    int count = 0;
    // Read whole before the first row is written: a server connection runs one statement at a time.
    // The rows go a few thousand at a time, on a server as one copy each rather than a statement a
    // row, each of which would wait on the network.
    QStringList names{kStamp, kUser};
    // Names and values are built in the same order: stamp, user, origin for price sets, then the
    // copied fields. Both places test withOrigin, so that a value cannot slide under its
    // neighbour's name.
    if (withOrigin) names << kOrigin;
    names << copy.fields;
    const db::RowNames rowNames(names);
    std::vector<db::Row> rows;
    const auto send = [&] {
        main.sideInsertMany(side, t.table, rows);
        rows.clear();
    };
    for (const db::Row& source : main.rows(copy.sourceSql, copy.params)) {
        QVariantList values{stamp, user};
        if (withOrigin) values << copy.origin;
        // Values are taken by name, so the column order of the source query does not matter.
        for (const QString& f : copy.fields)
            values << source.value(f);
        rows.push_back(rowNames.row(std::move(values)));
        ++count;
        // Rows are added one at a time and send empties the list, so the size meets 2000 exactly.
        // A set of 4500 rows goes as 2000, 2000 and, after the loop, 500.
        if (rows.size() == 2000) send();
        if (progress && (count % 500 == 0)) progress(copy.progressText, count);
    }
    send();
    if (progress) {
        progress(copy.progressText, count);
        // An empty text with a zero count ends the progress display after the final count was
        // reported.
        progress(QString(), 0);
    }
    return count;
}

QStringList rollbackStamps(db::Database& rollback, RollbackKind kind)
{
    // Grouping turns the many rows of a set into one entry. The sort runs on the stored form; the
    // shown form starts with the month and would not sort by time.
    QStringList out;
    for (const db::Row& r :
         rollback.rows(QStringLiteral("SELECT Control_DateTime FROM %1 GROUP BY Control_DateTime "
                                      "ORDER BY Control_DateTime DESC")
                           .arg(rollbackTable(kind).table)))
        out << shownStamp(r.value(kStamp).toString());
    return out;
}

// Takes the stored stamp, not the shown one. For prices the rows may come from either screen, and
// their origin tells which.
std::vector<db::Row> rollbackSet(db::Database& rollback, RollbackKind kind, const QString& stamp)
{
    return rollback.rows(
        QStringLiteral("SELECT * FROM %1 WHERE Control_DateTime = :stamp").arg(rollbackTable(kind).table),
        {{QStringLiteral(":stamp"), stamp}});
}

// The leading date and time are those of the restore; the stamp at the end names the set that was
// restored.
QString restoreLogLine(RollbackKind kind, const QString& shown, const QDateTime& now)
{
    return now.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char('|') +
           now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" | ") + rollbackTable(kind).logText +
           shown;
}

// Reads the whole set first, then asks which of its keys still exist, and updates those rows in
// batches inside one transaction. Rows without a match are reported in notFound and do not stop
// the rest.
RestoreOutcome restoreRollbackSet(db::Database& main, const QString& rollbackPath, const QString& dataFolder,
                                  RollbackKind kind, const QString& shown, const QDateTime& now,
                                  const ProgressLine& progress)
{
    const RollbackTable& t = rollbackTable(kind);
    // The inner block lets go of the roll-back database before the transaction on the main one
    // begins; only the rows are kept.
    std::vector<db::Row> rows;
    {
        auto rollback = db::Database::open(files::resolvePath(rollbackPath).value_or(rollbackPath));
        rows = rollbackSet(*rollback, kind, stampOfShown(shown));
    }
    // The fields of the sets of the price screen, and of those of the markup screen, which never held
    // the item's MFG cost and so leave it as it is.
    const auto fieldsOf = [&t](bool keepMfgCost) {
        QStringList fields;
        for (const QString& f : t.restored)
            if (!(keepMfgCost && f == QLatin1String("Invoice_Cost"))) fields << f;
        return fields;
    };
    const QStringList fullFields = fieldsOf(false), markupFields = fieldsOf(true);
    // The rows of one read share their names: each field's place is found once, not in every row.
    const QStringList names = rows.empty() ? QStringList() : rows.front().names();
    // Gives each field's index in the rows read, or -1 if the set has no such column. In a price
    // table laid out as defined above, Price1 is at 5, after three control fields, the key and the
    // description.
    const auto placesOf = [&](const QStringList& fields) {
        std::vector<qsizetype> places;
        for (const QString& f : fields) {
            const auto at = std::find_if(names.begin(), names.end(), [&](const QString& n) {
                return n.compare(f, Qt::CaseInsensitive) == 0;
            });
            places.push_back(at == names.end() ? -1 : qsizetype(at - names.begin()));
        }
        return places;
    };
    const std::vector<qsizetype> fullPlaces = placesOf(fullFields), markupPlaces = placesOf(markupFields);
    RestoreOutcome out;
    db::Transaction tx(main);
    // Which rows are still there is read, and the rows written, a few hundred to a statement: on a
    // server every statement waits on the network.
    QSet<QString> there;
    {
        std::vector<QVariant> keys;
        keys.reserve(rows.size());
        for (const db::Row& r : rows)
            keys.push_back(r.value(t.key));
        // The last argument puts a literal %1 between the brackets, since a multi-argument arg()
        // does not scan inserted text again. The result, "... WHERE Item_Number IN (%1)", leaves a
        // place for the keys. Found keys are kept as text, so the same number matches whatever
        // integer type each database returns.
        db::forEachRowIn(
            main,
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(t.key, t.target, QStringLiteral("%1")),
            keys, [&](const db::Row& found) { there.insert(found.value(t.key).toString()); });
    }
    // Rows of one kind one after another go together, so that a key named twice ends as the last row
    // naming it leaves it.
    std::vector<QVariantList> pending;
    // Says which field list the rows in pending were built with, so it may change only while
    // pending is empty.
    bool pendingMarkup = false;
    const auto send = [&] {
        if (pending.empty()) return;
        const QStringList& fields = pendingMarkup ? markupFields : fullFields;
        // Every pending row starts with its key, followed by the values in the order of fields, so
        // the column list has to be put together the same way.
        db::typeColumns(main, t.target, QStringList{t.key} + fields, pending);
        main.updateMany(t.target, t.key, fields, pending);
        pending.clear();
    };
    for (const db::Row& r : rows) {
        // A price row with no origin column, or a null origin, is restored as a price screen row
        // with all its fields.
        const bool markup = kind == RollbackKind::Price && r.contains(kOrigin) &&
                            r.value(kOrigin).toString() == markupOrigin();
        const QVariant key = r.value(t.key);
        if (key.isNull() || !there.contains(key.toString())) {
            out.notFound << t.notFound + key.toString() + QLatin1Char(' ') + r.value(t.name).toString();
            continue;
        }
        // Has to come before the flag changes, because send picks the field list from it. On the
        // first row pending is empty and nothing is sent.
        if (markup != pendingMarkup) send();
        pendingMarkup = markup;
        QVariantList values{key};
        const QStringList& fields = markup ? markupFields : fullFields;
        const std::vector<qsizetype>& places = markup ? markupPlaces : fullPlaces;
        values.reserve(fields.size() + 1);
        // The found index is used when the row has as many values as there are names; otherwise
        // the value is looked up by name.
        for (qsizetype i = 0; i < fields.size(); ++i)
            values << (places[size_t(i)] >= 0 && r.values().size() == names.size()
                           ? r.values()[places[size_t(i)]]
                           : r.value(fields[i]));
        pending.push_back(std::move(values));
        // Counts rows as they are queued. If a later write throws, the count is lost with the
        // outcome, so it never reports undone rows.
        ++out.restored;
        if (progress && out.restored % 500 == 0) progress(QString(), out.restored);
    }
    // Sends the last run of rows, which no change of kind has pushed out; without it they would be
    // missing from the commit.
    send();
    tx.commit();
    // Logged after the commit, so that no line names a restore that was rolled back. A log that is
    // found is continued; otherwise the path is built in the data folder.
    const QString log = files::findFile(dataFolder, restoreLogFileName())
                            .value_or(files::withSlash(dataFolder) + restoreLogFileName());
    appendLine(log, restoreLogLine(kind, shown, now), dataFolder);
    return out;
}

} // namespace kx::items
