#include "pricing/pricing_data.h"

#include "data/report_library.h"

namespace kx::pricing
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

void registerPricingData(data::Catalogue& c)
{
    for (const char* name : {"Cat_List.rpt", "Class_List.rpt", "priceclass_exclusions_state.rpt",
                             "priceclass_exclusions_state2.rpt", "unfairtrademinimums.rpt"})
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
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_SpecialsX"),
        {whole("Item_Number"), whole("Promotion_Number"), date("Begin_Date"), date("End_Date"),
         textField("Promo_Description", 30), money("Promo_Amt"), money("Promo_Pct"), money("Promo_Amt_Cost"),
         money("Promo_Pct_Cost"), typedField("Units_On_Promotion", FieldType::Double, 0)},
        {indexOn("Item_Number", "Item_Number"), indexOn("Promotion_Number", "Promotion_Number")}});
    // Special_ID: the row's own key, in the order the rows were entered, which a line keeps to give its
    // units back to the special that priced it.
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Specials"),
                 {typedField("Special_ID", FieldType::Counter), whole("Item_Number"), date("Start_Date"),
                  date("End_Date"), money("Price"), whole("Units_Limit"), yesNo("Unlimited"),
                  yesNo("Subtract_From_List"), textField("Special_Message", 50), textField("ImageName", 50),
                  whole("Promo_Money")},
                 {indexOn("I_Number", "Item_Number")}});
    // The subclass allowances: up to ten discount levels per price subclass.
    std::vector<db::FieldDef> subclass = {textField("Price_Subclass", 10),
                                          textField("Subclass_Description", 50),
                                          date("Cutoff_Date"),
                                          yesNo("UnlimitedFlag"),
                                          whole("Promotion_Number"),
                                          yesNo("off_price"),
                                          yesNo("off_cost"),
                                          yesNo("ext_line")};
    for (int level = 0; level <= 9; ++level)
        subclass.push_back(
            money(qPrintable(QStringLiteral("Discount%1").arg(level, 2, 10, QLatin1Char('0')))));
    c.addOrComplete(TableDef{
        QStringLiteral("Inventory_SubClass"),
        std::move(subclass),
        {indexOn("Price_Subclass", "Price_Subclass"), indexOn("PrimaryKey", "Price_Subclass", true, true)}});
    // An item's deposits by state and state tax code, which replace its own deposit in order entry.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_DepositState"),
                             {whole("Item_Number"), textField("C_State", 2), whole("C_SalesTaxCode"),
                              typedField("DepositAmount", FieldType::Double, 0)},
                             {indexOn("Item_Number", "Item_Number")}});
}

} // namespace kx::pricing
