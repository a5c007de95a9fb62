/*
 * Describes the order tables as data: field names, types, widths, defaults and indexes, which
 * registerOrderData hands to the catalogue. Order_Header and Order_Detail have functions of their
 * own that return the whole definition, and the smaller tables are built in the local helpers that
 * register them. The two large tables are tied by Order_Number, which is the whole key of a header
 * and the first part of a line's key. A default in a definition decides whether a row that leaves
 * the field out holds 0 or Null.
 */
#include "orders/orders_data.h"

#include "data/report_library.h"
#include "orders/order_locate.h"

namespace kx::orders
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

// Stamps_State has no default and ePick has 0, so a row written without either holds Null in the
// first and 0 in the second. A field added here without a default needs writers that fill it or
// readers that accept Null.
db::TableDef orderHeaderTable()
{
    // Fields the schema patches added carry the default the patch gave them; base fields have none,
    // as the creators write every field.
    const QVariant no = 0;
    // Order_Number is the primary key, so an order has one header, while C_Number has a plain
    // index, as a customer can have many orders. The POS_ amounts are Double, but Delivery_Amount
    // and Other_Amount are Currency.
    return TableDef{QStringLiteral("Order_Header"),
                    {typedField("C_Number", FieldType::Long),
                     typedField("Order_Number", FieldType::Long),
                     typedField("Order_Date", FieldType::Date),
                     typedField("Order_Type", FieldType::Long, 0),
                     typedField("Invoice_Number", FieldType::Long),
                     typedField("Original_Invoice_Number", FieldType::Long, 0),
                     typedField("S_Number", FieldType::Long),
                     textField("S_Name", 30),
                     textField("C_Truck", 10),
                     typedField("C_Stop", FieldType::Long),
                     typedField("Wand_Order", FieldType::YesNo),
                     typedField("OrderTakenBy_ID", FieldType::Long),
                     typedField("OrderPickedBy_ID", FieldType::Long),
                     typedField("OrderCheckedBy_ID", FieldType::Long),
                     typedField("Workstation_ID", FieldType::Long, 0),
                     typedField("Picklist_Printed", FieldType::YesNo),
                     typedField("Labels_Printed", FieldType::YesNo),
                     typedField("ePickCreated", FieldType::YesNo, no),
                     typedField("Confirmed", FieldType::YesNo, no),
                     typedField("TaxCode", FieldType::Long),
                     typedField("countyCode", FieldType::Long),
                     typedField("cityCode", FieldType::Long),
                     typedField("TaxRate", FieldType::Double),
                     typedField("Stamps_State", FieldType::YesNo),
                     typedField("Stamps_County", FieldType::YesNo),
                     typedField("Stamps_City", FieldType::YesNo),
                     textField("STMP_State", 25),
                     textField("STMP_County", 25),
                     textField("STMP_City", 25),
                     textField("OC_Name", 30),
                     textField("OC_Address", 25),
                     textField("OC_City", 25),
                     textField("OC_State", 2),
                     textField("OC_Zip", 10),
                     textField("OC_Phone", 12),
                     textField("OC_Email", 100),
                     typedField("OC_Memo", FieldType::Memo),
                     textField("Reference", 30),
                     textField("UPS_Reference", 50),
                     typedField("Picker_ID", FieldType::Long),
                     textField("Message", 50),
                     typedField("Bundles", FieldType::Long),
                     typedField("Total_Pieces", FieldType::Double),
                     typedField("CashFlag", FieldType::YesNo),
                     typedField("OtherPricingLevel", FieldType::Integer),
                     typedField("Delivery_Charge", FieldType::YesNo),
                     typedField("Delivery_Amount", FieldType::Currency, 0),
                     typedField("Other_Charge", FieldType::YesNo, no),
                     typedField("Other_Amount", FieldType::Currency, 0),
                     typedField("POS_Cash", FieldType::Double),
                     typedField("POS_Check", FieldType::Double),
                     typedField("POS_Credit", FieldType::Double),
                     typedField("POS_Other", FieldType::Double),
                     typedField("POS_House", FieldType::Double),
                     typedField("POS_ChangeDue", FieldType::Double, 0),
                     typedField("eInvoice", FieldType::Double, 0),
                     typedField("Delivery_ID", FieldType::Long, 0),
                     typedField("ePick", FieldType::YesNo, no)},
                    {indexOn("C_Number", "C_Number"), indexOn("PrimaryKey", "Order_Number", true, true)}};
}

namespace
{

// The tables of the lookup sets line entry searches.
void addLookupTables(data::Catalogue& c)
{
    // The index on Item_Number is not a key, so an item can have several rows, each with its own
    // BreakQty and BreakDiscount.
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_QtyDiscounts"),
                 {typedField("Item_Number", FieldType::Long, 0), typedField("BreakQty", FieldType::Double, 0),
                  typedField("BreakDiscount", FieldType::Double, 0)},
                 {indexOn("Item_Number", "Item_Number")}});
    // Here too an item may have more than one row. OpenPromotion is as wide as Promotion in
    // Order_Detail.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_OpenPromo"),
                             {typedField("Item_Number", FieldType::Long, 0), textField("OpenPromotion", 50)},
                             {indexOn("Item_Number", "Item_Number")}});
    // The key field comes first; the loop then appends the price columns.
    std::vector<db::FieldDef> expand = {typedField("Item_Number", FieldType::Long, 0)};
    // Both bounds are included, which gives ten Currency columns, Price10 to Price19, each with
    // default 0. The names are composed at run time, so the FieldDef is filled directly.
    for (int level = 10; level <= 19; ++level)
        expand.push_back(
            db::FieldDef{QStringLiteral("Price%1").arg(level), FieldType::Currency, 0, 0, false});
    // Unlike the two tables above, this one has Item_Number as its primary key: one row per item,
    // with its ten prices side by side.
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_ExpandPrice"), expand, {indexOn("PrimaryKey", "Item_Number", true, true)}});
    // The two plain indexes serve a search by item and one by effective date. Date_Effective has
    // no default and can be Null, whereas Implemented starts at 0.
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_Futures"),
        {typedField("Item_Number", FieldType::Long, 0), typedField("Date_Effective", FieldType::Date),
         typedField("Implemented", FieldType::YesNo, 0)},
        {indexOn("Item_Number", "Item_Number"), indexOn("Date_Effective", "Date_Effective")}});
}

// What line entry reads to decide whether an item may be sold to the order's customer, the codes an
// item is also scanned by, and the open lines the pending quantities add up.
void addLineEntryTables(data::Catalogue& c)
{
    // Registered from the same function the header offers to other code, so the catalogue and
    // those callers share one definition.
    c.addOrComplete(orderDetailTable());
    // An item can have a row for each of several states. C_State has the same two characters as
    // OC_State in Order_Header.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_ExcludeState"),
                             {typedField("Item_Number", FieldType::Long), textField("C_State", 2),
                              typedField("ThisStateOnly", FieldType::YesNo, 0)},
                             {indexOn("Item_Number", "Item_Number")}});
    // C_Zip holds five characters while OC_Zip in Order_Header holds ten, so a code with its
    // four-digit extension does not fit here and cannot be compared whole.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_ExcludeZip"),
                             {typedField("Item_Number", FieldType::Long), textField("C_Zip", 5)},
                             {indexOn("Item_Number", "Item_Number")}});
    // Keyed by price class, not by item, so one row speaks for a whole class. StartDate has no
    // default, so a reader must expect Null.
    c.addOrComplete(TableDef{QStringLiteral("Price_Classes_ExcludeState"),
                             {typedField("Price_Class", FieldType::Long), textField("C_State", 2),
                              typedField("StartDate", FieldType::Date)},
                             {indexOn("Price_Class", "Price_Class")}});
}

// What an order's deletion writes beyond the invoice tables: its log row.
void addOrderDeletionTables(data::Catalogue& c)
{
    // Shortens the Long fields that start at 0.
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long, 0); };
    // The index carries the name Order_Number but is on the field order_number, and it is not
    // unique, so the log can hold the same order number more than once. Without a value,
    // order_date stays Null while the numbers become 0.
    c.addOrComplete(TableDef{QStringLiteral("Order_Deletes"),
                             {whole("order_number"), whole("c_number"), whole("invoice_number"),
                              typedField("order_date", FieldType::Date),
                              typedField("picklist_printed", FieldType::YesNo, 0), whole("user_number")},
                             {indexOn("Order_Number", "order_number")}});
}

} // namespace

// Builds the field list in two stages: the fields with fixed names first, then loops for the
// families whose names follow a pattern of level and place. Code that composes those names itself
// must use the same pattern.
db::TableDef orderDetailTable()
{
    // Fields the schema patches added carry the default the patch gave them; the others stay Null
    // until line creation writes them. The price subclass is the item's text code; the location is a
    // text copy of the item's location (so lines sort by it as texts).
    const QVariant no = 0;
    // The code an item is scanned by appears in two types: UPC_Number is text and keeps leading
    // zeros, while RetailUPC is a Double, which drops them but holds whole numbers of up to 15
    // digits exactly. Quantities are Double too, so a line can carry a fraction of a unit.
    std::vector<db::FieldDef> f = {
        // Identity and quantities
        typedField("Order_Number", FieldType::Long), typedField("Line_Number", FieldType::Long),
        typedField("Item_Number", FieldType::Long), typedField("Quantity_Ordered", FieldType::Double),
        typedField("Quantity_Shipped", FieldType::Double), typedField("Confirmed", FieldType::YesNo, no),
        // Item data copied at entry
        textField("Description", 50), textField("Description50", 50), textField("Size", 10),
        typedField("Pack", FieldType::Long), textField("Section", 6), textField("Location", 50),
        typedField("Cig_Pack", FieldType::Long), typedField("Cig_Sticks", FieldType::Double),
        typedField("Cig_SticksLive", FieldType::Double), typedField("Sales_Category", FieldType::Integer),
        typedField("Price_Class", FieldType::Long), textField("Price_Subclass", 3),
        typedField("Cig_Total", FieldType::Long), typedField("Date_LastChange", FieldType::Date),
        typedField("Primary_Vendor", FieldType::Long), textField("UPC_Number", 15),
        typedField("RetailUPC", FieldType::Double, 0), typedField("GL_Special", FieldType::Long, 0),
        typedField("Promo_Code", FieldType::Integer), textField("Promotion", 50),
        typedField("OTP_Level", FieldType::Long, 0), textField("Item_Message", 50),
        textField("Item_MessageX", 100), typedField("Points", FieldType::Long, 0),
        typedField("Promo_Number", FieldType::Long), typedField("Special_Units", FieldType::Double, 0),
        typedField("Special_ID", FieldType::Long, 0),
        // Delivery, tax status and flags
        textField("Delivery_Code", 1), typedField("Delivered", FieldType::YesNo),
        typedField("Taxable", FieldType::YesNo), typedField("Credit_ReturnToStock", FieldType::YesNo),
        typedField("Override_Code", FieldType::Long), typedField("DirectShip", FieldType::YesNo, no),
        typedField("Inventory_Stamped", FieldType::Double), typedField("CigStamp", FieldType::YesNo, no),
        // Prices, costs and amounts per unit of the line's quantity
        typedField("Price", FieldType::Currency), typedField("Price_Reference", FieldType::Currency),
        typedField("Retail", FieldType::Double), typedField("Cost", FieldType::Currency),
        typedField("NetCost", FieldType::Currency, 0), typedField("BaseCost", FieldType::Currency, 0),
        typedField("Invoice_Cost", FieldType::Currency, 0), typedField("AvgCost", FieldType::Currency, 0),
        typedField("AvgCostCompare", FieldType::Currency, 0),
        typedField("New_AVG_Cost", FieldType::Currency, 0),
        typedField("Covered_By_OnHand", FieldType::Double, 0),
        typedField("Uncovered_By_OnHand", FieldType::Double, 0),
        typedField("OffInvoice_Amount", FieldType::Currency),
        typedField("OffInvoice_Cost", FieldType::Double, 0),
        typedField("FairTrade_Minimum", FieldType::Double, 0), typedField("DepositAmount", FieldType::Double),
        typedField("Other_Charge", FieldType::Currency), typedField("Sales_Tax", FieldType::Currency),
        typedField("Cig_PrepaidTax", FieldType::Currency, 0), typedField("stax_state", FieldType::Currency),
        typedField("stax_county", FieldType::Currency), typedField("stax_city", FieldType::Currency),
        // Tobacco taxes
        typedField("Cigarette_Tax_State", FieldType::Double),
        typedField("Cigarette_Tax_County", FieldType::Double),
        typedField("Cigarette_Tax_City", FieldType::Double)};
    // Five levels times three places give fifteen fields, from Other_Tax01_State to
    // Other_Tax05_City. The level is padded to two digits with a zero, so level 1 gives "01" and a
    // name such as Other_Tax1_State does not exist. The empty default leaves these fields Null
    // until they are written, so a sum over them must allow for Null.
    for (int level = 1; level <= 5; ++level)
        for (const char* place : {"State", "County", "City"})
            f.push_back(db::FieldDef{QStringLiteral("Other_Tax%1_%2")
                                         .arg(level, 2, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(place)),
                                     FieldType::Double,
                                     0,
                                     {},
                                     false});
    // Unlike the Other_Tax fields, these three amounts are Currency and start at 0.
    for (const char* place : {"State", "County", "City"})
        f.push_back(db::FieldDef{QStringLiteral("OTP_Amount_%1").arg(QLatin1String(place)),
                                 FieldType::Currency, 0, 0, false});
    f.push_back(typedField("OTP_CalcOption", FieldType::Long, 0));
    // A Byte holds 0 to 255, which bounds the values a calculation type can take. Each place has
    // its own type, so state, county and city can differ on one line.
    for (const char* place : {"State", "County", "City"})
        f.push_back(db::FieldDef{QStringLiteral("TaxCalcType_%1").arg(QLatin1String(place)), FieldType::Byte,
                                 0, 0, false});
    // These two are Integer, not YesNo, and have no default, so an unwritten line has Null here
    // and not 0.
    f.push_back(typedField("TaxAddedToPrice", FieldType::Integer));
    f.push_back(typedField("TaxAddedToCost", FieldType::Integer));
    return TableDef{QStringLiteral("Order_Detail"),
                    std::move(f),
                    {indexOn("Order_Number", "Order_Number"),
                     db::IndexDef{QStringLiteral("PrimaryKey"),
                                  {QStringLiteral("Order_Number"), QStringLiteral("Line_Number")},
                                  true,
                                  true},
                     indexOn("Item_Number", "Item_Number"),
                     // The remote price-override report selects by it.
                     indexOn("Override_Code", "Override_Code")}};
}

// Adds the tables to the catalogue it is given and keeps no state of its own. A new table of this
// area is registered through one of these helpers or by a further call here.
void registerOrderData(data::Catalogue& c)
{
    c.addOrComplete(orderHeaderTable());
    addLookupTables(c);
    addLineEntryTables(c);
    addLocateTables(c);
    addOrderDeletionTables(c);
}

} // namespace kx::orders
