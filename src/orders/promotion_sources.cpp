/*
 * Reads the promotions that can apply to one order line and keeps the unit count of an item's
 * special. Loading makes up to three lookups: the customer's assignment, the promotion it names,
 * and the item's special. Counting down and giving back are the same update with opposite signs,
 * so a restore with the same quantity undoes a countdown.
 */
#include "orders/promotion_sources.h"

#include "orders/row_values.h"
#include "platform/convert.h"
#include "platform/db.h"

namespace kx::orders
{

LinePromotions loadLinePromotions(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber)
{
    LinePromotions out;
    if (customer.C_Status == QLatin1String("NOP")) return out;
    const QString item = QStringLiteral(":item");
    // Only the first assignment counts: a promotion that no longer exists under it gives none,
    // even when a later assignment would.
    const auto assignment = db.first(
        QStringLiteral(
            "SELECT Promotion_Number FROM Cust_SpecialsX WHERE C_Number = :c AND Item_Number = :item "
            "AND Promo_Active <> 0 ORDER BY Promotion_Number"),
        {{QStringLiteral(":c"), customer.C_Number}, {item, itemNumber}});
    if (assignment) {
        // Matched on the item as well as the number, so an assignment gives nothing when its
        // promotion has no row for this item.
        const auto promotion = db.first(
            QStringLiteral(
                "SELECT * FROM Inventory_SpecialsX WHERE Promotion_Number = :p AND Item_Number = :item"),
            {{QStringLiteral(":p"), rowValue::whole(*assignment, QStringLiteral("Promotion_Number"))},
             {item, itemNumber}});
        if (promotion) out.customerPromotion = CustomerPromotion::fromRow(*promotion);
    }
    // Read whether or not a customer promotion was found, so both can be set in the result.
    if (const auto special =
            db.first(QStringLiteral("SELECT * FROM Inventory_Specials WHERE Item_Number = :item"),
                     {{item, itemNumber}}))
        out.itemSpecial = ItemSpecial::fromRow(*special);
    return out;
}

namespace
{

// The change is signed, and a Null limit counts as 0: a limit of 10 with a change of -3 becomes 7,
// while Null becomes -3. Nothing here stops the count at zero. An item without a special matches
// no row, and nothing is written.
void changeSpecialUnits(db::Database& db, std::int32_t itemNumber, std::int32_t change)
{
    // The arithmetic happens in the database, under its write lock, never as read-modify-write here.
    db.execute(QStringLiteral("UPDATE Inventory_Specials SET Units_Limit = COALESCE(Units_Limit, 0) + :n "
                              "WHERE Item_Number = :item"),
               {{QStringLiteral(":n"), change}, {QStringLiteral(":item"), itemNumber}});
}

} // namespace

// Rounded first and negated afterwards, so 2.5 units take off 2, and restoreSpecialUnits gives
// back the same 2.
void countDownSpecialUnits(db::Database& db, std::int32_t itemNumber, double units)
{
    changeSpecialUnits(db, itemNumber, -value::toLong(units));
}

void restoreSpecialUnits(db::Database& db, std::int32_t itemNumber, double units)
{
    changeSpecialUnits(db, itemNumber, value::toLong(units));
}

} // namespace kx::orders
