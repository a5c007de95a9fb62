#include "pricing/pricing_data.h"

#include "data/report_library.h"
#include "pricing/calc_formulas.h"

namespace kx::pricing
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

void registerPricingData(data::Catalogue& c)
{
    registerPriceCalcData(c);
    for (const char* name : {"Cat_List.rpt", "Class_List.rpt", "priceclass_exclusions_state.rpt",
                             "priceclass_exclusions_state2.rpt", "unfairtrademinimums.rpt", "promo$Items.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("pricing"), QString::fromLatin1(name)));
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long, 0); };
    const auto yesNo = [](const char* name, int def = 0) { return typedField(name, FieldType::YesNo, def); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    const auto date = [](const char* name) { return typedField(name, FieldType::Date); };
    // A new row starts at the values an item without a row is priced by. The keys are plain indexes:
    // stored files may hold a customer's class or item twice, and the first row found prices.
    c.addOrComplete(TableDef{
        QStringLiteral("Cust_Pricing"),
        {typedField("C_Number", FieldType::Long), typedField("Price_Class", FieldType::Long),
         typedField("Price_Level", FieldType::Integer, 1), money("Price_Adjustment"), yesNo("Price_Adj_Pct"),
         typedField("Retail_Level", FieldType::Integer, 1), money("RetailAmount")},
        {indexOn("C_Number", "C_Number"),
         db::IndexDef{QStringLiteral("CustClass"),
                      {QStringLiteral("C_Number"), QStringLiteral("Price_Class")}}}});
    // Price levels run from 1 to 19, whoever writes the row.
    c.mainRules.push_back({QStringLiteral("Cust_Pricing"), QStringLiteral("Price_Level"),
                           QStringLiteral("(>0 And <20)"),
                           QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel")});
    c.addOrComplete(
        TableDef{QStringLiteral("Cust_Authorized"),
                 {typedField("C_Number", FieldType::Long), typedField("Item_Number", FieldType::Long),
                  money("Item_Price"), yesNo("Is_Percent"), whole("Item_UPC"), money("Item_Retail")},
                 {indexOn("C_Number", "C_Number"), indexOn("Item_Number", "Item_Number"),
                  db::IndexDef{QStringLiteral("CustItem"),
                               {QStringLiteral("C_Number"), QStringLiteral("Item_Number")}}}});
    c.addOrComplete(TableDef{
        QStringLiteral("Cust_SpecialsX"),
        {whole("C_Number"), whole("Item_Number"), whole("Promotion_Number"), yesNo("Promo_Active", -1)},
        {indexOn("C_Number", "C_Number"), indexOn("Item_Number", "Item_Number"),
         indexOn("Promotion_Number", "Promotion_Number")}});
    // SpecialX_ID: the row's own key, so the item screen's grid edits the row it shows even while its
    // promotion number is being changed.
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_SpecialsX"),
        {typedField("Item_Number", FieldType::Long), typedField("Promotion_Number", FieldType::Long),
         date("Begin_Date"), date("End_Date"), textField("Promo_Description", 30), money("Promo_Amt"), money("Promo_Pct"), money("Promo_Amt_Cost"),
         money("Promo_Pct_Cost"), typedField("Units_On_Promotion", FieldType::Double, 0),
         typedField("SpecialX_ID", FieldType::Counter)},
        {indexOn("Item_Number", "Item_Number"), indexOn("Promotion_Number", "Promotion_Number")}});
    // The components of a shipper (Item_Number) and their quantities; order entry and the price list
    // price a shipper from them. Component_ID: the row's own key, for the grid that edits them.
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Components"),
                 {whole("Item_Number"), whole("Component_Number"),
                  typedField("Quantity", FieldType::Double, 0), yesNo("Use_In_Pricing"),
                  yesNo("Apply_Subclass_Discount"), typedField("Component_ID", FieldType::Counter)},
                 {indexOn("Item_Number", "Item_Number"), indexOn("Component_Number", "Component_Number")}});
    // Salesman and vendor promotional money of an item for a period of invoice dates.
    c.addOrComplete(TableDef{QStringLiteral("inventory_pm_money"),
                             {whole("Item_Number"), date("PM_StartDate"), date("PM_EndDate"),
                              typedField("PM_Amount", FieldType::Double, 0),
                              typedField("PM_VendorAmount", FieldType::Double, 0)},
                             {indexOn("Item_Number", "Item_Number")}});
    // Special_ID: the row's own key, in the order the rows were entered, which a line keeps to give its
    // units back to the special that priced it.
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Specials"),
                 {typedField("Special_ID", FieldType::Counter), whole("Item_Number"), date("Start_Date"),
                  date("End_Date"), money("Price"), whole("Units_Limit"), yesNo("Unlimited"),
                  yesNo("Subtract_From_List"), textField("Special_Message", 50), textField("ImageName", 50),
                  whole("Promo_Money")},
                 {indexOn("I_Number", "Item_Number")}});
    // The price subclasses: a discount per customer subclass level, a cut-off date and how the discount
    // is taken. No pricing reads the retail fields or the last seven: they are stored, and the retail
    // ones shown and edited.
    std::vector<db::FieldDef> subclass = {textField("Price_Subclass", 10),
                                          textField("Subclass_Description", 50),
                                          date("Cutoff_Date"),
                                          yesNo("UnlimitedFlag"),
                                          whole("Promotion_Number"),
                                          yesNo("off_price", -1),
                                          yesNo("Off_Cost"),
                                          yesNo("Ext_Line", -1)};
    for (int level = 0; level <= 9; ++level)
        subclass.push_back(
            money(qPrintable(QStringLiteral("Discount%1").arg(level, 2, 10, QLatin1Char('0')))));
    for (const char* retail : {"Retail1", "Retail2"}) {
        const QString name = QString::fromLatin1(retail);
        subclass.push_back(typedField(retail, FieldType::Double, 0));
        subclass.push_back(
            db::FieldDef{name + QStringLiteral("_Cutoff"), FieldType::Date, 0, {}, false, db::Stamp::Date});
        subclass.push_back(db::FieldDef{name + QStringLiteral("_Unlimited"), FieldType::YesNo, 0, 0, false});
    }
    for (const char* kept : {"Off_Before_PriceCalc", "Ext_Criteria"})
        subclass.push_back(yesNo(kept));
    subclass.push_back(textField("State_Abbrev", 2));
    for (const char* kept : {"State_Code", "County_Code", "City_Code", "Retail_ID"})
        subclass.push_back(whole(kept));
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_SubClass"),
        std::move(subclass),
        {indexOn("Price_Subclass", "Price_Subclass"), indexOn("PrimaryKey", "Price_Subclass", true, true)}});
    c.addOrComplete(TableDef{QStringLiteral("Promotion_Definitions"),
                             {whole("Promo_Number"), textField("Promo_Description", 30)},
                             {indexOn("Promo_Number", "Promo_Number", true)}});
    // OpenPromo_ID: the row's own key, so a row whose number was refused can still be edited.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_OpenPromo"),
                             {typedField("OpenPromo_ID", FieldType::Counter), textField("Promo_Category", 50),
                              whole("Item_Number"), textField("OpenPromotion", 50)},
                             {indexOn("Item_Number", "Item_Number")}});
    // An item's deposits by state and state tax code, which replace its own deposit in order entry.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_DepositState"),
                             {whole("Item_Number"), textField("C_State", 2), whole("C_SalesTaxCode"),
                              typedField("DepositAmount", FieldType::Double, 0)},
                             {indexOn("Item_Number", "Item_Number")}});
}

} // namespace kx::pricing
