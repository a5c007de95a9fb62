#include "data/patch_runner.h"
#include "platform/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

TEST(Patch1300, ANarrowDescriptionShutsTheRunDown)
{
    const struct {
        int width;
        QStringList lines;
    } cases[] = {{40, {"PATCH 1300::", "PATCH 1300:DESC - FIELD LENGTH TEST:OK", "PATCH 1300:COMPLETE:", "PATCH 1310::"}},
                 {30, {"PATCH 1300::", "PATCH 1300:DESC - FIELD LENGTH TEST:Desc Length = 30 - ** SHUT DOWN ** "}}};
    for (const auto& c : cases) {
        test::TestWorld w;
        db::Database& db = w.main();
        db::dropTableChecked(db, QStringLiteral("Inventory"));
        db.createTable(db::TableDef{QStringLiteral("inventory"),
                                    {db::FieldDef{QStringLiteral("Item_Number"), db::FieldType::Long, 0, {}},
                                     db::FieldDef{QStringLiteral("description"), db::FieldType::Text, c.width, {}}},
                                    {}});
        test::PatchLines r(w, data::patchList());
        r.run({QStringLiteral("PATCH 1300"), QStringLiteral("PATCH 1310")});
        EXPECT_EQ(r.lines.mid(0, c.lines.size()), c.lines) << joined(r.lines).toStdString();
        EXPECT_EQ(r.state.patchShutDown, c.width == 30);
        if (c.width == 30) {
            EXPECT_EQ(r.lines.size(), 2);
            EXPECT_TRUE(w.ui.messages().back().text.endsWith(QStringLiteral("V1300 SHUTDOWN/Cancel: Desc = 30")));
        }
    }
}

TEST(Patch1350, WithoutTheBillsDatabaseTheRestStillRuns)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::dropFields(db, {{"Receiving_Updated", "PrePaid_Taxes"}});
    const QString missing = QStringLiteral("QB_BILLS.MDB - NEW FIELDS:QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH");
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1320"), QStringLiteral("PATCH 1350")});
    EXPECT_EQ(r.lines.mid(0, 3), (QStringList{"PATCH 1320::", "PATCH 1320:" + missing, "PATCH 1320:COMPLETE:"}));
    EXPECT_EQ(r.lines.mid(r.lines.size() - 4),
              (QStringList{"PATCH 1350:" + missing, "PATCH 1350:RECEIVING:OK", "PATCH 1350:RECEIVING UPDT:OK", "PATCH 1350:COMPLETE:"}))
        << joined(r.lines).toStdString();
    // The delivered empty database leaves the bills alone.
    test::PatchLines dbfix(w, data::patchList(), true, true);
    dbfix.run({QStringLiteral("PATCH 1320")});
    EXPECT_TRUE(dbfix.lines.contains(QStringLiteral("PATCH 1320:QB_BILLS.MDB - NEW FIELDS (VEZED SKIP):OK")));
}

TEST(Patch1360, UnitLinesCompareWithTheirItemsAverageCost)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::dropFields(db, {{"Order_Detail", "AvgCostCompare"}, {"Inventory_History", "InventoryH_Onhand"},
                    {"Inventory_History", "InventoryH_UnitsOnhand"}, {"Inventory_History", "AvgCostH"}});
    db::dropTableChecked(db, QStringLiteral("Inventory_Override"));
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("AvgCost"), 2.5}});
    db.insert(QStringLiteral("Inventory_History"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    const struct {
        int line;
        int item;
        QVariant code;
        double own;
        double compare;
    } lines[] = {{1, 1001, "U", 1.0, 2.5}, {2, 1001, "u", 1.0, 1.0}, {3, 77, "U", 3.0, 3.0}, {4, 1001, QVariant(), 4.0, 4.0},
                 {5, 1001, "C", 5.0, 5.0}};
    for (const auto& l : lines)
        db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), l.line},
                                                          {QStringLiteral("Item_Number"), l.item}, {QStringLiteral("Delivery_Code"), l.code},
                                                          {QStringLiteral("AvgCost"), l.own}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1340"), QStringLiteral("PATCH 1360")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << joined(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 1360:ORDER DETAIL UPDT:OK")));
    for (const auto& l : lines)
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT AvgCostCompare FROM Order_Detail WHERE Line_Number = :l"),
                                   {{QStringLiteral(":l"), l.line}}).toDouble(), l.compare) << l.line;
    const auto history = db.first(QStringLiteral("SELECT InventoryH_Onhand, InventoryH_UnitsOnhand, AvgCostH FROM Inventory_History"));
    for (const char* f : {"InventoryH_Onhand", "InventoryH_UnitsOnhand", "AvgCostH"})
        EXPECT_TRUE(history->isNull(QString::fromLatin1(f))) << f;
    db.insert(QStringLiteral("Inventory_Override"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    const auto over = db.first(QStringLiteral("SELECT Control_Date, Control_Time, Code FROM Inventory_Override"));
    EXPECT_EQ(over->value(QStringLiteral("Control_Date")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(over->isNull(QStringLiteral("Control_Time")));
    EXPECT_EQ(over->value(QStringLiteral("Code")).toInt(), 0);

    // Forced again: every item's image flag is off again.
    db.execute(QStringLiteral("UPDATE Inventory SET Image = -1"));
    test::PatchLines forced(w, data::patchList());
    forced.state.forceUpdate = true;
    forced.run({QStringLiteral("PATCH 1360")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Image <> 0")).toInt(), 0);
}

} // namespace
} // namespace kx
