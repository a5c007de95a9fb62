/*
 * Compares the customer, salesperson and item tables with their sales-history tables, and repairs
 * the customer history. An option and a tick choose one check, the check chooses one query, and
 * the rows it finds go back as text for display together with a message. The repair receives the
 * check that was confirmed, not the rows that were listed: its SQL tests the condition again, so
 * it acts on the data as it stands at that moment.
 */
#include "customers/sales_history_check.h"

#include "platform/convert.h"

namespace kx::customers
{

namespace
{
QString countText(db::Database& db, const char* table)
{
    return QString::number(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong());
}

// The division lets the user compare the two counts: they agree when every master row has its
// twelve categories. The fraction is kept on purpose, so 3000 rows show "250", while 2999 show
// "249.916666666667". Agreement alone proves nothing, since twelve orphan rows can hide one master
// row without history; the row queries decide.
QString perTwelve(db::Database& db, const char* master, const char* masterCaption, const char* history)
{
    const qlonglong rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(history))).toLongLong();
    return QLatin1String(masterCaption) + countText(db, master) + QStringLiteral("  Sales History = ") +
           QString::number(rows) + QStringLiteral(" / 12 = ") + QString::number(double(rows) / 12.0, 'g', 15);
}

// Each query is a LEFT JOIN that keeps the rows whose partner side came back NULL, that is, those
// without a match. A master row with even one history row therefore is not listed, however many
// categories it lacks.
QString checkSql(HistoryCheck check)
{
    switch (check) {
    case HistoryCheck::CustomerOrphans:
        return QStringLiteral(
            "SELECT h.C_Number AS History_C_Number, h.Sales_Category, c.C_Number AS "
            "Customer_C_Number FROM Cust_Sales_History h LEFT JOIN Customer c ON c.C_Number "
            "= h.C_Number WHERE c.C_Number IS NULL ORDER BY h.C_Number, h.Sales_Category");
    case HistoryCheck::CustomersWithoutHistory:
        return QStringLiteral(
            "SELECT c.C_Number, c.C_Name, h.Sales_Category, h.Sales_MTD FROM Customer c LEFT "
            "JOIN Cust_Sales_History h ON h.C_Number = c.C_Number WHERE h.Sales_Category IS "
            "NULL ORDER BY c.C_Number");
    case HistoryCheck::Salespeople:
        return QStringLiteral(
            "SELECT s.S_Number, s.S_Desc, h.Sales_Category, h.Sales_WTD FROM Salesman s LEFT "
            "JOIN Salesman_Sales_History h ON h.S_Number = s.S_Number WHERE h.Sales_Category "
            "IS NULL ORDER BY s.S_Number");
    case HistoryCheck::Items:
        break;
    }
    return QStringLiteral(
        "SELECT i.Item_Number, i.Description, h.Item_Number AS History_Item_Number, h.Week01 "
        "FROM Inventory i LEFT JOIN Inventory_History h ON h.Item_Number = i.Item_Number WHERE "
        "h.Item_Number IS NULL ORDER BY i.Item_Number");
}
} // namespace

HistoryCheck historyCheckFor(HistoryOption option, bool orphans)
{
    switch (option) {
    case HistoryOption::Customer:
        return orphans ? HistoryCheck::CustomerOrphans : HistoryCheck::CustomersWithoutHistory;
    case HistoryOption::Salesman:
        return HistoryCheck::Salespeople;
    case HistoryOption::Inventory:
        break;
    }
    return HistoryCheck::Items;
}

HistoryRows missingHistoryRows(db::Database& db, HistoryCheck check)
{
    HistoryRows out;
    for (const db::Row& r : db.rows(checkSql(check))) {
        // Column names come from the first row, so a check that finds nothing returns no columns
        // either.
        if (out.columns.isEmpty()) out.columns = r.names();
        QStringList cells;
        for (const QVariant& v : r.values())
            cells << value::toText(v);
        out.rows.push_back(cells);
    }
    return out;
}

QString historyTotalsText(db::Database& db, HistoryOption option)
{
    switch (option) {
    case HistoryOption::Customer:
        return perTwelve(db, "Customer", "Customers = ", "Cust_Sales_History");
    case HistoryOption::Salesman:
        return perTwelve(db, "Salesman", "Salesmen = ", "Salesman_Sales_History");
    case HistoryOption::Inventory:
        break;
    }
    // Item history is matched by item number alone, without a category, so the two counts are
    // shown side by side and not divided by 12.
    return QStringLiteral("Inventory = ") + countText(db, "Inventory") + QStringLiteral("  History = ") +
           countText(db, "Inventory_History");
}

// The check selects the rows and the option selects the totals, so callers must pass a matching
// pair; otherwise the message would give the totals of other tables than those checked.
HistoryRows confirmHistory(Session& session, HistoryCheck check, HistoryOption option)
{
    db::Database& db = session.mainDb();
    const QString totals = historyTotalsText(db, option);
    HistoryRows found = missingHistoryRows(db, check);
    if (!found.rows.empty())
        session.interaction().message(
            QStringLiteral("ERRORS ENCOUNTERED - Records= ") + QString::number(found.rows.size()), QString());
    else
        session.interaction().message(totals + QStringLiteral(" - OK"), QString());
    return found;
}

int deleteOrphanHistory(db::Database& db)
{
    db::Transaction t(db);
    // A history row whose C_Number is NULL equals no customer, so it is deleted too, just as the
    // orphan check lists it.
    const int n = db.execute(QStringLiteral(
        "DELETE FROM Cust_Sales_History WHERE NOT EXISTS (SELECT 1 FROM Customer c WHERE c.C_Number = "
        "Cust_Sales_History.C_Number)"));
    t.commit();
    return n;
}

int addMissingCustomerHistory(db::Database& db)
{
    // The twelve one-row SELECTs form a table of the numbers 1 to 12. Crossed with the customers
    // it gives twelve candidates each, and NOT EXISTS drops those already present: a customer with
    // categories 1 to 9 gains 10, 11 and 12, and a second run adds nothing. The other columns are
    // left to the table's defaults.
    QStringList categories;
    for (int c = 1; c <= 12; ++c)
        categories << QStringLiteral("SELECT %1 AS n").arg(c);
    db::Transaction t(db);
    const int n = db.execute(
        QStringLiteral(
            "INSERT INTO Cust_Sales_History (C_Number, Sales_Category) SELECT c.C_Number, k.n FROM "
            "Customer c CROSS JOIN (%1) k WHERE NOT EXISTS (SELECT 1 FROM Cust_Sales_History h "
            "WHERE h.C_Number = c.C_Number AND h.Sales_Category = k.n)")
            .arg(categories.join(QStringLiteral(" UNION ALL "))));
    t.commit();
    return n;
}

void fixHistory(Session& session, HistoryCheck lastCheck)
{
    db::Database& db = session.mainDb();
    if (lastCheck == HistoryCheck::CustomerOrphans) {
        deleteOrphanHistory(db);
        session.interaction().message(QStringLiteral("Delete Orphans: Done"), QString());
    } else if (lastCheck == HistoryCheck::CustomersWithoutHistory) {
        // This counts history rows, not customers: one customer without any history adds 12.
        const int added = addMissingCustomerHistory(db);
        session.interaction().message(QStringLiteral("Added Records= ") + QString::number(added), QString());
    }
}

} // namespace kx::customers
