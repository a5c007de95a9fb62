/*
 * Lists and deletes an item's posted lines in Item_Tracking, for one customer or for all, and
 * rewrites the Sequence numbers of the inventory. For a purge, the typed numbers are checked as
 * text, then labels and lines are read with the parsed values, and the deletion goes either by the
 * item and customer filter or by the keys of chosen lines. Both deletions hand a readable
 * statement to a log callback inside their transaction, while the SQL that runs is built
 * separately. Database errors are not caught here and reach the caller.
 */
#include "stock/stock_utilities.h"

#include "db/deferred_writes.h"
#include "db/row_values.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <functional>
#include <vector>

namespace kx::stock
{

namespace
{
// Whole numbers in base ten only: " 42 " and "-7" pass, while empty text, "1.5" and "1,000" do
// not.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

// The item is tested first, so when both entries are bad only the item's refusal comes back. The
// last field is true when the customer entry is the one to correct. "*" is accepted for the
// customer alone.
std::optional<PurgeRefusal> checkPurgeNumbers(const QString& item, const QString& customer)
{
    if (!isNumber(item))
        return PurgeRefusal{QStringLiteral("Invalid Item Number"), QStringLiteral("Invalid Entry"), false};
    if (customer.trimmed() != QLatin1String("*") && !isNumber(customer))
        return PurgeRefusal{QStringLiteral("Invalid Customer Number"), QStringLiteral("Invalid Entry"), true};
    return std::nullopt;
}

PurgeLabels purgeLabels(db::Database& main, std::int32_t item, const QString& customer)
{
    PurgeLabels l;
    if (customer.trimmed() == QLatin1String("*")) {
        l.customer = QStringLiteral("Customer:  ALL CUSTOMERS");
    } else {
        const auto c = main.first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :c"),
                                  {{QStringLiteral(":c"), customer.trimmed().toInt()}});
        l.customer = c ? QStringLiteral("Customer: ") + rowValue::asText(*c, QStringLiteral("C_Name"))
                       : QStringLiteral("Customer:  NOT FOUND");
    }
    const auto i = main.first(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = :i"),
                              {{QStringLiteral(":i"), item}});
    l.item = i ? QStringLiteral("Item:  ") + rowValue::asText(*i, QStringLiteral("Description"))
               : QStringLiteral("Item:  NOT FOUND");
    return l;
}

std::vector<TrackingLine> trackingLines(db::Database& main, const PurgeSelection& s)
{
    // The item and customer are bound as parameters; the SQL text itself grows only by the fixed
    // customer condition.
    db::Params p{{QStringLiteral(":i"), s.item}};
    QString sql =
        QStringLiteral("SELECT Tracking_ID, Item_Number, C_Number, Invoice_Number, Quantity_Shipped, "
                       "Invoice_Date, Delivery_Code, Price FROM Item_Tracking WHERE Item_Number = :i");
    if (s.customer) {
        sql += QStringLiteral(" AND C_Number = :c");
        p.emplace_back(QStringLiteral(":c"), *s.customer);
    }
    std::vector<TrackingLine> out;
    // Tracking_ID settles the order of lines with the same invoice date, so a list read again
    // comes back in the same order.
    for (const db::Row& r : main.rows(sql + QStringLiteral(" ORDER BY Invoice_Date, Tracking_ID"), p))
        out.push_back({r.value(QStringLiteral("Tracking_ID")).toLongLong(),
                       rowValue::whole(r, QStringLiteral("Item_Number")),
                       rowValue::whole(r, QStringLiteral("C_Number")),
                       rowValue::whole(r, QStringLiteral("Invoice_Number")),
                       rowValue::number(r, QStringLiteral("Quantity_Shipped")),
                       rowValue::date(r, QStringLiteral("Invoice_Date")),
                       rowValue::asText(r, QStringLiteral("Delivery_Code")),
                       rowValue::number(r, QStringLiteral("Price"))});
    return out;
}

// The stamp names the file and also opens the line, so statements logged with the same second are
// appended to one file, and a later second starts another.
void writePurgeLog(const QString& dataFolder, const QString& statement, const QDateTime& now)
{
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QByteArray line = (stamp + QLatin1Char(' ') + statement + QStringLiteral("\r\n")).toLatin1();
    // Through the data folder held open, following no link and waiting on nothing.
    files::appendBytes(files::OpenFolder(dataFolder),
                       QStringLiteral("ItemPurge") + stamp + QStringLiteral(".txt"), line);
}

// This text is for the log; purgeAll builds its own statement. A change to the purge's filter has
// to be made in both, or the log will tell of another deletion than the one that ran.
QString purgeAllStatement(const PurgeSelection& s)
{
    QString text = QStringLiteral("Delete from item_tracking where Item_number=") + QString::number(s.item);
    if (s.customer) text += QStringLiteral(" And C_Number=") + QString::number(*s.customer);
    return text;
}

// Log text as well: purgeLines deletes by Tracking_ID alone.
QString purgeLineStatement(const TrackingLine& l)
{
    // The row's own key names the one line; the numbers say which line it was.
    return QStringLiteral(
               "DELETE FROM item_tracking WHERE item_number=%1 AND c_number=%2 AND invoice_number=%3 "
               "AND tracking_id=%4")
        .arg(l.item)
        .arg(l.customer)
        .arg(l.invoice)
        .arg(l.key);
}

// The filter is applied afresh when the deletion runs, so it takes the lines that match at that
// moment, not the list trackingLines returned earlier.
void purgeAll(db::Database& main, const PurgeSelection& s, const std::function<void(const QString&)>& log)
{
    db::Transaction t(main);
    // An exception from the callback leaves before the deletion and the commit, so a log that must
    // not stop the purge has to catch its own errors. An empty callback is allowed.
    if (log) log(purgeAllStatement(s));
    db::Params p{{QStringLiteral(":i"), s.item}};
    QString sql = QStringLiteral("DELETE FROM Item_Tracking WHERE Item_Number = :i");
    if (s.customer) {
        sql += QStringLiteral(" AND C_Number = :c");
        p.emplace_back(QStringLiteral(":c"), *s.customer);
    }
    main.execute(sql, p);
    t.commit();
}

void purgeLines(db::Database& main, const std::vector<TrackingLine>& lines,
                const std::function<void(const QString&)>& log)
{
    db::Transaction t(main);
    // The lines go a few hundred to a statement: on a server each statement waits on the network.
    db::DeferredWrites removals(main);
    for (const TrackingLine& l : lines) {
        // Each line is logged as it is queued, which can be well before its deletion is sent.
        if (log) log(purgeLineStatement(l));
        removals.remove(QStringLiteral("Item_Tracking"), QStringLiteral("Tracking_ID"), l.key);
    }
    // Removals still waiting in the queue must be sent before the commit, or they would fall
    // outside the transaction.
    removals.flush();
    t.commit();
}

int renumberItems(db::Database& main, SortKey key)
{
    QString order;
    // The sort columns are fixed texts picked by the key. A new SortKey needs its own case: with
    // an empty order the query would read "ORDER BY , i.Item_Number" and fail.
    switch (key) {
    case SortKey::Present:
        // Keeps the order but evens out the gaps: items at 100, 150 and 300 become 100, 200 and
        // 300.
        order = QStringLiteral("i.Sequence");
        break;
    case SortKey::CategoryClassDescription:
        order = QStringLiteral("i.Sales_Category, i.Price_Class, i.Description");
        break;
    case SortKey::CategoryDescription:
        order = QStringLiteral("i.Sales_Category, i.Description");
        break;
    case SortKey::Description:
        order = QStringLiteral("i.Description");
        break;
    case SortKey::ItemNumber:
        order = QStringLiteral("i.Item_Number");
        break;
    case SortKey::CategoryItemNumber:
        order = QStringLiteral("i.Sales_Category, i.Item_Number");
        break;
    case SortKey::CategoryAltSectionDescription:
        order = QStringLiteral("i.Sales_Category, i.Section2, i.Description");
        break;
    case SortKey::CategoryClassNameDescription:
        // An item whose class has no row sorts with an empty class name and is numbered too.
        order = QStringLiteral("i.Sales_Category, COALESCE(c.Class_Desc, ''), i.Description");
        break;
    }
    // Items alike in every key keep the order of their item numbers, the same on every engine.
    const std::vector<db::Row> items =
        main.rows(QStringLiteral("SELECT i.Item_Number FROM Inventory i LEFT JOIN "
                                 "Price_Classes c ON c.Price_Class = i.Price_Class "
                                 "ORDER BY ") +
                  order + QStringLiteral(", i.Item_Number"));
    // The numbers go a few hundred items to a statement: on a server each statement waits on the
    // network, and a store's every item is numbered.
    std::vector<QVariantList> numbered;
    numbered.reserve(items.size());
    int n = 0;
    for (const db::Row& r : items) {
        const std::int32_t item = rowValue::whole(r, QStringLiteral("Item_Number"));
        ++n;
        // Each entry is the key followed by the new Sequence, matching the column names given to
        // updateMany. The third item in order gets 300; under ItemNumber, item 4711 gets 4711
        // wherever it stands.
        numbered.push_back({item, key == SortKey::ItemNumber ? item : n * 100});
    }
    // The items were read before this transaction opens, so the order holds only while nobody else
    // changes the inventory in between.
    db::Transaction t(main);
    main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), {QStringLiteral("Sequence")},
                    numbered);
    t.commit();
    return n;
}

} // namespace kx::stock
