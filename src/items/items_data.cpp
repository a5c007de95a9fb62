#include "items/items_data.h"
#include "items/pricing_labels.h"

#include "data/report_library.h"
#include "items/field_dup_rollback.h"

namespace kx::items
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{
FieldDef whole(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::Long, std::move(def));
}
FieldDef small(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::Integer, std::move(def));
}
FieldDef dbl(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::Double, std::move(def));
}
FieldDef money(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::Currency, std::move(def));
}
FieldDef yesNo(const char* name, bool def = false)
{
    return typedField(name, FieldType::YesNo, def ? -1 : 0);
}
FieldDef date(const char* name)
{
    return typedField(name, FieldType::Date);
}

// The item record. UPCs are text of digits, so leading zeros survive; lookups compare them as numbers
// (sameUpc). Money is Currency; quantities, weights and the fields that were always doubles are Double.
TableDef inventoryTable()
{
    std::vector<FieldDef> f = {
        // Identity and descriptions
        whole("Item_Number"), textField("Description", 50), textField("AltDesc", 28),
        textField("MSA_Description", 50), textField("ALT_Description2", 50), textField("Brand_Family", 20),
        textField("Item_Message", 28), textField("Size", 8), whole("Sequence"), whole("I_Field01"),
        date("Date_Created"),
        // Codes scanned or reported
        textField("Upc_Number", 15), textField("CaseUPC", 15), textField("RetailUPC", 14),
        textField("Cig_Upc_Ref", 10), FieldDef{QStringLiteral("NACS"), FieldType::Text, 6, QStringLiteral("000000"), false},
        typedField("NACS_Unit", FieldType::Text, "E"),
        whole("NACS_ID"), textField("Project_Identifier", 2),
        // Vendor and manufacturer
        whole("Primary_Vendor"), textField("Vendor_ItemNumberAlpha", 20), whole("Vendor_ItemNumber"),
        // Pack, case and handling
        whole("Pack", 1), whole("CaseCount", 1), dbl("CaseWeight"), dbl("I_field03"), dbl("received_units"),
        whole("Reorder_Level"), dbl("UnitOunces"), dbl("CaseDiscount_Pct"),
        dbl("MinimumQTY"), dbl("MaximumQTY"), whole("BumpToMinimum"),
        // Warehouse and status
        whole("Location"), textField("Location2", 5), typedField("Section", FieldType::Text, ""),
        typedField("Section2", FieldType::Text, ""), yesNo("I_Inactive"), yesNo("HeadingFlag"),
        yesNo("ShortOrderForm"), yesNo("PriceBook_Include", true), yesNo("Image"), whole("Points"),
        // The points' dates take the day a row is added, as the schema patches give them.
        FieldDef{QStringLiteral("Points_StartDate"), FieldType::Date, 0, {}, false, db::Stamp::Date},
        FieldDef{QStringLiteral("Points_EndDate"), FieldType::Date, 0, {}, false, db::Stamp::Date},
        // Classifications
        small("Sales_Category"), whole("Price_Class"), textField("Price_Subclass", 3), small("cig_total"),
        small("I_Field02"),
        // Tobacco and tax data
        small("Cig_Promo_Code"), textField("Cig_PremDisc_Code", 1), small("Cig_Pack"), whole("Cig_Sticks"),
        yesNo("PM_Exclude"), money("SpecialTaxUnits"), yesNo("I_Field05"), yesNo("Taxable"),
        yesNo("I_Field04"), money("DepositAmount"),
        // Costs and prices
        money("BaseCost"), money("NetCost"), money("AvgCost"), money("Price1"),
        money("Price2"), money("Price3"), money("Price4"),
        money("Retail1"), money("Retail2"), money("Retail3"), money("Unit_Price"), money("Unit_Upcharge"),
        money("BCMU"), yesNo("BCPCT", true), date("Date_LastChange"),
        // Stock
        dbl("Inventory_Onhand"), dbl("Inventory_UnitsOnhand"), dbl("Unsaleable_Onhand"),
        dbl("Unsaleable_UnitsOnhand"), dbl("Inventory_Counted"), dbl("Inventory_Quarterly"),
        date("Date_LastRecd")};
    for (int i = 1; i <= 6; ++i) {
        f.push_back(typedField(QStringLiteral("P%1MU").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                               FieldType::Currency, 0));
        f.push_back(
            typedField(QStringLiteral("P%1PCT").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                       FieldType::YesNo, -1));
    }
    // Then the fields later versions added, in the order they came, as a database patched up from an
    // older one has them: the price update file carries the fields before MSA_Category_Code, so every
    // database sends the same ones. (MSA_Description and ALT_Description2 keep their places: the
    // route update file carries the fields before NACS.)
    for (FieldDef d : {textField("MSA_Category_Code", 6), dbl("Price5"), dbl("Price6"), dbl("Price7"),
                       whole("Manufacturer"), dbl("Invoice_Cost"), typedField("Taxable_Status", FieldType::Text, "S"),
                       yesNo("Breakable"), typedField("I_SalesTaxSelect", FieldType::Text, "N"),
                       yesNo("I_NeverDiscount")})
        f.push_back(std::move(d));
    // Texts of one character and the sections keep their declared widths.
    for (FieldDef& d : f) {
        if (d.type != FieldType::Text || d.size > 0) continue;
        const QString n = d.name;
        d.size = n.startsWith(QLatin1String("Section")) ? 6 : 1;
    }
    return TableDef{QStringLiteral("Inventory"),
                    std::move(f),
                    {indexOn("PrimaryKey", "Item_Number", true, true), indexOn("Upc_Number", "Upc_Number"),
                     indexOn("CaseUPC", "CaseUPC"), indexOn("RetailUPC", "RetailUPC"),
                     indexOn("Description", "Description"),
                     // item entry finds items by their alternate description and vendor item number
                     indexOn("AltDesc", "AltDesc"),
                     indexOn("Vendor_ItemNumberAlpha", "Vendor_ItemNumberAlpha")}};
}

// The per-item sales statistics, one row per item.
TableDef historyTable()
{
    std::vector<FieldDef> f = {whole("Item_Number")};
    for (int i = 1; i <= 12; ++i) {
        const QByteArray n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        f.push_back(money(QByteArray("Week" + n).constData()));
        f.push_back(dbl(QByteArray("Units_Week" + n).constData()));
    }
    for (const char* n : {"Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD"})
        f.push_back(money(n));
    for (const char* n : {"Units_YTD", "Broken_Units_WTD", "Broken_Units_MTD", "Broken_Units_YTD"})
        f.push_back(dbl(n));
    // What the daily update adds to it and the clearing runs roll: the month's movements, the on-hand
    // snapshots and the average cost.
    for (const char* n :
         {"Units_Last_Year", "Month_Begin", "Month_Sales", "Month_Returns", "Month_Receipts",
          "Month_Adjustments", "InventoryH_Onhand", "InventoryH_UnitsOnhand", "InventoryH_Onhand2",
          "InventoryH_UnitsOnhand2", "InventoryH_Unsaleable_Onhand", "InventoryH_Unsaleable_UnitsOnhand"})
        f.push_back(dbl(n));
    f.push_back(money("AvgCostH"));
    return TableDef{QStringLiteral("Inventory_History"),
                    std::move(f),
                    {indexOn("PrimaryKey", "Item_Number", true, true)}};
}
} // namespace

void registerItemData(data::Catalogue& c)
{
    registerFieldDupRollbackData(c);
    c.addOrComplete(inventoryTable());
    // The pricing labels' work table in the label database.
    c.addSideTable(QStringLiteral("labels.mdb"), inventoryLabelsTableDef());
    // The pricing labels the item screen prints while no label definition is chosen.
    c.reports.push_back(
        data::reportResource(QStringLiteral("items"), QStringLiteral("pricingLabels8167.rpt")));
    c.addOrComplete(historyTable());
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Promotion"),
                 {typedField("Item_Number", FieldType::Long, 0), textField("Promotion", 50),
                  textField("MSA_Promotion_Code", 20), typedField("MSA_Component", FieldType::YesNo, 0),
                  textField("Cig_Promo_Code", 20)},
                 {indexOn("Item_Number", "Item_Number")}});
    // The screens' lists: sales categories, price classes and the cigarette totals.
    c.addOrComplete(
        TableDef{QStringLiteral("Sales_Categories"),
                 {whole("Sales_Category"), textField("Category_Desc", 30), dbl("Category_TaxRate")},
                 {indexOn("PrimaryKey", "Sales_Category", true, true)}});
    c.addOrComplete(TableDef{QStringLiteral("Price_Classes"),
                             {whole("Price_Class"), textField("Class_Desc", 30), textField("MSA_Default", 6),
                              textField("formula_base", 255), textField("formula_net", 255),
                              textField("formula_price", 255), textField("formula_price2", 255),
                              textField("formula_price3", 255), textField("formula_price4", 255),
                              textField("formula_retail", 255), textField("formula_unitprice", 255)},
                             {indexOn("PrimaryKey", "Price_Class", true, true)}});
    c.addOrComplete(TableDef{QStringLiteral("CigTotals"),
                              {whole("Cig_Number"), textField("Cig_Description", 30)},
                              {indexOn("PrimaryKey", "Cig_Number", true, true)}});
    // A new database has the twelve sales categories (1 is cigarettes), the cigarette total groups 0 to
    // 9 and the price classes 1 to 999, "UNASSIGNED" until the office names them; the screens edit
    // them and nothing adds or deletes them.
    data::SeedRows categories{QStringLiteral("Sales_Categories"), {}};
    for (int n = 1; n <= 12; ++n)
        categories.rows.push_back(
            {{QStringLiteral("Sales_Category"), n},
             {QStringLiteral("Category_Desc"),
              n == 1 ? QStringLiteral("CIGARETTES") : QStringLiteral("CATEGORY %1").arg(n)},
             {QStringLiteral("Category_TaxRate"), 0}});
    c.mainSeeds.push_back(std::move(categories));
    data::SeedRows groups{QStringLiteral("CigTotals"), {}};
    for (int n = 0; n <= 9; ++n)
        groups.rows.push_back({{QStringLiteral("Cig_Number"), n}});
    c.mainSeeds.push_back(std::move(groups));
    data::SeedRows classes{QStringLiteral("Price_Classes"), {}};
    for (int n = 1; n <= 999; ++n)
        classes.rows.push_back({{QStringLiteral("Price_Class"), n},
                                {QStringLiteral("Class_Desc"), QStringLiteral("UNASSIGNED")}});
    c.mainSeeds.push_back(std::move(classes));
    // The item screen's side records: the longer message, substitutes and additional codes. A code is
    // a 64-bit whole number, so no digit of a long one is rounded; the unique index keeps each code to
    // one item.
    // An item's own QuickBooks accounts, at most one row per item.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_GL"),
                              {typedField("Item_Number", FieldType::Long, 0),
                               textField("GL_AccountName_SALES", 100),
                               textField("GL_AccountName_INVENTORY", 100),
                               textField("GL_AccountName_COGS", 100),
                               textField("GL_AccountName_PURCHASES", 100)},
                              {indexOn("Item_Number", "Item_Number", true)}});
    c.addOrComplete(TableDef{QStringLiteral("Inventory_Message"),
                              {typedField("Item_Number", FieldType::Long), textField("Item_Message", 100)},
                              {indexOn("Item_Number", "Item_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Inventory_Substututes"),
                              {whole("Item_Number"), whole("Item_Number_Substitute")},
                              {indexOn("Item_Number", "Item_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Inventory_UPC_Alias"),
                              {whole("Item_Number"), typedField("UPC_Number", FieldType::Double, 0),
                               whole("Status"), whole("Priority")},
                              {indexOn("Item_Number", "Item_Number"),
                               indexOn("UPC_Number", "UPC_Number", true)}});
    // The UPC cross-reference the receiving verification searches.
    c.addOrComplete(TableDef{QStringLiteral("inventory_upc"),
                             {typedField("upc_number", FieldType::BigInt, 0), whole("Item_Number")},
                             {indexOn("upc_number", "upc_number"), indexOn("Item_Number", "Item_Number")}});
    // The override log: Code 0 an average-cost override from the item screen, 1 a general-ledger
    // reset entry. Rows are added, never changed; the day and time come from the defaults.
    const auto today = [](const char* name) {
        return FieldDef{QString::fromLatin1(name), FieldType::Date, 0, {}, false, db::Stamp::Date};
    };
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_Override"),
        {whole("Item_Number"), small("Code"), dbl("Value_Before"), dbl("Value_After"), today("Control_Date"),
         FieldDef{QStringLiteral("Control_Time"), FieldType::Date, 0, {}, false, db::Stamp::DateTime},
         whole("User_Number"), dbl("Inventory_Onhand"), dbl("Inventory_UnitsOnHand"), whole("Pack"),
         yesNo("QB_Reset"), today("QB_Reset_StartDate"), today("QB_Reset_EndDate")},
        {indexOn("Item_Number", "Item_Number"), indexOn("Control_Date", "Control_Date")}});
    c.addOrComplete(TableDef{QStringLiteral("Promotion_Definitions"),
                             {whole("Promo_Number"), textField("Promo_Description", 30)},
                             {indexOn("Promo_Number", "Promo_Number", true)}});
}

} // namespace kx::items
