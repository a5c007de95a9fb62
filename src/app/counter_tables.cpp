// The number field of the posted purchase orders, whose highest number seeds the PO counter at start-up,
// and the receipts log, until the purchasing area defines them.
#include "app/workstation_init.h"

namespace kx::app {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

namespace {
FieldDef longField(const char* name) { return FieldDef{QString::fromLatin1(name), FieldType::Long, 0, {}, false}; }
FieldDef field(const char* name, FieldType type) { return FieldDef{QString::fromLatin1(name), type, 0, {}, false}; }
IndexDef index(const char* name, const char* field, bool unique = false)
{
    return IndexDef{QString::fromLatin1(name), {QString::fromLatin1(field)}, unique, false};
}
} // namespace

void addPurchasingTables(data::Catalogue& c)
{
    c.addOrComplete(TableDef{
        QStringLiteral("PO_Header_Updated"), {longField("PO_Number")}, {index("PO_Number", "PO_Number")}});
    // Receipts waiting for the daily update's confirmation; the support utilities clear them.
    c.addOrComplete(TableDef{QStringLiteral("PO_Receipts_Confirm"),
                              {field("Item_Number", FieldType::Text), field("control_date", FieldType::Date),
                               field("control_time", FieldType::Text), longField("line_number"),
                               field("PO_Confirmed", FieldType::YesNo)},
                              {index("Item_Number", "Item_Number")}});
}

} // namespace kx::app
