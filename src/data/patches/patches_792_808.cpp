// The first nine patches: stamp jurisdictions and the one-time ship-to of an order, the stamp flag of
// an order line and the MSA code of a price class, item price levels 5 to 7 and the valid range of a
// customer price level, three order-line fields, the purchase orders' posting and invoice dates, two
// more item descriptions, and the tables of equipment placed at customers and of further item UPCs.
// Where a field's definition here differs from the patch texts of old, it is the one this version's
// tables hold (the road from the oldest database ends at today's layout).
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {
// Every row of the table gets value in each of the fields: one statement.
std::pair<QString, db::Params> setAll(const char* table, QStringList fieldNames, const QVariant& value)
{
    QStringList sets;
    for (const QString& f : fieldNames) sets << f + QStringLiteral(" = :v");
    return {QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(table), sets.join(QStringLiteral(", "))),
            {{QStringLiteral(":v"), value}}};
}
} // namespace

void addPatches792To808(PatchSteps& steps)
{
    const std::vector<db::FieldDef> orderHeader = {
        text("STMP_State", 25), text("STMP_County", 25), text("STMP_City", 25), text("OC_Name", 30),
        text("OC_Address", 25), text("OC_City", 25),    text("OC_State", 2),    text("OC_Zip", 10),
        text("OC_Phone", 12),   text("OC_Email", 100),  field("OC_Memo", FieldType::Memo)};
    // Existing orders keep the new fields empty.
    steps[792] = {step(1, "ORDER HEADER", {fields("Order_Header", orderHeader, textFields(orderHeader))})};

    steps[794] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", {field("CigStamp", FieldType::YesNo, 0)})}),
        guarded(step(2, "ORDER DETAIL UPDT", {statements({setAll("Order_Detail", {QStringLiteral("CigStamp")}, 0)})})),
        step(3, "PRICE CLASS (MSA)", {fields("Price_Classes", {text("MSA_Default", 6)}, {QStringLiteral("MSA_Default")})}),
    };

    steps[798] = {
        step(1, "INVENTORY",
             {fields("Inventory", {field("Price5", FieldType::Double, 0), field("Price6", FieldType::Double, 0),
                                   field("Price7", FieldType::Double, 0)})}),
        guarded(step(2, "INVENTORY UPDT",
                     {statements({setAll("Inventory",
                                         {QStringLiteral("Price5"), QStringLiteral("Price6"), QStringLiteral("Price7")}, 0)})})),
        step(3, "UPDATE CP RULES",
             {patch_op::Rule{QStringLiteral("Cust_Pricing"), QStringLiteral("Price_Level"), QStringLiteral("(>0 And <20)"),
                             QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel")}}),
    };

    // One new order-line field each, with its value in the lines there.
    const auto orderLineField = [](const char* name, FieldType type) {
        return std::vector<PatchStep>{
            step(1, "ORDER DETAIL", {fields("Order_Detail", {field(name, type, 0)})}),
            guarded(step(2, "ORDER DETAIL UPDT", {statements({setAll("Order_Detail", {QString::fromLatin1(name)}, 0)})})),
        };
    };
    steps[799] = orderLineField("FairTrade_Minimum", FieldType::Double);
    steps[800] = orderLineField("OTP_Level", FieldType::Long);
    steps[805] = orderLineField("RetailUPC", FieldType::Double);

    // The archive twin has a posting date already; one update for both, guarded by the twin's step.
    steps[806] = {
        step(1, "PO_HEADER", {fields("PO_Header", {dated("Posting_Date"), dated("Invoice_Date")})}),
        step(2, "PO_HEADER_UPDATED", {fields("PO_Header_Updated", {dated("Invoice_Date")})}),
        guarded(step(3, "PO HEADER+ UPDT",
                     {statements({{QStringLiteral("UPDATE PO_Header SET Invoice_Date = Order_Date, Posting_Date = Order_Date"), {}},
                                  {QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Date = Posting_Date"), {}}})})),
    };

    steps[807] = {
        step(1, "INVENTORY",
             {fields("Inventory", {text("MSA_Description", 50), text("ALT_Description2", 50)},
                     {QStringLiteral("MSA_Description"), QStringLiteral("ALT_Description2")})}),
        guarded(step(2, "INVENTORY UPDT",
                     {statements({setAll("Inventory", {QStringLiteral("MSA_Description"), QStringLiteral("ALT_Description2")},
                                         QString(QLatin1String("")))})})),
    };

    // As the patch makes them: the placement date takes the day a row is added, an alias UPC is a
    // Double (this version's tables hold it as a whole number of 64 bits; both read as numbers).
    const std::vector<db::FieldDef> equipment = {
        field("C_Number", FieldType::Long, 0), text("Serial_Number", 30), text("Property_Tag", 30), text("Model", 30),
        field("Primary_Vendor", FieldType::Long, 0), dated("Placement_Date"), text("Notes", 100)};
    steps[808] = {
        step(1, "EQUIP TABLE",
             {patch_op::Table{db::TableDef{QStringLiteral("Equipment"), equipment,
                                           {index("C_Number"), index("Serial_Number")}},
                              textFields(equipment)}}),
        step(2, "UPC ALIAS TABLE",
             {patch_op::Table{db::TableDef{QStringLiteral("Inventory_UPC_Alias"),
                                           {field("Item_Number", FieldType::Long, 0),
                                            field("UPC_Number", FieldType::Double, 0), field("Status", FieldType::Long, 0)},
                                           {index("Item_Number")}},
                              {}}}),
    };
}

} // namespace kx::data
