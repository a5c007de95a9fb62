// The customer master and the tables keyed by customer number that adding, showing and deleting a
// customer touch.
#include "customers/customers_data.h"

#include "customers/commission.h"
#include "customers/customer_reports.h"
#include "customers/equipment.h"
#include "customers/route_stock.h"
#include "customers/salespeople.h"
#include "data/report_library.h"

namespace kx::customers
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{
FieldDef longField(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Long, std::move(def));
}
FieldDef intField(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Integer, std::move(def));
}
FieldDef yesNo(const char* name, int def = 0)
{
    return typedField(name, FieldType::YesNo, def);
}
FieldDef money(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::Currency, std::move(def));
}
FieldDef textWithDefault(const char* name, int size, const char* def)
{
    FieldDef f = textField(name, size);
    f.defaultValue = QString::fromLatin1(def);
    return f;
}

TableDef customerTable()
{
    // Widths the schema leaves open are at least the screen's limits.
    return TableDef{QStringLiteral("Customer"),
                    {longField("C_Number"),
                     textField("C_Name", 50),
                     textField("C_CoName", 40),
                     textField("C_Address", 40),
                     textField("C_City", 40),
                     textField("C_State", 2),
                     textField("C_Zip", 10),
                     yesNo("C_Inactive"),
                     textField("C_Phone", 12),
                     textField("C_Fax", 12),
                     textField("C_PhoneMobile", 12),
                     textField("C_Email", 100),
                     typedField("C_Memo", FieldType::Memo),
                     intField("C_SalesTaxCode", 0),
                     longField("C_Field01", 0),
                     longField("C_Field02", 0),
                     textWithDefault("C_SalesTaxSelect", 1, "N"),
                     intField("taxCodeCounty"),
                     intField("taxCodeCity"),
                     textField("C_SalesTaxNumber", 20),
                     textField("C_CigtLicenseNumber", 20),
                     textField("C_OtherLicenseNumber", 20),
                     typedField("ExpDate_SalesTax", FieldType::Date),
                     typedField("ExpDate_CigtTax", FieldType::Date),
                     typedField("ExpDate_OtherTax", FieldType::Date),
                     textWithDefault("C_FEIN", 11, ""),
                     longField("C_PricingAccount", 0),
                     intField("C_Class"),
                     yesNo("C_CaseDiscount"),
                     yesNo("C_AuthorizedOnly"),
                     yesNo("NetCost_Flag"),
                     typedField("PriceLevel_Default", FieldType::Byte, 0),
                     textWithDefault("C_RetailRounding", 10, "0123456789"),
                     textField("category_exclusion", 255),
                     textField("C_Terms", 12),
                     intField("C_DaysTilDue"),
                     money("Credit_Limit"),
                     yesNo("C_Field04"),
                     yesNo("C_Field05"),
                     money("C_Interest"),
                     typedField("Interest_LastCharged", FieldType::Date),
                     longField("C_StatementAccount", 0),
                     textField("C_StatementCode", 2),
                     textField("C_Status", 3),
                     textField("C_ClassOfTrade", 5),
                     textField("C_Password", 10),
                     intField("C_Salesman", 0),
                     textField("C_Truck", 6),
                     intField("C_Stop"),
                     textField("C_Truck02", 6),
                     intField("C_Stop02"),
                     textField("C_Truck03", 6),
                     intField("C_Stop03"),
                     textField("C_Truck04", 6),
                     intField("C_Stop04"),
                     textField("C_Truck05", 6),
                     intField("C_Stop05"),
                     yesNo("Delivery_Charge"),
                     money("Delivery_Amount"),
                     longField("Delivery_ID", 0),
                     yesNo("Service_Charge"),
                     yesNo("No_Substitutes"),
                     intField("C_OperationHours1", 0),
                     intField("C_OperationHours2", 0),
                     longField("C_OrderDay", 0),
                     intField("C_InvoiceFormat", 0),
                     longField("C_Field03"),
                     textField("C_StoreID", 80),
                     textField("C_StoreIDQ", 2),
                     yesNo("POS_CashC", -1),
                     yesNo("POS_CheckC", -1),
                     yesNo("POS_CreditC", -1),
                     yesNo("POS_OtherC", -1),
                     yesNo("POS_HouseC", -1),
                     textField("C_RetailCode", 20),
                     textField("C_ChainStore", 20)},
                    // The lookups go by number, name, phone and lookup code.
                    {indexOn("PrimaryKey", "C_Number", true, true), indexOn("C_Name", "C_Name"),
                     indexOn("C_Phone", "C_Phone"), indexOn("C_Password", "C_Password")}};
}
} // namespace

const db::TableDef& customerTableDef()
{
    static const TableDef def = customerTable();
    return def;
}

void registerCustomerData(data::Catalogue& c)
{
    c.addOrComplete(customerTableDef());
    c.addOrComplete(TableDef{QStringLiteral("Cust_ShipTo"),
                              {longField("C_Number"), textField("C_Name", 50), textField("C_CoName", 40),
                               textField("C_Address", 40), textField("C_City", 40), textField("C_State", 2),
                               textField("C_Zip", 10)},
                              {indexOn("C_Number", "C_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Cust_vendorExclusions"),
                              {longField("C_Number"), longField("Primary_Vendor")},
                              {indexOn("C_Number", "C_Number")}});
    // Delivery routes, the delivery-charge break points and the delivery types; a new database has none,
    // and its default delivery charge row says 0.
    c.addOrComplete(TableDef{
        QStringLiteral("routes"),
        {textField("Route_Number", 10), textField("Route_Description", 30),
         typedField("Route_Tracking_ID", FieldType::Long, 0), textField("description", 30)},
        {indexOn("Route_Number", "Route_Number"), indexOn("PrimaryKey", "Route_Number", true, true)}});
    c.addOrComplete(TableDef{QStringLiteral("delivery_charge"),
                              {money("Del_Level"), money("Del_Amount"), typedField("Del_Code", FieldType::Long, 0)},
                              {indexOn("Del_Level", "Del_Level")}});
    c.addOrComplete(TableDef{QStringLiteral("Delivery_Types"),
                              {typedField("Delivery_ID", FieldType::Long, 0), textField("Delivery_Description", 30)},
                              {indexOn("Delivery_ID", "Delivery_ID", true)}});
    c.mainSeeds.push_back(data::SeedRows{QStringLiteral("Options_Other"),
                                         {db::Row{{QStringLiteral("ID_Number"), 5083},
                                                  {QStringLiteral("Description"), QStringLiteral("Delivery Charge Default")},
                                                  {QStringLiteral("Option_Value"), QStringLiteral("0")},
                                                  {QStringLiteral("Protected"), -1}}}});
    c.addOrComplete(TableDef{QStringLiteral("Salesman"),
                              {longField("S_Number"), textField("S_Desc", 30)},
                              {indexOn("PrimaryKey", "S_Number", true, true)}});
    registerSalespeopleData(c);
    registerRouteStockData(c);
    registerCommissionData(c);
    c.addOrComplete(TableDef{QStringLiteral("Class_Of_Trade"),
                              {textField("Trade_Code", 5), textField("Trade_Desc", 30)},
                              {indexOn("PrimaryKey", "Trade_Code", true, true), indexOn("Trade_Code", "Trade_Code", true)}});
    c.addOrComplete(
        TableDef{QStringLiteral("Invoice_Terms"), {textField("Terms", 30), intField("DaysUntilDue", 0)}, {}});

    c.reports.push_back(data::reportResource(QStringLiteral("customers"), QStringLiteral("c_list.rpt")));
    c.addOrComplete(equipmentTableDef());
    registerCustomerReportData(c);
}

} // namespace kx::customers
