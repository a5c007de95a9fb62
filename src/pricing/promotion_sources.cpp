#include "pricing/promotion_sources.h"

#include "db/batch_rows.h"
#include "db/db.h"
#include "db/row_values.h"
#include "platform/convert.h"

namespace kx::pricing
{

QString linePromotionColumns()
{
    // "+ 0": the lowest is taken from the item's rows, not searched for through the key's index.
    return QStringLiteral("(SELECT MIN(a.Promotion_Number + 0) FROM Cust_SpecialsX a WHERE a.C_Number = :c "
                          "AND a.Item_Number = :assigned AND a.Promo_Active <> 0) AS Assigned_Promotion, "
                          "(SELECT MIN(s.Special_ID + 0) FROM Inventory_Specials s "
                          "WHERE s.Item_Number = :item) AS First_Special");
}

db::Params linePromotionParams(const PricingCustomer& customer, std::int32_t itemNumber)
{
    return {{QStringLiteral(":c"), customer.C_Number},
            {QStringLiteral(":assigned"), itemNumber},
            {QStringLiteral(":item"), itemNumber}};
}

LinePromotions linePromotionsFrom(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber,
                                  const db::Row& found)
{
    LinePromotions out;
    if (customer.C_Status == QLatin1String("NOP")) return out;
    // Only the first assignment counts: a promotion that no longer exists under it gives none, even
    // when a later assignment would.
    if (!found.isNull(QStringLiteral("Assigned_Promotion"))) {
        const auto promotion = db.first(
            QStringLiteral(
                "SELECT * FROM Inventory_SpecialsX WHERE Promotion_Number = :p AND Item_Number = :item"),
            {{QStringLiteral(":p"), rowValue::whole(found, QStringLiteral("Assigned_Promotion"))},
             {QStringLiteral(":item"), itemNumber}});
        if (promotion) out.customerPromotion = CustomerPromotion::fromRow(*promotion);
    }
    if (!found.isNull(QStringLiteral("First_Special")))
        if (const auto special = db.first(
                QStringLiteral("SELECT * FROM Inventory_Specials "
                               "WHERE Special_ID = :s AND Item_Number = :item"),
                {{QStringLiteral(":s"), found.value(QStringLiteral("First_Special"))},
                 {QStringLiteral(":item"), itemNumber}}))
            out.itemSpecial = ItemSpecial::fromRow(*special);
    return out;
}

LinePromotions loadLinePromotions(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber)
{
    if (customer.C_Status == QLatin1String("NOP")) return {};
    // One look-up for the line: the customer's first promotion assignment for the item and the item's
    // first special, whose rows are read only where there are any (most lines have neither). The
    // special is the first row in the item index's order, where rows of one item keep the order they
    // were entered in: the engine's own row order changes as specials are counted down.
    static const QString sql = QStringLiteral("SELECT ") + linePromotionColumns();
    const auto found = db.first(sql, linePromotionParams(customer, itemNumber));
    if (!found) return {};
    return linePromotionsFrom(db, customer, itemNumber, *found);
}

std::map<std::int32_t, LinePromotionsAndMessage> loadLinePromotionsOf(db::Database& db,
                                                                      const PricingCustomer& customer,
                                                                      const std::vector<std::int32_t>& items)
{
    std::map<std::int32_t, LinePromotionsAndMessage> out;
    std::vector<std::int32_t> asked;
    std::vector<QVariantList> keys;
    for (const std::int32_t item : items)
        if (out.emplace(item, LinePromotionsAndMessage{{}, value::toText(QVariant())}).second) {
            asked.push_back(item);
            keys.push_back({item, customer.C_Number});
        }
    // Each item's row of the line's own look-up (the columns of linePromotionColumns and the item's
    // message), the values it compares with coming from the key's columns.
    std::map<std::int32_t, std::int32_t> assigned, special;
    db::forEachRowOfKeys(
        db,
        QStringLiteral(
            "SELECT k.column1, "
            "(SELECT MIN(a.Promotion_Number + 0) FROM Cust_SpecialsX a WHERE a.C_Number = k.column3 "
            "AND a.Item_Number = k.column2 AND a.Promo_Active <> 0) AS Assigned_Promotion, "
            "(SELECT MIN(s.Special_ID + 0) FROM Inventory_Specials s "
            "WHERE s.Item_Number = k.column2) AS First_Special, "
            "(SELECT m.Item_Message FROM Inventory_Message m "
            "WHERE m.Item_Number = k.column2) AS Item_MessageX FROM %1 AS k"),
        keys, [&](std::size_t place, const db::Row& found) {
            const std::int32_t item = asked[place];
            out[item].itemMessage = value::toText(found.value(QStringLiteral("Item_MessageX")));
            if (!found.isNull(QStringLiteral("Assigned_Promotion")))
                assigned.emplace(item, rowValue::whole(found, QStringLiteral("Assigned_Promotion")));
            if (!found.isNull(QStringLiteral("First_Special")))
                special.emplace(item, rowValue::whole(found, QStringLiteral("First_Special")));
        });
    if (customer.C_Status == QLatin1String("NOP")) return out;

    // The rows of the promotions and specials found, for the few items that have any.
    const auto itemsOf = [](const std::map<std::int32_t, std::int32_t>& found) {
        std::vector<QVariant> list;
        for (const auto& [item, number] : found)
            list.emplace_back(item);
        return list;
    };
    const auto itemOf = [](const db::Row& row) {
        return rowValue::whole(row, QStringLiteral("Item_Number"));
    };
    db::forEachRowIn(db, QStringLiteral("SELECT * FROM Inventory_SpecialsX WHERE Item_Number IN (%1)"),
                     itemsOf(assigned), [&](const db::Row& row) {
                         const std::int32_t item = itemOf(row);
                         auto& line = out[item].promotions;
                         if (!line.customerPromotion &&
                             rowValue::whole(row, QStringLiteral("Promotion_Number")) == assigned[item])
                             line.customerPromotion = CustomerPromotion::fromRow(row);
                     });
    db::forEachRowIn(db, QStringLiteral("SELECT * FROM Inventory_Specials WHERE Item_Number IN (%1)"),
                     itemsOf(special), [&](const db::Row& row) {
                         const std::int32_t item = itemOf(row);
                         auto& line = out[item].promotions;
                         if (!line.itemSpecial &&
                             rowValue::whole(row, QStringLiteral("Special_ID")) == special[item])
                             line.itemSpecial = ItemSpecial::fromRow(row);
                     });
    return out;
}

namespace
{

void changeSpecialUnits(db::Database& db, const SpecialUnits& units, std::int32_t change)
{
    // The arithmetic happens in the database, under its write lock, never as read-modify-write here.
    // A Null limit plus anything stays Null.
    db.execute(QStringLiteral("UPDATE Inventory_Specials SET Units_Limit = Units_Limit + :n "
                              "WHERE Special_ID = :special AND Item_Number = :item"),
               {{QStringLiteral(":n"), change},
                {QStringLiteral(":special"), units.specialId},
                {QStringLiteral(":item"), units.itemNumber}});
}

} // namespace

void countDownSpecialUnits(db::Database& db, const SpecialUnits& units)
{
    changeSpecialUnits(db, units, -value::toLong(units.quantity));
}

void restoreSpecialUnits(db::Database& db, const SpecialUnits& units)
{
    changeSpecialUnits(db, units, value::toLong(units.quantity));
}

SpecialUnits lineSpecialUnits(const db::Row& line)
{
    const auto whole = [&](const QString& field) {
        return line.contains(field) ? rowValue::whole(line, field) : 0;
    };
    const QString units = QStringLiteral("Special_Units");
    return SpecialUnits{whole(QStringLiteral("Item_Number")), whole(QStringLiteral("Special_ID")),
                        line.contains(units) ? rowValue::number(line, units) : 0};
}

} // namespace kx::pricing
