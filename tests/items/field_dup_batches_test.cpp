#include "field_dup_fixture.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_markup.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <functional>

// The price-field jobs write a few hundred items to a statement: what that can break, over more items
// than one statement takes.
namespace kx
{
namespace
{

constexpr int kBatchItems = 600;

class FieldDupBatches : public test::FieldDupWorld
{
protected:
    void SetUp() override
    {
        installRollback();
        std::vector<QVariantList> rows;
        for (int n = 1; n <= kBatchItems; ++n)
            rows.push_back(
                {n, QStringLiteral("ITEM %1").arg(n), 1.0 + n % 7, 2.0 + n % 5, 0.5 + n % 3, 20.0, -1});
        w.main().insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Price1"), QStringLiteral("Price5"), QStringLiteral("NetCost"),
                             QStringLiteral("P01MU"), QStringLiteral("P01PCT")},
                            rows);
    }
    // Item number, Price1 and Price5 of every item, in order.
    QStringList prices()
    {
        QStringList out;
        for (const db::Row& r : w.main().rows(
                 QStringLiteral("SELECT Item_Number, Price1, Price5 FROM Inventory ORDER BY Item_Number")))
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.value(QStringLiteral("Item_Number")).toInt())
                       .arg(value::numberText(r.value(QStringLiteral("Price1")).toDouble()))
                       .arg(r.value(QStringLiteral("Price5")).isNull()
                                ? QStringLiteral("-")
                                : value::numberText(r.value(QStringLiteral("Price5")).toDouble()));
        return out;
    }
    // A roll-back set of every item at 9.99 and Price5 7.5, but for the first: 10 (a whole number, as a
    // Currency field gives it back) and Null.
    void writeSet()
    {
        std::vector<QVariantList> rows;
        for (int n = 1; n <= kBatchItems; ++n)
            rows.push_back({QStringLiteral("20040305135502"), 7, QStringLiteral("PF"), n,
                            QStringLiteral("ITEM %1").arg(n), n == 1 ? 10.0 : 9.99,
                            n == 1 ? QVariant() : QVariant(7.5)});
        auto rb = db::Database::open(rollbackPath());
        rb->insertMany(QStringLiteral("Inventory_PriceFields"),
                       {QStringLiteral("Control_DateTime"), QStringLiteral("Control_User"),
                        QStringLiteral("Control_Origin"), QStringLiteral("Item_Number"),
                        QStringLiteral("Description"), QStringLiteral("Price1"), QStringLiteral("Price5")},
                       rows);
    }
    items::RestoreOutcome restore()
    {
        return items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), items::RollbackKind::Price,
                                         QStringLiteral("03/05/2004 13:55:02"),
                                         QDateTime(QDate(2004, 3, 6), QTime(9, 0)));
    }
};

// A write refused for an item past the first few hundred takes the whole job back: no item changed, no
// roll-back set kept, whichever job it was.
TEST_F(FieldDupBatches, AnItemRefusedMidwayLeavesEveryItemAsItWas)
{
    writeSet();
    const struct {
        const char* job;
        std::function<void()> run;
    } jobs[] = {
        {"prices from markups",
         [&] {
             items::runPricesFromMarkups(w.main(), {}, {true, false}, context());
         }},
        {"adjust with rounding",
         [&] {
             items::PriceAdjustRun run;
             run.by = items::AdjustBy::Markup;
             run.before = QStringLiteral("0.1");
             run.ticked = {{items::PriceRow::Price1, QStringLiteral("NC 10.5")}};
             items::runPriceAdjust(w.main(), run, context());
         }},
        {"restore", [&] { restore(); }},
    };
    const QStringList before = prices();
    const int sets = rollbackRows("Inventory_PriceFields");
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 550"));
    for (const auto& j : jobs) {
        EXPECT_THROW(j.run(), Error) << j.job;
        EXPECT_EQ(prices(), before) << j.job;
        EXPECT_EQ(rollbackRows("Inventory_PriceFields"), sets) << j.job;
    }
    test::allowWrites(w.main());
}

// The items gone since the set was kept are told in the set's order, wherever their statement falls; a
// whole number or a Null in the first row of a statement goes back as it was, and the fractions after it
// as they were.
TEST_F(FieldDupBatches, ARestoreTellsTheItemsGoneInOrderAndPutsBackEveryValueAsItWas)
{
    writeSet();
    w.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number IN (3, 501, 600)"));
    const items::RestoreOutcome out = restore();
    EXPECT_EQ(out.restored, kBatchItems - 3);
    EXPECT_EQ(out.notFound, (QStringList{QStringLiteral("Item not found: 3 ITEM 3"),
                                         QStringLiteral("Item not found: 501 ITEM 501"),
                                         QStringLiteral("Item not found: 600 ITEM 600")}));
    const QStringList now = prices();
    ASSERT_EQ(now.size(), kBatchItems - 3);
    EXPECT_EQ(now.front(), QStringLiteral("1 10 -"));
    EXPECT_EQ(now[1], QStringLiteral("2 9.99 7.5"));
    EXPECT_EQ(now.back(), QStringLiteral("599 9.99 7.5"));
}

} // namespace
} // namespace kx
