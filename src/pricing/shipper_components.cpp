/*
 * Reads and writes the component rows of one shipper and gives the grids their column layouts.
 * Each column list names the fields that its matching query returns, so the two have to change
 * together. Nothing is cached: every call goes to the database it is given. The list of left-out
 * items that addComponents returns is what componentsLeftOutText turns into a message.
 */
#include "pricing/shipper_components.h"

#include "db/row_values.h"

#include <set>

namespace kx::pricing
{

// Component_ID is selected by shipperComponents as the row key but has no column here, so it is
// not among the displayed fields. The static list is built on the first call and lives to the end
// of the program, so the returned reference stays valid.
const std::vector<PromoColumn>& componentColumns()
{
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Component"), QStringLiteral("Component_Number"), CellKind::Whole},
        {QStringLiteral("Description"), QStringLiteral("Description"), CellKind::Text},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), CellKind::Money},
        {QStringLiteral("Used in Pricing"), QStringLiteral("Use_In_Pricing"), CellKind::YesNo},
        {QStringLiteral("Apply Subclass Disc"), QStringLiteral("Apply_Subclass_Discount"), CellKind::YesNo}};
    return columns;
}

std::vector<db::Row> shipperComponents(db::Database& db, std::int32_t shipper)
{
    // The LEFT JOIN keeps a component whose number has no Inventory row; an inner join would hide
    // it, and it could then not be seen or corrected in the list. Ordering by Component_ID gives
    // the order of adding.
    return db.rows(QStringLiteral("SELECT c.Component_ID, c.Component_Number, i.Description, c.Quantity, "
                                  "c.Use_In_Pricing, c.Apply_Subclass_Discount FROM Inventory_Components c "
                                  "LEFT JOIN Inventory i ON i.Item_Number = c.Component_Number "
                                  "WHERE c.Item_Number = :shipper ORDER BY c.Component_ID"),
                   {{QStringLiteral(":shipper"), shipper}});
}

const std::vector<PromoColumn>& candidateColumns()
{
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Item #"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Description"), QStringLiteral("Description"), CellKind::Text},
        {QStringLiteral("Pack"), QStringLiteral("Pack"), CellKind::Number},
        {QStringLiteral("Size"), QStringLiteral("Size"), CellKind::Text}};
    return columns;
}

std::vector<db::Row> componentCandidates(db::Database& db, std::int32_t shipper, std::int32_t category,
                                         CandidateOrder order)
{
    // A column list cannot be passed as a bound value, so the order is joined to the statement as
    // text; it is one of these two literals. Item_Number settles ties, which keeps items with
    // equal Sequence or Description in a stable order.
    const QString orderBy = order == CandidateOrder::BySortNumber
                                ? QStringLiteral("Sequence, Item_Number")
                                : QStringLiteral("Description, Item_Number");
    return db.rows(QStringLiteral("SELECT Item_Number, Description, Pack, Size FROM Inventory "
                                  "WHERE Sales_Category = :category AND Item_Number <> :shipper ORDER BY ") +
                       orderBy,
                   {{QStringLiteral(":category"), category}, {QStringLiteral(":shipper"), shipper}});
}

std::vector<std::int32_t> addComponents(db::Database& db, std::int32_t shipper,
                                        const std::vector<std::int32_t>& items)
{
    // Holds the stored components first and then each item as it is added, so one test catches
    // both kinds of duplicate. With 5 stored and 5, 7, 7 asked for, 7 is inserted once and the
    // result is 5, 7.
    std::set<std::int32_t> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Component_Number FROM Inventory_Components "
                                                   "WHERE Item_Number = :shipper"),
                                    {{QStringLiteral(":shipper"), shipper}}))
        have.insert(rowValue::whole(r, QStringLiteral("Component_Number")));
    std::vector<std::int32_t> leftOut;
    db::Transaction tx(db);
    for (std::int32_t item : items) {
        // insert().second is false when the number was in the set before; such an item is reported
        // and the loop goes on with the rest.
        if (!have.insert(item).second) {
            leftOut.push_back(item);
            continue;
        }
        // The two flags take the table's defaults.
        db.insert(QStringLiteral("Inventory_Components"), {{QStringLiteral("Item_Number"), shipper},
                                                           {QStringLiteral("Component_Number"), item},
                                                           {QStringLiteral("Quantity"), 1}});
    }
    // The new rows are committed together after the loop, also when every item was left out and
    // there is nothing to write.
    tx.commit();
    return leftOut;
}

QString componentsLeftOutText(const std::vector<std::int32_t>& items)
{
    QStringList numbers;
    for (std::int32_t item : items)
        numbers << QString::number(item);
    return QStringLiteral("Already a component of this shipper, not added again: ") +
           numbers.join(QStringLiteral(", "));
}

bool componentQuantityIsZero(db::Database& db, std::int32_t shipper)
{
    // The test is on the sum, not on each quantity: 0 and 4 give false. Without rows SUM yields
    // null, which has to read as 0 here for a shipper without components to count as zero.
    return rowValue::number(db.scalar(QStringLiteral("SELECT SUM(Quantity) FROM Inventory_Components "
                                                     "WHERE Item_Number = :shipper"),
                                      {{QStringLiteral(":shipper"), shipper}})) == 0;
}

void deleteShipperComponents(db::Database& db, std::int32_t shipper)
{
    db.remove(QStringLiteral("Inventory_Components"), {{QStringLiteral("Item_Number"), shipper}});
}

} // namespace kx::pricing
