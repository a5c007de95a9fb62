#include "items/items_data.h"

namespace kx::items
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

void registerItemData(data::Catalogue& c)
{
    // The fields the main menu's stock jobs read; the item record brings the rest.
    c.main.push_back(
        TableDef{QStringLiteral("Inventory"),
                 {typedField("Item_Number", FieldType::Long, 0), textField("Description", 50),
                  typedField("Sales_Category", FieldType::Integer, 0), textField("Project_Identifier", 2),
                  typedField("Inventory_Onhand", FieldType::Double, 0),
                  typedField("Inventory_Quarterly", FieldType::Double, 0)},
                 {indexOn("PrimaryKey", "Item_Number", true, true)}});
}

} // namespace kx::items
