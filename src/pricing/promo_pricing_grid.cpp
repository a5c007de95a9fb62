/*
 * Lists the item specials together with their items and stores single edited cells. A column's
 * index in the list is what storePromoPricingCell receives; it refuses the item's columns and
 * hands the others to the shared cell storing. Special_ID leads each row without being a grid
 * column, and the caller passes it back to say which special to change.
 */
#include "pricing/promo_pricing_grid.h"

#include "platform/error.h"

namespace kx::pricing
{

const std::vector<PromoColumn>& promoPricingColumns()
{
    // promoPricingItemColumn refers to these columns by position, so inserting or moving one means
    // changing the numbers there.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Description"), QStringLiteral("Description"), CellKind::Text},
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Start Date"), QStringLiteral("Start_Date"), CellKind::Date},
        {QStringLiteral("End Date"), QStringLiteral("End_Date"), CellKind::Date},
        {QStringLiteral("Price"), QStringLiteral("Price"), CellKind::Money},
        {QStringLiteral("Units Limit"), QStringLiteral("Units_Limit"), CellKind::Whole},
        {QStringLiteral("Vendor"), QStringLiteral("Primary_Vendor"), CellKind::Whole},
        {QStringLiteral("Unlimited"), QStringLiteral("Unlimited"), CellKind::YesNo},
        {QStringLiteral("Subtract From List"), QStringLiteral("Subtract_From_List"), CellKind::YesNo},
        {QStringLiteral("Message"), QStringLiteral("Special_Message"), CellKind::Text},
        {QStringLiteral("Promo Number"), QStringLiteral("Promo_Money"), CellKind::Whole}};
    return columns;
}

bool promoPricingItemColumn(int column)
{
    // Description, item number and vendor. The item number is stored in the special itself, but
    // counts here too, so an edit cannot move a special to another item.
    return column == 0 || column == 1 || column == 6;
}

std::vector<db::Row> promoPricingRows(db::Database& main)
{
    // The inner join leaves out a special whose item is not in Inventory. Special_ID comes last in
    // the order to settle ties between specials of one item with the same start date.
    return main.rows(QStringLiteral(
        "SELECT Inventory_Specials.Special_ID, Inventory.Description, Inventory_Specials.Item_Number, "
        "Inventory_Specials.Start_Date, Inventory_Specials.End_Date, Inventory_Specials.Price, "
        "Inventory_Specials.Units_Limit, Inventory.Primary_Vendor, Inventory_Specials.Unlimited, "
        "Inventory_Specials.Subtract_From_List, Inventory_Specials.Special_Message, "
        "Inventory_Specials.Promo_Money FROM Inventory_Specials INNER JOIN Inventory "
        "ON Inventory_Specials.Item_Number = Inventory.Item_Number "
        "ORDER BY Inventory.Primary_Vendor, Inventory.Sequence, Inventory.Description, "
        "Inventory_Specials.Start_Date, Inventory_Specials.Special_ID"));
}

// `column` must be a position in promoPricingColumns, 0 to 10.
void storePromoPricingCell(db::Database& main, const QVariant& specialId, int column, const QString& typed)
{
    // The item's own fields are never written from here, whatever reached the grid.
    if (promoPricingItemColumn(column))
        throw Error(err::DatabaseGeneric, QStringLiteral("The item's fields cannot be changed here."));
    storePromoCell(main, QStringLiteral("Inventory_Specials"), QStringLiteral("Special_ID"), specialId,
                   promoPricingColumns()[static_cast<std::size_t>(column)], typed);
}

} // namespace kx::pricing
