/*
 * Searches the invoice, receivable, tracking and order tables by typed criteria, deletes single
 * picked invoices or receivables under checks, and sets inventory values back from their history
 * copy. A table of names, kTables, tells fixQuery which fields each choice has, and fixQuery turns
 * the typed text into SQL with bound parameters. deleteFixRow takes a row of such a result, asks
 * the user, writes to the FixLog and then deletes. Dates are matched as a range of a day by
 * dayParams and dayTest, in the search and in the deletions alike. setValuesFromHistory works on
 * the same listing of discrepancies that historyRowsSql gives for display.
 */
#include "maintenance/validation_fix.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "db/schema_ops.h"
#include "session/session.h"

#include <QDir>
#include <QHash>

#include <array>
#include <map>

namespace kx::maintenance
{

namespace
{

// What a choice searches: its table, the fields of the four criteria ("" where one does not apply)
// and its order.
struct FixTableInfo {
    // The key info() searches by; the order of the rows in kTables has no meaning beyond the first
    // one, which is the fallback.
    FixTable table;
    const char* caption;
    const char* name;
    // This and the three fields after it may be "", never null: fixQuery looks at the first
    // character to tell whether the table has such a field.
    const char* customer;
    const char* date;
    const char* invoice;
    const char* order;
    // Goes into the SQL as it stands, so it may list several columns.
    const char* orderBy;
};

// The names here are put straight into the SQL text, so they must be the real table and column
// names; only what the user types is bound as a parameter. A new FixTable value needs a row here,
// or info() answers with the Invoices row.
const FixTableInfo kTables[] = {
    {FixTable::Invoices, "Invoices", "Invoices", "C_Number", "Invoice_Date", "Invoice_Number",
     "Invoice_Order_Number", "Invoice_Number"},
    {FixTable::InvoicesUpdated, "Invoices Updated", "Invoices_Updated", "C_Number", "Invoice_Date",
     "Invoice_Number", "Invoice_Order_Number", "Invoice_Number"},
    {FixTable::Receivables, "Receivables", "Cust_Receivables", "C_Number", "AR_Date", "Invoice_Number", "",
     "Invoice_Number"},
    {FixTable::ItemTracking, "Item Tracking", "Item_Tracking", "C_Number", "Invoice_Date", "Invoice_Number", "",
     "C_Number, Invoice_Date, Invoice_Number"},
    {FixTable::OrderDeletes, "Order Deletes", "Order_Deletes", "C_Number", "Order_Date", "Invoice_Number",
     "Order_Number", "Order_Number"},
    {FixTable::OrderDetail, "Order Detail", "Order_Detail", "", "", "", "Order_Number", "Order_Number, Line_Number"},
    {FixTable::OrderHeader, "Order Header", "Order_Header", "C_Number", "Order_Date", "Invoice_Number",
     "Order_Number", "Order_Number"},
};

const FixTableInfo& info(FixTable t)
{
    for (const FixTableInfo& i : kTables)
        if (i.table == t) return i;
    // Reached only by a value without a row in kTables; the reference stays valid because the
    // table is static.
    return kTables[0];
}

Error typeMismatch()
{
    return Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
}

// Takes the whole text or nothing: "4711" gives 4711, while "47a", "4.5" or a number past 64 bits
// throws the type mismatch.
qlonglong fixWholeNumber(const QString& typed)
{
    bool ok = false;
    const qlonglong v = typed.toLongLong(&ok);
    if (!ok) throw typeMismatch();
    return v;
}

// Throws the same mismatch as a bad number, so a caller handles a wrong date and a wrong number in
// one way.
QDate fixTypedDate(const QString& typed)
{
    const auto d = value::toDate(typed);
    if (!d) throw typeMismatch();
    return *d;
}

// An empty or unreadable date gives an empty text instead of an error, so a row without a date can
// still be shown and logged.
QString mdy(const QVariant& v)
{
    const auto d = value::toDate(v);
    return d ? value::formatDate(*d, QStringLiteral("mm/dd/yyyy")) : QString();
}

// A day as a range of its stored texts, so a date kept with a time matches as well.
void dayParams(db::Params& params, const QString& name, const QDate& day)
{
    // For 5 March 2024 the range runs from "2024-03-05" to "2024-03-06". A stored "2024-03-05
    // 14:30:00" sorts between the two as text, and the next day's "2024-03-06" is shut out by the
    // strict upper test in dayTest.
    params.emplace_back(name + QStringLiteral("From"), day.toString(Qt::ISODate));
    params.emplace_back(name + QStringLiteral("To"), day.addDays(1).toString(Qt::ISODate));
}
// The name must be the one given to dayParams, since both add "From" and "To" to it; the lower end
// is included, the upper end is not.
QString dayTest(const QString& field, const QString& name)
{
    return QStringLiteral("%1 >= %2From AND %1 < %2To").arg(field, name);
}

// Shared by the invoice and receivable deletions, so the user confirms the same three values that
// pick the rows to delete.
QString confirmText(const QVariant& invoice, const QVariant& date, const QVariant& customer)
{
    return QStringLiteral("Invoice Number: ") + value::toText(invoice) + QStringLiteral("\r\nInvoice Date: ") +
           mdy(date) + QStringLiteral("\r\nCustomer Number: ") + value::toText(customer) +
           QStringLiteral("\r\n\r\nOK to Delete ?");
}

} // namespace

QString fixTableName(FixTable t)
{
    return QString::fromLatin1(info(t).name);
}

QString fixTableCaption(FixTable t)
{
    return QString::fromLatin1(info(t).caption);
}

// Has three outcomes that the caller must keep apart: no query at all when a criterion is
// required, a query with empty SQL when no rows are to be shown, and a full SELECT. A criterion
// that cannot be read as a number or date leaves by exception, before the column list is read.
std::optional<FixQuery> fixQuery(db::Database& main, FixTable table, const FixCriteria& typed)
{
    const FixTableInfo& t = info(table);
    const QString customer = typed.customer.trimmed();
    const QString date = typed.date.trimmed();
    const QString invoice = typed.invoice.trimmed();
    const QString order = typed.order.trimmed();
    // Counted on the trimmed texts, so blanks alone are no criterion. The other tables go on
    // without one and are then listed whole.
    const bool none = customer.isEmpty() && date.isEmpty() && invoice.isEmpty() && order.isEmpty();
    if (none && (table == FixTable::Receivables || table == FixTable::ItemTracking ||
                 table == FixTable::InvoicesUpdated))
        return std::nullopt;

    FixQuery q;
    q.table = QString::fromLatin1(t.name);
    // The posted lines are never read whole: they need a date or an invoice.
    if (table == FixTable::ItemTracking && date.isEmpty() && invoice.isEmpty()) return q;

    QStringList where;
    const auto number = [&](const char* field, const QString& text, const char* param) {
        // A criterion the table has no field for is dropped before it is parsed, so its text
        // cannot raise a type mismatch.
        if (!*field || text.isEmpty()) return;
        where << QString::fromLatin1(field) + QStringLiteral(" = ") + QLatin1String(param);
        q.params.emplace_back(QString::fromLatin1(param), fixWholeNumber(text));
    };
    // The tests are joined by AND further down, so each further criterion narrows the result.
    number(t.customer, customer, ":customer");
    if (*t.date && !date.isEmpty()) {
        where << dayTest(QString::fromLatin1(t.date), QStringLiteral(":day"));
        dayParams(q.params, QStringLiteral(":day"), fixTypedDate(date));
    }
    number(t.invoice, invoice, ":invoice");
    number(t.order, order, ":order");

    QStringList fields;
    // The columns are named one by one in the order of the table's definition, which fixes the
    // order of the result's columns.
    for (const db::FieldDef& f : main.fields(q.table))
        fields << f.name;
    q.sql = QStringLiteral("SELECT %1 FROM %2").arg(fields.join(QStringLiteral(", ")), q.table);
    if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(t.orderBy);
    return q;
}

// Only puts the path together: opened at 14:05:09 on 5 March 2024 the name is
// vfix20240305140509.txt. Nothing is written until start() or write() is called.
FixLog::FixLog(const QString& dataFolder, const QDateTime& opened)
    : m_folder(dataFolder), m_path(files::withSlash(dataFolder) + QStringLiteral("vfix") +
                                   opened.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt"))
{
}

void FixLog::start(const QDateTime& now)
{
    write(QStringLiteral("Log Started: ") + value::formatDate(now.date(), QStringLiteral("mm/dd/yyyy")) +
          QStringLiteral("  ") + value::formatTime(now.time(), QStringLiteral("hh:mm:ss")));
}

void FixLog::write(const QString& line)
{
    files::appendLines(m_path, {line}, m_folder);
}

// Uses the same "vfix" prefix and ".txt" ending that the FixLog constructor gives its files; a
// change to one needs the other.
QStringList fixLogs(const QString& dataFolder)
{
    return files::regularFiles(dataFolder, {QStringLiteral("vfix*.txt")}, dataFolder);
}

// Refusals by table come first, so they are given even when no row is selected. After them the
// order is fixed: a row must be there, the user confirms, the remaining checks pass, the line is
// logged, and only then does the DELETE run. A return of false means that nothing was deleted.
bool deleteFixRow(Session& session, FixTable table, const std::optional<db::Row>& current, FixLog& log)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    if (table == FixTable::OrderHeader) {
        ui.message(QStringLiteral("Order Delete Not Allowed"), QString());
        return false;
    }
    if (table == FixTable::ItemTracking) {
        ui.message(QStringLiteral("Item Tracking Delete Not Allowed"), QString());
        return false;
    }
    if (!current) {
        ui.message(QStringLiteral("Please make a selection"), QString());
        return false;
    }
    const db::Row& r = *current;
    // Catches kx errors only, shows them and returns, so a full or missing log folder does not
    // stop the caller's next step.
    const auto logged = [&](const QString& line) {
        try {
            log.write(line);
        } catch (const Error& e) {
            // The deletion goes ahead all the same.
            ui.message(e.description(), QStringLiteral("Write Log Error: ") + QString::number(e.number()));
        }
    };

    if (table == FixTable::Invoices) {
        const QVariant invoice = r.value(QStringLiteral("Invoice_Number"));
        const QVariant date = r.value(QStringLiteral("Invoice_Date"));
        const QVariant customer = r.value(QStringLiteral("C_Number"));
        // Cancel is the preset answer, so confirming the deletion takes a deliberate OK.
        if (ui.message(confirmText(invoice, date, customer), QStringLiteral("Confirm Delete"), Buttons::OkCancel, Icon::None, Answer::Cancel) !=
            Answer::Ok)
            return false;
        const auto day = value::toDate(date);
        // One parameter list serves both the receivable check and the DELETE, which is why the two
        // statements use the same names :c, :i and :d.
        db::Params params{{QStringLiteral(":c"), customer}, {QStringLiteral(":i"), invoice}};
        // A comparison with Null is never true in SQL, so a row without a date needs IS NULL to be
        // found; the texts are replaced below when there is a date.
        QString dated = QStringLiteral("Invoice_Date IS NULL");
        QString arDated = QStringLiteral("AR_Date IS NULL");
        if (day) {
            dayParams(params, QStringLiteral(":d"), *day);
            dated = dayTest(QStringLiteral("Invoice_Date"), QStringLiteral(":d"));
            arDated = dayTest(QStringLiteral("AR_Date"), QStringLiteral(":d"));
        }
        // An invoice is kept while a receivable of the same customer, number and day exists. The
        // look-up comes before the log line, so a refused deletion leaves no entry in the log.
        if (main.first(QStringLiteral("SELECT C_Number FROM Cust_Receivables WHERE C_Number = :c AND "
                                      "Invoice_Number = :i AND ") +
                           arDated,
                       params)) {
            ui.message(QStringLiteral("Existing AR Record Was Found.  Delete AR Record First."),
                       QStringLiteral("Delete Invoice Not Allowed"));
            return false;
        }
        // The logged text is written for reading, with the values in place and the date between #
        // signs; it is not the statement that is executed.
        logged(QStringLiteral("Delete From Invoices Where c_number=") + value::toText(customer) +
               QStringLiteral(" AND invoice_Number=") + value::toText(invoice) + QStringLiteral(" AND invoice_date=#") +
               mdy(date) + QLatin1Char('#'));
        // The row is found again by customer, invoice number and day, not by a row id, so rows
        // that share all three go together.
        main.execute(QStringLiteral("DELETE FROM Invoices WHERE C_Number = :c AND Invoice_Number = :i AND ") + dated,
                     params);
        ui.message(QStringLiteral("Record was deleted"), QStringLiteral("Invoice Delete"));
        return true;
    }
    if (table == FixTable::Receivables) {
        // Tested before the question is asked: a receivable with any applied amount, positive or
        // negative, is refused without a confirmation.
        if (rowValue::number(r, QStringLiteral("Applied")) != 0) {
            ui.message(QStringLiteral("Payment Applied - Record Delete Not Allowed"),
                       QStringLiteral("Receivables Delete"));
            return false;
        }
        const QVariant invoice = r.value(QStringLiteral("Invoice_Number"));
        const QVariant date = r.value(QStringLiteral("AR_Date"));
        const QVariant customer = r.value(QStringLiteral("C_Number"));
        if (ui.message(confirmText(invoice, date, customer), QStringLiteral("Confirm Delete"), Buttons::OkCancel, Icon::None, Answer::Cancel) !=
            Answer::Ok)
            return false;
        // A receivable open on another workstation (its customer's lock) is not taken away under it.
        const db::RecordLock lock =
            main.lockRecord(QStringLiteral("AR_Lock"), QString::number(value::toLong(customer, 0)));
        // From here on the customer's lock is held in a local variable, through the log line, the
        // DELETE and the closing message.
        db::Params params{{QStringLiteral(":c"), customer}, {QStringLiteral(":i"), invoice}};
        QString dated = QStringLiteral("AR_Date IS NULL");
        if (const auto day = value::toDate(date)) {
            dayParams(params, QStringLiteral(":d"), *day);
            dated = dayTest(QStringLiteral("AR_Date"), QStringLiteral(":d"));
        }
        logged(QStringLiteral("Delete From Cust_Receivables Where c_number=") + value::toText(customer) +
               QStringLiteral(" AND invoice_Number=") + value::toText(invoice) + QStringLiteral(" AND AR_Date=#") +
               mdy(date) + QLatin1Char('#'));
        main.execute(
            QStringLiteral("DELETE FROM Cust_Receivables WHERE C_Number = :c AND Invoice_Number = :i AND ") + dated,
            params);
        ui.message(QStringLiteral("Record was deleted"), QStringLiteral("Receivables Delete"));
        return true;
    }
    // Invoices Updated, Order Deletes and Order Detail end here: they can be searched, and a
    // selected row of theirs is refused.
    ui.message(QStringLiteral("Record Delete Not Allowed"), QString());
    return false;
}

// In the order of the columns that historyRowsSql selects, each value followed by its copy; the
// two lists have to change together.
QStringList historyCaptions()
{
    return {QStringLiteral("Item"),         QStringLiteral("Description"), QStringLiteral("On Hand"),
            QStringLiteral("On Hand - IH"), QStringLiteral("Broken"),      QStringLiteral("Broken - IH"),
            QStringLiteral("Avg Cost"),     QStringLiteral("Avg Cost - IH")};
}

// The left join keeps an item without a history row, with empty copies. Listing discrepancies
// drops it again, because a <> test against Null is not true: 12 on hand against an empty copy is
// no discrepancy, 12 against 10 is.
QString historyRowsSql(bool discrepancies)
{
    QString sql = QStringLiteral(
        "SELECT i.Item_Number, i.Description, i.Inventory_Onhand, h.InventoryH_Onhand, i.Inventory_UnitsOnhand, "
        "h.InventoryH_UnitsOnhand, i.AvgCost, h.AvgCostH FROM Inventory i "
        "LEFT JOIN Inventory_History h ON h.Item_Number = i.Item_Number");
    if (discrepancies)
        sql += QStringLiteral(" WHERE (i.Inventory_Onhand <> h.InventoryH_Onhand) "
                              "OR (i.Inventory_UnitsOnhand <> h.InventoryH_UnitsOnhand) OR (i.AvgCost <> h.AvgCostH)");
    return sql + QStringLiteral(" ORDER BY i.Description, i.Item_Number");
}

// The caller has to bind :item before running it.
QString receiptRowsSql()
{
    return QStringLiteral("SELECT * FROM PO_Receipts_Confirm WHERE Item_Number = :item ORDER BY Control_Date, "
                          "Control_Time");
}

// Reads the discrepancies once, then writes them by one of two ways that leave the same values.
// The return value is the number of rows listed, whichever way is taken.
int setValuesFromHistory(db::Database& main, const std::function<void(const QString&)>& status)
{
    // Opened before the read, so the listing and the updates belong to one transaction, and the
    // commit is reached only after the last update has gone through.
    db::Transaction tx(main);
    const std::vector<db::Row> rows = main.rows(historyRowsSql(true));
    // An empty callback is allowed and simply not called.
    const auto tell = [&](const db::Row& r) {
        if (status)
            status(value::toText(r.value(QStringLiteral("Item_Number"))) + QLatin1Char(' ') +
                   value::toText(r.value(QStringLiteral("Description"))));
    };
    if (!main.onServer()) {
        // SQLite, in the program's own process, takes a statement an item faster than the items
        // gathered by the fields they set.
        db::Statement set(main, QStringLiteral("UPDATE Inventory SET Inventory_Onhand = COALESCE(:onHand, "
                                               "Inventory_Onhand), Inventory_UnitsOnhand = COALESCE(:units, "
                                               "Inventory_UnitsOnhand), AvgCost = COALESCE(:cost, AvgCost) "
                                               "WHERE Item_Number = :item"));
        for (const db::Row& r : rows) {
            tell(r);
            // A value whose copy is empty stays as it is.
            set.bind(QStringLiteral(":onHand"), r.value(QStringLiteral("InventoryH_Onhand")))
                .bind(QStringLiteral(":units"), r.value(QStringLiteral("InventoryH_UnitsOnhand")))
                .bind(QStringLiteral(":cost"), r.value(QStringLiteral("AvgCostH")))
                .bind(QStringLiteral(":item"), r.value(QStringLiteral("Item_Number")))
                .exec();
        }
        tx.commit();
        return static_cast<int>(rows.size());
    }
    const QStringList fields{QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand"),
                             QStringLiteral("AvgCost")};
    // Runs parallel to fields above: index f in both, and in the arrays below, means the same
    // value.
    const QLatin1String copies[] = {QLatin1String("InventoryH_Onhand"),
                                    QLatin1String("InventoryH_UnitsOnhand"), QLatin1String("AvgCostH")};
    // Each item's values to set, the last listed copy of a field that is not empty (an item with two
    // history rows is listed twice), in the order first listed.
    std::vector<std::pair<QVariant, std::array<QVariant, 3>>> items;
    // Maps an item to its index in items. An index stays right while the vector grows, where a
    // pointer or reference into it would not.
    QHash<QString, size_t> placeOf;
    for (const db::Row& r : rows) {
        const QVariant item = r.value(QStringLiteral("Item_Number"));
        tell(r);
        // An empty item number cannot match a row in an update, so such a row is reported but not
        // gathered.
        if (item.isNull()) continue;
        const QString key = item.toString();
        auto at = placeOf.constFind(key);
        if (at == placeOf.constEnd()) {
            at = placeOf.insert(key, items.size());
            items.emplace_back(item, std::array<QVariant, 3>{});
        }
        // If an item is listed with on-hand copies 5 and then 7, 7 is kept; with 5 and then an
        // empty copy, 5 stays, as it would with one statement per row.
        for (size_t f = 0; f < 3; ++f)
            if (const QVariant v = r.value(copies[f]); !v.isNull()) items[*at].second[f] = v;
    }
    // A value whose copy is empty stays as it is, whatever it holds by now: the items go by the fields
    // they set, a few hundred to a statement.
    std::map<int, std::vector<QVariantList>> byFields; // bit f: fields[f] is set
    for (const auto& [item, values] : items) {
        // An item with copies for on hand and average cost, but none for broken units, gets bits 0
        // and 2, so set is 5 and the row holds item number, on hand and cost.
        int set = 0;
        QVariantList row{item};
        for (size_t f = 0; f < 3; ++f)
            if (!values[f].isNull()) {
                set |= 1 << f;
                row << values[f];
            }
        // Items without any copy to set are left out, so no group has an empty list of fields.
        if (set) byFields[set].push_back(std::move(row));
    }
    for (const auto& [set, setRows] : byFields) {
        QStringList named;
        // Walks the bits in the same rising order in which the row was filled, so each name meets
        // its own value.
        for (int f = 0; f < 3; ++f)
            if (set & (1 << f)) named << fields[f];
        main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), named, setRows);
    }
    tx.commit();
    return static_cast<int>(rows.size());
}

// Each table is asked only for what is left of the limit: with 1000 allowed and 990 lines found,
// the next table may add 10.
QStringList rowsBreakingDefinitions(db::Database& main, int limit)
{
    QStringList out;
    for (const QString& table : main.tables()) {
        // Stops before the next table is read once the limit is full, so a limit of 0 reads none.
        if (out.size() >= limit) break;
        out += db::rowsBreakingDefinitions(main, table, limit - static_cast<int>(out.size()));
    }
    return out;
}

} // namespace kx::maintenance
