#pragma once

#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>

namespace kx::test
{

// The movement rows of a table, full-unit rows before broken-unit rows.
inline std::vector<db::Row> movements(TestWorld& w, const char* table = "Receiving_Updated")
{
    return w.main().rows(
        QStringLiteral(
            "SELECT * FROM %1 ORDER BY CASE WHEN COALESCE(BrokenUnitsRecd, 0) = 0 THEN 0 ELSE 1 END")
            .arg(QLatin1String(table)));
}

// An item with its history row (month receipts 0) and the given stock and cost fields.
inline void addStockItem(TestWorld& w, int number, const db::Row& fields = {})
{
    addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number), fields);
    w.main().insert(QStringLiteral("Inventory_History"),
                    {{QStringLiteral("Item_Number"), number}, {QStringLiteral("Month_Receipts"), 0}});
}

inline double itemNumber(TestWorld& w, int item, const char* field)
{
    return w.main()
        .scalar(QStringLiteral("SELECT %1 FROM Inventory WHERE Item_Number = :n").arg(QLatin1String(field)),
                {{QStringLiteral(":n"), item}})
        .toDouble();
}

inline double monthReceipts(TestWorld& w, int item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT month_receipts FROM Inventory_History WHERE Item_Number = :n"),
                {{QStringLiteral(":n"), item}})
        .toDouble();
}

} // namespace kx::test
